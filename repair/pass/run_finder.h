// Finding the runs of a document (damaged_run.h), left to right, and the
// text to warn of (repair_pass.h): the survey of the repair pass.

#ifndef QUILLMEND_REPAIR_PASS_RUN_FINDER_H_
#define QUILLMEND_REPAIR_PASS_RUN_FINDER_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "repair/pass/damaged_run.h"
#include "repair/pass/line_endings.h"
#include "repair/pass/repair_pass.h"

namespace repair {

class RunFinder {
 public:
  struct Run {
    size_t start;
    RunForm form;
  };
  struct Warning {
    size_t start;
    size_t end;
    WarningKind kind;
  };
  using Stop = std::variant<Run, Warning>;

  explicit RunFinder(std::string_view document)
      : document_(document), lines_(document) {}

  /// The next run, whatever its verdict, or warning, that starts before
  /// `limit`, in the document's order. After a run, the caller reads it and
  /// then says where it ends (Skip); a warning is passed by itself. nullopt
  /// when there is none before `limit` (scanned() is then at least `limit`,
  /// or the document's end).
  std::optional<Stop> Next(size_t limit);

  /// Goes on after the run that Next returned, which ends at `end`.
  void Skip(size_t end) { search_ = end; }

  /// The 1-based line of a position; positions asked for must not go back.
  size_t LineAt(size_t pos) { return lines_.LineAt(pos); }

  /// Everything before this has been surveyed: it holds no run or warning
  /// that Next has not returned, and no carriage return unless
  /// has_carriage_returns().
  size_t scanned() const { return search_; }
  bool has_carriage_returns() const { return has_carriage_returns_; }

 private:
  // What the ASCII byte at `pos`, where the search stopped, begins.
  std::optional<Stop> StopAt(size_t pos);
  // Whether the stretch of code-page characters at `pos` (escaped or raw),
  // of two characters at least, is UTF-8 read in a code page: the warning
  // if so. Moves the search past a stretch of two or more either way, so
  // that each character is looked at once.
  std::optional<Stop> MisreadingAt(size_t pos, bool escaped);
  // Reads text outside ASCII from `pos` on, character by character, up to
  // what it begins (a raw run) or to where it stops (at a byte that StopAt
  // reads, at a stretch of ASCII long enough for the search again, or at
  // `limit`), keeping the stretches that are not UTF-8 as warnings.
  std::optional<Stop> ReadOutsideAscii(size_t pos, size_t limit);

  std::string_view document_;
  LineCounter lines_;
  bool has_carriage_returns_ = false;
  size_t search_ = 0;
  std::vector<Warning> found_;  // stretches that are not UTF-8, not yet given
  size_t given_ = 0;            // of found_
  std::optional<Stop> held_;    // the stop after them
  std::string characters_;      // of a stretch that may be a misreading
};

}  // namespace repair

#endif  // QUILLMEND_REPAIR_PASS_RUN_FINDER_H_
