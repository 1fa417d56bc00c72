// Dilatation lever-rule scripts with real gnuplot on a synthetic heating and
// cooling cycle with known lines and transformed fractions.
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
#include "plots/gnuplot_dilatation.h"
#include "plots/gnuplot_fitlog.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_runners.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::TempTree;
using std::numbers::pi;
// Divides out again in the scripts: write_cycle multiplies the relative change by eid * 1e6 and
// the scripts scale column 2 by 1e-6/eid. At 100 C the change of 4.0e-4 is stored as 4000 and read
// back as 4.0e-4.
constexpr double eid = 10.0;

// Relative change in length of the phases.
double ferrite(double t) { return 1.4e-5 * t - 1.0e-3; }
// Crosses the ferrite line at 625 C and the product line at 640 C. A lever rule divides by the gap
// between two lines, so sample points must keep clear of these temperatures.
double austenite(double t) { return 2.2e-5 * t - 6.0e-3; }
double product(double t) { return 1.45e-5 * t - 1.2e-3; }
// Works in both directions because numerator and denominator change sign together: ramp(565, 650,
// 480) has u = -85 / -170 = 0.5 and gives 0.5.
double ramp(double t, double from, double to) {  // 0 at from, 1 at to, smooth
  double u = (t - from) / (to - from);
  if (u <= 0) return 0;
  if (u >= 1) return 1;
  return 0.5 - 0.5 * std::cos(pi * u);
}
// Changes between 750 and 880 C lie outside the fit windows, which end at 600 C and resume at 900
// C, so each window holds one pure phase and its fit returns that phase's line.
double austenite_on_heating(double t) { return ramp(t, 750, 880); }
double product_on_cooling(double t) { return ramp(t, 650, 480); }

// Point k: heating 100..1000 C for k = 0..180, cooling 995..100 C for
// k = 181..360. Columns: time, dilatation (um), thermocouple 1, thermocouple 2.
double temperature(int k) { return k <= 180 ? 100.0 + 5 * k : 1000.0 - 5 * (k - 180); }
// Mixes the two phase lines by the transformed fraction, the relation that lever() inverts. Both
// branches are pure austenite around k = 180, so the cycle has no step where heating turns into
// cooling.
double relative(int k) {
  double t = temperature(k);
  if (k <= 180) {
    double f = austenite_on_heating(t);
    return (1 - f) * ferrite(t) + f * austenite(t);
  }
  double f = product_on_cooling(t);
  return (1 - f) * austenite(t) + f * product(t);
}

// Rows carry no header, so gnuplot's point index, which starts at 0, equals k. Thermocouple 2
// reads one degree higher: a fit on the wrong column would move the ferrite intercept by 1.4e-5,
// far beyond the tolerances below.
void write_cycle(const std::string& path) {
  std::string d;
  for (int k = 0; k <= 360; ++k)
    d += rt::fmt("(F8.1,ES20.11,2F9.2)", 0.5 * k, relative(k) * eid * 1e6, temperature(k),
                 temperature(k) + 1.0);
  // ASSERT needs a function returning void, and on failure it leaves this helper but not the
  // calling test.
  ASSERT_TRUE(rt::write_file(path, d));
}

// fil: data fil(13) and fil(17), results fil(14) and fil(18).
std::vector<std::string> names() {
  // The numbering above counts from 1 and the vector from 0, so data fil(13) and fil(17) are
  // fil[12] and fil[16], and results fil(14) and fil(18) are fil[13] and fil[17].
  std::vector<std::string> fil(20);
  fil[10] = "Test 7";
  fil[11] = rt::scratch("tmp/gleeble.txt");
  fil[12] = rt::scratch("tmp/gleeble.txt");
  fil[13] = rt::scratch("tmp/temp.txt");
  fil[15] = "run7";
  fil[16] = rt::scratch("tmp/gleeble.txt");
  fil[17] = rt::scratch("tmp/dil_log.txt");
  return fil;
}
const std::vector<int> par = {2, 0, 0, 0, 0, 0, 0, 3, 4, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0};

// Windows: ferrite 0..100 (100..600 C), austenite on heating 160..180
// (900..1000 C), austenite on cooling 181..240 (995..700 C), product
// 300..360 (400..100 C).
#define WINDOWS 0, 100, 160, 180, 240, 181, 360, 300

// Solves y = (1 - f) p + f q for f. At 815 C on heating p = 0.01041, q = 0.01193 and y = 0.01117,
// so f = 0.00076 / 0.00152 = 0.5. The parent phase's line comes first; swapping the pairs would
// give 1 - f.
double lever(double y, double a0, double b0, double a1, double b1, double t) {
  double p = a0 + b0 * t, q = a1 + b1 * t;
  return (y - p) / (q - p);
}

TEST(GnuplotDilatationLeverRule, EightCoefficientsAndTheFractions) {
  TempTree tree;
  write_cycle(rt::scratch("tmp/gleeble.txt"));
  auto fil = names();
  // Eight readable but wrong numbers: if the run left this file in place, reading would still
  // succeed and the comparison with want would fail.
  tree.write(rt::scratch("tmp/temp.txt"), "1 1 1 1 1 1 1 1\n");  // an earlier result
  ASSERT_EQ(gnuplot::gnuconfig39ap(fil, 2, 0, 3, WINDOWS, eid, 1), 0);
  double c[8] = {};
  ASSERT_EQ(gnuplot::read_print_values(fil[13], c), 0);
  // Printed order: a1, b1, c1, d1, a2, b2, c2, d2 (yah, ygh, yac, ygc).
  const double want[8] = {-1.0e-3, 1.4e-5, -6.0e-3, 2.2e-5, -6.0e-3, 2.2e-5, -1.2e-3, 1.45e-5};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(c[i], want[i], 1e-9 + 1e-7 * std::abs(want[i])) << i;
  for (int k : {130, 140, 150, 155}) {  // heating, 750..880 C
    double t = temperature(k);
    EXPECT_NEAR(lever(relative(k), c[0], c[1], c[2], c[3], t), austenite_on_heating(t), 1e-5) << t;
  }
  // These points are 800, 650, 550 and 500 C. The first two still have fraction 0, the others lie
  // within the change, and none is near 640 C, where the denominator vanishes.
  for (int k : {220, 250, 270, 280}) {  // cooling, 650..480 C
    double t = temperature(k);
    EXPECT_NEAR(lever(relative(k), c[4], c[5], c[6], c[7], t), product_on_cooling(t), 1e-5) << t;
  }
  // Lines are checked by position, so a line added to the script shifts the indices after it and
  // changes the count.
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul39.sh"));
  ASSERT_EQ(l.size(), 26u);
  EXPECT_EQ(l[0], "set term wxt  title \"Dilation measurement\"");
  EXPECT_EQ(l[3], "");
  EXPECT_EQ(l[4], " set grid");
  EXPECT_EQ(l[20], kolva_test::in_scratch("set print './bin/tmp/temp.txt'"));
  // WINDOWS passes this pair as 240, 181, but gnuplot's every takes the first point before the
  // last, so the script must hold 181 and then 240.
  EXPECT_EQ(l[23], kolva_test::in_scratch(
                       "fit yac(x) './bin/tmp/gleeble.txt' us 3:($ 2*1e-6/ 0.10000000E+02) every::    181::"
                       "    240 via a2,b2 "));
  EXPECT_EQ(l[25], "print a1,b1,c1,d1,a2,b2,c2,d2");
}

TEST(GnuplotDilatationLeverRule, HeatingAndCoolingLogs) {
  TempTree tree;
  write_cycle(rt::scratch("tmp/gleeble.txt"));
  auto fil = names();
  fil[13] = rt::scratch("tmp/dil_fit.txt");
  std::vector<gnuplot::LineFit> h(2), c(2);
  ASSERT_EQ(gnuplot::gnuconfig39bp(fil, 2, 0, 3, WINDOWS, eid, 1), 0);
  // Must be read before the cooling run, which writes its log to the same fil[13].
  ASSERT_EQ(gnuplot::read_line_fits(fil[13], h), 0);
  ASSERT_EQ(gnuplot::gnuconfig39cp(fil, 2, 0, 3, WINDOWS, eid, 1), 0);
  ASSERT_EQ(gnuplot::read_line_fits(fil[13], c), 0);
  // gnuplot appends to an existing fit log, so four fits here would mean that the heating results
  // were still in it and that c might hold the wrong lines.
  EXPECT_EQ(gnuplot::read_fitlog(fil[13]).fits.size(), 2u);  // the cooling run alone
  EXPECT_NEAR(h[0].slope, 1.4e-5, 1e-11);
  EXPECT_NEAR(h[1].intercept, -6.0e-3, 1e-9);
  EXPECT_NEAR(c[0].slope, 2.2e-5, 1e-11);
  EXPECT_NEAR(c[1].intercept, -1.2e-3, 1e-9);
  EXPECT_NEAR(lever(relative(140), h[0].intercept, h[0].slope, h[1].intercept, h[1].slope, 800),
              austenite_on_heating(800), 1e-5);
  // s = 2: the second file pair.
  write_cycle(rt::scratch("tmp/gleeble2.txt"));
  fil[16] = rt::scratch("tmp/gleeble2.txt");
  ASSERT_EQ(gnuplot::gnuconfig39bp(fil, 2, 0, 3, WINDOWS, eid, 2), 0);
  EXPECT_EQ(gnuplot::read_line_fits(fil[17], h), 0);
  // Another s: only the settings lines, no result.
  fs::remove(fil[13]);
  // Returns 0 although nothing is fitted, so the return value alone does not tell a caller that a
  // result exists. The log was removed just before, which gives the final existence check its
  // meaning.
  ASSERT_EQ(gnuplot::gnuconfig39cp(fil, 2, 0, 3, WINDOWS, eid, 3), 0);
  EXPECT_EQ(tree.read(rt::scratch("gnu_scr/plotcalcul39.sh")),
            "set term wxt  title \"Dilation measurement\"\n"
            " set fit quiet\n set size square\n set grid\n"
            " set xlabel \"Temperature(C)\"\n set ylabel \"Relative change in length \"\n");
  EXPECT_FALSE(fs::exists(fil[13]));
}

TEST(GnuplotDilatationFigures, FourTwoAndTwoLinesWithTheCurve) {
  KOLVA_NEED_DISPLAY();
  TempTree tree;
  write_cycle(rt::scratch("tmp/gleeble.txt"));
  auto fil = names();
  fil[13] = rt::scratch("tmp/dil_fit.txt");
  ASSERT_EQ(gnuplot::gnuconfig39a(fil, par, 1, WINDOWS, eid, 1), 0);
  EXPECT_EQ(gnuplot::read_fitlog(fil[13]).fits.size(), 4u);
  ASSERT_EQ(gnuplot::gnuconfig39b(fil, par, 1, WINDOWS, eid, 1), 0);
  // The same log held four fits a moment ago; two now shows that it was replaced.
  EXPECT_EQ(gnuplot::read_fitlog(fil[13]).fits.size(), 2u);
  kolva_test::feed_stdin("\n");  // answers the script's "pause -1"
  ASSERT_EQ(gnuplot::gnuconfig39c(fil, par, 1, WINDOWS, eid, 1), 0);
  std::vector<gnuplot::LineFit> c(2);
  ASSERT_EQ(gnuplot::read_line_fits(fil[13], c), 0);
  EXPECT_NEAR(c[1].slope, 1.45e-5, 1e-11);
  EXPECT_EQ(kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul39.sh")).back(), "pause -1");
  // Raw columns: slopes in um per degree.
  ASSERT_EQ(gnuplot::gnuconfig39(fil, par, 1, WINDOWS), 0);
  gnuplot::FitLog raw = gnuplot::read_fitlog(fil[17]);
  ASSERT_EQ(raw.fits.size(), 4u);
  // Without the scaling by eid the slope is 1.4e-5 * 10 * 1e6 = 140 um per degree. This variant
  // logs to fil[17].
  EXPECT_NEAR(raw.fits[0].parameters[1].value, 1.4e-5 * eid * 1e6, 1e-3);
  // A thermocouple outside 1 to 4 writes nothing.
  kolva_test::CaptureStdout cap;
  EXPECT_EQ(gnuplot::gnuconfig39a(fil, par, 5, WINDOWS, eid, 1), gnuplot::run_not_written);
  EXPECT_EQ(cap.finish(), ">> Error : thermocouple   5 is not one of 1 to 4\n");
}

TEST(GnuplotDilatationFigures, CurveAloneWithAChoiceOfAxis) {
  TempTree tree;
  write_cycle(rt::scratch("tmp/gleeble.txt"));
  auto fil = names();
  {
    // Stands in for gnuplot and records its arguments, so this part needs no display. The scope
    // ends before the real run further down.
    plot_test::FakeGnuplot fake(tree.path() / "fake");
    // An answer that is neither 1 nor 2 still returns 0 but leaves a script with settings and no
    // plot command.
    kolva_test::feed_stdin("3\n");
    kolva_test::CaptureStdout cap;
    EXPECT_EQ(gnuplot::gnuconfig38(fil, par, 2, 0, 1, eid), 0);
    EXPECT_EQ(cap.finish(), "\n>> plot : \n 1 - x is Time\n 2 - x is Temperature\n Selection : ");
    EXPECT_EQ(fake.args(), (std::vector<std::string>{"-p", rt::scratch("gnu_scr/plotcalcul38a.sh")}));
    EXPECT_EQ(tree.read(rt::scratch("gnu_scr/plotcalcul38a.sh")),
              "set term wxt  title \"Dilation measurement\"\nset title 'Test 7 ' noenhanced\n"
              " set ylabel \"Dilation (um)\"\n");
    kolva_test::feed_stdin("1\n");
    kolva_test::CaptureStdout cap2;
    EXPECT_EQ(gnuplot::gnuconfig38(fil, par, 2, 0, 2, eid), gnuplot::run_ok);
    cap2.finish();
    auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul38a.sh"));
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[3], "set xlabel \"Time(s)\"");
    // The factor 1e-4/eid gives percent, 100 times the 1e-6/eid of the fits: 4000 um becomes 0.04.
    // Column 1 is the time that answer 1 selects, and every :: 2 starts at the third point.
    EXPECT_EQ(l[6], kolva_test::in_scratch(
                        "'./bin/tmp/gleeble.txt' every :: 2 using  1:($ 2*1e-4/ 0.10000000E+02) with lines "
                        "lc -1 lw 2 notitle"));
    EXPECT_EQ(l[7], "");
  }
  // gnuplot does not create missing folders for its output, so the one named by fil[15] must exist
  // before the real run.
  fs::create_directories("Zupel/analysis/Figures/run7");
  {
    plot_test::FakeGnuplot fake(tree.path() / "fake");
    kolva_test::CaptureStdout cap;
    EXPECT_EQ(gnuplot::gnuconfig38a(fil, par, 1, 1, 2, eid), 0);
    EXPECT_EQ(cap.finish(),
              "\n>> Plot Dilation measurement... \n"
              ">> Create jpeg \"./Zupel/analysis/Figures/run7/Test 7_Dilation_gleeble.jpeg\"\n");
  }
  // The checks above have already run by now; the skip covers just the real window and the image.
  if (!plot_test::has_display()) GTEST_SKIP() << "the window needs DISPLAY";
  // The script is valid gnuplot: run it without -p and find the image.
  ASSERT_EQ(gnuplot::rungplot3(rt::scratch("gnu_scr/plotcalcul38a.sh")), 0);
  auto jpeg = rt::read_file("./Zupel/analysis/Figures/run7/Test 7_Dilation_gleeble.jpeg");
  ASSERT_TRUE(jpeg);
  // A JPEG starts with the bytes FF D8. Without the cast a signed char would compare as -1, not
  // 255.
  EXPECT_EQ(static_cast<unsigned char>((*jpeg)[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>((*jpeg)[1]), 0xD8);
}

}  // namespace
