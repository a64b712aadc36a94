/*
 * Decodes and encodes UTF-8 by hand. Decode checks a single sequence against the well-formedness
 * ranges, and IsValid and ByteOffsetOfCharacter walk the text one Decode at a time.
 */
#include "repair/utf8.h"

namespace repair::utf8 {

size_t Decode(std::string_view text, size_t pos, char32_t* code_point) {
  const auto byte = [&](size_t i) {
    return static_cast<unsigned char>(text[pos + i]);
  };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    *code_point = lead;
    return 1;
  }
  size_t length;
  char32_t value;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the 2nd byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;  // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;  // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  // This is checked before any continuation byte is read, so a sequence cut short by the end of
  // the text returns 0 without reading past it.
  if (text.size() - pos < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    const unsigned char b = byte(i);
    // Only the second byte has a narrowed range: E0 9F 80 fails because 9F is below A0. Each byte
    // adds six bits, so C3 A9 gives (3 << 6) | 0x29 = 0xE9.
    if (i == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return 0;
    value = (value << 6) | (b & 0x3F);
  }
  *code_point = value;
  return length;
}

bool IsValid(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    char32_t ignored;
    const size_t length = Decode(text, pos, &ignored);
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
    // An invalid byte advances the position by one, so it counts as one character.
    pos += length == 0 ? 1 : length;
  }
  return pos;
}

// Picks one to four bytes by the code point's size: U+E9 is below 0x800, so it becomes C0|3 and
// 80|29, that is C3 A9.
void Append(char32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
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
