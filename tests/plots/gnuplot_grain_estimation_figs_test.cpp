// Grain-size estimation, C-scan map and density figures with real gnuplot.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "common/test_tree.h"
#include "core/format.h"
#include "core/scratch.h"
#include "figs_test_support.h"
#include "plots/gnuplot_grain_estimation_figs.h"
#include "plots/gnuplot_runners.h"
#include "report_figs_test_support.h"

namespace {

namespace fs = std::filesystem;
using figs_test::find_line;
using figs_test::image;
using kolva_test::TempTree;

// n rows of the given columns: x from x0 by a factor, then y = a * x^2 and
// the remaining columns small positive values.
std::string curve(int columns, double x0, double factor, double a) {
  std::string t;
  double x = x0;
  for (int r = 0; r < 12; ++r, x *= factor) {
    // The record from rt::fmt carries its own line end, so substr(0, 28) keeps just the two
    // 14-wide fields and lets further columns follow on the same line. Column 2 is capped at 0.9:
    // with x0 = 10, factor 1.3 and a = 0.0005, the sixth row has x = 37.1 and y = 0.69, while the
    // seventh has x = 48.3, where 1.17 becomes 0.9.
    std::string line = rt::fmt("(2E14.5)", x, std::min(0.9, a * x * x)).substr(0, 28);
    // These columns take the uncapped a * x * x, and 1e-5 keeps them above zero: x = 0.2 with a =
    // 0.01 gives 5e-5.
    for (int c = 3; c <= columns; ++c) line += rt::fmt("(E14.5)", 0.1 * a * x * x + 1e-5).substr(0, 14);
    t += line + "\n";
  }
  return t;
}

TEST(GnuplotGrainEstimationFigs, EstimationFigureWithBothGrainSizes) {
  TempTree tree;
  std::string spectrum;
  for (int k = 1; k <= 8; ++k) spectrum += rt::fmt("(3F10.4)", 4.0 * k, 0.01 * k * k, 0.005);
  // The space and the double quotes in the name must survive quoting in the script, and the image
  // name is built from the same text.
  tree.write("Data/att \"1\".txt", spectrum);
  tree.write(rt::scratch("tmp/Att_exp_temp.txt"), rt::fmt("(3F10.4)", 35.0, 0.7, 0.01));
  for (int k = 9; k <= 15; ++k) {
    const std::string name = rt::scratch("tmp/expat") + std::to_string(k) + ".txt";
    // The column counts follow the using clauses checked below: files 10 and 14 are curves with x
    // and y, file 13 needs four columns for 1:2:3:4, and the others need three for 1:2:3.
    if (k == 10 || k == 14) tree.write(name, curve(2, 10, 1.3, 0.0005));
    else tree.write(name, curve(k == 13 ? 4 : 3, 0.2, 1.6, 0.01));
  }
  auto at = [](int k) { return rt::scratch("tmp/expat") + std::to_string(k) + ".txt"; };
  // A stale value, so that the check on fig proves the call replaced it.
  std::string fig = "old";
  // Both passes write the same script path, so the script has to be read inside the pass that made
  // it.
  for (int ope : {2, 1}) {
    figs_test::CaptureStderr err(tree.path() / "err.txt");
    EXPECT_EQ(gnuplot::gnuconfig100("Data/att \"1\".txt", fig, at(9), at(10), at(11), at(12), at(13), at(14),
                                    at(15), 0.0000456, 0.0123, 0.0000521, 0.0456, ope),
              gnuplot::run_ok);
    // gnuplot warns that the residual panel's linear x range is set while the
    // x axis is still logarithmic (the panel unsets it next); nothing fails.
    const std::string said = report_figs_test::diagnostics(err.finish());
    // Leaving out the first letter matches both "Error" and "error".
    EXPECT_EQ(said.find("rror"), std::string::npos) << said;
    EXPECT_EQ(fig, "Data/att \"1\".txt.png");
    EXPECT_EQ(image(fig), "PNG 980x370");
    auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul100.sh"));
    EXPECT_EQ(l[3], ope == 1 ? "set encoding utf8" : "#  set encoding utf8");
    // The grain sizes are passed in metres and shown as whole micrometres, cut and not rounded:
    // 0.0000456 is 45.6 and appears as 45, 0.0000521 appears as 52. The arrows below stand at the
    // same whole numbers.
    EXPECT_NE(
        find_line(l, kolva_test::in_scratch(
                         "'./bin/tmp/expat11.txt' using 1:2:3 w yerrorbars pt 66 lc 1 lw 2 ps 1 lt 1 title "
                         "\"D_{Stanke} =   45{/Symbol m}m\" ,\\")),
        -1);
    EXPECT_NE(
        find_line(l, kolva_test::in_scratch(
                         "'./bin/tmp/expat15.txt' using 1:2:3 w yerrorbars pt 66 lc 2 lw 2 ps 1 lt 1 title "
                         "\"D_{Vemrod} =   52{/Symbol m}m\"")),
        -1);
    EXPECT_NE(find_line(l, "set arrow from     45,1 to     45, 1e-2  lc 1"), -1);
    EXPECT_NE(find_line(l, "set arrow from     52,1 to     52, 1e-2  lc 2"), -1);
    EXPECT_NE(find_line(l, kolva_test::in_scratch("'./bin/tmp/expat10.txt' using 1:2 w line lc 1 lw 1 lt 1 "
                                                  "title \"Res_{Stanke} = 0.12E-01\" ,\\")),
              -1);
    const std::string fem = ope == 1 ? "\"Vemrod-fem\"" : "\"Vemrod_fem\"";
    EXPECT_NE(find_line(l, kolva_test::in_scratch("'./bin/tmp/expat13.txt' using 1:2:3:4 with yerrorbars pt "
                                                  "65 lc 3 lw    1 ps 0.3 lt 1 title ") +
                               fem + ",\\"),
              -1);
  }
  // Another platform code: the image name is still set, the script is empty.
  EXPECT_EQ(gnuplot::gnuconfig100("Data/other", fig, at(9), at(10), at(11), at(12), at(13), at(14), at(15),
                                  1e-5, 1, 1e-5, 1, 3),
            gnuplot::run_ok);
  EXPECT_EQ(fig, "Data/other.png");
  // The previous pass left a full script at this path, so finding no lines shows that it did not
  // stay behind.
  EXPECT_TRUE(kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul100.sh")).empty());
}

TEST(GnuplotGrainEstimationFigs, FourteenCscanMapsOfAThreePointTable) {
  TempTree tree;
  std::string t;
  // Three points at (0,0), (2,1) and (4,2). Cutting each record to 9 characters drops its line
  // end, so the 16 values share one row; column 16 holds 1.6, 2.6 and 3.6.
  for (int p = 0; p < 3; ++p) {
    for (int c = 1; c <= 16; ++c)
      t += rt::fmt("(F9.3)", c == 1 ? 2.0 * p : c == 2 ? 1.0 * p : 0.1 * c + p).substr(0, 9);
    t += "\n";
  }
  tree.write("Data/cscan.txt", t);
  figs_test::CaptureStderr err(tree.path() / "err.txt");
  EXPECT_EQ(gnuplot::gnuconfig101("Data/cscan.txt"), gnuplot::run_ok);
  EXPECT_EQ(report_figs_test::diagnostics(err.finish()), "");
  // Seven quantities, each with a map and an "_err" map, make the fourteen images.
  for (const char* q : {"_temperature", "_Attenuation1", "_Attenuation2", "_Attenuation3", "_Attenuation4",
                        "_Velocity", "_snr"}) {
    EXPECT_EQ(image(std::string("Data/cscan.txt") + q + ".png"), "PNG 6500x3000") << q;
    EXPECT_EQ(image(std::string("Data/cscan.txt") + q + "_err.png"), "PNG 6500x3000") << q;
  }
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul101.sh"));
  EXPECT_EQ(l[0], "set xrange [-5:20]");
  EXPECT_EQ(l[1], "set yrange [-2:8]");
  EXPECT_NE(find_line(l, "'./Data/cscan.txt' using 1:($2+0):(sprintf(\"%.1f%\",($16))) with labels"), -1);
}

TEST(GnuplotGrainEstimationFigs, DensityMapCopiedToTheReport) {
  TempTree tree;
  std::string h;
  // A 10 by 10 grid with a blank line after each x, which is how gnuplot tells the scans of a grid
  // apart. The densities repeat along diagonals and run from 0 to 0.225.
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j)
      h += rt::fmt("(3F10.4)", -1.5 + 0.25 * i, -5.0 + 0.45 * j, 0.025 * ((i + j) % 10));
    h += "\n";
  }
  tree.write("Data/cloud.histogram", h);
  fs::create_directories("reporting/source/content/images");
  figs_test::CaptureStderr err(tree.path() / "err.txt");
  // The first argument is a stem: the table is the stem plus ".histogram" and the image the stem
  // plus "Normatt.png". The second argument becomes the prefix of the copy in the report folder
  // made above.
  EXPECT_EQ(gnuplot::gnuconfig114("Data/cloud", "S1"), gnuplot::run_ok);
  EXPECT_EQ(report_figs_test::diagnostics(err.finish()), "");
  EXPECT_EQ(image("Data/cloudNormatt.png"), "PNG 700x900");
  EXPECT_EQ(image("reporting/source/content/images/S1_Normatt.png"), "PNG 700x900");
}

}  // namespace
