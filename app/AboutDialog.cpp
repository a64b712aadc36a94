#include "app/AboutDialog.h"

#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/localize/LocalizedTexts.h"

namespace
{
    constexpr int kIconSide = 64;

    // A line of the panel as the user reads it: the version as a platform's
    // About panel words it ("Version 1.0.0 (0)"), the licence in a sentence,
    // the rest (the copyright line) as it is.
    QString lineText(const QString& key, const QString& value)
    {
        if (key == QLatin1String("Version")) {
            return Localize::Version_text(value);
        }
        if (key == QLatin1String("License")) {
            return Localize::License_text(value);
        }
        return value;
    }

    // A link that one Tab reaches: a QLabel takes the focus with the first
    // Tab and gives it to its link only with the next, and nothing shows
    // between the two.
    class LinkLabel : public QLabel
    {
    public:
        using QLabel::QLabel;

    protected:
        void focusInEvent(QFocusEvent* event) override
        {
            QLabel::focusInEvent(event);
            if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
                focusNextPrevChild(event->reason() == Qt::TabFocusReason);
            }
        }
    };
} // namespace

AboutDialog::AboutDialog(const AboutOptions& options, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Quillmend"));

    // The application's icon (ApplicationIcon.h), which the window has too.
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Icon"));
    icon->setPixmap(windowIcon().pixmap(QSize(kIconSide, kIconSide), devicePixelRatio()));
    icon->setAlignment(Qt::AlignHCenter);

    auto* name = new QLabel(QStringLiteral("Quillmend"), this);
    QFont nameFont = name->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.5);
    name->setFont(nameFont);
    name->setAlignment(Qt::AlignHCenter);
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // A line each, in the options' order; any text can be selected and
    // copied, and the address is a link that the keyboard reaches too.
    auto* texts = new QVBoxLayout;
    for (const auto& [key, value] : options) {
        QLabel* line = key == QLatin1String("Website") ? new LinkLabel(this) : new QLabel(this);
        line->setObjectName(key);
        line->setAlignment(Qt::AlignHCenter);
        if (key == QLatin1String("Website")) {
            line->setTextFormat(Qt::RichText);
            line->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(value.toHtmlEscaped()));
            line->setTextInteractionFlags(Qt::TextBrowserInteraction);
            line->setOpenExternalLinks(true);
            line->setAccessibleName(Localize::Website_link_name(value));
        } else {
            line->setTextFormat(Qt::PlainText);
            line->setText(lineText(key, value));
            line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        }
        texts->addWidget(line);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Return closes the window, as it did before the link was there; Tab
    // reaches the link.
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setDefault(true);
    close->setFocus();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(icon);
    layout->addWidget(name);
    layout->addLayout(texts);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
