// The application's modal message boxes, behind calls that tests can answer
// in advance instead of showing a box.
//
// Three kinds: a message with an OK button, a warning with an OK button, and
// the instruction dialog, a message with an explanation and a button of its
// own, and optionally a second one. None of them sets a title, so the platform's is used.

#ifndef QUILLMEND_APP_MESSAGEBOX_H
#define QUILLMEND_APP_MESSAGEBOX_H

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;

class MessageBox
{
public:
    enum class Kind
    {
        Information,
        Warning,
        Instructions,
    };

    struct Content
    {
        Kind kind = Kind::Information;
        QString text;
        QString explanation; // Instructions only
        QString button; // Instructions only; the others have the standard OK
        QString otherButton; // Instructions only: a second button, if any

        bool operator==(const Content&) const = default;
    };

    /// Each shows a modal box and returns when the user has closed it.
    static void information(const QString& text);
    static void warning(const QString& text);
    /// True when the user chose `otherButton` (when there is one).
    static bool instructions(const QString& text, const QString& explanation, const QString& button,
                             const QString& otherButton = {});

    /// The box that the calls above show.
    static std::unique_ptr<QMessageBox> create(const Content& content);

    /// Tests: from now on every box goes to `responder` instead of the
    /// screen, and the call returns when the responder does. An empty
    /// function shows boxes again.
    static void setTestResponder(std::function<void(const Content&)> responder);
    /// Tests: the next `count` instruction dialogs with a second button are
    /// answered with it.
    static void setTestOtherButtonAnswers(int count);

private:
    /// Whether the other button was chosen.
    static bool show(const Content& content);
};

#endif // QUILLMEND_APP_MESSAGEBOX_H
