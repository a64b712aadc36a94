// Any document: never a crash, a report that adds up, and a document with
// no run to repair comes out as it went in (line endings aside).
//
// Any text, damaged inside a string: the repair peels every layer the
// broken writer and a code page put on it, so text that is itself damage
// (a genuine ￣ﾁﾂ, E3 81 82 in U+FFhh characters) or a misreading (IRMÃ…)
// does not come back as itself, by design: it comes back as what it stands
// for. What the design keeps, and this target checks:
//   - both forms of the damage repair alike;
//   - a layer more comes off too: text damaged twice repairs as once;
//   - what a repair gives is settled: damaged again, it repairs to itself;
//   - text with nothing to peel (no U+FF00-U+FFFF, nothing a code page has
//     for a byte 80-FF: Japanese, Chinese, Korean, emoji) comes back exactly.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "repair/pass/code_page.h"
#include "repair/pass/line_endings.h"
#include "repair/pass/repair_pass.h"
#include "repair/pass/utf8.h"
#include "test_text.h"

namespace {

using repair::test::Damage;
using repair::test::DamageRaw;
using repair::test::Escape;
using repair::test::RepairDocument;

// The text that a string holding `damaged` raw comes back as.
std::string RepairedRaw(const std::string& damaged) {
  const std::string copy = RepairDocument("n = '" + damaged + "';\n");
  const std::string_view head = "n = '", tail = "';\n\n";
  Check(copy.size() >= head.size() + tail.size() && copy.starts_with(head) &&
            copy.ends_with(tail),
        "a string stays one string");
  return copy.substr(head.size(), copy.size() - head.size() - tail.size());
}

// Whether the repair has nothing to peel in `text`: no character that
// stands for a byte, none that a code page has for one.
bool NothingToPeel(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
      ++pos;
      continue;
    }
    if (lead == 0xEF && pos + 1 < text.size() &&
        static_cast<unsigned char>(text[pos + 1]) >= 0xBC) {
      return false;  // U+FF00-U+FFFF
    }
    std::string characters;
    if (repair::CodePageStretchAt(text, pos, /*escaped=*/false, &characters) != pos) {
      return false;
    }
    pos += lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  repair::RepairReport report;
  const std::string copy = RepairDocument(input, &report);
  Check(!copy.empty() && copy.back() == '\n', "a copy ends with one line feed");
  Check(report.runs_found == report.runs_repaired + report.runs_left,
        "every run found is repaired or left");
  if (report.runs_repaired == 0) {
    Check(copy == repair::test::WithLineFeeds(input) + "\n",
          "without a repair, the copy is the document");
  }
  const repair::RepairReport survey = repair::RepairText(input, nullptr);
  Check(survey.runs_found == report.runs_found && survey.runs_left == report.runs_left,
        "the survey finds what the repair does");

  if (repair::utf8::IsValid(input)) {
    std::string text(input);
    for (char& c : text) {
      if (c == '\\' || c == '"' || c == '\'' || c == '\r') c = ' ';
    }
    const std::string repaired = RepairedRaw(DamageRaw(text));
    Check(repaired.size() <= text.size(), "a repair never adds to the text");
    Check(RepairDocument("n = \"" + Damage(text) + "\";\n") ==
              "n = \"" + Escape(repaired) + "\";\n\n",
          "both forms of the damage repair alike");
    Check(RepairedRaw(DamageRaw(DamageRaw(text))) == repaired,
          "text damaged twice repairs as damaged once");
    Check(RepairedRaw(DamageRaw(repaired)) == repaired,
          "what a repair gives, damaged again, repairs to itself");
    if (NothingToPeel(text)) {
      Check(repaired == text, "text with nothing to peel comes back exactly");
    }
  }
  return 0;
}
