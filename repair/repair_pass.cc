#include "repair/repair_pass.h"

#include <optional>

#include "repair/line_endings.h"
#include "repair/run_conversion.h"
#include "repair/run_finder.h"

namespace repair {

namespace {

// How much of the document the one-read repair surveys before it writes
// that stretch out: small enough that the bytes are still in the processor's
// cache when the kernel copies them into the file.
constexpr size_t kStepSize = BlockWriter::kBlockSize;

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
