// ODF exports and EBSD grain maps turned into velocity tables, and the
// modulus distribution of the random texture: the installation's example
// files walked through the console items, their known answers at the cube
// orientation, unreadable data lines, the table names and the binning edges.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "console/calcbox_velocity_maps.h"
#include "core/files.h"
#include "example_data/example_elastic.h"
#include "materials/texture_average.h"
#include "materials/texture_elastic.h"
#include "materials/texture_oriented.h"
#include "console_test_support.h"

namespace fs = std::filesystem;
using kolva_test::run_fed;
using kolva_test::split_lines;

namespace {

using console_test::kTree;
using console_test::numbers;
using console_test::png_size;

}  // namespace

TEST(VelocityMaps, TableNamesAndDataLines) {
  const std::pair<const char*, const char*> names[] = {
      {"a.txt.bak", "a_velocity.txt"},
      {"./user/Vel_sing/odf.txt", "./user/Vel_sing/odf_velocity.txt"},
      {"./user/FEM/map", "./user/FEM/map_velocity.txt"},
  };
  for (const auto& [in, out] : names) EXPECT_EQ(calcbox::velocity_table_name(in), out);

  double v[3];
  EXPECT_TRUE(calcbox::read_numbers("  1.5\t-2e3 7 8", v));
  EXPECT_EQ(v[2], 7.0);
  EXPECT_TRUE(calcbox::read_numbers("1.0d0, 2*4.5", v));  // free format beyond the plain layout
  EXPECT_EQ(v[0], 1.0);
  EXPECT_EQ(v[2], 4.5);
  // A value that is not finite (an angle of NaN would give a believable
  // velocity) is unreadable too, and a refused line leaves the values as
  // they were.
  for (const char* bad : {"1 2", "1 x 3", "1 2 / 4", "", "nan 2 3", "1 inf 3", "1, 2, -1e999", "1 2 NaN 4"}) {
    v[0] = v[1] = v[2] = -5.0;
    EXPECT_FALSE(calcbox::read_numbers(bad, v)) << bad;
    EXPECT_TRUE(v[0] == -5.0 && v[1] == -5.0 && v[2] == -5.0) << bad;
  }
}

// Bins hold [edge, next edge); the largest modulus counts in bin 100 and a
// single modulus (width 0) in bin 1, so every weight is counted once.
TEST(VelocityMaps, ModulusDistributionCountsEveryWeightOnce) {
  const std::vector<double> c = {100, 150, 101, 200, 100.5, 199.99};
  const std::vector<double> w = {0.1, 0.2, 0.05, 0.3, 0.15, 0.2};
  const calcbox::Distribution d = calcbox::modulus_distribution(c, w);
  EXPECT_EQ(d.edge[0], 100.0);
  EXPECT_DOUBLE_EQ(d.edge[99], 199.0);
  EXPECT_DOUBLE_EQ(d.frac[0], 0.25);  // 100 and 100.5
  EXPECT_DOUBLE_EQ(d.frac[1], 0.05);  // 101, on the edge of bin 2
  EXPECT_DOUBLE_EQ(d.frac[50], 0.2);  // 150
  EXPECT_DOUBLE_EQ(d.frac[99], 0.5);  // 199.99 and the largest, 200
  EXPECT_NEAR(std::accumulate(d.frac.begin(), d.frac.end(), 0.0), 1.0, 1e-15);

  const std::vector<double> same(5, 42.0), w5(5, 0.2);
  const calcbox::Distribution iso = calcbox::modulus_distribution(same, w5);
  for (std::size_t j = 0; j < 100; ++j) EXPECT_EQ(iso.edge[j], 42.0);
  EXPECT_DOUBLE_EQ(iso.frac[0], 1.0);
  EXPECT_EQ(std::accumulate(iso.frac.begin() + 1, iso.frac.end(), 0.0), 0.0);
}

// The random texture of the installation: 729,000 cells whose weights sum
// to 1; the weighted mean of the longitudinal stiffness C'2222 along Y is the
// Voigt longitudinal modulus of the cubic iron and of the hexagonal titanium
// (transversely isotropic: only the c axis matters, and the grid covers its
// octant evenly).
TEST(VelocityMaps, RandomTextureIsUniformOverOrientations) {
  const auto text = rt::read_file(kTree / "bin/misc" / example_data::kRandomTextureFile);
  ASSERT_TRUE(text);
  const auto lines = split_lines(*text);
  ASSERT_EQ(lines.size(), 729001u);
  std::vector<std::array<double, 5>> rows(729000);
  double sum = 0.0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_TRUE(calcbox::read_numbers(lines[i + 1], rows[i])) << i;
    sum += rows[i][4];
  }
  EXPECT_NEAR(sum, 1.0, 1e-8);
  for (int mat : {1, 7}) {
    const calcbox::SingleCrystal sc = calcbox::single_crystal(mat, 293.0);
    texture::Tensor4 c;
    texture::subnot(sc.stif, c);
    texture::OrientedCrystal k(sc.stif, sc.dens);
    // The tensor and the direction in plain arrays: the tests are built
    // unoptimised, and the sum runs 59 million times per material.
    double cf[3][3][3][3];
    for (int p = 1; p <= 3; ++p)
      for (int q = 1; q <= 3; ++q)
        for (int s = 1; s <= 3; ++s)
          for (int t = 1; t <= 3; ++t) cf[p - 1][q - 1][s - 1][t - 1] = c(p, q, s, t);
    double mean = 0.0;
    for (const auto& r : rows) {
      k.orient(r[0], r[1], r[2]);
      const auto dir = k.to_crystal(texture::Vec3{0, 1, 0});
      const double n[3] = {dir[0], dir[1], dir[2]};
      double c22 = 0.0;
      for (int p = 0; p < 3; ++p)
        for (int q = 0; q < 3; ++q)
          for (int s = 0; s < 3; ++s)
            for (int t = 0; t < 3; ++t) c22 += cf[p][q][s][t] * n[p] * n[q] * n[s] * n[t];
      mean += r[4] * c22;
    }
    double cs11 = sc.stif(1, 1), cs12 = sc.stif(1, 2), cs44 = sc.stif(4, 4), cs13 = sc.stif(1, 3),
           cs33 = sc.stif(3, 3), csa = 0, rs = 0;
    matprop::Avg3 lame, lambda, mulame, ca, r, e, nu, b, eps_l, eps_s;
    texture::elastavera(mat, cs11, cs44, cs12, cs13, cs33, csa, lame, lambda, mulame, ca, rs, r, e, nu, b,
                        eps_l, eps_s);
    EXPECT_NEAR(mean / lame(1), 1.0, 1e-4) << "material " << mat;
  }
}

// ELASTICITY 6 for BCC iron: 101 lines spanning C11 (<100>) to
// (C11 + 2 C12 + 4 C44) / 3 (<111>), the fractions summing to 1.
TEST(VelocityMaps, ModulusDistributionOfIron) {
  kolva_test::TempTree tree;
  fs::create_directories(tree.path() / "bin/misc");
  fs::copy_file(kTree / "bin/misc" / example_data::kRandomTextureFile,
                tree.path() / "bin/misc" / example_data::kRandomTextureFile);
  const std::string out = run_fed("1\n20\n", calcbox::elasticity_distribution);
  const std::string table = "./user/Miscellaneous/ElasticityDist/random_texture_volFrac_DistElast.txt";
  EXPECT_NE(out.find("Density distribution of C11 extracted in: \n" + table + "\n"), std::string::npos)
      << out;
  const auto lines = split_lines(tree.read(table));
  ASSERT_EQ(lines.size(), 101u);
  EXPECT_EQ(lines[0], " C11(GPa) Volfraction");
  const calcbox::SingleCrystal sc = calcbox::single_crystal(1, 293.0);
  const double c11 = sc.stif(1, 1) * 1e-9, c12 = sc.stif(1, 2) * 1e-9, c44 = sc.stif(4, 4) * 1e-9;
  const auto first = numbers(lines[1], 2), last = numbers(lines[100], 2), second = numbers(lines[2], 2);
  const double step = second[0] - first[0];
  EXPECT_NEAR(first[0] / c11, 1.0, 1e-3);
  EXPECT_NEAR((last[0] + step) / ((c11 + 2 * c12 + 4 * c44) / 3), 1.0, 1e-3);
  double sum = 0.0;
  for (std::size_t j = 1; j <= 100; ++j) sum += numbers(lines[j], 2)[1];
  EXPECT_NEAR(sum, 1.0, 1e-8);
}

// ELASTICITY 8 on the example export: one line per data line plus the
// header; at (0, 0, 0) the <100> velocity along X, Y and Z; the values as
// read. A line that cannot be read is named and gives no table line.
TEST(VelocityMaps, OdfExportToVelocityTable) {
  kolva_test::TempTree tree;
  std::string odf = *rt::read_file(kTree / "user/Vel_sing" / example_data::kOdfExportFile);
  const std::size_t data = split_lines(odf).size() - 5;
  odf += "10 20 oops 1\n";
  tree.write("user/Vel_sing/odf.txt.bak", odf);
  const std::string out = run_fed("odf.txt.bak\n1\n20\n", calcbox::odf_velo);
  EXPECT_NE(out.find("?? ./user/Vel_sing/odf.txt.bak line " + std::to_string(data + 6)), std::string::npos)
      << out;
  // No figure is drawn: the end line says the table alone.
  EXPECT_NE(
      out.find(" >> Done. File in /user/Vel_sing: ./user/Vel_sing/odf_velocity.txt (no figure is drawn)."),
      std::string::npos)
      << out;
  EXPECT_EQ(out.find("File and figure"), std::string::npos) << out;
  const auto lines = split_lines(tree.read("user/Vel_sing/odf_velocity.txt"));
  ASSERT_EQ(lines.size(), data + 1);
  EXPECT_EQ(lines[0], "  E1 E2 E3  Inensity VpX VpY VpZ");
  const calcbox::SingleCrystal sc = calcbox::single_crystal(1, 293.0);
  const double v100 = std::sqrt(sc.stif(1, 1) / sc.dens) * 1e-3;
  const auto cube = numbers(lines[1], 7);
  EXPECT_EQ(cube[0] + cube[1] + cube[2], 0.0);
  for (int k = 4; k < 7; ++k) EXPECT_NEAR(cube[k], v100, 1e-6 * v100);
  const auto second = numbers(lines[2], 7);  // phi1 = 5
  EXPECT_EQ(second[0], 5.0);
  EXPECT_NEAR(second[6], v100, 1e-6 * v100);  // Z stays along the cube axis
  EXPECT_GT(std::fabs(second[4] - v100), 1e-4);
}

// ELASTICITY 7 on the example grain map: ten values per point (GrainID and
// phase kept), the cube grain's three equal velocities, and the three maps
// of 6500 x 3000 pixels.
TEST(VelocityMaps, GrainMapToVelocityTableAndMaps) {
  kolva_test::TempTree tree;
  kolva_test::NoDisplay no_display;
  fs::copy_file(kTree / "user/FEM" / example_data::kGrainMapFile, tree.path() / "user/FEM/g.txt");
  const std::string out = run_fed("g.txt\n1\n20\n", calcbox::calcul25b);
  EXPECT_NE(out.find(" >> Done. File and figure in /user/FEM"), std::string::npos) << out;
  const auto lines = split_lines(tree.read("user/FEM/g_velocity.txt"));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(example_data::kMapNx * example_data::kMapNy + 1));
  EXPECT_EQ(lines[0], "  E1 E2 E3  X Y GrainID  Phase VpX VpY VpZ");
  const calcbox::SingleCrystal sc = calcbox::single_crystal(1, 293.0);
  const double v100 = std::sqrt(sc.stif(1, 1) / sc.dens) * static_cast<double>(0.001f);
  const auto first = numbers(lines[1], 10);
  EXPECT_EQ(first[5], 1.0);  // GrainID
  EXPECT_EQ(first[6], 1.0);  // phase
  for (int k = 7; k < 10; ++k) EXPECT_NEAR(first[k], v100, 1e-12 * v100);
  for (const char* axis : {"X", "Y", "Z"}) {
    const auto size = png_size(tree.path() / ("user/FEM/g_velocity.txt_" + std::string(axis) + ".png"));
    EXPECT_EQ(size[0], 6500) << axis;
    EXPECT_EQ(size[1], 3000) << axis;
  }
}

// Choosing no file goes back to the menu without asking the material; a
// table name that is a link is refused, and what it points to is kept.
TEST(VelocityMaps, NoFileChosenOrTableThroughALinkReturns) {
  kolva_test::TempTree tree;
  std::string out = run_fed("", calcbox::odf_velo);
  EXPECT_EQ(out.find("Material"), std::string::npos) << out;
  tree.write("outside.txt", "keep\n");
  tree.write("user/FEM/g.txt", "1 2 3 4 5 6 7 8 9 10 11\n");
  fs::create_symlink("../../outside.txt", tree.path() / "user/FEM/g_velocity.txt");
  out = run_fed("g.txt\n", calcbox::calcul25b);
  EXPECT_NE(out.find("?? "), std::string::npos) << out;
  EXPECT_EQ(out.find("Material"), std::string::npos) << out;
  EXPECT_EQ(tree.read("outside.txt"), "keep\n");
  EXPECT_TRUE(fs::is_symlink(tree.path() / "user/FEM/g_velocity.txt"));
}
