// The repair written plainly and without regard to speed: the reference that
// the tests hold the fast pass to (like simdutf's tests/reference/). It
// reads like the definitions in damaged_run.h and repair_pass.h, one byte and one unit at a time, with
// copies of its own of the small helpers, so that a change to the fast code
// can never change the reference with it.

#ifndef QUILLMEND_TESTS_REFERENCE_REPAIR_REFERENCE_H_
#define QUILLMEND_TESTS_REFERENCE_REPAIR_REFERENCE_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "repair/pass/code_page.h"
#include "repair/pass/repair_pass.h"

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

// The characters of `utf8`, if it is well-formed from end to end.
inline bool DecodeAll(std::string_view utf8, std::u32string* characters) {
  for (size_t at = 0; at < utf8.size();) {
    char32_t code_point = 0;
    const size_t length = DecodeUtf8(utf8, at, &code_point);
    if (length == 0) return false;
    *characters += code_point;
    at += length;
  }
  return true;
}

inline int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

inline int ByteEscapeAt(std::string_view run, size_t pos) {
  if (run.size() - pos < 6 || run[pos] != '\\' || run[pos + 1] != 'U') return -1;
  for (const size_t f : {pos + 2, pos + 3}) {
    if (run[f] != 'F' && run[f] != 'f') return -1;
  }
  const int high = HexValue(run[pos + 4]);
  const int low = HexValue(run[pos + 5]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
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

/// The unit of a run at document[pos] (damaged_run.h): its length (6
/// for \UFFhh or \Uffhh, 3 for a raw U+FF00-U+FFFF), its byte in *byte; 0
/// for none.
inline size_t UnitAt(std::string_view document, size_t pos, bool raw,
                     int* byte) {
  if (!raw) {
    *byte = ByteEscapeAt(document, pos);
    return *byte < 0 ? 0 : 6;
  }
  if (document.size() - pos < 3) return 0;
  const auto b0 = static_cast<unsigned char>(document[pos]);
  const auto b1 = static_cast<unsigned char>(document[pos + 1]);
  const auto b2 = static_cast<unsigned char>(document[pos + 2]);
  if (b0 != 0xEF || b1 < 0xBC || b1 > 0xBF || b2 < 0x80 || b2 > 0xBF) return 0;
  *byte = (b1 - 0xBC) * 64 + (b2 - 0x80);
  return 3;
}

/// The run's text as an editor shows it: U+FFhh for each byte, at most 40.
inline std::string Shown(const std::vector<int>& bytes) {
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == RepairReport::kMaxShownCharacters) return text + "\xE2\x80\xA6";
    text += '\xEF';
    text += static_cast<char>(0xBC + bytes[i] / 64);
    text += static_cast<char>(0x80 + bytes[i] % 64);
  }
  return text;
}

/// The repaired copy of `document` and what was found, as repair_pass.h
/// defines them.
inline std::string RepairDocument(std::string_view document,
                                  RepairReport* report) {
  *report = RepairReport();
  std::string copy;
  size_t copied = 0;
  size_t pos = 0;
  while (pos < document.size()) {
    // A run starts at an escape that is no escaped backslash's second
    // half, or at a raw unit.
    int byte;
    const bool raw = UnitAt(document, pos, true, &byte) != 0;
    if (!raw) {
      size_t backslashes = 0;
      if (UnitAt(document, pos, false, &byte) != 0) {
        while (backslashes < pos && document[pos - 1 - backslashes] == '\\') {
          ++backslashes;
        }
      }
      if (UnitAt(document, pos, false, &byte) == 0 || backslashes % 2 == 1) {
        ++pos;
        continue;
      }
    }
    const size_t start = pos;
    std::vector<int> bytes;
    // The units of the first form, then, if the other form follows, units
    // of either form: a mixed run.
    bool mixed = false;
    for (;;) {
      size_t length = UnitAt(document, pos, raw, &byte);
      if (length == 0 && (mixed || UnitAt(document, pos, !raw, &byte) != 0)) {
        mixed = true;
        length = UnitAt(document, pos, false, &byte);
        if (length == 0) length = UnitAt(document, pos, true, &byte);
      }
      if (length == 0) break;
      bytes.push_back(byte);
      pos += length;
    }
    // Looks damaged: a lead byte right before a continuation byte.
    bool looks_damaged = false;
    bool all_high = true;
    std::string utf8;
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] >= 0xC0 && i + 1 < bytes.size() && bytes[i + 1] >= 0x80 &&
          bytes[i + 1] <= 0xBF) {
        looks_damaged = true;
      }
      if (bytes[i] < 0x80) all_high = false;
      utf8 += static_cast<char>(bytes[i]);
    }
    if (!looks_damaged) continue;
    ++report->runs_found;
    std::u32string characters;
    if (!all_high || mixed || !DecodeAll(utf8, &characters)) {
      ++report->runs_left;
      if (report->left_runs.size() < RepairReport::kMaxLeftRunDetails) {
        report->left_runs.push_back({LineOf(document, start), Shown(bytes), start, {}});
      }
      continue;
    }
    // Layers: while what the run stands for is U+FFhh characters only, whose
    // bytes are the writer's output again, it stands for what those bytes
    // decode to; while it is UTF-8 read in a code page (which
    // code_page_test holds to its rules), for what that read back gives.
    for (;;) {
      std::string below;
      bool writers = !characters.empty();
      for (const char32_t c : characters) {
        if (c < 0xFF00 || c > 0xFFFF || (c & 0xFF) < 0x80) writers = false;
        below += static_cast<char>(c & 0xFF);
      }
      if (!writers) {
        const std::optional<Misreading> misreading = ReadBack(utf8);
        if (!misreading) break;
        below = misreading->text;
      }
      std::u32string decoded;
      if (!DecodeAll(below, &decoded)) break;
      characters = decoded;
      utf8 = below;
    }
    ++report->runs_repaired;
    copy += WithLineFeeds(document.substr(copied, start - copied));
    if (raw) {
      copy += utf8;
    } else {
      for (const char32_t c : characters) AppendEscape(c, &copy);
    }
    copied = pos;
  }
  copy += WithLineFeeds(document.substr(copied));
  copy += "\n";
  return copy;
}

}  // namespace repair::reference

#endif  // QUILLMEND_TESTS_REFERENCE_REPAIR_REFERENCE_H_
