// Grain-size statistics figures with real gnuplot on distribution tables
// built from known lognormal, Weibull-type and Gaussian curves, so that the
// fitted parameters that go back to the statistics routines are known.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/format.h"
#include "core/scratch.h"
#include "figs_test_support.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_stats_figs.h"

namespace {

namespace fs = std::filesystem;
using figs_test::image;
using kolva_test::TempTree;
using std::numbers::pi;
// Writes synthetic distribution tables into a temporary tree, runs a sheet function that starts
// gnuplot on them, then checks what comes back: the numbers in the print file, the size of the
// image, the text on stdout and some lines of the script. The constants here feed both the
// generated density and the expected fit result, so a change to them moves input and expectation
// together. The failure tests plant recognisable starting values, so that a stale or untouched
// result shows.
const double m_true = std::log(20.0), s_true = 0.5;

// Needs x above 0 because of the logarithm and the division; the smallest x used is 2, the first
// bin centre without a shift.
double lognormal(double x) {
  return std::exp(-std::pow(std::log(x) - m_true, 2) / (2 * s_true * s_true)) /
         (std::sqrt(2 * pi) * s_true * x);
}
// Rises from 0 at x = 0 towards 1. With a = 1e-3 and b = 2.2, x = 20 gives 1 - exp(-0.728), about
// 0.52.
double weibull(double x, double a, double b) { return 1 - std::exp(-a * std::pow(x, b)); }

// Distribution table of 30 bins of width 4 (centres 2, 6, ...); the curves
// are evaluated at x = centre + shift, where the sheet plots them.
std::string distribution(double shift) {
  std::string t = "BinCent Count Cumulat. RelFreq NumbFrac CumuNumb AreaFrac CumAreFrac VolFrac CumVolFrac\n";
  for (int i = 0; i < 30; ++i) {
    // Column 1 keeps c while the curves use x. With shift 2 the first row says 2 but holds the
    // density at 4, so a fit finds m_true only if the script adds the same 2 to column 1.
    const double c = 4.0 * i + 2, x = c + shift;
    // Column 4 is the density that the fit reads; columns 5 and 9 multiply it by the bin width 4
    // to get a fraction per bin. Columns 6 and 10 are the two cumulative curves, with different
    // parameters so that they cannot be mistaken for each other.
    t += rt::fmt("(F6.1,2I3,7ES18.10)", c, 1, 1, lognormal(x), 4 * lognormal(x), weibull(x, 1e-3, 2.2), 0.0,
                 0.0, 4 * lognormal(x), weibull(x, 2e-4, 2.5));
  }
  return t;
}

// fil: table 4, print file 6, png 8; filtered 14, 16, 18.
std::vector<std::string> stats_names() {
  // The numbers in the braces count from 1 and the vector from 0: print file 6 is fil[5] and png 8
  // is fil[7] in the tests below.
  return figs_test::names(20, {{4, "./out/stats/Dist_grains.txt"},
                               {6, "./out/stats/tmp/log_grains.txt"},
                               {8, "./out/stats/Fig_grains.png"},
                               {14, "./out/stats/Dist_Filt_grains.txt"},
                               {16, "./out/stats/tmp/log_Filt_grains.txt"},
                               {18, "./out/stats/Fig_Filt_grains.png"}});
}

TEST(GnuplotStatsFigs, LognormalSheetReturnsFittedDensityAndFixedCumulativePairs) {
  // A fresh tree on each turn keeps the second binning from passing on files of the first.
  for (int binning : {0, 1}) {
    TempTree tree;
    figs_test::PersistentWindows windows(tree.path());
    auto fil = stats_names();
    tree.write("out/stats/Dist_grains.txt", distribution(2.0));
    // Three lines of nines, as many as are read back: a run that kept this file or appended to it
    // would return 9 in the checks below.
    tree.write("out/stats/tmp/log_grains.txt", "9 9\n9 9\n9 9\n");  // an earlier run
    kolva_test::CaptureStdout out;
    (void)gnuplot::gnuconfig881(fil, 1, 4.0, 2, binning, "grains.txt");
    const std::string said = out.finish();
    EXPECT_EQ(image(fil[7]), "PNG 1500x1500") << binning;
    EXPECT_NE(said.find("\n>> Image created in :./out/stats/Fig_grains.png\n"), std::string::npos) << said;
    double ms[2] = {}, c1[2] = {}, c2[2] = {};
    // The last argument tells the printed pairs apart: 1 is the fitted m and s, 2 and 3 are the
    // two cumulative forms.
    ASSERT_EQ(gnuplot::read_print_values(fil[5], ms, 1), 0);
    ASSERT_EQ(gnuplot::read_print_values(fil[5], c1, 2), 0);
    ASSERT_EQ(gnuplot::read_print_values(fil[5], c2, 3), 0);
    EXPECT_NEAR(ms[0], m_true, 1e-6);
    // The sign of the fitted s is left open; its size is what must agree.
    EXPECT_NEAR(std::abs(ms[1]), s_true, 1e-6);
    // The cumulative forms' coefficients are the fixed pairs, not fits.
    EXPECT_EQ(c1[0], 0.01);
    // The cumulative columns were built with 1e-3, 2.2 and 2e-4, 2.5, so a real fit would not land
    // on these exact values.
    EXPECT_EQ(c1[1], 0.01);
    EXPECT_EQ(c2[0], 0.001);
    EXPECT_EQ(c2[1], 0.001);
    auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul88c.sh"));
    EXPECT_EQ(l[1], "set term png font \"Times, 23\" size 1500,1500 ");
    EXPECT_EQ(l[2], "");
    EXPECT_NE(
        figs_test::find_line(l, "fit y(x) './out/stats/Dist_grains.txt' u ($1+     2.00000000):4 via m,s"),
        -1);
    EXPECT_EQ(figs_test::find_line(l, "set logscale x") != -1, binning == 1);
  }
}

TEST(GnuplotStatsFigs, NoImageNoCompletionLine) {
  TempTree tree;
  auto fil = stats_names();
  // binning outside 0 and 1: the script holds its opening line only.
  kolva_test::CaptureStdout out;
  // A choice without a figure is no error: gnuplot runs the short script, the result is 0 and
  // nothing is printed.
  EXPECT_EQ(gnuplot::gnuconfig881(fil, 1, 4.0, 2, 2, "grains.txt"), 0);
  EXPECT_EQ(gnuplot::gnuconfig88(fil, 1, 4.0, 2, 3), 0);
  EXPECT_EQ(tree.read(rt::scratch("gnu_scr/plotcalcul88c.sh")), "reset\n");
  // A missing table: the fit fails and gnuplot leaves an empty page behind.
  fs::create_directories("out/stats/tmp");
  {
    figs_test::CaptureStderr err(tree.path() / "err.txt");
    EXPECT_NE(gnuplot::gnuconfig88(fil, 1, 4.0, 2, 1), 0);
    EXPECT_NE(gnuplot::gnuconfig881(fil, 1, 4.0, 2, 0, "grains.txt"), 0);
  }
  // Compared whole: two lines for the two failed runs, nothing for the two empty ones, and no
  // completion line for the page left behind.
  EXPECT_EQ(out.finish(),
            ">> Error : Gnuplot has encountered a problem\n"
            ">> Error : Gnuplot has encountered a problem\n");
}

TEST(GnuplotStatsFigs, WholeAndFilteredSheets) {
  TempTree tree;
  auto fil = stats_names();
  // No shift here: this sheet fits against the bin centres as they stand in column 1.
  tree.write("out/stats/Dist_grains.txt", distribution(0.0));
  tree.write("out/stats/Dist_Filt_grains.txt", distribution(0.0));
  // Creates the folder of the print files, which the run needs in place.
  tree.write("out/stats/tmp/.keep", "");
  // Sheet 1 uses files 4, 6 and 8, sheet 2 the filtered set 14, 16 and 18.
  for (int s : {1, 2}) {
    kolva_test::CaptureStdout out;
    EXPECT_EQ(gnuplot::gnuconfig88(fil, 1, 4.0, 2, s), 0);
    const std::string png = s == 1 ? fil[7] : fil[17];
    EXPECT_EQ(out.finish(), "\n>> Image created in :" + png + "\n");
    EXPECT_EQ(image(png), "PNG 2000x750");
    double ms[2] = {};
    ASSERT_EQ(gnuplot::read_print_values(s == 1 ? fil[5] : fil[15], ms), 0);
    EXPECT_NEAR(ms[0], m_true, 1e-6);
    EXPECT_NEAR(std::abs(ms[1]), s_true, 1e-6);
  }
}

// Ratio histogram: relative frequency sqrt(2/pi)/w exp(-2((x-c)/w)^2) at the
// bin lower bounds.
std::string ratio_histogram(double c, double w) {
  std::string t = "BinMin Count Cumulat. RelFreq NumbFrac CumuNumb\n";
  for (int i = 0; i < 60; ++i) {
    const double x = 0.5 + 0.025 * i;
    // This is a normal density of unit area with standard deviation w / 2. For c = 1.2 and w = 0.3
    // the top is about 2.66, reached at i = 28 where x = 1.2.
    const double f = std::sqrt(2 / pi) / w * std::exp(-2 * std::pow((x - c) / w, 2));
    t += rt::fmt("(F8.4,2I3,3ES18.10)", x, 1, 1, f, f * 0.025, 0.0);
  }
  return t;
}

TEST(GnuplotStatsFigs, RatioHistogramPeakAndGaussianCentre) {
  TempTree tree;
  tree.write("out/AlZn.txt", ratio_histogram(1.2, 0.3));
  // Neither centre can come out as -1, since x runs from 0.5 to 1.975; a value left at -1 was not
  // set.
  double max_sm = -1, max_gau = -1;
  kolva_test::CaptureStdout out;
  EXPECT_EQ(gnuplot::gnuconfig882_bis("./out/AlZn.txt", 1.1, max_sm, 1.3, max_gau, 1.15, 1), 0);
  EXPECT_EQ(out.finish(), "");
  // The maximum of the smoothed curve gets a wider tolerance than the centre of the fitted
  // Gaussian, which the data follow exactly.
  EXPECT_NEAR(max_sm, 1.2, 0.01);
  EXPECT_NEAR(max_gau, 1.2, 1e-6);
  EXPECT_EQ(image("out/AlZn.txt.png"), "PNG 900x600");
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul882_bis2.sh"));
  EXPECT_EQ(l[0], "set xlabel \"Ratio Al/Zn\"");
  EXPECT_NE(
      figs_test::find_line(
          l, "set arrow from   0.11000000E+01,graph 0 to   0.11000000E+01, graph 1  lc 1 lw 2 nohead front"),
      -1);
}

TEST(GnuplotStatsFigs, RatioHistogramWithoutTableKeepsTheCallersValues) {
  TempTree tree;
  // If this file were read after the failed run, max_gau would become 7.
  tree.write(rt::scratch("tmp/temp_libs1.txt"), "7 7\n");  // an earlier run's centre
  double max_sm = -1, max_gau = -1;
  kolva_test::CaptureStdout out;
  {
    figs_test::CaptureStderr err(tree.path() / "err.txt");
    EXPECT_NE(gnuplot::gnuconfig882_bis("./out/missing.txt", 1.1, max_sm, 1.3, max_gau, 1.15, 3), 0);
  }
  const std::string said = out.finish();
  EXPECT_NE(said.find(">> Error : no smoothed histogram in " + rt::scratch("tmp/temp_libs.txt") + "\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(max_sm, -1);
  EXPECT_EQ(max_gau, -1);
}

TEST(GnuplotStatsFigs, FrequencyWindow) {
  KOLVA_NEED_DISPLAY();
  TempTree tree;
  figs_test::PersistentWindows windows(tree.path());
  auto fil = stats_names();
  tree.write("out/stats/Dist_grains.txt", distribution(0.0));
  for (int binning : {0, 1}) {
    kolva_test::CaptureStdout out;
    EXPECT_EQ(gnuplot::gnuconfig882(fil, 1, 4.0, 2, binning), 0);
    // The window saves no image, so no completion line is expected.
    EXPECT_EQ(out.finish(), "");
  }
}

}  // namespace
