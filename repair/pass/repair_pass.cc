#include "repair/pass/repair_pass.h"

#include <optional>
#include <variant>

#include "repair/pass/code_page.h"
#include "repair/pass/line_endings.h"
#include "repair/pass/run_finder.h"
#include "repair/pass/utf8.h"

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

// Bytes of a warning that the report keeps: a stretch that is not UTF-8 may
// be a whole binary file.
constexpr size_t kMaxWarningBytes = 4 * RepairReport::kMaxShownCharacters;

// The stretch at document[start] that may be UTF-8 read in a code page, as
// the survey found it.
struct MisreadStretch {
  size_t end = 0;
  RunForm form = RunForm::kRaw;
  std::string characters;  // its UTF-8, escapes read
  std::optional<Misreading> misreading;
};

MisreadStretch ReadMisreading(std::string_view document, size_t start) {
  MisreadStretch stretch;
  stretch.form = document[start] == '\\' ? RunForm::kEscaped : RunForm::kRaw;
  stretch.end = CodePageStretchAt(document, start, stretch.form == RunForm::kEscaped,
                                  &stretch.characters);
  stretch.misreading = ReadBack(stretch.characters);
  // Text read in a code page twice ("Ã\u0083Â©" for é) is read back twice.
  while (stretch.misreading) {
    std::optional<Misreading> again = ReadBack(stretch.misreading->text);
    if (!again) break;
    stretch.misreading->text = std::move(again->text);
  }
  return stretch;
}

// Writes what the misreading at document[start] stands for; its end, or
// `start` when there is none there (a plan made of a document that has
// changed since).
size_t WriteMisreading(std::string_view document, size_t start, BlockWriter* out) {
  const MisreadStretch stretch = ReadMisreading(document, start);
  if (!stretch.misreading) return start;
  WriteInForm(stretch.misreading->text, stretch.form, out);
  return stretch.end;
}

// What `finder` returns, told to the report and the observer. Repair reads
// the run that it returned last, writing it repaired to `out` (unless null)
// when it is the writer's output; tells of it if it is damaged; moves the
// finder past it; says whether it was repaired. Warn tells of a warning.
class RunJudge {
 public:
  RunJudge(std::string_view document, RunFinder* finder,
             RepairReport* report, RunObserver* observer, Misreadings misreadings)
      : document_(document),
        finder_(finder),
        report_(report),
        observer_(observer),
        misreadings_(misreadings) {}

  // A stretch that may be UTF-8 read in a code page: a warning, or, when
  // asked for, repaired into `out` (unless null) and told as a run. Whether
  // it was repaired.
  bool Misread(const RunFinder::Warning& warning, BlockWriter* out) {
    const MisreadStretch stretch = ReadMisreading(document_, warning.start);
    if (!stretch.misreading) return false;  // never: the finder read it so
    if (misreadings_ == Misreadings::kReport) {
      Warn(warning, &*stretch.misreading);
      return false;
    }
    if (out != nullptr) WriteInForm(stretch.misreading->text, stretch.form, out);
    ++report_->runs_found;
    ++report_->runs_repaired;
    if (observer_ != nullptr && !observer_->listening()) observer_ = nullptr;
    if (observer_ != nullptr) {
      observer_->OnRun({warning.start, finder_->LineAt(warning.start), stretch.form,
                        RunVerdict::kRepair, stretch.characters, stretch.misreading->text, 1,
                        stretch.misreading->code_page, true});
    }
    return true;
  }

  void Warn(const RunFinder::Warning& warning, const Misreading* misreading = nullptr) {
    if (observer_ != nullptr && !observer_->listening()) observer_ = nullptr;
    ++report_->warnings;
    const bool described =
        report_->warning_list.size() < RepairReport::kMaxLeftRunDetails;
    if (observer_ == nullptr && !described) return;
    const std::string_view bytes =
        document_.substr(warning.start, warning.end - warning.start);
    const size_t line = finder_->LineAt(warning.start);
    if (described) {
      Warning& kept = report_->warning_list.emplace_back();
      kept.line = line;
      kept.kind = warning.kind;
      kept.bytes = bytes.substr(0, kMaxWarningBytes);
      kept.position = warning.start;
      if (misreading != nullptr) {
        kept.code_page = misreading->code_page;
        kept.becomes = misreading->text;
      }
    }
    if (observer_ != nullptr) {
      WarningReport told{warning.start, line, warning.kind, bytes, std::nullopt, {}};
      if (misreading != nullptr) {
        told.code_page = misreading->code_page;
        told.becomes = misreading->text;
      }
      observer_->OnWarning(told);
    }
  }

  bool Repair(const RunFinder::Run& run, BlockWriter* out) {
    if (observer_ != nullptr && !observer_->listening()) observer_ = nullptr;
    const RunJudgement judged = ConvertRun(document_, run.start, run.form, out,
                                           observer_ != nullptr ? &becomes_ : nullptr);
    finder_->Skip(judged.end);
    if (judged.verdict == RunVerdict::kNotDamage) return false;
    ++report_->runs_found;
    const bool repaired = judged.verdict == RunVerdict::kRepair;
    ++(repaired ? report_->runs_repaired : report_->runs_left);
    const bool described =
        !repaired && report_->left_runs.size() < RepairReport::kMaxLeftRunDetails;
    // The bytes are read out, and lines counted (a read of the document),
    // only where they are told.
    if (observer_ == nullptr && !described) return repaired;
    bytes_.clear();
    ReadRun(document_, run.start, run.form, &bytes_);
    const size_t line = finder_->LineAt(run.start);
    if (described) {
      report_->left_runs.push_back(
          {line, RunAsShown(bytes_, RepairReport::kMaxShownCharacters), run.start, {}});
    }
    if (observer_ != nullptr) {
      observer_->OnRun({run.start, line, judged.form, judged.verdict, bytes_,
                        judged.layers > 1 ? std::string_view(becomes_)
                                          : std::string_view(bytes_),
                        judged.layers, judged.code_page});
    }
    return repaired;
  }

 private:
  std::string_view document_;
  RunFinder* finder_;
  RepairReport* report_;
  RunObserver* observer_;
  Misreadings misreadings_;
  std::string bytes_;
  std::string becomes_;  // of the run at hand, when it had several layers
};

}  // namespace

RepairReport SurveyText(std::string_view document, RepairPlan* plan,
                        RunObserver* observer, Misreadings misreadings) {
  RepairPlan ignored;
  if (plan == nullptr) plan = &ignored;
  *plan = RepairPlan();
  RepairReport report;
  RunFinder finder(document);
  RunJudge judge(document, &finder, &report, observer, misreadings);
  while (const std::optional<RunFinder::Stop> stop =
             finder.Next(std::string_view::npos)) {
    if (const auto* warning = std::get_if<RunFinder::Warning>(&*stop)) {
      if (warning->kind != WarningKind::kMisreading) {
        judge.Warn(*warning);
      } else if (judge.Misread(*warning, nullptr)) {
        plan->misreading_starts.push_back(warning->start);
      }
      continue;
    }
    const auto& run = std::get<RunFinder::Run>(*stop);
    if (judge.Repair(run, nullptr)) plan->run_starts.push_back(run.start);
  }
  plan->has_carriage_returns = finder.has_carriage_returns();
  return report;
}

void WriteRepairedText(std::string_view document, const RepairPlan& plan,
                       ByteSink* out) {
  BlockWriter writer(out);
  const bool crs = plan.has_carriage_returns;
  size_t copied = 0;  // the document is written out up to here
  // The runs and the misreadings, each list in order, taken in turn.
  auto run = plan.run_starts.begin();
  auto misreading = plan.misreading_starts.begin();
  for (;;) {
    const bool runs_left = run != plan.run_starts.end();
    const bool misreadings_left = misreading != plan.misreading_starts.end();
    if (!runs_left && !misreadings_left) break;
    if (writer.closed()) return;  // what is left would be dropped
    const bool is_run = runs_left && (!misreadings_left || *run < *misreading);
    const size_t start = is_run ? *run++ : *misreading++;
    // A plan made of a document that has changed since may not fit it:
    // what it does not fit is written as it is.
    if (start < copied || start >= document.size()) continue;
    WriteText(document.substr(copied, start - copied), crs, &writer);
    if (!is_run) {
      copied = WriteMisreading(document, start, &writer);
      continue;
    }
    const RunForm form =
        document[start] == '\\' ? RunForm::kEscaped : RunForm::kRaw;
    // A run that is not what the plan said (the document changed since)
    // writes nothing: it goes out as it is, with the text after it.
    const RunJudgement judged = ConvertRun(document, start, form, &writer);
    copied = judged.verdict == RunVerdict::kRepair ? judged.end : start;
  }
  WriteText(document.substr(copied), crs, &writer);
  writer.Write("\n");
  writer.Flush();
}

RepairReport RepairText(std::string_view document, ByteSink* out,
                        CopyWhen when, RunObserver* observer, Misreadings misreadings) {
  if (out == nullptr) return SurveyText(document, nullptr, observer, misreadings);
  RepairReport report;
  RunFinder finder(document);
  RunJudge judge(document, &finder, &report, observer, misreadings);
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
    if (const std::optional<RunFinder::Stop> stop = finder.Next(limit)) {
      if (const auto* warning = std::get_if<RunFinder::Warning>(&*stop)) {
        if (warning->kind != WarningKind::kMisreading) {
          judge.Warn(*warning);  // the text goes out as it is
          continue;
        }
        // Repaired as a run is, when asked for; else a warning.
        if (writing) {
          write_text_to(warning->start);
          if (judge.Misread(*warning, &writer)) copied = warning->end;
          continue;
        }
        if (!judge.Misread(*warning, nullptr)) continue;
        writing = true;
        write_text_to(warning->start);
        copied = WriteMisreading(document, warning->start, &writer);
        continue;
      }
      const RunFinder::Run* const run = &std::get<RunFinder::Run>(*stop);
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
      copied = ConvertRun(document, run->start, run->form, &writer).end;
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

std::string RunTextAsShown(const RunReport& run, size_t max_characters) {
  if (!run.misread) return RunAsShown(run.bytes, max_characters);
  const size_t cut = utf8::ByteOffsetOfCharacter(run.bytes, max_characters);
  return std::string(run.bytes.substr(0, cut)) + (cut < run.bytes.size() ? "\xE2\x80\xA6" : "");
}

}  // namespace repair
