// The document repair pass: from the bytes of a document to the bytes of its
// repaired copy, linear in the document's size and holding no more than a
// block of output at a time.
//
// A damaged run begins at a "\UFF" (upper case, and not itself an escaped
// backslash followed by "UFF") and reaches to the next double quote, or the
// end of the document. Each run that shows damage (run_decoder.h) is replaced
// by its escapes; a run that cannot be converted stays as it is and is
// counted. Everything outside the replaced runs is copied byte for byte,
// invalid UTF-8 included, except that line endings become line feeds. The
// copy ends with one extra line feed, the writer's line delimiter.
//
// The pass comes in two forms that write the same bytes. RepairText reads
// the document once, writing each stretch right after surveying it, while
// it is still in the processor's cache: the fastest way, for a front end
// that knows where the copy goes before it starts. SurveyText and
// WriteRepairedText read it twice, for a front end that must know what the
// survey found before it asks where the copy goes.

#ifndef QUILLMEND_REPAIR_REPAIR_PASS_H_
#define QUILLMEND_REPAIR_REPAIR_PASS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "repair/byte_sink.h"
#include "repair/run_decoder.h"

namespace repair {

/// The text that starts every damaged run.
inline constexpr std::string_view kRunStart = "\\UFF";

/// A damaged run that was left as it was.
struct LeftRun {
  size_t line = 0;  // 1-based line of the run's first byte
  RunError error = RunError::kNone;
};

struct RepairReport {
  /// Only the first few left runs are described; runs_left counts them all.
  static constexpr size_t kMaxLeftRunDetails = 20;

  size_t runs_found = 0;     // damaged runs
  size_t runs_repaired = 0;  // replaced by their escapes
  size_t runs_left = 0;      // could not be converted, kept unchanged
  std::vector<LeftRun> left_runs;

  bool has_mojibake() const { return runs_found > 0; }
};

/// When RepairText writes the copy: always, or only if it replaces a run
/// (then a document with nothing to repair costs about its survey, and `out`
/// is left without a byte: it gets none, or has all it got taken back).
enum class CopyWhen { kAlways, kRunsRepaired };

/// Repairs `document` in one read, writing the copy to `out` as it goes;
/// with a null `out` it only surveys the document and writes nothing. The
/// report is the same either way.
RepairReport RepairText(std::string_view document, ByteSink* out,
                        CopyWhen when = CopyWhen::kAlways);

/// The runs that a survey found to replace, by their first byte, in order.
/// Writing the copy from it neither searches the document for runs nor
/// judges a run a second time, and a front end that surveys before it asks
/// where the copy goes (fix.h) reads each run only once more, to convert it.
/// It holds eight bytes per run to replace.
struct RepairPlan {
  std::vector<size_t> run_starts;
  /// The start and end of each run of a MiB or more among them, so that
  /// writing does not read such a run once more only to find its end (there
  /// are few of them: they are long).
  std::vector<std::pair<size_t, size_t>> long_runs;
  /// Whether the document holds a carriage return anywhere; if not, its
  /// text is written out without being read for line endings again.
  bool has_carriage_returns = true;
};

/// The repair in two reads: the survey, which also fills `plan` unless it is
/// null, and the writing of the copy that follows `plan`, made by a survey of
/// this same `document`. Together they write what RepairText writes.
RepairReport SurveyText(std::string_view document, RepairPlan* plan);
void WriteRepairedText(std::string_view document, const RepairPlan& plan,
                       ByteSink* out);

/// The repaired copy of `document` as a string.
std::string RepairDocument(std::string_view document,
                           RepairReport* report = nullptr);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_REPAIR_PASS_H_
