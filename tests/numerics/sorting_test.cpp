// The in-place insertion sort: order, stability (seen through the sign of
// zero) and the short cases.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/arrays.h"
#include "numerics/sorting.h"

namespace {

using kolva_test::array_of;

TEST(Sorting, AscendingStableAndPartial) {
  auto a = array_of({3, 1, 2, 1});
  sorting::sort(4, a);
  EXPECT_EQ(a(1), 1);
  EXPECT_EQ(a(2), 1);
  EXPECT_EQ(a(3), 2);
  EXPECT_EQ(a(4), 3);

  // Equal values keep their order: -0.0 == 0.0, so they are not swapped.
  auto z = array_of({0.0, -0.0, -1.0});
  sorting::sort(3, z);
  EXPECT_EQ(z(1), -1.0);
  EXPECT_FALSE(std::signbit(z(2)));
  EXPECT_TRUE(std::signbit(z(3)));

  // Only the first n values take part.
  auto p = array_of({5, 4, 3, 2, 1});
  sorting::sort(3, p);
  EXPECT_EQ(p(1), 3);
  EXPECT_EQ(p(3), 5);
  EXPECT_EQ(p(4), 2);

  auto one = array_of({7});
  sorting::sort(1, one);
  EXPECT_EQ(one(1), 7);
  sorting::sort(0, one);
  EXPECT_EQ(one(1), 7);

  std::vector<double> v = {2.5, -1e300, 1e-300, 0};
  sorting::sort(4, std::span<double>(v));
  EXPECT_EQ(v, (std::vector<double>{-1e300, 0, 1e-300, 2.5}));
}

}  // namespace
