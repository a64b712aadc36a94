// What the repair writes in place of a damaged run, checked without the
// repair's own code.

#ifndef QUILLMEND_FUZZ_ESCAPE_TEXT_H_
#define QUILLMEND_FUZZ_ESCAPE_TEXT_H_

#include <string_view>

namespace repair::fuzz {

/// \U and four upper-case hexadecimal digits, any number of times, and
/// possibly the backslash of a closing \" after them.
inline bool IsEscapeText(std::string_view text) {
  if (text.size() % 6 == 1 && text.back() == '\\') text.remove_suffix(1);
  if (text.size() % 6 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 6) {
    if (text.compare(i, 2, "\\U") != 0) return false;
    for (size_t d = 2; d < 6; ++d) {
      const char c = text[i + d];
      if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
  }
  return true;
}

}  // namespace repair::fuzz

#endif  // QUILLMEND_FUZZ_ESCAPE_TEXT_H_
