// Pole figures, unit-cell views and Euler-space maps on the files that the
// texture routines write, run with real gnuplot as their callers run them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/eventually.h"
#include "common/test_tree.h"
#include "common/x11_window.h"
#include "core/format.h"
#include "core/scratch.h"
#include "figs_test_support.h"
#include "materials/texture_cell.h"
#include "materials/texture_files.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_texture_figs.h"

namespace {

namespace fs = std::filesystem;
using figs_test::find_line;
using figs_test::image;
using figs_test::run_gnuplot;
using kolva_test::TempTree;
// Tests the texture figures from their input files to the finished picture. Helpers write section
// and pole files on coarse grids, partly through the texture routines themselves; a gnuconfig14
// function then writes a script, which run_gnuplot runs as a separate step. The exceptions are
// gnuconfig14i and gnuconfig76, which start gnuplot themselves. Functions that ask questions get
// their answers from feed_stdin, which has to come before the call. Angles are degrees in the
// files and radians in the arrays for the section writer, which is what deg converts.
constexpr double deg = std::numbers::pi / 180;
const std::vector<double> none = {0, 0, 0};

TEST(GnuplotTextureFigs, PoleFamilyIsWrittenInTwoColumnsTruncated) {
  struct Case {
    std::vector<double> dir;
    std::string hkl;
  };
  // The third direction tells truncation from other roundings: 1.7 and -1.7 become 1 and -1, where
  // rounding to nearest would give 2 and -2. Two columns per index leave no blank before a minus
  // sign, as in 1-1 0.
  const Case cases[] = {{{1, 1, 1}, " 1 1 1"}, {{1, -1, 0}, " 1-1 0"}, {{1.7, -1.7, 1}, " 1-1 1"}};
  TempTree tree;
  auto fil = figs_test::names(18, {{1, "./user/Vel_sing/tmp/PF_111.txt"}});
  for (const Case& c : cases) {
    EXPECT_EQ(gnuplot::gnuconfig14c(fil, c.dir), gnuplot::run_ok);
    auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul14c.sh"));
    ASSERT_EQ(l.size(), 16u);
    EXPECT_EQ(l[0], "set term wxt 1 title \"Poles Figure {" + c.hkl + "}\"");
    EXPECT_EQ(l[1], " set title \" \" ");
    // Angle first, radius second: pole files keep the radius in column 3 and the angle in column
    // 4.
    EXPECT_EQ(l[15], "'./user/Vel_sing/tmp/PF_111.txt' using 4:3 with points pt 12 lc 1 ps 2 title \"[" +
                         c.hkl + "]\", 1 with lines lt -1 notitle");
  }
}

// ODF section files as texture::filephi2opt writes them: 18 sections of a
// 10-degree grid, intensity growing with phi1, volume fraction with Phi.
rt::Array2<double> odf_sections(const std::string& odf) {
  std::vector<double> p1, p, p2;
  // The section angle is the outermost loop, so the 100 points of a section stay together; 18
  // sections from 0 to 85 degrees make 1800 points.
  for (int k = 0; k < 18; ++k)
    for (int i = 0; i <= 9; ++i)
      for (int j = 0; j <= 9; ++j) {
        p1.push_back(10.0 * i * deg);
        p.push_back(10.0 * j * deg);
        p2.push_back(5.0 * k * deg);
      }
  const int n = static_cast<int>(p1.size());
  rt::Array1<double> a1, a2, a3, inten, vf;
  a1.allocate(n), a2.allocate(n), a3.allocate(n), inten.allocate(n), vf.allocate(n);
  // The rt arrays count from 1 and the vectors from 0, hence the i - 1.
  for (int i = 1; i <= n; ++i) {
    a1(i) = p1[i - 1], a2(i) = p[i - 1], a3(i) = p2[i - 1];
    // Runs from 1 at phi1 = 0 to about 2.57 at 90 degrees.
    inten(i) = 1 + p1[i - 1];
    // Of the order of 1e-6, the size that the volume-fraction script multiplies by 1e6 before
    // plotting.
    vf(i) = 1e-6 * (1 + p[i - 1]);
  }
  rt::Fixed1<std::string, 40> fil3;
  rt::Fixed1<std::string, 20> fil1;
  // Entry 2 is the ODF name that ends up in the section file names; the tests pass the same name
  // as entry 2 of fil1.
  fil1(2) = odf;
  rt::Fixed1<double, 20> p33;
  rt::Array2<double> maxi;
  // Keeps the writer's messages out of the test output until the function returns.
  kolva_test::CaptureStdout quiet;
  texture::filephi2opt(fil3, fil1, n, p33, a1, a2, a3, inten, vf, maxi);
  // The extremes found by the writer; gnuconfig14g takes them for its colour range.
  return maxi;
}

TEST(GnuplotTextureFigs, OdfQuestionsRepeatUntilAnswered) {
  TempTree tree;
  auto fil = figs_test::names(40, {});
  auto fil1 = figs_test::names(20, {{2, "odf.txt"}});
  rt::Array2<double> maxi;
  maxi.allocate(2, 2);
  // The column is the quantity; row 1 holds the minimum and row 2 the maximum.
  maxi(1, 1) = 1, maxi(2, 1) = 2.5, maxi(1, 2) = 1e-6, maxi(2, 2) = 3e-6;
  const std::string odf_q = "\nODF :\n 1 - Intensity\n 2 - Volume fraction \n Selection :";
  const std::string col_q = "\nPlot ODF Color mode :\n 1 - RGB scale\n 2 - Gray scale \n Selection :";

  // The answers 0, 3 and x are refused and 2 is taken, so the first question appears four times.
  // Then 5 is refused and 2 is taken, so the colour question appears twice.
  kolva_test::feed_stdin("0\n3\nx\n2\n5\n2\n");
  kolva_test::CaptureStdout out;
  int quantity = -1;
  EXPECT_EQ(gnuplot::gnuconfig14g(fil, fil1, quantity, maxi), gnuplot::run_ok);
  // The quantity comes back; whether the jpeg was saved, the caller says
  // after the run.
  EXPECT_EQ(quantity, 2);
  EXPECT_EQ(gnuplot::gnuconfig14g_jpeg(fil1, quantity), "./user/Vel_sing/VolFrac_odf.txt.jpeg");
  EXPECT_EQ(out.finish(), odf_q + odf_q + odf_q + odf_q + col_q + col_q);
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul14g.sh"));
  // Colour answer 2 gives the gray palette, from white at the low end to black.
  EXPECT_EQ(l[11],
            " set palette defined (0 \"#ffffff\", 2 \"#CCCCCC\", 4 \"#999999\",6 \"#666666\",8 "
            "\"#333333\",10 \"#000000\")");
  // Column 2 of maxi scaled by 1e6: 1e-6 and 3e-6 become 1 and 3, matching the scaled values in
  // the plot command.
  EXPECT_EQ(l[14], "set cbrange [     1.00000000:     3.00000000] ");
  EXPECT_EQ(l[16], "set multiplot title ' ODF-Volume_fraction *1e-6 { odf.txt }' noenhanced");
  EXPECT_EQ(l[23], "set label  5 \" 5\" at 40,-6");
  // The section angle takes two columns, so the file name for 5 degrees contains a blank. Writer
  // and script have to agree on it.
  EXPECT_EQ(l[25],
            "'./user/Vel_sing/tmp/PHI2_ 5_odf.txt' using 1:2:($4*1e6) with points pt 7 ps 0.5 palette ");
  EXPECT_EQ(l[17], " set origin -0.1,0.6");
  EXPECT_EQ(l[18], "set label  1 \" 0\" at 40,-6");
  EXPECT_NE(find_line(l, "set label 85 \"85\\260\" at 40,-8"), -1);
  EXPECT_NE(find_line(l, "set output  './user/Vel_sing/VolFrac_odf.txt.jpeg'"), -1);

  // End of input: one line, no script.
  fs::remove(rt::scratch("gnu_scr/plotcalcul14g.sh"));
  // The 3 is refused, and the repeated question then meets the end of input; that is why it is
  // expected twice before the error line.
  kolva_test::feed_stdin("3\n");
  kolva_test::CaptureStdout out2;
  EXPECT_EQ(gnuplot::gnuconfig14g(fil, fil1, quantity, maxi), gnuplot::run_not_written);
  // The 2 from the first call is not kept: without an answer the quantity is reset to 0.
  EXPECT_EQ(quantity, 0);
  EXPECT_EQ(out2.finish(), odf_q + odf_q + ">> Error : no answer: no ODF figure written\n");
  EXPECT_FALSE(fs::exists(rt::scratch("gnu_scr/plotcalcul14g.sh")));
}

TEST(GnuplotTextureFigs, OdfSectionMapsFromTheSectionWriter) {
  KOLVA_NEED_DISPLAY();
  TempTree tree;
  // Writes the section files that the script plots, so it must come after the TempTree and before
  // gnuplot runs.
  rt::Array2<double> maxi = odf_sections("odf.txt");
  auto fil = figs_test::names(40, {});
  auto fil1 = figs_test::names(20, {{2, "odf.txt"}});
  // Intensity, then the RGB scale.
  kolva_test::feed_stdin("1\n1\n");
  kolva_test::CaptureStdout out;
  int l = 0;
  ASSERT_EQ(gnuplot::gnuconfig14g(fil, fil1, l, maxi), gnuplot::run_ok);
  out.finish();
  auto r = run_gnuplot(rt::scratch("gnu_scr/plotcalcul14g.sh"));
  EXPECT_TRUE(r.clean(rt::scratch("gnu_scr/plotcalcul14g.sh"))) << r.output;
  EXPECT_EQ(image("user/Vel_sing/Intensity_odf.txt.jpeg"), "JPEG 1200x600");
}

TEST(GnuplotTextureFigs, PropertyMapNamesAndBadArguments) {
  TempTree tree;
  std::vector<std::string> files;
  // Nineteen sections from 0 to 90 degrees, one more than the ODF has. I2 pads the angle, so the
  // first name has a blank before the 0.
  for (int k = 1; k <= 19; ++k)
    files.push_back(rt::fmt("('./user/Vel_sing/tmp/Elasticity_ODF_Phi2_',I2,'.txt')", 5 * (k - 1)));
  rt::Array2<double> maxi1;
  maxi1.allocate(2, 6);
  // The rows are the other way round from the ODF extremes above: row 1 is the maximum and row 2
  // the minimum, as the range 120 to 250 below shows.
  for (int l = 1; l <= 6; ++l) maxi1(1, l) = 250, maxi1(2, l) = 120;
  const std::vector<double> dir = {1, 1, 0}, pla = {0, 0, 1};
  // rt::fmt ends its record with a newline, which must not become part of a file name.
  for (auto& f : files) f.pop_back();  // the record's line end
  struct Case {
    int l;
    std::string title, output;
  };
  // Title and file name are spelled separately and are both compared to the character: the unit
  // stands in the title alone, and the blanks and capitals differ. The temperature 1273 K appears
  // as 1000.0C.
  const Case cases[] = {
      {2, "Shear_Modulus[GPa]_Plan ( 0 0 1 ), Dir. [ 1 1 0 ] FCC Nickel Alloy T =  1000.0C",
       "./user/Vel_sing/Shear_Modulus_Plan ( 0 0 1), Dir. [ 1 1 0 ] FCC Nickel Alloy T =  1000.0C.jpeg"},
      {3, "Poisson_ratio_Dir1 [ 1 1 0 ], Dir2. [ 0 0 1 ] FCC Nickel Alloy T =  1000.0C",
       "./user/Vel_sing/poisson_ratio_Dir1 [ 1 1 0 ], Dir2. [ 0 0 1 ] FCC Nickel Alloy T =  1000.0C.jpeg"},
  };
  for (const Case& c : cases) {
    kolva_test::feed_stdin("3\n");
    kolva_test::CaptureStdout out;
    EXPECT_EQ(gnuplot::gnuconfig14e(files, c.l, maxi1, 1273, 10, dir, pla), gnuplot::run_ok);
    out.finish();
    auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul14e.sh"));
    EXPECT_EQ(l[11], " set size square 0.4,0.4");  // no palette line for answer 3
    // The lower bound is formatted differently for the two quantities, so the expected text
    // depends on the case and not just on the numbers.
    EXPECT_EQ(l[13], c.l == 2 ? "set cbrange [   120.00000000:   250.00000000] "
                              : "set cbrange [120.000000:   250.00000000] ");
    EXPECT_EQ(l[15], "set multiplot title '" + c.title + "' noenhanced");
    EXPECT_EQ(l[17], "set label  1 \"Phi2 = 0\" at 35,-6");
    EXPECT_NE(find_line(l, "set output '" + c.output + "'"), -1);
  }
  kolva_test::CaptureStdout out;
  // No answer is fed for these calls. The output compared below holds nothing but the four error
  // lines, so the arguments are refused before a question is printed.
  EXPECT_EQ(gnuplot::gnuconfig14e(files, 7, maxi1, 1273, 1, dir, pla), gnuplot::run_not_written);
  EXPECT_EQ(gnuplot::gnuconfig14e(files, 1, maxi1, 1273, 11, dir, pla), gnuplot::run_not_written);
  EXPECT_EQ(gnuplot::gnuconfig14b(files, 6, 45), gnuplot::run_not_written);
  EXPECT_EQ(gnuplot::gnuconfig14d(files, files, 0, maxi1, 3), gnuplot::run_not_written);
  EXPECT_EQ(out.finish(),
            ">> Error : quantity 7 has no figure: no script written\n"
            ">> Error : material 11 has no figure: no script written\n"
            ">> Error : quantity 6 has no figure: no script written\n"
            ">> Error : section kind 3 has no figure: no script written\n");
}

// Property section files: phi1, Phi and six quantities on a 10-degree grid.
std::vector<std::string> property_sections() {
  std::vector<std::string> files;
  for (int k = 1; k <= 19; ++k) {
    std::string name = rt::fmt("('./user/Vel_sing/tmp/Elasticity_ODF_Phi2_',I2,'.txt')", 5 * (k - 1));
    // Drops the newline that rt::fmt adds, so that the name can be opened.
    name.pop_back();
    std::string t = " Phi1 Phi E G nu VL VS1 VS2\n";
    for (int i = 0; i <= 9; ++i)
      for (int j = 0; j <= 9; ++j)
        t +=
            rt::fmt("(2F6.1,6F9.3)", 10.0 * i, 10.0 * j, 130 + i + j, 80 + i, 0.29, 5.9, 3.2 + 0.01 * j, 3.0);
    // Not an ASSERT, because that returns without a value and this function has to return the file
    // list.
    EXPECT_TRUE(rt::write_file(name, t));
    files.push_back(name);
  }
  return files;
}

TEST(GnuplotTextureFigs, PropertyMapDraws) {
  KOLVA_NEED_DISPLAY();
  TempTree tree;
  auto files = property_sections();
  rt::Array2<double> maxi1;
  maxi1.allocate(2, 6);
  // Column 3 of the section files runs from 130 to 148, inside this range. The other columns of
  // maxi1 are not set because the test draws quantity 1 alone.
  maxi1(1, 1) = 150, maxi1(2, 1) = 130;
  const std::vector<double> dir = {1, 0, 0}, pla = {0, 1, 0};
  kolva_test::feed_stdin("1\n");
  kolva_test::CaptureStdout out;
  ASSERT_EQ(gnuplot::gnuconfig14e(files, 1, maxi1, 298, 1, dir, pla), gnuplot::run_ok);
  out.finish();
  auto r = run_gnuplot(rt::scratch("gnu_scr/plotcalcul14e.sh"));
  EXPECT_TRUE(r.clean(rt::scratch("gnu_scr/plotcalcul14e.sh"))) << r.output;
  // Quantity 1 names just the direction, so pla does not appear; 298 K becomes 25.0C.
  EXPECT_EQ(image("user/Vel_sing/Young_Modulus_Dir. [ 1 0 0 ] BCC Iron T =    25.0C.jpeg"), "JPEG 1200x600");
}

TEST(GnuplotTextureFigs, SingleSectionsDraw) {
  KOLVA_NEED_DISPLAY();
  TempTree tree;
  property_sections();
  // One ODF section (folder out/), drawn in a window and a jpg.
  rt::Array2<double> maxi = odf_sections("odf.txt");
  // gnuplot does not create folders, so the one for the jpg must exist first.
  fs::create_directories("out");
  // Entries 1 and 2 are the folder and base name that form out/ODF_PHI2_45_odf.jpg; entry 5 is the
  // data file, one of those odf_sections has just written.
  auto fil = figs_test::names(20, {{1, "out"}, {2, "odf"}, {5, "./user/Vel_sing/tmp/PHI2_45_odf.txt"}});
  ASSERT_EQ(gnuplot::gnuconfig14f(fil, 0, 45), gnuplot::run_ok);
  auto r = run_gnuplot(rt::scratch("gnu_scr/plotcalcul14f.sh"));
  EXPECT_TRUE(r.clean(rt::scratch("gnu_scr/plotcalcul14f.sh"))) << r.output;
  EXPECT_EQ(image("out/ODF_PHI2_45_odf.jpg"), "JPEG 640x480");
  // The section Phi2 = 45 of the ODF and of the property files.
  for (int g : {1, 2}) {
    // Kind 1 draws the ODF section and kind 2 the property section, which is why both sets of
    // files were written above.
    ASSERT_EQ(gnuplot::gnuconfig14d(fil, figs_test::names(20, {{2, "odf.txt"}}), 0, maxi, g),
              gnuplot::run_ok);
    r = run_gnuplot(rt::scratch("gnu_scr/plotcalcul14d.sh"));
    EXPECT_TRUE(r.clean(rt::scratch("gnu_scr/plotcalcul14d.sh"))) << g << r.output;
  }
}

TEST(GnuplotTextureFigs, QuantitySectionInTheDefaultTerminal) {
  TempTree tree;
  auto files = property_sections();
  // Index 9 is the section at 5 * 9 = 45 degrees, matching the angle passed below.
  std::vector<std::string> one = {files[9]};
  // The angle 45.9 is cut to 45 in the title and in the image name, not rounded to 46.
  ASSERT_EQ(gnuplot::gnuconfig14b(one, 4, 45.9), gnuplot::run_ok);
  EXPECT_NE(find_line(kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul14b.sh")),
                      "set title \"Long. Velocity Phi2 =  45\""),
            -1);
  // With unknown as the default terminal no window opens, so this test does not ask for a display.
  auto r = run_gnuplot(rt::scratch("gnu_scr/plotcalcul14b.sh"), "unknown");
  EXPECT_TRUE(r.clean(rt::scratch("gnu_scr/plotcalcul14b.sh"))) << r.output;
  EXPECT_EQ(image("user/Vel_sing/Long_Velocity_Phi2= 45.jpeg"), "JPEG 640x480");
}

TEST(GnuplotTextureFigs, VelocityAnimationOfNinetySections) {
  TempTree tree;
  std::string t;
  // Writes 91 sections of 16 points, while the finished animation is expected to have 90 frames.
  for (int b = 0; b <= 90; ++b) {
    for (int i = 0; i <= 3; ++i)
      for (int j = 0; j <= 3; ++j) t += rt::fmt("(2F6.1,2F8.3)", 30.0 * i, 30.0 * j, 0.0, 4.8 + 0.01 * b);
    // The last record already ends its line, so this adds two blank lines, which gnuplot takes as
    // the start of a new data set. A single one would just separate blocks within the same set.
    t += "\n\n";
  }
  tree.write("user/Vel_sing/tmp/Elasticity_ODF.txt", t);
  EXPECT_EQ(gnuplot::gnuconfig76("./user/Vel_sing/tmp/Elasticity_ODF.txt"), 0);
  auto f = figs_test::frames("user/Vel_sing/vl.gif");
  ASSERT_EQ(f.size(), 90u);
  EXPECT_EQ(f[0].type, "GIF");
  // Looks at the last frame, so the delay is known to hold to the end of the animation.
  EXPECT_EQ(f[89].delay, 8);
}

// Pole-figure file of one orientation: 24 poles, radius and angle of the
// three families in columns 3..8.
void pole_file(const std::string& name) {
  std::string t = " px, py, r, theta\n";
  for (int k = 0; k < 24; ++k)
    t += rt::fmt("(8F10.4)", 0.0, 0.0, 0.3 + 0.02 * k, 0.26 * k, 0.5, 0.26 * k + 0.1, 0.7, 0.26 * k + 0.2);
  EXPECT_TRUE(rt::write_file(name, t));
}

TEST(GnuplotTextureFigs, CrystalLatticeAndHexagonalViewsOpen) {
  KOLVA_NEED_DISPLAY();
  TempTree tree;
  figs_test::PersistentWindows windows(tree.path());
  // The two directions are perpendicular, 1 - 1 + 0 = 0, as a normal and a rolling direction in
  // its plane must be.
  texture::Vec3 nd{1, 1, 1}, rd{1, -1, 0};
  kolva_test::CaptureStdout quiet;
  // These three calls come first because the cube, lattice and hexagonal views draw from the files
  // they leave.
  texture::cuberep(0.3, 0.5, 0.7, nd, rd);
  texture::lattice(0.3, 0.5, 0.7);
  texture::hcprep(0.3, 0.5, 0.7, nd, rd);
  quiet.finish();
  pole_file("./user/Vel_sing/tmp/PF_100.txt");
  auto fil = figs_test::names(20, {{1, "./user/Vel_sing/tmp/PF_100.txt"}});
  {
    figs_test::CaptureStderr err(tree.path() / "err.txt");
    kolva_test::CaptureStdout out;
    EXPECT_EQ(gnuplot::gnuconfig14i(fil, none, none, none), 0);
    EXPECT_EQ(out.finish(), "");
    // gnuplot reports a script error with the script name and the word line, so this looks for
    // errors in the cube script and lets other text on stderr pass.
    EXPECT_EQ(err.finish().find("gnucube.sh\" line"), std::string::npos);
  }
  unsigned long w = kolva_test::wait_for_window("Representation", 20);
  ASSERT_NE(w, 0u);
  // The window draws its figure a moment after it is there.
  EXPECT_TRUE(kolva_test::eventually(
      [&] { return kolva_test::screenshot_colours(tree.path() / "screen.png") > 2; }, 20));
  kolva_test::close_window(w);
  // From here on the functions just write their script, and run_gnuplot runs it and collects the
  // output.
  EXPECT_EQ(gnuplot::gnuconfig14j(fil, none, none, none), gnuplot::run_ok);
  auto r = run_gnuplot("./user/cube_rep/gnulattice.sh");
  EXPECT_TRUE(r.clean("./user/cube_rep/gnulattice.sh")) << r.output;
  EXPECT_EQ(gnuplot::gnuconfig14k(fil, none, none, none), gnuplot::run_ok);
  r = run_gnuplot("./user/cube_rep/gnuhcp.sh");
  EXPECT_TRUE(r.clean("./user/cube_rep/gnuhcp.sh")) << r.output;
  EXPECT_EQ(gnuplot::gnuconfig14c(fil, std::vector<double>{1, 0, 0}), gnuplot::run_ok);
  r = run_gnuplot(rt::scratch("gnu_scr/plotcalcul14c.sh"));
  EXPECT_TRUE(r.clean(rt::scratch("gnu_scr/plotcalcul14c.sh"))) << r.output;
}

}  // namespace
