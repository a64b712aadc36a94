// The application's modal message boxes, behind calls that tests can answer
// in advance instead of showing a box.
//
// Four kinds: a message with an OK button (and optionally one more), a
// warning with an OK button, a question with a button that agrees and
// Cancel, and the instruction dialog, a message with an
// explanation and a button of its own, optionally a second one and an Open
// button; it also takes documents dropped on it. None of them sets a
// title, so the platform's is used.

#ifndef QUILLMEND_APP_MESSAGEBOX_H
#define QUILLMEND_APP_MESSAGEBOX_H

#include <QString>
#include <QStringList>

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
        Question,
        Instructions,
    };

    struct Content
    {
        Kind kind = Kind::Information;
        QString text;
        QString explanation; // Instructions only
        QString button; // Instructions: its own; Question: the one that agrees; others have OK
        QString otherButton; // Instructions and Information: a second button, if any
        QString openButton; // Instructions only: the button that opens documents, if any

        bool operator==(const Content&) const = default;
    };

    /// How the instruction dialog was closed: by its button, its other
    /// button, its Open button, or by documents dropped on it.
    struct Answer
    {
        enum class Choice
        {
            Button,
            OtherButton,
            Open,
            Drop,
        };
        Choice choice = Choice::Button;
        QStringList dropped; // Drop: the local paths of what was dropped

        bool operator==(const Answer&) const = default;
    };

    /// Each shows a modal box and returns when the user has closed it.
    /// True when the user chose `otherButton` (when there is one).
    static bool information(const QString& text, const QString& otherButton = {});
    static void warning(const QString& text);
    /// True when the user chose `button`, not Cancel (the default).
    static bool question(const QString& text, const QString& button);
    static Answer instructions(const QString& text, const QString& explanation, const QString& button,
                               const QString& otherButton = {}, const QString& openButton = {});

    /// The box that the calls above show.
    static std::unique_ptr<QMessageBox> create(const Content& content);

    /// Tests: from now on every box goes to `responder` instead of the
    /// screen, and the call returns when the responder does. An empty
    /// function shows boxes again.
    static void setTestResponder(std::function<void(const Content&)> responder);
    /// Tests: the next `count` instruction dialogs with a second button are
    /// answered with it.
    static void setTestOtherButtonAnswers(int count);
    /// Tests: the next instruction dialogs and questions are answered so,
    /// in this order (a question takes OtherButton for Cancel; unanswered,
    /// it is agreed to).
    static void setTestInstructionsAnswers(const QList<Answer>& answers);

private:
    static Answer show(const Content& content);
};

#endif // QUILLMEND_APP_MESSAGEBOX_H
