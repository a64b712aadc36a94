#include "repair/repair_pass.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#include "repair/byte_search.h"
#include "repair/line_endings.h"
#include "repair/long_run.h"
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

// Documents from this size on are surveyed in two parts at once.
constexpr size_t kTwoPartSurveySize = size_t{8} << 20;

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

// Surveys a document, or a part of one that begins at a double quote (no
// run reaches across one), and fills `plan` for it.
RepairReport SurveyPart(std::string_view document, RepairPlan* plan) {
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
    const RunDecodeResult judged =
        run.size() >= kLongRunSize ? JudgeLongRun(run) : JudgeRun(run);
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

}  // namespace

RepairReport SurveyText(std::string_view document, RepairPlan* plan) {
  RepairPlan ignored;
  if (plan == nullptr) plan = &ignored;
  *plan = RepairPlan();
  // A large document is surveyed in two halves at once, split at a double
  // quote: reading the document is most of the survey's time, and with two
  // cores the halves take about half as long.
  const size_t split = document.size() >= kTwoPartSurveySize &&
                               std::thread::hardware_concurrency() >= 2
                           ? document.find('"', document.size() / 2)
                           : std::string_view::npos;
  if (split == std::string_view::npos) return SurveyPart(document, plan);
  RepairReport second;
  RepairPlan second_plan;
  std::thread helper;
  try {
    helper = std::thread(
        [&] { second = SurveyPart(document.substr(split), &second_plan); });
  } catch (const std::system_error&) {  // no thread to be had: one part
    return SurveyPart(document, plan);
  }
  RepairReport report = SurveyPart(document.substr(0, split), plan);
  helper.join();

  report.runs_found += second.runs_found;
  report.runs_repaired += second.runs_repaired;
  report.runs_left += second.runs_left;
  if (!second.left_runs.empty() &&
      report.left_runs.size() < RepairReport::kMaxLeftRunDetails) {
    const size_t lines_before = CountLineBreaks(document.substr(0, split));
    for (LeftRun left : second.left_runs) {
      if (report.left_runs.size() == RepairReport::kMaxLeftRunDetails) break;
      left.line += lines_before;
      report.left_runs.push_back(left);
    }
  }
  for (const size_t start : second_plan.run_starts) {
    plan->run_starts.push_back(split + start);
  }
  for (const auto& [start, end] : second_plan.long_runs) {
    plan->long_runs.push_back({split + start, split + end});
  }
  plan->has_carriage_returns =
      plan->has_carriage_returns || second_plan.has_carriage_returns;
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
    if (run.size() >= kLongRunSize) {
      WriteLongRunEscapes(run, &writer);
    } else {
      WriteRunEscapes(run, &writer);
    }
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
