// Line endings: the repaired copy has a line feed wherever the document had a
// line break, whether it was written CR LF, CR or LF.

#ifndef QUILLMEND_REPAIR_LINE_ENDINGS_H_
#define QUILLMEND_REPAIR_LINE_ENDINGS_H_

#include <string>
#include <string_view>

#include "repair/byte_sink.h"

namespace repair {

/// Writes `text` with every CR LF pair and every lone CR turned into a line
/// feed. `text` must not end between the CR and the LF of a pair.
void WriteWithLineFeeds(std::string_view text, BlockWriter* out);

/// `text` with its line endings turned into line feeds.
std::string WithLineFeeds(std::string_view text);

/// Number of line breaks in `text`, in any of the three forms.
size_t CountLineBreaks(std::string_view text);

}  // namespace repair

#endif  // QUILLMEND_REPAIR_LINE_ENDINGS_H_
