// Single-crystal section maps, slowness tables and the combined
// representation menu, walked on the console with fed answers: the files
// each writes (names, line counts, layouts), the known answers of a cubic
// crystal at the cube orientation, and where each answer leads.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/path_first.h"
#include "common/test_tree.h"
#include "console/calcbox_elastic_maps.h"
#include "console/calcbox_representation.h"
#include "console/calcbox_velocity_maps.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "console_test_support.h"

namespace fs = std::filesystem;
using kolva_test::run_fed;
using kolva_test::split_lines;

namespace {

using console_test::count;
using console_test::numbers;
using console_test::png_size;

// A tree with a gnuplot that does nothing first on PATH, and no display.
struct QuietTree {
  kolva_test::TempTree tree;
  kolva_test::NoDisplay no_display;
  std::optional<kolva_test::PathFirst> path;
  QuietTree() {
    tree.write("fakebin/gnuplot", "#!/bin/sh\nexit 0\n");
    fs::permissions(tree.path() / "fakebin/gnuplot", fs::perms::owner_all);
    path.emplace(tree.path() / "fakebin");
  }
  std::string read(const std::string& f) const { return tree.read(f); }
};

// Iron at 20 C: C11, C12, C44 (Pa) and density.
struct Iron {
  double c11, c12, c44, dens;
};
Iron iron() {
  const calcbox::SingleCrystal sc = calcbox::single_crystal(1, 293.0);
  return {sc.stif(1, 1), sc.stif(1, 2), sc.stif(4, 4), sc.dens};
}

const std::string kSections = "user/Vel_sing/tmp/Elasticity_ODF_Phi2_";

}  // namespace

// Answer 0 at the quantity menu leaves the 19 angle files (named with a
// blank below 10 degrees) and nothing else; an answer above 6 is asked again.
TEST(SingleCrystalMaps, QuantityZeroLeavesTheAngleFiles) {
  QuietTree t;
  const std::string out = run_fed("1\n20\n7\n0\n", calcbox::calcul13d);
  EXPECT_EQ(count(out, ">> Visualise elastic quantity :"), 2u);
  EXPECT_EQ(calcbox::section_file_name(0), "./" + kSections + " 0.txt");
  EXPECT_EQ(calcbox::section_file_name(5), "./" + kSections + " 5.txt");
  std::size_t files = 0;
  for (const auto& e : fs::directory_iterator(t.tree.path() / "user/Vel_sing/tmp"))
    if (e.path().filename() != ".gitkeep") ++files;
  EXPECT_EQ(files, 19u);
  for (int phi2 = 0; phi2 <= 90; phi2 += 5) {
    const auto lines = split_lines(t.read(calcbox::section_file_name(phi2)));
    ASSERT_EQ(lines.size(), 8286u) << phi2;
    EXPECT_EQ(lines[4], "A1,A2,A3, inten");
    std::string first = rt::fmt("(D15.8,', ',D15.8,', ',D15.8,', ',D15.8)", 0.0, 0.0, 1.0 * phi2, 1.0);
    first.pop_back();
    EXPECT_EQ(lines[5], first);
    EXPECT_EQ(lines[8285].substr(0, 32), " 0.90000000D+02,  0.90000000D+02");
  }
  EXPECT_FALSE(fs::exists(t.tree.path() / rt::scratch("gnu_scr/plotcalcul14e.sh")));
}

// Quantity 4 along [1 0 0]: 18 result files of 8,282 lines and the script;
// the section 90 stays an angle file. At (0, 0, 0) Young's modulus is 1/S11
// and VL the <100> velocity; the shear and Poisson columns, whose plane was
// not asked, hold 0.
TEST(SingleCrystalMaps, LongitudinalVelocityAlongX) {
  QuietTree t;
  const std::string out = run_fed("1\n20\n4\n1 0 0\n1\n", calcbox::calcul13d);
  EXPECT_NE(out.find("--Vp - Pressure Wave propagating along :"), std::string::npos);
  for (int phi2 = 0; phi2 <= 85; phi2 += 5) {
    const auto lines = split_lines(t.read(calcbox::section_file_name(phi2)));
    ASSERT_EQ(lines.size(), 8282u) << phi2;
    EXPECT_EQ(lines[0],
              "Phi1, Phi, Young_Modulus, Shear_Modulus, Poisson_ratio, Long_Velocity, Shear1_Velocity, "
              "Shear2_Velocity");
  }
  EXPECT_EQ(split_lines(t.read(calcbox::section_file_name(90))).size(), 8286u);
  EXPECT_TRUE(fs::exists(t.tree.path() / rt::scratch("gnu_scr/plotcalcul14e.sh")));
  const Iron fe = iron();
  const auto cube = numbers(split_lines(t.read(calcbox::section_file_name(0)))[1], 8);
  const double s11 = (fe.c11 + fe.c12) / ((fe.c11 - fe.c12) * (fe.c11 + 2 * fe.c12));
  EXPECT_EQ(cube[0] + cube[1], 0.0);
  EXPECT_NEAR(cube[2], 1e-9 / s11, 1e-9 * cube[2]);
  EXPECT_EQ(cube[3], 0.0);
  EXPECT_EQ(cube[4], 0.0);
  EXPECT_NEAR(cube[5], std::sqrt(fe.c11 / fe.dens) * 1e-3, 1e-9 * cube[5]);
}

// Slowness tables from Euler angles: names from F6.1 without blanks, 361
// lines from theta = 1 to 360, the <110> velocity at 45 degrees in the XY
// plane of the cube orientation, and the 1500 x 600 image. An orientation
// answer other than 1 or 2 is asked again.
TEST(SlownessSurface, EulerInputTablesAndImage) {
  kolva_test::TempTree tree;
  kolva_test::NoDisplay no_display;
  const std::string out = run_fed("1\n20\n3\n1\n0 0 0\n", calcbox::calcul13f);
  EXPECT_EQ(count(out, " Define crystal orientation using :"), 2u);
  for (const char* plane : {"XZ", "XY", "YZ"}) {
    const auto lines = split_lines(tree.read("user/Vel_sing/Velocity_" + std::string(plane) + "plan_0.0_0.0_0.0.txt"));
    ASSERT_EQ(lines.size(), 361u) << plane;
    EXPECT_EQ(lines[0], "  Theta  Vp  Vs1  Vs2 1/Vp  1/Vs1  1/Vs2 ");
    EXPECT_EQ(numbers(lines[1], 1)[0], 1.0);
    EXPECT_EQ(numbers(lines[360], 1)[0], 360.0);
  }
  const Iron fe = iron();
  const auto at45 = numbers(split_lines(tree.read("user/Vel_sing/Velocity_XYplan_0.0_0.0_0.0.txt"))[45], 7);
  const double v110 = std::sqrt((fe.c11 + fe.c12 + 2 * fe.c44) / (2 * fe.dens)) * 1e-3;
  EXPECT_NEAR(at45[1], v110, 1e-9 * v110);
  EXPECT_NEAR(at45[4], 1 / v110, 1e-9 / v110);
  EXPECT_EQ(png_size(tree.path() / "user/Vel_sing/Slowness_0.0_0.0_0.0.png"), (std::array<int, 2>{1500, 600}));
}

TEST(SlownessSurface, NamesOfEulerAndMillerInput) {
  QuietTree t;
  (void)run_fed("1\n20\n1\n0 45 0\n", calcbox::calcul13f);
  EXPECT_EQ(split_lines(t.read("user/Vel_sing/Velocity_XZplan_0.0_45.0_0.0.txt")).size(), 361u);
  (void)run_fed("1\n20\n2\n1 -1 0 1 1 0\n", calcbox::calcul13f);
  for (const char* plane : {"XZ", "XY", "YZ"})
    EXPECT_EQ(split_lines(t.read("user/Vel_sing/Velocity_" + std::string(plane) + "plan_1-10_110.txt")).size(), 361u);
}

namespace {

std::string menu_run(const std::string& input, int& mat, double& t) {
  return run_fed(input, [&] { calcbox::calcul14(mat, t, 0); });
}

const std::string kMenuTitle = "--- ELASTICITY/VELOCITY AND TEXTURE REPRESENTATION---";

}  // namespace

// Item 7 writes the XY-plane velocities in m/s and ends the menu; the pole
// menu's 0 comes back, its 5 leaves; item 3's 0 comes back; unreadable and
// unknown answers.
TEST(RepresentationMenu, WhereEachAnswerLeads) {
  QuietTree q;
  int mat = 1;
  double t = 293.0;
  std::string out = menu_run("7\n1\n0 0 0\n", mat, t);
  EXPECT_EQ(count(out, kMenuTitle), 1u);
  const auto lines = split_lines(q.read(calcbox::kPlaneVelocityFile));
  ASSERT_EQ(lines.size(), 361u);
  EXPECT_EQ(lines[0], "  Theta  Vp  Vs1  Vs2 ");
  const Iron fe = iron();
  EXPECT_NEAR(numbers(lines[45], 2)[1], std::sqrt((fe.c11 + fe.c12 + 2 * fe.c44) / (2 * fe.dens)), 1e-6);

  out = menu_run("2\n5\n0\n", mat, t);
  EXPECT_EQ(count(out, kMenuTitle), 1u);
  out = menu_run("2\n0\n3\n0\nabc\n0\n", mat, t);
  EXPECT_EQ(count(out, kMenuTitle), 4u);
  EXPECT_EQ(split_lines(q.read(calcbox::section_file_name(0))).size(), 8286u);
  out = menu_run("9\n", mat, t);
  EXPECT_EQ(count(out, kMenuTitle), 1u);

  out = menu_run("1\n2\n20\n0\n", mat, t);
  EXPECT_EQ(mat, 2);
  EXPECT_EQ(t, 293.0);
  EXPECT_EQ(count(out, kMenuTitle), 2u);
}

// Item 6: 90 blocks of 8,100 lines and two separating lines each, the
// velocity along [1 0 0] in mm/us, then the animation script.
TEST(RepresentationMenu, AnimatedVelocityMap) {
  QuietTree q;
  int mat = 1;
  double t = 293.0;
  (void)menu_run("6\n0\n", mat, t);
  const std::string text = q.read(calcbox::kVelocityMapFile);
  const auto lines = split_lines(text);
  ASSERT_EQ(lines.size(), 729180u);
  const Iron fe = iron();
  const auto cube = numbers(lines[0], 4);
  EXPECT_NEAR(cube[3], std::sqrt(fe.c11 / fe.dens) * 1e-3, 1e-9);
  EXPECT_EQ(lines[8100], "  ");
  EXPECT_EQ(lines[8101], "  ");
  EXPECT_EQ(numbers(lines[8102], 4)[2], 1.0);
  EXPECT_EQ(numbers(lines[729177], 4)[0], 89.0);
  EXPECT_TRUE(fs::exists(q.tree.path() / rt::scratch("gnu_scr/plotcalcul76.sh")));
}

// Quantity 2 with the shear plane (0 1 0) and the direction typed as
// [2 0 0]: at (0, 0, 0) the shear modulus is C44 (the direction is used as a
// unit vector) and the Poisson ratio for [1 0 0] and [0 1 0] is -S12/S11.
TEST(SingleCrystalMaps, ShearModulusAndPoissonRatio) {
  QuietTree t;
  (void)run_fed("1\n20\n2\n0 1 0\n2 0 0\n1\n", calcbox::calcul13d);
  const Iron fe = iron();
  const auto cube = numbers(split_lines(t.read(calcbox::section_file_name(0)))[1], 8);
  EXPECT_NEAR(cube[3], fe.c44 * 1e-9, 1e-9 * cube[3]);
  EXPECT_NEAR(cube[4], fe.c12 / (fe.c11 + fe.c12), 1e-12);
}
