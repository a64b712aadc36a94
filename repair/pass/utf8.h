// Small UTF-8 helpers: decoding one sequence, as the repair of a damaged
// run does for each character, and measuring text that reports show.
//
// Documents are read as UTF-8 but may hold invalid bytes; nothing here ever
// reads outside the given text, and an invalid byte counts as one character.

#ifndef QUILLMEND_REPAIR_PASS_UTF8_H_
#define QUILLMEND_REPAIR_PASS_UTF8_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace repair::utf8 {

/// Decodes the well-formed UTF-8 sequence that starts at text[pos] (no
/// overlongs, no surrogates, nothing above U+10FFFF). Returns its length in
/// bytes (1 to 4) and stores the code point in *code_point, or returns 0 when
/// the bytes at pos do not form such a sequence. Requires pos < text.size().
/// Inline: the repair calls it for every character of a damaged run.
inline size_t Decode(std::string_view text, size_t pos, char32_t* code_point) {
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
  if (text.size() - pos < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    const unsigned char b = byte(i);
    if (i == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return 0;
    value = (value << 6) | (b & 0x3F);
  }
  *code_point = value;
  return length;
}

/// Whether all of `text` is well-formed UTF-8.
bool IsValid(std::string_view text);

/// Byte offset at which character `count` begins (counted from 0), or
/// text.size() when the text has fewer characters.
size_t ByteOffsetOfCharacter(std::string_view text, size_t count);

/// Appends the UTF-8 form of a code point (which must be a scalar value).
void Append(char32_t code_point, std::string* out);

}  // namespace repair::utf8

#endif  // QUILLMEND_REPAIR_PASS_UTF8_H_
