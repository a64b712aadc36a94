// The application's version data and the texts made of it. The numbers and
// the long version text are set in one place, the build (the project() line
// of the top-level CMakeLists.txt), and reach the code through the generated
// quillmend_version.h.

#ifndef QUILLMEND_APP_APPLICATIONVERSION_H
#define QUILLMEND_APP_APPLICATIONVERSION_H

#include <QString>

struct ApplicationVersion
{
    int major = 0;
    int minor = 0;
    int bug = 0;
    int nonRelease = 0; // the build number
    QString longVersion; // the copyright line

    /// The version of this build.
    static ApplicationVersion current();

    /// "1.0.2": major, minor and bug version, as the instruction dialog
    /// shows them after "Quillmend v".
    QString shortText() const;

    /// "1.2.0 (5)": the short text and the build number, for the About panel.
    QString aboutText() const;
};

#endif // QUILLMEND_APP_APPLICATIONVERSION_H
