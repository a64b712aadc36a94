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
} // namespace

void MessageBox::information(const QString& text)
{
    show({Kind::Information, text, {}, {}});
}

void MessageBox::warning(const QString& text)
{
    show({Kind::Warning, text, {}, {}});
}

void MessageBox::instructions(const QString& text, const QString& explanation, const QString& button)
{
    show({Kind::Instructions, text, explanation, button});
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
    } else {
        box->setStandardButtons(QMessageBox::Ok);
    }
    return box;
}

void MessageBox::setTestResponder(std::function<void(const Content&)> responder)
{
    testResponder() = std::move(responder);
}

void MessageBox::show(const Content& content)
{
    if (testResponder()) {
        testResponder()(content);
        return;
    }
    create(content)->exec();
}
