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

// The reference's copy and report are the expectation here; each check below compares the repair
// pass against them, first in one read, then through a survey's plan.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  repair::RepairReport expected;
  const std::string expected_copy =
      repair::reference::RepairDocument(input, &expected);
  repair::RepairReport report;
  Check(repair::test::RepairDocument(input, &report) == expected_copy,
        "the copy is the reference's");
  // The two lists of left runs are checked for equal length here, so that the loop below can pair
  // them by index.
  Check(report.runs_found == expected.runs_found &&
        report.runs_repaired == expected.runs_repaired &&
        report.runs_left == expected.runs_left &&
        report.left_runs.size() == expected.left_runs.size(),
        "the counts are the reference's");
  for (size_t i = 0; i < expected.left_runs.size(); ++i) {
    Check(report.left_runs[i].line == expected.left_runs[i].line &&
          report.left_runs[i].text == expected.left_runs[i].text,
          "each run left is the reference's");
  }
  // The two-read path: SurveyText fills a plan from the input, and WriteRepairedText then writes
  // the copy from that same input and plan.
  repair::RepairPlan plan;
  const repair::RepairReport survey = repair::SurveyText(input, &plan);
  // Only the repaired and left counts are held to the reference here; the survey's copy is checked
  // through the plan below.
  Check(survey.runs_repaired == expected.runs_repaired &&
        survey.runs_left == expected.runs_left,
        "the survey counts as the reference does");
  std::string two_reads;
  // The sink appends each write to two_reads, so after the write it holds the whole copy.
  repair::StringSink sink(&two_reads);
  repair::WriteRepairedText(input, plan, &sink);
  Check(two_reads == expected_copy, "the copy written from a survey's plan is the reference's");

  return 0;
}
