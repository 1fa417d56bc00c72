// LIBS fits with real gnuplot on reference tables made from known laws with
// a small deterministic scatter: the calibration laws in all four choices,
// the calibration lines with their residual tables, and the background
// quadratics; refusals and missing results leave the caller's values alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/format.h"
#include "core/scratch.h"
#include "figs_test_support.h"
#include "plots/gnuplot_libs_fits.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_stats_figs.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::TempTree;

// +-0.2 % scatter that sums to about zero over neighbours.
double scatter(int i) { return 1 + 0.002 * ((i * 7) % 5 - 2) / 2.0; }

// Reference table of law 1 (y = 0.1 + 2x) or law 2 (y = 0.5 x^1.5).
std::string reference(int law) {
  // The table has one header line and then 15 rows. rt::fmt ends its own line here, so no "\n" is
  // added after the rows.
  std::string t = "ratio conc err\n";
  for (int i = 0; i < 15; ++i) {
    // x runs from 0.05 to 0.05 + 0.04 * 14 = 0.61. It stays above zero, where a power law with a
    // fractional exponent is defined.
    const double x = 0.05 + 0.04 * i;
    const double y = law == 1 ? 0.1 + 2 * x : 0.5 * std::pow(x, 1.5);
    t += rt::fmt("(3F14.8)", x, y * scatter(i), 0.01);
  }
  return t;
}

// Each pair of choices gets its own tree, so neither a script nor a result of the previous pair
// can satisfy the checks. The two tables are made from the law that is then asked for, and the
// fitted pair must come back as the constants of that law.
TEST(GnuplotLibsFits, CalibrationLawsOfAllFourChoices) {
  for (int sel_al : {1, 2})
    for (int sel_fe : {1, 2}) {
      TempTree tree;
      tree.write("kit/Calibal.txt", reference(sel_al));
      tree.write("kit/Calibfe.txt", reference(sel_fe));
      double a = 0, b = 0, c = 0, d = 0;
      ASSERT_EQ(gnuplot::gnuconfiglibscalib(a, b, c, d, "kit/Calibal.txt", "kit/Calibfe.txt", sel_al, sel_fe,
                                            "kit/Fit_values.txt"),
                gnuplot::run_ok);
      // Rows are indexed by law number minus one. With sel_al = 2 and sel_fe = 1 the expected
      // values are a = 0.5, b = 1.5 from the second row and c = 0.1, d = 2.0 from the first.
      const double want[2][2] = {{0.1, 2.0}, {0.5, 1.5}};
      // The tolerance is relative, 1 % of the constant: 0.001 for 0.1 and 0.02 for 2.0. That
      // leaves room for the 0.2 % scatter of the data but not for the constants of the other law.
      EXPECT_NEAR(a, want[sel_al - 1][0], 0.01 * want[sel_al - 1][0]) << sel_al << sel_fe;
      EXPECT_NEAR(b, want[sel_al - 1][1], 0.01 * want[sel_al - 1][1]);
      EXPECT_NEAR(c, want[sel_fe - 1][0], 0.01 * want[sel_fe - 1][0]);
      EXPECT_NEAR(d, want[sel_fe - 1][1], 0.01 * want[sel_fe - 1][1]);
      const auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalculLibsCali.sh"));
      // The sixth and seventh lines are read below, so a shorter script has to stop the test here
      // instead of being indexed past its end.
      ASSERT_GE(l.size(), 7u);
      EXPECT_EQ(l[5], sel_al == 1 ? "y1(x) = a1+b1*x" : "y1(x) = a1*x**b1");
      EXPECT_EQ(l[6], sel_fe == 1 ? "y2(x) = c1+d1*x" : "y2(x) = c1*x**d1");
    }
}

TEST(GnuplotLibsFits, PowerLawOfSmallRatiosFindsItsFactor) {
  // Zinc-bath ratios of a few hundredths, contents 1.2 x^0.5.
  TempTree tree;
  std::string t = "ratio conc err\n";
  // The ratio is the law solved for x, (c / 1.2)^2: contents 0.15, 0.21 and 0.27 give 0.015625,
  // 0.030625 and 0.050625. Eight decimals hold these exactly, so the data carry no scatter and the
  // bounds below can be tighter than in the test above.
  for (double c : {0.15, 0.21, 0.27}) t += rt::fmt("(3F14.8)", (c / 1.2) * (c / 1.2), c, 0.001);
  tree.write("kit/Calibal.txt", t);
  tree.write("kit/Calibfe.txt", t);
  double a = 0, b = 0, c = 0, d = 0;
  ASSERT_EQ(gnuplot::gnuconfiglibscalib(a, b, c, d, "kit/Calibal.txt", "kit/Calibfe.txt", 2, 2, "kit/Fit_values.txt"),
            gnuplot::run_ok);
  EXPECT_NEAR(a, 1.2, 1e-3);
  EXPECT_NEAR(b, 0.5, 1e-3);
  EXPECT_NEAR(c, 1.2, 1e-3);
  EXPECT_NEAR(d, 0.5, 1e-3);
}

// gnuplot writes Fit_values.txt itself ("set print"): a link planted at its
// name (dangling here, whose target would be made outside the kit) is not
// written through, and the fit is not run.
TEST(GnuplotLibsFits, FitValuesAreNotWrittenThroughALink) {
  TempTree tree;
  const auto t = "ratio conc err\n0.1 0.2 0.01\n0.2 0.4 0.01\n0.3 0.6 0.01\n";
  tree.write("kit/Calibal.txt", t);
  tree.write("kit/Calibfe.txt", t);
  // The target's folder must exist. Without it a write through the link would fail by itself, and
  // the check that outside/values.txt is absent would pass without proving anything.
  fs::create_directories("outside");
  fs::create_symlink(tree.path() / "outside/values.txt", "kit/Fit_values.txt");
  // Four different nonzero values, so that zeroing, overwriting or swapping any of them shows in
  // the comparison at the end.
  double v[4] = {1, 2, 3, 4};
  kolva_test::CaptureStdout out;
  EXPECT_NE(gnuplot::gnuconfiglibscalib(v[0], v[1], v[2], v[3], "kit/Calibal.txt", "kit/Calibfe.txt", 1, 1,
                                        "kit/Fit_values.txt"),
            gnuplot::run_ok);
  EXPECT_NE(out.finish().find("?? ./kit/Fit_values.txt is a symbolic link; gnuplot does not write through it"),
            std::string::npos);
  EXPECT_FALSE(fs::exists("outside/values.txt"));
  // is_symlink looks at the link itself and not at its target, so it holds for a dangling link and
  // fails if the link was replaced by a regular file.
  EXPECT_TRUE(fs::is_symlink("kit/Fit_values.txt"));
  EXPECT_EQ(std::vector<double>(v, v + 4), (std::vector<double>{1, 2, 3, 4}));
}

// Two ways of getting no result are told apart: a choice outside 1 and 2 gives run_not_written and
// leaves no script, while a gnuplot that runs without printing gives run_no_result. The same v
// goes through all the calls, so the last check covers every one of them.
TEST(GnuplotLibsFits, NoChoiceOrNoResultLeavesTheCoefficientsAndSaysSo) {
  TempTree tree;
  tree.write("kit/Fit_values.txt", " 9 9 9 9\n");  // an earlier run's result
  double v[4] = {1, 2, 3, 4};
  // 0 and 3 are the neighbours of the valid range. The first choice stays at a valid 1, so the
  // refusal has to come from the second.
  for (int sel : {0, 3}) {
    kolva_test::CaptureStdout out;
    EXPECT_EQ(gnuplot::gnuconfiglibscalib(v[0], v[1], v[2], v[3], "a", "b", 1, sel, "kit/Fit_values.txt"),
              gnuplot::run_not_written);
    EXPECT_NE(out.finish().find("must be 1 (linear) or 2 (power law)"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(rt::scratch("gnu_scr/plotcalculLibsCali.sh")));
  plot_test::FakeGnuplot gp(tree.path() / "fake");  // runs, prints nothing
  kolva_test::CaptureStdout out;
  // The 9 9 9 9 written above is still a readable set of four numbers. Getting run_no_result here
  // shows that a file from an earlier run is not taken for the result of this one.
  EXPECT_EQ(gnuplot::gnuconfiglibscalib(v[0], v[1], v[2], v[3], "a", "b", 2, 2, "kit/Fit_values.txt"),
            gnuplot::run_no_result);
  EXPECT_EQ(out.finish(), " kit/Fit_values.txt : no fit result could be read\n");
  EXPECT_EQ(std::vector<double>(v, v + 4), (std::vector<double>{1, 2, 3, 4}));
}

TEST(GnuplotLibsFits, CalibrationLinesResidualsAndErrorBand) {
  TempTree tree;
  // Five references: ratio = 0.05 + 1.2 c (Al), 0.02 + 0.8 c (Fe), scattered.
  const int n = 5;
  // Al takes these offsets in order, Fe takes them negated and in reverse. Sample 0 therefore has
  // ratios 0.05 + 0.06 + 0.004 = 0.114 and 0.02 + 0.016 - 0.002 = 0.034.
  const double eps[n] = {0.004, -0.003, 0.001, -0.005, 0.002};
  std::string t = "libsal errlibsal conc_al libsfe errlibsfe conc_fe\n";
  std::array<std::array<double, 6>, n> r{};
  for (int i = 0; i < n; ++i) {
    const double cal = 0.05 + 0.08 * i, cfe = 0.02 + 0.03 * i;
    r[i] = {0.05 + 1.2 * cal + eps[i], 0.003, cal, 0.02 + 0.8 * cfe - eps[n - 1 - i], 0.002, cfe};
    // The ratios and contents have at most three decimals, so six lose nothing. That is why r can
    // stand in for the written table in comparisons as fine as 1e-12.
    t += rt::fmt("(6F12.6)", r[i][0], r[i][1], r[i][2], r[i][3], r[i][4], r[i][5]);
  }
  tree.write("kit/allsample.txt", t);
  tree.write("kit/allsample2.txt", t);
  // Least-squares lines worked out here: ratio against content.
  auto line = [&](int xi, int yi) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& s : r) sx += s[xi], sy += s[yi], sxx += s[xi] * s[xi], sxy += s[xi] * s[yi];
    const double m = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    // Slope first, intercept second, the order in which each pair is read back into fit below.
    return std::array<double, 2>{m, (sy - m * sx) / n};
  };
  const auto al = line(2, 0), fe = line(5, 3);
  kolva_test::CaptureStdout out;
  ASSERT_EQ(gnuplot::gnu_error_libs("kit/", "kit/allsample.txt", "kit/allsample_error.txt",
                                    "kit/allsample2.txt", "kit/allsample3.txt", n),
            gnuplot::run_ok)
      << out.finish();
  // Ends the capture on the successful path. The finish() in the message above is evaluated only
  // when the assertion fails, and the test then returns.
  out.finish();
  double fit[4];
  ASSERT_EQ(gnuplot::read_print_values(gnuplot::libs_calib_fit, fit), 0);
  EXPECT_NEAR(fit[0], al[0], 1e-6);
  EXPECT_NEAR(fit[1], al[1], 1e-6);
  EXPECT_NEAR(fit[2], fe[0], 1e-6);
  EXPECT_NEAR(fit[3], fe[1], 1e-6);

  const auto rows = kolva_test::lines_of("kit/allsample_error.txt");
  ASSERT_EQ(rows.size(), 1u + n);
  EXPECT_EQ(rows[0].substr(0, 22), " conc_al rms_al(libs)^");
  std::vector<double> d_al, d_fe;
  double sum_al = 0, sum_fe = 0;
  // The residuals are collected in a pass of their own, because every row checked below repeats
  // the largest and smallest residual of the whole set.
  for (int i = 0; i < n; ++i) {
    d_al.push_back(r[i][0] - (fit[1] + fit[0] * r[i][2]));
    d_fe.push_back(r[i][3] - (fit[3] + fit[2] * r[i][5]));
    sum_al += d_al.back() * d_al.back();
    sum_fe += d_fe.back() * d_fe.back();
  }
  for (int i = 0; i < n; ++i) {
    const auto v = kolva_test::numbers(rows[1 + i]);
    ASSERT_EQ(v.size(), 18u);
    // The residual along the content axis: the fitted line is inverted to turn the measured ratio
    // into a content, which is subtracted from the reference content.
    const double dc = r[i][2] - (r[i][0] - fit[1]) / fit[0];
    EXPECT_NEAR(v[1], d_al[i] * d_al[i], 1e-12);
    EXPECT_NEAR(v[2], dc * dc, 1e-12);
    EXPECT_NEAR(v[5], *std::max_element(d_al.begin(), d_al.end()), 1e-12);
    EXPECT_NEAR(v[6], *std::min_element(d_al.begin(), d_al.end()), 1e-12);
    EXPECT_NEAR(v[12], *std::max_element(d_fe.begin(), d_fe.end()), 1e-12);
    EXPECT_NEAR(v[13], *std::min_element(d_fe.begin(), d_fe.end()), 1e-12);
    EXPECT_NEAR(v[16], r[i][3], 1e-6);
  }
  const auto spread = kolva_test::lines_of("kit/allsample3.txt");
  ASSERT_EQ(spread.size(), 2u);
  EXPECT_EQ(spread[0], " stdLibs_al stdLibs_fe");
  const auto s = kolva_test::numbers(spread[1]);
  ASSERT_EQ(s.size(), 2u);
  // The sum of squared residuals is divided by n - 2 = 3, since slope and intercept are both
  // fitted from the same five samples.
  EXPECT_NEAR(s[0], sum_al / (n - 2), 1e-15);
  EXPECT_NEAR(s[1], sum_fe / (n - 2), 1e-15);
  EXPECT_EQ(figs_test::image("kit/calib_plot_all.png"), "PNG 1200x700");

  kolva_test::CaptureStdout refused;
  // Seven is the first count above the accepted range.
  EXPECT_EQ(gnuplot::gnu_error_libs("kit/", "kit/allsample.txt", "e", "kit/allsample2.txt", "s", 7),
            gnuplot::run_not_written);
  EXPECT_NE(refused.finish().find("outside 1 to 6"), std::string::npos);
}

// Each reference sample is its own line: a line of five numbers is named
// rather than completed from the next sample (which would shift every later
// one), and a missing table is reported, not created.
TEST(GnuplotLibsFits, AShortReferenceLineIsNamedAndAMissingTableNotCreated) {
  TempTree tree;
  std::string t = "libsal errlibsal conc_al libsfe errlibsfe conc_fe\n";
  for (int i = 0; i < 4; ++i) {
    const double cal = 0.05 + 0.08 * i, cfe = 0.02 + 0.03 * i, e = i % 2 ? 0.003 : -0.002;
    if (i == 1) t += rt::fmt("(5F12.6)", 0.05 + 1.2 * cal + e, 0.003, cal, 0.02 + 0.8 * cfe - e, cfe);
    else t += rt::fmt("(6F12.6)", 0.05 + 1.2 * cal + e, 0.003, cal, 0.02 + 0.8 * cfe - e, 0.002, cfe);
  }
  tree.write("kit/allsample.txt", t);
  tree.write("kit/allsample2.txt", t);
  kolva_test::CaptureStdout out;
  EXPECT_EQ(gnuplot::gnu_error_libs("kit/", "kit/allsample.txt", "kit/allsample_error.txt",
                                    "kit/allsample2.txt", "kit/allsample3.txt", 4),
            gnuplot::run_no_result);
  EXPECT_NE(out.finish().find("kit/allsample2.txt : reference sample 2 (line 3) does not hold six numbers"),
            std::string::npos);
  EXPECT_FALSE(fs::exists("kit/allsample_error.txt"));

  fs::remove("kit/allsample2.txt");
  kolva_test::CaptureStdout out2;
  EXPECT_NE(gnuplot::gnu_error_libs("kit/", "kit/allsample.txt", "kit/allsample_error.txt",
                                    "kit/allsample2.txt", "kit/allsample3.txt", 4),
            gnuplot::run_ok);
  out2.finish();
  EXPECT_FALSE(fs::exists("kit/allsample2.txt"));
}

TEST(GnuplotLibsFits, BackgroundQuadraticsOfFourBlocks) {
  TempTree tree;
  const double q[4][3] = {
      {2.0, 0.01, 0.0}, {5.0, -0.02, 0.0001}, {1.5, 0.0, 0.00002}, {3.0, 0.005, -0.00001}};
  std::string t;
  for (const auto& c : q) {
    for (int k = 0; k < 8; ++k) {
      const double x = 250 + 2.5 * k;
      // The data are a thousand times the quadratic while the checks below expect q itself. The
      // first block starts at 1000 * (2.0 + 0.01 * 250) = 4500 and must still give 2.0 and 0.01.
      t += rt::fmt("(F10.3,ES24.15)", x, 1000 * (c[0] + c[1] * x + c[2] * x * x));
    }
    // Each row already ends its line, so this adds two empty lines, which gnuplot takes as the
    // border between data blocks.
    t += "\n\n";
  }
  tree.write("res/backGnd_shot.txt", t);
  EXPECT_EQ(gnuplot::gnu_fit_background("res/backGnd_shot.txt"), gnuplot::run_ok);
  const auto lines = kolva_test::lines_of(gnuplot::libs_bgrd_fit);
  ASSERT_EQ(lines.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    const auto v = kolva_test::numbers(lines[k]);
    ASSERT_EQ(v.size(), 6u) << lines[k];
    // The bound grows with the coefficient: about 0.02 for 2.0, 1.01e-4 for 0.01, and 1e-6 for a
    // coefficient of zero, where a purely relative bound would allow no error at all.
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(v[j], q[k][j], 1e-6 * (1 + std::abs(q[k][j]) * 1e4)) << k << j;
  }
}

}  // namespace
