#include "repair/pass/code_page.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "repair/pass/utf8.h"

namespace repair {
namespace {

// The pages a second time, as published by their vendors, to make
// misreadings with, apart from the code under test: Latin-1 is the first 256
// code points; Windows-1252 differs at 80-9F only, where 81, 8D, 8F, 90 and
// 9D are undefined and read as the C1 controls; MacRoman differs from 80 up.
constexpr std::u16string_view kWindows1252From80 =
    u"\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021"
    u"\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F"
    u"\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014"
    u"\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178";
constexpr std::u16string_view kMacRomanFrom80 =
    u"\u00C4\u00C5\u00C7\u00C9\u00D1\u00D6\u00DC\u00E1"
    u"\u00E0\u00E2\u00E4\u00E3\u00E5\u00E7\u00E9\u00E8"
    u"\u00EA\u00EB\u00ED\u00EC\u00EE\u00EF\u00F1\u00F3"
    u"\u00F2\u00F4\u00F6\u00F5\u00FA\u00F9\u00FB\u00FC"
    u"\u2020\u00B0\u00A2\u00A3\u00A7\u2022\u00B6\u00DF"
    u"\u00AE\u00A9\u2122\u00B4\u00A8\u2260\u00C6\u00D8"
    u"\u221E\u00B1\u2264\u2265\u00A5\u00B5\u2202\u2211"
    u"\u220F\u03C0\u222B\u00AA\u00BA\u03A9\u00E6\u00F8"
    u"\u00BF\u00A1\u00AC\u221A\u0192\u2248\u2206\u00AB"
    u"\u00BB\u2026\u00A0\u00C0\u00C3\u00D5\u0152\u0153"
    u"\u2013\u2014\u201C\u201D\u2018\u2019\u00F7\u25CA"
    u"\u00FF\u0178\u2044\u20AC\u2039\u203A\uFB01\uFB02"
    u"\u2021\u00B7\u201A\u201E\u2030\u00C2\u00CA\u00C1"
    u"\u00CB\u00C8\u00CD\u00CE\u00CF\u00CC\u00D3\u00D4"
    u"\uF8FF\u00D2\u00DA\u00DB\u00D9\u0131\u02C6\u02DC"
    u"\u00AF\u02D8\u02D9\u02DA\u00B8\u02DD\u02DB\u02C7";

char32_t CharacterOf(CodePage page, unsigned char byte) {
  if (page == CodePage::kMacRoman) return kMacRomanFrom80[byte - 0x80];
  if (page == CodePage::kWindows1252 && byte < 0xA0) {
    return kWindows1252From80[byte - 0x80];
  }
  return byte;
}

// `text` (UTF-8) as read in `page`: each byte of a character outside ASCII
// becomes the page's character for it; ASCII stays.
std::string Misread(std::string_view text, CodePage page) {
  std::string misread;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      misread.push_back(c);
    } else {
      utf8::Append(CharacterOf(page, byte), &misread);
    }
  }
  return misread;
}

// The page that ReadBack names for a misreading in `page`: Latin-1 and
// Windows-1252 give the same characters for every byte outside 80-9F, and
// then the first of them is named.
CodePage NamedPage(std::string_view text, CodePage page) {
  if (page != CodePage::kWindows1252) return page;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 && byte < 0xA0 && CharacterOf(page, byte) != byte) {
      return page;
    }
  }
  return CodePage::kLatin1;
}

constexpr CodePage kPages[] = {CodePage::kLatin1, CodePage::kWindows1252,
                               CodePage::kMacRoman};

TEST(CodePage, GenuineTextIsNotAMisreading) {
  // Stretches of characters of the pages as genuine text holds them, each
  // with what its bytes are in the page that comes closest. Tried beside
  // these, in words and sentences, and found not to count either: French
  // (naïve, Noël, cœur, «École», L'ÉTÉ…), Portuguese (ação, ações, SÃO,
  // NÃO, «maçã»), Spanish (¿Qué?, ¡Olé!, «AÑO», PINGÜINO), German (Größe,
  // Straße, »Spaß«, „Über“), Polish (Zażółć gęślą jaźń, „Łódź”), Czech
  // (Příliš žluťoučký kůň, úžas, výš), Turkish (çıkış, ÇÖZÜM, IĞDIR),
  // Vietnamese (Tiếng Việt, Hà Nội, “Đà Lạt”), Greek (Ελληνικά, 2π),
  // Russian (Русский язык, «Ёлка»), Nordic (blåbærsyltetøy, Þórður, með“),
  // Catalan (col·lecció), and typographic punctuation alone and in pairs
  // (“ ” ‘ ’ – — … € ™ ° × «» ‹› †‡ ½ §¶).
  //
  // Genuine text that does count, rare and left so: a capital word that
  // ends in Ã right before a closing mark (AMANHÃ”, IRMÃ…, MAÇÃ» read as
  // Ô, Å, û: the commonest misreadings of those letters), and in MacRoman
  // a low quotation mark before two vowels („Öö, U+315A) and √π (ù).
  struct Case {
    const char* text;
    const char* why;
  };
  const Case kCases[] = {
      {"", "nothing"},
      {"\u00E9", "e-acute alone: E9 is cut, 8E (MacRoman) a continuation"},
      {"\u00C3", "A-tilde of SAO: C3 is cut"},
      {"\u00E7\u00E3", "-cao: E7 E3, a lead byte after a lead byte"},
      {"\u00C7\u00C3", "-CAO: C7 C3"},
      {"\u00F6\u00DF", "Groesse: F6 DF"},
      {"\u00BB\u00C4", "German guillemet before A-umlaut: BB, a continuation"},
      {"\u00AB\u00C9", "French guillemet before E-acute: MacRoman C7 83, "
                       "U+01C3, outside U+00A0-U+00FF"},
      {"\u00AB\u00E9", "guillemet before e-acute: MacRoman C7 8E, U+01CE"},
      {"\u00C9\u00BB", "E-acute and a guillemet: C9 BB, U+027B"},
      {"\u00D1\u00BB", "ANO and a guillemet: D1 BB, U+047B"},
      {"\u00DF\u00BB", "Spass and a guillemet: DF BB, U+07FB"},
      {"\u00DF\u2014", "sharp s and an em dash: DF 97, U+07D7"},
      {"\u00CA\u00BB", "VOCE and a guillemet: CA BB, U+02BB"},
      {"\u00C4\u2026", "A-umlaut and an ellipsis: C4 85, U+0105 (also how a "
                       "lone a-ogonek is misread)"},
      {"\u00E9\u00A0\u00BB", "French 'ete' and a no-break space before the "
                             "guillemet: E9 A0 BB, U+983B alone"},
      {"\u00E0\u00A0\u00BB", "'voila' the same way: E0 A0 BB, U+083B"},
      {"\u00F4\u2026\u00A0\u00BB", "'Allo... ' the same way: F4 85 A0 BB, "
                                   "U+10583B alone"},
      {"\u00E9\u2026\u201D", "'cafe...' closed: E9 85 94, U+9154 alone"},
      {"\u00E9\u201D\u2014", "'cafe' closed, then a dash: U+9517 alone"},
      {"\u00E9\u00AE\u201D", "'Nestle' with a registered sign, closed: "
                             "E9 AE 94, U+9B94 alone"},
      {"\u00E9\u2122\u201D", "a trade mark sign the same way: U+9654"},
      {"\u00E9\u00A9\u201D", "a copyright sign the same way: U+9A54"},
      {"\u00E9\u00A0\u203A", "French single guillemets: E9 A0 9B, U+981B"},
      {"\u00E9\u2039\u00AB", "German guillemets, single in double: "
                               "E9 8B AB, U+92EB"},
      {"\u00E9\u00AB\u2014", "a German closing guillemet, a dash: U+9AD7"},
      {"\u00E9\u201C\u2014", "German closing quotation mark, a dash: "
                               "E9 93 97, U+94D7"},
      {"\u00E9\u2018\u2014", "the same, single: U+9457"},
      {"\u00E9\u2019\u201D", "English quotation marks, single in double: "
                               "U+9494"},
      {"\u00E9\u2013\u201D", "an en dash and a quotation mark: U+9594"},
      {"\u00E0\u00BB\u2026", "'la', a guillemet and an ellipsis: U+0EC5"},
      {"\u00E3\u2026\u201D", "Vietnamese 'da' (d-stroke is in no page) and "
                             "a closing ellipsis: E3 85 94, U+3154 alone"},
      {"\u00A1\u00BF", "Spanish marks: A1 BF, continuations"},
      {"\u00F3", "Polish o-acute alone: F3 is cut, 97 a continuation"},
      {"\u00FD\u0161", "Czech 'vys': FD is no lead byte"},
      {"\u00FA\u017E", "Czech 'uzas': FA"},
      {"\u00E7\u0131", "Turkish c-cedilla and dotless i: dotless i only in "
                       "MacRoman, where c-cedilla is 8D, a continuation"},
      {"\u03C0", "Greek pi (MacRoman only): B9, a continuation"},
      {"\u03A9", "Greek omega (MacRoman only): BD"},
      {"\u0416", "Cyrillic Zhe: in no page"},
      {"\u201C\u2018", "opening quotation marks: 93 91; MacRoman D2 D4"},
      {"\u2026\u201D", "ellipsis and a closing quotation mark"},
      {"\u201D\u2014", "closing quotation mark and an em dash"},
      {"\u20AC\u2122", "euro and trade mark: MacRoman DB AA, U+06EA"},
      {"\u00AB\u00BB", "guillemets: AB BB; MacRoman C7 C8"},
      {"\u00B0", "degree sign alone"},
      {"\u00D7", "multiplication sign alone"},
      // What a misreading never stands for.
      {"\u00C2\u0085", "C2 85, the C1 control U+0085"},
      {"\u00EF\u00BC\u0081", "EF BC 81, U+FF01: the broken writer's kind"},
      {"\u00EF\u00B7\u0090", "EF B7 90, the noncharacter U+FDD0"},
      {"\u00EF\u00BF\u00BE", "EF BF BE, the noncharacter U+FFFE"},
      {"\u00F0\u0178\u00BF\u00BE", "F0 9F BF BE, the noncharacter U+1FFFE"},
      // Bytes that are not well-formed UTF-8.
      {"\u00C0\u00AF", "C0 AF, an overlong '/'"},
      {"\u00E0\u0080\u0080", "E0 80 80, an overlong NUL"},
      {"\u00ED\u00A0\u0080", "ED A0 80, the surrogate U+D800"},
      {"\u00F4\u0090\u0080\u0080", "F4 90 80 80, above U+10FFFF"},
      {"\u00E3\u0081", "E3 81, a cut sequence"},
      {"\u00E3\u0081\u0082\u00E3", "a whole sequence, then a cut one"},
      {"\u00E3\u00C5\u201A", "E3 81 82 (U+3042) with each byte from another "
                             "page: Latin-1, MacRoman, Windows-1252"},
  };
  for (const Case& c : kCases) {
    const auto read = ReadBack(c.text);
    EXPECT_FALSE(read.has_value()) << c.why << ": " << read->text;
  }
}

TEST(CodePage, MisreadingsAreReadBack) {
  struct Case {
    const char* characters;
    CodePage page;
    const char* text;
  };
  const Case kCases[] = {
      // The commonest: one character of the Latin-1 Supplement.
      {"\u00C3\u00B1", CodePage::kLatin1, "\u00F1"},  // n-tilde
      {"\u00C2\u00B0", CodePage::kLatin1, "\u00B0"},  // degree sign
      {"\u00C2\u00A0", CodePage::kLatin1, "\u00A0"},  // no-break space
      {"\u00C3\u00A0", CodePage::kLatin1, "\u00E0"},  // a-grave
      {"\u00C3\u201D", CodePage::kWindows1252, "\u00D4"},  // O-circumflex
      {"\u221A\u00A9", CodePage::kMacRoman, "\u00E9"},  // e-acute
      // Several characters.
      {"\u00C3\u00B6\u00C3\u0178", CodePage::kWindows1252,
       "\u00F6\u00DF"},  // o-umlaut, sharp s
      {"\u00C5\u00BC\u00C3\u00B3\u00C5\u201A\u00C4\u2021",
       CodePage::kWindows1252, "\u017C\u00F3\u0142\u0107"},  // Polish
      {"\u00C2\u00AB\u00C2\u00A0", CodePage::kLatin1, "\u00AB\u00A0"},
      // Japanese and Chinese, Korean.
      {"\u00E3\u0081\u0082", CodePage::kLatin1, "\u3042"},
      {"\u00E3\u0081\u201A", CodePage::kWindows1252, "\u3042"},
      {"\u201E\u00C5\u00C7", CodePage::kMacRoman, "\u3042"},
      {"\u00E6\u2014\u00A5\u00E6\u0153\u00AC", CodePage::kWindows1252,
       "\u65E5\u672C"},
      // Korean in Windows-1252, through the C1 control for its undefined 9D.
      {"\u00EC\u009D\u00BC\u00EC\u0161\u201D\u00EC\u009D\u00BC",
       CodePage::kWindows1252, "\uC77C\uC694\uC77C"},
      {"\u00EC\u009D\u00BC", CodePage::kLatin1, "\uC77C"},
      // Emoji, four bytes; MacRoman's F0 is the Apple logo.
      {"\u00F0\u0178\u02DC\u20AC", CodePage::kWindows1252, "\U0001F600"},
      {"\uF8FF\u00FC\u00F2\u00C4", CodePage::kMacRoman, "\U0001F600"},
      // An ideograph alone whose misreading holds an em dash: the yen sign
      // after it follows no word.
      {"\u00E6\u2014\u00A5", CodePage::kWindows1252, "\u65E5"},
  };
  for (const Case& c : kCases) {
    const auto read = ReadBack(c.characters);
    ASSERT_TRUE(read.has_value()) << c.text;
    EXPECT_EQ(read->text, c.text);
    EXPECT_EQ(NameOf(read->code_page), NameOf(c.page)) << c.text;
  }
}

TEST(CodePage, EveryTextReadsBackThroughEveryPage) {
  const char* const kTexts[] = {
      "\u00E9", "\u00F1", "\u00FC", "\u00E7", "\u00B0", "\u00A9", "\u00A0",
      "\u00DF", "\u00D6", "\u00C9", "\u00C5", "\u00D4", "\u00FB", "\u00E0",
      "\u00FF",
      "\u017C\u00F3\u0142\u0107",                          // Polish
      "\u011B\u0161\u010D\u0159\u017E\u00FD\u00E1\u00ED",  // Czech
      "\u011F\u00FC\u015F\u0131\u00F6\u00E7",              // Turkish
      "\u1EC7",                                            // Vietnamese
      "\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC",  // Greek
      "\u0420\u0443\u0441\u0441\u043A\u0438\u0439",        // Russian
      "\u3042", "\u65E5\u672C\u8A9E", "\u4E2D\u6587",
      "\u3086\u3081\u307F\u660E\u671D",
      "\uC77C\uC694\uC77C", "\uD55C\uAD6D\uC5B4",
      "\U0001F600", "\U0001F44D\U0001F3FD",
      "\u20AC", "\u201C\u201D", "\u2014", "\u2026", "\u2122", "\u00AB\u00BB",
      "\u2713", "\uFB01", "\uF8FF", "\u0800", "\U00010000", "\U0010FFFD",
  };
  for (const char* text : kTexts) {
    for (const CodePage page : kPages) {
      const std::string characters = Misread(text, page);
      const auto read = ReadBack(characters);
      ASSERT_TRUE(read.has_value()) << text << " in " << NameOf(page);
      EXPECT_EQ(read->text, text) << NameOf(page);
      EXPECT_EQ(NameOf(read->code_page), NameOf(NamedPage(text, page)))
          << text;
    }
  }
}

// What a misreading never stands for: C1 controls, noncharacters, and the
// broken writer's U+FF00-U+FFFF.
bool IsExcluded(char32_t c) {
  return c <= 0x9F || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE ||
         (c >= 0xFF00 && c <= 0xFFFF);
}

// Every character in a misreading, which takes every byte of every page in
// its place: each through each page, alone and twice, is read back as
// itself, never as something else, except where an earlier page reads the
// same characters (U+0329 in MacRoman is the Latin-1 misreading of
// e-acute). Twice it always counts, as two characters are enough evidence;
// alone, the rules leave some, but never the ones that nothing genuine can
// imitate. Beyond U+1FFFF, where each plane is written as the one before
// but for its first bytes, a sample.
TEST(CodePage, EachCharacterReadsBackAsItself) {
  const auto alone_counts = [](char32_t c) {
    return (c >= 0xA0 && c <= 0xFF) || (c >= 0x3040 && c <= 0x30FF) ||
           (c >= 0x1F300 && c <= 0x1FAFF);
  };
  for (char32_t c = 0x80; c <= 0x10FFFF; c += c < 0x20000 ? 1 : 0x101) {
    if ((c >= 0xD800 && c <= 0xDFFF) || IsExcluded(c)) continue;
    const auto code_point = static_cast<uint32_t>(c);
    std::string text;
    utf8::Append(c, &text);
    const std::string twice = text + text;
    for (const CodePage page : kPages) {
      const CodePage named = NamedPage(text, page);
      for (const std::string& sent : {text, twice}) {
        const auto read = ReadBack(Misread(sent, page));
        if (!read.has_value()) {
          ASSERT_TRUE(sent == text && !alone_counts(c))
              << std::hex << code_point << " " << NameOf(page);
          continue;
        }
        if (read->code_page < named) continue;
        ASSERT_EQ(NameOf(read->code_page), NameOf(named))
            << std::hex << code_point;
        ASSERT_EQ(read->text, sent) << std::hex << code_point << " "
                                    << NameOf(page);
      }
    }
  }
}

// The characters that a misreading never stands for, twice so that they
// would count otherwise.
TEST(CodePage, ExcludedCharactersDoNotCount) {
  for (const char32_t c : {0x80, 0x85, 0x9F, 0xFDD0, 0xFDEF, 0xFFFE, 0xFFFF,
                           0x1FFFE, 0x10FFFF, 0xFF00, 0xFF01, 0xFFE3,
                           0xFFFD}) {
    std::string text;
    utf8::Append(c, &text);
    text += text;
    for (const CodePage page : kPages) {
      EXPECT_FALSE(ReadBack(Misread(text, page)).has_value())
          << std::hex << static_cast<uint32_t>(c) << " " << NameOf(page);
    }
  }
}

// Each stretch of `text` in one form that reads back replaced by what it
// stands for, as a repair does.
std::string ReadBackStretches(std::string_view text, bool escaped) {
  std::string result;
  for (size_t pos = 0; pos < text.size();) {
    std::string characters;
    const size_t end = CodePageStretchAt(text, pos, escaped, &characters);
    if (end == pos) {
      result.push_back(text[pos++]);
      continue;
    }
    const auto read = ReadBack(characters);
    result += read.has_value() ? read->text : text.substr(pos, end - pos);
    pos = end;
  }
  return result;
}

// Each character outside ASCII as an escape with lower-case digits.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (size_t pos = 0; pos < text.size();) {
    char32_t c = 0;
    const size_t length = utf8::Decode(text, pos, &c);
    if (length == 0) {
      ADD_FAILURE() << "not UTF-8: " << text;
      break;
    }
    if (c < 0x80) {
      escaped.push_back(static_cast<char>(c));
    } else {
      char escape[16];
      std::snprintf(escape, sizeof escape, "\\U%04x",
                    static_cast<unsigned>(c));
      escaped += escape;
    }
    pos += length;
  }
  return escaped;
}

TEST(CodePage, MisreadSentencesReadBackStretchByStretch) {
  const char* const kTexts[] = {
      "contrase\u00F1a",
      "Gr\u00F6\u00DFe",
      "S\u00E3o Paulo",
      "caf\u00E9 \u00AB\u00A0na\u00EFve\u00A0\u00BB",
      "\u017B\u00F3\u0142\u0107, \u00C6r\u00F8, \u00DE\u00F3r\u00F0ur",
      "Ti\u1EBFng Vi\u1EC7t",
      "\u201CQuoted\u201D \u2014 20 \u00B0C\u2026 5 \u00D7 3 \u20AC \u2122",
      "\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC",
      "\u3086\u3081\u307F\u660E\u671D Regular",
      "\uC77C\uC694\uC77C",
      "ok \U0001F600!",
  };
  for (const char* text : kTexts) {
    for (const CodePage page : kPages) {
      const std::string misread = Misread(text, page);
      EXPECT_EQ(ReadBackStretches(misread, false), text) << NameOf(page);
      EXPECT_EQ(ReadBackStretches(Escaped(misread), true), text)
          << NameOf(page);
    }
  }
}

TEST(CodePage, StretchOfRawCharacters) {
  struct Case {
    const char* text;
    size_t pos;
    size_t end;
    const char* characters;
  };
  const Case kCases[] = {
      {"contrase\u00C3\u00B1a", 8, 12, "\u00C3\u00B1"},  // stops at ASCII
      {"contrase\u00C3\u00B1a", 7, 7, ""},               // at ASCII: none
      {"\u00C3\u00B1", 0, 4, "\u00C3\u00B1"},            // the end of text
      {"\u00C3\u00B1\u3042", 0, 4, "\u00C3\u00B1"},      // a character no page has
      {"\u3042", 0, 0, ""},
      {"\u00EC\u009D\u00BC", 0, 6, "\u00EC\u009D\u00BC"},  // C1 of Latin-1
      {"\u221A\uF8FF\u2206", 0, 9, "\u221A\uF8FF\u2206"},  // MacRoman's own
      {"\u20AC\u0178", 0, 5, "\u20AC\u0178"},              // Windows-1252's
      {"\u00C3\xC3", 0, 2, "\u00C3"},    // invalid UTF-8: a cut sequence
      {"\u00C3\xFF", 0, 2, "\u00C3"},    // a byte that UTF-8 never has
      {"\u00C3\\U00B1", 0, 2, "\u00C3"},  // an escape is the other form
  };
  for (const Case& c : kCases) {
    std::string characters = "kept";
    EXPECT_EQ(CodePageStretchAt(c.text, c.pos, false, &characters), c.end)
        << c.text;
    EXPECT_EQ(characters, std::string("kept") + c.characters) << c.text;
  }
}

// Every character that a page has for a byte 80-FF, even those that no
// misreading holds (MacRoman's FF, as UTF-8 has no byte FF), is in a stretch.
TEST(CodePage, StretchHoldsEveryCharacterOfThePages) {
  for (const CodePage page : kPages) {
    std::string all;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
      utf8::Append(CharacterOf(page, static_cast<unsigned char>(byte)), &all);
    }
    std::string characters;
    EXPECT_EQ(CodePageStretchAt(all, 0, false, &characters), all.size())
        << NameOf(page);
    const std::string escaped = Escaped(all);
    characters.clear();
    EXPECT_EQ(CodePageStretchAt(escaped, 0, true, &characters),
              escaped.size())
        << NameOf(page);
    EXPECT_EQ(characters, all);
  }
}

TEST(CodePage, StretchOfEscapes) {
  struct Case {
    const char* text;
    size_t end;
    const char* characters;
  };
  const Case kCases[] = {
      {"\\U00C3\\U00B1a", 12, "\u00C3\u00B1"},  // stops at ASCII
      {"\\U00c3\\U00b1", 12, "\u00C3\u00B1"},   // lower case, the end of text
      {"\\U00C3\\U00b1", 12, "\u00C3\u00B1"},   // either case
      {"\\U00C3\\U3042", 6, "\u00C3"},          // a character no page has
      {"\\U00C3\\UD83D\\UDE00", 6, "\u00C3"},   // a surrogate is no character
      {"\\U00C3\\U00C", 6, "\u00C3"},           // a cut escape at the end
      {"\\U00C3\\U00G1", 6, "\u00C3"},          // a digit that is not hex
      {"\\U00C3\\U 0B1", 6, "\u00C3"},
      {"\\U00C3\\u00B1", 6, "\u00C3"},          // \u is not the escape
      {"\\U00C3\u00B1", 6, "\u00C3"},           // a raw character: the other form
      {"\\U0041", 0, ""},                       // ASCII escaped
      {"\\U201a\\U0081\\Uf8ff", 18, "\u201A\u0081\uF8FF"},
      {"\\U", 0, ""},
      {"\u00C3\u00B1", 0, ""},
  };
  for (const Case& c : kCases) {
    std::string characters;
    EXPECT_EQ(CodePageStretchAt(c.text, 0, true, &characters), c.end)
        << c.text;
    EXPECT_EQ(characters, c.characters) << c.text;
  }
  std::string characters;
  EXPECT_EQ(CodePageStretchAt("ab\\U00E9", 2, true, &characters), 8u);
  EXPECT_EQ(characters, "\u00E9");
}

}  // namespace
}  // namespace repair
