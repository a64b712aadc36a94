// Finding the runs of a document (damaged_run.h), left to right: the
// survey of the repair pass (repair_pass.h).

#ifndef QUILLMEND_REPAIR_PASS_RUN_FINDER_H_
#define QUILLMEND_REPAIR_PASS_RUN_FINDER_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "repair/pass/damaged_run.h"
#include "repair/pass/line_endings.h"

namespace repair {

class RunFinder {
 public:
  struct Run {
    size_t start;
    RunForm form;
  };

  explicit RunFinder(std::string_view document)
      : document_(document), lines_(document) {}

  /// The start of the next run, whatever its verdict, that starts before
  /// `limit`; the caller reads it and then says where it ends (Skip). nullopt
  /// when there is none before it (scanned() is then at least `limit`, or
  /// the document's end).
  std::optional<Run> Next(size_t limit);

  /// Goes on after the run that Next returned, which ends at `end`.
  void Skip(size_t end) { search_ = end; }

  /// The 1-based line of a position; positions asked for must not go back.
  size_t LineAt(size_t pos) { return lines_.LineAt(pos); }

  /// Everything before this has been surveyed: it holds no run that Next
  /// has not returned, and no carriage return unless has_carriage_returns().
  size_t scanned() const { return search_; }
  bool has_carriage_returns() const { return has_carriage_returns_; }

 private:
  std::string_view document_;
  LineCounter lines_;
  bool has_carriage_returns_ = false;
  size_t search_ = 0;
};

}  // namespace repair

#endif  // QUILLMEND_REPAIR_PASS_RUN_FINDER_H_
