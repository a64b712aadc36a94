#include "repair/document/visible_text.h"

#include <gtest/gtest.h>

#include <string>

#include "repair/document/report_json.h"

namespace repair {
namespace {

TEST(VisibleText, InvisibleAreControlsFormatSeparatorsAndIgnorables) {
  // Each end of a range, and the visible character beside it.
  EXPECT_FALSE(IsInvisible(U'~'));
  EXPECT_TRUE(IsInvisible(0x007F));     // DELETE
  EXPECT_TRUE(IsInvisible(0x0085));     // NEXT LINE, a C1 control
  EXPECT_TRUE(IsInvisible(0x009B));     // CSI: drives a terminal
  EXPECT_FALSE(IsInvisible(0x00A0));    // no-break space: seen as a space
  EXPECT_TRUE(IsInvisible(0x00AD));     // soft hyphen
  EXPECT_FALSE(IsInvisible(0x00AE));
  EXPECT_TRUE(IsInvisible(0x061C));     // Arabic letter mark
  EXPECT_FALSE(IsInvisible(0x200A));    // hair space
  EXPECT_TRUE(IsInvisible(0x200B));     // zero width space
  EXPECT_TRUE(IsInvisible(0x200D));     // zero width joiner
  EXPECT_TRUE(IsInvisible(0x200E));     // left-to-right mark
  EXPECT_TRUE(IsInvisible(0x200F));
  EXPECT_FALSE(IsInvisible(0x2010));
  EXPECT_FALSE(IsInvisible(0x2027));
  EXPECT_TRUE(IsInvisible(0x2028));     // line separator
  EXPECT_TRUE(IsInvisible(0x2029));     // paragraph separator
  EXPECT_TRUE(IsInvisible(0x202E));     // right-to-left override
  EXPECT_FALSE(IsInvisible(0x202F));    // narrow no-break space
  EXPECT_TRUE(IsInvisible(0x2060));     // word joiner
  EXPECT_TRUE(IsInvisible(0x2066));     // left-to-right isolate
  EXPECT_TRUE(IsInvisible(0x2069));     // pop directional isolate
  EXPECT_FALSE(IsInvisible(0x2070));
  EXPECT_FALSE(IsInvisible(0x3000));    // ideographic space
  EXPECT_TRUE(IsInvisible(0x3164));     // Hangul filler
  EXPECT_TRUE(IsInvisible(0xFE0F));     // variation selector-16
  EXPECT_TRUE(IsInvisible(0xFEFF));     // zero width no-break space, BOM
  EXPECT_FALSE(IsInvisible(0xFF9F));    // a raw unit an editor shows
  EXPECT_TRUE(IsInvisible(0xFFA0));     // halfwidth Hangul filler
  EXPECT_FALSE(IsInvisible(0xFFEF));
  EXPECT_TRUE(IsInvisible(0xFFF0));
  EXPECT_TRUE(IsInvisible(0xFFFB));     // interlinear annotation terminator
  EXPECT_FALSE(IsInvisible(0xFFFC));    // object replacement character
  EXPECT_FALSE(IsInvisible(0xFFFD));
  EXPECT_FALSE(IsInvisible(0x1F600));
  EXPECT_TRUE(IsInvisible(0x1D173));    // musical symbol begin beam
  EXPECT_TRUE(IsInvisible(0xE0001));    // language tag
  EXPECT_TRUE(IsInvisible(0xE0FFF));
  EXPECT_FALSE(IsInvisible(0xE1000));
  EXPECT_FALSE(IsInvisible(0xF0000));   // private use: a font may draw it
  EXPECT_FALSE(IsInvisible(0x10FFFF));
}

TEST(VisibleText, ShowsEachInvisibleCharacterAsItsCodePoint) {
  EXPECT_EQ(VisibleText(""), "");
  EXPECT_EQ(VisibleText("\xE3\x81\x82"), "\xE3\x81\x82");  // U+3042
  EXPECT_EQ(VisibleText("abc\xE2\x80\xAE" "def"), "abc<U+202E>def");
  EXPECT_EQ(VisibleText("\xC2\x85\xC2\x85"), "<U+0085><U+0085>");
  EXPECT_EQ(VisibleText("\xC2\xAD"), "<U+00AD>");
  EXPECT_EQ(VisibleText("\xEF\xBB\xBFx"), "<U+FEFF>x");
  EXPECT_EQ(VisibleText("\xF3\xA0\x81\x81"), "<U+E0041>");  // a tag: five digits
  EXPECT_EQ(VisibleText("\xEF\xBE\x83\xEF\xBE\xA0"), "\xEF\xBE\x83<U+FFA0>");
  EXPECT_EQ(VisibleText("\xF0\x9F\x91\x8D\xEF\xB8\x8F"), "\xF0\x9F\x91\x8D<U+FE0F>");
  // Not UTF-8: kept, byte for byte, for the front end to show its way.
  EXPECT_EQ(VisibleText("\xE2\x80\xAE\xE2\x80"), "<U+202E>\xE2\x80");
  EXPECT_EQ(VisibleText("\xFF" "a"), "\xFF" "a");
}

// Written as the report writes names: the document's name, through the one
// writer of every JSON string.
std::string DocumentJson(std::string_view name) {
  std::string out;
  JsonReport(&out).BeginDocument(name);
  return out;
}

TEST(VisibleText, JsonEscapesWhatAReaderCannotSee) {
  EXPECT_EQ(DocumentJson("\xE3\x81\x82"), "{\"document\": \"\xE3\x81\x82\", \"runs\": [");
  EXPECT_EQ(DocumentJson("a\xE2\x80\xAE" "b"), "{\"document\": \"a\\u202eb\", \"runs\": [");
  EXPECT_EQ(DocumentJson("\xC2\x85\x7F"), "{\"document\": \"\\u0085\\u007f\", \"runs\": [");
  EXPECT_EQ(DocumentJson("\xE2\x80\xA8"), "{\"document\": \"\\u2028\", \"runs\": [");
  EXPECT_EQ(DocumentJson("\xF3\xA0\x81\x81"),  // above U+FFFF: a surrogate pair
            "{\"document\": \"\\udb40\\udc41\", \"runs\": [");
  // The library's own escapes stay as they were.
  EXPECT_EQ(DocumentJson("\"\\\n\x1B"), "{\"document\": \"\\\"\\\\\\n\\u001b\", \"runs\": [");
  // A name that is not UTF-8 keeps U+FFFD, shown, and its bytes beside it.
  EXPECT_EQ(DocumentJson("\xE2\x80\xAE\xFF"),
            "{\"document\": \"\\u202e\xEF\xBF\xBD\", \"document_base64\": \"4oCu/w==\", "
            "\"runs\": [");
}

}  // namespace
}  // namespace repair
