// The grain-map tools and the Abaqus tools of the FE ANALYSIS menu: the
// misorientation chain, the indexed editors against the plain scans, the
// stretching cases, the output names, the whole dialogues on small maps in a
// fresh tree (pngs included), the history to A-scan set and the script lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/awkward_names.h"
#include "common/file_limit.h"
#include "common/test_tree.h"
#include "console/calcbox_fem_abaqus.h"
#include "console/calcbox_fem_choice.h"
#include "console/calcbox_fem_maps.h"
#include "console/calcbox_grainmap.h"
#include "core/files.h"
#include "core/format.h"
#include "materials/texture_orient.h"
#include "services/editbox_listing.h"
#include "measurement/zupelbox_ascan.h"

namespace {

namespace fs = std::filesystem;
namespace gm = calcbox::grainmap;
using gm::Layout;

// A map of the given points (11 values each).
gm::Map make_map(const std::vector<std::array<double, 11>>& pts) {
  // The values go into one flat vector point after point, 11 to a point, so n has to equal the
  // number of points for m.at(i, c) to find its row. The tests count points and columns from 1,
  // with the angles in columns 1 to 3, the grain in 9 and the phase in 11.
  gm::Map m;
  m.width = 11;
  m.n = static_cast<long>(pts.size());
  for (const auto& p : pts) m.v.insert(m.v.end(), p.begin(), p.end());
  return m;
}

// N = 10 grains of two points each, in file order, grain k at X = k.
gm::Map ten_grains() {
  // Points 2k - 1 and 2k belong to grain k, so point 5 is the first of grain 3 and points 7 and 8
  // make up grain 4. The first and third angles grow with k, so an orientation taken from the
  // wrong grain shows up in a comparison.
  std::vector<std::array<double, 11>> pts;
  for (int k = 1; k <= 10; ++k)
    for (int q = 0; q < 2; ++q) pts.push_back({0.1 * k, 0.2, 0.05 * k, double(k), double(q), 1, 1, 1, double(k), 1, 1});
  return make_map(pts);
}

// The expected matrix is built by a second route, axis and angle to quaternion to Euler angles to
// matrix, and then compared element by element with the matrix of the returned angles. Comparing
// matrices avoids trouble with Euler triples that differ but mean the same orientation.
TEST(Misorientation, SixtyDegreesAbout111IsMTimesG) {
  const double p1 = 0.3, p = 0.7, p2 = 1.1;
  double out[3];
  calcbox::misoriented_angles(p1, p, p2, 60.0, out);
  // H = M.g with M the orientation of the 60 degree rotation about [111].
  texture::Mat3 g, m, h;
  texture::eul2mat(p1, p, p2, g);
  // Each component is 1/sqrt(3), which gives the axis along [111] length 1.
  const double s = 1 / std::sqrt(3.0);
  texture::Vec3 axis{s, s, s};
  texture::Vec4 q;
  texture::axisangle2quad(axis, 60.0 * 3.141592653589793 / 180, q);
  double a = 0, b = 0, c = 0;
  texture::q2eulb(a, b, c, q);
  texture::eul2mat(a, b, c, m);
  texture::eul2mat(out[0], out[1], out[2], h);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      double mg = 0;
      for (int k = 1; k <= 3; ++k) mg += m(i, k) * g(k, j);
      EXPECT_NEAR(h(i, j), mg, 1e-12) << i << j;
    }
  // The new orientation is 60 degrees away from the old one.
  double tr = 0;
  // The sum is the trace of H times G transposed, which equals the trace of M. For 60 degrees that
  // is 1 + 2 cos 60 = 2, and acos((2 - 1) / 2) gives 60 back.
  for (int i = 1; i <= 3; ++i)
    for (int k = 1; k <= 3; ++k) tr += h(i, k) * g(i, k);
  EXPECT_NEAR(std::acos((tr - 1) / 2) * 180 / 3.141592653589793, 60.0, 1e-9);
}

TEST(Misorientation, DrawsChangeTheFollowingGrainInFileOrder) {
  gm::Map m = ten_grains();
  const gm::Map before = m;
  double a[3];
  // Point 5 lies in grain 3, the one drawn below. The expected angles are taken before the map is
  // edited, and only grain 4 may receive them, so the loop compares all other points with the
  // untouched copy.
  calcbox::misoriented_angles(m.at(5, 1), m.at(5, 2), m.at(5, 3), 30.0, a);
  calcbox::apply_misorientation(m, {3}, 30.0);
  for (long i = 1; i <= m.n; ++i)
    for (int c = 1; c <= 3; ++c)
      EXPECT_EQ(m.at(i, c), m.grain(i) == 4 ? a[c - 1] : before.at(i, c)) << i;
  // The last grain has no grain after it, 0 and 11 are no grains.
  m = before;
  calcbox::apply_misorientation(m, {10, 0, 11}, 30.0);
  EXPECT_EQ(m.v, before.v);
}

TEST(Misorientation, IndexGivesThePlainScansResults) {
  // The fixed seed repeats the same scattered map and draws from run to run, so a difference
  // between the two editors can be reproduced.
  std::mt19937 rng(7);
  std::vector<std::array<double, 11>> pts;
  // Grains scattered over the file, some IDs with fractions (12.0, 12.7).
  for (int i = 0; i < 400; ++i) {
    // The whole part runs from 1 to 40 and about a third of the points get 0.7 added. A grain such
    // as 12 therefore appears both as 12.0 and as 12.7, and the index must group these just as the
    // scan does.
    const double g = 1 + static_cast<int>(rng() % 40) + ((rng() % 3 == 0) ? 0.7 : 0.0);
    pts.push_back({0.01 * (rng() % 300), 0.01 * (rng() % 300), 0.01 * (rng() % 600), double(i), 0, 1, 1, 1, g, 1, 1});
  }
  gm::Map a = make_map(pts), b = a;
  std::vector<int> draws;
  // Sixty draws from the 42 values 0 to 41 must contain repeats, so the index is also tried on
  // grains that were drawn before.
  for (int k = 0; k < 60; ++k) draws.push_back(static_cast<int>(rng() % 42));  // repeats, 0 and 41 included
  calcbox::apply_misorientation(a, draws, 45.0);
  calcbox::apply_misorientation_scan(b, draws, 45.0);
  EXPECT_EQ(a.v, b.v);
  // Without this check, two editors that both left the map alone would pass the comparison above.
  EXPECT_NE(a.v, make_map(pts).v);
}

TEST(Editors, DrawAndGrainCounts) {
  // k is the expected number of draws and s the expected number of second-phase grains for the
  // same n and f. With n = 10 and f = 0.25 the product 2.5 gives 3 draws but 2 grains, and 0.05
  // gives 1 draw but no grain. Above f = 1 the draws go on to 15 while the grains stop at 10; a
  // negative f gives 0 for both.
  struct Case {
    int n;
    double f;
    int k, s;
  };
  for (const Case& c : std::vector<Case>{{10, 0.25, 3, 2}, {10, 0, 0, 0}, {10, 1, 10, 10}, {10, 0.05, 1, 0},
                                         {10, 1.5, 15, 10}, {10, -0.3, 0, 0}, {0, 0.5, 0, 0}}) {
    EXPECT_EQ(calcbox::misorientation_draws(c.n, c.f), c.k) << c.n << " " << c.f;
    EXPECT_EQ(calcbox::second_phase_grains(c.n, c.f), c.s) << c.n << " " << c.f;
  }
}

TEST(SecondPhase, FirstSGrainsOfThePermutation) {
  gm::Map m = ten_grains();
  // N = 10, f = 0.25: S = 2.
  calcbox::mark_second_phase(m, {7, 2, 9, 1, 3, 4, 5, 6, 8, 10}, static_cast<long>(std::trunc(10 * 0.25)));
  // Grains 7 and 2 head the permutation, so they alone become phase 2. Column 11 is checked at
  // every point because both points of a grain must change together.
  for (long i = 1; i <= m.n; ++i) EXPECT_EQ(m.at(i, 11), m.grain(i) == 7 || m.grain(i) == 2 ? 2.0 : 1.0) << i;
}

TEST(OutputNames, NumberFieldsOnly) {
  // The fraction enters the name as a whole percentage, 0.305 as 30, and the blank in the folder
  // name must survive.
  EXPECT_EQ(calcbox::lowangle_name("/w/my case/RawMatlab/map", 0.305, ".txt"),
            "/w/my case/RawMatlab/map_lowAngle30.txt");
  EXPECT_EQ(calcbox::second_phase_name("/w/a b/map", 0.3, 1, ".ang"), "/w/a b/map_30pct_r1.ang");
  EXPECT_EQ(calcbox::elongated_name("b", 2, 1, 0), "b_Scale_X2.00_Y1.00_0.txt");
  // The last field is cut, not rounded: 12.9 is written as 12. The scales keep two decimals.
  EXPECT_EQ(calcbox::elongated_name("b", 1.5, 0.25, 12.9), "b_Scale_X1.50_Y0.25_12.txt");
}

// A square grid of step d: rows Y = 0..(rows-1)d, X = 0..(cols-1)d, grain
// numbers from the given function.
gm::Map grid(int cols, int rows, double d, int (*grain)(int, int)) {
  std::vector<std::array<double, 11>> pts;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      // X starts at 10 and Y at 5, while the stretching cases expect positions from 0, so the
      // first point's position has to be taken off. Phi varies with i + j inside a grain, which
      // lets a test tell whose orientation a point received.
      const int g = grain(i, j);
      pts.push_back({0.1 * g, 0.01 * (i + j), 0.3, 10 + i * d, 5 + j * d, 7, 7, 7, double(g), 3, 3});
    }
  return make_map(pts);
}

std::vector<std::array<double, 2>> positions(const std::string& text) {
  std::vector<std::array<double, 2>> xy;
  const auto lines = kolva_test::split_lines(text);
  // The header at index 0 is skipped. Each line starts with three angles of 8 characters, so X
  // begins at character 24 and Y at 34, both 10 wide. Cutting by position makes a changed column
  // width show up as a wrong number or a failed conversion.
  for (std::size_t k = 1; k < lines.size(); ++k) xy.push_back({std::stod(lines[k].substr(24, 10)), std::stod(lines[k].substr(34, 10))});
  return xy;
}

TEST(Stretching, ThinningCases) {
  auto by_column = [](int i, int) { return i + 1; };
  struct Case {
    double sx, sy;
    int cols, rows;
    std::vector<std::array<double, 2>> kept;
  };
  const double d = 3;
  // Stretching X by 2 moves columns 0 and 3 to 0 and 6, and of the rows 0, 3, 6, 9, 12 only 0, 6,
  // 12 remain, so the step is 6 both ways. Stretching Y by 2 thins the columns in the same manner.
  const std::vector<Case> cases = {
      {1, 1, 2, 2, {{0, 0}, {3, 0}, {0, 3}, {3, 3}}},
      {2, 1, 2, 5, {{0, 0}, {6, 0}, {0, 6}, {6, 6}, {0, 12}, {6, 12}}},
      {1.5, 1, 2, 4, {{0, 0}, {4.5, 0}}},
      {1, 2, 5, 2, {{0, 0}, {6, 0}, {12, 0}, {0, 6}, {6, 6}, {12, 6}}},
  };
  for (const Case& c : cases) {
    // Every case builds its own map because elongate works on the one it is given and may change
    // its orientations.
    gm::Map m = grid(c.cols, c.rows, d, by_column);
    std::string text, msg;
    ASSERT_TRUE(calcbox::elongate(m, c.sx, c.sy, 0, text, msg)) << msg;
    EXPECT_EQ(positions(text), c.kept) << c.sx << " " << c.sy;
    EXPECT_TRUE(text.starts_with(gm::header(Layout::AspectRatio) + "\n"));
  }
  // Constants 1 and each grain with the orientation of its first point.
  gm::Map m = grid(3, 3, d, [](int i, int j) { return (i + j) % 2 + 1; });
  std::string text, msg;
  ASSERT_TRUE(calcbox::elongate(m, 1, 1, 0, text, msg));
  const auto lines = kolva_test::split_lines(text);
  EXPECT_EQ(lines[4], "  0.2000  0.0100  0.3000      0.00      3.00 1 1 1        2    1    1");
  // Point 5 sits at i = 1, j = 1 and had Phi 0.02 of its own. It is written with 0.0000, the Phi
  // of grain 1's first point. The IQ, CI and fit values of 7 and the last two values of 3 all come
  // out as 1.
  EXPECT_EQ(lines[5], "  0.1000  0.0000  0.3000      3.00      3.00 1 1 1        1    1    1");
}

TEST(Stretching, RandomizationMovesOrientationsCyclically) {
  // Five grains in one row of three rows: r = 1 gives grain 1 the
  // orientation of grain 5, grain 2 that of grain 1.
  gm::Map m = grid(5, 3, 1, [](int i, int) { return i + 1; });
  // The copy is needed because elongate moves the orientations inside m itself.
  const gm::Map before = m;
  std::string text, msg;
  ASSERT_TRUE(calcbox::elongate(m, 1, 1, 1, text, msg)) << msg;
  for (long i = 1; i <= m.n; ++i) {
    const int g = m.grain(i);
    const int from = g == 1 ? 5 : g - 1;
    // In the first row point number and grain number agree, so before.at(from, 1) reads the first
    // angle of grain from.
    EXPECT_EQ(m.at(i, 1), before.at(from, 1)) << i;
  }
}

TEST(Stretching, MapsWithoutAStepAreRefused) {
  struct Case {
    std::vector<std::array<double, 11>> pts;
    double sx, sy;
    std::string says;
  };
  // a is at (0, 0), b one step along X and c one step along Y. Alone, a gives no step; in the
  // order a, c, b the first row holds one point and gives no X step; a, b, b has no second row and
  // so no Y step.
  const std::array<double, 11> a{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}, b{0, 0, 0, 1, 0, 1, 1, 1, 1, 1, 1},
      c{0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1};
  const std::vector<Case> cases = {
      {{a}, 1, 1, "1 point(s)"},
      {{a, c, b}, 1, 1, "first point with Y above 0 is point 2"},
      {{a, b, b}, 1, 2, "single row"},
      {{a, b, c}, NAN, 1, "not a number"},
  };
  for (const Case& k : cases) {
    gm::Map m = make_map(k.pts);
    std::string text, msg;
    EXPECT_FALSE(calcbox::elongate(m, k.sx, k.sy, 0, text, msg));
    EXPECT_NE(msg.find(k.says), std::string::npos) << msg;
  }
}

// --- whole dialogues in a fresh tree -----------------------------------------

struct ToolRun {
  std::string out;
};

// The answers must be in stdin before f starts, one to a line in the order the dialogue asks for
// them. When they run out the tool meets the end of input. The capture covers f alone, and its
// text is handed back for the checks.
template <class F>
ToolRun run_tool(const std::string& input, F f) {
  kolva_test::feed_stdin(input);
  kolva_test::CaptureStdout cap;
  f();
  return {cap.finish()};
}

std::string small_map_text() {
  std::string t = " Phi1 Phi Phi2 X Y IQ CI fit GrainID edge phase\n";
  // Four columns by three rows at a step of 2 give 12 points. The grain i / 2 + 2j + 1 pairs
  // neighbours in a row: 1 1 2 2, then 3 3 4 4, then 5 5 6 6. The first angle follows the column,
  // so two points of one grain differ in it.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 4; ++i)
      t += rt::list(0.1 * (i + 1), 0.5, 0.25, 2.0 * i, 2.0 * j, 55.0, 0.9, 1.5, double(i / 2 + 2 * j + 1), 0, 1) + "\n";
  return t;
}

TEST(FeTools, SecondPhaseWholeMapWithFigure) {
  kolva_test::TempTree tree;
  const std::string dir = tree.path().string();
  tree.write("work/SIMUL/FEM/case a/sub1/RawMatlab/map.txt", small_map_text());
  // The answers are case, sub-folder, file, fraction and realization. A fraction of 1 turns all
  // six grains into phase 2, so the expected lines do not depend on the order in which grains are
  // picked.
  const ToolRun r = run_tool("1\n1\n1\n1\n3\n", [&] { calcbox::set_second_phase(dir, dir + "/work"); });
  EXPECT_NE(r.out.find(">> Total number of grain :"), std::string::npos) << r.out;
  const std::string base = "work/SIMUL/FEM/case a/sub1/RawMatlab/map_100pct_r3";
  const auto lines = kolva_test::split_lines(tree.read(base + ".txt"));
  // One header line and the 12 points.
  ASSERT_EQ(lines.size(), 13u) << r.out;
  EXPECT_EQ(lines[1], "  0.1000  0.5000  0.2500      0      0 1 1 1    1    1        2");
  const auto ang = kolva_test::split_lines(tree.read(base + ".ang"));
  // The header fills indices 0 to 47, so ang[48] is the first point.
  ASSERT_EQ(ang.size(), 48u + 12u);
  EXPECT_EQ(ang[48], "  0.1000  0.5000  0.2500      0      0 1 1 2    2    1        1");
  EXPECT_GT(fs::file_size(tree.path() / (base + ".txt.png")), 0u);
}

TEST(FeTools, MisorientationWithoutDrawsWritesTheLayout) {
  kolva_test::TempTree tree;
  const std::string dir = tree.path().string();
  tree.write("work/SIMUL/FEM/c/s/RawMatlab/m.txt", small_map_text());
  // A fraction of 0 means no draws. The orientations stay as read, and the expected lines test the
  // layout alone.
  run_tool("1\n1\n1\n0\n60\n", [&] { calcbox::set_twin_boundary(dir, dir + "/work"); });
  const auto lines = kolva_test::split_lines(tree.read("work/SIMUL/FEM/c/s/RawMatlab/m_lowAngle0.txt"));
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[12], "  0.4000  0.5000  0.2500      6      4 1 1 1        6    1    1");
  const std::string ang = tree.read("work/SIMUL/FEM/c/s/RawMatlab/m_lowAngle0.ang");
  // The .ang file must hold the same point lines as the .txt file under a different header. The +
  // 1 steps over the line break that split_lines took off the first line.
  EXPECT_EQ(ang, gm::ang_header_one_phase() + tree.read("work/SIMUL/FEM/c/s/RawMatlab/m_lowAngle0.txt").substr(lines[0].size() + 1));
}

TEST(FeTools, StretchingWritesItsNameAndFigure) {
  kolva_test::TempTree tree;
  const std::string dir = tree.path().string();
  tree.write("work/SIMUL/FEM/c/s/RawMatlab/m.txt", small_map_text());
  run_tool("1\n1\n1\n1\n1\n12\n", [&] { calcbox::set_elongatedgrain(dir, dir + "/work"); });
  const std::string out = "work/SIMUL/FEM/c/s/RawMatlab/m_Scale_X1.00_Y1.00_12.txt";
  EXPECT_EQ(kolva_test::split_lines(tree.read(out)).size(), 13u);
  EXPECT_GT(fs::file_size(tree.path() / (out + ".png")), 0u);

  // A scale whose two decimals do not fit the name is refused before any
  // work: nothing new beside the map.
  const auto before = std::distance(fs::directory_iterator(tree.path() / "work/SIMUL/FEM/c/s/RawMatlab"), {});
  // With two decimals 1e62 alone needs 66 characters, and -3e200 far more. The folder count was
  // taken after the good run, so it includes that run's map and figure, and a refused run must
  // leave it unchanged.
  for (const char* scale : {"1e62", "-3e200"}) {
    const ToolRun r = run_tool(std::string("1\n1\n1\n") + scale + "\n1\n12\n",
                               [&] { calcbox::set_elongatedgrain(dir, dir + "/work"); });
    EXPECT_NE(r.out.find("cannot be written in the result's name; nothing written."), std::string::npos) << r.out;
    EXPECT_EQ(std::distance(fs::directory_iterator(tree.path() / "work/SIMUL/FEM/c/s/RawMatlab"), {}), before);
  }
  // An empty string is how elongated_name reports that the numbers do not fit.
  EXPECT_EQ(calcbox::elongated_name("b", 1e62, 1, 0), "");
}

TEST(FeTools, BadMapsWriteNothing) {
  kolva_test::TempTree tree;
  const std::string dir = tree.path().string();
  tree.write("work/SIMUL/FEM/c/s/RawMatlab/m.txt", "h\n1 2 3 4 5 6 7 8 9 1 1\n1 2 3 oops\n");
  std::string big = small_map_text();
  // The extra point is readable in itself; only its grain number, 123456, is above the 99999 named
  // in the message.
  big += rt::list(0.1, 0.2, 0.3, 8.0, 0.0, 1.0, 1.0, 1.0, 123456.0, 1, 1) + "\n";
  tree.write("work/SIMUL/FEM/c/t/RawMatlab/big.txt", big);
  ToolRun r = run_tool("1\n1\n1\n0.5\n60\n", [&] { calcbox::set_twin_boundary(dir, dir + "/work"); });
  EXPECT_NE(r.out.find("m.txt, line 3: \"oops\" is not a number"), std::string::npos) << r.out;
  // Sub-folders are numbered by name, so the second answer, 2, picks t and its file big.txt.
  r = run_tool("1\n2\n1\n0.5\n1\n", [&] { calcbox::set_second_phase(dir, dir + "/work"); });
  EXPECT_NE(r.out.find("above 99999"), std::string::npos) << r.out;
  // A count of 1 means that only the input map is in the folder, with no partial result or figure
  // beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(tree.path() / "work/SIMUL/FEM/c/s/RawMatlab"), {}), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(tree.path() / "work/SIMUL/FEM/c/t/RawMatlab"), {}), 1);
}

TEST(FeTools, ChoiceEndsAtEmptyFoldersAndEndOfInput) {
  kolva_test::TempTree tree;
  const std::string dir = tree.path().string();
  struct Case {
    std::string input;
    std::string says;
  };
  // No case folder at all.
  ToolRun r = run_tool("1\n", [&] { calcbox::set_twin_boundary(dir, dir + "/work"); });
  EXPECT_NE(r.out.find("No case folder in " + dir + "/work/SIMUL/FEM"), std::string::npos) << r.out;
  fs::create_directories(tree.path() / "work/SIMUL/FEM/c/s/RawMatlab");
  // Listed by name, c is number 1 and e number 2. c has a sub-folder with an empty RawMatlab,
  // while e has no sub-folder, so the two stop the choice at different levels.
  fs::create_directories(tree.path() / "work/SIMUL/FEM/e");
  const std::vector<Case> cases = {
      {"", "End of input"},
      {"1\n", "End of input"},
      {"9\nx\n1\n1\n", ">> folder is empty."},  // wrong answers ask again
      {"2\n", "No sub-folder in " + dir + "/work/SIMUL/FEM/e"},
  };
  for (const Case& c : cases) {
    r = run_tool(c.input, [&] { calcbox::set_elongatedgrain(dir, dir + "/work"); });
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.input << r.out;
  }
  r = run_tool("", [&] { calcbox::writebinary1(dir, dir + "/work"); });
  EXPECT_NE(r.out.find("End of input"), std::string::npos);
  // A history without its ASCAN folder, and a damaged one: nothing written.
  tree.write("work/SIMUL/FEM/c/s/WaveformAbaqus/h.txt", "0 1e-9\n1e-8 2e-9\n");
  r = run_tool("1\n1\n1\n20\n", [&] { calcbox::writebinary1(dir, dir + "/work"); });
  EXPECT_NE(r.out.find("/work/SIMUL/FEM/c/s/ASCAN is missing; nothing written."), std::string::npos) << r.out;
  // The folder has to exist now, or the run would stop at the missing ASCAN again and not reach
  // the time step, which is 0 because both lines have time 0.
  fs::create_directories(tree.path() / "work/SIMUL/FEM/c/s/ASCAN");
  tree.write("work/SIMUL/FEM/c/s/WaveformAbaqus/h.txt", "0 1e-9\n0 2e-9\n");
  r = run_tool("1\n1\n1\n20\n", [&] { calcbox::writebinary1(dir, dir + "/work"); });
  EXPECT_NE(r.out.find("h.txt: the time step 0.0"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::is_empty(tree.path() / "work/SIMUL/FEM/c/s/ASCAN"));
}

// The choice of FE ANALYSIS items 1 to 5 and 7 over case, sub-folder and
// file names a free-format read or a first-word cut would take for another:
// the numbers chosen give that case's, sub-folder's and file's own names,
// and the lists show "|" and control characters of a name as "?".
TEST(FeTools, ChoiceKeepsEveryNameWhole) {
  kolva_test::TempTree tree;
  const fs::path fem = tree.path() / "work/SIMUL/FEM";
  std::vector<std::string> names = kolva_test::awkward_names(""), files = kolva_test::awkward_names(".txt");
  // The answers are positions in the listing, so names[k] must stand where the tool shows number k
  // + 1.
  std::sort(names.begin(), names.end());  // listed by name
  std::sort(files.begin(), files.end());
  // Every case gets one sub-folder of the same name and one file whose content is its own name.
  // Reading the chosen file then proves which one was opened, even if two names look alike in the
  // listing.
  for (std::size_t k = 0; k < names.size(); ++k)
    tree.write("work/SIMUL/FEM/" + names[k] + "/" + names[k] + "/RawMatlab/" + files[k], files[k]);
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::string& n = names[k];
    SCOPED_TRACE(n.size() > 40 ? "the 255-byte name" : n);
    fs::path path;
    bool ok = false;
    const std::string number = std::to_string(k + 1) + "\n";
    ToolRun r = run_tool(number + "1\n1\n", [&] {
      ok = calcbox::choose_fem_file(tree.path().string(), (tree.path() / "work").string(), "RawMatlab", path);
    });
    ASSERT_TRUE(ok) << r.out;
    // Listed with "|" and control characters as "?".
    EXPECT_NE(r.out.find("   ---->   " + editbox::shown_name(n) + "/"), std::string::npos) << r.out;
    EXPECT_EQ(path, fem / n / n / "RawMatlab" / files[k]);
    EXPECT_EQ(rt::read_file(path).value_or("?"), files[k]);
  }
}

TEST(FeTools, TwinRemoverFirstLineWins) {
  kolva_test::TempTree tree;
  tree.write("Data/SIMUL/FEM/TWIN2NOTWIN/grainfile1.txt",
             "h\n0.1 0.2 0.3 1 2 50 0.5 1 2 9 9\n0.1 0.2 0.3 1.5 2 50 0.5 1 7.9\n0.1 0.2 0.3 1 2 50 0.5 1 0\n");
  // Both lines count as grain 2, since 2.9 is cut to 2, and the first one supplies the angles 1,
  // 1.5 and 2. Grain 7, read from 7.9, and grain 0 have no line here, so they are reported and
  // keep the angles they had.
  tree.write("Data/SIMUL/FEM/TWIN2NOTWIN/grainfile2.txt", "h\n2 1 1.5 2 0 0 1 5\n2.9 3 3 3 0 0\n");
  const ToolRun r = run_tool("", [] { calcbox::grain_file_notwin("", ""); });
  EXPECT_NE(r.out.find(" Grain not found           7\n Grain not found           0\n"), std::string::npos) << r.out;
  EXPECT_EQ(tree.read("Data/SIMUL/FEM/TWIN2NOTWIN/grainfile3.txt"),
            gm::header(Layout::NoTwin) +
                "\n   1.00000   1.50000   2.00000      1.00000      2.00000        50.00    0.50    1.00        2\n"
                "   0.10000   0.20000   0.30000      1.50000      2.00000        50.00    0.50    1.00        7\n"
                "   0.10000   0.20000   0.30000      1.00000      2.00000        50.00    0.50    1.00        0\n");
}

TEST(FeTools, BicrystalDialogueRetriesAndEndsAtEndOfInput) {
  kolva_test::TempTree tree;
  // x cannot be read as a case, 1 selects one, and 0 0 gives two of the three angles before the
  // input ends.
  const ToolRun r = run_tool("x\n1\n0 0\n", [] { calcbox::grain_file_bicrystal("", ""); });
  std::size_t shown = 0;
  // The search restarts one character after each hit, so each showing of the menu is counted once.
  for (std::size_t p = 0; (p = r.out.find(">> Select case study", p)) != std::string::npos; ++p) ++shown;
  EXPECT_EQ(shown, 2u);  // the unreadable answer shows the case menu again
  EXPECT_NE(r.out.find("End of input"), std::string::npos);
  EXPECT_FALSE(fs::exists(tree.path() / "Data/SIMUL/FEM/TWIN2NOTWIN/bicrystal.txt"));

  // Angles that are not finite are no orientation: asked again, one "?? "
  // line each, and no map of them.
  const ToolRun bad = run_tool("1\nnan 0 0\n1e400 0 0\n", [] { calcbox::grain_file_bicrystal("", ""); });
  shown = 0;
  for (std::size_t p = 0; (p = bad.out.find(">> Bunge Euler Angle for grain 1", p)) != std::string::npos; ++p) ++shown;
  // The question is shown once for each bad answer and a third time before the input ends.
  EXPECT_EQ(shown, 3u) << bad.out;
  EXPECT_NE(bad.out.find("?? The answer holds NaN, not a finite number"), std::string::npos) << bad.out;
  EXPECT_NE(bad.out.find("?? The answer holds Infinity, not a finite number"), std::string::npos) << bad.out;
  EXPECT_FALSE(fs::exists(tree.path() / "Data/SIMUL/FEM/TWIN2NOTWIN/bicrystal.txt"));
}

// The map's size is said before it is written (1.24 GB for either case);
// another case number writes the header alone, and says so.
TEST(FeTools, BicrystalSaysItsSizeBeforeWriting) {
  // The 1 is the line break after the header. Each point line then takes 62 bytes, its own line
  // break included, so 20012001 points need 1240744062 bytes on top of the header.
  const long head = static_cast<long>(gm::header(Layout::Bicrystal).size()) + 1;
  const struct {
    int icase;
    long points, bytes;
  } cases[] = {{1, 20012001, head + 62L * 20012001}, {2, 20012001, head + 62L * 20012001}, {5, 0, head}};
  for (const auto& c : cases) {
    calcbox::Bicrystal b;
    b.icase = c.icase;
    const calcbox::MapSize s = calcbox::bicrystal_size(b);
    EXPECT_EQ(s.points, c.points) << c.icase;
    EXPECT_EQ(s.bytes, c.bytes) << c.icase;
  }
  kolva_test::TempTree tree;
  fs::create_directories(tree.path() / "Data/SIMUL/FEM/TWIN2NOTWIN");
  const ToolRun r = run_tool("5\n0 0 0\n0 0 0\n30\n", [] { calcbox::grain_file_bicrystal("", ""); });
  const std::size_t size =
      r.out.find(">> The map holds 0 points, " + std::to_string(head) + " bytes (0.00 GB)");
  ASSERT_NE(size, std::string::npos) << r.out;
  // Both texts are in the output, so comparing their positions shows that the size was printed
  // before the success line.
  EXPECT_LT(size, r.out.find("Data saved into ./Data/SIMUL/FEM/TWIN2NOTWIN/bicrystal.txt")) << r.out;
  EXPECT_EQ(tree.read("Data/SIMUL/FEM/TWIN2NOTWIN/bicrystal.txt"), gm::header(Layout::Bicrystal) + "\n");
}

// The bicrystal map goes through the safe writer: a disk that fills up
// part-way keeps the earlier map and prints no success line; a link at the
// map's name is refused, naming it; a link at the old sibling name
// "bicrystal.txt.part" is never written through.
TEST(FeTools, BicrystalMapIsCompleteOrNothingAndNeverThroughALink) {
  kolva_test::TempTree tree;
  const std::string map = "Data/SIMUL/FEM/TWIN2NOTWIN/bicrystal.txt";
  tree.write(map, "earlier map\n");
  tree.write("victim.txt", "keep\n");
  fs::create_symlink(tree.path() / "victim.txt", tree.path() / (map + ".part"));
  const std::string answers = "1\n0 0 0\n10 20 30\n45\n";
  auto run_limited = [&] {
    kolva_test::feed_stdin(answers);
    kolva_test::CaptureStdout cap;
    // The limit of 65536 bytes is far below the 1.24 GB of the map, so writing fails early and the
    // test does not fill the disk. Status 0 shows that the tool returned normally after the failed
    // write.
    const int status = kolva_test::with_file_size_limit(1 << 16, [] {
      calcbox::grain_file_bicrystal("", "");
      return 0;
    });
    EXPECT_EQ(status, 0);
    return cap.finish();
  };
  std::string out = run_limited();
  EXPECT_NE(out.find("?? ./" + map + " cannot be written"), std::string::npos) << out;
  EXPECT_EQ(out.find("Data saved into"), std::string::npos) << out;
  EXPECT_EQ(tree.read(map), "earlier map\n");
  EXPECT_EQ(tree.read("victim.txt"), "keep\n");

  // The earlier map must go first, because a link cannot be created at a name that is in use. The
  // link then stands at the map's own name, not at the .part name.
  fs::remove(tree.path() / map);
  fs::create_symlink(tree.path() / "victim.txt", tree.path() / map);
  out = run_limited();
  EXPECT_NE(out.find("?? ./" + map + " is a symbolic link; it is not replaced: nothing kept."),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("Data saved into"), std::string::npos) << out;
  EXPECT_EQ(tree.read("victim.txt"), "keep\n");
  EXPECT_TRUE(fs::is_symlink(tree.path() / map));
}

// --- Abaqus ------------------------------------------------------------------

TEST(AbaqusHistory, SamplingRateSamplesAndClipping) {
  calcbox::History h;
  std::string msg;
  ASSERT_TRUE(calcbox::read_history("0 1e-9\n3e-8 -1e-9\n6e-8 1e-6\n9e-8 -1\n", "h.txt", h, msg)) << msg;
  // The rate is 1 / step cut to a whole number, plus 1: 33333333.3 becomes 33333334. The second
  // history has a step of exactly 2^-20, so 1 / step is 1048576 without rounding and the 1 is
  // still added.
  EXPECT_EQ(h.sr, 33333334);
  // A displacement is multiplied by 1e7 and 8192 and cut toward zero: 1e-9 gives 81.92 and so 81.
  // The third line gives 81920 and is held at 32767, the fourth is held at -32767, and these two
  // make clipped 2. Samples after the last line are 0.
  EXPECT_EQ(h.samples[0], 81);
  EXPECT_EQ(h.samples[1], -81);
  EXPECT_EQ(h.samples[2], 32767);
  EXPECT_EQ(h.samples[3], -32767);
  EXPECT_EQ(h.samples[4], 0);
  EXPECT_EQ(h.clipped, 2);
  ASSERT_TRUE(calcbox::read_history("0 0\n0.00000095367431640625 0\n", "h.txt", h, msg));
  EXPECT_EQ(h.sr, 1048577);
  std::string long_text;
  // 4097 lines are one more than the 4096 samples of a waveform.
  for (int i = 0; i < 4097; ++i) long_text += rt::list(i * 1e-8, 0.0) + "\n";
  struct Bad {
    std::string text, says;
  };
  const std::vector<Bad> bad = {
      {"0 1\n", "?? h.txt: 1 line(s)"},
      {long_text, "?? h.txt: 4097 lines"},
      {"0 1\n0 1\n", "not positive"},
      {"1 1\n0 1\n", "not positive"},
      {"0 1\n1e-8 abc\n", "?? h.txt, line 2: \"abc\" is not a number"},
  };
  for (const Bad& b : bad) {
    EXPECT_FALSE(calcbox::read_history(b.text, "h.txt", h, msg));
    EXPECT_TRUE(msg.starts_with(b.says) || msg.find(b.says) != std::string::npos) << msg;
  }
}

TEST(AbaqusHistory, WholeToolWritesAReadableSet) {
  kolva_test::TempTree tree;
  const std::string dir = tree.path().string();
  std::string hist;
  for (int i = 0; i < 1000; ++i) hist += rt::list(i * 1e-8, 1e-9 * (i % 7)) + "\n";
  tree.write("work/SIMUL/FEM/c/s/WaveformAbaqus/node.txt", hist);
  fs::create_directories(tree.path() / "work/SIMUL/FEM/c/s/ASCAN");
  // The second run finds the files of the first in place. It must succeed as well, and the checks
  // below read what it left. The answer warm is no temperature, so 850 is taken from the next
  // line.
  for (int run = 0; run < 2; ++run) {
    const ToolRun r = run_tool("1\n1\n1\nwarm\n850\n", [&] { calcbox::writebinary1(dir, dir + "/work"); });
    EXPECT_NE(r.out.find("  >> Sampling rate    100000001"), std::string::npos) << r.out;
  }
  const std::string base = "work/SIMUL/FEM/c/s/ASCAN/node";
  const std::string bytes = tree.read(base + "_01.ascan");
  // 172 bytes come before the samples, and 10 waveforms of 4096 two-byte samples take 81920,
  // together 82092.
  ASSERT_EQ(bytes.size(), 82092u);
  zupelbox::AscanHeader h;
  const auto st = zupelbox::parse_ascan_header(
      zupelbox::Bytes(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()), "node", h);
  ASSERT_TRUE(st.ok);
  EXPECT_EQ(h.version, 5);
  EXPECT_EQ(h.nwf, 10);
  EXPECT_EQ(h.n, 4096);
  EXPECT_EQ(h.prtl, 180);
  // This is 1 / 8192, the inverse of the factor used when the samples were scaled.
  EXPECT_EQ(h.vc, 0.0001220703125);
  EXPECT_EQ(h.ts, 41718.68359375);
  for (std::size_t k = 4; k < 132; ++k) EXPECT_EQ(bytes[k], 0) << k;
  auto sample = [&](int wf, int j) {
    std::int16_t s;
    // Copying the two bytes avoids reading the character buffer through a pointer of another type.
    // Waveform and sample both count from 0 here.
    std::memcpy(&s, bytes.data() + 172 + 2 * (wf * 4096 + j), 2);
    return s;
  };
  EXPECT_EQ(sample(9, 6), 491);  // line 7: trunc(6e-9 * 1e7 * 8192) = trunc(491.52)
  // The history has 1000 lines, so index 1000 is the first sample after its end and stays 0.
  EXPECT_EQ(sample(0, 1000), 0);
  const auto dt = kolva_test::split_lines(tree.read(base + ".dt01"));
  ASSERT_EQ(dt.size(), 11u);
  EXPECT_EQ(dt[0], " Time(sec)      TC1(C)");
  EXPECT_EQ(dt[1], "  1.00000    850.000");
  EXPECT_EQ(dt[10], " 10.00000    850.000");
  const auto d0 = kolva_test::split_lines(tree.read(base + ".d01"));
  ASSERT_EQ(d0.size(), 101u);
  EXPECT_EQ(d0[0], "  Time(sec)   TC1(C)  ");
  EXPECT_EQ(d0[100], " 10.00000    850.000");
}

TEST(AbaqusScript, NodeLinesAndAveragingLine) {
  kolva_test::TempTree tree;
  // read_in_odb takes no folder, so the fresh tree has to be set up before the call for the files
  // to land in it.
  calcbox::read_in_odb();
  const std::string nodes = tree.read("Data/SIMUL/FEM/READ_ODB/nodes_displacement.txt");
  const auto lines = kolva_test::split_lines(nodes);
  ASSERT_EQ(lines.size(), 2000u);
  EXPECT_EQ(lines[0], "xy1 = session.xyDataObjects['U:U2 PI: PART-1-1 N:    5596']");
  // Line k names node 5595 + k, so 2000 lines run from node 5596 to node 7595.
  EXPECT_EQ(lines[1999], "xy2000 = session.xyDataObjects['U:U2 PI: PART-1-1 N:    7595']");
  const std::string avg = tree.read("Data/SIMUL/FEM/READ_ODB/displ_averaging.txt");
  const auto one = kolva_test::split_lines(avg);
  ASSERT_EQ(one.size(), 1u);
  // Each entry takes 31 characters with its quotes, comma and blank. 2000 of them make 62000, less
  // the blank that is missing after the last comma.
  EXPECT_EQ(one[0].size(), 61999u);
  EXPECT_TRUE(one[0].starts_with("\"U:U2 PI: PART-1-1 N:   5596\", \"U:U2 PI: PART-1-1 N:   5597\", "));
  EXPECT_TRUE(one[0].ends_with("\"U:U2 PI: PART-1-1 N:   7595\","));
  // A second call must replace both files; appending to them would double their content.
  calcbox::read_in_odb();
  EXPECT_EQ(tree.read("Data/SIMUL/FEM/READ_ODB/nodes_displacement.txt"), nodes);
  EXPECT_EQ(tree.read("Data/SIMUL/FEM/READ_ODB/displ_averaging.txt"), avg);
}

}  // namespace
