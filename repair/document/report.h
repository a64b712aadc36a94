// What became of one document, as every front end tells it: the outcome, the
// counts and the first runs left (RepairReport, from the pass), and each run
// for a front end that lists them (RunReport). The command line's --json and
// the page write it with one writer (report_json.h); the application and the
// page name the first runs left in their messages, as many as
// kLeftRunsNamedInMessage, each shortened to RepairReport::kMaxShownCharacters.
// Nothing here touches a file: the page links it too.

#ifndef QUILLMEND_REPAIR_DOCUMENT_REPORT_H_
#define QUILLMEND_REPAIR_DOCUMENT_REPORT_H_

#include <cstddef>
#include <optional>
#include <string_view>

#include "repair/pass/repair_pass.h"

namespace repair {

enum class FixOutcome {
  kNotADocument,     // its name is not a document's (document_name.h)
  kMissing,          // the document does not exist
  kUnreadable,       // it could not be read, or changed while it was read
                     // (status says why)
  kNotUtf8,          // it is not UTF-8 text (status says what it is)
  kNoMojibake,       // it holds no damaged run
  kNothingRepaired,  // every damaged run had to be left as it was
  kCancelled,        // no target was chosen
  kSaved,            // the copy was written (runs may still have been left)
  kNotSaved,         // the copy could not be written (status says why)
  kRepaired,         // the copy was made and handed to the front end, which
                     // offers it (the page: a download)
};

/// The outcome's name in the JSON report: "no-mojibake", "saved", ...
std::string_view OutcomeName(FixOutcome outcome);

/// The outcome of a document surveyed or repaired with this report, when
/// it needs no copy: kNoMojibake, kNothingRepaired, or nullopt when a run
/// was (or is to be) repaired.
std::optional<FixOutcome> OutcomeWithoutCopy(const RepairReport& report);

/// Runs left that a message names, as "line: text", before an ellipsis.
inline constexpr size_t kLeftRunsNamedInMessage = 5;

}  // namespace repair

#endif  // QUILLMEND_REPAIR_DOCUMENT_REPORT_H_
