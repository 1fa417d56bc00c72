// Scattering and grain-growth figures on small synthetic tables: the images
// of the named type, size and name, and the fields whose blanks make a name.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "figs_test_support.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_scatter_figs.h"

namespace {

namespace fs = std::filesystem;
using figs_test::find_line;
using figs_test::image;
using figs_test::run_gnuplot;
using kolva_test::TempTree;

// A table with a header of ncol names and n rows of positive values.
std::string table(int ncol, int n) {
  // The values are i^(1 + 0.2c) * 1e-3, so they are positive, as logarithmic axes need, and grow
  // faster in later columns: row 20 of column 5 holds 20^2 * 1e-3 = 0.4. The "$" in the format
  // holds back the record end, and the newline is added once per row.
  std::string t;
  for (int c = 1; c <= ncol; ++c) t += "C" + std::to_string(c) + " ";
  t += "\n";
  for (int i = 1; i <= n; ++i) {
    for (int c = 1; c <= ncol; ++c) t += rt::fmt("(ES14.6,$)", std::pow(1.0 * i, 1 + 0.2 * c) * 1e-3);
    t += "\n";
  }
  return t;
}

TEST(GnuplotScatterFigs, NormalisedAttenuationAndSpectrumImages) {
  TempTree tree;
  tree.write("user/Miscellaneous/Scaterring/Long_waves_Attenuation.txt", table(5, 20));
  // The list has four entries counted from 1, and gnuconfig1 takes its table from the second. The
  // image name is the table's name with ".jpeg" added, the ".txt" included.
  auto file1 = figs_test::names(4, {{2, "./user/Miscellaneous/Scaterring/Long_waves_Attenuation.txt"}});
  EXPECT_EQ(gnuplot::gnuconfig1(file1), 0);
  EXPECT_EQ(image("user/Miscellaneous/Scaterring/Long_waves_Attenuation.txt.jpeg"), "JPEG 640x480");
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul1.sh"));
  ASSERT_EQ(l.size(), 19u);
  EXPECT_EQ(l[9], "set format xy '1e%1.0T'");
  EXPECT_EQ(l[17], "'./user/Miscellaneous/Scaterring/Long_waves_Attenuation.txt'  using 1:5 lw 1 lt 3");
  EXPECT_EQ(l[18], "exit");

  tree.write("user/Miscellaneous/Scaterring/D50.txt", table(3, 20));
  std::vector<std::string> nf = {"./user/Miscellaneous/Scaterring/D50.txt"};
  // The grain size is given in metres and titled in micrometres: 5.0e-5 becomes "50.um".
  EXPECT_EQ(gnuplot::gnuconfig2(5.0e-5, nf), 0);
  EXPECT_EQ(kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul2.sh"))[0],
            "set title \"Expected Attenuation spectrum for D = 50.um\"");
  EXPECT_EQ(image("user/Miscellaneous/Scaterring/D50.txt.png"), "PNG 2000x750");
}

TEST(GnuplotScatterFigs, CallerRunScriptsWriteTheirImages) {
  TempTree tree;
  tree.write("output_data/att_f.txt", table(2, 20));
  tree.write("output_data/surface.txt", table(3, 30));
  tree.write("Data/SIMUL/Numeric_sol/Long_waves_Attenuation.txt", table(3, 20));
  tree.write("Data/SIMUL/Two_sizes_grains/two.txt", table(4, 20));
  tree.write("Data/SIMUL/ScatComp/comp.txt", table(8, 40));
  for (const char* f : {"frac_time", "Diam_time", "Att_time", "Atot_time"})
    tree.write(std::string("Data/SIMUL/transg2a/") + f + ".txt", table(5, 20));
  std::vector<std::string> f3 = {"./output_data/att_f.txt"}, f4 = {"./output_data/surface.txt"},
                           f10 = {"./Data/SIMUL/Two_sizes_grains/two.txt"};
  const std::vector<double> dg = {2.0e-5, 8.0e-5}, fv = {0.3, 0.7}, n = {1.0e12, 2.0e10};
  // The call is stored and not made yet, since two cases write the same plotcalcul3.sh and the
  // first script has to be run before the second replaces it.
  struct Case {
    std::function<int()> write;
    std::string script, image;
  };
  // The frequency is given in Hz and named in MHz in a field two characters wide. 1.5e7 gives
  // "15.MHz" and 5.0e6 gives " 5.MHz", whose leading blank is part of the file name.
  const Case cases[] = {
      {[&] { return gnuplot::gnuconfig3(1.5e7, f3); }, "plotcalcul3.sh",
       "bin/gnu_scr/att_vs_grainsize_15.MHz.jpeg"},
      {[&] { return gnuplot::gnuconfig3(5.0e6, f3); }, "plotcalcul3.sh",
       "bin/gnu_scr/att_vs_grainsize_ 5.MHz.jpeg"},
      {[&] { return gnuplot::gnuconfig4(f4); }, "plotcalcul4.sh", "bin/gnu_scr/att_surface.jpeg"},
      {[&] { return gnuplot::gnuconfig9(); }, "plotcalcul9.sh", "bin/gnu_scr/normatt_normfreq.jpeg"},
      {[&] { return gnuplot::gnuconfig10(dg, fv, dg, n, f10); }, "plotcalcul10.sh",
       "Data/SIMUL/Two_sizes_grains/two.txt.jpeg"},
      {[&] { return gnuplot::gnuconfig12(5.0e-5, "./Data/SIMUL/ScatComp/comp.txt"); }, "plotcalcul12.sh",
       "Data/SIMUL/ScatComp/comp.txt.jpeg"},
      {[&] { return gnuplot::gnuconfig7(); }, "plotcalcul7.sh", "bin/gnu_scr/trasg2a.jpeg"},
  };
  // Each script is run as its caller does, right after the procedure.
  for (const Case& c : cases) {
    // A failed write ends the test here; going on could run a script left by an earlier case. The
    // terminal "unknown" used below draws nothing, so gnuplot needs no display until the script
    // sets its own.
    ASSERT_EQ(c.write(), gnuplot::run_ok) << c.script;
    auto r = run_gnuplot(rt::scratch("gnu_scr/") + c.script, "unknown");
    EXPECT_TRUE(r.clean(rt::scratch("gnu_scr/") + c.script)) << c.script << "\n" << r.output;
    EXPECT_EQ(image(c.image), "JPEG 640x480") << c.image;
  }
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul10.sh"));
  // Sizes are turned from metres into micrometres and fractions into percent. The densities have a
  // zero before the point, so 1.0e12 reads 0.10000E+13.
  EXPECT_EQ(l[5], "set label 1 \"DG(1)= 20.0 um  DG(2)= 80.0 um \"");
  EXPECT_EQ(l[6], "set label 2 \"FV(1)= 30.0 %   FV(2)= 70.0 %\"");
  EXPECT_EQ(l[7], "set label 3 \"N(1)=0.10000E+13 m-3 N(2) =0.20000E+11 m-3\"");
}

// Spectrum file of a grain-growth step: the time, then frequency and attenuation.
void step_file(int p, double time) {
  // The name is cut to 35 characters, of which the part up to the bracket takes 33. Step 2 keeps
  // "2)" and step 12 only "12", without its bracket. p must stay below 100 here, as 100 would be
  // cut to the name of step 10.
  std::string label = std::to_string(p) + ").txt";
  std::string name = ("./Data/SIMUL/grngro/Attspectrum_(" + label).substr(0, 35);
  // The time stands alone on the first line, which the plot command passes over with "every::1".
  std::string t = rt::fmt("(F10.2)", time);
  for (int f = 1; f <= 10; ++f) t += rt::fmt("(2F8.3)", 4.0 * f, 0.1 * f + 0.01 * p);
  EXPECT_TRUE(rt::write_file(name, t));
}

TEST(GnuplotScatterFigs, GrainGrowthSpectraAnimation) {
  TempTree tree;
  // Step 2 gets a time with two decimals to show the rounding in its label: 125.04 becomes "125.0
  // s".
  for (int p = 1; p <= 12; ++p) step_file(p, p == 2 ? 125.04 : 10.0 * p);
  EXPECT_TRUE(fs::exists("Data/SIMUL/grngro/Attspectrum_(12"));
  // The animation must have one frame for each step. The run with 12 steps comes last because its
  // script is the one inspected after the loop.
  for (int steps : {3, 12}) {
    ASSERT_EQ(gnuplot::gnuconfig8(steps), gnuplot::run_ok);
    auto r = run_gnuplot(rt::scratch("gnu_scr/plotcalcul8.sh"), "unknown");
    EXPECT_TRUE(r.clean(rt::scratch("gnu_scr/plotcalcul8.sh"))) << r.output;
    auto f = figs_test::frames("Data/SIMUL/grngro/attspectrum.gif");
    ASSERT_EQ(f.size(), static_cast<std::size_t>(steps));
    EXPECT_EQ(f[0].type + std::to_string(f[0].width), "GIF640");
  }
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul8.sh"));
  EXPECT_EQ(l[13], "set label 1 \"Time =   125.0 s\"");
  EXPECT_EQ(l[15], "plot './Data/SIMUL/grngro/Attspectrum_(2)' every::1 using 1:2 lw 2 lt -1");
  EXPECT_EQ(l.back(), "plot './Data/SIMUL/grngro/Attspectrum_(12' every::1 using 1:2 lw 2 lt -1");

  // A missing step is named and left out; the others still animate.
  fs::remove("Data/SIMUL/grngro/Attspectrum_(2)");
  kolva_test::CaptureStdout out;
  ASSERT_EQ(gnuplot::gnuconfig8(3), gnuplot::run_ok);
  // The refused call must leave the script of the three-step call as it was, since that script is
  // run below.
  EXPECT_EQ(gnuplot::gnuconfig8(1000), gnuplot::run_not_written);
  EXPECT_EQ(out.finish(),
            ">> Error : no step time in ./Data/SIMUL/grngro/Attspectrum_(2): step left out\n"
            ">> Error : 1000 grain-growth steps: spectrum files are named for 999 steps at most; no script "
            "written\n");
  // Looking for the step time must not create the missing file.
  EXPECT_FALSE(fs::exists("Data/SIMUL/grngro/Attspectrum_(2)"));
  auto r = run_gnuplot(rt::scratch("gnu_scr/plotcalcul8.sh"), "unknown");
  EXPECT_TRUE(r.clean(rt::scratch("gnu_scr/plotcalcul8.sh"))) << r.output;
  // Three steps with one left out give two frames.
  EXPECT_EQ(figs_test::frames("Data/SIMUL/grngro/attspectrum.gif").size(), 2u);
}

TEST(GnuplotScatterFigs, DistributionScripts) {
  TempTree tree;
  auto nf = figs_test::names(4, {{2, "./out/pdf.txt"}, {3, "./out/num.txt"}, {4, "./out/vol.txt"}});
  for (const char* f : {"out/pdf.txt", "out/num.txt", "out/vol.txt"}) tree.write(f, table(2, 40));
  rt::Array2<double> norm;
  norm.allocate(1, 3);
  // The second value, 12345.678, appears in the label with four digits and a D exponent, as
  // 0.1235D+05.
  norm(1, 1) = 1.0, norm(1, 2) = 12345.678, norm(1, 3) = 0.99999;
  const std::vector<double> dg = {2.0e-5, 1.0}, sd = {0.35, 1.0}, w = {1.5e-5, 1.0};
  {
    // The block limits the fake gnuplot to the two gnuconfig11 calls, whose scripts alone are
    // checked. The second call rewrites the script, so l is read before it.
    plot_test::FakeGnuplot fake(tree.path() / "fake");
    EXPECT_EQ(gnuplot::gnuconfig11(dg, sd, w, 3, 0, norm, nf), 0);
    auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul11.sh"));
    EXPECT_EQ(l[6], "set label 3 at graph 0.02, 0.85 tc lt -1");
    EXPECT_EQ(find_line(l, " set logscale x"), -1);
    EXPECT_NE(find_line(l, "set label 3 \" Total #. =  0.1235D+05\""), -1);
    EXPECT_EQ(gnuplot::gnuconfig11(dg, sd, w, 2, 0, norm, nf), 0);
    // Size and width are turned from metres into micrometres: 2.0e-5 gives 20.00 and 1.5e-5 gives
    // 15.00.
    EXPECT_EQ(kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul11.sh"))[6],
              "set multiplot title \"Distribution_DG=20.00_W=15.00\"");
  }
  // No terminal line: gnuplot's default terminal.
  tree.write("out/spectra.txt", table(3, 20));
  // A script that sets no terminal gets the one named by GNUTERM, so this must be in place before
  // gnuconfig11bis is called.
  plot_test::ScopedEnv term("GNUTERM", "unknown");
  figs_test::CaptureStderr err(tree.path() / "err.txt");
  EXPECT_EQ(gnuplot::gnuconfig11bis(dg, sd, w, 1, figs_test::names(2, {{2, "./out/spectra.txt"}})), 0);
  // gnuplot names the script and the line in its error messages, so the absence of that text shows
  // that the script ran through.
  EXPECT_EQ(err.finish().find("plotcalcul11bis.sh\" line"), std::string::npos);
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul11bis.sh"));
  EXPECT_EQ(l[0], "  ");
  EXPECT_EQ(l[3], "set label 1 \"DG(1)=  0.0 [um] \"");
  EXPECT_EQ(l[4], "set label 2 \"SD(1)= 0.35 \"");
}

TEST(GnuplotScatterFigs, GrainGrowthAndDistributionWindows) {
  KOLVA_NEED_DISPLAY();
  TempTree tree;
  figs_test::PersistentWindows windows(tree.path());
  tree.write("Data/SIMUL/grngro/RG_vs_Time.txt", table(2, 20));
  tree.write("Data/SIMUL/grngro/Attaust_time.txt", table(6, 20));
  ASSERT_EQ(gnuplot::gnuconfig8bis(), gnuplot::run_ok);
  // The script is run here without the "unknown" terminal of the other tests, which is why a
  // display is needed.
  auto r = run_gnuplot(rt::scratch("gnu_scr/plotcalcul8bis.sh"));
  EXPECT_TRUE(r.clean(rt::scratch("gnu_scr/plotcalcul8bis.sh"))) << r.output;
  EXPECT_EQ(image("Data/SIMUL/grngro/grngro.jpeg"), "JPEG 640x480");

  auto nf = figs_test::names(4, {{2, "./out/pdf.txt"}, {3, "./out/num.txt"}, {4, "./out/vol.txt"}});
  for (const char* f : {"out/pdf.txt", "out/num.txt", "out/vol.txt"}) tree.write(f, table(2, 40));
  rt::Array2<double> norm;
  norm.allocate(1, 3);
  const std::vector<double> dg = {20.0}, sd = {0.35}, w = {0.0};
  kolva_test::CaptureStdout out;
  EXPECT_EQ(gnuplot::gnuconfig11(dg, sd, w, 1, 0, norm, nf), 0);
  EXPECT_EQ(out.finish(), "");
}

}  // namespace

namespace {

// Names that gnuplot would run as commands are plain files: the table "<touch
// x" is read and the figure "|touch x.png" written, and no file "x" appears.
TEST(GnuplotScatterFigs, NamesThatLookLikeCommandsArePlainFiles) {
  // gnuplot reads a data name starting with "<" from a command and sends an output name starting
  // with "|" to one. Finding both images under their full names shows that they were written as
  // files.
  TempTree tree;
  tree.write("<touch x", table(5, 20));
  tree.write("|touch x", table(3, 20));
  EXPECT_EQ(gnuplot::gnuconfig1(figs_test::names(4, {{2, "<touch x"}})), 0);
  EXPECT_EQ(gnuplot::gnuconfig2(5.0e-5, figs_test::names(1, {{1, "|touch x"}})), 0);
  EXPECT_EQ(image("<touch x.jpeg"), "JPEG 640x480");
  EXPECT_EQ(image("|touch x.png"), "PNG 2000x750");
  EXPECT_FALSE(fs::exists("x"));
}

}  // namespace
