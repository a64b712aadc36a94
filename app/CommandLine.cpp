#include "app/CommandLine.h"

#include <QFile>

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "app/ApplicationVersion.h"

namespace
{
    // The options of QGuiApplication and QApplication that mean something
    // to this program, as Qt reads them: with one dash or two, a value in
    // the next argument, and "-style=NAME" and "-stylesheet=FILE" too.
    // (Qt's debugging options, and those for a first window's title and
    // geometry, which our dialogs set themselves, are left out.)
    struct QtOption
    {
        const char* name; // without its dashes
        const char* value; // the value's name in the help; null: no value
        const char* help;
    };

    constexpr QtOption kQtOptions[] = {
        {"platform", "NAME[:OPTIONS]", "the windowing system: xcb, wayland..."},
        {"platformpluginpath", "DIR", "where to look for more windowing systems"},
        {"platformtheme", "NAME", "the desktop theme that chooses dialogs and icons"},
        {"plugin", "NAME", "load this plugin (input devices)"},
        {"display", "DISPLAY", "the X display, in place of $DISPLAY"},
        {"session", "ID", "given by the session manager that restores it"},
        {"style", "NAME", "the widget style: Fusion, Windows..."},
        {"stylesheet", "FILE", "the Qt style sheet to apply"},
        {"reverse", nullptr, "lay the windows out from right to left"},
    };

    // `argument` without its leading "-" or "--" when it names one of Qt's
    // options (up to an "=", for the two that take one), else null.
    const QtOption* qtOption(const char* argument)
    {
        const char* name = argument + (std::strncmp(argument, "--", 2) == 0 ? 2 : 1);
        for (const QtOption& option : kQtOptions) {
            const std::size_t length = std::strlen(option.name);
            if (std::strncmp(name, option.name, length) != 0) {
                continue;
            }
            if (name[length] == '\0') {
                return &option;
            }
            if (name[length] == '='
                && (std::strcmp(option.name, "style") == 0 || std::strcmp(option.name, "stylesheet") == 0)) {
                return &option;
            }
        }
        return nullptr;
    }

    bool isOneOf(const char* argument, std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            if (std::strcmp(argument, name) == 0) {
                return true;
            }
        }
        return false;
    }

    // An argument as a message quotes it: anything that could drive the
    // terminal (an escape, a line feed) is shown as "?".
    QString quoted(const char* argument)
    {
        QString text = QString::fromLocal8Bit(argument);
        for (QChar& c : text) {
            if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
                c = QLatin1Char('?');
            }
        }
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
} // namespace

CommandLine CommandLine::read(int argc, char* argv[])
{
    CommandLine commandLine;
    commandLine.qtArguments.push_back(argv[0]);
    bool help = false;
    bool helpAll = false;
    bool version = false;
    bool onlyDocuments = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (onlyDocuments || argument[0] != '-' || argument[1] == '\0') {
            // "-" alone names a file, as it does for most programs.
            commandLine.documents << QFile::decodeName(argument);
#ifdef Q_OS_MACOS
            // AppKit hands such arguments over as file-open events as well
            // (those that start with "-" it takes as settings), and Qt drops
            // the events for files that its own arguments name.
            if (argument[0] != '-') {
                commandLine.qtArguments.push_back(argv[i]);
            }
#endif
        } else if (std::strcmp(argument, "--") == 0) {
            onlyDocuments = true;
        } else if (isOneOf(argument, {"-h", "--help"})) {
            help = true;
        } else if (std::strcmp(argument, "--help-all") == 0) {
            helpAll = true;
        } else if (isOneOf(argument, {"-v", "--version"})) {
            version = true;
#ifdef Q_OS_MACOS
        } else if (std::strncmp(argument, "-psn_", 5) == 0) {
            // Old macOS versions add a process serial number when Finder
            // starts a program; it asks nothing.
#endif
        } else if (const QtOption* option = qtOption(argument)) {
            commandLine.qtArguments.push_back(argv[i]);
            if (option->value && !std::strchr(argument, '=')) {
                if (i + 1 == argc) {
                    commandLine.request = Request::Mistake;
                    commandLine.mistake = QStringLiteral("option %1 needs a value").arg(quoted(argument));
                    return commandLine;
                }
                commandLine.qtArguments.push_back(argv[++i]);
            }
        } else {
            commandLine.request = Request::Mistake;
            commandLine.mistake = QStringLiteral("unknown option %1").arg(quoted(argument));
            return commandLine;
        }
    }
    if (helpAll) {
        commandLine.request = Request::HelpAll;
    } else if (help) {
        commandLine.request = Request::Help;
    } else if (version) {
        commandLine.request = Request::Version;
    }
    commandLine.qtArgumentCount = static_cast<int>(commandLine.qtArguments.size());
    commandLine.qtArguments.push_back(nullptr);
    return commandLine;
}

int CommandLine::answer() const
{
    switch (request) {
    case Request::Help:
    case Request::HelpAll:
        std::fputs(helpText(request == Request::HelpAll).toLocal8Bit().constData(), stdout);
        return 0;
    case Request::Version:
        std::printf("Quillmend %s\n", qPrintable(ApplicationVersion::current().shortText()));
        return 0;
    case Request::Mistake:
        std::fprintf(stderr, "quillmend: %s\nTry 'quillmend --help' for more information.\n",
                     mistake.toLocal8Bit().constData());
        return kUsageStatus;
    case Request::Run:
        break;
    }
    return 0;
}

QString CommandLine::helpText(bool withQtOptions)
{
    // For terminals, so in English, as the manual and quillmend-cli's help
    // are: the translations are installed only once Qt has started.
    QString text = QStringLiteral("usage: quillmend [options] [DOCUMENT.glyphs|DOCUMENT.glyphspackage...]\n"
                                  "\n"
                                  "Repairs mojibake in Glyphs documents, in a window: for each document given,\n"
                                  "a Save dialog proposes a repaired copy \"Fixed - NAME\" beside it; the\n"
                                  "documents themselves are only read. Started without documents, it shows how\n"
                                  "it is used. quillmend-cli does the same from the command line.\n"
                                  "\n"
                                  "options:\n"
                                  "  -h, --help                show this help\n"
                                  "      --help-all            show this help and Qt's options\n"
                                  "  -v, --version             show the version\n"
                                  "  --                        every argument after it is a document, even\n"
                                  "                            one that starts with -\n");
    if (withQtOptions) {
        text += QStringLiteral("\nQt's options (also with two dashes):\n");
        for (const QtOption& option : kQtOptions) {
            QString form = QLatin1Char('-') + QLatin1String(option.name);
            if (option.value) {
                form += QLatin1Char(' ') + QLatin1String(option.value);
            }
            text += QStringLiteral("  %1 %2\n").arg(form, -25).arg(QLatin1String(option.help));
        }
    }
    text += QStringLiteral("\n"
                           "exit status:\n"
                           "  0   the run ended: every document was dealt with, or Quit was chosen\n"
                           "  64  the command line was wrong\n"
                           "  69  there is no display to show windows on\n");
    return text;
}
