// The temperature table of the elastic properties: the austenite law of FCC
// iron, the zero inhomogeneities of the hexagonal crystal, the line layout
// and the table written by the console item.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/test_tree.h"
#include "console/calcbox_velocity_iron.h"
#include "core/format.h"

namespace {

// Columns count from 1. The rows are computed directly, without console or files, for materials 2,
// 7 and 1.
TEST(TemperatureTable, AusteniteLawAndHexagonalInhomogeneities) {
  const auto fcc = calcbox::temperature_row(2, 1000.0);
  EXPECT_NEAR(fcc(14), (5807.0 - 0.64794 * 1000.0) * 0.001, 1e-6);
  // The law worked out by hand, 5.807 - 0.64794, guards against an error shared with the
  // expression above.
  EXPECT_NEAR(fcc(14), 5.15906, 1e-5);
  EXPECT_NEAR(fcc(13), fcc(14) / 2.1736, 1e-6);
  const auto hcp = calcbox::temperature_row(7, 500.0);
  for (int c = 15; c <= 18; ++c) EXPECT_EQ(hcp(c), 0.0) << c;
  // Column 8 is a ratio of the same three stiffness columns in both crystals, but the hexagonal
  // row holds it the other way up from the cubic row below.
  EXPECT_NEAR(hcp(8), 2.0 * hcp(4) / (hcp(3) - hcp(5)), 1e-12);
  const auto bcc = calcbox::temperature_row(1, 300.0);
  EXPECT_NEAR(bcc(8), (bcc(3) - bcc(5)) / (2.0 * bcc(4)), 1e-6);
  EXPECT_NEAR(bcc(17), bcc(15) * bcc(15) * std::pow(3.141592653589793 / bcc(14), 4), 1e-15);
}

TEST(TemperatureTable, ConsoleItemWritesHeaderAnd1500Lines) {
  kolva_test::TempTree tree;
  // The answer picks material 2, which the expected row further down must match.
  kolva_test::feed_stdin("2\n");
  kolva_test::CaptureStdout cap;
  calcbox::velocity_iron();
  const std::string out = cap.finish();
  EXPECT_TRUE(out.ends_with(" The output file is located into ./user/TemperatureDependanceProperties.txt\n"));
  const auto lines = kolva_test::split_lines(tree.read("user/TemperatureDependanceProperties.txt"));
  // One header and one line per kelvin from 1 to 1500, so the index of a line is its temperature.
  ASSERT_EQ(lines.size(), 1501u);
  EXPECT_TRUE(lines[0].starts_with(" Temperature(K) Density(g/cm3) CS11(GPa) "));
  EXPECT_TRUE(lines[0].ends_with(" NormalizingParameterR NormalizingParameterS "));
  const auto row = calcbox::temperature_row(2, 1000.0);
  std::string expected = rt::fmt("(18E15.8)", row(1), row(2), row(3), row(4), row(5), row(6), row(7), row(8),
                                 row(9), row(10), row(11), row(12), row(13), row(14), row(15), row(16), row(17),
                                 row(18));
  // The formatted record ends with a line break, which split_lines has already removed from the
  // table's lines.
  expected.pop_back();
  EXPECT_EQ(lines[1000], expected);
  EXPECT_EQ(lines[1].substr(0, 15), " 0.10000000E+01");
  EXPECT_EQ(lines[1500].substr(0, 15), " 0.15000000E+04");
  // Eighteen fields of 15 columns make 270 characters, with nothing trimmed or added.
  EXPECT_EQ(lines[1500].size(), 18u * 15u);
}

}  // namespace
