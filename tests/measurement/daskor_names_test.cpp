/*
 * Checks a base name made by trimming outer blanks, cutting at the first .txt and turning the dots
 * left into underscores, so test.1.txt gives test_1.
 */
#include "measurement/zupelbox_daskor_names.h"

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
