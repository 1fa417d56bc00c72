// Weld and process model figures: the sheet of the weld microstructure, the
// X80 ferrite-start figure and the windows of the Rosenthal, grain-growth and
// simulator figures, run as their callers run them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "figs_test_support.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_weld_figs.h"

namespace {

namespace fs = std::filesystem;
using figs_test::find_line;
using figs_test::image;
using figs_test::run_gnuplot;
using kolva_test::TempTree;

// Weld microstructure table (13 columns) and peak-temperature table.
void weld_tables() {
  // The names contain no blanks, so the header splits into 13 words, one for each column below.
  std::string m =
      "Dist.(mm) PeakTemp.(C) Aust.GS(um) CNB(at.ppm) Trans.Start.(C) Ferrite(%) Gran.Bain.(%) Upp.Bain.(%) "
      "Mart/Aust(%) P1 P2 P3 P4\n";
  for (int k = 0; k <= 20; ++k) {
    // f goes from 0 at the first row to 1 at the last, shifting the fractions from the last two
    // phases to the first two. Meanwhile the distance grows from 1.5 to 4.5 and the peak
    // temperature falls from 1500 to 700.
    const double f = k / 20.0;
    m += rt::fmt("(13F9.3)", 1.5 + 0.15 * k, 1500 - 40.0 * k, 80 - 3.0 * k, 200 - 5.0 * k, 550 + 5.0 * k,
                 20 * f, 30 * f, 20 * (1 - f), 10 * (1 - f), 0.0, 0.0, 0.0, 0.0);
  }
  EXPECT_TRUE(rt::write_file("./MAP_VAPH/vaph/micro/micro.txt", m));
  std::string p = "TI(s) TP(C) RAD(mm) T(C)\n";
  for (int k = 0; k <= 20; ++k) p += rt::fmt("(4F9.3)", 0.5 * k, 1600 - 50.0 * k, 0.5 * k, 20.0);
  EXPECT_TRUE(rt::write_file("./MAP_VAPH/vaph/micro/peak.txt", p));
}

TEST(GnuplotWeldFigs, PostscriptSheetNamedAfterTheTable) {
  TempTree tree;
  weld_tables();
  // Lengths go in as metres and the temperature in kelvin; the script lines checked below show
  // 1.5e-3 as 1.500, 2.0e-3 as 2.000 and 573 as 573 - 273 = 300.
  ASSERT_EQ(gnuplot::gnuconfig43("./MAP_VAPH/vaph/micro/micro.txt", "unused",
                                 "./MAP_VAPH/vaph/micro/peak.txt", 1.2, 8.5, 573, 1.5e-3, 2.0e-3),
            gnuplot::run_ok);
  // The script carries the number 42 although procedure 43 wrote it. Procedure 42 writes to the
  // same name, so a later call of either replaces this script.
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul42.sh"));
  EXPECT_EQ(l[3], "set output './MAP_VAPH/vaph/micro/micro.txt.ps'");
  EXPECT_EQ(l[6], "mz =   1.500");
  EXPECT_EQ(l[7], "haz =   2.000");
  EXPECT_EQ(l[8], "hi =    1.200");
  EXPECT_EQ(l[10], "T0 = 300.000");
  EXPECT_EQ(l[11], "set origin 0.02,0.55");
  EXPECT_EQ(l[19], "set label 2 \"{/=13  Heat Input =   1.200 kJ/mm}\" at graph 0.20,graph 0.6");
  EXPECT_EQ(l[l.size() - 2], "#");
  // The procedure has only written the script; the postscript file appears once it is run here.
  auto r = run_gnuplot(rt::scratch("gnu_scr/plotcalcul42.sh"));
  EXPECT_TRUE(r.clean(rt::scratch("gnu_scr/plotcalcul42.sh"))) << r.output;
  auto ps = rt::read_file("MAP_VAPH/vaph/micro/micro.txt.ps");
  ASSERT_TRUE(ps);
  EXPECT_EQ(ps->substr(0, 4), "%!PS");
}

// The eight ferrite-start tables of Nb contents 34, 50 ppm and rates 5..30 C/s.
void x80_tables() {
  for (double cnb : {34.0, 50.0})
    for (double cr : {5.0, 10.0, 20.0, 30.0}) {
      // The fixed-width fields put blanks and a decimal point into the file name: 34 and 5 give
      // "DeltaT_ 34.ppm 5.Cs.txt". The figure script builds the same name, so both formats have to
      // agree.
      std::string name = rt::fmt("('./MAP_VAPH/vaph/DeltaT_',F4.0,'ppm',F3.0,'Cs.txt')", cnb, cr);
      // A formatted record ends in a newline, which must not become part of the file name.
      name.pop_back();
      std::string t = "D(um) TAe3-Ts(C)\n";
      for (int d = 5; d <= 100; d += 5) t += rt::fmt("(2F8.2)", 1.0 * d, 50 + cnb * 0.5 + cr + 0.3 * d);
      EXPECT_TRUE(rt::write_file(name, t));
    }
}

TEST(GnuplotWeldFigs, FieldsThatNameAndSelect) {
  TempTree tree;
  const std::vector<double> cnb = {34, 50}, cr = {5, 10, 20, 30};
  ASSERT_EQ(gnuplot::gnuconfig26(cnb, cr), gnuplot::run_ok);
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul26.sh"));
  // Two contents times four rates give eight curves at indices 7 to 14. Each line but the last
  // ends in a comma and a backslash to continue the plot command. The rate is set wider in the
  // title than in the file name.
  EXPECT_EQ(
      l[7],
      "'./MAP_VAPH/vaph/DeltaT_ 34.ppm 5.Cs.txt' using 1:2 with lines lw 2 title \" 34.ppm   5.C/s\" ,\\");
  EXPECT_EQ(l[14],
            "'./MAP_VAPH/vaph/DeltaT_ 50.ppm30.Cs.txt' using 1:2 with lines lw 2 title \" 50.ppm  30.C/s\"");
  EXPECT_EQ(l[15], " pause -1 '>> Press a key to continue...'");

  auto fil = figs_test::names(20, {{5, "./Sim/UNI_run.txt"}});
  ASSERT_EQ(gnuplot::gnuconfig29(fil, 5), gnuplot::run_ok);
  EXPECT_EQ(kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul29.sh"))[4],
            "plot './Sim/UNI_run.txt' using 1:2 every:: 5 with line lt -1 lw 2 notitle");
  kolva_test::CaptureStdout out;
  // The start point is written into a two-digit field, as in "every:: 5", so 100 does not fit and
  // the call is refused.
  EXPECT_EQ(gnuplot::gnuconfig29(fil, 100), gnuplot::run_not_written);
  EXPECT_EQ(out.finish(), ">> Error : first point 100 is not one of 0 to 99; no script written\n");

  // Procedure 40 runs its own script, so the fake program takes the place of gnuplot before the
  // call and the test needs no display.
  plot_test::FakeGnuplot fake(tree.path() / "fake");
  EXPECT_EQ(gnuplot::gnuconfig40("./t.txt", 9, 0), 0);
  auto l40 = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul40.sh"));
  EXPECT_NE(
      find_line(l40,
                "'./t.txt' every::2::         9 using 1:($3*1E5) with lines lt -1 lw 1.5 title \"TiN\",\\"),
      -1);
  // With a last argument of 0 the second window is left out; find_line gives -1 for a line that is
  // not there.
  EXPECT_EQ(find_line(l40, "set term wxt 2 size 400,700 title \"Temperature profile \""), -1);
  EXPECT_EQ(l40.back(), " pause -1 '>> Press a key to continue...'");
}

// Tables of the window figures.
void model_tables() {
  weld_tables();
  x80_tables();
  std::string g = "t", f = "frac\n", cycle = "t T dTdt\n", grow;
  // With the leading t this makes 29 column names, matching the 29 numbers written per row.
  for (int c = 2; c <= 29; ++c) g += " c" + std::to_string(c);
  g += "\n";
  for (int k = 1; k <= 40; ++k) {
    g += rt::fmt("(F6.1,$)", 1.0 * k);
    for (int c = 2; c <= 29; ++c) g += rt::fmt("(F9.2,$)", 1500.0 / k + c);
    g += "\n";
    f += rt::fmt("(4F9.3)", 1.0 * k, 900 - 5.0 * k, k / 40.0, -5.0);
    cycle += rt::fmt("(3F9.2)", 0.5 * k, 20 + 20.0 * k, 40.0);
    // Seventeen columns per row, with no header among them; the header line is put in front when
    // the file is written.
    grow += rt::fmt("(17ES12.4)", 1.0 * k, 1300 - 10.0 * k, 1e-5, 1e-9, 2e-5, 2e-9, 3e-5, 3e-9, 0.0,
                    20 + 1.0 * k, 0.0, 0.0, 1e-4, 0.0, 1e-4, 2e-4, 3e-4);
  }
  EXPECT_TRUE(rt::write_file("MAP_VAPH/vaph/micro/temp.txt", g));
  EXPECT_TRUE(rt::write_file("MAP_VAPH/vaph/micro/fraction_transformed.txt", f));
  EXPECT_TRUE(rt::write_file("MAP_VAPH/vaph/micro/coord_transition.txt", "T f\n700 0.5\n"));
  EXPECT_TRUE(rt::write_file("MAP_VAPH/vaph/micro/UNI_run.txt", cycle));
  EXPECT_TRUE(rt::write_file("MAP_VAPH/vaph/micro/grain_growth.txt", "header\n" + grow));
  std::string map = "dist time T\n";
  // A 10 by 10 grid whose temperature falls linearly along both axes, from 1500 at the origin to
  // 1500 - 450 - 90 = 960 at the far corner.
  for (int x = 0; x < 10; ++x)
    for (int t = 0; t < 10; ++t) map += rt::fmt("(3F8.2)", 0.5 * x, 4.0 * t, 1500 - 50.0 * x - 10.0 * t);
  EXPECT_TRUE(rt::write_file("MAP_VAPH/vaph/micro/3D.txt", map));
}

const std::string peak_file = "./MAP_VAPH/vaph/micro/peak.txt", temp = "./MAP_VAPH/vaph/micro/temp.txt";

// Runs the script that a procedure has just written as its caller does.
void runs_clean(int status, const std::string& script, const std::string& allowed = "") {
  // A fatal failure leaves only this helper, not the test that called it, so a script that was not
  // written is skipped and the next figure still gets its turn.
  ASSERT_EQ(status, gnuplot::run_ok) << script;
  auto r = run_gnuplot(rt::scratch("gnu_scr/") + script);
  // A zero status alone is not enough, because gnuplot can warn and still exit with 0; the output
  // is therefore searched as well.
  EXPECT_EQ(r.status, 0) << script << "\n" << r.output;
  // gnuplot names the script and line in every warning and error.
  std::istringstream in(r.output);
  // Lines without the script and line mark pass. The empty() test matters because an empty text is
  // found in every line, so without it the default argument would excuse every message.
  for (std::string line; std::getline(in, line);)
    if (line.find("\" line ") != std::string::npos &&
        (allowed.empty() || line.find(allowed) == std::string::npos))
      ADD_FAILURE() << script << ": " << line;
}

TEST(GnuplotWeldFigs, RosenthalWindows) {
  KOLVA_NEED_DISPLAY();
  TempTree tree;
  model_tables();
  // The procedure is called while the arguments are evaluated, so its script exists by the time
  // the helper runs it.
  runs_clean(gnuplot::gnuconfig67("./MAP_VAPH/vaph/micro/3D.txt"), "plotcalcul67.sh");
  runs_clean(gnuplot::gnuconfig41(peak_file, temp, temp), "plotcalcul41.sh");
}

TEST(GnuplotWeldFigs, MicrostructureSheetWindow) {
  KOLVA_NEED_DISPLAY();
  TempTree tree;
  model_tables();
  // The window line names its font the older way; gnuplot 5 warns and keeps
  // its default font.
  runs_clean(gnuplot::gnuconfig42("./MAP_VAPH/vaph/micro/micro.txt", temp, peak_file, 1.2, 8.5, 573, 1.5e-3,
                                  2.0e-3, 5e-4),
             "plotcalcul42.sh", "warning: unrecognized terminal option");
  // One run yields both the window and the postscript sheet, and unlike the script of procedure 43
  // this one ends in a pause.
  EXPECT_NE(rt::read_file("MAP_VAPH/vaph/micro/micro.txt.ps"), std::nullopt);
  EXPECT_EQ(kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul42.sh")).back(), "pause -1");
}

TEST(GnuplotWeldFigs, SimulatorCycleAndX80Figures) {
  KOLVA_NEED_DISPLAY();
  TempTree tree;
  model_tables();
  runs_clean(gnuplot::gnuconfig29(figs_test::names(20, {{5, "./MAP_VAPH/vaph/micro/UNI_run.txt"}}), 3),
             "plotcalcul29.sh");
  const std::vector<double> cnb = {34, 50}, cr = {5, 10, 20, 30};
  runs_clean(gnuplot::gnuconfig26(cnb, cr), "plotcalcul26.sh");
  // The figure also leaves a jpeg image, and 640x480 is the size gnuplot uses when none is given.
  EXPECT_EQ(image("MAP_VAPH/vaph/Start_temp_ferr_react_X80.jpeg"), "JPEG 640x480");
}

TEST(GnuplotWeldFigs, GrainGrowthAndFractionWindows) {
  KOLVA_NEED_DISPLAY();
  TempTree tree;
  figs_test::PersistentWindows windows(tree.path());
  model_tables();
  // The stderr capture is set up after this call, since the helper collects the output of its own
  // run.
  runs_clean(gnuplot::gnuconfig37(), "plotcalcul37.sh");
  // The two that run their own script.
  figs_test::CaptureStderr err(tree.path() / "err.txt");
  // The script of procedure 40 ends in a pause for a key, so standard input is set before the
  // procedures run.
  kolva_test::feed_stdin("");
  kolva_test::CaptureStdout out;
  EXPECT_EQ(gnuplot::gnuconfig40("./MAP_VAPH/vaph/micro/grain_growth.txt", 30, 1), 0);
  EXPECT_EQ(gnuplot::gnuconfig51("./MAP_VAPH/vaph/micro/fraction_transformed.txt"), 0);
  EXPECT_EQ(out.finish(), "");
  const std::string e = err.finish();
  // The same mark as in runs_clean, looked for in the captured stderr because these two procedures
  // start gnuplot themselves.
  EXPECT_EQ(e.find("\" line "), std::string::npos) << e;
}

}  // namespace
