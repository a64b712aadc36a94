// Finding the damaged runs of a document, left to right, and judging them:
// the survey of the repair pass (repair_pass.h).

#ifndef QUILLMEND_REPAIR_RUN_FINDER_H_
#define QUILLMEND_REPAIR_RUN_FINDER_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "repair/line_endings.h"
#include "repair/repair_pass.h"
#include "repair/run_decoder.h"

namespace repair {

/// Runs from this size on are long: the survey's plan keeps their ends, and
/// the one-read repair may write them before judging them.
inline constexpr size_t kLongRunSize = size_t{1} << 20;

/// The end of the run that starts at `start`: the next double quote, or the
/// end of the document.
size_t RunEnd(std::string_view document, size_t start);

/// Finds the damaged runs left to right, judging each once and reporting
/// the ones that must be left; the survey and the one-read repair both walk
/// the document with it.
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

}  // namespace repair

#endif  // QUILLMEND_REPAIR_RUN_FINDER_H_
