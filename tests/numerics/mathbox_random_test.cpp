// Random numbers: the Park-Miller minimal-standard sequence (published check
// values), the normal values built on it, and the reseeded library fills
// (ranges, permutations, fresh draws on every call).
#include "numerics/mathbox_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

TEST(ParkMiller, MinimalStandardSequence) {
  std::int32_t seed = 1;
  double r = 0;
  mathbox::r8_uniform_01(r, seed);
  EXPECT_EQ(seed, 16807);
  EXPECT_EQ(r, 16807 * 4.656612875e-10);
  mathbox::r8_uniform_01(r, seed);
  EXPECT_EQ(seed, 282475249);
  mathbox::r8_uniform_01(r, seed);
  EXPECT_EQ(seed, 1622650073);
  // The published check: seed 1 gives 1043618065 after 10000 steps.
  seed = 1;
  for (int i = 0; i < 10000; ++i) mathbox::r8_uniform_01(r, seed);
  EXPECT_EQ(seed, 1043618065);
  // The negative intermediate of Schrage's method is corrected.
  seed = 2147483646;
  mathbox::r8_uniform_01(r, seed);
  EXPECT_EQ(seed, 2147466840);
  EXPECT_LT(r, 1.0);
  // A zero seed stays zero.
  seed = 0;
  mathbox::r8_uniform_01(r, seed);
  EXPECT_EQ(seed, 0);
  EXPECT_EQ(r, 0.0);
}

TEST(ParkMiller, NormalValues) {
  rt::Array1<double> x;
  x.allocate(3);
  x(3) = -9;
  std::int32_t seed = 1;
  mathbox::r8_normal_ab(2.0, 3.0, seed, x, 2);
  // Box-Muller cosine branch of the uniforms of seeds 16807, 282475249 and
  // 1622650073, 984943658 (python).
  EXPECT_NEAR(x(1), 11.855857858299654, 1e-12);
  EXPECT_NEAR(x(2), -0.1705649286330453, 1e-12);
  EXPECT_EQ(x(3), -9.0);
  EXPECT_EQ(seed, 984943658) << "two uniforms per value";
  // b = 0 gives a; the sample moments of many values.
  seed = 12345;
  mathbox::r8_normal_ab(-1.5, 0.0, seed, x, 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(x(i), -1.5);
  rt::Array1<double> big;
  big.allocate(40000);
  seed = 777;
  mathbox::r8_normal_ab(5.0, 2.0, seed, big, 40000);
  double s = 0, s2 = 0;
  for (int i = 1; i <= 40000; ++i) {
    s += big(i);
    s2 += big(i) * big(i);
  }
  const double mean = s / 40000, sd = std::sqrt(s2 / 40000 - mean * mean);
  EXPECT_NEAR(mean, 5.0, 0.04);
  EXPECT_NEAR(sd, 2.0, 0.04);
}

TEST(LibraryGenerator, FillsAreFreshAndInRange) {
  rt::Array1<double> a, b;
  a.allocate(100);
  b.allocate(100);
  mathbox::rand_double_generator(100, a);
  mathbox::rand_double_generator(100, b);
  int same = 0;
  for (int i = 1; i <= 100; ++i) {
    EXPECT_GE(a(i), 0.0);
    EXPECT_LT(a(i), 1.0);
    same += a(i) == b(i);
  }
  EXPECT_LT(same, 3) << "every call reseeds from a fresh source";
  EXPECT_GE(mathbox::random_seed_size(), 1);

  rt::Array1<int> k;
  k.allocate(2000);
  mathbox::rand_number_generator(2000, 1, k);
  for (int i = 1; i <= 2000; ++i) ASSERT_EQ(k(i), 0);
  mathbox::rand_number_generator(2000, 7, k);
  std::set<int> seen;
  for (int i = 1; i <= 2000; ++i) {
    ASSERT_GE(k(i), 0);
    ASSERT_LE(k(i), 6);
    seen.insert(k(i));
  }
  EXPECT_EQ(seen.size(), 7u);
  k.fill(-5);
  mathbox::rand_number_generator(0, 7, k);
  EXPECT_EQ(k(1), -5);
}

TEST(LibraryGenerator, RandpermIsAPermutation) {
  rt::Array1<int> p;
  p.allocate(1);
  mathbox::randperm(1, p);
  EXPECT_EQ(p(1), 1);
  for (int num : {5, 1000}) {
    rt::Array1<int> q;
    q.allocate(num);
    mathbox::randperm(num, q);
    std::vector<int> v(q.data(), q.data() + num);
    std::sort(v.begin(), v.end());
    for (int i = 0; i < num; ++i) ASSERT_EQ(v[i], i + 1);
  }
  rt::Array1<int> q1, q2;
  q1.allocate(50);
  q2.allocate(50);
  mathbox::randperm(50, q1);
  mathbox::randperm(50, q2);
  EXPECT_FALSE(std::equal(q1.data(), q1.data() + 50, q2.data()));
}

}  // namespace
