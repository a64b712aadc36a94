#include "repair/document/document_report.h"

namespace repair {

void DocumentReport::Add(const RepairReport& report, std::string_view part) {
  runs_found += report.runs_found;
  runs_repaired += report.runs_repaired;
  runs_left += report.runs_left;
  for (const LeftRun& left : report.left_runs) {
    if (left_runs.size() == RepairReport::kMaxLeftRunDetails) break;
    left_runs.push_back({std::string(part), left.line, left.text});
  }
}

}  // namespace repair
