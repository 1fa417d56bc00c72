// The rounding of plot-axis bounds onto a decimal step chosen from the span.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "numerics/mathbox_rounding.h"

namespace {

TEST(MathboxRounding, BoundsAgainstTheOtherBound) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double lo, hi, lo_out, hi_out;
  } cases[] = {
      {0.123, 0.987, 0.12, 0.99},
      {1234, 5678, 1200, 5700},
      {0, 4.3219e9, 0, 4.322e9},
      {0, 50, 0, 51},
      {0, 100, 0, 101},  // span 100: step 1
      {0, 101, 0, 110},  // span 101: step 10
      {0, 10, 0, 10.1},  // span 10: step 0.1
      {-8.25e-7, -5.55e-7, -8.3e-7, -5.5e-7},
      {3, 3, 3, 3},
      {1.0, 1.0 + 5e-8, 1.0, 1.0 + 5e-8},
      {1e9, 1e9 + 0.5, 1e9, 1e9 + 0.51},  // q far beyond 32 bits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lo) + " " + std::to_string(c.hi));
    double lo = c.lo, hi = c.hi;
    mathbox::rounding(lo, c.hi);
    mathbox::rounding(hi, c.lo);
    EXPECT_DOUBLE_EQ(lo, c.lo_out);
    EXPECT_DOUBLE_EQ(hi, c.hi_out);
  }
  // Floor for both signs: -3.2 with step 1 (span above 10) is -4 as a
  // lower bound and -3 as an upper one.
  double v = -3.2;
  mathbox::rounding(v, 10.0);
  EXPECT_EQ(v, -4.0);
  v = -3.2;
  mathbox::rounding(v, -20.0);
  EXPECT_EQ(v, -3.0);
  v = nan;
  mathbox::rounding(v, 1.0);
  EXPECT_TRUE(std::isnan(v));
  v = 2.5;
  mathbox::rounding(v, nan);
  EXPECT_EQ(v, 2.5);
}

}  // namespace
