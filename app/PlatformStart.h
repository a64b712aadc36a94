// Starting Qt's platform, the windowing system, which needs a display.
// Where there is none (over ssh, in a script, or a display that does not
// answer), Qt says so in lines of its own that end in the advice to
// reinstall the application, and aborts with a core dump. Instead the user
// is told in one line that there is no display and that quillmend-cli
// works without one, and the program exits with kNoDisplayStatus.
//
// While a PlatformStart lives (around the QApplication's construction),
// Qt's messages are held back. Qt ends a start that failed with a fatal
// message: then the line is written and the process ends at once, without
// aborting. Once the platform has started, the messages held go to the
// handler that was in place, as if they had never been held.

#ifndef QUILLMEND_APP_PLATFORMSTART_H
#define QUILLMEND_APP_PLATFORMSTART_H

#include <QString>

class PlatformStart
{
public:
    /// The exit status without a display: "service unavailable", as
    /// sysexits.h numbers it, beside the command line's 64 (its usage).
    static constexpr int kNoDisplayStatus = 69;

    /// Holds Qt's messages from now on; `noDisplayLine` is what a failed
    /// start writes to standard error, a line feed after it.
    explicit PlatformStart(const QString& noDisplayLine);
    /// Passes the messages held on.
    ~PlatformStart();

    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;
};

#endif // QUILLMEND_APP_PLATFORMSTART_H
