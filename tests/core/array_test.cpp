#include "core/array.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <type_traits>

namespace {

TEST(Array, ColumnMajorOneBasedAndCustomBounds) {
  rt::Array2<double> a;
  EXPECT_FALSE(a.allocated());
  a.allocate(3, 2);
  ASSERT_TRUE(a.allocated());
  EXPECT_EQ(a.size(), 6u);
  for (int j = 1; j <= 2; ++j)
    for (int i = 1; i <= 3; ++i) a(i, j) = 10 * i + j;
  // Column-major: the first index runs fastest in memory.
  const double expect[] = {11, 21, 31, 12, 22, 32};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(a.data()[k], expect[k]);
  EXPECT_EQ(a.column(2)[0], 12);

  rt::Array1<int> b;
  b.allocate_bounds({rt::Bounds{-2, 2}});
  EXPECT_EQ(b.lbound(1), -2);
  EXPECT_EQ(b.ubound(1), 2);
  b(-2) = 7;
  EXPECT_EQ(b.data()[0], 7);

  rt::Array4<float> c;
  c.allocate(2, 3, 4, 5);
  c(2, 3, 4, 5) = 1.5f;
  EXPECT_EQ(c.data()[c.size() - 1], 1.5f);
  EXPECT_EQ(c.extent(3), 4);

  a.deallocate();
  EXPECT_FALSE(a.allocated());
  a.allocate(1, 1);  // allowed again after release
  EXPECT_EQ(a(1, 1), 0.0);
}

TEST(Array, RowMajorKeepsEachRowTogetherUnderTheSameIndexing) {
  rt::RowArray2<double> a;
  a.allocate_bounds({rt::Bounds{1, 3}, rt::Bounds{0, 1}});
  EXPECT_EQ(a.lbound(2), 0);
  EXPECT_EQ(a.extent(1), 3);
  for (int i = 1; i <= 3; ++i)
    for (int j = 0; j <= 1; ++j) a(i, j) = 10 * i + j;
  // Row-major: the last index runs fastest; row i is one contiguous run.
  const double expect[] = {10, 11, 20, 21, 30, 31};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(a.data()[k], expect[k]);
  const auto r = a.row(2);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r.data(), &a(2, 0));
  EXPECT_EQ(r[1], 21);
  // The same values as a column-major array filled through the same indices.
  rt::Array2<double> c;
  c.allocate_bounds({rt::Bounds{1, 3}, rt::Bounds{0, 1}});
  for (int i = 1; i <= 3; ++i)
    for (int j = 0; j <= 1; ++j) c(i, j) = a(i, j);
  EXPECT_EQ(c.data()[1], 20);  // (2, 0) follows (1, 0) there
}

TEST(Array, NewStorageReadsZeroAndCopiesKeepTheirOwnValues) {
  // Large enough to come as fresh pages, small ones from reused memory: both read zero.
  for (long n : {7L, 3L << 20}) {
    rt::RowArray2<double> a;
    a.allocate(2, n);
    EXPECT_EQ(a(1, 1), 0.0);
    EXPECT_EQ(a(2, n), 0.0);
    a(2, n) = 5.0;
    a.release();
    a.allocate(2, n);
    EXPECT_EQ(a(2, n), 0.0) << n;
  }
  rt::Array2<std::string> s;
  s.allocate(2, 2);
  s(2, 2) = "x";
  rt::Array2<std::string> t = s;
  s(2, 2) = "y";
  EXPECT_EQ(t(2, 2), "x");
  EXPECT_EQ(t(1, 1), "");
  // An assignment between arrays of one size copies into the storage it has.
  rt::RowArray2<double> a, b;
  a.allocate(2, 3);
  b.allocate(2, 3);
  a(2, 3) = 4.0;
  const double* before = b.data();
  b = a;
  EXPECT_EQ(b.data(), before);
  EXPECT_EQ(b(2, 3), 4.0);
  b.release();
  b = a;  // and into new storage when it had another
  EXPECT_EQ(b(2, 3), 4.0);
  EXPECT_NE(b.data(), a.data());
}

TEST(Array, EmptyExtentIsAllocatedButHoldsNothing) {
  rt::Array1<double> a;
  a.allocate(0);
  EXPECT_TRUE(a.allocated());
  EXPECT_EQ(a.size(), 0u);
}

using ArrayDeathTest = ::testing::Test;

TEST(ArrayDeathTest, ViolationsStopNamingTheCallersLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  rt::Array2<double> a;
  a.allocate(3, 2);
  // The message names this test file and the line of the access. Each
  // access sits alone on its line (in a lambda): a statement spread over
  // lines is placed on its first line by one compiler, on its last by another.
  const int access_line = __LINE__ + 1;
  auto access = [&] { a(4, 1) = 1; };
  EXPECT_EXIT(access(), ::testing::ExitedWithCode(2),
              "index 4 of dimension 1 outside 1:3.*array_test.cpp:" + std::to_string(access_line));
  EXPECT_EXIT(a(1, 0) = 1, ::testing::ExitedWithCode(2), "index 0 of dimension 2 outside 1:2");
  const int allocate_line = __LINE__ + 1;
  auto reallocate = [&] { a.allocate(2, 2); };
  EXPECT_EXIT(reallocate(), ::testing::ExitedWithCode(2),
              "already allocated.*array_test.cpp:" + std::to_string(allocate_line));
  rt::Array1<int> u;
  EXPECT_EXIT(u(1) = 0, ::testing::ExitedWithCode(2), "not allocated");
  rt::Fixed1<int, 3> f{1, 2, 3};
  EXPECT_EQ(f(3), 3);
  EXPECT_EXIT(f(4) = 0, ::testing::ExitedWithCode(2), "index 4 of dimension 1 outside 1:3");
  // A dimension outside 1..rank stops naming the caller's line.
  const int dim_line = __LINE__ + 1;
  auto extent = [&] { (void)a.extent(3); };
  EXPECT_EXIT(extent(), ::testing::ExitedWithCode(2),
              "dimension 3 of an array of 2 indices.*array_test.cpp:" + std::to_string(dim_line));
  EXPECT_EXIT((void)a.lbound(0), ::testing::ExitedWithCode(2), "dimension 0 of an array of 2 indices");
  EXPECT_EXIT((void)u.ubound(2), ::testing::ExitedWithCode(2), "dimension 2 of an array of 1 indices");
  // The row-major array checks both indices against their own bounds.
  rt::RowArray2<double> r;
  r.allocate(3, 2);
  const int row_line = __LINE__ + 1;
  auto row_access = [&] { r(4, 1) = 1; };
  EXPECT_EXIT(row_access(), ::testing::ExitedWithCode(2),
              "index 4 of dimension 1 outside 1:3.*array_test.cpp:" + std::to_string(row_line));
  EXPECT_EXIT(r(1, 3) = 1, ::testing::ExitedWithCode(2), "index 3 of dimension 2 outside 1:2");
  EXPECT_EXIT((void)r.row(0), ::testing::ExitedWithCode(2), "index 0 of dimension 1 outside 1:3");
  rt::RowArray2<double> none;
  EXPECT_EXIT((void)none.row(1), ::testing::ExitedWithCode(2), "not allocated");
}

// Index and element types that are slips rather than values do not compile.
template <class T, class... U>
concept fixed_from = requires(U... u) {
  T{u...};
};
static_assert(std::is_constructible_v<rt::Ix, int> && std::is_constructible_v<rt::Ix, std::size_t>);
static_assert(std::is_constructible_v<rt::Ix, long long> && std::is_constructible_v<rt::Ix, short>);
static_assert(!std::is_constructible_v<rt::Ix, bool>);
static_assert(!std::is_constructible_v<rt::Ix, char>);
static_assert(!std::is_constructible_v<rt::Ix, char32_t>);
static_assert(!std::is_constructible_v<rt::Ix, double>);
static_assert(fixed_from<rt::Fixed1<int, 3>, int, int, int>);
static_assert(!fixed_from<rt::Fixed1<int, 3>, int, int, int, int>);  // longer than the array
static_assert(!fixed_from<rt::Fixed1<int, 2>, double>);              // would drop the fraction
static_assert(fixed_from<rt::Fixed1<double, 2>, int, double>);

TEST(Array, FixedFromAShorterListZeroFillsTheRest) {
  rt::Fixed1<double, 4> v{1, 2.5};
  EXPECT_EQ(v(1), 1.0);
  EXPECT_EQ(v(2), 2.5);
  EXPECT_EQ(v(3), 0.0);
  EXPECT_EQ(v(4), 0.0);
  rt::Fixed1<std::string, 3> names{"a", std::string("b")};
  EXPECT_EQ(names(2), "b");
  EXPECT_EQ(names(3), "");
  rt::Array2<int> a;
  a.allocate_bounds({rt::Bounds{0, 4}, rt::Bounds{-2, 1}});
  EXPECT_EQ(a.lbound(2), -2);
  EXPECT_EQ(a.ubound(2), 1);
  EXPECT_EQ(a.extent(1), 5);
}

}  // namespace
