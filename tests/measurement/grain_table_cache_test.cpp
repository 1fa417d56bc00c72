// The calibration table is kept between calls only while the file stays the
// same: a table replaced by one of the same size is read again. A table with
// a number that is not finite is refused.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/array.h"
#include "measurement/zupelbox_grain.h"

namespace {

namespace fs = std::filesystem;

// Table x = 0.0001 j, y = y0 everywhere (rows of equal length for any y0 of
// the form 0.00n or 0.000n).
std::string table(double y0) {
  std::string text;
  for (int j = 1; j <= 3984; ++j) text += std::to_string(0.0001 * j) + " " + std::to_string(y0) + "\n";
  return text;
}

TEST(GrainCalibration, ChangedTableOfTheSameSizeIsReadAgain) {
  kolva_test::TempTree tree;
  const std::string name = "lib/calib/fem_attenuation_FCC_iron_1000C_fit.txt";
  // att = A f on 2.5..10 MHz: by hand the best size is
  // log10 d = log10 y0 - mean(log10(1000 A f / 8.68)), set to 5 um for
  // y0 = 0.001, so y0 = 0.0005 gives 2.5 um.
  rt::Array1<double> f, att, lc, hc, gs;
  f.allocate(64), att.allocate(64), lc.allocate(1), hc.allocate(1), gs.allocate(1);
  double mean_log_f = 0;
  for (int k = 6; k <= 21; ++k) mean_log_f += std::log10(0.5 * (k - 1)) / 16;
  const double a = 8.68 / 1000 * std::pow(10.0, -3 - std::log10(5e-6) - mean_log_f);
  for (int k = 1; k <= 33; ++k) f(k) = 0.5 * (k - 1), att(k) = a * f(k);
  lc(1) = 2.0, hc(1) = 10.0;

  const auto path = tree.write(name, table(0.001));
  zupelbox::grain_calib_vemrod(64, f, att, 1, lc, hc, gs, 1, 0, 0.0, 5.5);
  EXPECT_NEAR(gs(1), 5.0, 0.051);
  const auto size = fs::file_size(path);
  const auto time = fs::last_write_time(path);
  tree.write(name, table(0.0005));
  ASSERT_EQ(fs::file_size(path), size);
  // A new modification time, also when the clock has not moved on.
  fs::last_write_time(path, time + std::chrono::seconds(1));
  zupelbox::grain_calib_vemrod(64, f, att, 1, lc, hc, gs, 1, 0, 0.0, 5.5);
  EXPECT_NEAR(gs(1), 2.5, 0.051);
}

TEST(GrainCalibration, TableWithANumberNotFiniteIsRefused) {
  std::vector<double> x, y;
  std::string why;
  for (const char* text : {"1 2\n2 nan\n", "1 inf\n2 3\n", "1 2\n2 1e999\n", "-inf 2\n2 3\n"}) {
    EXPECT_FALSE(zupelbox::parse_calibration_table(text, 0, 2, x, y, why)) << text;
    EXPECT_NE(why.find("not finite"), std::string::npos) << why;
  }
  EXPECT_TRUE(zupelbox::parse_calibration_table("1 2\n2 3\n", 0, 2, x, y, why));
}

}  // namespace
