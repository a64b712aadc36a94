#include "repair/repair_pass.h"

#include <algorithm>
#include <optional>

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

// How much of the document the one-read repair surveys before it writes
// that stretch out: small enough that the bytes are still in the processor's
// cache when the kernel copies them into the file.
constexpr size_t kStepSize = BlockWriter::kBlockSize;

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

// Finds the damaged runs left to right, judging each once and reporting
// the ones that must be left; the survey and the one-read repair both walk
// the document with it.
class RunFinder {
 public:
  struct Run {
    size_t start;
    size_t end;
    bool judged;  // and found to be replaced; if not, judged by Count
  };

  RunFinder(std::string_view document, RepairReport* report)
      : document_(document), report_(report), lines_(document) {}

  /// The next run to replace that starts before `limit`, or nullopt when
  /// there is none before it (scanned() is then at least `limit`, or the
  /// document's end). Unless `judge_long_runs`, a run of kLongRunSize or
  /// more is returned unjudged: the caller decodes it (which judges it too)
  /// and passes the verdict to Count. Reading a long run once instead of
  /// twice saves more than anything else on it.
  std::optional<Run> Next(size_t limit, bool judge_long_runs = true);

  /// Reports a run starting at `start` with its decoder's verdict, and
  /// says whether the run is to be replaced.
  bool Count(size_t start, const RunDecodeResult& verdict);

  /// Everything before this has been surveyed: it holds no run to replace
  /// that Next has not returned, and no carriage return unless
  /// has_carriage_returns().
  size_t scanned() const { return search_; }
  bool has_carriage_returns() const { return has_carriage_returns_; }

 private:
  std::string_view document_;
  RepairReport* report_;
  LineCounter lines_;
  std::string run_with_line_feeds_;
  bool has_carriage_returns_ = false;
  size_t search_ = 0;
};

std::optional<RunFinder::Run> RunFinder::Next(size_t limit,
                                              bool judge_long_runs) {
  const std::string_view document = document_;
  limit = std::min(limit, document.size());
  const std::string_view before_limit = document.substr(0, limit);
  while (search_ < limit) {
    // The next backslash; until the first carriage return is found, the
    // same read of the document also looks for one.
    const size_t start =
        has_carriage_returns_
            ? before_limit.find('\\', search_)
            : FindEitherByte(before_limit, search_, '\\', '\r');
    if (start == std::string_view::npos) {
      search_ = limit;
      break;
    }
    if (document[start] == '\r') has_carriage_returns_ = true;
    if (document.compare(start, kRunStart.size(), kRunStart) != 0) {
      search_ = start + 1;
      continue;
    }
    const size_t body = start + kRunStart.size();
    // A run holds at least one character after "\UFF", and no quote.
    if (body == document.size()) {
      search_ = body;
      break;
    }
    if (document[body] == '"' || IsEscapedBackslash(document, start)) {
      search_ = body;
      continue;
    }
    // The run's end and any carriage return in it, in one read of the run.
    size_t end = FindEitherByte(document, body, '"', '\r');
    const bool run_has_carriage_returns =
        end != std::string_view::npos && document[end] == '\r';
    if (run_has_carriage_returns) end = RunEnd(document, start);
    if (end == std::string_view::npos) end = document.size();
    search_ = end;
    if (run_has_carriage_returns) has_carriage_returns_ = true;
    if (!judge_long_runs && end - start >= kLongRunSize) {
      return Run{start, end, /*judged=*/false};
    }

    std::string_view run = document.substr(start, end - start);
    if (run_has_carriage_returns) {
      run_with_line_feeds_ = WithLineFeeds(run);
      run = run_with_line_feeds_;
    }
    if (Count(start, JudgeRun(run))) return Run{start, end, /*judged=*/true};
  }
  return std::nullopt;
}

bool RunFinder::Count(size_t start, const RunDecodeResult& verdict) {
  if (!verdict.damaged()) return false;
  ++report_->runs_found;
  if (!verdict.ok()) {
    ++report_->runs_left;
    if (report_->left_runs.size() < RepairReport::kMaxLeftRunDetails) {
      report_->left_runs.push_back({lines_.LineAt(start), verdict.error});
    }
    return false;
  }
  ++report_->runs_repaired;
  return true;
}

// Writes one run to replace as its escapes, its line endings made line
// feeds first if `may_have_carriage_returns`; the decoder's verdict on it.
RunDecodeResult WriteRun(std::string_view run, bool may_have_carriage_returns,
                         std::string* run_with_line_feeds,
                         BlockWriter* writer) {
  if (may_have_carriage_returns && run.find('\r') != std::string_view::npos) {
    *run_with_line_feeds = WithLineFeeds(run);
    run = *run_with_line_feeds;
  }
  return WriteRunEscapes(run, writer);
}

// The text between runs: straight from the document while it has shown no
// carriage return (it stays put until the writer is flushed), with line
// feeds for line endings otherwise.
void WriteText(std::string_view text, bool may_have_carriage_returns,
               BlockWriter* writer) {
  if (may_have_carriage_returns) {
    WriteWithLineFeeds(text, writer);
  } else {
    writer->WriteLasting(text);
  }
}

}  // namespace

RepairReport SurveyText(std::string_view document, RepairPlan* plan) {
  RepairPlan ignored;
  if (plan == nullptr) plan = &ignored;
  *plan = RepairPlan();
  RepairReport report;
  RunFinder finder(document, &report);
  while (const std::optional<RunFinder::Run> run =
             finder.Next(std::string_view::npos)) {
    plan->run_starts.push_back(run->start);
    if (run->end - run->start >= kLongRunSize) {
      plan->long_runs.push_back({run->start, run->end});
    }
  }
  plan->has_carriage_returns = finder.has_carriage_returns();
  return report;
}

void WriteRepairedText(std::string_view document, const RepairPlan& plan,
                       ByteSink* out) {
  BlockWriter writer(out);
  const bool crs = plan.has_carriage_returns;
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
    WriteText(document.substr(copied, start - copied), crs, &writer);
    WriteRun(document.substr(start, end - start), crs, &run_with_line_feeds,
             &writer);
    copied = end;
  }
  WriteText(document.substr(copied), crs, &writer);
  writer.Write("\n");
  writer.Flush();
}

RepairReport RepairText(std::string_view document, ByteSink* out,
                        CopyWhen when) {
  if (out == nullptr) return SurveyText(document, nullptr);
  RepairReport report;
  RunFinder finder(document, &report);
  BlockWriter writer(out);
  std::string run_with_line_feeds;
  size_t copied = 0;  // the document is written out up to here
  bool writing = when == CopyWhen::kAlways;
  const auto write_text_to = [&](size_t end) {
    WriteText(document.substr(copied, end - copied),
              finder.has_carriage_returns(), &writer);
    copied = end;
  };
  for (;;) {
    // Before the first run to replace is found, a copy that is written
    // only for repairs has nothing to write yet: survey on.
    const size_t limit =
        writing ? copied + kStepSize : std::string_view::npos;
    // Long runs are written before they are judged where the writing can
    // be taken back, so that they are read once.
    if (const std::optional<RunFinder::Run> run = finder.Next(
            limit, /*judge_long_runs=*/!writer.CanTakeBack())) {
      writing = true;
      write_text_to(run->start);
      const size_t before_run = writer.written();
      const RunDecodeResult verdict =
          WriteRun(document.substr(run->start, run->end - run->start),
                   finder.has_carriage_returns(), &run_with_line_feeds,
                   &writer);
      if (!run->judged && !finder.Count(run->start, verdict)) {
        // Not to be replaced: it goes on as text, with what follows it,
        // unless the copy is only for repairs and none was made yet.
        if (when == CopyWhen::kRunsRepaired && report.runs_repaired == 0) {
          writer.TakeBack(0);
          writing = false;
          copied = 0;
        } else {
          writer.TakeBack(before_run);
        }
        continue;
      }
      copied = run->end;
      continue;
    }
    if (finder.scanned() >= document.size()) break;
    // A step surveyed without a run to replace: written while it is still
    // in the cache, but never cut between a carriage return and its line
    // feed, which must become one line feed.
    size_t end = finder.scanned();
    if (document[end - 1] == '\r') --end;
    write_text_to(end);
  }
  if (writing) {
    write_text_to(document.size());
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
