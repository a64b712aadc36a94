#include "repair/pass/code_page.h"

#include <algorithm>
#include <array>
#include <utility>

#include "repair/pass/unicode_escape.h"
#include "repair/pass/utf8.h"

namespace repair {

namespace {

using PageTable = std::array<char16_t, 128>;  // bytes 80-FF

// ISO 8859-1: each byte is the code point of the same value, C1 controls at
// 80-9F included.
constexpr PageTable kLatin1 = [] {
  PageTable table{};
  for (size_t i = 0; i < table.size(); ++i) {
    table[i] = static_cast<char16_t>(0x80 + i);
  }
  return table;
}();

// Microsoft's mapping of Windows-1252. Bytes 81, 8D, 8F, 90 and 9D are
// undefined, and Windows reads them as the C1 controls of the same value:
// Korean text misread there holds them (U+C77C is EC 9D BC).
constexpr PageTable kWindows1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,  // B8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,  // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,  // C8
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,  // D0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,  // D8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,  // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,  // E8
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,  // F0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,  // F8
};

// Apple's mapping of Mac OS Roman, as of Mac OS 8.5: DB is the euro sign
// (the currency sign before), F0 the Apple logo in the private use area.
constexpr PageTable kMacRoman = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,  // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,  // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,  // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,  // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,  // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // F8
};

// In the order of CodePage.
constexpr std::array<const PageTable*, 3> kPages = {&kLatin1, &kWindows1252,
                                                    &kMacRoman};

constexpr size_t IndexOf(CodePage page) { return static_cast<size_t>(page); }

// The way back: one entry per character that some page has, with its byte
// in each page (0 where the page lacks it), sorted by code point for a
// binary search. Made from the tables above when compiling, so that the two
// ways cannot disagree.
struct Entry {
  char16_t code_point;
  std::array<unsigned char, 3> bytes;  // by CodePage; 0: not in the page
};

constexpr size_t CountCharacters() {
  std::array<char16_t, 3 * 128> all{};
  size_t count = 0;
  for (const PageTable* page : kPages) {
    for (const char16_t c : *page) all[count++] = c;
  }
  std::sort(all.begin(), all.end());
  return static_cast<size_t>(std::unique(all.begin(), all.end()) - all.begin());
}

constexpr auto kEntries = [] {
  std::array<Entry, CountCharacters()> entries{};
  size_t count = 0;
  for (size_t page = 0; page < kPages.size(); ++page) {
    for (size_t i = 0; i < 128; ++i) {
      const char16_t c = (*kPages[page])[i];
      size_t at = 0;
      while (at < count && entries[at].code_point != c) ++at;
      if (at == count) entries[count++].code_point = c;
      entries[at].bytes[page] = static_cast<unsigned char>(0x80 + i);
    }
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) {
              return a.code_point < b.code_point;
            });
  return entries;
}();

// Latin-1 has every code point U+0080-U+00FF, so they are the first 128
// entries, in order: the characters of most misreadings are found by index.
constexpr bool kLatin1First = [] {
  for (size_t i = 0; i < 128; ++i) {
    if (kEntries[i].code_point != 0x80 + i) return false;
  }
  return true;
}();
static_assert(kLatin1First);

// The entry of a code point, or null when no page has it.
inline const Entry* Find(char32_t code_point) {
  if (code_point < 0x80) return nullptr;
  if (code_point <= 0xFF) return &kEntries[code_point - 0x80];
  if (code_point > kEntries.back().code_point) return nullptr;
  const auto it = std::lower_bound(
      kEntries.begin() + 128, kEntries.end(), code_point,
      [](const Entry& entry, char32_t c) { return entry.code_point < c; });
  return it != kEntries.end() && it->code_point == code_point ? &*it : nullptr;
}

// The bytes that one page reads as the characters so far, and whether they
// can still begin well-formed UTF-8: each byte is checked for being a lead
// byte or a continuation as it comes, so that genuine text ("é" alone, "ção")
// is refused at its second character. The finer limits (overlongs,
// surrogates, the end of Unicode) are the final decoding's.
class Candidate {
 public:
  bool alive() const { return alive_; }
  bool complete() const { return alive_ && pending_ == 0; }
  std::string_view bytes() const { return bytes_; }
  std::string TakeBytes() { return std::move(bytes_); }

  void Push(unsigned char byte) {
    if (!alive_) return;
    if (pending_ > 0) {
      if (byte > 0xBF) alive_ = false;  // no byte of a page is below 80
      --pending_;
    } else if (byte >= 0xC2 && byte <= 0xDF) {
      pending_ = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      pending_ = 2;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      pending_ = 3;
    } else {
      alive_ = false;
    }
    if (alive_) bytes_.push_back(static_cast<char>(byte));
  }

  void Drop() { alive_ = false; }

 private:
  bool alive_ = true;
  int pending_ = 0;  // continuation bytes still to come
  std::string bytes_;
};

bool IsNoncharacter(char32_t c) {
  return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// Punctuation that genuine text puts right after a word: the no-break space
// of French typography, guillemets, quotation marks, the ellipsis, dashes,
// and the marks of trade names.
bool FollowsWords(char32_t c) {
  switch (c) {
    case 0x00A0: case 0x00AB: case 0x00BB: case 0x2039: case 0x203A:
    case 0x201C: case 0x201D: case 0x2018: case 0x2019: case 0x2026:
    case 0x2013: case 0x2014: case 0x2122: case 0x00AE: case 0x00A9:
      return true;
    default:
      return false;
  }
}

// Whether every character of `characters` after its first follows words.
bool IsWordEnd(std::string_view characters) {
  char32_t c;
  size_t pos = utf8::Decode(characters, 0, &c);
  while (pos < characters.size()) {
    const size_t length = utf8::Decode(characters, pos, &c);
    if (length == 0 || !FollowsWords(c)) return false;
    pos += length;
  }
  return true;
}

// Whether `bytes`, complete UTF-8 sequences of bytes 80-FF that one page has
// for `characters`, count as their misreading (the rules in the header).
// What they stand for is never ASCII, as no byte is below 80.
bool IsEvidence(std::string_view bytes, std::string_view characters) {
  size_t count = 0;
  size_t longest = 0;
  char32_t first = 0;
  for (size_t pos = 0; pos < bytes.size(); ++count) {
    char32_t c;
    const size_t length = utf8::Decode(bytes, pos, &c);
    if (length == 0) return false;
    if (c <= 0x9F || IsNoncharacter(c) || (c >= 0xFF00 && c <= 0xFFFF)) {
      return false;
    }
    if (count == 0) first = c;
    longest = std::max(longest, length);
    pos += length;
  }
  if (count != 1) return count > 1;
  if (longest == 2) return first <= 0xFF;
  return !IsWordEnd(characters);
}

// The escape \UXXXX at text[pos]: returns its length and stores its code
// unit, or returns 0 when there is none.
size_t EscapeAt(std::string_view text, size_t pos, char32_t* unit) {
  if (text.size() - pos < 6 || text[pos] != '\\' || text[pos + 1] != 'U') {
    return 0;
  }
  char32_t value = 0;
  for (size_t i = 2; i < 6; ++i) {
    const int digit = HexDigitValue(text[pos + i]);
    if (digit < 0) return 0;
    value = value << 4 | static_cast<char32_t>(digit);
  }
  *unit = value;
  return 6;
}

}  // namespace

std::string_view NameOf(CodePage page) {
  switch (page) {
    case CodePage::kLatin1:
      return "Latin-1";
    case CodePage::kWindows1252:
      return "Windows-1252";
    case CodePage::kMacRoman:
      return "MacRoman";
  }
  return "";
}

bool MayBeginMisreading(char32_t first) {
  const Entry* entry = Find(first);
  if (entry == nullptr) return false;
  for (const unsigned char byte : entry->bytes) {
    if (byte >= 0xC2 && byte <= 0xF4) return true;  // a lead byte of UTF-8
  }
  return false;
}

std::optional<Misreading> ReadBack(std::string_view characters) {
  // Latin-1 and Windows-1252 agree on every byte that both define (A0-FF,
  // and 81, 8D, 8F, 90, 9D as C1 controls), so one candidate serves both,
  // and each of the two is only remembered to be possible or not.
  Candidate western, mac;
  bool latin1 = true, windows1252 = true;
  for (size_t pos = 0; pos < characters.size();) {
    char32_t c;
    const size_t length = utf8::Decode(characters, pos, &c);
    if (length == 0) return std::nullopt;
    pos += length;
    const Entry* entry = Find(c);
    if (entry == nullptr) return std::nullopt;
    const auto byte = [&](CodePage page) {
      return entry->bytes[IndexOf(page)];
    };
    latin1 = latin1 && byte(CodePage::kLatin1) != 0;
    windows1252 = windows1252 && byte(CodePage::kWindows1252) != 0;
    if (latin1 || windows1252) {
      western.Push(byte(latin1 ? CodePage::kLatin1 : CodePage::kWindows1252));
    } else {
      western.Drop();
    }
    if (byte(CodePage::kMacRoman) != 0) {
      mac.Push(byte(CodePage::kMacRoman));
    } else {
      mac.Drop();
    }
    if (!western.alive() && !mac.alive()) return std::nullopt;
  }
  if (western.complete() && IsEvidence(western.bytes(), characters)) {
    return Misreading{latin1 ? CodePage::kLatin1 : CodePage::kWindows1252,
                      western.TakeBytes()};
  }
  if (mac.complete() && IsEvidence(mac.bytes(), characters)) {
    return Misreading{CodePage::kMacRoman, mac.TakeBytes()};
  }
  return std::nullopt;
}

size_t CodePageStretchAt(std::string_view text, size_t pos, bool escaped,
                         std::string* characters) {
  while (pos < text.size()) {
    char32_t c;
    // Every character of the pages is in the Basic Multilingual Plane and
    // none is a surrogate, so one escape is one character.
    const size_t length =
        escaped ? EscapeAt(text, pos, &c) : utf8::Decode(text, pos, &c);
    if (length == 0 || Find(c) == nullptr) break;
    utf8::Append(c, characters);
    pos += length;
  }
  return pos;
}

}  // namespace repair
