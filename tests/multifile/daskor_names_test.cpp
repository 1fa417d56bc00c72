#include "multifile/kernels/zupelbox_daskor_names.h"

#include <gtest/gtest.h>

TEST(DaskorBaseName, CutsAtFirstTxtAndReplacesDots) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"run1.txt", "run1"},     {"a.b.txt", "a_b"},       {"sample.dat", "sample_dat"},
               {"test.1.txt", "test_1"}, {"data.csv", "data_csv"}, {"  run2.txt  ", "run2"},
               {"x.txt.txt", "x"},       {"plain", "plain"}};
  for (const auto& c : cases) EXPECT_EQ(zupelbox::daskor_base_name(c.in), c.out) << c.in;
}

// Two loaded files whose names give one base ("a.b.txt", "a_b.txt") get two
// bases: the exports of the second never replace those of the first.
TEST(DaskorBaseName, LoadedFilesGetDistinctBases) {
  rt::Fixed1<std::string, 10> names;
  const char* loaded[] = {"a.b.txt", "a_b.txt", "a_b_2.txt", "c.txt", "a.b.txt"};
  for (int i = 1; i <= 5; ++i) names(i) = loaded[i - 1];
  const char* want[] = {"a_b", "a_b_2", "a_b_2_2", "c", "a_b_3"};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(zupelbox::daskor_base_name(names, i), want[i - 1]) << i;
}
