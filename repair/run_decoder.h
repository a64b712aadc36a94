// Reading a damaged run back into the characters it stands for.
//
// A damaged run is the text from a "\UFF" to the next double quote (or the end
// of the document). The broken writer put each byte of the UTF-8 form of a
// character as "\UFF" and the byte's two hexadecimal digits, so U+3042 became
// \UFFE3\UFF81\UFF82. The decoder reads the run the way the format's readers
// read a quoted string, except that escapes which together form a valid UTF-8
// sequence of bytes 80-FF are taken as those bytes:
//
//   \UFFhh...      bytes of a well-formed multi-byte sequence: its character
//   \UFFhh         any other: the character U+FFhh it names (\UFF01 is "!")
//   \Uhhhh         the UTF-16 code unit, 1 to 4 digits as readers take them
//   \ooo           three octal digits below \200: that ASCII character
//   \a \b \f \n \r \t \v, \ + line feed: the control character
//   \c             any other character c, itself (\\ is a backslash)
//   raw text       its characters, valid UTF-8 only
//
// A run may end in the backslash of an escaped quote (\"): that backslash is
// not part of the text, and is reported so that it can be kept.
//
// Runs that hold forms the readers read in ways that cannot be written back
// as escapes faithfully are refused with an error and a position; the caller
// then leaves the run as it is. The run's line endings must already be line
// feeds.

#ifndef QUILLMEND_REPAIR_RUN_DECODER_H_
#define QUILLMEND_REPAIR_RUN_DECODER_H_

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "repair/unicode_escape.h"
#include "repair/utf8.h"

namespace repair {

enum class RunError {
  kNone,
  kIncompleteByteEscape,  // "\UFF" not followed by two hexadecimal digits
  kInvalidUtf8,           // raw bytes that are not UTF-8
  kUnsupportedEscape,     // \U without digits, or an octal form readers
                          // read in their own way (\351, \0a, ...)
};

/// Short English description of an error, for messages and logs.
const char* RunErrorText(RunError error);

struct RunDecodeResult {
  RunError error = RunError::kNone;
  size_t error_position = 0;      // byte offset in the run of the first error
  size_t damaged_characters = 0;  // characters rebuilt from damaged bytes
  size_t malformed_byte_escapes = 0;  // "\UFF" without two hex digits
  bool ends_in_quote_backslash = false;

  /// Whether the run shows damage at all. A run that does not (such as a
  /// genuine fullwidth \UFF01) is no damaged run and is left alone.
  bool damaged() const {
    return damaged_characters > 0 || malformed_byte_escapes > 0;
  }
  bool ok() const { return error == RunError::kNone; }
};

namespace run_decoder_internal {

// "\UFF" as one 32-bit word: a damaged run is compared against it once for
// every byte escape, so one load and compare beat four byte compares.
inline constexpr uint32_t kByteEscapePrefix =
    std::bit_cast<uint32_t>(std::array<char, 4>{'\\', 'U', 'F', 'F'});

inline bool ByteEscapePrefixAt(std::string_view run, size_t pos) {
  if (run.size() - pos < 4) return false;
  uint32_t word;
  std::memcpy(&word, run.data() + pos, sizeof word);
  return word == kByteEscapePrefix;
}

// The byte of the "\UFFhh" escape at run[pos], or -1 when there is none.
inline int ByteEscapeAt(std::string_view run, size_t pos) {
  if (run.size() - pos < 6 || !ByteEscapePrefixAt(run, pos)) return -1;
  // Negative when either digit is not one: -1 * 16 + 15 is still below 0.
  return HexDigitValue(run[pos + 4]) * 16 | HexDigitValue(run[pos + 5]);
}

// The position after the well-formed byte escapes that follow one another
// from run[pos] on. The survey skips them this way once a run is known to be
// damaged, so this loop is where it spends most of its time on a long run.
inline size_t SkipByteEscapes(std::string_view run, size_t pos) {
  const char* const data = run.data();
  while (run.size() - pos >= 6) {
    uint32_t word;
    std::memcpy(&word, data + pos, sizeof word);
    if (word != kByteEscapePrefix ||
        (HexDigitValue(data[pos + 4]) | HexDigitValue(data[pos + 5])) < 0) {
      break;
    }
    pos += 6;
  }
  return pos;
}

// The character of the damaged UTF-8 sequence whose lead byte `lead` was
// read from the byte escape at run[pos]: the number of escapes it takes (2
// to 4), or 0 when the escapes that follow do not complete a well-formed
// sequence. The byte ranges are utf8::Decode's, checked escape by escape, so
// that the usual case reads each escape once and stops at the first misfit.
// Always inlined: it is the decoder's inner loop, and a call for every
// character costs a third of the decoding time.
[[gnu::always_inline]] inline size_t DamagedSequenceAt(std::string_view run,
                                                       size_t pos, int lead,
                                                       char32_t* code_point) {
  // A continuation byte in range; a missing escape (-1) never is.
  const auto in = [](int byte, int low, int high) {
    return byte >= low && byte <= high;
  };
  if (lead < 0xC2 || lead > 0xF4) return 0;
  const int second = ByteEscapeAt(run, pos + 6);
  if (lead < 0xE0) {
    if (!in(second, 0x80, 0xBF)) return 0;
    *code_point = static_cast<char32_t>((lead & 0x1F) << 6 | (second & 0x3F));
    return 2;
  }
  if (lead < 0xF0) {
    const int low = lead == 0xE0 ? 0xA0 : 0x80;   // overlong
    const int high = lead == 0xED ? 0x9F : 0xBF;  // surrogates
    if (!in(second, low, high)) return 0;
    const int third = ByteEscapeAt(run, pos + 12);
    if (!in(third, 0x80, 0xBF)) return 0;
    *code_point = static_cast<char32_t>((lead & 0x0F) << 12 |
                                        (second & 0x3F) << 6 | (third & 0x3F));
    return 3;
  }
  const int low = lead == 0xF0 ? 0x90 : 0x80;   // overlong
  const int high = lead == 0xF4 ? 0x8F : 0xBF;  // above U+10FFFF
  if (!in(second, low, high)) return 0;
  const int third = ByteEscapeAt(run, pos + 12);
  if (!in(third, 0x80, 0xBF)) return 0;
  const int fourth = ByteEscapeAt(run, pos + 18);
  if (!in(fourth, 0x80, 0xBF)) return 0;
  *code_point =
      static_cast<char32_t>((lead & 0x07) << 18 | (second & 0x3F) << 12 |
                            (third & 0x3F) << 6 | (fourth & 0x3F));
  return 4;
}

}  // namespace run_decoder_internal

/// Decodes `run` and calls emit(char32_t) for each character it stands for
/// (a scalar value, or a lone surrogate code unit that the run wrote as an
/// escape). After an error, emitting stops, but the run is still scanned to
/// the end so that the counts describe all of it.
template <typename Emit>
RunDecodeResult DecodeRun(std::string_view run, Emit&& emit);

namespace run_decoder_internal {

enum Mode {
  kDecode,  // DecodeRun
  // Only whether the run is damaged and whether it can be converted, for the
  // repair pass's survey: once a damaged character is found, the byte
  // escapes after it are skipped six bytes at a time without being decoded.
  // Whatever they spell (more damage, or U+FFhh characters) is no error, and
  // since each is six bytes long the decoder, reading them one character at
  // a time, would reach the text after them at the same place. The counts
  // are then incomplete; damaged(), ok(), error and error_position are not.
  kJudge,
};

template <Mode kMode, typename Emit>
RunDecodeResult Decode(std::string_view run, Emit&& emit) {
  RunDecodeResult result;
  const auto fail = [&](RunError error, size_t pos) {
    if (result.ok()) {
      result.error = error;
      result.error_position = pos;
    }
  };
  // Inlined at every call: when the loop grows, GCC otherwise calls it out
  // of line for every character, which costs half again the decoding time.
  const auto put = [&](char32_t c) __attribute__((always_inline)) {
    if (result.ok()) emit(c);
  };

  size_t pos = 0;
  while (pos < run.size()) {
    const char c = run[pos];
    if (c == '\\') {
      // "\UFFhh" escapes are the bulk of a damaged run: those that spell a
      // well-formed multi-byte sequence are one damaged character, any other
      // is the character U+FFhh, as \U and four digits read it.
      if (const int byte = ByteEscapeAt(run, pos); byte >= 0) {
        if constexpr (kMode == kJudge) {
          if (result.damaged_characters > 0) {
            pos = SkipByteEscapes(run, pos + 6);
            continue;
          }
        }
        char32_t code_point;
        if (const size_t escapes =
                DamagedSequenceAt(run, pos, byte, &code_point)) {
          ++result.damaged_characters;
          put(code_point);
          pos += 6 * escapes;
        } else {
          put(0xFF00 | static_cast<char32_t>(byte));
          pos += 6;
        }
        continue;
      }
    }
    if (static_cast<unsigned char>(c) < 0x80 && c != '\\') {
      put(static_cast<char32_t>(c));  // ASCII, the usual raw text
      ++pos;
      continue;
    }
    if (c != '\\') {
      char32_t code_point;
      const size_t length = utf8::Decode(run, pos, &code_point);
      if (length == 0) {
        fail(RunError::kInvalidUtf8, pos);
        ++pos;
      } else {
        put(code_point);
        pos += length;
      }
      continue;
    }
    if (pos + 1 == run.size()) {  // the backslash of \" ends the run
      result.ends_in_quote_backslash = true;
      break;
    }
    const char next = run[pos + 1];
    if (next == 'U') {
      if (ByteEscapePrefixAt(run, pos)) {  // without two hex digits
        ++result.malformed_byte_escapes;
        fail(RunError::kIncompleteByteEscape, pos);
        pos += 4;
        continue;
      }
      // \U and up to four hexadecimal digits, as readers take it.
      size_t digits = 0;
      char32_t unit = 0;
      while (digits < 4 && pos + 2 + digits < run.size()) {
        const int value = HexDigitValue(run[pos + 2 + digits]);
        if (value < 0) break;
        unit = unit * 16 + static_cast<char32_t>(value);
        ++digits;
      }
      if (digits == 0) fail(RunError::kUnsupportedEscape, pos);
      put(unit);
      pos += 2 + digits;
      continue;
    }
    if (next >= '0' && next <= '7') {
      // Readers treat shorter octal forms and values from \200 up in their
      // own ways; only the plain three-digit ASCII form is taken.
      int value = 0;
      size_t digits = 0;
      while (digits < 3 && pos + 1 + digits < run.size() &&
             run[pos + 1 + digits] >= '0' && run[pos + 1 + digits] <= '7') {
        value = value * 8 + (run[pos + 1 + digits] - '0');
        ++digits;
      }
      if (digits != 3 || value >= 0x80) {
        fail(RunError::kUnsupportedEscape, pos);
      }
      put(static_cast<char32_t>(value));
      pos += 1 + digits;
      continue;
    }
    char32_t control = 0;
    switch (next) {
      case 'a':
        control = 0x07;
        break;
      case 'b':
        control = 0x08;
        break;
      case 'f':
        control = 0x0C;
        break;
      case 'n':
        control = 0x0A;
        break;
      case 'r':
        control = 0x0D;
        break;
      case 't':
        control = 0x09;
        break;
      case 'v':
        control = 0x0B;
        break;
      default:
        break;
    }
    if (control != 0) {
      put(control);
      pos += 2;
      continue;
    }
    // Any other escaped character stands for itself.
    char32_t code_point;
    const size_t length = utf8::Decode(run, pos + 1, &code_point);
    if (length == 0) {
      fail(RunError::kInvalidUtf8, pos + 1);
      pos += 2;
    } else {
      put(code_point);
      pos += 1 + length;
    }
  }
  return result;
}

}  // namespace run_decoder_internal

template <typename Emit>
RunDecodeResult DecodeRun(std::string_view run, Emit&& emit) {
  return run_decoder_internal::Decode<run_decoder_internal::kDecode>(
      run, std::forward<Emit>(emit));
}

}  // namespace repair

#endif  // QUILLMEND_REPAIR_RUN_DECODER_H_
