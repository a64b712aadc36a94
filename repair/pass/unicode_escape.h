// The document format's escape for text outside ASCII: "\U" and exactly four
// upper-case hexadecimal digits, one escape per UTF-16 code unit. Readers take
// exactly four digits after \U, so characters above U+FFFF are written as a
// surrogate pair of two escapes (U+1F600 is \UD83D\UDE00).

#ifndef QUILLMEND_REPAIR_PASS_UNICODE_ESCAPE_H_
#define QUILLMEND_REPAIR_PASS_UNICODE_ESCAPE_H_

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace repair {

/// The value of each byte as a hexadecimal digit (either case), or -1. A
/// table: a damaged document is mostly "\UFFhh" escapes, and each needs two
/// digits read.
inline constexpr auto kHexDigitValues = [] {
  std::array<signed char, 256> values{};
  for (int c = 0; c < 256; ++c) {
    values[c] = static_cast<signed char>(c >= '0' && c <= '9'   ? c - '0'
                                         : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                                : -1);
  }
  return values;
}();

inline int HexDigitValue(char c) {
  return kHexDigitValues[static_cast<unsigned char>(c)];
}

/// The most that PutEscape writes: the two escapes of a surrogate pair.
inline constexpr size_t kMaxEscapeSize = 12;

// The two upper-case hexadecimal digits of each byte value: two lookups per
// escape instead of four.
inline constexpr auto kHexDigitPairs = [] {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::array<std::array<char, 2>, 256> pairs{};
  for (size_t byte = 0; byte < 256; ++byte) {
    pairs[byte] = {kDigits[byte >> 4], kDigits[byte & 0xF]};
  }
  return pairs;
}();

/// Writes the escape of each UTF-16 code unit of `code_point` at `out`, which
/// has room for kMaxEscapeSize bytes, and returns the end of what it wrote.
/// Inline and into plain memory, as the repair writes one escape for every
/// character of a damaged run.
inline char* PutEscape(char32_t code_point, char* out) {
  const auto put_unit = [&](char32_t unit) {
    out[0] = '\\';
    out[1] = 'U';
    std::memcpy(out + 2, kHexDigitPairs[(unit >> 8) & 0xFF].data(), 2);
    std::memcpy(out + 4, kHexDigitPairs[unit & 0xFF].data(), 2);
    out += 6;
  };
  if (code_point < 0x10000) {
    put_unit(code_point);
  } else {
    const char32_t offset = code_point - 0x10000;
    put_unit(0xD800 + (offset >> 10));
    put_unit(0xDC00 + (offset & 0x3FF));
  }
  return out;
}

}  // namespace repair

#endif  // QUILLMEND_REPAIR_PASS_UNICODE_ESCAPE_H_
