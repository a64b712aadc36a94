#include "app/FixMessages.h"

#include <QDir>
#include <QFileInfo>

#include "app/localize/LocalizedTexts.h"

namespace
{
    QString nameOf(const std::filesystem::path& path)
    {
        return QFileInfo(path).fileName();
    }

    QString displayPathOf(const std::filesystem::path& path)
    {
        return QDir::toNativeSeparators(QFileInfo(path).filePath());
    }

    // The texts left as they were, as "line: text", the first few of them.
    QString whereLeft(const repair::RepairReport& report)
    {
        QStringList named;
        for (const repair::LeftRun& left : report.left_runs) {
            if (named.size() == static_cast<qsizetype>(repair::kLeftRunsNamedInMessage)) {
                named << QStringLiteral("\u2026");
                break;
            }
            const QString text = QString::fromStdString(left.text);
            named << (left.part.empty() ? QStringLiteral("%1: %2").arg(left.line).arg(text)
                                        : QStringLiteral("%1:%2: %3")
                                              .arg(QString::fromStdString(left.part))
                                              .arg(left.line)
                                              .arg(text));
        }
        return named.join(QLatin1String(", "));
    }

    FixMessage information(const QString& text)
    {
        return {FixMessage::Kind::Information, text};
    }

    FixMessage warning(const QString& text)
    {
        return {FixMessage::Kind::Warning, text};
    }
} // namespace

std::optional<FixMessage> fixMessage(const repair::FixResult& result)
{
    using repair::FixOutcome;
    switch (result.outcome) {
    case FixOutcome::kNotADocument:
        return information(Localize::This_is_not_a_Glyphs_file());
    case FixOutcome::kMissing:
    case FixOutcome::kCancelled:
    case FixOutcome::kRepaired: // the page's; the application saves copies
        return std::nullopt;
    case FixOutcome::kUnreadable:
        // A fixed English text: the reason lies with the file system, not
        // with anything the user reads in our texts. Nothing is said about
        // mojibake in a file that could not be read.
        return warning(QStringLiteral("Error accessing file."));
    case FixOutcome::kNotUtf8:
        return warning(Localize::The_document_is_not_UTF8_text(nameOf(result.document),
                                                               QString::fromStdString(result.status.detail())));
    case FixOutcome::kNoMojibake:
        return information(Localize::This_file_does_not_have_the_mojibake());
    case FixOutcome::kNothingRepaired:
        return warning(Localize::The_damaged_text_could_not_be_repaired(nameOf(result.document),
                                                                        whereLeft(result.report)));
    case FixOutcome::kSaved:
        if (result.status.code() == repair::Status::Code::kLeftBehind) {
            return warning(Localize::The_replaced_package_was_left(
                displayPathOf(result.target), QDir::toNativeSeparators(QString::fromStdString(result.status.detail()))));
        }
        if (result.report.runs_left == 0) {
            return std::nullopt;
        }
        return warning(Localize::Some_damaged_texts_were_left_as_they_were(
            nameOf(result.target), static_cast<int>(result.report.runs_left), whereLeft(result.report)));
    case FixOutcome::kNotSaved:
        switch (result.status.code()) {
        case repair::Status::Code::kIsTheDocument:
            return warning(Localize::The_copy_would_replace_the_document(displayPathOf(result.target)));
        case repair::Status::Code::kIsADocument:
        case repair::Status::Code::kIsAnEarlierCopy:
            return warning(Localize::The_copy_would_replace_another_document(displayPathOf(result.target)));
        case repair::Status::Code::kInsideADocument:
        case repair::Status::Code::kHoldsADocument:
            return warning(Localize::The_copy_would_go_into_a_document(displayPathOf(result.target)));
        case repair::Status::Code::kNotAPackage:
            return warning(Localize::The_copy_could_not_be_saved(
                displayPathOf(result.target),
                QStringLiteral("it is %1; a package's copy replaces only a package")
                    .arg(QString::fromStdString(result.status.detail()))));
        default:
            break;
        }
        return warning(Localize::The_copy_could_not_be_saved(displayPathOf(result.target),
                                                             QString::fromStdString(result.status.detail())));
    }
    return std::nullopt;
}
