#include "repair/repair_pass.h"

#include <optional>

#include "repair/chain_finder.h"
#include "repair/line_endings.h"

namespace repair {

namespace {

// How much of the document the one-read repair surveys before it writes
// that stretch out: small enough that the bytes are still in the processor's
// cache when the kernel copies them into the file.
constexpr size_t kStepSize = BlockWriter::kBlockSize;

// The text between chains: straight from the document while it has shown no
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

// Judges the chain that `finder` returned last and tells the report and the
// observer; whether it is to be replaced.
bool Judge(const ChainFinder::Chain& chain, ChainFinder& finder,
           RepairReport* report, ChainObserver* observer) {
  const ChainVerdict verdict = JudgeChain(finder.bytes());
  if (verdict == ChainVerdict::kNotDamage) return false;
  ++report->runs_found;
  // Lines are counted only where they are told: counting them costs a read
  // of the document.
  size_t line = 0;
  const auto chain_line = [&] {
    if (line == 0) line = finder.LineAt(chain.start);
    return line;
  };
  if (verdict == ChainVerdict::kRepair) {
    ++report->runs_repaired;
  } else {
    ++report->runs_left;
    if (report->left_runs.size() < RepairReport::kMaxLeftRunDetails) {
      report->left_runs.push_back(
          {chain_line(),
           ChainAsShown(finder.bytes(), RepairReport::kMaxShownCharacters)});
    }
  }
  if (observer != nullptr) {
    observer->OnChain(
        {chain_line(), chain.form, verdict, finder.bytes()});
  }
  return verdict == ChainVerdict::kRepair;
}

}  // namespace

RepairReport SurveyText(std::string_view document, RepairPlan* plan,
                        ChainObserver* observer) {
  RepairPlan ignored;
  if (plan == nullptr) plan = &ignored;
  *plan = RepairPlan();
  RepairReport report;
  ChainFinder finder(document);
  while (const std::optional<ChainFinder::Chain> chain =
             finder.Next(std::string_view::npos)) {
    if (Judge(*chain, finder, &report, observer)) {
      plan->chain_starts.push_back(chain->start);
    }
  }
  plan->has_carriage_returns = finder.has_carriage_returns();
  return report;
}

void WriteRepairedText(std::string_view document, const RepairPlan& plan,
                       ByteSink* out) {
  BlockWriter writer(out);
  const bool crs = plan.has_carriage_returns;
  std::string bytes;
  size_t copied = 0;  // the document is written out up to here
  for (const size_t start : plan.chain_starts) {
    const ChainForm form =
        document[start] == '\\' ? ChainForm::kEscaped : ChainForm::kRaw;
    bytes.clear();
    const size_t end = ReadChain(document, start, form, &bytes);
    WriteText(document.substr(copied, start - copied), crs, &writer);
    WriteRepairedChain(bytes, form, &writer);
    copied = end;
  }
  WriteText(document.substr(copied), crs, &writer);
  writer.Write("\n");
  writer.Flush();
}

RepairReport RepairText(std::string_view document, ByteSink* out,
                        CopyWhen when, ChainObserver* observer) {
  if (out == nullptr) return SurveyText(document, nullptr, observer);
  RepairReport report;
  ChainFinder finder(document);
  BlockWriter writer(out);
  size_t copied = 0;  // the document is written out up to here
  bool writing = when == CopyWhen::kAlways;
  const auto write_text_to = [&](size_t end) {
    WriteText(document.substr(copied, end - copied),
              finder.has_carriage_returns(), &writer);
    copied = end;
  };
  for (;;) {
    // Before the first chain to replace is found, a copy that is written
    // only for repairs has nothing to write yet: survey on.
    const size_t limit =
        writing ? copied + kStepSize : std::string_view::npos;
    if (const std::optional<ChainFinder::Chain> chain = finder.Next(limit)) {
      if (!Judge(*chain, finder, &report, observer)) continue;
      writing = true;
      write_text_to(chain->start);
      WriteRepairedChain(finder.bytes(), chain->form, &writer);
      copied = chain->end;
      continue;
    }
    if (finder.scanned() >= document.size()) break;
    // A step surveyed without a chain to replace: written while it is still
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
