// The material-selection command driven through standard input: the
// console text and the report unit, byte for byte, against texts printed by
// gfortran from independently computed numbers (see gen_console.py).
#include <gtest/gtest.h>

#include <string>

#include "common/fixed_clock.h"
#include "common/test_tree.h"
#include "core/clock.h"
#include "core/units.h"
#include "materials/texture_average.h"

namespace {

using kolva_test::fixture_text;

// geo starts at -1, a value neither test expects, so a run that never sets it cannot pass by
// chance.
struct Selection {
  std::string console, unit;
  matprop::Avg3 lame, mulame, ca;
  double dens = 0, t = 0;
  int geo = -1;
};

// Runs the command once and collects both of its outputs. The clock stays fixed for the whole run,
// so a time stamp could not vary between runs, and the unit is closed before report.txt is read
// back.
Selection materselect(const std::string& answers) {
  kolva_test::TempTree tree;
  kolva_test::FixedClock clock({2026, 3, 4, 5, 6, 0});
  Selection run;
  EXPECT_TRUE(rt::open_unit(1, tree.path() / "report.txt"));
  kolva_test::feed_stdin(answers);
  {
    kolva_test::CaptureStdout cap;
    texture::materselect(1, run.lame, run.mulame, run.ca, run.dens, run.t, run.geo);
    run.console = cap.finish();
  }
  rt::close_unit(1);
  run.unit = tree.read("report.txt");
  return run;
}

TEST(MaterialSelection, AluminiumReportAfterTwoRefusedNumbers) {
  // The answers 0 and 11 are refused, 3 selects aluminium, 25 is the temperature in Celsius and
  // the last 0 is the geometry. The expected 298 is 25 + 273, without the 0.15.
  const Selection run = materselect("0\n11\n3\n25\n0\n");
  EXPECT_EQ(run.console, fixture_text("materselect_al_console.txt"));
  EXPECT_EQ(run.unit, fixture_text("materselect_al_unit.txt"));
  EXPECT_EQ(run.t, 298.0);
  EXPECT_EQ(run.geo, 0);
  EXPECT_NEAR(run.dens / 2694.8412880750825, 1.0, 1e-12);
  // In these three rows the third value is the mean of the first two.
  const double lame[3] = {110991871253.86107, 110698478037.71918, 110845174645.79012};
  const double mulame[3] = {26190564198.734825, 25970519286.628403, 26080541742.681614};
  const double ca[3] = {-9618940096.088402, -9901785048.902796, -9760362572.495598};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(run.lame(i) / lame[i - 1], 1.0, 1e-11);
    EXPECT_NEAR(run.mulame(i) / mulame[i - 1], 1.0, 1e-11);
    EXPECT_NEAR(run.ca(i) / ca[i - 1], 1.0, 1e-9);
  }
}

TEST(MaterialSelection, HexagonalTitaniumShowsItsLatticeConstantC) {
  // No answer is refused here: material 7, 600 + 273 = 873, geometry 1.
  const Selection run = materselect("7\n600\n1\n");
  EXPECT_EQ(run.console, fixture_text("materselect_ti_console.txt"));
  EXPECT_EQ(run.unit, fixture_text("materselect_ti_unit.txt"));
  EXPECT_EQ(run.t, 873.0);
  EXPECT_EQ(run.geo, 1);
  // ca is not computed for the hexagonal crystal: the caller's values stay.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(run.ca(i), 0.0);
}

}  // namespace
