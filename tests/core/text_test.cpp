/*
 * Checks text helpers that treat trailing blanks as padding without meaning, while leading blanks
 * count in comparisons.
 */
#include "core/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, TrimAdjustCutPad) {
  EXPECT_EQ(rt::trim("ab  "), "ab");
  EXPECT_EQ(rt::trim("  "), "");
  EXPECT_EQ(rt::trim(" a\t"), " a\t");  // only blanks are padding
  EXPECT_EQ(rt::adjustl("  ab c "), "ab c");
  EXPECT_EQ(rt::cut("abcdef", 3), "abc");
  // The first four characters are "ab" and two blanks; the cut drops those blanks too.
  EXPECT_EQ(rt::cut("ab   cd", 4), "ab");
  EXPECT_EQ(rt::pad("ab", 4), "ab  ");
  EXPECT_EQ(rt::pad("abcdef", 4), "abcd");
  EXPECT_EQ(rt::len_trim("a b  "), 3u);
  // Positions count from 1, so "ll" at offset 2 gives 3, leaving 0 for not found.
  EXPECT_EQ(rt::index("hello", "ll"), 3u);
  EXPECT_EQ(rt::index("hello", "x"), 0u);
}

TEST(Text, BlankPaddedComparison) {
  EXPECT_TRUE(rt::same("abc", "abc   "));
  EXPECT_TRUE(rt::same("", "  "));
  EXPECT_FALSE(rt::same("abc", " abc"));
}

TEST(Text, LsamenComparesFirstCharactersIgnoringCase) {
  EXPECT_TRUE(rt::lsamen(3, "ABCdef", "abcXYZ"));
  EXPECT_FALSE(rt::lsamen(3, "ABD", "abc"));
  EXPECT_FALSE(rt::lsamen(4, "abc", "abcd"));  // a text shorter than n never matches
  EXPECT_TRUE(rt::lsamen(0, "", "x"));
}

}  // namespace
