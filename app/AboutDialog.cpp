#include "app/AboutDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/localize/LocalizedTexts.h"

AboutDialog::AboutDialog(const AboutOptions& options, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Quillmend"));

    auto* name = new QLabel(QStringLiteral("Quillmend"), this);
    QFont nameFont = name->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.5);
    name->setFont(nameFont);

    // As a platform's About panel shows them: "Version 1.0.0 (0)", and the
    // copyright line as it is, with no label of its own.
    auto* texts = new QVBoxLayout;
    for (const auto& [key, value] : options) {
        auto* line = new QLabel(key == QLatin1String("Version") ? Localize::Version_text(value) : value, this);
        line->setObjectName(key);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        texts->addWidget(line);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addLayout(texts);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
