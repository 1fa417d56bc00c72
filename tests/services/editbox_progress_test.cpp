// Console progress bars: the exact bytes of the redrawn line, the percent
// taken in double (advbar) or single precision (advbar2, values from
// gfortran), when advbar2 draws, and the backspaced percent of advbar1.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/console.h"
#include "services/editbox_progress.h"

namespace {

// The expected drawing, built column by column.
std::string bar(const char* percent4, int marks, bool closing, bool ends) {
  std::string s = "\r";
  s += percent4;
  s += "% |";
  s += std::string(static_cast<std::size_t>(marks), '|');
  s += std::string(static_cast<std::size_t>(57 - 7 - marks), ' ');
  s += closing ? "|" : " ";
  s += "  ";
  if (ends) s += "\n";
  return s;
}

std::string drawn(void (*f)(int, int), int i, int n) {
  kolva_test::CaptureStdout cap;
  f(i, n);
  return cap.finish();
}

// The bars as a terminal shows them (redrawn in place), whatever the test's
// standard output is.
class EditboxProgress : public ::testing::Test {
 protected:
  void SetUp() override { editbox::set_progress_in_place(1); }
  void TearDown() override { editbox::set_progress_in_place(-1); }
};

TEST_F(EditboxProgress, AdvbarBytes) {
  EXPECT_EQ(drawn(editbox::advbar, 50, 100), bar("  50", 25, true, false));
  EXPECT_EQ(drawn(editbox::advbar, 100, 100), bar(" 100", 50, true, true));
  EXPECT_EQ(drawn(editbox::advbar, 3, 4), bar("  75", 37, true, false));
  EXPECT_EQ(drawn(editbox::advbar, 1, 3), bar("  33", 16, true, false));
  EXPECT_EQ(drawn(editbox::advbar, 2, 3), bar("  66", 33, true, false));
  EXPECT_EQ(drawn(editbox::advbar, 0, 7), bar("   0", 0, true, false));
  // 29 / 100 * 100 in double precision is just below 29.
  EXPECT_EQ(drawn(editbox::advbar, 29, 100), bar("  28", 14, true, false));
  EXPECT_EQ(drawn(editbox::advbar, 1, 1), bar(" 100", 50, true, true));
}

TEST_F(EditboxProgress, BarNeverPassesSixtyColumns) {
  const std::string over = drawn(editbox::advbar, 150, 100);
  EXPECT_EQ(over, bar(" 150", 50, true, false));
  EXPECT_EQ(editbox::progress_bar(100000, true).size(), 60u);
  EXPECT_EQ(editbox::progress_bar(-5, false), std::string("  -5% |") + std::string(53, ' '));
}

TEST_F(EditboxProgress, Advbar2SinglePrecisionPercent) {
  // ndim = 100: every step draws; percents from single-precision values.
  EXPECT_EQ(drawn(editbox::advbar2, 29, 100), bar("  29", 14, false, false));
  EXPECT_EQ(drawn(editbox::advbar2, 53, 100), bar("  52", 26, false, false));
  EXPECT_EQ(drawn(editbox::advbar2, 100, 100), bar(" 100", 50, false, true));
}

TEST_F(EditboxProgress, Advbar2DrawsAboutEveryHundredthStep) {
  kolva_test::CaptureStdout cap;
  for (int i = 1; i <= 1000; ++i) editbox::advbar2(i, 1000);
  const std::string out = cap.finish();
  EXPECT_EQ(std::count(out.begin(), out.end(), '\r'), 100);
  EXPECT_EQ(out.substr(0, 61), bar("   1", 0, false, false));
  EXPECT_EQ(out.substr(out.size() - 62), bar(" 100", 50, false, true));
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);

  std::vector<int> steps;
  for (int i = 1; i <= 10; ++i)
    if (!drawn(editbox::advbar2, i, 250).empty()) steps.push_back(i);
  EXPECT_EQ(steps, (std::vector<int>{3, 5, 8, 10}));

  // ndim = 333: the remainder at the last step is 3.33, yet 100 % is drawn.
  EXPECT_TRUE(drawn(editbox::advbar2, 332, 333).empty());
  EXPECT_EQ(drawn(editbox::advbar2, 333, 333), bar(" 100", 50, false, true));
  // Below 100 steps every call draws.
  EXPECT_EQ(drawn(editbox::advbar2, 1, 7), bar("  14", 7, false, false));
}

TEST_F(EditboxProgress, Advbar1Backspaces) {
  EXPECT_EQ(drawn(editbox::advbar1, 1, 4), " 25%\b\b\b\b");
  EXPECT_EQ(drawn(editbox::advbar1, 4, 4), "100%\b\b\b\b");
}

// Into a file: each run of a bar gives its start and its end, one line each,
// with no carriage return, also when other lines come between.
TEST(EditboxProgressToAFile, StartAndEndOnly) {
  editbox::set_progress_in_place(0);
  kolva_test::CaptureStdout cap;
  for (int k = 1; k <= 125; ++k) {
    editbox::advbar(k, 125);
    if (k == 60) rt::out(" outside band\n");
  }
  for (int i = 1; i <= 1000; ++i) editbox::advbar2(i, 1000);
  for (int i = 1; i <= 4; ++i) editbox::advbar1(i, 4);
  const std::string out = cap.finish();
  editbox::set_progress_in_place(-1);
  const std::string expected = bar("   0", 0, true, true).substr(1) + " outside band\n" +
                               bar(" 100", 50, true, true).substr(1) + bar("   1", 0, false, true).substr(1) +
                               bar(" 100", 50, false, true).substr(1) + " 25%\n100%\n";
  EXPECT_EQ(out, expected);
}

}  // namespace
