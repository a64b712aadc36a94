#include "cli/display_name.h"

#include <gtest/gtest.h>

namespace cli {
namespace {

TEST(DisplayName, QuotesOnlyWhatCouldBreakALineOrDriveTheTerminal) {
  EXPECT_EQ(DisplayName("Font.glyphs"), "Font.glyphs");
  EXPECT_EQ(DisplayName("it's a \"font\".glyphs"), "it's a \"font\".glyphs");
  EXPECT_EQ(DisplayName("\xE3\x81\x82.glyphs"), "\xE3\x81\x82.glyphs");  // U+3042
  EXPECT_EQ(DisplayName("a\nb"), "$'a\\nb'");
  EXPECT_EQ(DisplayName("\x1B[31mred\tit's\\"), "$'\\E[31mred\\tit\\'s\\\\'");
  EXPECT_EQ(DisplayName("del\x7F"), "$'del\\x7F'");
  EXPECT_EQ(DisplayName("c1\xC2\x9B"), "$'c1\\xC2\\x9B'");      // U+009B, a CSI
  EXPECT_EQ(DisplayName("cut\xE3\x81"), "$'cut\\xE3\\x81'");     // not UTF-8
  EXPECT_EQ(DisplayName("\xE3\x81\x82\r"), "$'\xE3\x81\x82\\r'");
}

}  // namespace
}  // namespace cli
