/*
 * Checks DisplayName through its output only: plain names, including quotes and non-ASCII letters,
 * come back unchanged, while names holding control bytes, invalid UTF-8, characters that reorder
 * or hide text, or runner command marks come back as one $'…' string with those parts escaped.
 */
#include "cli/display_name.h"

#include <gtest/gtest.h>

namespace cli {
namespace {

TEST(DisplayName, QuotesOnlyWhatCouldBreakALineOrDriveTheTerminal) {
  EXPECT_EQ(DisplayName("Font.glyphs"), "Font.glyphs");
  EXPECT_EQ(DisplayName("it's a \"font\".glyphs"), "it's a \"font\".glyphs");
  EXPECT_EQ(DisplayName("\xE3\x81\x82.glyphs"), "\xE3\x81\x82.glyphs");  // U+3042
  EXPECT_EQ(DisplayName("a\nb"), "$'a\\nb'");
  // The escape byte becomes \E; inside the quoted form an apostrophe and a backslash are escaped
  // too, unlike in the plain form.
  EXPECT_EQ(DisplayName("\x1B[31mred\tit's\\"), "$'\\E[31mred\\tit\\'s\\\\'");
  EXPECT_EQ(DisplayName("del\x7F"), "$'del\\x7F'");
  EXPECT_EQ(DisplayName("c1\xC2\x9B"), "$'c1\\xC2\\x9B'");      // U+009B, a CSI
  EXPECT_EQ(DisplayName("cut\xE3\x81"), "$'cut\\xE3\\x81'");     // not UTF-8
  EXPECT_EQ(DisplayName("\xE3\x81\x82\r"), "$'\xE3\x81\x82\\r'");
}

TEST(DisplayName, ShowsWhatTurnsTheLineRoundByItsCodePoint) {
  // invoice<U+202E>gnp.glyphs would read "invoiceshpylg.png".
  EXPECT_EQ(DisplayName("invoice\xE2\x80\xAEgnp.glyphs"), "$'invoice\\u202Egnp.glyphs'");
  EXPECT_EQ(DisplayName("a\xE2\x80\x8B.glyphs"), "$'a\\u200B.glyphs'");      // zero width
  EXPECT_EQ(DisplayName("\xEF\xBB\xBF" "bom"), "$'\\uFEFFbom'");
  EXPECT_EQ(DisplayName("tag\xF3\xA0\x80\x81"), "$'tag\\U000E0001'");       // U+E0001
  EXPECT_EQ(DisplayName("\xE2\x80\xA8" "\x1B"), "$'\\u2028\\E'");            // a line separator
  // Spaces are seen, and so are private-use characters.
  EXPECT_EQ(DisplayName("a\xE3\x80\x80" "b \xEE\x80\x80"), "a\xE3\x80\x80" "b \xEE\x80\x80");
}

TEST(DisplayName, NoNameReadsAsARunnersCommand) {
  EXPECT_EQ(DisplayName("::stop-commands::tok.glyphs"), "$'::stop-commands::tok.glyphs'");
  EXPECT_EQ(DisplayName(" ::error::x.glyphs"), "$' ::error::x.glyphs'");
  EXPECT_EQ(DisplayName("a::b.glyphs"), "$'a::b.glyphs'");
  // Only a # that follows a # and comes right before [ becomes \x23, so no ##[ remains; the same
  // marks split by spaces stay plain.
  EXPECT_EQ(DisplayName("x##[error]y"), "$'x#\\x23[error]y'");
  EXPECT_EQ(DisplayName("###[##["), "$'##\\x23[#\\x23['");
  EXPECT_EQ(DisplayName("#[ ## [ : :"), "#[ ## [ : :");
}

}  // namespace
}  // namespace cli
