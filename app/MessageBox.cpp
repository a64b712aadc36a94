#include "app/MessageBox.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace
{
    std::function<void(const MessageBox::Content&)>& testResponder()
    {
        static std::function<void(const MessageBox::Content&)> responder;
        return responder;
    }

    int& testOtherButtonAnswers()
    {
        static int count = 0;
        return count;
    }

    // The name that tells the second button of the instruction dialog.
    const char kOtherButton[] = "otherButton";
} // namespace

void MessageBox::information(const QString& text)
{
    show({Kind::Information, text, {}, {}, {}});
}

void MessageBox::warning(const QString& text)
{
    show({Kind::Warning, text, {}, {}, {}});
}

bool MessageBox::instructions(const QString& text, const QString& explanation, const QString& button,
                              const QString& otherButton)
{
    return show({Kind::Instructions, text, explanation, button, otherButton});
}

std::unique_ptr<QMessageBox> MessageBox::create(const Content& content)
{
    auto box = std::make_unique<QMessageBox>();
    box->setIcon(content.kind == Kind::Warning ? QMessageBox::Warning : QMessageBox::Information);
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
        if (!content.otherButton.isEmpty()) {
            box->addButton(content.otherButton, QMessageBox::ActionRole)->setObjectName(kOtherButton);
        }
    } else {
        box->setStandardButtons(QMessageBox::Ok);
    }
    return box;
}

void MessageBox::setTestResponder(std::function<void(const Content&)> responder)
{
    testResponder() = std::move(responder);
}

void MessageBox::setTestOtherButtonAnswers(int count)
{
    testOtherButtonAnswers() = count;
}

bool MessageBox::show(const Content& content)
{
    if (testResponder()) {
        testResponder()(content);
        if (content.otherButton.isEmpty() || testOtherButtonAnswers() == 0) {
            return false;
        }
        --testOtherButtonAnswers();
        return true;
    }
    const std::unique_ptr<QMessageBox> box = create(content);
    box->exec();
    return box->clickedButton() != nullptr && box->clickedButton()->objectName() == QLatin1String(kOtherButton);
}
