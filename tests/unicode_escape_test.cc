#include "repair/unicode_escape.h"

#include <gtest/gtest.h>

namespace repair {
namespace {

TEST(CharHex, DigitsOfTheFirstCharacter) {
  EXPECT_EQ(CharHex(""), "");
  EXPECT_EQ(CharHex("A"), "0041");
  EXPECT_EQ(CharHex("\n"), "000A");
  EXPECT_EQ(CharHex("\xE3\x81\x82"), "3042");          // U+3042
  EXPECT_EQ(CharHex("\xEF\xBC\x81"), "FF01");          // U+FF01
  EXPECT_EQ(CharHex("\xF0\x9F\x98\x80"), "1F600");     // U+1F600
  EXPECT_EQ(CharHex("\xF4\x8F\xBF\xBF"), "10FFFF");    // not cut to 5 digits
  EXPECT_EQ(CharHex("\xE3\x81\x82" "AB"), "3042");     // first character only
  EXPECT_EQ(CharHex("\xFF" "A"), "");                  // not UTF-8
}

TEST(UnicodeEscape, OneFourDigitEscapePerUtf16Unit) {
  EXPECT_EQ(UnicodeEscape(""), "");
  EXPECT_EQ(UnicodeEscape("AB"), "\\U0041\\U0042");
  EXPECT_EQ(UnicodeEscape("\xE3\x81\x82 A"), "\\U3042\\U0020\\U0041");
  EXPECT_EQ(UnicodeEscape("\xEF\xBC\x81"), "\\UFF01");
  // Readers take exactly four digits, so astral characters are pairs.
  EXPECT_EQ(UnicodeEscape("\xF0\x9F\x98\x80"), "\\UD83D\\UDE00");
  EXPECT_EQ(UnicodeEscape("\xF0\x90\x80\x80"), "\\UD800\\UDC00");
  EXPECT_EQ(UnicodeEscape("\xF4\x8F\xBF\xBF"), "\\UDBFF\\UDFFF");
  EXPECT_EQ(UnicodeEscape("a\xC0\xAF" "b"), "\\U0061\\U0062");  // overlong
}

}  // namespace
}  // namespace repair
