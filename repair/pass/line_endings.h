// Line endings: the repaired copy has a line feed wherever the document had a
// line break, whether it was written CR LF, CR or LF.

#ifndef QUILLMEND_REPAIR_PASS_LINE_ENDINGS_H_
#define QUILLMEND_REPAIR_PASS_LINE_ENDINGS_H_

#include <string>
#include <string_view>

#include "repair/pass/byte_sink.h"

namespace repair {

/// Writes `text` with every CR LF pair and every lone CR turned into a line
/// feed. `text` must not end between the CR and the LF of a pair.
void WriteWithLineFeeds(std::string_view text, BlockWriter* out);

/// Number of line breaks in `text`, in any of the three forms.
size_t CountLineBreaks(std::string_view text);

/// Keeps a 1-based line count up to a position, counting only once over the
/// document however many positions are asked for, left to right.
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

}  // namespace repair

#endif  // QUILLMEND_REPAIR_PASS_LINE_ENDINGS_H_
