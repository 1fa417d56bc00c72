// Steel transformation figures: the label fields and the ten scripts run as
// the front-ends run them, with their image copies.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "figs_test_support.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_steel_figs.h"

namespace {

namespace fs = std::filesystem;
using figs_test::find_line;
using figs_test::image;
using figs_test::run_gnuplot;
using kolva_test::TempTree;

// Checks the steel figures in two stages. The first test calls script writers and compares the
// text they leave in the scratch folder, which pins down units, rounding and label positions
// without starting gnuplot. The parameterised test then takes the cases in kFigures one by one: it
// writes the input table, calls the writer, runs the script with gnuplot and looks for the image
// copies. Table and images have relative paths under MAP_VAPH, so a TempTree has to exist before
// either is touched.
TEST(GnuplotSteelFigs, LabelFieldsAndTheShape) {
  TempTree tree;
  std::vector<double> v(50, 0.0), k(8, 0.0);
  // Calculations count from 1: number 7, passed below, reads v[6].
  v[6] = 0.4567;
  ASSERT_EQ(gnuplot::gnuconfig18(k, 40, 0.75, 1173, 1073, 5, v, 7), gnuplot::run_ok);
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul18.sh"));
  EXPECT_EQ(l[0], " set term wxt title \"Bainitic ferrite CCT\" ");
  // 0.75 is shown with one decimal and rounds up to 0.8.
  EXPECT_EQ(l[5], "set label 2 \" FF = 0.8\" at graph 0.05,0.35");
  // The temperatures go in as kelvin and are shown in Celsius with an offset of 273: 1073 gives
  // 800 and 1173 gives 900. The start label takes the later of the two arguments.
  EXPECT_EQ(l[7], "set label 4 \" ST = 800. C\" at graph 0.05,0.25");
  EXPECT_EQ(l[8], "set label 5 \" FT = 900. C\" at graph 0.05,0.2");
  EXPECT_EQ(l[10], "set label 7 \" Bainite Fract = 0.457\" at graph 0.05,0.1");
  EXPECT_EQ(
      l[12],
      "plot './MAP_VAPH/Bainite_fraction_CCT.txt' using 1:2 with line lw 2 lt 1 title \" Bainitic ferrite "
      "fraction\"");
  // The pause is the last line, so this figure has no image part after it, unlike figure 28 below.
  EXPECT_EQ(l.back(), " pause -1 '>> Press a key to continue...'");

  ASSERT_EQ(gnuplot::gnuconfig20(0.0123, 0.05, 0.001), gnuplot::run_ok);
  l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul20.sh"));
  // The fraction 0.0123 is shown as a percentage, 1.2300.
  EXPECT_EQ(l[5], "set label 2 \" XGAG =1.2300at%\" at graph 0.05,0.85");

  ASSERT_EQ(gnuplot::gnuconfig28(), gnuplot::run_ok);
  // The whole script is compared because order matters: the plot is drawn in the window, held by
  // the pause, then drawn again after the terminal and output have changed to the jpeg.
  EXPECT_EQ(
      tree.read(rt::scratch("gnu_scr/plotcalcul28.sh")),
      " set term wxt 2 title \"CCT\" \n"
      " set xlabel \"Time (s)\"\n set ylabel \"Temperature (C)\"\n set key bottom right\n set logscale x\n"
      " set xrange [1:1000]\n set yrange [300:700]\n"
      "plot \\\n'./MAP_VAPH/TTT_CCT.txt' using 2:1 with line  title \"CCT\"\n"
      " pause -1 '>> Press a key to continue...'\n set term jpeg  \n"
      "set output \"./MAP_VAPH/TTT_CCT.jpeg\"\n"
      "plot \\\n'./MAP_VAPH/TTT_CCT.txt' using 2:1 with line  title \"CCT\"\n");

  kolva_test::CaptureStdout out;
  // v has 50 entries, so 51 is the first calculation past its end; it is refused with a message
  // and no script.
  EXPECT_EQ(gnuplot::gnuconfig18(k, 40, 0.75, 1173, 1073, 5, v, 51), gnuplot::run_not_written);
  EXPECT_EQ(out.finish(), ">> Error : calculation 51 has no bainite fraction; no script written\n");
}

// A table of five positive columns under a header.
void steel_table(const std::string& name) {
  std::string t = "a b c d e\n";
  // Figure 28 plots column 1 against column 2 on a logarithmic axis. Column 2 runs from 2 to 21
  // and column 1 from 410 to 600, inside that script's ranges of 1 to 1000 and 300 to 700.
  for (int i = 1; i <= 20; ++i) t += rt::fmt("(5F10.4)", 400.0 + 10 * i, 1.0 + i, 0.1 * i, 2.0 * i, 3.0 * i);
  EXPECT_TRUE(rt::write_file("MAP_VAPH/" + name, t));
}

// One steel figure: the procedure, its script, its table and image copies.
struct SteelFigureCase {
  // Also becomes the last part of the test name, so it must be unique and made of letters, digits
  // or underscores.
  std::string name;
  // Holds the call with its arguments bound, since the writers take different parameters.
  std::function<int()> write;
  std::string script, table;
  // Names under MAP_VAPH; left empty for a figure that is checked just for a clean run.
  std::vector<std::string> images;
};

// Names the figure in test listings.
void PrintTo(const SteelFigureCase& f, std::ostream* os) { *os << f.name; }

// At namespace scope the lambdas in kFigures can use these without a capture. The 50 entries give
// calculation 1 a bainite fraction.
const std::vector<double> kV(50, 0.3), kK(8, 0.0);

// File names must match the scripts to the letter: the cooling table starts with a small c and its
// image with a capital, and one image of the driving pressure has a space in its name.
const SteelFigureCase kFigures[] = {
    {"CCT", [] { return gnuplot::gnuconfig28(); }, "plotcalcul28.sh", "TTT_CCT.txt", {"TTT_CCT.jpeg"}},
    {"Lattice", [] { return gnuplot::gnuconfig27(); }, "plotcalcul27.sh", "Lat_C_enr_aust.txt", {}},
    {"Diffusivity",
     [] { return gnuplot::gnuconfig25(); },
     "plotcalcul25.sh",
     "carbon_diff_austenite.txt",
     {"carbon_diff_austenite.jpeg"}},
    {"Cooling",
     [] { return gnuplot::gnuconfig24(); },
     "plotcalcul24.sh",
     "cool_fusion_zone.txt",
     {"Cool_fusion_zone.jpeg"}},
    {"DrivingPressure",
     [] { return gnuplot::gnuconfig23(40); },
     "plotcalcul23.sh",
     "Critical_DF_bainite.txt",
     {"Critical_DF_bainite.jpeg", "Carbon T0.jpeg"}},
    {"CCurve",
     [] { return gnuplot::gnuconfig22(-1500, 400); },
     "plotcalcul22.sh",
     "CCurve_Bainite.txt",
     {"CCurve_Bainite.jpeg"}},
    {"Parabolic",
     [] { return gnuplot::gnuconfig21(0.02, 0.01, 0.001, 1e-7); },
     "plotcalcul21.sh",
     "parabolic_thickening.txt",
     {}},
    {"Thickening",
     [] { return gnuplot::gnuconfig20(0.0123, 0.05, 0.001); },
     "plotcalcul20.sh",
     "thickening_rate.txt",
     {}},
    {"Nucleation",
     [] { return gnuplot::gnuconfig19(1e12, -2e-19, 0.2, 3.5); },
     "plotcalcul19.sh",
     "steel_nuc_fct_T.txt",
     {}},
    {"Bainite",
     [] { return gnuplot::gnuconfig18(kK, 40, 0.75, 1173, 1073, 5, kV, 1); },
     "plotcalcul18.sh",
     "Bainite_fraction_CCT.txt",
     {}},
};

class SteelFigure : public ::testing::TestWithParam<SteelFigureCase> {};

// Each figure runs as its front-end runs it: the windows, the pause (answered
// by the end of input) and the image copies, without a warning.
TEST_P(SteelFigure, RunsCleanWithItsImages) {
  KOLVA_NEED_DISPLAY();
  const SteelFigureCase& f = GetParam();
  TempTree tree;
  // The table must be there before gnuplot runs, or the plot command would fail on a missing file.
  steel_table(f.table);
  ASSERT_EQ(f.write(), gnuplot::run_ok);
  auto r = run_gnuplot(rt::scratch("gnu_scr/") + f.script);
  EXPECT_TRUE(r.clean(rt::scratch("gnu_scr/") + f.script)) << r.output;
  for (const std::string& i : f.images) EXPECT_EQ(image("MAP_VAPH/" + i), "JPEG 640x480") << i;
}

// The generator puts the case name in place of the index, which gives test names that end in /CCT
// or /Lattice.
INSTANTIATE_TEST_SUITE_P(GnuplotSteelFigs, SteelFigure, ::testing::ValuesIn(kFigures),
                         [](const auto& info) { return info.param.name; });

}  // namespace
