#include "repair/repair_pass.h"

#include "repair/line_endings.h"
#include "repair/run_conversion.h"

namespace repair {

namespace {

// Whether the backslash at `pos` is the second half of an escaped backslash:
// a string's backslashes pair up from the first of a row, so it is when an
// odd number of backslashes stand right before it.
bool IsEscapedBackslash(std::string_view text, size_t pos) {
  size_t before = 0;
  while (before < pos && text[pos - 1 - before] == '\\') ++before;
  return before % 2 == 1;
}

// Keeps a 1-based line count up to a position, counting only once over the
// document however many positions are asked for, left to right.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}
  size_t LineAt(size_t pos) {
    line_ += CountLineBreaks(text_.substr(counted_, pos - counted_));
    // A CR LF pair split by `pos` was counted at its CR.
    if (pos > 0 && text_[pos - 1] == '\r' && pos < text_.size() &&
        text_[pos] == '\n') {
      --line_;
    }
    counted_ = pos;
    return line_;
  }

 private:
  std::string_view text_;
  size_t counted_ = 0;
  size_t line_ = 1;
};

}  // namespace

RepairReport RepairText(std::string_view document, ByteSink* out) {
  RepairReport report;
  BlockWriter writer(out);
  LineCounter lines(document);
  std::string run_with_line_feeds;
  size_t copied = 0;  // the document is written out up to here
  size_t search = 0;
  for (;;) {
    const size_t start = document.find(kRunStart, search);
    if (start == std::string_view::npos) break;
    const size_t body = start + kRunStart.size();
    // A run holds at least one character after "\UFF", and no quote.
    if (body == document.size()) break;
    if (document[body] == '"' || IsEscapedBackslash(document, start)) {
      search = body;
      continue;
    }
    size_t end = document.find('"', body);
    if (end == std::string_view::npos) end = document.size();
    search = end;

    std::string_view run = document.substr(start, end - start);
    if (run.find('\r') != std::string_view::npos) {
      run_with_line_feeds = WithLineFeeds(run);
      run = run_with_line_feeds;
    }
    const RunDecodeResult inspected = InspectRun(run);
    if (!inspected.damaged()) continue;
    ++report.runs_found;
    if (!inspected.ok()) {
      ++report.runs_left;
      if (report.left_runs.size() < RepairReport::kMaxLeftRunDetails) {
        report.left_runs.push_back({lines.LineAt(start), inspected.error});
      }
      continue;
    }
    ++report.runs_repaired;
    if (out != nullptr) {
      WriteWithLineFeeds(document.substr(copied, start - copied), &writer);
      WriteRunEscapes(run, &writer);
    }
    copied = end;
  }
  if (out != nullptr) {
    WriteWithLineFeeds(document.substr(copied), &writer);
    writer.Write("\n");
    writer.Flush();
  }
  return report;
}

std::string RepairDocument(std::string_view document, RepairReport* report) {
  std::string repaired;
  StringSink sink(&repaired);
  const RepairReport result = RepairText(document, &sink);
  if (report != nullptr) *report = result;
  return repaired;
}

}  // namespace repair
