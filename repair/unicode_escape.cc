/*
 * Turns UTF-8 text into escapes, one for each well-formed code point, and gives a character's code
 * point as uppercase hex. Bytes that do not decode are dropped, or give an empty result.
 */
#include "repair/unicode_escape.h"

#include "repair/utf8.h"

namespace repair {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

std::string CharHex(std::string_view c) {
  char32_t code_point;
  if (c.empty() || utf8::Decode(c, 0, &code_point) == 0) return {};
  std::string digits;
  // Walks six hex digits from the top and drops leading zeros only among the top two, so at least
  // four digits remain: U+E9 gives "00E9", and U+1F600 gives "1F600".
  for (int shift = 20; shift >= 0; shift -= 4) {
    const char32_t digit = (code_point >> shift) & 0xF;
    if (digits.empty() && digit == 0 && shift >= 16) continue;
    digits.push_back(kHexDigits[digit]);
  }
  return digits;
}

void AppendEscape(char32_t code_point, std::string* out) {
  char escape[kMaxEscapeSize];
  out->append(escape, PutEscape(code_point, escape));
}

std::string UnicodeEscape(std::string_view text) {
  std::string escapes;
  escapes.reserve(text.size() * 6);
  for (size_t pos = 0; pos < text.size();) {
    char32_t code_point;
    const size_t length = utf8::Decode(text, pos, &code_point);
    if (length == 0) {
      ++pos;
      continue;
    }
    AppendEscape(code_point, &escapes);
    pos += length;
  }
  return escapes;
}

}  // namespace repair
