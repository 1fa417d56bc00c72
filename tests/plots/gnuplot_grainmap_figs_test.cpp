// Grain-map figures: 6500 by 3000 png maps of small grain, mesh and velocity
// tables, one image per map, named after the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/format.h"
#include "core/scratch.h"
#include "figs_test_support.h"
#include "plots/gnuplot_grainmap_figs.h"
#include "plots/gnuplot_runners.h"

namespace {

namespace fs = std::filesystem;
using figs_test::find_line;
using figs_test::image;
using kolva_test::TempTree;

// What image() returns for a map of the expected format and size; the tests with real gnuplot
// compare against it.
constexpr const char* kMap = "PNG 6500x3000";

// A 4 by 3 map with ten value columns after the header; column 4, 5 X, Y for
// grain and velocity tables, 5, 6 for meshes (both are filled).
std::string map_table() {
  // The header is text, so the scripts have to cope with a first row that holds no numbers.
  std::string t = "c1 c2 c3 c4 c5 c6 c7 c8 c9 c10 c11\n";
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3; ++y)
      t += rt::fmt("(11F8.2)", 10.0 * x, 5.0 * y, 1.0, 1.0 * x, 1.0 * y, 1.0 * y, 1.0, 5.8 + 0.1 * x,
                   3.2 + 0.1 * y, 1.0 + (x + y) % 2, 1.0 + x % 2);
  return t;
}

TEST(GnuplotGrainmapFigs, VelocityMapAloneForOnePhase) {
  TempTree tree;
  tree.write("user/FEM/mesh_a.txt", map_table());
  kolva_test::CaptureStdout out;
  // With 0 as the second argument just the velocity map is drawn; the test below passes 1 and gets
  // the phase map as well.
  EXPECT_EQ(gnuplot::gnuconfig96("./user/FEM/mesh_a.txt", 0), 0);
  EXPECT_EQ(out.finish(), "");
  EXPECT_EQ(image("user/FEM/mesh_a.txt_velo.png"), kMap);
  EXPECT_FALSE(fs::exists("user/FEM/mesh_a.txt_phase.png"));
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul96.sh"));
  // One map takes 12 script lines. ASSERT ends the test here on another length, before the fixed
  // indexes below could read past the end.
  ASSERT_EQ(l.size(), 12u);
  EXPECT_EQ(l[0], "set term png truecolor 60  enhanced  size 6500,3000 ");
  EXPECT_EQ(l[2], "set title 'VELOCITY ./user/FEM/mesh_a.txt' noenhanced");
  EXPECT_EQ(l[11], "'./user/FEM/mesh_a.txt' using 5:6:8 with p pt 5 ps 0.5  palette title \"\"");
}

TEST(GnuplotGrainmapFigs, VelocityAndPhaseMapsForTwoPhases) {
  TempTree tree;
  tree.write("user/FEM/mesh_b.txt", map_table());
  EXPECT_EQ(gnuplot::gnuconfig96("./user/FEM/mesh_b.txt", 1), 0);
  EXPECT_EQ(image("user/FEM/mesh_b.txt_velo.png"), kMap);
  EXPECT_EQ(image("user/FEM/mesh_b.txt_phase.png"), kMap);
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul96.sh"));
  ASSERT_EQ(l.size(), 24u);
  // The second map's block starts at index 12, straight after the first, and sets its terminal
  // again.
  EXPECT_EQ(l[12], "set term png truecolor 60  enhanced  size 6500,3000 ");
  // Two colours for the two phase numbers, 1 and 2.
  EXPECT_EQ(l[19], "set palette defined ( 1 \"#0000ff\", 2 \"#ffff00\")");
}

TEST(GnuplotGrainmapFigs, ThreeVelocityComponents) {
  TempTree tree;
  tree.write("user/FEM/grains.txt", map_table());
  EXPECT_EQ(gnuplot::gnuconfig98("./user/FEM/grains.txt"), 0);
  // A single call draws the three components, each with its own image suffix and its own title in
  // the one shared script.
  for (const char* c : {"X", "Y", "Z"}) {
    EXPECT_EQ(image(std::string("user/FEM/grains.txt_") + c + ".png"), kMap) << c;
    EXPECT_NE(find_line(kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul98.sh")),
                        std::string("set title './user/FEM/grains.txt  ") + c + "' noenhanced"),
              -1);
  }
}

TEST(GnuplotGrainmapFigs, WrittenOnlyAndSettingOrders) {
  TempTree tree;
  plot_test::FakeGnuplot fake(tree.path() / "fake");
  EXPECT_EQ(gnuplot::gnuconfig96b("./user/FEM/mesh_c.txt"), gnuplot::run_ok);
  // No start was recorded, so this procedure writes its script and leaves the running to others.
  EXPECT_TRUE(fake.args().empty());
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul96.sh"));
  EXPECT_EQ(l[1], "set output './user/FEM/mesh_c.txt.png'");
  EXPECT_EQ(l[2], "set title  'VELOCITY ./user/FEM/mesh_c.txt' noenhanced");
  // Grain files: border before ratio; mesh column 8: ratio before border.
  EXPECT_EQ(gnuplot::gnuconfig97("m.txt"), 0);
  l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul97.sh"));
  EXPECT_EQ(l[2], "set title ' EULER m.txt' noenhanced");
  EXPECT_EQ(l[5], " set border linewidth 15");
  EXPECT_EQ(
      l[8],
      "set palette defined (0 \"#ffffff\", 2.5 \"#0000ff\", 5 \"#66ff66\",7.5 \"#ffff00\",10 \"#ff0000\")");
  EXPECT_EQ(gnuplot::gnuconfig97b("m.txt"), 0);
  l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul97b.sh"));
  // The plot command gets the name as a local path, './m.txt', while the titles keep it as it was
  // passed, 'm.txt'.
  EXPECT_EQ(l[12], "'./m.txt' using 4:5:11 with p pt 5 ps 0.5  palette title \"\"");
  EXPECT_EQ(gnuplot::gnuconfig95("m.txt"), 0);
  l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul95.sh"));
  EXPECT_EQ(l[2], "set title 'm.txt' noenhanced");
  EXPECT_EQ(l[5], " set size ratio -1");
  EXPECT_EQ(l[6], " set border linewidth 15");
  // The record covers the whole test in call order: one start for each of the last three
  // procedures, with the script path as the sole argument, and still none for gnuconfig96b.
  EXPECT_EQ(fake.args(), (std::vector<std::string>{rt::scratch("gnu_scr/plotcalcul97.sh"),
                                                   rt::scratch("gnu_scr/plotcalcul97b.sh"),
                                                   rt::scratch("gnu_scr/plotcalcul95.sh")}));
}

}  // namespace
