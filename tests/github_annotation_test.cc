#include "cli/github_annotation.h"

#include <gtest/gtest.h>

#include <string>

namespace cli {
namespace {

// File names are anyone's: each that could end the command early, or be
// read back as another name, must come through whole.
TEST(GithubCommand, KeepsEveryValueWhole) {
  struct Case {
    const char* file;
    size_t line;
    const char* title;
    const char* message;
    const char* command;
  };
  const Case cases[] = {
      {"Font.glyphs", 12, "Damaged text", "familyName: \xEF\xBF\xA3 -> a",
       "::error file=Font.glyphs,line=12,title=Damaged text::familyName: \xEF\xBF\xA3 -> a"},
      // A comma or a colon in a name would start another property.
      {"a,line=1.glyphs", 3, "t", "m", "::error file=a%2Cline=1.glyphs,line=3,title=t::m"},
      {"C:/x::y.glyphs", 3, "t", "m", "::error file=C%3A/x%3A%3Ay.glyphs,line=3,title=t::m"},
      // A line break in a name would end the command and start another.
      {"a\n::error file=b.glyphs::forged.glyphs", 1, "t", "m",
       "::error file=a%0A%3A%3Aerror file=b.glyphs%3A%3Aforged.glyphs,line=1,title=t::m"},
      {"a\r\nb.glyphs", 1, "t", "m", "::error file=a%0D%0Ab.glyphs,line=1,title=t::m"},
      // A percent sign is the escape itself: "%0A" in a name stays those
      // three characters.
      {"100%0A.glyphs", 2, "50%", "m", "::error file=100%250A.glyphs,line=2,title=50%25::m"},
      // The message keeps its colons and commas, which end nothing there,
      // but not its line breaks or percent signs.
      {"F.glyphs", 4, "t", "glyph a, layer L, note: x\ny 5%",
       "::error file=F.glyphs,line=4,title=t::glyph a, layer L, note: x%0Ay 5%25"},
      // A package's part, by its path inside the package.
      {"My Font.glyphspackage/glyphs/a.glyph", 7, "t", "m",
       "::error file=My Font.glyphspackage/glyphs/a.glyph,line=7,title=t::m"},
      // Standard input has no file; a document as a whole has no line.
      {"", 5, "t", "m", "::error line=5,title=t::m"},
      {"F.glyphs", 0, "t", "m", "::error file=F.glyphs,title=t::m"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GithubCommand({"error", c.file, c.line, c.title, c.message}), c.command)
        << c.file;
  }
  EXPECT_EQ(GithubCommand({"warning", "F.glyphs", 1, "Warning", "w"}),
            "::warning file=F.glyphs,line=1,title=Warning::w");
}

}  // namespace
}  // namespace cli
