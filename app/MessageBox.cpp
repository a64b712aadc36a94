#include "app/MessageBox.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "repair/document/document_name.h"

namespace
{
    std::function<void(const MessageBox::Content&)>& testResponder()
    {
        static std::function<void(const MessageBox::Content&)> responder;
        return responder;
    }

    QList<MessageBox::Answer>& testAnswers()
    {
        static QList<MessageBox::Answer> answers;
        return answers;
    }

    // The names that tell the buttons of a box apart.
    const char kOtherButton[] = "otherButton";
    const char kOpenButton[] = "openButton";
    const char kAgreeButton[] = "agreeButton";

    // The local paths that a drag carries.
    QStringList localPathsOf(const QMimeData* data)
    {
        QStringList paths;
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile()) {
                paths << QDir::cleanPath(url.toLocalFile());
            }
        }
        return paths;
    }

    // The property of a box that holds what was dropped on it.
    const char kDropped[] = "dropped";

    // A box that takes a drag which holds at least one Glyphs document (by
    // its name: what else it holds is named once the batch is done), and
    // closes on the drop with what was dropped (kDropped).
    class DropBox : public QMessageBox
    {
    protected:
        void dragEnterEvent(QDragEnterEvent* event) override
        {
            const QStringList paths = localPathsOf(event->mimeData());
            if (std::any_of(paths.cbegin(), paths.cend(), [](const QString& path) {
                    return repair::DocumentKindOf(QFileInfo(path).fileName().toStdString())
                           != repair::DocumentKind::kNone;
                })) {
                m_entered = paths;
                event->acceptProposedAction();
            }
        }

        void dropEvent(QDropEvent* event) override
        {
            // The drag's data as it is at the drop, or, where the platform no
            // longer gives it then, as it was when the drag came in: a drag
            // from another Qt program over X11 answers the request for its
            // data during the drag but not the one made for the drop.
            const QStringList dropped = localPathsOf(event->mimeData());
            setProperty(kDropped, dropped.isEmpty() ? m_entered : dropped);
            event->acceptProposedAction();
            // Closed once the event has returned, not in it: closing destroys
            // the native window, which the platform's drag-and-drop code
            // still uses after this event (X11's names it in the message that
            // tells the drag source that the drop was taken, and crashes on
            // a destroyed one). Not accept(): the buttons' roles do not say
            // it was a drop.
            QMetaObject::invokeMethod(this, [this] { done(QDialog::Accepted); }, Qt::QueuedConnection);
        }

    private:
        QStringList m_entered; // the local paths of the drag taken
    };

    void addOtherButton(QMessageBox* box, const MessageBox::Content& content)
    {
        if (!content.otherButton.isEmpty()) {
            box->addButton(content.otherButton, QMessageBox::ActionRole)->setObjectName(kOtherButton);
        }
    }

    // Whether a test's answer fits the box: the buttons it names are there.
    bool fits(const MessageBox::Answer& answer, const MessageBox::Content& content)
    {
        switch (answer.choice) {
        case MessageBox::Answer::Choice::OtherButton:
            return !content.otherButton.isEmpty() || content.kind == MessageBox::Kind::Question;
        case MessageBox::Answer::Choice::Open:
            return !content.openButton.isEmpty();
        case MessageBox::Answer::Choice::Button:
        case MessageBox::Answer::Choice::Drop:
            return true;
        }
        return false;
    }
} // namespace

bool MessageBox::information(const QString& text, const QString& otherButton)
{
    return show({Kind::Information, text, {}, {}, otherButton, {}}).choice == Answer::Choice::OtherButton;
}

void MessageBox::warning(const QString& text)
{
    show({Kind::Warning, text, {}, {}, {}, {}});
}

bool MessageBox::question(const QString& text, const QString& button)
{
    return show({Kind::Question, text, {}, button, {}, {}}).choice == Answer::Choice::Button;
}

MessageBox::Answer MessageBox::instructions(const QString& text, const QString& explanation, const QString& button,
                                            const QString& otherButton, const QString& openButton)
{
    return show({Kind::Instructions, text, explanation, button, otherButton, openButton});
}

std::unique_ptr<QMessageBox> MessageBox::create(const Content& content)
{
    std::unique_ptr<QMessageBox> box;
    if (content.kind == Kind::Instructions) {
        box = std::make_unique<DropBox>();
        box->setAcceptDrops(true);
    } else {
        box = std::make_unique<QMessageBox>();
    }
    box->setIcon(content.kind == Kind::Warning || content.kind == Kind::Question ? QMessageBox::Warning
                                                                                 : QMessageBox::Information);
    box->setText(content.text);
    if (content.kind == Kind::Instructions) {
        box->setInformativeText(content.explanation);
        // Qt sizes a box by its first line of text, which is short here; left
        // alone, the explanation wraps into a narrow column.
        if (auto* explanation = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
            explanation->setMinimumWidth(explanation->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 50);
        }
        QPushButton* button = box->addButton(content.button, QMessageBox::AcceptRole);
        box->setDefaultButton(button);
        box->setEscapeButton(button);
        addOtherButton(box.get(), content);
        if (!content.openButton.isEmpty()) {
            box->addButton(content.openButton, QMessageBox::ActionRole)->setObjectName(kOpenButton);
        }
    } else if (content.kind == Kind::Question) {
        // Cancel first: Enter must not replace anything unasked.
        box->setStandardButtons(QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Cancel);
        box->setEscapeButton(QMessageBox::Cancel);
        box->addButton(content.button, QMessageBox::AcceptRole)->setObjectName(kAgreeButton);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
        addOtherButton(box.get(), content);
    }
    return box;
}

void MessageBox::setTestResponder(std::function<void(const Content&)> responder)
{
    testResponder() = std::move(responder);
}

void MessageBox::setTestOtherButtonAnswers(int count)
{
    setTestInstructionsAnswers(QList<Answer>(count, Answer{Answer::Choice::OtherButton, {}}));
}

void MessageBox::setTestInstructionsAnswers(const QList<Answer>& answers)
{
    testAnswers() = answers;
}

MessageBox::Answer MessageBox::show(const Content& content)
{
    if (testResponder()) {
        testResponder()(content);
        if ((content.kind != Kind::Instructions && content.kind != Kind::Question) || testAnswers().isEmpty()
            || !fits(testAnswers().constFirst(), content)) {
            return {};
        }
        return testAnswers().takeFirst();
    }
    const std::unique_ptr<QMessageBox> box = create(content);
    box->exec();
    if (const QStringList dropped = box->property(kDropped).toStringList(); !dropped.isEmpty()) {
        return {Answer::Choice::Drop, dropped};
    }
    const QString clicked = box->clickedButton() != nullptr ? box->clickedButton()->objectName() : QString();
    if (clicked == QLatin1String(kOtherButton)) {
        return {Answer::Choice::OtherButton, {}};
    }
    if (clicked == QLatin1String(kOpenButton)) {
        return {Answer::Choice::Open, {}};
    }
    if (content.kind == Kind::Question && clicked != QLatin1String(kAgreeButton)) {
        return {Answer::Choice::OtherButton, {}};
    }
    return {};
}
