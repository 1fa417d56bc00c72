// The Abaqus deck builder on small generated templates: the reference
// stiffness, run names, tiling, the indexed attribution against the plain
// scan, the deck pieces and layouts, the assembly, the whole console run
// through the deck check, and the per-grain constants read back from a deck.
#include <gtest/gtest.h>

#include <iostream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/awkward_names.h"
#include "common/console_run.h"
#include "common/path_first.h"
#include "common/test_tree.h"
#include "console/calcbox_fe_deck.h"
#include "console/calcbox_fe_parse.h"
#include "console/calcbox_fe_templates.h"
#include "core/format.h"
#include "fe_deck_check.h"
#include "materials/matprop_single.h"
#include "materials/texture_average.h"
#include "console_test_support.h"

namespace {

using console_test::count;

namespace fs = std::filesystem;
namespace fe = calcbox::fe;
using kolva_test::numbers;
using kolva_test::split_lines;

std::string quiet;  // console lines of the tiling, not looked at

// A tree with the random texture, a gnuplot that does nothing first on PATH
// and no display.
struct DeckTree {
  kolva_test::TempTree tree;
  kolva_test::NoDisplay no_display;
  std::optional<kolva_test::PathFirst> path;
  DeckTree() {
    tree.write("user/Vel_sing/random_texture.txt", fe::random_texture_text());
    tree.write("fakebin/gnuplot", "#!/bin/sh\nexit 0\n");
    fs::permissions(tree.path() / "fakebin/gnuplot", fs::perms::owner_all);
    path.emplace(tree.path() / "fakebin");
  }
};

// A grain map text (11 columns) of nx x ny points at `step`, row by row from
// Y = 0; grain(i, j) gives the grain of column i, row j (0-based).
template <class Grain>
std::string map_text(int nx, int ny, double step, Grain grain) {
  std::string s = "# phi1 PHI phi2 X Y IQ CI Fit GrainID edge phase\n";
  char b[200];
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const int g = grain(i, j);
      std::snprintf(b, sizeof b, "%.5f %.5f %.5f %.3f %.3f 1 1 1 %d 0 1\n", 0.1 * g, 0.05 * g, 0.02 * g,
                    i * step, j * step, g);
      s += b;
    }
  return s;
}

calcbox::grainmap::Map read_map(const std::string& text, int width = 11) {
  calcbox::grainmap::Map m;
  std::string msg;
  long n = static_cast<long>(split_lines(text).size()) - 1;
  EXPECT_TRUE(calcbox::grainmap::read_points(text, n, width, m, msg, "map.txt")) << msg;
  return m;
}

TEST(FeReference, HillAverageOfIronMatchesTheAggregateAverages) {
  DeckTree t;
  double c11 = 0, c12 = 0, c44 = 0;
  std::string msg;
  ASSERT_TRUE(calcbox::calcul13b_direct(1, 293.0, c11, c12, c44, msg)) << msg;
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, dens = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0,
         ca = 0;
  matprop::Err6 err;
  matprop::singel(1, 293.0, cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, err, ca);
  double csa = 0, rs = 0;
  matprop::Avg3 lame, lambda, mu, cav, r, e, nu, b, el, es;
  texture::elastavera(1, cs11, cs44, cs12, cs13, cs33, csa, lame, lambda, mu, cav, rs, r, e, nu, b, el, es);
  EXPECT_NEAR(c11, lame(3), 1e-3 * lame(3));
  EXPECT_NEAR(c12, lambda(3), 1e-3 * lambda(3));
  EXPECT_NEAR(c44, mu(3), 1e-3 * mu(3));

  // The order of the orientations does not matter; an empty list is refused.
  std::vector<std::string> lines = split_lines(fe::random_texture_text());
  std::string reversed;
  for (int k = 0; k < 4; ++k) reversed += lines[static_cast<std::size_t>(k)] + "\n";
  for (std::size_t k = lines.size(); k > 4; --k) reversed += lines[k - 1] + "\n";
  t.tree.write("user/Vel_sing/random_texture.txt", reversed);
  double r11 = 0, r12 = 0, r44 = 0;
  ASSERT_TRUE(calcbox::calcul13b_direct(1, 293.0, r11, r12, r44, msg));
  EXPECT_NEAR(r11, c11, 1e-9 * c11);
  EXPECT_NEAR(r44, c44, 1e-9 * c44);
  t.tree.write("user/Vel_sing/random_texture.txt", "a\nb\nc\nd\n");
  EXPECT_FALSE(calcbox::calcul13b_direct(1, 293.0, r11, r12, r44, msg));
  EXPECT_NE(msg.find("random_texture.txt holds no orientation"), std::string::npos) << msg;
}

TEST(FeRunNames, TitleTruncatesAndCleans) {
  struct Case {
    const char* map;
    double translation, scale;
    const char* title;
  };
  const Case cases[] = {{"map.txt", 25.7, 0.5, "map_Trans25um_Scale50pct"},
                        {"map.txt", 0, 1, "map_Trans0um_Scale100pct"},
                        {"m.txt", -12.7, 0.295, "m_Trans-12um_Scale29pct"},
                        {"a.b.txt", 0, 1, "a_b_Trans0um_Scale100pct"},
                        {"x.txt.txt", 1234567, 1, "x_Trans******um_Scale100pct"}};
  for (const Case& c : cases) EXPECT_EQ(fe::run_title(c.map, c.translation, c.scale), c.title) << c.map;
  const fe::RunNames n = fe::run_names("/d/SIMUL/FEM/my case", "sub 1", "t");
  EXPECT_EQ(n.deck, fs::path("/d/SIMUL/FEM/mycase/sub1/INP/t.inp"));
  EXPECT_EQ(n.c11_file, fs::path("/d/SIMUL/FEM/mycase/sub1/C11/c11_t.txt"));
  EXPECT_EQ(n.mesh_file, fs::path("/d/SIMUL/FEM/mycase/sub1/Mesh/mesh_t.txt"));
  EXPECT_EQ(n.degree, fs::path("/d/SIMUL/FEM/mycase/sub1/C11/DegAnis_t.txt"));
  // Only the case's own name loses its blanks, never the folders above it.
  EXPECT_EQ(fe::run_names("/my work/SIMUL/FEM/c d/", "s 1/", "t").deck, fs::path("/my work/SIMUL/FEM/cd/s1/INP/t.inp"));
}

TEST(FeTiling, TileCountsAndMirrors) {
  // 1000 x 500 um at 250 um: 5 x 3 points, grain = column + 10 row.
  const auto grain = [](int i, int j) { return 1 + i + 10 * j; };
  const auto small = read_map(map_text(5, 3, 250, grain));
  struct Case {
    double scale, translation, lx, ly;
    long fx, fy;
  };
  const Case cases[] = {{1, 0, 10000, 2000, 10, 4},
                        {2, 0, 10000, 2000, 5, 2},
                        {1, 10, 10000, 2000, 11, 4},
                        {1, 0, 1000, 500, 1, 1},
                        {1, 10, 1000, 500, 2, 1}};
  for (const Case& c : cases) {
    fe::Tiling t;
    std::string msg, log;
    ASSERT_TRUE(fe::tile_map(small, false, c.scale, c.translation, 0, c.lx, c.ly, t, msg, "map.txt", &log))
        << msg;
    EXPECT_EQ(t.fx, c.fx) << c.scale << " " << c.translation << " " << c.lx;
    EXPECT_EQ(t.fy, c.fy);
    EXPECT_EQ(t.points.size(), static_cast<std::size_t>(t.fx * t.fy == 1 ? 15 : 15 * t.fx * t.fy));
    EXPECT_EQ(log.find("Mirroring not necessary") != std::string::npos, t.fx * t.fy == 1);
    // The map's 15 points times the tiles, and the largest grain number
    // (5 + 10 * 2 + 1) when the map is used as it is.
    EXPECT_NE(log.find(" >> Dimension  after mirroring: " + rt::list(15L * t.fx * t.fy) + "\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find(" >> Total number of grains " + rt::list(25L) + "\n") != std::string::npos,
              t.fx * t.fy == 1)
        << log;
  }
  fe::Tiling t;
  std::string msg;
  ASSERT_TRUE(fe::tile_map(small, false, 1, 0, 0, 10000, 2000, t, msg, "map.txt", &quiet));
  // Tile (2, 1) holds the columns in reverse, tile (1, 2) the rows; the seam
  // X of tiles 1 and 2 is shared.
  auto at = [&](long tx, long ty, long i, long j) {  // 1-based
    return t
        .points[static_cast<std::size_t>((((ty - 1) * t.fx + (tx - 1)) * t.ny + (j - 1)) * t.nx + (i - 1))];
  };
  for (long j = 1; j <= 3; ++j)
    for (long i = 1; i <= 5; ++i) {
      EXPECT_EQ(at(1, 1, i, j).grain, grain(int(i - 1), int(j - 1)));
      EXPECT_EQ(at(2, 1, i, j).grain, grain(int(5 - i), int(j - 1)));
      EXPECT_EQ(at(1, 2, i, j).grain, grain(int(i - 1), int(3 - j)));
      EXPECT_EQ(at(2, 2, i, j).grain, grain(int(5 - i), int(3 - j)));
    }
  EXPECT_EQ(at(1, 1, 5, 1).x, at(2, 1, 1, 1).x);
  EXPECT_EQ(at(2, 1, 1, 1).x, 1000.0);
  // Periodic tiles repeat the map as it is.
  ASSERT_TRUE(fe::tile_map(small, false, 1, 0, 1, 10000, 2000, t, msg, "map.txt", &quiet));
  EXPECT_EQ(at(2, 2, 2, 1).grain, grain(1, 0));
}

TEST(FeTiling, BadMapsAreNamed) {
  const auto grain = [](int, int) { return 1; };
  struct Case {
    std::string text;
    int periodic;
    const char* says;
  };
  const std::string hex =
      "h\n0 0 0 0 0 1 1 1 1 0 1\n0 0 0 10 0 1 1 1 1 0 1\n0 0 0 20 0 1 1 1 1 0 1\n"
      "0 0 0 5 8.66 1 1 1 1 0 1\n0 0 0 15 8.66 1 1 1 1 0 1\n";
  std::string holes = map_text(4, 3, 10, grain);
  holes.resize(holes.rfind('\n', holes.size() - 2) + 1);  // one point short of 4 x 3
  const Case cases[] = {
      {"h\n0 0 0 0 0 1 1 1 1 0 1\n0 0 0 1 0 1 1 1 1 0 1\n", 0, "at least three points"},
      {map_text(5, 1, 10, grain), 0, "no row step"},
      {hex, 0, "hexagonal grid"},
      {holes, 1, "periodic tiles need the 12 points"},
      {map_text(3, 3, 10, grain), 2, "must be 0 (mirrored) or 1 (periodic)"},
      {map_text(3, 3, 10, [](int i, int) { return i == 2 ? 1000000 : 1; }), 0, "grain number 1000000"},
  };
  for (const Case& c : cases) {
    const auto m = read_map(c.text);
    fe::Tiling t;
    t.totx = -1;  // a refusal leaves the caller's tiling as it was
    t.points.resize(1);
    std::string msg;
    EXPECT_FALSE(fe::tile_map(m, false, 1, 0, c.periodic, 10000, 2000, t, msg, "map.txt", &quiet)) << c.says;
    EXPECT_NE(msg.find("?? map.txt: "), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.says), std::string::npos) << msg;
    EXPECT_EQ(t.totx, -1.0) << c.says;
    EXPECT_EQ(t.points.size(), 1u) << c.says;
  }
}

// Indexed and plain searches agree on every point of a fine raster, seams,
// grain points and section limits included, on templates 1 and 2.
TEST(FeAttribution, IndexedSearchIsThePlainScan) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> pick(1, 40);
  std::vector<int> g(13 * 7);
  for (int& v : g) v = pick(rng);
  const auto m =
      read_map(map_text(13, 7, 80, [&](int i, int j) { return g[static_cast<std::size_t>(j * 13 + i)]; }));
  for (int number : {1, 2}) {
    for (double translation : {0.0, 37.0}) {
      const fe::TemplateRow& row = fe::template_row(number);
      fe::Tiling t;
      std::string msg;
      ASSERT_TRUE(fe::tile_map(m, false, 1, translation, 0, row.lx, row.ly, t, msg, "map.txt", &quiet))
          << msg;
      const fe::Attribution att(t, row, translation);
      long checked = 0, found = 0;
      auto check = [&](double x, double y) {
        const int s = att.section_of(x, y);
        const long a = att.find(s, x, y), b = att.find_scan(s, x, y);
        ASSERT_EQ(a, b) << number << " " << x << " " << y;
        ++checked;
        found += a >= 0;
      };
      const double x0 = number == 1 ? 3000 : 0, x1 = number == 1 ? 7000 : row.lx;
      for (double y = 0; y <= row.ly; y += 20)
        for (double x = x0; x <= x1; x += 20) check(x, y);
      for (long i = 0; i < att.size(); i += 3) check(att.gx(i), att.gy(i));
      for (double x : {row.inner_min, row.inner_min + 0.5 * (row.inner_max - row.inner_min), row.inner_max})
        for (double y : {0.0, row.ly / 2, row.ly / 2 + 1, row.ly}) check(x, y);
      EXPECT_GT(found, checked * 9 / 10);
    }
  }
  // Within a tile: a point between columns takes the left one, a point on a
  // grain point takes it, and at a seam the earlier tile wins.
  fe::Tiling t;
  std::string msg;
  ASSERT_TRUE(fe::tile_map(m, false, 1, 0, 0, 10000, 2000, t, msg, "map.txt", &quiet));
  const fe::Attribution att(t, fe::template_row(2), 0);
  auto find = [&](double x, double y) { return att.find(att.section_of(x, y), x, y); };
  EXPECT_EQ(find(120, 0), 1);  // between columns 2 and 3 of row 1
  EXPECT_EQ(find(160, 80), 13 + 2);
  const long seam = find(960, 0);
  EXPECT_EQ(att.gx(seam), 960);
  EXPECT_EQ(seam, 12);  // the last column of tile 1, not the first of tile 2
}

// A small template: 10 x 2 mm at 250 um (41 x 9 nodes) in the folder of
// template 2.
fe::TemplateGrid small_template(const kolva_test::TempTree& tree) {
  const fe::TemplateGrid grid = fe::make_grid(10, 2, 250);
  std::string msg;
  EXPECT_TRUE(fe::write_template(tree.path() / "lib/template_inp_10by2_4um", grid, msg)) << msg;
  return grid;
}

TEST(FeTemplate, ListsAndPartsAgree) {
  kolva_test::TempTree tree;
  const fe::TemplateGrid grid = small_template(tree);
  const auto pts = split_lines(tree.read("lib/template_inp_10by2_4um/meshcas2.txt"));
  const auto links = split_lines(tree.read("lib/template_inp_10by2_4um/nod2elcas2_N.txt"));
  ASSERT_EQ(pts.size(), 41u * 9u);
  ASSERT_EQ(links.size(), pts.size());
  EXPECT_EQ(numbers(pts[0]), (std::vector<double>{1, 0, 2}));         // top left, mm
  EXPECT_EQ(numbers(pts.back()), (std::vector<double>{369, 10, 0}));  // bottom right
  EXPECT_EQ(numbers(links[0]), (std::vector<double>{1, 1}));
  EXPECT_EQ(numbers(links[40]), (std::vector<double>{0, 41}));       // last column
  EXPECT_EQ(numbers(links[8 * 41]), (std::vector<double>{0, 329}));  // last row
  std::string deck;
  for (std::string_view p : fe::kDeckParts)
    deck += tree.read("lib/template_inp_10by2_4um/file_abaqus/" + std::string(p));
  const fe_check::DeckReport r = fe_check::check_deck(deck, -1, -1);
  EXPECT_EQ(r.nodes, grid.nodes());
  EXPECT_EQ(r.elements, grid.elements());
  // The full-size grids: the receiving nodes 5596 to 7595 are the middle of
  // the top row.
  for (int k = 1; k <= 3; ++k) {
    const fe::TemplateGrid full = fe::template_grid(k);
    EXPECT_EQ(full.node(0, (full.cols - 2000) / 2), 5596) << k;
    EXPECT_EQ(full.node(0, (full.cols - 2000) / 2 + 1999), 7595) << k;
  }
  EXPECT_EQ(fe::template_grid(2).nodes(), 1253001);
  EXPECT_EQ(fe::template_grid(1).nodes(), 20012001);
  EXPECT_EQ(fe::template_grid(3).nodes(), 20012001);
}

TEST(FeDeckLayout, MaterialTextsAndDeckOrder) {
  const double w[9] = {230000, 135000, 230000, 135000, 135000, 230000, 117000, 117000, 117000};
  EXPECT_EQ(fe::material_nine("iron_7", 7.874e-9, w),
            "**\n*Material, name=\"iron_7\"\n*Density\n 0.787E-08\n*Elastic, type=ANISOTROPIC\n"
            " 230000., 135000., 230000., 135000., 135000., 230000.,     0.,     0.\n"
            "     0.,  117000.,     0.,     0.,     0.,     0.,  117000.,     0.\n"
            "     0.,     0.,     0.,     0.,  117000. \n");
  // A stiffness with distinct entries 10 i + j (symmetric) gives its 21
  // values in the D order.
  matprop::Mat6 c = matprop::zero66();
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) c(i, j) = 10 * std::min(i, j) + std::max(i, j);
  double d[21];
  fe::deck_order(c, 1.0, d);
  const double expected[21] = {11, 12, 22, 13, 23, 33, 16, 26, 36, 66, 15,
                               25, 35, 56, 55, 14, 24, 34, 46, 45, 44};
  for (int k = 0; k < 21; ++k) EXPECT_EQ(d[k], expected[k]) << k;
  EXPECT_EQ(fe::material_21("iron_12345", 7.874e-9, d),
            "**\n*Material, name=\"iron_12345\"\n*Density\n 0.78740000E-08\n*Elastic, type=ANISOTROPIC\n"
            "      11.,      12.,      22.,      13.,      23.,      33.,      16.,      26.\n"
            "      36.,      66.,      15.,      25.,      35.,      56.,      55.,      14.\n"
            "      24.,      34.,      46.,      45.,      44.\n");
}

// Mesh lines: node, angles (rad), X, Y, grain, velocity, element, phase.
std::string mesh_text(const std::vector<std::array<double, 10>>& rows) {
  std::string s = "node Euler1 Euler2 Euler3 X Y GrainID Velocity element phase\n";
  for (const auto& r : rows) {
    char b[300];
    std::snprintf(b, sizeof b, "%ld %.17g %.17g %.17g %g %g %g %g %ld %g\n", long(r[0]), r[1], r[2], r[3],
                  r[4], r[5], r[6], r[7], long(r[8]), r[9]);
    s += b;
  }
  return s;
}

struct Pieces {
  std::string elset, section, materials, c11;
};

Pieces pieces_of(const kolva_test::TempTree& tree, const std::string& mesh, long points, int isotropic,
                 std::string* message = nullptr) {
  const fe::RunNames names = fe::run_names((tree.path() / "case").string(), "sub", "t");
  fs::create_directories(names.inp);
  fs::create_directories(names.c11);
  fs::create_directories(names.mesh);
  tree.write("case/sub/Mesh/mesh_t.txt", mesh);
  fe::PhaseMaterial ph[2] = {fe::phase_material(1, 293), fe::phase_material(2, 293)};
  const double ref[3] = {280000, 120000, 80000};
  std::string msg;
  kolva_test::CaptureStdout cap;
  const bool ok =
      fe::write_deck_pieces(names.mesh_file, points, names, isotropic, ph, true, ref, 7.8e3, msg, false);
  cap.finish();
  if (message) *message = msg;
  if (!ok) return {};
  return {tree.read("case/sub/INP/elset_t.txt"), tree.read("case/sub/INP/section_t.txt"),
          tree.read("case/sub/INP/materials_t.txt"), tree.read("case/sub/C11/c11_t.txt")};
}

TEST(FeDeckPieces, GrainSetsSectionsAndMaterials) {
  kolva_test::TempTree tree;
  // Grains 1, 3 (two points, one outside every element) and 12345 in phase 2.
  const double q = std::numbers::pi / 4;
  const std::string few = mesh_text({{1, 0, 0, 0, 0, 0, 1, 5, 11, 1},
                                     {2, q, 0, 0, 1, 0, 3, 5, 12, 1},
                                     {3, q, 0, 0, 2, 0, 3, 5, 0, 1},
                                     {4, 0, 0, 0, 3, 0, 12345, 5, 14, 2}});
  Pieces p = pieces_of(tree, few, 4, 0);
  // The largest grain is above 4: grain 1 keeps the common material.
  EXPECT_EQ(p.elset,
            "**\n*Elset, elset=meshgrain_3\n       12,\n**\n*Elset, elset=meshgrain_12345\n       14,\n");
  EXPECT_EQ(
      p.section,
      "**\n** Section: cell3\n*Solid Section, elset=meshgrain_3 , orientation=Ori-1, material=\"iron_3\"\n"
      "**\n** Section: cell12345\n*Solid Section, elset=meshgrain_12345 , orientation=Ori-1, "
      "material=\"iron_12345\"\n");
  // Grain 3 is turned 45 degrees about Z: its D values are the cubic
  // crystal's rotated ones.
  const fe::PhaseMaterial iron = fe::phase_material(1, 293);
  const double a = iron.stif(1, 1), b = iron.stif(1, 2), c = iron.stif(4, 4);
  const auto lines = split_lines(p.materials);
  ASSERT_GE(lines.size(), 20u);
  EXPECT_EQ(lines[1], "*Material, name=\"isotropic\"");
  EXPECT_EQ(lines[9], "*Material, name=\"iron_3\"");
  std::vector<double> d;
  for (int k = 13; k <= 15; ++k)
    for (double v : numbers(lines[static_cast<std::size_t>(k)])) d.push_back(v);
  ASSERT_EQ(d.size(), 21u);
  const double mpa = 1e-6;
  const double want[21] = {((a + b) / 2 + c) * mpa,
                           ((a + b) / 2 - c) * mpa,
                           ((a + b) / 2 + c) * mpa,
                           b * mpa,
                           b * mpa,
                           a * mpa,
                           0,
                           0,
                           0,
                           (a - b) / 2 * mpa,
                           0,
                           0,
                           0,
                           0,
                           c * mpa,
                           0,
                           0,
                           0,
                           0,
                           0,
                           c * mpa};
  for (int k = 0; k < 21; ++k) EXPECT_NEAR(d[static_cast<std::size_t>(k)], want[k], 0.6) << k;
  // Grain 12345 is phase 2 (FCC iron): its density, and a c11 line each.
  EXPECT_EQ(lines[17], "*Material, name=\"iron_12345\"");
  EXPECT_NEAR(numbers(lines[19])[0], fe::phase_material(2, 293).dens * 1e-12, 1e-16);
  const auto c11 = split_lines(p.c11);
  ASSERT_EQ(c11.size(), 3u);
  EXPECT_EQ(numbers(c11[1])[0], 3);
  EXPECT_NEAR(numbers(c11[1])[7], ((a + b) / 2 + c) * 1e-9, 0.051);

  // Four grains at most: grain 1 gets its set; isotropic grains all carry
  // the reference constants and the c11 table stays a header.
  p = pieces_of(tree, mesh_text({{1, 0, 0, 0, 0, 0, 1, 5, 11, 1}, {2, q, 0, 0, 1, 0, 4, 5, 12, 2}}), 2, 1);
  EXPECT_NE(p.elset.find("meshgrain_1\n       11,"), std::string::npos);
  const auto iso = split_lines(p.materials);
  ASSERT_EQ(iso.size(), 24u);
  for (std::size_t k : {5u, 6u, 7u}) {
    EXPECT_EQ(iso[k + 8], iso[k]);
    EXPECT_EQ(iso[k + 16], iso[k]);
  }
  EXPECT_NE(iso[11], iso[19]);  // the densities of the two phases
  EXPECT_EQ(split_lines(p.c11).size(), 1u);
  long grains = 5;
  EXPECT_EQ(fe::degree_of_inhomogeneity(tree.path() / "case/sub/C11/c11_t.txt", 280, grains), 0.0);
  EXPECT_EQ(grains, 0);
}

TEST(FeDeckPieces, DamagedMeshFilesAreRefused) {
  kolva_test::TempTree tree;
  struct Case {
    std::string mesh;
    long points;
    const char* says;
  };
  const Case cases[] = {
      {mesh_text({{1, 0, 0, 0, 0, 0, 1, 5, 1, 1}}), 2, "holds 1 points, the template 2"},
      {mesh_text({{1, 0, 0, 0, 0, 0, 1000000, 5, 1, 1}}), 1, "grain number 1000000 is outside 0 to 999999"},
      {mesh_text({{1, 0, 0, 0, 0, 0, 1, 5, 1, 3}}), 1, "phase 3 is neither 1 nor 2"},
      {"head\n1 0 0 x 0 0 1 5 1 1\n", 1, "line 2 is damaged"},
  };
  for (const Case& c : cases) {
    std::string msg;
    const Pieces p = pieces_of(tree, c.mesh, c.points, 0, &msg);
    EXPECT_NE(msg.find("mesh_t.txt"), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.says), std::string::npos) << msg;
  }
}

TEST(FeAssembly, DeckIsThePartsAndPiecesInOrder) {
  kolva_test::TempTree tree;
  small_template(tree);
  const fe::RunNames names = fe::run_names((tree.path() / "case").string(), "sub", "t");
  fs::create_directories(names.inp);
  tree.write("case/sub/INP/elset_t.txt", "E\n");
  tree.write("case/sub/INP/section_t.txt", "S\n");
  tree.write("case/sub/INP/materials_t.txt", "M\n");
  const std::string folder = "lib/template_inp_10by2_4um";
  std::string msg;
  ASSERT_TRUE(fe::assemble_deck(folder, names, msg)) << msg;
  auto part = [&](int k) { return tree.read(folder + "/file_abaqus/" + std::string(fe::kDeckParts[k])); };
  EXPECT_EQ(tree.read("case/sub/INP/t.inp"), part(0) + part(1) + part(2) + "E\n" + part(3) + "S\n" + part(4) +
                                                 part(5) + part(6) + "M\n" + part(7));
  // Joined through the safe writer: a link at the deck's name is refused,
  // naming it, and one at the old sibling name "<deck>.part" is never written
  // through; either way the file they point at keeps its bytes.
  const std::string deck = tree.read("case/sub/INP/t.inp");
  tree.write("victim.txt", "keep\n");
  fs::path part_name = names.deck;
  part_name += ".part";
  fs::create_symlink(tree.path() / "victim.txt", part_name);
  fs::remove(names.deck);
  ASSERT_TRUE(fe::assemble_deck(folder, names, msg)) << msg;
  EXPECT_EQ(tree.read("case/sub/INP/t.inp"), deck);
  fs::remove(names.deck);
  fs::create_symlink(tree.path() / "victim.txt", names.deck);
  EXPECT_FALSE(fe::assemble_deck(folder, names, msg));
  EXPECT_NE(msg.find(names.deck.string() + " is a symbolic link"), std::string::npos) << msg;
  EXPECT_EQ(tree.read("victim.txt"), "keep\n");
  EXPECT_TRUE(fs::is_symlink(names.deck));

  // A missing part or piece is named and nothing is assembled.
  fs::remove(names.deck);
  fs::remove(tree.path() / folder / "file_abaqus/Part7_ricker.txt");
  EXPECT_FALSE(fe::assemble_deck(folder, names, msg));
  EXPECT_NE(msg.find("Part7_ricker.txt is missing"), std::string::npos) << msg;
  EXPECT_NE(msg.find("scripts/fe_templates.sh"), std::string::npos) << msg;
  EXPECT_FALSE(fs::exists(names.deck));
}

// The console run on a small template: a 1000 x 500 um map at 250 um tiled
// over template 2, answers as typed.
struct RunCase {
  DeckTree t;
  fe::TemplateGrid grid;
  fs::path das;
  RunCase() : grid(small_template(t.tree)), das(t.tree.path() / "das") {
    fs::create_directories(das / "SIMUL/FEM/case1/sub1/RawMatlab");
    t.tree.write("das/SIMUL/FEM/case1/sub1/RawMatlab/map.txt",
                 map_text(5, 3, 250, [](int i, int j) { return 1 + i + 5 * j; }));
  }
  std::string run(const std::string& answers) {
    return kolva_test::run_fed(answers, [&] { calcbox::calcul25(".", das.string()); });
  }
  std::string read(const std::string& f) { return t.tree.read("das/SIMUL/FEM/case1/sub1/" + f); }
};

TEST(FeDeckRun, WholeRunGivesACheckedDeck) {
  RunCase rc;
  // case, sub-folder, map, material 1, 20 C, no second phase, template 4 then
  // 2, no scaling, no translation, tiling 2 then 0, isotropic 2 then 0
  // (anisotropic), no skip, go.
  const std::string out = rc.run("1\n1\n1\n1\n20\n0\n4\n2\n0\n0\n2\n0\n2\n0\n0\ngo\n");
  const std::string title = "map_Trans0um_Scale100pct";
  const std::string deck = rc.read("INP/" + title + ".inp");
  ASSERT_FALSE(deck.empty()) << out;
  const fe_check::DeckReport r = fe_check::check_deck(deck, rc.grid.nodes(), rc.grid.elements());
  for (const std::string& p : r.problems) ADD_FAILURE() << p;
  EXPECT_EQ(r.grain_sets, 14);  // grains 2 to 15; grain 1 keeps the common material
  EXPECT_EQ(r.twenty_one, 14);
  EXPECT_EQ(r.nine, 1);  // the reference material
  EXPECT_EQ(r.sections, 15);
  // The template menu was shown again after 4, the tiling asked again after 2.
  EXPECT_EQ(count(out, " Selection :"), 3);  // with the material menu's
  EXPECT_EQ(count(out, "(1:periodic 0:non periodic)"), 2);
  EXPECT_EQ(count(out, "Isotropic condition"), 2);
  // The reference material carries the Hill constants of iron at 20 C.
  const auto lines = split_lines(deck);
  const auto iso = std::find(lines.begin(), lines.end(), "*Material, name=\"isotropic\"");
  ASSERT_NE(iso, lines.end());
  const auto w = numbers(*(iso + 4));
  double c11 = 0, c12 = 0, c44 = 0;
  std::string msg;
  ASSERT_TRUE(calcbox::calcul13b_direct(1, 293, c11, c12, c44, msg));
  EXPECT_NEAR(w[0], c11 * 1e-6, 1.0);
  EXPECT_NEAR(w[1], c12 * 1e-6, 1.0);
  EXPECT_NEAR(numbers(*(iso + 6))[4], c44 * 1e-6, 1.0);
  // Mesh file: one line per template node; pieces removed; c11 and degree.
  EXPECT_EQ(split_lines(rc.read("Mesh/mesh_" + title + ".txt")).size(),
            static_cast<std::size_t>(rc.grid.nodes() + 1));
  EXPECT_FALSE(fs::exists(rc.das / ("SIMUL/FEM/case1/sub1/INP/elset_" + title + ".txt")));
  EXPECT_FALSE(fs::exists(rc.das / ("SIMUL/FEM/case1/sub1/INP/materials_" + title + ".txt")));
  EXPECT_EQ(split_lines(rc.read("C11/c11_" + title + ".txt")).size(), 15u);
  const auto deg_lines = split_lines(rc.read("C11/DegAnis_" + title + ".txt"));
  ASSERT_EQ(deg_lines.size(), 1u);
  const auto deg = numbers(deg_lines[0]);
  ASSERT_EQ(deg.size(), 1u);
  EXPECT_GT(deg[0], 0.0);
  EXPECT_LT(deg[0], 0.2);
  EXPECT_EQ(out.find("CAUTION"), std::string::npos);
  // The verification command names a script that outlives the console's
  // scratch, drawing the mesh file.
  EXPECT_NE(out.find(" >> Verification plot command, type : \n   gnuplot -p ./bin/gnu_scr/plotcalcul96.sh\n"),
            std::string::npos)
      << out;
  EXPECT_NE(rc.t.tree.read("bin/gnu_scr/plotcalcul96.sh").find("mesh_" + title + ".txt"), std::string::npos);
  for (const char* f : {"ASCAN", "Attenuation", "Voronoi", "WaveformAbaqus", "C11"})
    EXPECT_TRUE(fs::is_directory(rc.das / "SIMUL/FEM/case1/sub1" / f)) << f;

  // A second run with the skip flag assembles the pieces as they are: here
  // they are gone, so it names the missing one and assembles nothing.
  fs::remove(rc.das / ("SIMUL/FEM/case1/sub1/INP/" + title + ".inp"));
  const std::string skip = rc.run("1\n1\n1\n1\n20\n0\n2\n0\n0\n0\n0\n1\n");
  EXPECT_NE(skip.find("elset_" + title + ".txt is missing: nothing assembled"), std::string::npos) << skip;
  EXPECT_FALSE(fs::exists(rc.das / ("SIMUL/FEM/case1/sub1/INP/" + title + ".inp")));
}

TEST(FeDeckRun, MissingTemplateAndEndsOfInputReturn) {
  RunCase rc;
  // Template 1 is not installed in the tree: its file is named with the
  // command that makes it.
  std::string out = rc.run("1\n1\n1\n1\n20\n0\n1\n0\n0\n0\n0\n0\n");
  EXPECT_NE(out.find("template_inp_10by2_1um/meshcas2.txt cannot be read"), std::string::npos) << out;
  EXPECT_NE(out.find("scripts/fe_templates.sh 1"), std::string::npos) << out;
  // A short point-to-element list.
  const fs::path links = rc.t.tree.path() / "lib/template_inp_10by2_4um/nod2elcas2_N.txt";
  const std::string whole = rc.t.tree.read("lib/template_inp_10by2_4um/nod2elcas2_N.txt");
  rc.t.tree.write("lib/template_inp_10by2_4um/nod2elcas2_N.txt", whole.substr(0, whole.size() / 2));
  out = rc.run("1\n1\n1\n1\n20\n0\n2\n0\n0\n0\n0\n0\n");
  EXPECT_NE(out.find("nod2elcas2_N.txt ends before the 369 points"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(rc.das / "SIMUL/FEM/case1/sub1/Mesh/mesh_map_Trans0um_Scale100pct.txt"));
  // End of input in the dialogue, and an empty case folder, return.
  for (const std::string& in : {std::string(""), std::string("1\n"), std::string("1\n1\n1\n1\n20\n0\n2\n")}) {
    out = rc.run(in);
    EXPECT_NE(out.find("back to the menu"), std::string::npos) << in << out;
  }
  fs::remove_all(rc.das / "SIMUL/FEM/case1");
  out = rc.run("");
  EXPECT_NE(out.find("No case folder in "), std::string::npos) << out;
}

// Case folders whose names a free-format read or a first-word cut would
// take for another: the case chosen by its number is the case whose deck is
// built, and no other case gains a deck. The run's folders are named without
// the blanks of the case's name: for "a b" they would be another case's,
// which is refused before any work (no grain attributed, no folder made).
TEST(FeDeckRun, EveryCaseNameBuildsItsOwnDeck) {
  RunCase rc;
  fs::remove_all(rc.das / "SIMUL/FEM/case1");
  std::vector<std::string> cases = kolva_test::awkward_names("");
  std::sort(cases.begin(), cases.end());  // listed by name
  for (const auto& c : cases)
    rc.t.tree.write("das/SIMUL/FEM/" + c + "/sub1/RawMatlab/map.txt",
                    map_text(5, 3, 250, [](int i, int j) { return 1 + i + 5 * j; }));
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(cases[k].size() > 40 ? "the 255-byte name" : cases[k]);
    const std::string out = rc.run(std::to_string(k + 1) + "\n1\n1\n1\n20\n0\n2\n0\n0\n0\n0\n0\ngo\n");
    const bool blank = cases[k].find(' ') != std::string::npos;
    EXPECT_EQ(fs::exists(rc.das / "SIMUL/FEM" / cases[k] / "sub1/INP/map_Trans0um_Scale100pct.inp"), !blank)
        << out;
    if (blank) {
      EXPECT_NE(out.find(": a blank in the case or sub-folder name; the deck's folders are named without blanks ("),
                std::string::npos)
          << out;
      EXPECT_EQ(out.find("Attribute EBSD coordinates"), std::string::npos) << out;
      EXPECT_EQ(out.find("Materials available"), std::string::npos) << out;
    }
  }
  int decks = 0;
  for (const auto& e : fs::recursive_directory_iterator(rc.das)) decks += e.path().extension() == ".inp";
  EXPECT_EQ(decks, static_cast<int>(cases.size()) - 1);
  EXPECT_FALSE(fs::exists(rc.das / "SIMUL/FEM/ab"));
}

// The installed template 2 (1,253,001 nodes) through a whole run and the
// deck check: run by hand (--gtest_also_run_disabled_tests), it writes about
// 250 MB.
TEST(FeDeckRun, DISABLED_InstalledTemplateTwoGivesACheckedDeck) {
  RunCase rc;
  fs::remove_all(rc.t.tree.path() / "lib/template_inp_10by2_4um");
  fs::create_directory_symlink(fs::path(KOLVA_TREE_DIR) / "lib/template_inp_10by2_4um",
                               rc.t.tree.path() / "lib/template_inp_10by2_4um");
  rc.t.tree.write("das/SIMUL/FEM/case1/sub1/RawMatlab/map.txt",
                  map_text(501, 251, 2, [](int i, int j) { return 1 + i / 25 + 21 * (j / 25); }));
  const std::string out = rc.run("1\n1\n1\n1\n20\n0\n2\n0\n0\n0\n0\n0\ngo\n");
  const std::string deck = rc.read("INP/map_Trans0um_Scale100pct.inp");
  ASSERT_FALSE(deck.empty()) << out.substr(out.size() > 3000 ? out.size() - 3000 : 0);
  const fe::TemplateGrid grid = fe::template_grid(2);
  const fe_check::DeckReport r = fe_check::check_deck(deck, grid.nodes(), grid.elements());
  for (const std::string& p : r.problems) ADD_FAILURE() << p;
  EXPECT_EQ(r.grain_sets, r.twenty_one);
  std::cout << "template 2: " << r.nodes << " nodes, " << r.elements << " elements, " << r.grain_sets
            << " grain sets holding " << r.grain_elements << " elements, " << r.sections << " sections, "
            << r.materials << " materials; not found: " << count(out, "CAUTION") << "\n";
}

TEST(FeElasticTable, OneLinePerElasticBlock) {
  kolva_test::TempTree tree;
  const std::string nine =
      "230000., 135000., 230000., 135000., 135000., 230000.,     0.,     0.\n"
      "     0.,  117000.,     0.,     0.,     0.,     0.,  117000.,     0.\n"
      "     0.,     0.,     0.,     0.,  117000. \n";
  tree.write("user/FEM/a.inp",
             "*Heading\n*Material, name=\"isotropic\"\n*Elastic, type=ANISOTROPIC\n" + nine +
                 "*ELASTIC, TYPE=ANISOTROPIC\n" + nine + "*elastic, type=ISOTROPIC\n" +
                 // 21 values over five lines: each read takes what it lacks from the next line.
                 "230000., 135000., 230000., 135000.\n135000., 230000., 0., 0.\n"
                 "0., 117000., 0., 0., 0., 0., 117000., 0., 999.\n0., 0., 0., 0.\n117000.\n" +
                 "*Elastic\n1., x\n1.\n");
  std::string table, msg, log;
  ASSERT_TRUE(fe::elastic_table(tree.path() / "user/FEM/a.inp", 7874, table, msg, &log)) << msg;
  const auto lines = split_lines(table);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(
      lines[0],
      " GrainID Vp_z Vs1_z Vs2_z  CompressiveMod Shear1 Shear2 C11 C12 C22 C13 C23 C33 C16 C26 C36 C66 C15 "
      "C25 C35 C65 C55 C14 C24 C34 C64 C54 C44");
  for (std::size_t k = 1; k <= 3; ++k) {
    const auto v = numbers(lines[k]);
    ASSERT_EQ(v.size(), 28u);
    EXPECT_EQ(v[0], static_cast<double>(k));
    EXPECT_EQ(v[7], 230.0);   // C11 in GPa
    EXPECT_EQ(v[27], 117.0);  // C44
    EXPECT_EQ(v[4], 230.0);   // compressive modulus along Z = C33
    EXPECT_NEAR(v[1], std::sqrt(230e9 / 7874), 0.06);
  }
  EXPECT_NE(log.find(">>Total number of materials detected:            3"), std::string::npos) << log;
  EXPECT_NE(log.find("holds a field that is not a number"), std::string::npos) << log;
}

TEST(FeSortCheck, ShortInputIsNamed) {
  kolva_test::TempTree tree;
  tree.write("temp_sort.txt", "1 5 7\n1 3 8\n");
  const std::string out = kolva_test::run_fed("", [] { calcbox::test_sort(); });
  EXPECT_NE(out.find("./temp_sort.txt holds 2 lines, the check needs 8392700"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(tree.path() / "temp_sort_ORDERED.txt"));
}

TEST(FeElasticTable, ConsoleToolWritesTheTable) {
  DeckTree t;
  t.tree.write("user/FEM/d.inp",
               "*Elastic, type=ANISOTROPIC\n1,2,3,4,5,6,7,8\n9,10,11,12,13,14,15,16\n17,18,19,20,21\n");
  const std::string out = kolva_test::run_fed("1\n1\n20\n", [] { calcbox::get_degree_inhomogeneity("."); });
  EXPECT_NE(out.find("C11 file created successfully"), std::string::npos) << out;
  EXPECT_EQ(split_lines(t.tree.read("user/FEM/c11_d.inp.txt")).size(), 2u);
  fs::remove(t.tree.path() / "user/FEM/d.inp");
  for (const auto& e : fs::directory_iterator(t.tree.path() / "user/FEM"))
    if (e.path().extension() == ".inp") fs::remove(e.path());
  const std::string none = kolva_test::run_fed("", [] { calcbox::get_degree_inhomogeneity("."); });
  EXPECT_NE(none.find("No *.inp file in ./user/FEM"), std::string::npos) << none;
}

}  // namespace
