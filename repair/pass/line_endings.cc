/*
 * Turns CR LF pairs and lone CRs into line feeds by copying the slices between CRs, and counts
 * line breaks so that a pair counts once.
 */
#include "repair/pass/line_endings.h"

#include "repair/pass/byte_search.h"

namespace repair {

void WriteWithLineFeeds(std::string_view text, BlockWriter* out) {
  // Documents rarely hold a CR at all; the common case is one write.
  size_t cr = text.find('\r');
  size_t copied = 0;
  while (cr != std::string_view::npos) {
    out->Write(text.substr(copied, cr - copied));
    out->Write("\n");
    copied = cr + 1;
    if (copied < text.size() && text[copied] == '\n') ++copied;
    cr = text.find('\r', copied);
  }
  out->Write(text.substr(copied));
}

size_t CountLineBreaks(std::string_view text) {
  size_t breaks = CountByte(text, '\n');
  for (size_t cr = text.find('\r'); cr != std::string_view::npos;
       cr = text.find('\r', cr + 1)) {
    // A CR counts only when no LF follows it: "a\r\nb\rc" gives one LF plus one lone CR, so 2.
    if (cr + 1 == text.size() || text[cr + 1] != '\n') ++breaks;
  }
  return breaks;
}

}  // namespace repair
