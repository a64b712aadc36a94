// The document repair pass: from the bytes of a document to the bytes of its
// repaired copy, linear in the document's size and holding no more than a
// block of output (and the run at hand) at a time.
//
// The pass finds every run of U+FFhh characters, escaped or raw, and judges
// it whole (damaged_run.h): the writer's output is replaced by what it
// stands for, in the run's own form; anything else is left as it is, and
// reported when it looks like damage. Everything outside the replaced runs
// is copied byte for byte, invalid UTF-8 included, except that line endings
// become line feeds. The copy ends with one extra line feed, the writer's
// line delimiter. A run never reaches past a quote, of either kind, so no
// repair leaves the string that holds it.
//
// The pass comes in two forms that write the same bytes. RepairText reads
// the document once, writing each stretch right after surveying it, while
// it is still in the processor's cache: the fastest way, for a front end
// that knows where the copy goes before it starts. SurveyText and
// WriteRepairedText read it twice, for a front end that must know what the
// survey found before it asks where the copy goes.

#ifndef QUILLMEND_REPAIR_PASS_REPAIR_PASS_H_
#define QUILLMEND_REPAIR_PASS_REPAIR_PASS_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "repair/pass/byte_sink.h"
#include "repair/pass/damaged_run.h"
#include "repair/pass/location.h"

namespace repair {

/// What the pass says of each run it finds that looks like damage, as it
/// finds it, so that a front end can list them without the pass keeping
/// them all.
struct RunReport {
  size_t position = 0;  // of the run's first byte in the document
  size_t line = 0;  // 1-based line of the run's first byte
  RunForm form = RunForm::kEscaped;
  RunVerdict verdict = RunVerdict::kRepair;  // kRepair or kLeave
  std::string_view bytes;    // one per unit
  std::string_view becomes;  // when repaired, the UTF-8 of what it stands
                             // for: `bytes` for a run of one layer
  unsigned layers = 1;       // when repaired, the times the text was damaged
  /// When repaired, and one of its layers was UTF-8 read in a code page,
  /// that page.
  std::optional<CodePage> code_page;
  /// Not the writer's damage but, outside any damaged run, UTF-8 read in
  /// `code_page`, repaired on request (Misreadings::kRepair): `bytes` is
  /// then the text as the document holds it, escapes read.
  bool misread = false;
};

/// What the pass does with text outside damaged runs that may be UTF-8
/// read in a code page: says so as a warning, or, when a person asked for
/// it, repairs it too.
enum class Misreadings { kReport, kRepair };

/// A run's text as an editor shows it (RunAsShown), at most `max_characters`.
std::string RunTextAsShown(const RunReport& run, size_t max_characters);

/// Text that the pass never changes, as it cannot know what was meant, but
/// that the format's readers refuse or that stops a font's build: said
/// where it is, for a person to mend.
enum class WarningKind {
  kControlCharacter,  // a C0 control other than tab, line feed and carriage
                      // return, raw or as an escape (\U0007, \007, \a)
  kLoneSurrogate,     // an escape of half a surrogate pair without the other
                      // half (\UD83D alone)
  kByteOrderMark,     // EF BB BF before the text
  kNotUtf8,           // bytes that are not UTF-8
  kMisreading,        // outside damaged runs, text that may be UTF-8 read
                      // in a code page (code_page.h): "Ã±" for "ñ"
};

/// A warning as the pass finds it.
struct WarningReport {
  size_t position = 0;  // of its first byte in the document
  size_t line = 0;  // 1-based line of its first byte
  WarningKind kind = WarningKind::kNotUtf8;
  std::string_view bytes;  // the document's own
  /// For kMisreading: the page, and the UTF-8 that the text would become.
  std::optional<CodePage> code_page;
  std::string_view becomes;
};

class RunObserver {
 public:
  virtual ~RunObserver() = default;
  virtual void OnRun(const RunReport& run) = 0;
  /// Hears of each warning, in order with the runs.
  virtual void OnWarning(const WarningReport& /*warning*/) {}
  /// Whether it still wants to hear of runs: one that lists only the
  /// first few says no once it has them, and the pass then no longer
  /// counts lines for it.
  virtual bool listening() const { return true; }
};

/// A damaged run that was left as it was, as it may be genuine text.
struct LeftRun {
  size_t line = 0;   // 1-based line of its first byte
  std::string text;  // as an editor shows it, shortened when long
  size_t position = 0;  // of its first byte in the document
  Location location;    // filled in by whoever knows the text's structure
};

/// A warning, kept for the report.
struct Warning {
  size_t line = 0;
  WarningKind kind = WarningKind::kNotUtf8;
  std::string bytes;  // the document's own, shortened when long
  size_t position = 0;
  Location location;  // as LeftRun's
  std::optional<CodePage> code_page;  // as WarningReport's
  std::string becomes;
};

struct RepairReport {
  /// Only the first few left runs and warnings are described; runs_left and
  /// warnings count them all.
  static constexpr size_t kMaxLeftRunDetails = 20;
  /// Characters of a left run's text that are kept.
  static constexpr size_t kMaxShownCharacters = 40;

  size_t runs_found = 0;     // damaged runs: repaired and left
  size_t runs_repaired = 0;  // replaced by what they stand for
  size_t runs_left = 0;      // may be genuine text, kept unchanged
  std::vector<LeftRun> left_runs;
  size_t warnings = 0;
  std::vector<Warning> warning_list;

  bool has_mojibake() const { return runs_found > 0; }
};

/// When RepairText writes the copy: always, or only if it replaces a run
/// (then a document with nothing to repair costs about its survey, and `out`
/// gets no byte).
enum class CopyWhen { kAlways, kRunsRepaired };

/// Repairs `document` in one read, writing the copy to `out` as it goes;
/// with a null `out` it only surveys the document and writes nothing. The
/// report is the same either way; `observer`, if any, hears of each damaged
/// run as it is found.
RepairReport RepairText(std::string_view document, ByteSink* out,
                        CopyWhen when = CopyWhen::kAlways,
                        RunObserver* observer = nullptr,
                        Misreadings misreadings = Misreadings::kReport);

/// The runs that a survey found to replace, by their first byte, in order.
/// Writing the copy from it does not search the document for runs; it
/// reads each of them once more, to write it. Eight bytes per run.
struct RepairPlan {
  std::vector<size_t> run_starts;
  /// Text read in a code page to repair (Misreadings::kRepair), likewise.
  std::vector<size_t> misreading_starts;
  /// Whether the document holds a carriage return anywhere; if not, its
  /// text is written out without being read for line endings again.
  bool has_carriage_returns = true;
};

/// The repair in two reads: the survey, which also fills `plan` unless it is
/// null, and the writing of the copy that follows `plan`, made by a survey of
/// this same `document`. Together they write what RepairText writes.
/// WriteRepairedText stops early once `out` takes no more (ByteSink::Closed).
RepairReport SurveyText(std::string_view document, RepairPlan* plan,
                        RunObserver* observer = nullptr,
                        Misreadings misreadings = Misreadings::kReport);
void WriteRepairedText(std::string_view document, const RepairPlan& plan,
                       ByteSink* out);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_PASS_REPAIR_PASS_H_
