#include "app/AboutDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

AboutDialog::AboutDialog(const AboutOptions& options, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Quillmend"));

    auto* name = new QLabel(QStringLiteral("Quillmend"), this);
    QFont nameFont = name->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.5);
    name->setFont(nameFont);

    auto* texts = new QFormLayout;
    for (const auto& [key, value] : options) {
        auto* valueLabel = new QLabel(value, this);
        valueLabel->setObjectName(key);
        valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        texts->addRow(key, valueLabel);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addLayout(texts);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
