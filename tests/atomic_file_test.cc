#include "repair/files/atomic_file.h"

#include <gtest/gtest.h>

#include <string>

#include "repair/pass/utf8.h"

namespace repair {
namespace {

// The unfinished copy's name must fit wherever the target's fits, and stay
// UTF-8 (file systems such as APFS refuse anything else).
TEST(AtomicFile, TemporaryNamesFitBesideTheirTargets) {
  EXPECT_EQ(AtomicFile::TemporaryName("Fixed - Font.glyphs", 255),
            ".Fixed - Font.glyphs.unfinished-XXXXXX");
  std::string japanese;
  while (japanese.size() < 240) japanese += "\xE3\x81\x82";  // U+3042
  for (const std::string& name :
       {std::string(255, 'x'), std::string(248, 'y') + ".glyphs",
        japanese + ".glyphs", "Fixed - " + japanese}) {
    SCOPED_TRACE(name);
    const std::string temporary = AtomicFile::TemporaryName(name, 255);
    EXPECT_LE(temporary.size(), 255u);
    EXPECT_GE(temporary.size(), 250u);  // as much of the name as fits
    EXPECT_TRUE(utf8::IsValid(temporary));
    EXPECT_EQ(temporary.substr(temporary.size() - 18), ".unfinished-XXXXXX");
    EXPECT_EQ(temporary.substr(1, 40), name.substr(0, 40));
  }
}

}  // namespace
}  // namespace repair
