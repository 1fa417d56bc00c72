// Straight-line, lever-rule and attenuation-law fits with real gnuplot, on
// synthetic curves of known lines; point windows on headed and plain tables.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "plot_test_support.h"
#include "plots/gnuplot_fitlog.h"
#include "plots/gnuplot_linear_fits.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_runners.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::TempTree;
using std::numbers::pi;

// Cooling dilatation curve: austenite line above 700 C, product line below
// 500 C, a smooth transformation between; f is the transformed fraction.
double parent(double t) { return 2.2e-5 * t - 6.0e-3; }
double product_line(double t) { return 1.4e-5 * t - 1.0e-3; }
double fraction(double t) {
  if (t >= 700) return 0;
  if (t <= 500) return 1;
  return 0.5 - 0.5 * std::cos(pi * (700 - t) / 200);
}
double dilatation(double t) { return (1 - fraction(t)) * parent(t) + fraction(t) * product_line(t); }

TEST(GnuplotLeverRule, TwoLinesAndTheFractionOfACoolingCurve) {
  TempTree tree;
  std::string d;
  for (int k = 0; k <= 160; ++k) {  // point k at 1000 - 5k C
    double t = 1000.0 - 5 * k;
    d += rt::list(t, dilatation(t)) + "\n";
  }
  tree.write(rt::scratch("tmp/temp.txt"), d);
  // Parent points 0..40 (1000..800 C), product points 120..160 (400..200 C):
  // the earlier point of each window goes in iach and igch.
  ASSERT_EQ(gnuplot::gnuconfig83b(40, 0, 160, 120), 0);
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul83b.sh"));
  ASSERT_EQ(l.size(), 11u);
  EXPECT_EQ(l[8], kolva_test::in_scratch(
                      "fit yac(x) './bin/tmp/temp.txt' us 1:2 every::      0::     40 via a2,b2 "));
  EXPECT_EQ(l[9], kolva_test::in_scratch(
                      "fit ygc(x) './bin/tmp/temp.txt' us 1:2 every::    120::    160 via c2,d2 "));
  std::vector<gnuplot::LineFit> lines(2);
  ASSERT_EQ(gnuplot::read_line_fits(gnuplot::lever_rule_fitlog, lines), 0);
  EXPECT_NEAR(lines[0].slope, 2.2e-5, 1e-10);
  EXPECT_NEAR(lines[0].intercept, -6.0e-3, 1e-8);
  EXPECT_NEAR(lines[1].slope, 1.4e-5, 1e-10);
  EXPECT_NEAR(lines[1].intercept, -1.0e-3, 1e-8);
  for (double t : {680.0, 640.0, 600.0, 560.0, 520.0}) {
    double ya = lines[0].intercept + lines[0].slope * t;
    double yg = lines[1].intercept + lines[1].slope * t;
    EXPECT_NEAR((dilatation(t) - ya) / (yg - ya), fraction(t), 1e-4) << t;
  }
  // A window that selects nothing: gnuplot fails, the earlier log is gone,
  // and the reader reports the failure instead of the earlier lines.
  kolva_test::CaptureStdout cap;
  EXPECT_GT(gnuplot::gnuconfig83b(40, 0, 300, 200), 0);
  EXPECT_EQ(cap.finish(), ">> Error : Gnuplot has encountered a problem\n");
  std::vector<gnuplot::LineFit> again(2);
  EXPECT_EQ(gnuplot::read_line_fits(gnuplot::lever_rule_fitlog, again), 2);
  EXPECT_EQ(again[0].slope, 0.0);
}

TEST(GnuplotLeverRule, FigureFormLogsTheSameLines) {
  KOLVA_NEED_DISPLAY();
  TempTree tree;
  std::string d;
  for (int k = 0; k <= 160; ++k) {
    double t = 1000.0 - 5 * k;
    d += rt::list(k, t, dilatation(t)) + "\n";
  }
  tree.write("data/cool \"run\".txt", d);
  ASSERT_EQ(gnuplot::gnuconfig83("./data/cool \"run\".txt", 0, 40, 120, 160, 2, 3), 0);
  std::vector<gnuplot::LineFit> lines(2);
  ASSERT_EQ(gnuplot::read_line_fits(gnuplot::lever_rule_fitlog, lines), 0);
  EXPECT_NEAR(lines[0].slope, 2.2e-5, 1e-10);
  EXPECT_NEAR(lines[1].intercept, -1.0e-3, 1e-8);
  EXPECT_EQ(kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul83.sh"))[11],
            "fit yac(x) './data/cool \"run\".txt' us 2: 3 every::      0::     40 via a2,b2 ");
}

// velocity_fractTrans-like table: 11 columns, rows 1..50; columns 8 and 9
// follow known lines of column 3 on rows 11..30 only.
std::string velocity_rows() {
  std::string d;
  for (int r = 1; r <= 50; ++r) {
    double t = 900.0 - 10 * r;
    bool in = r >= 11 && r <= 30;
    double va = in ? 5900.0 - 0.6 * t : -1.0;
    double vg = in ? 6100.0 - 0.4 * t : -1.0;
    d += rt::fmt("(I4,10F12.3)", r, t + 273.15, t, 0.0, 0.0, 0.0, 0.0, va, vg, 0.0, 0.0);
  }
  return d;
}

TEST(GnuplotLeverRule, VelocityWindowOnHeadedAndPlainTables) {
  TempTree tree;
  std::vector<std::string> fil(20);
  fil[13] = rt::scratch("tmp/velocity_fractTrans_fit.txt");  // fil(14)
  fil[18] = rt::scratch("tmp/velocity_fractTrans.txt");      // fil(19)
  struct Case {
    bool header;
    int first, last;
  };
  // The header line is point 0: rows 11..30 are points 11..30 of the headed
  // table and points 10..29 of the plain one.
  for (Case c : {Case{true, 11, 30}, Case{false, 10, 29}}) {
    SCOPED_TRACE(c.header ? "headed" : "plain");
    std::string head =
        c.header ? rt::list("nwf Temp(K) temperature Va Vaexp Vamod ", "Vg HVEC VEC HVG VG") + "\n" : "";
    tree.write(rt::scratch("tmp/velocity_fractTrans.txt"), head + velocity_rows());
    ASSERT_EQ(gnuplot::gnuconfig55(fil, c.last, c.first), 0);
    double v[4] = {0, 0, 0, 0};
    ASSERT_EQ(gnuplot::read_print_values(fil[13], v), 0);
    EXPECT_NEAR(v[0], 5900.0, 1e-6);
    EXPECT_NEAR(v[1], -0.6, 1e-9);
    EXPECT_NEAR(v[2], 6100.0, 1e-6);
    EXPECT_NEAR(v[3], -0.4, 1e-9);
  }
}

TEST(GnuplotVelocityLines, WindowOfTheSmoothedVelocityAndEndOfTheIntegral) {
  TempTree tree;
  std::string smooth;
  for (int k = 0; k < 60; ++k) {
    double t = 2.0 * k;
    smooth += rt::list(t, 800.0, (k >= 10 && k <= 40) ? 5000.0 - 2.0 * t : 0.0) + "\n";
  }
  tree.write(rt::scratch("tmp/temp_velocity_smooth.txt"), smooth);
  std::vector<std::string> fname = {"", rt::scratch("tmp/temp.txt"), rt::scratch("tmp/temp2.txt"),
                                    rt::scratch("tmp/temp_int.txt")};
  ASSERT_EQ(gnuplot::gnuconfig63(fname, {}, 10, 40), 0);
  double v[2] = {0, 0};
  ASSERT_EQ(gnuplot::read_print_values(fname[1], v), 0);
  EXPECT_NEAR(v[0], 5000.0, 1e-6);
  EXPECT_NEAR(v[1], -2.0, 1e-9);

  // temp2.txt: header, then 100 points; the integral is a straight line of
  // time from point 30 on. nwf2 = 80 starts the fit at point 80 - 50.
  std::string t2 = rt::list("WAVEFORM  TIME  TEMPERATURE  VEL VNORM INT FRACTION") + "\n";
  for (int r = 1; r <= 100; ++r) {
    double t = 0.5 * r;
    t2 += rt::list(r, t, 800.0, 5000.0, 1.0, r >= 30 ? 0.3 + 0.02 * t : 99.0, 0.5) + "\n";
  }
  tree.write(rt::scratch("tmp/temp2.txt"), t2);
  ASSERT_EQ(gnuplot::gnuconfig64(fname, 80), 0);
  EXPECT_EQ(kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul64b.sh"))[9],
            kolva_test::in_scratch("fit z2(x) './bin/tmp/temp2.txt' every::    80-50 us 2:6 via a1,b1 "));
  ASSERT_EQ(gnuplot::read_print_values(fname[3], v), 0);
  EXPECT_NEAR(v[0], 0.3, 1e-9);
  EXPECT_NEAR(v[1], 0.02, 1e-11);
}

TEST(GnuplotAttenuationLaws, SquareBoundedExponentAndPerWaveform) {
  TempTree tree;
  std::vector<std::string> fname = {rt::scratch("tmp/att.txt"), rt::scratch("tmp/att_log.txt"),
                                    rt::scratch("gnu_scr/plotcalcul57w.sh"), ""};
  auto write_law = [&](double a, double b, double n) {
    std::string d;
    for (int f = 1; f <= 20; ++f) d += rt::list(double(f), a + b * std::pow(f, n)) + "\n";
    tree.write(rt::scratch("tmp/att.txt"), d);
  };
  if (plot_test::has_display()) {
    write_law(0.05, 0.002, 2.0);
    ASSERT_EQ(gnuplot::gnuconfig57c(fname), 0);
    gnuplot::FitLog log = gnuplot::read_fitlog(fname[1]);
    ASSERT_EQ(log.status, 0) << log.message;
    EXPECT_NEAR(log.fits[0].find("a1")->value, 0.05, 1e-6);
    EXPECT_NEAR(log.fits[0].find("b1")->value, 0.002, 1e-8);

    auto exponent = [](double cc) { return (4.0 - 2.0) / pi * (std::atan(cc) + pi / 2) + 2; };
    write_law(0.5, 0.02, 2.9);
    ASSERT_EQ(gnuplot::gnuconfig57b(fname), 0);
    log = gnuplot::read_fitlog(fname[1]);
    ASSERT_EQ(log.status, 0) << log.message;
    EXPECT_NEAR(log.fits[0].find("a1")->value, 0.5, 1e-4);
    EXPECT_NEAR(log.fits[0].find("b1")->value, 0.02, 1e-6);
    EXPECT_NEAR(exponent(log.fits[0].find("cc")->value), 2.9, 1e-4);
    // Data of exponent 5.5: the exponent cannot follow beyond 4. Either the
    // fit ends with an exponent inside (2, 4), or cc runs off to where C no
    // longer moves and gnuplot gives up: then the log says so, with no
    // numbers.
    write_law(0.05, 1e-6, 5.5);
    kolva_test::CaptureStdout quiet;
    int st = gnuplot::gnuconfig57b(fname);
    quiet.finish();
    log = gnuplot::read_fitlog(fname[1]);
    if (st == 0) {
      ASSERT_EQ(log.status, 0) << log.message;
      double c = exponent(log.fits[0].find("cc")->value);
      EXPECT_GT(c, 2.0);
      EXPECT_LT(c, 4.0);
    } else {
      EXPECT_EQ(log.status, 1);
      EXPECT_TRUE(log.fits.empty());
    }
  }

  // Per waveform: three data blocks for waveforms 5, 6, 7.
  std::string d;
  for (int w = 0; w < 3; ++w) {
    for (int f = 1; f <= 10; ++f) d += rt::list(double(f), 0.1 * (w + 1) + 0.001 * (w + 2) * f * f) + "\n";
    d += "\n\n";
  }
  tree.write(rt::scratch("tmp/att.txt"), d);
  fname[1] = rt::scratch("tmp/att_print.txt");
  ASSERT_EQ(gnuplot::gnuconfig57(fname, 2.0, 5, 7), 0);
  gnuplot::PrintFile pf = gnuplot::read_print_file(fname[1]);
  ASSERT_EQ(pf.status, 0) << pf.message;
  ASSERT_EQ(pf.lines.size(), 3u);
  for (int w = 0; w < 3; ++w) {
    EXPECT_NEAR(pf.lines[w][0], 0.1 * (w + 1), 1e-7);
    EXPECT_NEAR(pf.lines[w][1], 0.001 * (w + 2), 1e-9);
  }
  auto l = kolva_test::lines_of(fname[2]);
  ASSERT_EQ(l.size(), 3u + 3 * 12);  // blocks of twelve lines
  EXPECT_EQ(l[3], std::string(42, '#'));
  EXPECT_EQ(l[4], "#         WAVEFORM     5               #");
  EXPECT_EQ(l[9], "y(x)=a+b*x**( 2.0)");
  EXPECT_EQ(l[11], kolva_test::in_scratch("fit y(x) './bin/tmp/att.txt' us ($1):2 index     0 via a,b"));
  // No waveform: the two first lines and an empty line; nothing printed.
  ASSERT_EQ(gnuplot::gnuconfig57(fname, 2.0, 8, 7), 0);
  EXPECT_EQ(tree.read(rt::scratch("gnu_scr/plotcalcul57w.sh")),
            kolva_test::in_scratch("set fit quiet\nset print './bin/tmp/att_print.txt'\n\n"));
  EXPECT_EQ(gnuplot::read_print_file(fname[1]).status, -1);
  // The script may not be written over the data.
  fname[2] = rt::scratch("tmp/att.txt");
  kolva_test::CaptureStdout cap;
  EXPECT_EQ(gnuplot::gnuconfig57(fname, 2.0, 5, 7), gnuplot::run_not_written);
  cap.finish();
  EXPECT_EQ(tree.read(rt::scratch("tmp/att.txt")), d);
}

TEST(GnuplotEchoLines, PeakFrequencyFigureAndColumnStatistics) {
  TempTree tree;
  std::vector<std::string> fil(50);
  fil[0] = "Run \"A\"";
  fil[2] = rt::scratch("tmp/meas.txt");
  fil[13] = rt::scratch("tmp/peaks.txt");
  fil[14] = rt::scratch("tmp/peaks_log.txt");
  tree.write(rt::scratch("tmp/meas.txt"), "1 2\n2 4\n3 9\n");
  EXPECT_EQ(gnuplot::gnuconfig87(fil, 2), 0);
  EXPECT_EQ(kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul87.sh"))[2],
            kolva_test::in_scratch("stats './bin/tmp/meas.txt' u  2"));
  if (!plot_test::has_display()) GTEST_SKIP() << "the figure needs DISPLAY";
  tree.write(rt::scratch("tmp/peaks.txt"), "1 5.0\n2 5.1\n3 5.3\n4 5.3\n");
  ASSERT_EQ(gnuplot::gnuconfig80b(fil), 0);
  gnuplot::FitLog log = gnuplot::read_fitlog(fil[14]);
  ASSERT_EQ(log.status, 0) << log.message;
  EXPECT_NEAR(log.fits[0].find("a")->value, 0.11, 1e-5);
  EXPECT_NEAR(log.fits[0].find("b")->value, 4.9, 1e-5);
  EXPECT_GT(log.fits[0].find("b")->error, 0.0);
}

}  // namespace
