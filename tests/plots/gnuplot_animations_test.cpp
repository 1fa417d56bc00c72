// Animated gifs of a measurement with real gnuplot: one frame per waveform
// (data set i - 1 for waveform i), frame counts and delays, and the verdicts
// of the attenuation-law fits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/closing_windows.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "figs_test_support.h"
#include "plot_test_support.h"
#include "plots/gnuplot_fit_anim.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_wave_anim.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::TempTree;

// A file of n data sets (two empty lines apart) of rows "x y z".
void write_sets(const std::string& path, int n, double x0, double dx, int rows) {
  std::string d;
  for (int s = 0; s < n; ++s) {
    for (int r = 0; r < rows; ++r) {
      double x = x0 + r * dx;
      d += rt::fmt("(3F12.5)", x, -(s + 1) * 0.01 * r, 0.1 * x + s);
    }
    d += "\n\n";
  }
  EXPECT_TRUE(rt::write_file(path, d));
}

std::vector<figs_test::Frame> frames(const std::string& gif) { return figs_test::frames(gif); }

int count_lines_starting(const std::string& script, const std::string& start) {
  int n = 0;
  for (const std::string& l : kolva_test::lines_of(script)) n += l.rfind(start, 0) == 0;
  return n;
}

TEST(GnuplotAnimations, WaveformAndSpectrumGifsHaveNwfLessFourFrames) {
  TempTree tree;
  std::vector<std::string> fil(50);
  fil[1] = "run 2";
  fil[5] = rt::scratch("tmp/wf.txt");
  fil[12] = rt::scratch("tmp/minima.txt");
  fil[9] = rt::scratch("tmp/wf_anim");
  fil[14] = rt::scratch("tmp/sp.txt");
  fil[15] = rt::scratch("tmp/maxima.txt");
  write_sets(fil[5], 6, 0.0, 0.1, 50);
  write_sets(fil[12], 6, 0.0, 1.0, 4);
  write_sets(fil[14], 6, 2.0, 0.5, 30);
  write_sets(fil[15], 6, 3.0, 2.0, 3);
  std::vector<double> t = {20, 150, 300, 450, 600, 750}, ti = {0, 1, 2, 3, 4, 5};
  kolva_test::CaptureStdout cap;
  ASSERT_EQ(gnuplot::gnuconfig78(fil, 6, t, ti), 0);
  ASSERT_EQ(gnuplot::gnuconfig81(fil, 6, t, ti), 0);
  EXPECT_EQ(cap.finish(),
            "\n\n>> Generation of ascan Gif animated for waveform visualisation... \n\n"
            "\n\n>> Generation of ascan Gif animated for spectrum visualisation... \n\n");
  for (const std::string& gif : {rt::scratch("tmp/wf_anim.gif"), rt::scratch("tmp/sp.txt.gif")}) {
    auto f = frames(gif);
    ASSERT_EQ(f.size(), 2u) << gif;
    EXPECT_EQ(f[0].delay, 2);
  }
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul78.sh"));
  ASSERT_EQ(l.size(), 17u);
  EXPECT_EQ(l[7], "set title 'run 2, WF n°   1, t =    0.00s, T =   20.00°C ' noenhanced");
  EXPECT_EQ(l[9], kolva_test::in_scratch("'./bin/tmp/wf.txt' using 1:($2*0.0001220703125) index     0 with l  notitle,\\"));
  EXPECT_EQ(l[14], kolva_test::in_scratch("'./bin/tmp/wf.txt' using 1:($2*0.0001220703125) index     1 with l  notitle,\\"));
  // Four waveforms: the settings and no frame.
  gnuplot::gnuconfig78(fil, 4, t, ti);
  EXPECT_EQ(count_lines_starting(rt::scratch("gnu_scr/plotcalcul78.sh"), "plot"), 0);
}

TEST(GnuplotAnimations, AllWaveformsOfATableOneFramePerColumn) {
  TempTree tree;
  std::string d;
  for (int r = 0; r < 40; ++r) d += rt::fmt("(4F10.4)", r * 0.25, 0.1, -0.2, 0.3);
  tree.write("bin/tmp/all.txt", d);
  std::vector<std::string> fil(10);
  fil[4] = "bin/tmp/all.txt";
  ASSERT_EQ(gnuplot::gnuconfig46(fil, 3), 0);
  EXPECT_FALSE(fs::exists("bin/tmp/all.txt.gif"));  // left to the caller
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul46.sh"));
  ASSERT_EQ(l.size(), 12u);
  EXPECT_EQ(l[1], "set output './bin/tmp/all.txt.gif'");
  EXPECT_EQ(l[6], "plot './bin/tmp/all.txt' us 1:     2w l lt -1 title \"     1\"");
  EXPECT_EQ(l[10], "plot './bin/tmp/all.txt' us 1:     4w l lt -1 title \"     3\"");
  ASSERT_EQ(gnuplot::rungplot3(rt::scratch("gnu_scr/plotcalcul46.sh")), 0);
  auto f = frames("bin/tmp/all.txt.gif");
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].delay, 2);
}

TEST(GnuplotAnimations, TestAnimationOfTheShippedIllustration) {
  TempTree tree;
  ASSERT_EQ(gnuplot::gnuconfig77(), 0);
  EXPECT_EQ(frames("test/illustration1.gif").size(), 19u);
  // gnuplot's error stream holds its frame count only, no warning.
  EXPECT_EQ(figs_test::run_gnuplot(rt::scratch("gnu_scr/plotcalcul77.sh")).output,
            "19 frames in animation sequence\n");
}

TEST(GnuplotAnimations, FitVerdicts) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double a, b, ad, bd;
    bool accepted;
  } cases[] = {
      {1.0, 2.0, 0.1, 0.1, true},     // small relative errors
      {1.0, 0.0, 0.0, 0.0, false},    // b = 0
      {1.0, -2.0, 0.0, -9.0, false},  // b < 0 whatever the errors
      {1.0, 2.0, 0.1, 1.0, false},    // bd/b at the limit
      {1.0, 2.0, 0.6, 0.1, false},    // ad/a above the limit
      {-1.0, 2.0, 5.0, 0.1, true},    // a < 0, ad > 0: a negative quotient passes
      {nan, 2.0, 0.1, 0.1, false},    // NaN
      {1.0, 2.0, 0.1, nan, false},   {1.0, nan, 0.1, 0.1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gnuplot::fit_accepted(c.a, c.b, c.ad, c.bd, 0.5), c.accepted) << c.a << c.b;
}

TEST(GnuplotAnimations, LawFitGifsFramesAndKeys) {
  TempTree tree;
  std::vector<std::string> fil(20);
  fil[1] = "run 3";
  fil[15] = "r3";
  fil[16] = "meas 3";
  fs::create_directories("Zupel/analysis/3D_spectrum/r3");
  const std::string gname = "Zupel/analysis/3D_spectrum/r3/datafit_meas 3";
  write_sets(gname, 5, 2.0, 1.0, 10);
  std::vector<double> t = {300, 500, 1273, 900, 700}, ti = {1, 2, 12.5, 4, 5};
  std::vector<double> a = {1, 1, 1, 1, 1}, b = {2, -1, 2, 2, 2}, ad = {0.1, 0.1, 0.1, 0.1, 0.1},
                      bd = {0.1, 0.1, 0.1, 3.0, 0.1};
  ASSERT_EQ(gnuplot::gnuconfig72(fil, gname, 5, t, ti, a, b, ad, bd, 0.5, -1.0, 5.0), 0);
  auto f = frames("Zupel/analysis/3D_spectrum/r3/DataFitTEVRO_meas 3.gif");
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[0].delay, 8);
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul72.sh"));
  ASSERT_EQ(l.size(), 20u);
  EXPECT_EQ(l[3], "set yrange [    -1.00000000:     5.00000000]");
  EXPECT_EQ(l[9],
            "'./Zupel/analysis/3D_spectrum/r3/datafit_meas 3' u 1:2 index     0 w p ps 2 pt 6 title "
            "'WF    1 t=    1.0s T=   27.0C , ACCEPTED' noenhanced,\\");
  EXPECT_EQ(l[12],
            "'./Zupel/analysis/3D_spectrum/r3/datafit_meas 3' u 1:2 index     1w p ps 2 pt 3 lc 3 title "
            "'WF    2 t=    2.0s T=  227.0C , REJECTED' noenhanced,\\");
  EXPECT_NE(l[15].find("'WF    3 t=   12.5s T= 1000.0C , ACCEPTED'"), std::string::npos);
  EXPECT_NE(l[18].find("REJECTED"), std::string::npos);  // bd/b = 1.5
  EXPECT_EQ(l[19], "'./Zupel/analysis/3D_spectrum/r3/datafit_meas 3' u 1:3 index     3 w l lc -1 notitle  ");

  ASSERT_EQ(gnuplot::gnuconfig72b(fil, gname, 5, t, ti, a, b, ad, bd, 0.5, -1.0, 5.0), 0);
  EXPECT_EQ(frames("Zupel/analysis/3D_spectrum/r3/DataFitHALVORN_meas 3.gif").size(), 4u);
  // Empirical law: same script file, no y range, no verdict.
  ASSERT_EQ(gnuplot::gnuconfig73(fil, gname, 5, t, ti, a, b, ad, bd, 0.5, -1.0, 5.0), 0);
  EXPECT_EQ(frames("Zupel/analysis/3D_spectrum/r3/DataFitEmpirical_meas 3.gif").size(), 4u);
  l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul72.sh"));
  EXPECT_EQ(count_lines_starting(rt::scratch("gnu_scr/plotcalcul72.sh"), "set yrange"), 0);
  EXPECT_NE(l[11].find("title 'WF    2 t=    2.0s T=  227.0C ' noenhanced,\\"), std::string::npos) << l[11];

  // The stochastic animation: the measurement name of fil(2), verdict only
  // when rejected.
  ASSERT_EQ(gnuplot::gnuconfig74(fil, gname, 5, t, ti, a, b, ad, bd, 0.5, -1.0, 5.0), 0);
  f = frames("Zupel/analysis/3D_spectrum/r3/DataFitStochastic_run 3.gif");
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[0].delay, 8);
  l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul74.sh"));
  EXPECT_EQ(l[0], "set term gif animate delay 8 ");
  EXPECT_NE(l[9].find("title 'WF    1 t=    1.0s T=   27.0C ' noenhanced,\\"), std::string::npos) << l[9];
  EXPECT_NE(l[12].find("pt 3 lc 3 title 'WF    2 t=    2.0s T=  227.0C , REJECTED' noenhanced,\\"), std::string::npos);
  // One waveform: settings only.
  gnuplot::gnuconfig72(fil, gname, 1, t, ti, a, b, ad, bd, 0.5, -1.0, 5.0);
  EXPECT_EQ(count_lines_starting(rt::scratch("gnu_scr/plotcalcul72.sh"), "plot"), 0);
}

}  // namespace

namespace {

bool has_line(const std::string& script, const std::string& line) {
  for (const std::string& l : kolva_test::lines_of(script))
    if (l == line) return true;
  return false;
}

TEST(GnuplotLawParameters, AxisChoiceBandsAndOverview) {
  TempTree tree;
  plot_test::FakeGnuplot fake(tree.path() / "fake");
  std::vector<std::string> fil(20), fname(4);
  fil[1] = "run 8";
  fil[6] = "sp.txt";
  fil[14] = "fr.txt";
  fname[2] = "law.txt";
  // Temperature: column 3 and its label in all three figures.
  kolva_test::feed_stdin("2\n");
  kolva_test::CaptureStdout cap;
  EXPECT_EQ(gnuplot::gnuconfig70(fil, fname), 0);
  cap.finish();
  for (const std::string& s :
       {rt::scratch("gnu_scr/plotcalcul70a.sh"), rt::scratch("gnu_scr/plotcalcul70b.sh"),
        rt::scratch("gnu_scr/plotcalcul70d.sh")})
    EXPECT_TRUE(has_line(s, " set xlabel \"Temperature (C)\"")) << s;
  EXPECT_TRUE(has_line(rt::scratch("gnu_scr/plotcalcul70a.sh"), "set title 'run 8 EMPIRICAL' noenhanced"));
  EXPECT_TRUE(has_line(rt::scratch("gnu_scr/plotcalcul70a.sh"),
                       "'./law.txt' u 3:($4-$6):($4+$6) title \"a\" with filledcurve fc rgb \"#33AABB\",\\"));
  EXPECT_TRUE(has_line(rt::scratch("gnu_scr/plotcalcul70d.sh"),
                       "'./law.txt' u 3:($8+$9) notitle   with lines lc rgb \"#FF5500\""));
  // a + b*f^2: a dotted line for element 4, thick in the b figure against
  // temperature.
  kolva_test::feed_stdin("2\n");
  kolva_test::CaptureStdout cap2;
  gnuplot::gnuconfig71(fil, fname);
  cap2.finish();
  EXPECT_TRUE(has_line(rt::scratch("gnu_scr/plotcalcul71b.sh"),
                       "'./law.txt' u 3:5  with lines lt 0 lw 3 lc -1 notitle,\\"));
  EXPECT_TRUE(has_line(rt::scratch("gnu_scr/plotcalcul71a.sh"),
                       "'./law.txt' u 3:4  with lines lt 0 lw 1 lc -1 notitle,\\"));
  // Another answer writes nothing.
  fs::remove(rt::scratch("gnu_scr/plotcalcul69a.sh"));
  kolva_test::feed_stdin("5\n");
  kolva_test::CaptureStdout cap3;
  EXPECT_EQ(gnuplot::gnuconfig69(fil, fname), gnuplot::run_not_written);
  cap3.finish();
  EXPECT_FALSE(fs::exists(rt::scratch("gnu_scr/plotcalcul69a.sh")));
  // Overview: dsi 0 as 2 (no dilation curve), 1 with it.
  std::vector<double> ff = {5e6, 7.5e6, 10e6, 12.5e6};
  gnuplot::gnuconfig68(fil, ff, 0);
  EXPECT_FALSE(has_line(rt::scratch("gnu_scr/plotcalcul68.sh"), "set y2tics"));
  EXPECT_TRUE(has_line(rt::scratch("gnu_scr/plotcalcul68.sh"),
                       "'./sp.txt' u 3:11 with p pt 7 ps 0.5 lc 4 title \" 12.5 MHz\""));
  gnuplot::gnuconfig68(fil, ff, 1);
  EXPECT_TRUE(has_line(rt::scratch("gnu_scr/plotcalcul68.sh"),
                       "'./sp.txt' u 3: 5 axes x1y1 with p pt 7 ps 0.5 lc 1 title \"  5.0 MHz\",\\"));
  EXPECT_TRUE(has_line(rt::scratch("gnu_scr/plotcalcul68b.sh"),
                       "'./fr.txt' u 1:4 axes x1y2 with l lc -1 title \"Dilation\""));
}

}  // namespace
