// Merge sort, quicksort and Shell sort: results and stability on ties, the
// skipped merge of ordered halves, the Hoare partition and the Shell sort's
// gap sequence and trace lines.
#include "numerics/mathbox_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/arrays.h"
#include "common/test_tree.h"

namespace {

rt::Array1<int> ints(std::initializer_list<int> v) {
  rt::Array1<int> a;
  a.allocate(static_cast<long>(v.size()));
  int i = 1;
  for (int x : v) a(i++) = x;
  return a;
}

using kolva_test::array_of;

std::vector<double> as_vector(const rt::Array1<double>& a) { return {a.data(), a.data() + a.size()}; }

TEST(Mergesort, SmallCasesAndOrderedHalves) {
  struct Case {
    std::vector<int> in, out;
  } cases[] = {{{3, 1, 2}, {1, 2, 3}},
               {{2, 2, 1}, {1, 2, 2}},
               {{1}, {1}},
               {{2, 1}, {1, 2}},
               {{5, -1, 5, 0, 3, -1, 9, 2}, {-1, -1, 0, 2, 3, 5, 5, 9}}};
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.in.size());
    rt::Array1<int> a, t;
    a.allocate(n);
    t.allocate((n + 1) / 2);
    for (int i = 0; i < n; ++i) a(i + 1) = c.in[i];
    mathbox::mergesort(a, n, t);
    EXPECT_EQ(std::vector<int>(a.data(), a.data() + n), c.out);
  }
  // Halves already in order: neither a nor the work array is touched.
  rt::Array1<int> a = ints({1, 2, 3, 4}), t = ints({-7, -7});
  mathbox::mergesort(a, 4, t);
  EXPECT_EQ(t(1), -7);
  EXPECT_EQ(t(2), -7);
  // A larger shuffled array with many ties.
  rt::Array1<int> big, w;
  big.allocate(1001);
  w.allocate(501);
  for (int i = 1; i <= 1001; ++i) big(i) = (i * 7919) % 37;
  std::vector<int> ref(big.data(), big.data() + 1001);
  std::sort(ref.begin(), ref.end());
  mathbox::mergesort(big, 1001, w);
  EXPECT_EQ(std::vector<int>(big.data(), big.data() + 1001), ref);
}

TEST(Mergesort, MergeIsStableAndWritesIntoItsOwnTail) {
  // b is the tail of c itself; a tie (3 and 3) takes the element of a first,
  // and the rest of b is left where it lies.
  std::vector<int> a = {1, 3, 5};
  std::vector<int> c = {0, 0, 0, 2, 3, 6};
  mathbox::merge1(a, 3, std::span<const int>(c).subspan(3), 3, c, 6);
  EXPECT_EQ(c, (std::vector<int>{1, 2, 3, 3, 5, 6}));
  std::vector<int> a2 = {7, 8};
  std::vector<int> c2 = {0, 0, 1, 2};
  mathbox::merge1(a2, 2, std::span<const int>(c2).subspan(2), 2, c2, 4);
  EXPECT_EQ(c2, (std::vector<int>{1, 2, 7, 8}));
}

TEST(Quicksort, SortsAndLeavesEqualValues) {
  rt::Array1<double> a = array_of({5, 3, 8, 1, 9, 2});
  mathbox::qsortc(a);
  EXPECT_EQ(as_vector(a), (std::vector<double>{1, 2, 3, 5, 8, 9}));
  rt::Array1<double> e = array_of({4, 4, 4, 4, 4});
  mathbox::qsortc(e);
  EXPECT_EQ(as_vector(e), (std::vector<double>{4, 4, 4, 4, 4}));
  rt::Array1<double> one = array_of({-2});
  mathbox::qsortc(one);
  EXPECT_EQ(one(1), -2.0);
  std::vector<double> v;
  for (int i = 0; i < 500; ++i) v.push_back(((i * 131) % 97) * 0.5 - 10);
  rt::Array1<double> b = array_of(v);
  std::sort(v.begin(), v.end());
  mathbox::qsortc(b);
  EXPECT_EQ(as_vector(b), v);
}

TEST(Quicksort, HoarePartitionAroundTheFirstElement) {
  std::vector<double> v = {5, 3, 8, 1, 9, 2};
  int marker = 0;
  mathbox::partition(v, marker);
  // j stops at 2 (index 6), i at 5 (index 1): exchange; then j at 1 (index
  // 4), i at 8 (index 3): exchange; then j at index 3 (1), i at index 4 (8):
  // i > j, marker 4.
  EXPECT_EQ(marker, 4);
  EXPECT_EQ(v, (std::vector<double>{2, 3, 1, 8, 9, 5}));
  std::vector<double> same = {1, 1, 1};
  mathbox::partition(same, marker);
  EXPECT_EQ(marker, 3);  // i = j = 2
}

TEST(ShellSort, GapsAndTraceLines) {
  rt::Array1<double> a = array_of({9, 2, 7, 4, 5, 6, 3, 8, 1, 0});
  kolva_test::CaptureStdout cap;
  mathbox::shell_sort(a);
  const std::string out = cap.finish();
  EXPECT_EQ(as_vector(a), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Gaps 5, 2, 1: 5 + 8 + 9 = 22 lines "i gap i-gap".
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 22);
  EXPECT_EQ(out.substr(0, 37), "           6           5           1\n");
  EXPECT_NE(out.find("           3           2           1\n"), std::string::npos);
  EXPECT_NE(out.find("           2           1           1\n"), std::string::npos);
  // 100 values: gaps 50, 22, 10, 4, 1.
  std::vector<double> v(100);
  for (int i = 0; i < 100; ++i) v[i] = (i * 37) % 100;
  rt::Array1<double> b = array_of(v);
  kolva_test::CaptureStdout cap2;
  mathbox::shell_sort(b);
  const std::string out2 = cap2.finish();
  EXPECT_EQ(std::count(out2.begin(), out2.end(), '\n'), 50 + 78 + 90 + 96 + 99);
  std::sort(v.begin(), v.end());
  EXPECT_EQ(as_vector(b), v);
  // Ties.
  rt::Array1<double> t = array_of({3, 1, 3, 2, 1, 2, 3});
  kolva_test::CaptureStdout cap3;
  mathbox::shell_sort(t);
  cap3.finish();
  EXPECT_EQ(as_vector(t), (std::vector<double>{1, 1, 2, 2, 3, 3, 3}));
}

}  // namespace
