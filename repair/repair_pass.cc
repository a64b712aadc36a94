#include "repair/repair_pass.h"

#include <algorithm>

#include "repair/byte_search.h"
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

// Runs from this size on have their end kept in the plan.
constexpr size_t kLongRunSize = size_t{1} << 20;

// The end of the run that starts at `start`: the next double quote, or the
// end of the document.
size_t RunEnd(std::string_view document, size_t start) {
  return std::min(document.find('"', start + kRunStart.size()),
                  document.size());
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

RepairReport SurveyText(std::string_view document, RepairPlan* plan) {
  RepairPlan ignored;
  if (plan == nullptr) plan = &ignored;
  *plan = RepairPlan();
  RepairReport report;
  LineCounter lines(document);
  std::string run_with_line_feeds;
  bool has_carriage_returns = false;
  size_t search = 0;
  for (;;) {
    // The next backslash; until the first carriage return is found, the
    // same read of the document also looks for one.
    const size_t start = has_carriage_returns
                             ? document.find('\\', search)
                             : FindEitherByte(document, search, '\\', '\r');
    if (start == std::string_view::npos) break;
    if (document[start] == '\r') has_carriage_returns = true;
    if (document.compare(start, kRunStart.size(), kRunStart) != 0) {
      search = start + 1;
      continue;
    }
    const size_t body = start + kRunStart.size();
    // A run holds at least one character after "\UFF", and no quote.
    if (body == document.size()) break;
    if (document[body] == '"' || IsEscapedBackslash(document, start)) {
      search = body;
      continue;
    }
    // The run's end and any carriage return in it, in one read of the run.
    size_t end = FindEitherByte(document, body, '"', '\r');
    const bool run_has_carriage_returns =
        end != std::string_view::npos && document[end] == '\r';
    if (run_has_carriage_returns) end = RunEnd(document, start);
    if (end == std::string_view::npos) end = document.size();
    search = end;

    std::string_view run = document.substr(start, end - start);
    if (run_has_carriage_returns) {
      has_carriage_returns = true;
      run_with_line_feeds = WithLineFeeds(run);
      run = run_with_line_feeds;
    }
    const RunDecodeResult judged = JudgeRun(run);
    if (!judged.damaged()) continue;
    ++report.runs_found;
    if (!judged.ok()) {
      ++report.runs_left;
      if (report.left_runs.size() < RepairReport::kMaxLeftRunDetails) {
        report.left_runs.push_back({lines.LineAt(start), judged.error});
      }
      continue;
    }
    ++report.runs_repaired;
    plan->run_starts.push_back(start);
    if (end - start >= kLongRunSize) plan->long_runs.push_back({start, end});
  }
  plan->has_carriage_returns = has_carriage_returns;
  return report;
}

void WriteRepairedText(std::string_view document, const RepairPlan& plan,
                       ByteSink* out) {
  BlockWriter writer(out);
  // Without carriage returns, the text between runs goes on straight from
  // the document, which stays put until the writer is flushed below.
  const auto write_text = [&](std::string_view text) {
    if (plan.has_carriage_returns) {
      WriteWithLineFeeds(text, &writer);
    } else {
      writer.WriteLasting(text);
    }
  };
  std::string run_with_line_feeds;
  size_t copied = 0;  // the document is written out up to here
  auto long_run = plan.long_runs.begin();
  for (const size_t start : plan.run_starts) {
    // The survey kept the ends of long runs: no reading them for the quote.
    size_t end;
    if (long_run != plan.long_runs.end() && long_run->first == start) {
      end = long_run->second;
      ++long_run;
    } else {
      end = RunEnd(document, start);
    }
    write_text(document.substr(copied, start - copied));
    std::string_view run = document.substr(start, end - start);
    if (plan.has_carriage_returns && run.find('\r') != std::string_view::npos) {
      run_with_line_feeds = WithLineFeeds(run);
      run = run_with_line_feeds;
    }
    WriteRunEscapes(run, &writer);
    copied = end;
  }
  write_text(document.substr(copied));
  writer.Write("\n");
  writer.Flush();
}

RepairReport RepairText(std::string_view document, ByteSink* out) {
  RepairPlan plan;
  const RepairReport report =
      SurveyText(document, out == nullptr ? nullptr : &plan);
  if (out != nullptr) WriteRepairedText(document, plan, out);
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
