// Any document: the repair pass, in one read and in two, gives the same copy
// and report as the plain reference (tests/reference/repair_reference.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "reference/repair_reference.h"
#include "repair/pass/repair_pass.h"
#include "test_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  repair::RepairReport expected;
  const std::string expected_copy =
      repair::reference::RepairDocument(input, &expected);
  repair::RepairReport report;
  Check(repair::test::RepairDocument(input, &report) == expected_copy);
  Check(report.runs_found == expected.runs_found &&
        report.runs_repaired == expected.runs_repaired &&
        report.runs_left == expected.runs_left &&
        report.left_runs.size() == expected.left_runs.size());
  for (size_t i = 0; i < expected.left_runs.size(); ++i) {
    Check(report.left_runs[i].line == expected.left_runs[i].line &&
          report.left_runs[i].text == expected.left_runs[i].text);
  }
  repair::RepairPlan plan;
  const repair::RepairReport survey = repair::SurveyText(input, &plan);
  Check(survey.runs_repaired == expected.runs_repaired &&
        survey.runs_left == expected.runs_left);
  std::string two_reads;
  repair::StringSink sink(&two_reads);
  repair::WriteRepairedText(input, plan, &sink);
  Check(two_reads == expected_copy);

  return 0;
}
