// Outlier rejection of the LIBS kit: the band rule for shots and sites and
// the interquartile rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "instruments/kavros_rejection.h"

namespace {

// One row serves both band tests. The shot test uses the kept values, while the site test also
// checks marks, which has one place per input: 0 for a kept value, otherwise the value's own
// 1-based position.
struct BandCase {
  const char* what;
  std::vector<double> values;
  double tolerance;
  std::vector<double> kept;
  std::vector<int> marks;
};

// A value is kept when it lies strictly between mean - tolerance * sigma and mean + tolerance *
// sigma, sigma dividing by n - 1. For {0, 2, 4} mean and sigma are both 2, the band is 0 to 4, and
// only 2 stays. One value gives 0 / 0, and comparisons with NaN are false, so it is rejected.
const BandCase kBandCases[] = {
    {"all equal: empty band", {2, 2, 2, 2, 2}, 3, {}, {1, 2, 3, 4, 5}},
    {"tolerance 0", {1, 2, 3}, 0, {}, {1, 2, 3}},
    {"one value: sigma NaN", {7}, 2, {}, {1}},
    {"on the bounds: rejected", {0, 2, 4}, 1, {2}, {1, 0, 3}},
    {"wide band keeps all", {1, 2, 3, 4, 100}, 2, {1, 2, 3, 4, 100}, {0, 0, 0, 0, 0}},
    {"outlier site", {1.0, 1.1, 5.0}, 1, {1.0, 1.1}, {0, 0, 3}},
    {"NaN compares false", {1, std::nan(""), 2}, 5, {}, {1, 2, 3}},
};

TEST(LibsRejection, BandRuleForShotsTable) {
  for (const BandCase& c : kBandCases) {
    const int n = static_cast<int>(c.values.size());
    // Filled with -1 so that the zeros expected behind the kept values must have been written by
    // the call.
    std::vector<double> out(static_cast<std::size_t>(n), -1.0);
    int dim = -1;
    double mean = 0, sigma = 0;
    kavros::rejection(c.values, out, n, dim, mean, sigma, c.tolerance);
    ASSERT_EQ(dim, static_cast<int>(c.kept.size())) << c.what;
    for (int p = 0; p < n; ++p)
      EXPECT_EQ(out[static_cast<std::size_t>(p)], p < dim ? c.kept[static_cast<std::size_t>(p)] : 0.0) << c.what;
  }
  std::vector<double> v{1, 2, 3, 4, 100}, out(5);
  int dim = 0;
  double mean = 0, sigma = 0;
  kavros::rejection(v, out, 5, dim, mean, sigma, 2);
  EXPECT_EQ(mean, 22.0);
  // The squared deviations from 22 add up to 7610; divided by n - 1 = 4 that is 1902.5.
  EXPECT_DOUBLE_EQ(sigma, std::sqrt(1902.5));
  // No values: mean NaN, sigma 0, the output untouched.
  std::vector<double> untouched{9.0};
  kavros::rejection({}, untouched, 0, dim, mean, sigma, 2);
  EXPECT_EQ(dim, 0);
  EXPECT_TRUE(std::isnan(mean));
  EXPECT_EQ(sigma, 0.0);
  EXPECT_EQ(untouched[0], 9.0);
}

TEST(LibsRejection, BandRuleForSitesTable) {
  for (const BandCase& c : kBandCases) {
    const int n = static_cast<int>(c.values.size());
    rt::Array1<double> out;
    out.allocate(9);  // made afresh with exactly the kept values
    // The -1 shows up a position that the call does not mark.
    std::vector<int> marks(static_cast<std::size_t>(n), -1);
    int dim = -1;
    kavros::rejection_site(c.values, out, n, dim, marks, c.tolerance);
    EXPECT_EQ(std::vector<double>(out.flat().begin(), out.flat().end()), c.kept) << c.what;
    EXPECT_EQ(dim, static_cast<int>(c.kept.size())) << c.what;
    EXPECT_EQ(marks, c.marks) << c.what;
  }
  // With no values the result is still allocated, with size 0, and the marks are left alone.
  rt::Array1<double> out;
  std::vector<int> marks{5};
  int dim = -1;
  kavros::rejection_site({}, out, 0, dim, marks, 1);
  EXPECT_EQ(dim, 0);
  EXPECT_TRUE(out.allocated());
  EXPECT_EQ(out.size(), 0u);
  EXPECT_EQ(marks[0], 5);
}

// The band reaches 1.5 times Q3 - Q1 beyond each quartile, with its bounds excluded. For quartiles
// 3 and 7 that is 3 - 6 = -3 to 7 + 6 = 13, which drops 30.
TEST(LibsRejection, InterquartileRule) {
  struct Case {
    std::vector<double> values, kept;
  } cases[] = {
      {{100, 3, 1, 4, 2}, {1, 2, 3, 4}},  // Q1 = 2, Q3 = 3 (positions 2, 3): band 0.5 .. 4.5
      {{5, 1}, {}},                        // both quartiles at position 1: empty band
      {{8, 1, 2, 3, 4, 5, 6, 7, 30, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},  // positions 3, 7: band -3 .. 13
      {{4}, {}},                           // no quartiles
  };
  for (auto& c : cases) {
    // The call sorts its input in place, so it works on a copy; the kept values come out in
    // ascending order for the same reason.
    std::vector<double> v = c.values;
    rt::Array1<double> out;
    int dim = -1;
    kavros::interquartile_rejection(v, out, static_cast<int>(v.size()), dim);
    EXPECT_EQ(std::vector<double>(out.flat().begin(), out.flat().end()), c.kept);
    EXPECT_EQ(dim, static_cast<int>(c.kept.size()));
    if (v.size() >= 2) {
      EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
    }
  }
}

}  // namespace
