/*
 * Names each Outcome for the JSON report, derives the outcome of a text or a whole package from
 * its report and the mode, and words the first runs left or warnings for messages. Both
 * OutcomeOfText overloads share one template, and both naming functions share Named, which shows
 * at most kLeftRunsNamed items.
 */
#include "repair/document/outcome.h"

namespace repair {

std::string_view OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::kNotADocument:
      return "not-a-document";
    case Outcome::kMissing:
      return "missing";
    case Outcome::kUnreadable:
      return "unreadable";
    case Outcome::kNotUtf8:
      return "not-utf8";
    case Outcome::kNoMojibake:
      return "no-mojibake";
    case Outcome::kNothingRepaired:
      return "nothing-repaired";
    case Outcome::kRepairable:
      return "repairable";
    case Outcome::kCancelled:
      return "cancelled";
    case Outcome::kRepaired:
      return "repaired";
    case Outcome::kNotSaved:
      return "not-saved";
  }
  // Reached only by a value outside the listed enumerators.
  return "";
}

namespace {

template <typename Report>
Outcome OutcomeOf(const Report& report, Mode mode) {
  // The order matters: a report with 3 damaged runs, all left, gives kNothingRepaired, never
  // kRepairable.
  if (!report.has_mojibake()) return Outcome::kNoMojibake;
  if (report.runs_repaired == 0) return Outcome::kNothingRepaired;
  return mode == Mode::kSurvey ? Outcome::kRepairable : Outcome::kRepaired;
}

}  // namespace

Outcome OutcomeOfText(const RepairReport& report, Mode mode) {
  return OutcomeOf(report, mode);
}

Outcome OutcomeOfText(const DocumentReport& report, Mode mode) {
  return OutcomeOf(report, mode);
}

namespace {

// The first of `listed` (of `count` in all) as "part:line (where): text, …".
template <typename Listed>
std::string Named(const std::vector<Listed>& listed, size_t count, const LocationWords& words) {
  std::string named;
  size_t shown = 0;
  for (const Listed& item : listed) {
    if (!named.empty()) named += ", ";
    // Checked before an item is added: with 7 listed, the sixth item ends the text after five, as
    // "…, …".
    if (shown++ == kLeftRunsNamed) return named + "\xE2\x80\xA6";  // U+2026
    if (!item.part.empty()) named += item.part + ":";
    const std::string where = LocationText(item.location, words);
    named += std::to_string(item.line) + (where.empty() ? "" : " (" + where + ")") + ": " +
             item.text;
  }
  // When exactly five are listed but the count is higher (8), the loop ends without the check, so
  // the ellipsis is added here.
  if (count > shown && shown == kLeftRunsNamed) named += ", \xE2\x80\xA6";
  return named;
}

}  // namespace

std::string LeftRunsNamed(const DocumentReport& report, const LocationWords& words) {
  return Named(report.left_runs, report.runs_left, words);
}

std::string WarningsNamed(const DocumentReport& report, const LocationWords& words) {
  return Named(report.warning_list, report.warnings, words);
}

}  // namespace repair
