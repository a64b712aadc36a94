#include "app/FixMessages.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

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

    // The document, or the file inside a package that the status is about.
    QString nameInside(const repair::FixResult& result)
    {
        return result.part.empty() ? nameOf(result.document)
                                   : QDir::toNativeSeparators(nameOf(result.document) + QLatin1Char('/')
                                                              + QString::fromStdString(result.part));
    }

    // Why a file could not be read or written, in the user's language where
    // we know the cause; the system's own words otherwise.
    QString reasonFor(const repair::Status& status)
    {
        using Code = repair::Status::Code;
        if (status.system_error() == EACCES || status.system_error() == EPERM) {
            return Localize::Reason_permission_denied();
        }
        switch (status.code()) {
        case Code::kChanged:
            return Localize::Reason_changed_while_read();
        case Code::kNotAFile:
            return status.detail() == "a folder" ? Localize::Reason_is_a_folder() : Localize::Reason_not_a_file();
        case Code::kTooDeep:
            return Localize::Reason_too_deep();
        default:
            return QString::fromStdString(status.detail());
        }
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

std::optional<FixMessage> fixMessage(const repair::FixResult& result, bool inBatch)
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
        // The fixed English text first, then, in the user's language, which
        // file and why. Nothing is said about mojibake in a file that could
        // not be read.
        return warning(QStringLiteral("Error accessing file.") + QStringLiteral("\n\n")
                       + Localize::The_document_could_not_be_read(nameInside(result), reasonFor(result.status)));
    case FixOutcome::kNotUtf8:
        return warning(Localize::The_document_is_not_UTF8_text(nameOf(result.document),
                                                               QString::fromStdString(result.status.detail())));
    case FixOutcome::kNoMojibake:
        return information(Localize::This_file_does_not_have_the_mojibake()
                           + (inBatch ? QStringLiteral("\n\n") + Localize::Document_named(nameOf(result.document))
                                      : QString()));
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
        case repair::Status::Code::kInsideAPackage:
        case repair::Status::Code::kHoldsADocument:
            return warning(Localize::The_copy_would_go_into_a_document(displayPathOf(result.target)));
        case repair::Status::Code::kNotAPackage:
            return warning(
                Localize::The_copy_could_not_be_saved(displayPathOf(result.target), Localize::Reason_not_a_package()));
        default:
            break;
        }
        return warning(Localize::The_copy_could_not_be_saved(displayPathOf(result.target), reasonFor(result.status)));
    }
    return std::nullopt;
}
