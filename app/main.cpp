// quillmend: the desktop application. Drop damaged Glyphs documents on it,
// or open them with it, and it saves a repaired copy of each beside them.
//
// The run: start-up in a fixed order, then the event loop until App has
// dealt with the documents and asked to quit. What lives for the whole run
// is a local of main(), so it goes when main() returns, the last made first.

#include <QApplication>
#include <QCommandLineParser>
#include <QStringList>

#include <cstring>
#include <optional>

#include "app/App.h"
#include "app/ApplicationVersion.h"
#include "app/MainMenuBar.h"
#include "app/localize/Translator.h"
#include "repair/files/standard_descriptors.h"
#include "repair/files/temporary_files.h"

namespace
{
    QStringList documentArguments()
    {
        QStringList arguments = QCoreApplication::arguments().mid(1);
#ifdef Q_OS_MACOS
        // Old macOS versions add a process serial number when Finder starts
        // a program; it names no document.
        arguments.removeIf([](const QString& argument) { return argument.startsWith(QLatin1String("-psn_")); });
#endif
        return arguments;
    }
} // namespace

int main(int argc, char* argv[])
{
    // No file of ours may ever get the number of a closed standard stream.
    if (!repair::OpenStandardDescriptors()) {
        return 2;
    }
    // "quillmend --version" and "--help" answer as Qt applications do, and
    // end, before anything needs a display; any other argument is a
    // document (file managers hand over full paths).
    if (argc == 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "--help") == 0)) {
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Quillmend"));
        QCoreApplication::setApplicationVersion(ApplicationVersion::current().shortText());
        QCommandLineParser parser;
        parser.setApplicationDescription(
            QStringLiteral("Repairs mojibake in Glyphs documents: each document given is repaired into a copy, "
                           "\"Fixed - \" and its name, chosen in a Save dialog; the documents are only read."));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addPositionalArgument(QStringLiteral("documents"),
                                     QStringLiteral(".glyphs documents and .glyphspackage folders"),
                                     QStringLiteral("[DOCUMENT...]"));
        parser.process(core); // prints and exits
    }
    // High-resolution displays are Qt 6's default, and there are no plug-ins
    // of our own to load. The threads that Qt starts with it keep those
    // signals blocked, so that they come to the thread that writes copies.
    std::optional<repair::SignalsHeld> signalsHeldWhileQtStarts(std::in_place);
    QApplication application(argc, argv);
    signalsHeldWhileQtStarts.reset();
    QApplication::setApplicationName(QStringLiteral("Quillmend"));
    QApplication::setApplicationVersion(ApplicationVersion::current().shortText());
    QGuiApplication::setDesktopFileName(QStringLiteral("quillmend"));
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
    app.start(DropApplication::DocumentDelivery::FileOpenEvents, documentArguments());
#else
    app.start(DropApplication::DocumentDelivery::CommandLine, documentArguments());
#endif

    return QApplication::exec();
}
