#include "app/FixMessages.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include "app/VisibleName.h"
#include "app/localize/LocalizedTexts.h"
#include "repair/document/document_name.h"

namespace
{
    // Names and paths as the messages show them (VisibleName.h).
    QString nameOf(const std::filesystem::path& path)
    {
        return visibleName(QFileInfo(path).fileName());
    }

    QString displayPathOf(const std::filesystem::path& path)
    {
        return visibleName(QDir::toNativeSeparators(QFileInfo(path).filePath()));
    }

    QString displayPathOf(const std::string& path)
    {
        return displayPathOf(std::filesystem::path(path));
    }

    // Where a finding is, in the user's language.
    repair::LocationWords locationWords()
    {
        return {Localize::Location_glyph().toStdString(), Localize::Location_layer().toStdString(),
                Localize::Location_code().toStdString(), Localize::Location_separator().toStdString()};
    }

    // The texts left as they were, as "line (where): text", the first few of them.
    QString whereLeft(const repair::DocumentReport& report)
    {
        return QString::fromStdString(repair::LeftRunsNamed(report, locationWords()));
    }

    // The text that font tools refuse, in a document that was read through:
    // a paragraph after what else is said of it, or nothing.
    QString warningsOf(const repair::FixResult& result)
    {
        const repair::DocumentReport& report = result.report;
        if (!result.read || report.warnings == 0) {
            return {};
        }
        return QStringLiteral("\n\n")
               + Localize::Texts_that_font_tools_refuse(static_cast<int>(report.warnings),
                                                        QString::fromStdString(repair::WarningsNamed(report, locationWords())));
    }

    // The document, or the file inside a package that the status is about.
    QString nameInside(const repair::FixResult& result)
    {
        return result.part.empty() ? nameOf(result.document)
                                   : QDir::toNativeSeparators(nameOf(result.document) + QLatin1Char('/')
                                                              + visibleName(QString::fromStdString(result.part)));
    }

    enum class Access
    {
        Read,
        Write
    };

    // Why a file could not be read or written, in the user's language where
    // we know the cause; the system's own words otherwise.
    QString reasonFor(const repair::FixResult& result, const repair::Status& status, Access access)
    {
        using Code = repair::Status::Code;
        if (result.refusal == repair::Refusal::Code::kTooDeep) {
            return Localize::Reason_too_deep();
        }
        if (status.system_error() == EACCES || status.system_error() == EPERM) {
            return access == Access::Read ? Localize::Reason_permission_denied()
                                          : Localize::Reason_no_permission_to_write();
        }
        switch (status.code()) {
        case Code::kChanged:
            return Localize::Reason_changed_while_read();
        case Code::kIsAFolder:
            return Localize::Reason_is_a_folder();
        case Code::kNotAFile:
            return Localize::Reason_not_a_file();
        case Code::kNotAPackage:
            return Localize::Reason_not_a_package();
        case Code::kMovedAside: // its detail is where the package went
            return QString::fromLocal8Bit(std::strerror(status.system_error()));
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
    using repair::Outcome;
    // The fixed texts name no document: in a batch, a line does.
    const QString named = inBatch ? QStringLiteral("\n\n") + Localize::Document_named(nameOf(result.document)) : QString();
    switch (result.outcome) {
    case Outcome::kNotADocument:
        return information(Localize::This_is_not_a_Glyphs_file() + named);
    case Outcome::kMissing:
    case Outcome::kCancelled:
    case Outcome::kRepairable: // the application repairs; it never only surveys
        return std::nullopt;
    case Outcome::kUnreadable:
        // The fixed English text first, then, in the user's language, which
        // file and why. Nothing is said about mojibake in a file that could
        // not be read.
        return warning(QStringLiteral("Error accessing file.") + QStringLiteral("\n\n")
                       + Localize::The_document_could_not_be_read(nameInside(result),
                                                                  reasonFor(result, result.status, Access::Read)));
    case Outcome::kNotUtf8:
        if (result.encoding == repair::TextEncoding::kNotText) {
            return warning(Localize::The_document_is_not_text(nameOf(result.document)));
        }
        return warning(Localize::The_document_is_not_UTF8_text(nameOf(result.document),
                                                               QString::fromUtf8(repair::NameOf(result.encoding))));
    case Outcome::kNoMojibake: {
        // Without a byte, a document has nothing to hold mojibake or
        // warnings; its message names it, in a batch too.
        if (result.empty) {
            return information(Localize::The_document_is_empty(nameOf(result.document)));
        }
        const QString text = Localize::This_file_does_not_have_the_mojibake() + named;
        return result.report.warnings == 0 ? information(text) : warning(text + warningsOf(result));
    }
    case Outcome::kNothingRepaired:
        return warning(Localize::The_damaged_text_could_not_be_repaired(nameOf(result.document),
                                                                        whereLeft(result.report))
                       + warningsOf(result));
    case Outcome::kRepaired:
        if (result.warning.code() == repair::Status::Code::kLeftBehind) {
            return warning(Localize::The_replaced_package_was_left(
                displayPathOf(result.target), displayPathOf(result.warning.detail()))
                           + warningsOf(result));
        }
        if (result.warning.code() == repair::Status::Code::kNotSynced) {
            return warning(Localize::The_copy_is_not_confirmed_on_the_disk(displayPathOf(result.target), reasonFor(result, result.warning, Access::Write))
                           + warningsOf(result));
        }
        if (result.report.runs_left > 0) {
            return warning(Localize::Some_damaged_texts_were_left_as_they_were(
                               nameOf(result.target), static_cast<int>(result.report.runs_left), whereLeft(result.report))
                           + warningsOf(result));
        }
        if (result.report.warnings > 0) {
            return warning(Localize::The_copy_was_saved(nameOf(result.target)) + warningsOf(result));
        }
        return std::nullopt;
    case Outcome::kNotSaved:
        switch (result.refusal.code) {
        case repair::Refusal::Code::kIsTheDocument:
            return warning(Localize::The_copy_would_replace_the_document(displayPathOf(result.target)));
        case repair::Refusal::Code::kIsADocument:
        case repair::Refusal::Code::kIsAnEarlierCopy:
            return warning(Localize::The_copy_would_replace_another_document(displayPathOf(result.target)));
        case repair::Refusal::Code::kInsideADocument:
        case repair::Refusal::Code::kInsideAPackage:
        case repair::Refusal::Code::kHoldsADocument:
            return warning(Localize::The_copy_would_go_into_a_document(displayPathOf(result.target)));
        case repair::Refusal::Code::kWrongKind:
            return warning(Localize::The_copy_could_not_be_saved(
                displayPathOf(result.target),
                repair::DocumentKindOf(result.document.filename().string()) == repair::DocumentKind::kPackage
                    ? Localize::Reason_not_named_as_a_package()
                    : Localize::Reason_named_as_a_package()));
        case repair::Refusal::Code::kNotAPackage:
        case repair::Refusal::Code::kIsAStream:
            return warning(
                Localize::The_copy_could_not_be_saved(displayPathOf(result.target), Localize::Reason_not_a_package()));
        case repair::Refusal::Code::kTooDeep:
        case repair::Refusal::Code::kNone:
            break;
        }
        if (result.status.code() == repair::Status::Code::kMovedAside) {
            return warning(Localize::The_replaced_package_was_moved_aside(
                displayPathOf(result.target), reasonFor(result, result.status, Access::Write),
                displayPathOf(result.status.detail())));
        }
        return warning(Localize::The_copy_could_not_be_saved(displayPathOf(result.target),
                                                             reasonFor(result, result.status, Access::Write)));
    }
    return std::nullopt;
}
