// The shared readers of the tests' result files: lines of a file and the
// numbers of a line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/test_tree.h"

namespace {

TEST(TestLines, LinesOfAFileAndOfAMissingOne) {
  kolva_test::TempTree tree;
  // Three newlines give four lines: the empty one counts, only the newline itself is cut off, and
  // the last line needs none.
  const auto p = tree.write("t.txt", "a\n\nb \r\nlast");
  EXPECT_EQ(kolva_test::lines_of(p), (std::vector<std::string>{"a", "", "b \r", "last"}));
  EXPECT_TRUE(kolva_test::lines_of(tree.path() / "missing.txt").empty());
}

TEST(TestLines, NumbersOfFreeFormatLines) {
  struct Case {
    const char* line;
    std::vector<double> want;  // -999 stands for NaN
  };
  // A D exponent reads like E, so 0.25D+01 is 2.5; a field that is not wholly a number, such as
  // 3x, keeps its place as NaN.
  const std::vector<Case> cases = {
      {"  1.5  -2 3E2\t4", {1.5, -2, 300, 4}},
      {"1,2, 3 \r", {1, 2, 3}},
      {"0.25D+01 +7 .5", {2.5, 7, 0.5}},
      {"T 20.0 NaN 3x", {-999, 20.0, -999, -999}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const std::vector<double> got = kolva_test::numbers(c.line);
    // Stops here on a mismatch, since the loop below indexes both vectors by the size of got.
    ASSERT_EQ(got.size(), c.want.size()) << c.line;
    for (std::size_t i = 0; i < got.size(); ++i) {
      if (c.want[i] == -999)
        EXPECT_TRUE(std::isnan(got[i])) << c.line << " field " << i;
      else
        EXPECT_EQ(got[i], c.want[i]) << c.line << " field " << i;
    }
  }
}

}  // namespace
