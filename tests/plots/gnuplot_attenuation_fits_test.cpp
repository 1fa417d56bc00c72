// Spectral fit scripts with real gnuplot on synthetic spectra of known
// parameters: log-normal peaks, the cubic law, a power law, an exponential
// decay with a line, and gaussian correlation peaks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "plot_test_support.h"
#include "plots/gnuplot_attenuation_fits.h"
#include "plots/gnuplot_fitlog.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_velocity_figs.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::TempTree;
using std::numbers::pi;

double lognormal(double x, double a, double w, double xc) {
  return a / (std::sqrt(2 * pi) * w * x) * std::exp(-std::pow(std::log(x / xc), 2) / (2 * w * w));
}
double gauss(double x, double a, double m, double s, double two_over_pi = 2 / pi) {
  return a * std::sqrt(two_over_pi) / s * std::exp(-2 * std::pow((x - m) / s, 2));
}

// Rows "x f1(x) f2(x) ..." for x = x0, x0 + dx, ... (n rows).
void write_rows(const std::string& path, int n, double x0, double dx,
                const std::vector<std::function<double(double)>>& cols) {
  std::string d;
  for (int k = 0; k < n; ++k) {
    double x = x0 + k * dx;
    d += rt::fmt("(ES20.11)", x).substr(0, 20);
    for (auto& f : cols) d += rt::fmt("(ES20.11)", f(x)).substr(0, 20);
    d += "\n";
  }
  EXPECT_TRUE(rt::write_file(path, d));
}

double param(const gnuplot::FitReport& f, const char* name) {
  const gnuplot::FitParameter* p = f.find(name);
  EXPECT_NE(p, nullptr) << name;
  return p ? p->value : NAN;
}

TEST(GnuplotSpectralFits, LogNormalCubicAndPowerLawParametersComeBack) {
  TempTree tree;
  // Log-normal spectrum in columns 2:3, smoothed into a 50-point table.
  write_rows(rt::scratch("tmp/spectrum.txt"), 60, 1.0, 0.3,
             {[](double x) { return x; }, [](double x) { return lognormal(x, 3.0, 0.4, 8.0); }});
  std::vector<std::string> fil = {rt::scratch("tmp/lognormal_print.txt"), rt::scratch("tmp/spectrum.txt"), "",
                                  rt::scratch("tmp/smooth.txt")};
  std::vector<double> out1 = {0.1, 0.44, 0.2};
  ASSERT_EQ(gnuplot::gnuconfig92g(fil, out1, 3), 0);
  double awx[3] = {};
  ASSERT_EQ(gnuplot::read_print_values(fil[0], awx), 0);
  EXPECT_NEAR(awx[0], 3.0, 0.01);
  EXPECT_NEAR(awx[1], 0.4, 0.002);
  EXPECT_NEAR(awx[2], 8.0, 0.02);
  EXPECT_EQ(gnuplot::read_table(fil[3]).points(), 50u);

  // Cubic law y = 0.3 + 0.002 x**3: logged (92f) and printed (92e).
  write_rows(rt::scratch("tmp/cubic.txt"), 20, 1.0, 1.0, {[](double x) { return 0.3 + 0.002 * x * x * x; }});
  fil = {rt::scratch("tmp/cubic_print.txt"), rt::scratch("tmp/cubic.txt"), rt::scratch("tmp/cubic_log.txt"),
         ""};
  tree.write(rt::scratch("tmp/cubic_log.txt"), "an earlier log\n");
  ASSERT_EQ(gnuplot::gnuconfig92f(fil), 0);
  gnuplot::FitLog log = gnuplot::read_fitlog(fil[2]);
  ASSERT_EQ(log.status, 0) << log.message;
  ASSERT_EQ(log.fits.size(), 1u);
  EXPECT_NEAR(param(log.fits[0], "a"), 0.3, 1e-6);
  EXPECT_NEAR(param(log.fits[0], "b"), 0.002, 1e-9);
  ASSERT_EQ(gnuplot::gnuconfig92e(fil), 0);
  double ab[2] = {};
  ASSERT_EQ(gnuplot::read_print_values(fil[0], ab), 0);
  EXPECT_NEAR(ab[0], 0.3, 1e-6);
  EXPECT_NEAR(ab[1], 0.002, 1e-9);

  // Power law y = 2.5 x**1.7 in column 3, fitted in logarithms.
  write_rows(rt::scratch("tmp/power.txt"), 30, 1.0, 0.5,
             {[](double) { return 0.0; }, [](double x) { return 2.5 * std::pow(x, 1.7); }});
  fil = {"", rt::scratch("tmp/power.txt"), rt::scratch("tmp/power_log.txt"), ""};
  ASSERT_EQ(gnuplot::gnuconfig92h(fil), 0);
  log = gnuplot::read_fitlog(fil[2]);
  ASSERT_EQ(log.status, 0) << log.message;
  EXPECT_NEAR(param(log.fits[0], "a"), 1.7, 1e-6);
  EXPECT_NEAR(param(log.fits[0], "b"), std::log(2.5), 1e-6);
}

TEST(GnuplotSpectralFits, DecayAndLineReadTheDataOfEveryCallOfASeries) {
  TempTree tree;
  std::vector<std::string> fil = {rt::scratch("tmp/decay_print.txt"), rt::scratch("tmp/line.txt"),
                                  rt::scratch("tmp/decay.txt")};
  write_rows(rt::scratch("tmp/decay.txt"), 25, 0.0, 1.0,
             {[](double x) { return x; }, [](double x) { return std::exp(-0.15 * x + 3.5); }});
  write_rows(rt::scratch("tmp/line.txt"), 10, 0.0, 1.0, {[](double x) { return 2.0 + 0.5 * x; }});
  ASSERT_EQ(gnuplot::gnuconfig92b(fil, 4, 4), 0);
  double v[4] = {};
  ASSERT_EQ(gnuplot::read_print_values(fil[0], v), 0);
  EXPECT_NEAR(v[0], -0.15, 1e-6);
  EXPECT_NEAR(v[1], 3.5, 1e-6);
  EXPECT_NEAR(v[2], 2.0, 1e-6);
  EXPECT_NEAR(v[3], 0.5, 1e-6);
  // The next waveform of the series, after another series left its own
  // script behind: the second call's data and names are used.
  tree.write(rt::scratch("gnu_scr/plotcalcul92b.sh"), "print 1,2,3,4\n");
  fil[0] = rt::scratch("tmp/decay_print5.txt");
  write_rows(rt::scratch("tmp/line.txt"), 10, 0.0, 1.0, {[](double x) { return 1.0 + 0.25 * x; }});
  ASSERT_EQ(gnuplot::gnuconfig92b(fil, 4, 5), 0);
  ASSERT_EQ(gnuplot::read_print_values(fil[0], v), 0);
  EXPECT_NEAR(v[2], 1.0, 1e-6);
  EXPECT_NEAR(v[3], 0.25, 1e-6);
}

TEST(GnuplotSpectralFits, TwoSpectraAndAPeakFittedTwice) {
  TempTree tree;
  // Columns: x, two log-normal spectra, x and y of a gaussian peak.
  write_rows(rt::scratch("tmp/both.txt"), 80, 2.0, 0.25,
             {[](double x) { return lognormal(x, 2.0, 0.3, 9.0); },
              [](double x) { return lognormal(x, 1.0, 0.35, 11.0); },
              [](double x) { return 0.9 + (x - 2.0) / 0.25 * 0.01; },
              [](double x) { return gauss(0.9 + (x - 2.0) / 0.25 * 0.01, 0.05, 1.2, 0.1); }});
  std::vector<std::string> fil = {rt::scratch("tmp/both_print.txt"), "", "", rt::scratch("tmp/both.txt")};
  std::vector<double> out1 = {0.1, 0.2}, out2 = {0.08, 0.1}, a = {0, 0};
  ASSERT_EQ(gnuplot::gnuconfig92c(fil, out1, out2, 0.0, 2, a, 0.0, 0.0, 60, 80, 0, 1.18), 0);
  gnuplot::PrintFile p = gnuplot::read_print_file(fil[0]);
  ASSERT_EQ(p.status, 0) << p.message;
  ASSERT_EQ(p.lines.size(), 4u);
  const double want[4][3] = {{2.0, 0.3, 9.0}, {1.0, 0.35, 11.0}, {0.05, 0.1, 1.2}, {0.05, 0.1, 1.2}};
  for (int l = 0; l < 4; ++l)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p.lines[l][k], want[l][k], 2e-3 * std::abs(want[l][k])) << l << k;
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul92c.sh"));
  // Point windows end at m - 1 and n6 - 1 in five columns; the peak fit twice.
  EXPECT_EQ(l[9],
            kolva_test::in_scratch("fit y(x) './bin/tmp/both.txt'  every::0::   79 us ($1):2 via a,w,xc"));
  EXPECT_EQ(l[20],
            kolva_test::in_scratch("fit z(x) './bin/tmp/both.txt' every::0::   59 us 4:5 via aa,ww,xxc"));
  EXPECT_EQ(l[22], l[20]);
  EXPECT_EQ(l[23], "print aa,ww,xxc");
}

TEST(GnuplotSpectralFits, GaussianCorrelationPeaksFromTheirLogs) {
  TempTree tree;
  // Fit only (s = 2): the log holds a, m, s.
  write_rows(rt::scratch("tmp/xcorr.txt"), 81, 0.0, 0.05, {[](double x) { return gauss(x, 2.0, 1.5, 0.8); }});
  std::vector<std::string> fil(20);
  fil[0] = "run 1";
  fil[14] = rt::scratch("tmp/xcorr_log.txt");
  fil[15] = rt::scratch("tmp/xcorr.txt");
  ASSERT_EQ(gnuplot::gnuconfig92(fil, 2), 0);
  gnuplot::FitLog log = gnuplot::read_fitlog(fil[14]);
  ASSERT_EQ(log.status, 0) << log.message;
  EXPECT_NEAR(param(log.fits[0], "a"), 2.0, 1e-6);
  EXPECT_NEAR(param(log.fits[0], "m"), 1.5, 1e-6);
  EXPECT_NEAR(std::abs(param(log.fits[0], "s")), 0.8, 1e-6);
  // Another s writes only the four opening lines.
  gnuplot::gnuconfig92(fil, 3);
  EXPECT_EQ(kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul92.sh")).size(), 4u);

  // The echo cross-correlation: no "set fit quiet", so the log holds the
  // iteration blocks; a, m and s are found by their text.
  write_rows("bin/tmp/echo.txt", 61, 0.2, 0.02,
             {[](double x) { return gauss(x, 0.7, 0.75, 0.2, 2 / 3.14159); }});
  std::vector<std::string> fil1(10);
  fil1[7] = "bin/tmp/echo.txt";
  const std::string logname = gnuplot::gnuconfig53_log(fil1[7]);
  EXPECT_EQ(logname, "./bin/tmp/echo.txt_fitlog.txt");
  tree.write("bin/tmp/echo.txt_fitlog.txt", "a log of an earlier run\n");
  ASSERT_EQ(gnuplot::gnuconfig53(fil1, 1), 0);
  log = gnuplot::read_fitlog(logname);
  ASSERT_EQ(log.status, 0) << log.message;
  ASSERT_EQ(log.fits.size(), 1u);
  EXPECT_NEAR(param(log.fits[0], "a"), 0.7, 1e-6);
  EXPECT_NEAR(param(log.fits[0], "m"), 0.75, 1e-6);
  EXPECT_NEAR(std::abs(param(log.fits[0], "s")), 0.2, 1e-6);
  // Another s: terminal, log line and empty lines only.
  gnuplot::gnuconfig53(fil1, 2);
  EXPECT_EQ(kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul53.sh")).size(), 5u);
}

TEST(GnuplotSpectralFits, StartValueFieldsAndRefusedCounts) {
  TempTree tree;
  plot_test::FakeGnuplot fake(tree.path() / "fake");
  std::vector<std::string> fil = {"p.txt", "s.txt", "", "t.txt"};
  std::vector<double> out1 = {1, 7, 2};
  gnuplot::gnuconfig92g(fil, out1, 3);
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul92g.sh"));
  ASSERT_GE(l.size(), 11u);
  EXPECT_EQ(l[0], " set fit quiet");
  EXPECT_EQ(l[4], "set table");
  EXPECT_EQ(l[5], "set output './t.txt'");
  EXPECT_EQ(l[8], "'./s.txt'  us 2:3 w l smooth csplines");
  EXPECT_EQ(l[10], "a = 10*  0.70000000E+01");
  // No spectrum value: refused, nothing run, and no earlier result left.
  tree.write("p.txt", "1 2 3\n");
  kolva_test::CaptureStdout cap;
  EXPECT_EQ(gnuplot::gnuconfig92g(fil, out1, 0), gnuplot::run_not_written);
  EXPECT_EQ(cap.finish(), ">> Error : number of spectrum values     0 is below 1\n");
  EXPECT_FALSE(fs::exists("p.txt"));
}

}  // namespace
