// What became of one document: the one value that every front end puts
// into words. The document layer decides it (fix.h for files and packages,
// document_text.h for a document's bytes); the command line, the
// application and the page only word it, each in its own voice.
//
// Nothing here touches a file: the page links it too.

#ifndef QUILLMEND_REPAIR_DOCUMENT_OUTCOME_H_
#define QUILLMEND_REPAIR_DOCUMENT_OUTCOME_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "repair/document/document_report.h"
#include "repair/pass/repair_pass.h"

namespace repair {

/// What is asked of a document: a survey says what a repair would do and
/// writes nothing (the command line's --check); a repair makes the copy.
enum class Mode { kSurvey, kRepair };

enum class Outcome {
  kNotADocument,     // its name is not a document's (document_name.h), or
                     // its content is no text (binary_content.h)
  kMissing,          // the document does not exist
  kUnreadable,       // it could not be read, or changed while it was read
  kNotUtf8,          // it is not UTF-8 text: its damage cannot be looked for
  kNoMojibake,       // it holds no damaged run
  kNothingRepaired,  // every damaged run had to be left as it was
  kRepairable,       // surveyed: a repair would replace runs
  kCancelled,        // the user chose no place for the copy, or stopped the work
  kRepaired,         // the copy was made (runs may still have been left)
  kNotSaved,         // the copy could not be made
};

/// The outcome's name in the JSON report: "no-mojibake", "repaired", ...
std::string_view OutcomeName(Outcome outcome);

/// The outcome of a text, or of a whole package, surveyed (kRepairable) or
/// repaired (kRepaired) with this report.
Outcome OutcomeOfText(const RepairReport& report, Mode mode);
Outcome OutcomeOfText(const DocumentReport& report, Mode mode);

// How much of a report the front ends show: the same everywhere.

/// Runs described one by one in a report (--json, the page); the counts
/// cover them all.
inline constexpr size_t kListedRuns = 1000;
/// Runs left that a message names, as "line: text", before an ellipsis.
inline constexpr size_t kLeftRunsNamed = 5;
/// Characters of a run's text in a message, before an ellipsis.
inline constexpr size_t kShownCharacters = RepairReport::kMaxShownCharacters;

/// The first runs left, as a message names them: "12 (glyph a, note):
/// ￥ﾃﾞｰﾀ, 40 (familyName): ｱ, …" ("glyphs/a.glyph:12 (…): …" in a package).
std::string LeftRunsNamed(const DocumentReport& report, const LocationWords& words = {});

/// The first warnings, named alike: "2 (familyName): <E9>, 7 (note): \\UD83D".
std::string WarningsNamed(const DocumentReport& report, const LocationWords& words = {});

}  // namespace repair

#endif  // QUILLMEND_REPAIR_DOCUMENT_OUTCOME_H_
