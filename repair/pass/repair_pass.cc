#include "repair/pass/repair_pass.h"

#include <optional>

#include "repair/pass/line_endings.h"
#include "repair/pass/run_finder.h"

namespace repair {

namespace {

// How much of the document the one-read repair surveys before it writes
// that stretch out: small enough that the bytes are still in the processor's
// cache when the kernel copies them into the file.
constexpr size_t kStepSize = BlockWriter::kBlockSize;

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

// Reads the run that `finder` returned last, writing it repaired to
// `out` (unless null) when it is the writer's output; tells the report and
// the observer of it if it is damaged; moves the finder past it. Whether it
// was repaired.
class RunJudge {
 public:
  RunJudge(std::string_view document, RunFinder* finder,
             RepairReport* report, RunObserver* observer)
      : document_(document),
        finder_(finder),
        report_(report),
        observer_(observer) {}

  bool Repair(const RunFinder::Run& run, BlockWriter* out) {
    if (observer_ != nullptr && !observer_->listening()) observer_ = nullptr;
    bool repaired;
    const size_t end = ConvertRun(document_, run.start, run.form, out, &repaired);
    finder_->Skip(end);
    RunVerdict verdict = RunVerdict::kRepair;
    RunForm form = run.form;
    // The bytes are read out only where they are told, or to judge a run
    // that is not the writer's output.
    if (!repaired || observer_ != nullptr) {
      bytes_.clear();
      bool mixed;
      ReadRun(document_, run.start, run.form, &bytes_, &mixed);
      if (!repaired) verdict = JudgeRun(bytes_);
      // A mixed run is never the writer's output: if its bytes would be,
      // it is left and said to be so.
      if (mixed) {
        form = RunForm::kMixed;
        if (verdict == RunVerdict::kRepair) verdict = RunVerdict::kLeave;
      }
    }
    if (verdict == RunVerdict::kNotDamage) return false;
    ++report_->runs_found;
    // Lines are counted only where they are told: counting them costs a read
    // of the document.
    size_t line = 0;
    const auto run_line = [&] {
      if (line == 0) line = finder_->LineAt(run.start);
      return line;
    };
    if (repaired) {
      ++report_->runs_repaired;
    } else {
      ++report_->runs_left;
      if (report_->left_runs.size() < RepairReport::kMaxLeftRunDetails) {
        report_->left_runs.push_back(
            {run_line(),
             RunAsShown(bytes_, RepairReport::kMaxShownCharacters), {}});
      }
    }
    if (observer_ != nullptr) {
      observer_->OnRun({run_line(), form, verdict, bytes_, {}});
    }
    return repaired;
  }

 private:
  std::string_view document_;
  RunFinder* finder_;
  RepairReport* report_;
  RunObserver* observer_;
  std::string bytes_;
};

}  // namespace

RepairReport SurveyText(std::string_view document, RepairPlan* plan,
                        RunObserver* observer) {
  RepairPlan ignored;
  if (plan == nullptr) plan = &ignored;
  *plan = RepairPlan();
  RepairReport report;
  RunFinder finder(document);
  RunJudge judge(document, &finder, &report, observer);
  while (const std::optional<RunFinder::Run> run =
             finder.Next(std::string_view::npos)) {
    if (judge.Repair(*run, nullptr)) plan->run_starts.push_back(run->start);
  }
  plan->has_carriage_returns = finder.has_carriage_returns();
  return report;
}

void WriteRepairedText(std::string_view document, const RepairPlan& plan,
                       ByteSink* out) {
  BlockWriter writer(out);
  const bool crs = plan.has_carriage_returns;
  size_t copied = 0;  // the document is written out up to here
  for (const size_t start : plan.run_starts) {
    WriteText(document.substr(copied, start - copied), crs, &writer);
    const RunForm form =
        document[start] == '\\' ? RunForm::kEscaped : RunForm::kRaw;
    bool repaired;
    copied = ConvertRun(document, start, form, &writer, &repaired);
  }
  WriteText(document.substr(copied), crs, &writer);
  writer.Write("\n");
  writer.Flush();
}

RepairReport RepairText(std::string_view document, ByteSink* out,
                        CopyWhen when, RunObserver* observer) {
  if (out == nullptr) return SurveyText(document, nullptr, observer);
  RepairReport report;
  RunFinder finder(document);
  RunJudge judge(document, &finder, &report, observer);
  BlockWriter writer(out);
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
    if (const std::optional<RunFinder::Run> run = finder.Next(limit)) {
      if (writing) {
        // The text before it goes out first; the run follows, repaired,
        // or stays to go out with the text after it.
        write_text_to(run->start);
        if (judge.Repair(*run, &writer)) copied = finder.scanned();
        continue;
      }
      if (!judge.Repair(*run, nullptr)) continue;
      writing = true;
      write_text_to(run->start);
      bool repaired;
      copied = ConvertRun(document, run->start, run->form, &writer, &repaired);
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

void RepairReport::AddPart(const RepairReport& report, std::string_view part) {
  runs_found += report.runs_found;
  runs_repaired += report.runs_repaired;
  runs_left += report.runs_left;
  for (const LeftRun& left : report.left_runs) {
    if (left_runs.size() == kMaxLeftRunDetails) break;
    left_runs.push_back({left.line, left.text, std::string(part)});
  }
}

}  // namespace repair
