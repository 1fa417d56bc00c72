// Window views, echo sheets, smoothing tables and spectrum tool maps with
// real gnuplot: numbered png images, a postscript sheet with its fit log,
// smoothed tables of each method, and (under a display) every window figure.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/closing_windows.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "figs_test_support.h"
#include "plot_test_support.h"
#include "plots/gnuplot_echo_sheets.h"
#include "plots/gnuplot_fitlog.h"
#include "plots/gnuplot_gorlex.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_velocity_figs.h"
#include "plots/gnuplot_wave_anim.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::TempTree;

// Rows k = 0..rows-1 of ncols numbers: column 1 x0 + k dx, column c
// (c >= 2) 0.5 + 0.1 c + 0.3 sin(0.3 k + c); a header line when asked.
void rows(const std::string& path, int ncols, int nrows, double x0, double dx, bool header = false) {
  std::string d = header ? "# header\n" : "";
  for (int k = 0; k < nrows; ++k) {
    // The $ in each format keeps the record open, so the columns join into one line and the
    // newline is added by hand after the last one. Column 2 starts at 0.5 + 0.2 + 0.3 sin 2 =
    // 0.973, and no value from column 2 on drops below 0.4.
    d += rt::fmt("(ES14.6,$)", x0 + k * dx);
    for (int c = 2; c <= ncols; ++c) d += rt::fmt("(ES14.6,$)", 0.5 + 0.1 * c + 0.3 * std::sin(0.3 * k + c));
    d += "\n";
  }
  // A bare file name has an empty parent path, which is no directory to create, so the step is
  // limited to names with a directory part.
  if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path());
  EXPECT_TRUE(rt::write_file(path, d));
}

// Turns the size into text so that one comparison covers both checks: an image with no frame or
// with several gives "none", which matches no expected size.
std::string size_of(const std::string& image) {
  auto f = figs_test::frames(image);
  return f.size() == 1 ? std::to_string(f[0].width) + "x" + std::to_string(f[0].height) : "none";
}

// The names of one analysed waveform: fil7, fil5, fil6.
struct Sheet {
  // Slots are counted from 0 and those not set below stay empty strings.
  std::vector<std::string> fil7 = std::vector<std::string>(20), fil5 = std::vector<std::string>(20),
                           fil6 = std::vector<std::string>(20);
  // Gates are pairs by index: the first runs from 0.5 to 1.0, the second from 1.5 to 2.0, the
  // third from 2.5 to 3.0. The tables below are laid out to cover them.
  std::vector<double> lb = {0.5, 1.5, 2.5}, rb = {1.0, 2.0, 3.0};
  // The constructor writes the tables as well as naming them, so a test declares its TempTree
  // before its Sheet.
  Sheet() {
    fil7[2] = rt::scratch("tmp/wave.txt");
    fil7[3] = rt::scratch("tmp/spectrum.txt");
    fil7[5] = rt::scratch("tmp/all_max.txt");
    fil7[6] = rt::scratch("tmp/max.txt");
    fil7[11] = "run 4";
    fil6[7] = rt::scratch("tmp/wmax.txt");
    fil6[8] = rt::scratch("tmp/echo_max.txt");
    // Slots 0 to 2 hold echo1.txt to echo3.txt: the slot counts from 0, the file name from 1.
    for (int k = 0; k < 3; ++k) fil5[k] = rt::scratch("tmp/echo") + std::to_string(k + 1) + ".txt";
    fil5[9] = rt::scratch("tmp/att.txt");
    // 200 steps of 0.02 reach 3.98, past the end of the last gate at 3.0.
    rows(fil7[2], 3, 200, 0.0, 0.02);
    rows(fil7[3], 3, 120, 0.0, 0.5e6);
    rows(fil7[5], 2, 8, 2e6, 2e6);
    rows(fil7[6], 2, 3, 4e6, 3e6);
    rows(fil6[7], 2, 10, 0.2, 0.4, true);
    // Three rows at 0.8, 1.8 and 2.8, so one point falls inside each gate.
    rows(fil6[8], 2, 3, 0.8, 1.0, true);
    for (int k = 0; k < 3; ++k) rows(fil5[k], 2, 40, 1e6, 0.5e6);
    rows(fil5[9], 3, 40, 1e6, 0.5e6);
  }
};

// The counter goes in by reference and is raised before the image is named, so a start of 9 gives
// 10.png and leaves 10 for the next call.
TEST(GnuplotEchoSheets, NumberedImagesOfASeries) {
  TempTree tree;
  Sheet w;
  int gap = 9;
  ASSERT_EQ(gnuplot::gnuconfig44bis(2.5, 812.25, w.fil7, w.fil5, w.fil6, w.lb, w.rb, 0.0, 3, 1, gap, 5900.0,
                                    2.4e11, 0.0),
            0);
  EXPECT_EQ(gap, 10);
  EXPECT_EQ(size_of("10.png"), "1500x1200");
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul44bis.sh"));
  EXPECT_EQ(l[3], "set output './10.png'");
  // The title shows converted units: 5900 m/s becomes 5.9 mm/us and 2.4e11 Pa becomes 240 GPa. The
  // blanks come from fixed-width number fields and are part of the expected text.
  EXPECT_EQ(
      l[5],
      "set multiplot layout 2,2 title 'run 4, WF n°   3, t =    2.50s, T =  812.25°C, Vl =   5.90000 mm/us, "
      "C33 =   240.000 GPa' noenhanced");
  // A counter past four digits still names its image with all of them.
  gap = 9999;
  ASSERT_EQ(gnuplot::gnuconfig44bis(2.5, 812.25, w.fil7, w.fil5, w.fil6, w.lb, w.rb, 0.0, 3, 1, gap, 5900.0,
                                    2.4e11, 0.0),
            0);
  EXPECT_EQ(gap, 10000);
  EXPECT_EQ(size_of("10000.png"), "1500x1200");
  // The A-scan image takes the number as it is.
  ASSERT_EQ(
      gnuplot::gnuconfig75(2.5, 812.25, w.fil7, w.fil5, w.fil6, w.lb, w.rb, 0.0, 3, 1, 7, 0.0, 0.0, 0.0), 0);
  // The sheet sets its own size, while 640x480 is what gnuplot's png terminal gives when no size
  // is asked for.
  EXPECT_EQ(size_of("7.png"), "640x480");
  l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul75.sh"));
  EXPECT_EQ(l[5], "set title 'run 4, WF n°   3, t =    2.50s, T =  812.25°C' noenhanced");
  // The rectangle spans the first gate, 0.5 to 1.0, in x and the full graph height in y.
  EXPECT_EQ(
      l[14],
      "set object  1 rect from    0.5000 ,graph 0 to    1.0000 ,graph 1 fillstyle    fc rgb \"#FFFFCC\" ");
  // Another mode: the sheet script alone, without terminal.
  plot_test::FakeGnuplot fake(tree.path() / "fake");
  // The fake program is set up after the image checks, since those need real gnuplot to draw. Here
  // the mode argument is 2 instead of 1, and what counts is the command line and the script.
  gnuplot::gnuconfig44bis(2.5, 812.25, w.fil7, w.fil5, w.fil6, w.lb, w.rb, 0.0, 3, 2, gap, 5900.0, 2.4e11,
                          0.0);
  // No numbered image is made in this mode, so the counter keeps the value of the last image.
  EXPECT_EQ(gap, 10000);
  EXPECT_EQ(fake.args(), (std::vector<std::string>{"-p", rt::scratch("gnu_scr/plotcalcul44bis.sh")}));
  l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul44bis.sh"));
  // Without the terminal and output lines the multiplot line moves up from index 5 to index 2.
  // Comparing at position 0 checks the start of the line and leaves the title open.
  EXPECT_EQ(l[2].rfind("set multiplot", 0), 0u) << l[2];
}

TEST(GnuplotEchoSheets, PostscriptSheetLogsThreeEchoFits) {
  TempTree tree;
  std::vector<std::string> fil(10), fil2(10);
  fil[1] = "run 5";
  fil[2] = rt::scratch("tmp/w.txt");
  // This name has no extension because others are built from it: the sheet becomes psd.ps and the
  // fit log psd_fitlog.txt.
  fil[3] = rt::scratch("tmp/psd");
  fil[5] = rt::scratch("tmp/p6.txt");
  fil[6] = rt::scratch("tmp/p7.txt");
  fil[7] = rt::scratch("tmp/p8.txt");
  fil[8] = rt::scratch("tmp/p9.txt");
  // Slot 1 is left out because it holds the title, not a path.
  for (int k : {2, 3, 5, 6, 7, 8}) rows(fil[k], 2, 30, 0.1, 0.1);
  // Echo spectra A/(x sqrt(2 pi w^2)) exp(-(ln x - mu)^2/(2 w^2)) / 1e3.
  const double mu[3] = {1.05, 1.0, 0.95}, w[3] = {0.22, 0.21, 0.2}, A[3] = {2.6e-4, 2.2e-4, 1.8e-4};
  for (int e = 0; e < 3; ++e) {
    fil2[e] = rt::scratch("tmp/e") + std::to_string(e + 1) + ".txt";
    std::string d;
    for (int k = 0; k < 60; ++k) {
      // x runs from 1.0 to 3.95, which takes in the maximum of each curve at exp(mu - w^2). For
      // the first echo that is exp(1.05 - 0.0484) = 2.72, so both flanks constrain the fit.
      double x = 1.0 + 0.05 * k;
      double y = A[e] / (x * std::sqrt(2 * 3.14159 * w[e] * w[e])) *
                 std::exp(-std::pow(std::log(x) - mu[e], 2) / (2 * w[e] * w[e]));
      // The table holds a thousandth of the curve, yet the fitted A is compared with the full A[e]
      // further down, so the factor of 1000 has to come back within the script.
      d += rt::fmt("(2ES16.8)", x, y / 1e3);
    }
    EXPECT_TRUE(rt::write_file(fil2[e], d));
  }
  std::vector<double> lb = {0.5, 1.5, 2.5}, rb = {1.0, 2.0, 3.0};
  // gnuplot appends to an existing fit log, so an old one left in place would be mixed with the
  // fits of this run.
  tree.write(rt::scratch("tmp/psd_fitlog.txt"), "an earlier log\n");
  ASSERT_EQ(gnuplot::gnuconfig45(fil, fil2, lb, rb, 3), 0);
  EXPECT_FALSE(fs::exists(rt::scratch("tmp/psd_fitlog.txt")));       // removed for the caller's run
  (void)gnuplot::rungplot3(rt::scratch("gnu_scr/plotcalcul45.sh"));  // the window half needs a display
  auto ps = rt::read_file(rt::scratch("tmp/psd.ps"));
  ASSERT_TRUE(ps);
  EXPECT_EQ(ps->rfind("%!PS-Adobe", 0), 0u);
  gnuplot::FitLog log = gnuplot::read_fitlog(rt::scratch("tmp/psd_fitlog.txt"));
  // Fatal on purpose: the loop below indexes fits 0 to 2 and needs all three to exist.
  ASSERT_EQ(log.fits.size(), 3u) << log.message;
  for (int e = 0; e < 3; ++e) {
    const std::string k = std::to_string(e + 1);
    EXPECT_NEAR(log.fits[e].find("mu" + k)->value, mu[e], 1e-4);
    // The model contains w only as a square or under a root of its square, so a fit may end on
    // either sign and the magnitude is compared.
    EXPECT_NEAR(std::abs(log.fits[e].find("w" + k)->value), w[e], 1e-4);
    EXPECT_NEAR(log.fits[e].find("A" + k)->value, A[e], 1e-7);
  }
  kolva_test::CaptureStdout cap;
  // The vectors still hold three gates; it is the count argument of 2 that is refused, before a
  // script is written.
  EXPECT_EQ(gnuplot::gnuconfig45(fil, fil2, lb, rb, 2), gnuplot::run_not_written);
  EXPECT_EQ(cap.finish(), ">> Error :    2 gates given, the sheet draws 3\n");
}

TEST(GnuplotSmoothedColumn, TablesOfEachMethod) {
  TempTree tree;
  figure_test::ClosingWindows closing(tree.path() / "gnuplot");
  // Twelve rows over x = 1..10 with two repeated abscissae (column 1 also
  // weighs the points of the weighted splines, so it stays above 0).
  std::string d;
  const double xs[12] = {1, 2, 3, 3, 4, 5, 6, 7, 7, 8, 9, 10};
  for (double x : xs) d += rt::fmt("(3F10.4)", x, 1.0 + 0.5 * x, 2.0 + std::sin(x));
  tree.write(rt::scratch("tmp/s.txt"), d);
  struct Case {
    const char* method;
    // Expected table length. The method unique merges rows of equal x, so twelve rows with 3 and 7
    // repeated give 10 points; the others are sampled at gnuplot's default of 100 positions.
    std::size_t points;
  } cases[] = {{"unique", 10}, {"csplines", 100}, {"acsplines", 100}, {"bezier", 100}, {"sbezier", 100}};
  for (const Case& c : cases) {
    gnuplot::gnuconfig86(rt::scratch("tmp/s.txt"), rt::scratch("tmp/smooth.txt"), 1, 3, c.method);
    gnuplot::Table t = gnuplot::read_table(rt::scratch("tmp/smooth.txt"));
    ASSERT_EQ(t.status, 0) << c.method << t.message;
    EXPECT_EQ(t.points(), c.points) << c.method;
    // Whatever the method, the curve has to start and end at the outermost abscissae, 1 and 10.
    EXPECT_NEAR(t.blocks.front().front().x(), 1.0, 1e-9) << c.method;
    EXPECT_NEAR(t.blocks.back().back().x(), 10.0, 1e-9) << c.method;
  }
  // Each call rewrites the same script, so what is left is that of the last case, sbezier. Columns
  // 1 and 3 were asked for, and the third field repeats column 1 as the weight.
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul86.sh"));
  EXPECT_EQ(l[2], kolva_test::in_scratch("'./bin/tmp/s.txt' us   1:  3:1 w l lt -1 smooth sbezier"));
  // A method outside the list is refused, nothing is written, and the table
  // of the call before is gone.
  ASSERT_TRUE(fs::exists(rt::scratch("tmp/smooth.txt")));
  kolva_test::CaptureStdout cap;
  // The method has to match a listed word as a whole: this one begins with bezier and is still
  // refused, and the message quotes it unchanged.
  EXPECT_EQ(gnuplot::gnuconfig86(rt::scratch("tmp/s.txt"), rt::scratch("tmp/smooth.txt"), 1, 3,
                                 "bezier; system \"touch x\""),
            gnuplot::run_not_written);
  EXPECT_EQ(
      cap.finish(),
      ">> Error : smoothing method \"bezier; system \"touch x\"\" is not one of unique, acsplines, csplines, "
      "bezier, sbezier\n");
  EXPECT_FALSE(fs::exists("x"));
  EXPECT_FALSE(fs::exists(rt::scratch("tmp/smooth.txt")));
}

// The grid has 12 by 10 rows with a single NaN row at i = 3, j = 4. Column 3 spans 5.5 to 5.61 and
// column 4 spans 0 to 0.9, both inside the ranges passed to the call.
TEST(GnuplotSpectrumToolMaps, TwoImagesWithNaNRowsLeftOut) {
  TempTree tree;
  std::string d;
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 10; ++j)
      d += (i == 3 && j == 4) ? "NaN NaN NaN NaN\n"
                              : rt::fmt("(4F10.4)", 0.05 * i, 10.0 + 2 * j, 5.5 + 0.01 * i, 0.1 * j);
  tree.write(rt::scratch("tmp/band.gorlex"), d);
  // The name is passed with trailing blanks, which must be trimmed before the suffixes are added:
  // the input is band.gorlex and the images are bandatt.png and bandvel.png.
  ASSERT_EQ(gnuplot::gnu_gorlex(rt::scratch("tmp/band   "), 5.4, 5.8, 0.0, 1.0), 0);
  EXPECT_EQ(size_of(rt::scratch("tmp/bandatt.png")), "330x450");
  EXPECT_EQ(size_of(rt::scratch("tmp/bandvel.png")), "330x450");
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/gnu_gorlex.sh"));
  EXPECT_EQ(l[24], "set cbrange [ 0.00000000E+00: 0.10000000E+01]");
  // The horizontal position is computed from column 1 by a decaying exponential: 0 maps to 23.29 +
  // 2.63 = 25.92 and 0.26 to about 11.20, so larger values of column 1 lie further left.
  EXPECT_EQ(
      l[26],
      kolva_test::in_scratch(
          "'./bin/tmp/band.gorlex' using (23.29*exp(-$1/0.26)+2.63):2:4 with points pt 7 ps 0.5 palette"));
  // gnuplot reads the NaN row without a complaint (font substitutions aside).
  const std::string errors = figs_test::run_gnuplot(rt::scratch("gnu_scr/gnu_gorlex.sh")).output;
  for (const std::string& line : kolva_test::lines_of(rt::scratch("tmp/err.txt")))
    EXPECT_NE(line.find("fontconfig"), std::string::npos) << errors;
}

TEST(GnuplotViews, EveryWindowFigureRuns) {
  KOLVA_NEED_DISPLAY();
  TempTree tree;
  figure_test::ClosingWindows closing(tree.path() / "gnuplot");
  // Velocity, fraction and recrystallisation figures.
  std::vector<std::string> fil(20);
  fil[0] = "title 1";
  fil[1] = "run 6";
  fil[3] = rt::scratch("tmp/in.txt");
  fil[14] = rt::scratch("tmp/fraction.txt");
  fil[18] = rt::scratch("tmp/vel.txt");
  fil[7] = rt::scratch("tmp/vth");
  fil[16] = rt::scratch("tmp/v17.txt");
  fil[11] = rt::scratch("tmp/sp12.txt");
  fil[13] = rt::scratch("tmp/sp14.txt");
  fil[2] = rt::scratch("tmp/p3.txt");
  // The list counts slots from 1, hence the k - 1. Slots 0 and 1 hold text and get no table. One
  // width of 15 columns serves all these figures.
  for (int k : {4, 15, 19, 17, 12, 14, 3, 8}) rows(fil[k - 1], 15, 40, 0.0, 0.1, true);
  // This name is the one in slot 7 with _Model.dat added, so the two must be changed together.
  rows(rt::scratch("tmp/vth_Model.dat"), 11, 40, 0.0, 0.1, true);
  std::vector<std::string> fname(6);
  fname[2] = rt::scratch("tmp/f3.txt");
  fname[5] = rt::scratch("tmp/f6.txt");
  rows(fname[2], 9, 40, 0.0, 1.0, true);
  rows(fname[5], 5, 40, 0.0, 1.0, true);
  std::vector<std::string> fil1(10);
  fil1[7] = rt::scratch("tmp/echo.txt");
  fil1[8] = rt::scratch("tmp/echo_full.txt");
  std::string d;
  for (int k = 0; k < 60; ++k) {
    double x = 0.2 + 0.02 * k;
    // Gaussian with area 0.7, centre 0.75 and width 0.2, peaking at about 2.79. The 60 points from
    // 0.2 to 1.38 cover both flanks, so the fit has a clear solution.
    d += rt::fmt("(2ES16.8)", x,
                 0.7 * std::sqrt(2 / 3.14159) / 0.2 * std::exp(-2 * std::pow((x - 0.75) / 0.2, 2)));
  }
  tree.write(fil1[7], d);
  tree.write(fil1[8], d);
  // A braced list is evaluated from left to right, so the figures run in the order written and a
  // non-zero entry points to the figure at that place.
  std::vector<int> status = {gnuplot::gnuconfig54(fil),      gnuplot::gnuconfig56(fil),
                             gnuplot::gnuconfig52(fil),      gnuplot::gnuconfig60(fname[5]),
                             gnuplot::gnuconfig59(fname[5]), gnuplot::gnuconfig61(fname[5]),
                             gnuplot::gnuconfig62(fil),      gnuplot::gnuconfig65(fname),
                             gnuplot::gnuconfig58(fname),    gnuplot::gnuconfig53(fil1, 0)};
  // Capturing starts here so that the loading message of the next call can be checked without
  // output from the ten before it.
  kolva_test::CaptureStdout cap;
  status.push_back(gnuplot::gnuconfig66(fname));
  const std::string out = cap.finish();
  EXPECT_EQ(status, std::vector<int>(11, 0)) << rt::read_file(closing.errors()).value_or("");
  EXPECT_EQ(out, ">> Loading of gnuconfig66.sh  ...\n");
  EXPECT_EQ(gnuplot::read_fitlog(gnuplot::gnuconfig53_log(fil1[7])).fits.size(), 1u);

  // Waveform views.
  std::vector<std::string> fil50(50);
  fil50[1] = "run 6";
  fil50[16] = rt::scratch("tmp/v17.txt");
  fil50[13] = rt::scratch("tmp/map.txt");
  std::string m;
  for (int k = 0; k < 20; ++k)
    for (int f = 0; f < 16; ++f) m += rt::fmt("(4F12.3)", 1.0 * k, 20.0 * k, 5e6 + 1e6 * f, -2.0 * f);
  tree.write(rt::scratch("tmp/map.txt"), m);
  std::vector<double> lb = {0.2, 0.8, 1.4, 2.0}, hb = {0.5, 1.1, 1.7, 2.3};
  std::vector<std::string> keys = {"a"}, files = {rt::scratch("tmp/in.txt")}, c = {"x", "y"};
  std::vector<std::string> gates = fil;  // title, waveform and its points
  // The changes go into a copy because fil itself, with its text in slot 1, is still passed to
  // later calls.
  gates[1] = fil[3];
  gates[2] = fil[3];
  status = {gnuplot::gnuconfig79(fil[3]),
            gnuplot::gnuconfig79b(fil[3]),
            gnuplot::gnuconfig82(fil50),
            gnuplot::gnuconfig84(fil),
            gnuplot::gnuconfig85(keys, files, files, 1, c, 1, 2, 1, 2, 30),
            gnuplot::gnuconfig89(gates, lb, hb),
            gnuplot::gnuconfig90(fil),
            gnuplot::gnuconfig91(fil),
            gnuplot::gnuconfig47(fil[3]),
            gnuplot::gnuconfig49(fil50),
            gnuplot::gnuconfig86(fil[3], rt::scratch("tmp/t86.txt"), 1, 2, "csplines")};
  EXPECT_EQ(status, std::vector<int>(11, 0)) << rt::read_file(closing.errors()).value_or("");

  // Echo sheet in three windows, and the scripts left to the caller.
  Sheet w;
  // Mode 0 opens windows and numbers no image, so the counter has to come back as 0.
  int gap = 0;
  EXPECT_EQ(
      gnuplot::gnuconfig44bis(1.0, 20.0, w.fil7, w.fil5, w.fil6, w.lb, w.rb, 0.0, 1, 0, gap, 5900, 2e11, 0),
      0);
  EXPECT_EQ(gap, 0);
  for (const std::string& s :
       {rt::scratch("gnu_scr/plotcalcul44c.sh"), rt::scratch("gnu_scr/plotcalcul44b.sh")})
    EXPECT_TRUE(fs::exists(s));
  std::vector<std::string> fil10(10);
  // The same tables sit in other slots here: the spectrum comes before the waveform, the reverse
  // of their order in fil7.
  fil10[3] = w.fil7[3];
  fil10[4] = w.fil7[2];
  fil10[5] = w.fil7[5];
  fil10[6] = rt::scratch("tmp/map_mhz.txt");
  // The string still holds the previous map, which would otherwise end up in this file too.
  m.clear();
  for (int k = 0; k < 20; ++k)
    for (int f = 0; f < 16; ++f) m += rt::fmt("(4F12.3)", 1.0 * k, 20.0 * k, 2.0 + 0.5 * f, -2.0 * f);
  tree.write(fil10[6], m);
  // This call writes the script without running it, so the run follows as a separate step and is
  // pointless if the writing failed.
  ASSERT_EQ(gnuplot::gnuconfig44(fil10), 0);
  EXPECT_EQ(gnuplot::rungplot3(rt::scratch("gnu_scr/plotcalcul44.sh")), 0);
  ASSERT_EQ(gnuplot::gnuconfig50(fil10), 0);
  EXPECT_EQ(gnuplot::rungplot3(rt::scratch("gnu_scr/plotcalcul50.sh")), 0);
}

}  // namespace
