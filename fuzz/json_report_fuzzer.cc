// Any document, repaired as the command line and the page repair it, with
// its report written by their one JSON writer: the report always parses,
// its counts add up and equal the repair's, and it agrees with the copy:
// each run it lists is on its line of the copy, repaired into what it
// "becomes" (in the run's own form) or left exactly as its "text" shows it.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "repair/document/document_report.h"
#include "repair/document/document_text.h"
#include "repair/document/outcome.h"
#include "repair/document/report_json.h"
#include "repair/pass/byte_sink.h"
#include "repair/pass/line_endings.h"
#include "test_text.h"

namespace {

// Passes each finding and warning from the repair straight to the JSON writer, so the report's
// runs are listed in the order the repair meets them.
class RunList : public repair::FindingObserver {
 public:
  explicit RunList(repair::JsonReport* json) : json_(json) {}
  void OnFinding(const repair::Finding& finding) override { json_->AddRun(finding); }
  void OnWarning(const repair::WarningFinding& finding) override {
    json_->AddWarning(finding);
  }

 private:
  repair::JsonReport* json_;
};

// The lines of a text with line-feed endings, 1-based.
std::vector<std::string_view> Lines(std::string_view text) {
  // The first entry is a placeholder, so a run's 1-based line number indexes the vector directly:
  // "a\nb" gives {"", "a", "b"}.
  std::vector<std::string_view> lines = {{}};
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// How a run's text (U+FFhh characters, one per byte) is written in `form`.
std::string Written(const std::string& shown, const std::string& form) {
  if (form == "raw") return shown;
  std::string escaped;
  // Each character U+FFhh is three UTF-8 bytes, and hh is the low two bits of the second byte
  // followed by the low six bits of the third. For example, U+FF81 is EF BE 81, which gives (2 <<
  // 6) | 0x01 = 0x81 and the text "\UFF81".
  for (size_t i = 0; i < shown.size(); i += 3) {
    const unsigned char byte =
        static_cast<unsigned char>((shown[i + 1] & 0x03) << 6 | (shown[i + 2] & 0x3F));
    static constexpr char kDigits[] = "0123456789ABCDEF";
    escaped += std::string("\\UFF") + kDigits[byte >> 4] + kDigits[byte & 0xF];
  }
  return escaped;
}

// Both sides are lowered in ASCII only, so a line that writes the escape's hex digits or its U in
// lower case still matches the upper-case text that Written builds.
bool ContainsIgnoringCase(std::string_view line, std::string_view escapes) {
  const auto lower = [](std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    return out;
  };
  return lower(line).find(lower(escapes)) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  std::string text;
  repair::JsonReport json(&text);
  json.BeginDocument("Font.glyphs");
  RunList list(&json);
  std::string copy;
  repair::StringSink sink(&copy);
  const repair::TextResult result =
      repair::RepairDocumentText(input, repair::Mode::kRepair, &sink, &list);
  repair::DocumentReport report;
  report.Add(result.report);
  // A document that was not read gets no report pointer, which keeps the counts out of the JSON,
  // as the check below expects.
  json.EndDocument({.outcome = repair::OutcomeName(result.outcome),
                    .report = result.read() ? &report : nullptr});

  // With exceptions off, text that is not JSON parses to a discarded value instead of throwing.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  Check(!parsed.is_discarded(), "the report is JSON");
  Check(parsed["outcome"] == repair::OutcomeName(result.outcome), "the outcome is the one decided");
  Check((result.outcome == repair::Outcome::kRepaired) == !copy.empty(),
        "a copy is written exactly when the document is repaired");
  if (!result.read()) {
    Check(!parsed.contains("runs_found") && parsed["runs"].empty() && copy.empty(),
          "a document not read has no counts, runs or copy");
    return 0;
  }
  const nlohmann::json& runs = parsed["runs"];
  Check(parsed["runs_found"] == report.runs_found &&
        parsed["runs_repaired"] == report.runs_repaired &&
        parsed["runs_left"] == report.runs_left &&
        report.runs_found == report.runs_repaired + report.runs_left &&
        runs.size() == report.runs_found,
        "the counts add up and every run is listed");
  size_t repaired = 0;
  // When nothing was written, the runs are looked for in the input passed through WithLineFeeds
  // with one line feed added. Line numbers are then counted in the same frame as a copy's.
  const std::string written = copy.empty() ? repair::test::WithLineFeeds(input) + "\n" : copy;
  const std::vector<std::string_view> lines = Lines(written);
  for (const nlohmann::json& run : runs) {
    const size_t line = run["line"];
    Check(line >= 1 && line < lines.size(), "a run's line is in the copy");
    const std::string form = run["form"];
    if (run.contains("becomes")) {
      ++repaired;
      Check(form != "mixed", "a run of mixed forms is never repaired");
      const std::string becomes = run["becomes"];
      // A raw run's result is sought as the characters themselves, and an escaped one as Escape's
      // form of them.
      Check(lines[line].find(form == "raw" ? becomes : repair::test::Escape(becomes)) !=
            std::string_view::npos,
          "a repaired run's text is on its line of the copy");
    } else {
      Check(run["left"] == repair::kMayBeGenuine, "a run left says why");
      // Mixed runs are only checked for their reason, while the others must appear on their line
      // as they were.
      if (form != "mixed") {
        const std::string shown = run["text"];
        Check(form == "raw" ? lines[line].find(shown) != std::string_view::npos
                            : ContainsIgnoringCase(lines[line], Written(shown, form)),
              "a run left is on its line as it was");
      }
    }
  }
  // Comparing the runs that carry "becomes" with runs_repaired ties each repaired run in the
  // counts to one listed as repaired.
  Check(repaired == report.runs_repaired, "every repaired run is listed as such");
  return 0;
}
