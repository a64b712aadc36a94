#include "repair/unicode_escape.h"

#include "repair/utf8.h"

namespace repair {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendHex4(char32_t unit, std::string* out) {
  const char escape[6] = {'\\', 'U', kHexDigits[(unit >> 12) & 0xF],
                          kHexDigits[(unit >> 8) & 0xF],
                          kHexDigits[(unit >> 4) & 0xF], kHexDigits[unit & 0xF]};
  out->append(escape, sizeof escape);
}

}  // namespace

std::string CharHex(std::string_view c) {
  char32_t code_point;
  if (c.empty() || utf8::Decode(c, 0, &code_point) == 0) return {};
  std::string digits;
  for (int shift = 20; shift >= 0; shift -= 4) {
    const char32_t digit = (code_point >> shift) & 0xF;
    if (digits.empty() && digit == 0 && shift >= 16) continue;
    digits.push_back(kHexDigits[digit]);
  }
  return digits;
}

void AppendEscape(char32_t code_point, std::string* out) {
  if (code_point < 0x10000) {
    AppendHex4(code_point, out);
    return;
  }
  const char32_t offset = code_point - 0x10000;
  AppendHex4(0xD800 + (offset >> 10), out);
  AppendHex4(0xDC00 + (offset & 0x3FF), out);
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
