// Text helpers shared by the tests: damaging text the way the broken writer
// did, and random text of the kinds type designers write.

#ifndef QUILLMEND_TESTS_TEST_TEXT_H_
#define QUILLMEND_TESTS_TEST_TEXT_H_

#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "repair/pass/byte_sink.h"
#include "repair/pass/line_endings.h"
#include "repair/pass/repair_pass.h"

namespace repair::test {

/// The repaired copy of `document` as a string, with its report.
inline std::string RepairDocument(std::string_view document,
                                  RepairReport* report = nullptr) {
  std::string repaired;
  StringSink sink(&repaired);
  const RepairReport result = RepairText(document, &sink);
  if (report != nullptr) *report = result;
  return repaired;
}

/// `text` with its line endings turned into line feeds.
inline std::string WithLineFeeds(std::string_view text) {
  std::string result;
  StringSink sink(&result);
  BlockWriter writer(&sink);
  WriteWithLineFeeds(text, &writer);
  writer.Flush();
  return result;
}

/// Each byte of every character outside ASCII written as "\UFF" and its two
/// hexadecimal digits; ASCII kept.
inline std::string Damage(std::string_view utf8) {
  std::string damaged;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      damaged.push_back(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\UFF%02X", byte);
      damaged += escape;
    }
  }
  return damaged;
}

/// The same damage as a current editor saves it again: each byte of every
/// character outside ASCII as the raw character U+FFhh; ASCII kept.
inline std::string DamageRaw(std::string_view utf8) {
  std::string damaged;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      damaged.push_back(c);
      continue;
    }
    damaged.push_back('\xEF');
    damaged.push_back(static_cast<char>(0xBC | byte >> 6));
    damaged.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
  }
  return damaged;
}

/// Each character outside ASCII of well-formed UTF-8 as the format writes
/// it: "\U" and four upper-case hexadecimal digits per UTF-16 code unit, so
/// U+1F600 as the pair \UD83D\UDE00; ASCII kept.
inline std::string Escape(std::string_view utf8) {
  std::string escaped;
  const auto put_unit = [&](unsigned unit) {
    char escape[16];
    std::snprintf(escape, sizeof escape, "\\U%04X", unit);
    escaped += escape;
  };
  for (size_t pos = 0; pos < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    if (lead < 0x80) {
      escaped.push_back(utf8[pos++]);
      continue;
    }
    const size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    unsigned code_point = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
      code_point = code_point << 6 | (static_cast<unsigned char>(utf8[pos + i]) & 0x3F);
    }
    if (code_point < 0x10000) {
      put_unit(code_point);
    } else {
      put_unit(0xD800 + ((code_point - 0x10000) >> 10));
      put_unit(0xDC00 + ((code_point - 0x10000) & 0x3FF));
    }
    pos += length;
  }
  return escaped;
}

/// Random UTF-8 text of `length` characters: Japanese, accented Latin,
/// emoji, fullwidth and halfwidth forms, and printable ASCII other than the
/// backslash and both quotes.
inline std::string RandomText(std::mt19937* random, size_t length) {
  static const char* const kCharacters[] = {
      "\xE3\x81\x82", "\xE3\x82\x93", "\xE6\x98\x8E", "\xE6\x9C\x9D",  // あん明朝
      "\xE3\x80\x8C", "\xE3\x80\x8D", "\xE3\x80\x82",                  // 「」。
      "\xC3\xA9", "\xC3\xB4", "\xC5\x99", "\xC2\xA9",                  // é ô ř ©
      "\xE2\x80\x9C", "\xE2\x80\x94",                                  // “ —
      "\xF0\x9F\x98\x80", "\xF0\x9F\x91\x8D", "\xF4\x8F\xBF\xBF",      // 😀 👍 U+10FFFF
      "\xEF\xBC\x81", "\xEF\xBC\xA1", "\xEF\xBD\xB6", "\xEF\xBF\xA3",  // ！Ａｶ￣
      "\xEF\xBF\xBD",                                                  // U+FFFD
      "a", "Z", "0", " ", ";", "(", ")", "-", "_", ",", ".", "{",
  };
  constexpr size_t kCount = sizeof kCharacters / sizeof kCharacters[0];
  std::uniform_int_distribution<size_t> pick(0, kCount - 1);
  std::string text;
  for (size_t i = 0; i < length; ++i) text += kCharacters[pick(*random)];
  return text;
}

}  // namespace repair::test

#endif  // QUILLMEND_TESTS_TEST_TEXT_H_
