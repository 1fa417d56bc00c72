// Smoothing and interpolation tables, the gaussian peak fit and the column
// statistics, with real gnuplot; the table reader on headed and plain data.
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
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_script.h"
#include "plots/gnuplot_tables.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::TempTree;

// temp.txt with three columns: x = 0..19, 2x + 1, x^2 / 10.
void write_temp() {
  std::string t;
  for (int r = 0; r < 20; ++r) t += rt::fmt("(3F10.4)", double(r), 2.0 * r + 1, r * r / 10.0);
  ASSERT_TRUE(rt::write_file(rt::scratch("tmp/temp.txt"), t));
}

TEST(GnuplotSmoothing, OneTablePerColumnWithTheSampleCount) {
  TempTree tree;
  write_temp();
  const std::vector<std::string> out = {rt::scratch("tmp/s1.txt"), rt::scratch("tmp/s2.txt"),
                                        rt::scratch("tmp/s3.txt")};
  struct Kind {
    const char* method;
    int fitm;
  };
  for (Kind k : {Kind{"acsplines", 1}, Kind{"csplines", 2}, Kind{"bezier", 3}, Kind{"sbezier", 4}}) {
    SCOPED_TRACE(k.method);
    // Points 5..14 (from 0): x from 5 to 14.
    ASSERT_EQ(gnuplot::gnuconfig93(out, 3, 1, 5, 14, 37, k.method, k.fitm, 0, 0, 0), 0);
    for (int c = 0; c < 3; ++c) {
      gnuplot::Table t = gnuplot::read_table(out[static_cast<std::size_t>(c)]);
      ASSERT_EQ(t.status, 0) << t.message;
      ASSERT_EQ(t.blocks.size(), 1u);
      ASSERT_EQ(t.blocks[0].size(), 37u);
      EXPECT_NEAR(t.blocks[0].front().x(), 5.0, 1e-9);
      EXPECT_NEAR(t.blocks[0].back().x(), 14.0, 1e-9);
      // The x column smoothed against itself is the diagonal; the straight
      // column stays straight for every kind.
      for (const auto& p : t.blocks[0]) {
        if (c == 0) {
          EXPECT_NEAR(p.y(), p.x(), 1e-4 * (1 + p.x()));
        } else if (c == 1) {
          EXPECT_NEAR(p.y(), 2 * p.x() + 1, 2e-4 * (1 + p.x()));
        }
      }
    }
    auto script = tree.read(rt::scratch("gnu_scr/plotcalcul93.sh"));
    EXPECT_EQ(script.find(":(1.0)") != std::string::npos, k.fitm == 1);
  }
  // With the range: the samples span [3, 9].
  ASSERT_EQ(gnuplot::gnuconfig93(out, 2, 1, 5, 14, 13, "csplines", 2, 3.0, 9.0, 2), 0);
  gnuplot::Table t = gnuplot::read_table(out[1]);
  ASSERT_EQ(t.points(), 13u);
  EXPECT_NEAR(t.blocks[0].front().x(), 3.0, 1e-9);
  EXPECT_NEAR(t.blocks[0].back().x(), 9.0, 1e-9);
  EXPECT_NEAR(t.blocks[0][6].y(), 13.0, 1e-4);
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul93.sh"));
  ASSERT_EQ(l.size(), 12u);  // two blocks of six lines
  EXPECT_EQ(l[3],
            kolva_test::in_scratch(
                "[ 0.30000000E+01: 0.90000000E+01] './bin/tmp/temp.txt'  us    1:   1 smooth csplines"));
  EXPECT_EQ(l[4], "");
  EXPECT_EQ(l[5], "");
  // i_cursor2 = 2 with a zero bound uses the point window.
  EXPECT_EQ(gnuplot::gnuconfig93(out, 1, 1, 5, 14, 13, "acsplines", 1, 0.0, 9.0, 2), gnuplot::run_ok);
  l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul93.sh"));
  EXPECT_EQ(l[3], kolva_test::in_scratch(
                      " './bin/tmp/temp.txt' every::       5::      14 us    1:   1:(1.0) smooth acsplines"));
}

TEST(GnuplotSmoothing, RefusedArgumentsRunNothing) {
  TempTree tree;
  plot_test::FakeGnuplot fake(tree.path() / "fake");
  const std::vector<std::string> out = {rt::scratch("tmp/s1.txt")};
  kolva_test::CaptureStdout cap;
  EXPECT_EQ(gnuplot::gnuconfig93(out, 0, 1, 5, 14, 37, "csplines", 2, 0, 0, 0), gnuplot::run_not_written);
  EXPECT_EQ(gnuplot::gnuconfig93(out, 1, 1, 5, 14, 37, "csplines; system \"touch x\"", 2, 0, 0, 0),
            gnuplot::run_not_written);
  EXPECT_EQ(gnuplot::gnu_interpolation(10, 5), gnuplot::run_not_written);
  cap.finish();
  EXPECT_TRUE(fake.args().empty());
}

TEST(GnuplotSmoothing, VelocityBezierAndInterpolation) {
  TempTree tree;
  std::string v;
  for (int r = 0; r < 30; ++r) v += rt::fmt("(3F12.5)", 0.5 * r, 5900.0 - r, 3200.0 + 0.5 * r);
  tree.write(rt::scratch("tmp/temp_velocity.txt"), v);
  ASSERT_EQ(gnuplot::gnuconfig93b(41), 0);
  gnuplot::Table t = gnuplot::read_table(rt::scratch("tmp/temp_velocity_smooth.txt"));
  ASSERT_EQ(t.status, 0) << t.message;
  ASSERT_EQ(t.blocks.size(), 2u);
  EXPECT_EQ(t.blocks[0].size(), 41u);
  EXPECT_EQ(t.blocks[1].size(), 41u);
  EXPECT_NEAR(t.blocks[0][20].y(), 5900.0 - 14.5, 1e-2);  // a straight series stays straight
  EXPECT_NEAR(t.blocks[1][20].y(), 3200.0 + 7.25, 1e-2);
  // The script ends without an empty line.
  auto s = tree.read(rt::scratch("gnu_scr/plotcalcul93b.sh"));
  ASSERT_GE(s.size(), 2u);
  EXPECT_EQ(s.substr(s.size() - 2), "r\n");

  tree.write(rt::scratch("gnu_scr/interpolation.txt"), "0 0\n1 1\n2 4\n3 9\n4 16\n");
  for (int kind = 1; kind <= 4; ++kind) {
    ASSERT_EQ(gnuplot::gnu_interpolation(17, kind), 0);
    gnuplot::Table it = gnuplot::read_table(rt::scratch("gnu_scr/interpolation1.txt"));
    ASSERT_EQ(it.points(), 17u) << kind;
    EXPECT_NEAR(it.blocks[0].back().x(), 4.0, 1e-9);
  }
  EXPECT_EQ(kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul_int.sh"))[3],
            kolva_test::in_scratch("'./bin/gnu_scr/interpolation.txt' us 1:2:(1.0)    smooth sbezier"));
}

TEST(GnuplotSmoothing, TableReaderOnHeadedAndPlainData) {
  // A text header line is point 0 of gnuplot's every: a window 1..2 takes
  // the first two data rows of a headed file, the second and third of a
  // plain one.
  TempTree tree;
  tree.write("h.txt", " WAVEFORM TIME\n0 10\n1 11\n2 12\n3 13\n");
  tree.write("p.txt", "0 10\n1 11\n2 12\n3 13\n");
  gnuplot::Script s(rt::scratch("gnu_scr/every.sh"));
  s.line(kolva_test::in_scratch("set table './bin/tmp/h.tab'"))
      .line("plot 'h.txt' every::1::2 us 1:2 w p")
      .line("unset table");
  s.line(kolva_test::in_scratch("set table './bin/tmp/p.tab'")).line("plot 'p.txt' every::1::2 us 1:2 w p");
  ASSERT_EQ(gnuplot::run3(s), 0);
  gnuplot::Table h = gnuplot::read_table(rt::scratch("tmp/h.tab"));
  gnuplot::Table p = gnuplot::read_table(rt::scratch("tmp/p.tab"));
  ASSERT_EQ(h.points(), 2u);
  ASSERT_EQ(p.points(), 2u);
  EXPECT_EQ(h.blocks[0][0].y(), 10.0);
  EXPECT_EQ(h.blocks[0][1].y(), 11.0);
  EXPECT_EQ(p.blocks[0][0].y(), 11.0);
  EXPECT_EQ(p.blocks[0][1].y(), 12.0);
  // Reader: comment and blank lines by content, data sets split by them.
  gnuplot::Table t = gnuplot::parse_table("\n# a\n# b\n 1  2  i\n\n\n# Curve 1\n 3 4 o\n 5 6\n", "x");
  ASSERT_EQ(t.status, 0);
  ASSERT_EQ(t.blocks.size(), 2u);
  EXPECT_EQ(t.blocks[1][0].type, "o");
  EXPECT_EQ(t.blocks[1][1].type, "");
  EXPECT_EQ(gnuplot::parse_table("1 2 i\n1 x y\n", "bad").status, 2);
  EXPECT_EQ(gnuplot::read_table("none.tab").status, -1);
}

TEST(GnuplotSmoothing, TableReaderTakesALineOfTabsAsBlank) {
  // Not a point of no values (read as 0, 0) in the middle of a data set.
  gnuplot::Table t = gnuplot::parse_table(" 1 2 i\n\t \t\n 3 4 i\n", "x");
  ASSERT_EQ(t.status, 0);
  ASSERT_EQ(t.blocks.size(), 2u);
  EXPECT_EQ(t.blocks[0].size(), 1u);
  EXPECT_EQ(t.blocks[1][0].y(), 4.0);
  EXPECT_EQ(gnuplot::parse_table("\t\n", "x").status, -1);
}

TEST(GnuplotPeakFit, GaussianOfACrossCorrelationPeak) {
  KOLVA_NEED_DISPLAY();  // the script sets the wxt terminal
  TempTree tree;
  const double aa = 0.06, ww = 0.05, xxc = 0.012;
  std::string d;
  for (int k = -60; k <= 60; ++k) {
    double x = k * 0.002;
    double y = aa * std::sqrt(2 / std::numbers::pi) / ww * std::exp(-2 * std::pow((x - xxc) / ww, 2));
    d += rt::fmt("(F7.3,F7.3)", x, y);
  }
  tree.write(rt::scratch("tmp/peak.txt"), d);
  tree.write(rt::scratch("tmp/peak_fit.txt"), "9 9 9\n");  // an earlier result
  std::vector<std::string> fil = {rt::scratch("tmp/peak_fit.txt"), "", "", rt::scratch("tmp/peak.txt")};
  ASSERT_EQ(gnuplot::gnuconfig92i(fil), 0);
  double v[3] = {0, 0, 0};
  ASSERT_EQ(gnuplot::read_print_values(rt::scratch("tmp/peak_fit.txt"), v), 0);
  EXPECT_NEAR(v[0], aa, 0.01 * aa);
  EXPECT_NEAR(v[1], ww, 0.01 * ww);
  EXPECT_NEAR(v[2], xxc, 0.001);
  // A missing data file: the error line, and no number of the earlier run.
  fil[3] = rt::scratch("tmp/none.txt");
  kolva_test::CaptureStdout cap;
  EXPECT_GT(gnuplot::gnuconfig92i(fil), 0);
  EXPECT_EQ(cap.finish(), ">> Error : Gnuplot has encountered a problem\n");
  EXPECT_NE(gnuplot::read_print_values(rt::scratch("tmp/peak_fit.txt"), v), 0);
}

TEST(GnuplotStatistics, MeanMinimumAndMaximum) {
  TempTree tree;
  tree.write(rt::scratch("gnu_scr/stat.txt"), "1 4\n2 -1\n3 7\n4 2\n");
  ASSERT_EQ(gnuplot::gnu_stats(), 0);
  double v[3] = {0, 0, 0};
  ASSERT_EQ(gnuplot::read_print_values(rt::scratch("gnu_scr/stat1.txt"), v), 0);
  EXPECT_NEAR(v[0], 3.0, 1e-5);  // to the fit's convergence limit
  EXPECT_EQ(v[1], -1.0);
  EXPECT_EQ(v[2], 7.0);
}

}  // namespace
