// The repair as first written, plainly and without regard to speed: the
// reference that the tests hold the fast pass and decoder to (like simdutf's
// tests/reference/). It reads like the definitions in run_decoder.h and
// repair_pass.h, one byte and one escape at a time, with copies of its own
// of the small helpers, so that a change to the fast code can never change
// the reference with it.

#ifndef QUILLMEND_TESTS_REFERENCE_REPAIR_REFERENCE_H_
#define QUILLMEND_TESTS_REFERENCE_REPAIR_REFERENCE_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "repair/repair_pass.h"
#include "repair/run_decoder.h"

namespace repair::reference {

inline size_t DecodeUtf8(std::string_view text, size_t pos,
                         char32_t* code_point) {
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
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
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

inline int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

inline int ByteEscapeAt(std::string_view run, size_t pos) {
  if (run.size() - pos < 6 || run.compare(pos, 4, "\\UFF") != 0) return -1;
  const int high = HexValue(run[pos + 4]);
  const int low = HexValue(run[pos + 5]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

inline size_t DamagedSequenceAt(std::string_view run, size_t pos,
                                char32_t* code_point) {
  char bytes[4];
  size_t count = 0;
  for (; count < 4; ++count) {
    const int byte = ByteEscapeAt(run, pos + 6 * count);
    if (byte < 0x80) break;
    bytes[count] = static_cast<char>(byte);
  }
  if (count < 2) return 0;
  const size_t length =
      DecodeUtf8(std::string_view(bytes, count), 0, code_point);
  return length >= 2 ? length : 0;
}

/// The run's characters, and the counts and first error of run_decoder.h.
inline RunDecodeResult DecodeRun(std::string_view run,
                                 std::u32string* characters) {
  RunDecodeResult result;
  const auto fail = [&](RunError error, size_t pos) {
    if (result.ok()) {
      result.error = error;
      result.error_position = pos;
    }
  };
  const auto put = [&](char32_t c) {
    if (result.ok()) characters->push_back(c);
  };
  size_t pos = 0;
  while (pos < run.size()) {
    const char c = run[pos];
    if (c != '\\') {
      char32_t code_point;
      const size_t length = DecodeUtf8(run, pos, &code_point);
      if (length == 0) {
        fail(RunError::kInvalidUtf8, pos);
        ++pos;
      } else {
        put(code_point);
        pos += length;
      }
      continue;
    }
    if (pos + 1 == run.size()) {
      result.ends_in_quote_backslash = true;
      break;
    }
    const char next = run[pos + 1];
    if (next == 'U') {
      if (run.compare(pos, 4, "\\UFF") == 0) {
        char32_t code_point;
        if (const size_t escapes = DamagedSequenceAt(run, pos, &code_point)) {
          ++result.damaged_characters;
          put(code_point);
          pos += 6 * escapes;
          continue;
        }
        if (ByteEscapeAt(run, pos) < 0) {
          ++result.malformed_byte_escapes;
          fail(RunError::kIncompleteByteEscape, pos);
          pos += 4;
          continue;
        }
      }
      size_t digits = 0;
      char32_t unit = 0;
      while (digits < 4 && pos + 2 + digits < run.size()) {
        const int value = HexValue(run[pos + 2 + digits]);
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
      int value = 0;
      size_t digits = 0;
      while (digits < 3 && pos + 1 + digits < run.size() &&
             run[pos + 1 + digits] >= '0' && run[pos + 1 + digits] <= '7') {
        value = value * 8 + (run[pos + 1 + digits] - '0');
        ++digits;
      }
      if (digits != 3 || value >= 0x80) fail(RunError::kUnsupportedEscape, pos);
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
    char32_t code_point;
    const size_t length = DecodeUtf8(run, pos + 1, &code_point);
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

inline void AppendEscape(char32_t code_point, std::string* out) {
  const auto append_unit = [out](char32_t unit) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    *out += "\\U";
    for (int shift = 12; shift >= 0; shift -= 4) {
      out->push_back(kHexDigits[(unit >> shift) & 0xF]);
    }
  };
  if (code_point < 0x10000) {
    append_unit(code_point);
  } else {
    append_unit(0xD800 + ((code_point - 0x10000) >> 10));
    append_unit(0xDC00 + ((code_point - 0x10000) & 0x3FF));
  }
}

/// The escapes of a run, or empty when it cannot be converted.
inline std::string ConvertRun(std::string_view run) {
  std::u32string characters;
  const RunDecodeResult result = DecodeRun(run, &characters);
  if (!result.ok()) return {};
  std::string escapes;
  for (const char32_t c : characters) AppendEscape(c, &escapes);
  if (result.ends_in_quote_backslash) escapes += "\\";
  return escapes;
}

inline std::string WithLineFeeds(std::string_view text) {
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      result += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

inline size_t LineOf(std::string_view document, size_t pos) {
  const std::string before = WithLineFeeds(document.substr(0, pos));
  size_t line = 1;
  for (const char c : before) line += c == '\n';
  // A CR LF pair split by `pos` was counted at its CR.
  if (pos > 0 && document[pos - 1] == '\r' && pos < document.size() &&
      document[pos] == '\n') {
    --line;
  }
  return line;
}

/// The repaired copy of `document` and what was found, as repair_pass.h
/// defines them.
inline std::string RepairDocument(std::string_view document,
                                  RepairReport* report) {
  *report = RepairReport();
  std::string copy;
  size_t copied = 0;
  size_t search = 0;
  for (;;) {
    const size_t start = document.find("\\UFF", search);
    if (start == std::string_view::npos) break;
    const size_t body = start + 4;
    if (body == document.size()) break;
    size_t backslashes = 0;
    while (backslashes < start && document[start - 1 - backslashes] == '\\') {
      ++backslashes;
    }
    if (document[body] == '"' || backslashes % 2 == 1) {
      search = body;
      continue;
    }
    size_t end = document.find('"', body);
    if (end == std::string_view::npos) end = document.size();
    search = end;
    const std::string run = WithLineFeeds(document.substr(start, end - start));
    std::u32string ignored;
    const RunDecodeResult inspected = DecodeRun(run, &ignored);
    if (!inspected.damaged()) continue;
    ++report->runs_found;
    if (!inspected.ok()) {
      ++report->runs_left;
      if (report->left_runs.size() < RepairReport::kMaxLeftRunDetails) {
        report->left_runs.push_back({LineOf(document, start), inspected.error});
      }
      continue;
    }
    ++report->runs_repaired;
    copy += WithLineFeeds(document.substr(copied, start - copied));
    copy += ConvertRun(run);
    copied = end;
  }
  copy += WithLineFeeds(document.substr(copied));
  copy += "\n";
  return copy;
}

}  // namespace repair::reference

#endif  // QUILLMEND_TESTS_REFERENCE_REPAIR_REFERENCE_H_
