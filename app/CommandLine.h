// The desktop application's command line, read before anything needs a
// display: the documents, what a terminal may ask (the help, the version),
// and Qt's own options, which go to QApplication alone.
//
// Options may come before or after documents, up to "--"; everything after
// it is a document, so that a document named "-v" is reached as
// "quillmend -- -v" (or "./-v"). File managers hand over absolute paths, so
// an argument that starts with "-" before "--" is always meant as an
// option, and one that the program does not know is a mistake, said on
// standard error with status 64, as quillmend-cli says it. QApplication
// never sees a document named like an option: it would take "-reverse" as
// one of its own.

#ifndef QUILLMEND_APP_COMMANDLINE_H
#define QUILLMEND_APP_COMMANDLINE_H

#include <QString>
#include <QStringList>

#include <vector>

struct CommandLine
{
    enum class Request
    {
        Run, // show the windows for the documents (or the instructions)
        Help, // print the help
        HelpAll, // print the help with Qt's own options
        Version, // print "Quillmend 1.0.0"
        Mistake, // print `mistake` and how to get the help
    };

    /// The exit status of a command line that is wrong.
    static constexpr int kUsageStatus = 64;

    Request request = Request::Run;
    QStringList documents; // for Run: in the order given
    QString mistake; // for Mistake: "unknown option '--frobnicate'"
    /// For Run: what QApplication is to be given, argv[0] and Qt's options
    /// with their values (on macOS also the documents that AppKit sends as
    /// file-open events), pointing into the argv read; with a null pointer
    /// after the last, as argv has. QApplication takes out what it reads.
    std::vector<char*> qtArguments;
    int qtArgumentCount = 0;

    /// Reads `argv` (`argc` arguments, the program first). A help request
    /// wins over the version; a mistake anywhere wins over both.
    static CommandLine read(int argc, char* argv[]);

    /// For any request but Run: prints what it asks (the help or the
    /// version on standard output, a mistake on standard error) and returns
    /// the exit status.
    int answer() const;

    /// The help text, for `HelpAll` with Qt's options.
    static QString helpText(bool withQtOptions);
};

#endif // QUILLMEND_APP_COMMANDLINE_H
