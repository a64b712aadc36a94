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
  return "";
}

namespace {

template <typename Report>
Outcome OutcomeOf(const Report& report, Mode mode) {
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

std::string LeftRunsNamed(const DocumentReport& report) {
  std::string named;
  size_t count = 0;
  for (const PlacedLeftRun& left : report.left_runs) {
    if (!named.empty()) named += ", ";
    if (count++ == kLeftRunsNamed) return named + "\xE2\x80\xA6";  // U+2026
    if (!left.part.empty()) named += left.part + ":";
    named += std::to_string(left.line) + ": " + left.text;
  }
  if (report.runs_left > count && count == kLeftRunsNamed) {
    named += ", \xE2\x80\xA6";
  }
  return named;
}

}  // namespace repair
