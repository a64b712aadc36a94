/*
 * Walks UTF-8 text one decoded sequence at a time with the header's Decode, and encodes code
 * points back into UTF-8 bytes.
 */
#include "repair/pass/utf8.h"

namespace repair::utf8 {

bool IsValid(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    char32_t ignored;
    const size_t length = Decode(text, pos, &ignored);
    // The first ill-formed sequence ends the check, so an empty text counts as valid.
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

size_t ByteOffsetOfCharacter(std::string_view text, size_t count) {
  size_t pos = 0;
  for (; count > 0 && pos < text.size(); --count) {
    char32_t ignored;
    const size_t length = Decode(text, pos, &ignored);
    // An undecodable byte counts as one character, so the loop always advances: "\xFFA" with count
    // 1 gives offset 1.
    pos += length == 0 ? 1 : length;
  }
  return pos;
}

void Append(char32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // Two bytes carry 11 bits: U+00E9 becomes C3 A9.
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace repair::utf8
