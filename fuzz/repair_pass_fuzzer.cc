// Any document: never a crash; nothing outside the damaged runs changes, and
// a run either stays exactly as it was or becomes escapes. Any text, damaged
// inside a string: repairs back to exactly that text's escapes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "repair/line_endings.h"
#include "repair/repair_pass.h"
#include "repair/unicode_escape.h"
#include "repair/utf8.h"
#include "escape_text.h"
#include "test_text.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Where runs may begin: an upper-case "\UFF" whose backslash is not the
// second half of an escaped backslash, with something other than a quote
// after it.
bool RunStartsAt(std::string_view text, size_t pos) {
  if (text.compare(pos, 4, "\\UFF") != 0 || pos + 4 >= text.size() ||
      text[pos + 4] == '"') {
    return false;
  }
  size_t before = 0;
  while (before < pos && text[pos - 1 - before] == '\\') ++before;
  return before % 2 == 0;
}

// Walks the original (with line feeds) and the copy side by side: outside
// runs they must agree byte for byte; each run must come out unchanged or as
// escapes. Returns the number of runs that changed.
size_t CheckOnlyRunsChanged(std::string_view original, std::string_view copy) {
  size_t i = 0, j = 0, changed = 0;
  while (i < original.size()) {
    if (!RunStartsAt(original, i)) {
      Check(j < copy.size() && copy[j] == original[i]);
      ++i, ++j;
      continue;
    }
    const size_t run_end = std::min(original.find('"', i), original.size());
    const size_t copy_end = std::min(copy.find('"', j), copy.size());
    const std::string_view run = original.substr(i, run_end - i);
    const std::string_view replacement = copy.substr(j, copy_end - j);
    if (run != replacement) {
      Check(!replacement.empty() && repair::fuzz::IsEscapeText(replacement));
      ++changed;
    }
    i = run_end, j = copy_end;
  }
  Check(j == copy.size());
  return changed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  repair::RepairReport report;
  const std::string copy = repair::RepairDocument(input, &report);
  Check(!copy.empty() && copy.back() == '\n');
  Check(report.runs_found == report.runs_repaired + report.runs_left);
  const std::string original = repair::WithLineFeeds(input);
  Check(CheckOnlyRunsChanged(original, std::string_view(copy).substr(
                                            0, copy.size() - 1)) ==
        report.runs_repaired);
  const repair::RepairReport survey = repair::RepairText(input, nullptr);
  Check(survey.runs_found == report.runs_found &&
        survey.runs_left == report.runs_left);

  if (repair::utf8::IsValid(input)) {
    std::string text(input);
    for (char& c : text) {
      if (c == '\\' || c == '"' || c == '\r') c = ' ';
    }
    // The run begins at the first damaged character; what comes before it
    // stays as it is.
    size_t first = 0;
    while (first < text.size() && static_cast<unsigned char>(text[first]) < 0x80) {
      ++first;
    }
    const std::string damaged =
        "n = \"" + repair::test::Damage(text) + "\";\n";
    const std::string expected =
        "n = \"" + text.substr(0, first) +
        repair::UnicodeEscape(std::string_view(text).substr(first)) + "\";\n\n";
    Check(repair::RepairDocument(damaged) == expected);
  }
  return 0;
}
