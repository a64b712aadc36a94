/*
 * Checks ReplaceAllFast with no match, an empty subject and an empty pattern, matches at both
 * ends, non-overlapping matches and case-sensitive prefixes, then swaps a multibyte marker in for
 * the prefix.
 */
#include "repair/replace_all.h"

#include <gtest/gtest.h>

namespace repair {
namespace {

TEST(ReplaceAllFast, Replaces) {
  EXPECT_EQ(ReplaceAllFast("abc", "x", "y"), "abc");
  EXPECT_EQ(ReplaceAllFast("", "x", "y"), "");
  EXPECT_EQ(ReplaceAllFast("xax", "x", "[]"), "[]a[]");  // both ends
  EXPECT_EQ(ReplaceAllFast("aaa", "aa", "b"), "ba");     // no overlap
  EXPECT_EQ(ReplaceAllFast("\\UFF01\\uff01", "\\UFF", "*"), "*01\\uff01");
  EXPECT_EQ(ReplaceAllFast("abc", "", "y"), "abc");
  const std::string marker = "\xE2\x98\x85U\xE2\x98\x86\xE2\x98\x85";
  EXPECT_EQ(ReplaceAllFast("\\UFF01\\U3042\\UFF41", "\\UFF", marker),
            marker + "01\\U3042" + marker + "41");
  // Replacing the marker with the prefix again restores the original escape, so the swap
  // round-trips.
  EXPECT_EQ(ReplaceAllFast(marker + "01", marker, "\\UFF"), "\\UFF01");
}

}  // namespace
}  // namespace repair
