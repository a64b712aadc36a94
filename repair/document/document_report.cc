#include "repair/document/document_report.h"

#include "repair/document/visible_text.h"

namespace repair {

void DocumentReport::Add(const RepairReport& report, std::string_view part) {
  runs_found += report.runs_found;
  runs_repaired += report.runs_repaired;
  runs_left += report.runs_left;
  for (const LeftRun& left : report.left_runs) {
    if (left_runs.size() == RepairReport::kMaxLeftRunDetails) break;
    // As every message shows it: a byte such as A0 is U+FFA0, drawn as
    // nothing.
    left_runs.push_back({std::string(part), left.line, VisibleText(left.text)});
  }
  warnings += report.warnings;
  for (const Warning& warning : report.warning_list) {
    if (warning_list.size() == RepairReport::kMaxLeftRunDetails) break;
    warning_list.push_back({std::string(part), warning.line, warning.kind,
                            WarningAsShown(warning.kind, warning.bytes)});
  }
}

}  // namespace repair
