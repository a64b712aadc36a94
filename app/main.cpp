// quillmend: the desktop application. Drop damaged Glyphs documents on it,
// or open them with it, and it saves a repaired copy of each beside them.
//
// The run: start-up in a fixed order, then the event loop until App has
// dealt with the documents and asked to quit. What lives for the whole run
// is a local of main(), so it goes when main() returns, the last made first.

#include <QApplication>

#include <optional>

#include "app/App.h"
#include "app/ApplicationIcon.h"
#include "app/ApplicationVersion.h"
#include "app/CommandLine.h"
#include "app/MainMenuBar.h"
#include "app/PlatformStart.h"
#include "app/localize/LocalizedTexts.h"
#include "app/localize/Translator.h"
#include "repair/files/standard_descriptors.h"
#include "repair/files/temporary_files.h"

int main(int argc, char* argv[])
{
    // No file of ours may ever get the number of a closed standard stream.
    if (!repair::OpenStandardDescriptors()) {
        return 2;
    }
    // The help and the version answer, and a mistake is said, before
    // anything needs a display.
    CommandLine commandLine = CommandLine::read(argc, argv);
    if (commandLine.request != CommandLine::Request::Run) {
        return commandLine.answer();
    }
    // Without a display Qt cannot start: that is said in one line, in the
    // user's language, read before Qt could install it.
    std::optional<PlatformStart> platformStart(std::in_place, QStringLiteral("quillmend: ") + Localize::No_display());
    // High-resolution displays are Qt 6's default, and there are no plug-ins
    // of our own to load. The threads that Qt starts with it keep those
    // signals blocked, so that they come to the thread that writes copies.
    std::optional<repair::SignalsHeld> signalsHeldWhileQtStarts(std::in_place);
    QApplication application(commandLine.qtArgumentCount, commandLine.qtArguments.data());
    signalsHeldWhileQtStarts.reset();
    platformStart.reset();
    QApplication::setApplicationName(QStringLiteral("Quillmend"));
    QApplication::setApplicationVersion(ApplicationVersion::current().shortText());
    QGuiApplication::setDesktopFileName(QStringLiteral("quillmend"));
    QApplication::setWindowIcon(ApplicationIcon::icon()); // every window's, and About's
    // App says when the work is done. Between two documents no window is
    // open, which must not end the run.
    QApplication::setQuitOnLastWindowClosed(false);
    Translator::installForUser();

    // In the language just installed. Made before the App, so that it goes
    // after it.
    MainMenuBar menuBar;
    App app;
    // A copy being written when the session ends or the user presses Ctrl-C
    // in a terminal leaves no hidden file behind. App's repair thread writes
    // the copies and removes them; Qt's threads, started above, hold the
    // signals, and this one passes them on.
    app.removeTemporaryFilesOnSignals();
    app.setMenuBar(&menuBar);
    app.addMenuHandler(QStringLiteral("AppAbout"), [&app] { return app.AppAbout_Action(); });

#ifdef Q_OS_MACOS
    // Finder hands the documents of a launch over as file-open events before
    // the application becomes active for the first time.
    QObject::connect(&application, &QGuiApplication::applicationStateChanged, &app, [&app](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) {
            app.launchFinished();
        }
    });
    app.start(DropApplication::DocumentDelivery::FileOpenEvents, commandLine.documents);
#else
    app.start(DropApplication::DocumentDelivery::CommandLine, commandLine.documents);
#endif

    return QApplication::exec();
}
