/*
 * Names each fix outcome for the JSON report, and settles the outcome of a surveyed or repaired
 * document that needs no copy.
 */
#include "repair/document/report.h"

namespace repair {

std::string_view OutcomeName(FixOutcome outcome) {
  switch (outcome) {
    case FixOutcome::kNotADocument:
      return "not-a-document";
    case FixOutcome::kMissing:
      return "missing";
    case FixOutcome::kUnreadable:
      return "unreadable";
    case FixOutcome::kNotUtf8:
      return "not-utf8";
    case FixOutcome::kNoMojibake:
      return "no-mojibake";
    case FixOutcome::kNothingRepaired:
      return "nothing-repaired";
    case FixOutcome::kCancelled:
      return "cancelled";
    case FixOutcome::kSaved:
      return "saved";
    case FixOutcome::kNotSaved:
      return "not-saved";
    case FixOutcome::kRepaired:
      return "repaired";
  }
  // Reached only for a value that none of the cases names.
  return "";
}

std::optional<FixOutcome> OutcomeWithoutCopy(const RepairReport& report) {
  // Mojibake is asked about first, so a document without damage is always no-mojibake, never
  // nothing-repaired.
  if (!report.has_mojibake()) return FixOutcome::kNoMojibake;
  if (report.runs_repaired == 0) return FixOutcome::kNothingRepaired;
  return std::nullopt;
}

}  // namespace repair
