// Any document: never a crash, a report that adds up, and a document with
// no run to repair comes out as it went in (line endings aside). Any text,
// damaged inside a string in either form: repairs back to exactly that text,
// in escapes or raw as the damage was.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "repair/pass/line_endings.h"
#include "repair/pass/repair_pass.h"
#include "repair/pass/utf8.h"
#include "test_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  repair::RepairReport report;
  const std::string copy = repair::test::RepairDocument(input, &report);
  Check(!copy.empty() && copy.back() == '\n');
  Check(report.runs_found == report.runs_repaired + report.runs_left);
  if (report.runs_repaired == 0) {
    Check(copy == repair::test::WithLineFeeds(input) + "\n");
  }
  const repair::RepairReport survey = repair::RepairText(input, nullptr);
  Check(survey.runs_found == report.runs_found &&
        survey.runs_left == report.runs_left);

  if (repair::utf8::IsValid(input)) {
    std::string text(input);
    for (char& c : text) {
      if (c == '\\' || c == '"' || c == '\r') c = ' ';
    }
    Check(repair::test::RepairDocument("n = \"" + repair::test::Damage(text) + "\";\n") ==
          "n = \"" + repair::test::Escape(text) + "\";\n\n");
    Check(repair::test::RepairDocument("n = '" + repair::test::DamageRaw(text) + "';\n") ==
          "n = '" + text + "';\n\n");
  }
  return 0;
}
