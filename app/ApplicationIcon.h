// The application's icon, which every window shows: the desktop's icon
// theme's, so that the windows show the icon the launcher shows, or, where
// the theme has none (a build run from its folder, macOS), the scalable
// icon compiled into the program.

#ifndef QUILLMEND_APP_APPLICATIONICON_H
#define QUILLMEND_APP_APPLICATIONICON_H

#include <QIcon>

namespace ApplicationIcon
{
    /// The name the icon is installed under in the icon theme (the install
    /// rules of app/CMakeLists.txt), as the desktop entry's Icon= names it.
    inline constexpr char kThemeName[] = "quillmend";

    /// The theme's icon, else the one compiled in.
    QIcon icon();
} // namespace ApplicationIcon

#endif // QUILLMEND_APP_APPLICATIONICON_H
