// The tables of two numbers per line of the spectrum panels: a pair that is
// not two finite numbers stops the table, naming its line and number.
#include <gtest/gtest.h>

#include <string>

#include "common/test_tree.h"
#include "ultrasonic/brenok_frequency_panels.h"

namespace {

TEST(PairTable, APairNotFiniteStopsTheTableNamingLineAndNumber) {
  kolva_test::TempTree tree;
  struct Case {
    const char* text;
    std::size_t kept;
    const char* problem;
  };
  const Case cases[] = {
      {" header\n0.5 0.02\n0.7 nan\n1.0 0.05\n", 1, "line 3, number 2"},
      {" header\n0.5 0.02\n\n1e999 0.03\n1.0 0.05\n", 1, "line 4, number 1"},
      {" header\n-inf 0.02\n0.7 0.03\n1.0 0.05\n", 0, "line 2, number 1"},
      {" header\n0.5 0.02\n0.7\n", 1, "line 3, number 2"},
  };
  for (const Case& c : cases) {
    const std::string file = tree.write("table.txt", c.text).string();
    const brenok::PairTable t = brenok::read_pair_table(file, 1, 3);
    EXPECT_FALSE(t.complete) << c.text;
    EXPECT_EQ(t.x.size(), c.kept) << c.text;
    EXPECT_NE(t.problem.find(c.problem), std::string::npos) << c.text << " -> " << t.problem;
  }
  const std::string file = tree.write("table.txt", " header\n0.5 0.02\n0.7 0.03\r\n1.0 0.05\n").string();
  const brenok::PairTable t = brenok::read_pair_table(file, 1, 3);
  EXPECT_TRUE(t.complete);
  EXPECT_TRUE(t.problem.empty());
}

}  // namespace
