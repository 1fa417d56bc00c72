// The TEXTURE menu answered from standard input without a display: its text,
// the conversions against values worked out by hand or by numpy, the
// orthogonality loops, the misorientation both ways, the pole-figure menu,
// the ODF sections and a walk through every item.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "console/calcbox_texture.h"
#include "console/calcbox_texture_prompts.h"
#include "console/module_select_menu.h"
#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "example_data/example_elastic.h"
#include "example_data/example_euler.h"
#include "console_test_support.h"

namespace {

using console_test::count;
using console_test::euler_fixture;
using console_test::kSep;
using console_test::texture;

using kolva_test::NoDisplay;
using kolva_test::run_fed;

namespace fs = std::filesystem;
using kolva_test::split_lines;
using kolva_test::TempTree;

// "-0.0000" and " 0.0000" are the same number: printed text is compared with
// negative zeros made positive.
std::string no_negative_zero(const std::string& s) {
  static const std::regex negzero(R"(-(0\.0+)(?![0-9]))");
  return std::regex_replace(s, negzero, " $1");
}

bool has_line(const std::string& out, const std::string& line) {
  for (const std::string& l : split_lines(no_negative_zero(out)))
    if (l == line) return true;
  return false;
}

// The numbers on the line that follows the first occurrence of label (words
// and brackets between them are passed over).
std::vector<double> numbers_after(const std::string& out, const std::string& label, std::size_t from = 0) {
  std::vector<double> v;
  const std::size_t p = out.find(label, from);
  if (p == std::string::npos) return v;
  const std::size_t start = p + label.size();
  const std::size_t e = out.find('\n', start);
  std::string rest = out.substr(start, e == std::string::npos ? std::string::npos : e - start);
  for (char& c : rest)
    if (std::string_view("[]()|<>:").find(c) != std::string_view::npos) c = ' ';
  std::istringstream in(rest);
  std::string word;
  while (in >> word) {
    char* end = nullptr;
    const double x = std::strtod(word.c_str(), &end);
    if (end && *end == '\0') v.push_back(x);
  }
  return v;
}

// A python 3 interpreter with numpy ("" when there is none).
std::string python_with_numpy() {
  for (const char* p : {"python3", "/usr/bin/python3"}) {
    int st = 0;
    (void)rt::run_capture({p, "-c", "import numpy"}, &st);
    if (st == 0) return p;
  }
  return "";
}

const std::string kTexture =
    "\n--- TEXTURE --------\n"
    " 1 - EULER ANGLES CONVERSION (CUBIC)\n\n"
    " 2 - MILLER INDICES TO EULER ANGLES\n\n"
    " 3 - RODRIGUES VECTOR TO EULER ANGLES\n\n"
    " 4 - QUATERNION TO EULER ANGLES\n\n"
    " 5 - ORIENTATION MATRIX TO EULER ANGLES\n\n"
    " 6 - ROTATION OF STIFFNESS TENSOR\n\n"
    " 7 - EULER ANGLES CONVERSION (HCP)\n\n"
    " 8 - MILLER-BRAVAIS INDICES TO EULER ANGLES (HCP)\n\n"
    " 9 - MISORIENTATION BETWEEN TWO GRAIN\n\n"
    " 10 - ORIENTATION OF GRAIN 2 FROM  MISORIENTATION + GRAIN 1\n\n"
    " 11 - PLOT POLE FIGURES \n\n"
    " 12 - PLOT ODF MAP\n\n"
    " 0 - EXIT\n\n"
    " SELECTION : ";

TEST(TextureMenu, TextAndAnswersThatShowItAgain) {
  EXPECT_EQ(calcbox::texture_menu_text(), kTexture);
  // 13: separator, menu again; "a": menu again without separator; -1 leaves.
  int mat = 1;
  double t = 300;
  const std::string out = run_fed("13\na\n-1\n", [&] { calcbox::calcul14b(mat, t, 0); });
  EXPECT_EQ(out, kTexture + kSep + kTexture + kTexture + kSep);
  EXPECT_EQ(run_fed("", [&] { calcbox::calcul14b(mat, t, 0); }), kTexture);
}

// Item 1 on the cube and Goss orientations: angles, Miller block, Rodrigues
// angle and quaternion as worked out by hand.
TEST(TextureMenu, CubicConversionOfCubeAndGoss) {
  TempTree tree;
  const NoDisplay nd;
  struct Case {
    const char* angles;
    std::vector<std::string> lines;
    double rod_angle, q0, q1;
  };
  const Case cases[] = {
      {"0 0 0",
       {"     Phi1 =    0.0", "     Phi  =    0.0", "     Phi2 =    0.0", "     Psi =    0.0",
        "     Theta  =    0.0", "     Phi =    0.0",
        "    Normalized :   (  0.0000  0.0000  1.0000 ) [  1.0000  0.0000  0.0000]",
        "    Integer form : (       0       0       1 ) [       1       0       0]",
        "    Angle (degree)=   0.00"},
       0.0, 1.0, 0.0},
      {"0 45 0",
       {"     Phi  =   45.0", "     Psi =  270.0", "     Theta  =   45.0", "     Phi =   90.0",
        "    Normalized :   (  0.0000  0.7071  0.7071 ) [  1.0000  0.0000  0.0000]",
        "    Integer form : (       0       1       1 ) [       1       0       0]",
        "    Angle (degree)=  45.00"},
       45.0, std::cos(std::numbers::pi / 8), std::sin(std::numbers::pi / 8)},
  };
  for (const Case& c : cases) {
    const std::string out = texture("1\n" + std::string(c.angles) + "\n");
    for (const std::string& l : c.lines) EXPECT_TRUE(has_line(out, l)) << c.angles << ": " << l << "\n" << out;
    const auto q = numbers_after(out, "# Quaternion  ---------------------------------\n    Exact form :   [");
    ASSERT_EQ(q.size(), 4u) << out;
    EXPECT_NEAR(std::fabs(q[0]), c.q0, 1e-5) << c.angles;
    EXPECT_NEAR(std::fabs(q[1]), c.q1, 1e-5) << c.angles;
    EXPECT_NEAR(std::fabs(q[2]) + std::fabs(q[3]), 0.0, 1e-5) << c.angles;
    EXPECT_TRUE(out.ends_with(kTexture + kSep)) << out;
    EXPECT_EQ(split_lines(tree.read("user/Vel_sing/tmp/PF_100.txt")).size(), 25u);
  }
  EXPECT_TRUE(fs::exists("user/cube_rep/gnucube.sh"));
  EXPECT_TRUE(fs::exists("user/cube_rep/gnulattice.sh"));
  EXPECT_TRUE(fs::exists("user/cube_rep/crystal.dat"));
  EXPECT_EQ(split_lines(tree.read("user/Vel_sing/tmp/PF_100.txt"))[0], " px, py, r, theta");
  EXPECT_EQ(numbers_after(tree.read("user/Vel_sing/tmp/PF_100.txt"), "theta\n").size(), 8u);
}

// Item 2: an orthogonal pair is accepted; a pair that is not is refused and
// the help and question come again; a scalar product of 0.00005 passes the
// tolerance, and the integer form truncates toward zero.
TEST(TextureMenu, MillerIndicesToEulerAngles) {
  std::string out = texture("2\n1 1 0 0 0 1\n");
  EXPECT_TRUE(has_line(out, "    Integer form : (       1       1       0 ) [       0       0       1]"));
  EXPECT_TRUE(has_line(out, "     Phi1 =   90.0")) << out;
  EXPECT_TRUE(has_line(out, "     Phi  =   90.0"));
  EXPECT_TRUE(has_line(out, "     Phi2 =   45.0"));
  EXPECT_EQ(count(out, "Vectors non-orthogonal"), 0u);

  out = texture("2\n1 1 0 1 0 0\n1 1 0 0 0 1\n");
  EXPECT_EQ(count(out, "  Vectors non-orthogonal \n"), 1u) << out;
  EXPECT_EQ(count(out, ">> Remarquable Texture components"), 2u);
  EXPECT_EQ(count(out, ">> Miller indice (hkl)[uvw]\n"), 2u);

  out = texture("2\n1.9 1.9 0 1 -0.99995 0\n");
  EXPECT_EQ(count(out, "Vectors non-orthogonal"), 0u) << out;
  EXPECT_TRUE(has_line(out, "    Integer form : (       1       1       0 ) [       1       0       0]")) << out;
}

TEST(TextureMenu, RodriguesAndQuaternionToEulerAngles) {
  const double t = std::tan(std::numbers::pi / 8);
  std::string out = texture("3\n" + rt::fmt("(F20.16)", t) + " 0 0\n");
  EXPECT_TRUE(has_line(out, "     Phi  =   45.0")) << out;
  out = texture("4\n0.9238795325 0.3826834324 0 0\n");
  EXPECT_TRUE(has_line(out, "     Phi  =   45.0")) << out;
  // The zero quaternion is no rotation: refused, then a real one.
  out = texture("4\n0 0 0 0\n1 0 0 0\n");
  EXPECT_EQ(count(out, "?? The quaternion 0 0 0 0 is no rotation"), 1u) << out;
  EXPECT_EQ(count(out, "NaN"), 0u);
}

// An unreadable answer inside an item is asked again after a "?? " line.
TEST(TextureMenu, UnreadableAnswerInsideAnItemIsAskedAgain) {
  const std::string out = texture("3\nabc\n0 0 0\n");
  EXPECT_EQ(count(out, "?? The answer cannot be read as 3 numbers: type it again.\n"), 1u) << out;
  EXPECT_EQ(count(out, ">> Rodrigues Vector :\n"), 2u);
  EXPECT_TRUE(out.ends_with(kTexture + kSep));
}

// Item 5 on the shipped matrix and on a general rotation prints the angles
// that numpy's evaluation of the same chain gives: axis and angle of the
// matrix, its quaternion, Bunge angles of the quaternion, and the inverse
// rotation (180 - phi2, Phi, 180 - phi1).
TEST(TextureMenu, OrientationMatrixAgainstNumpy) {
  TempTree tree;
  const std::string shipped = tree.read("user/Vel_sing/omatrix.txt");
  ASSERT_FALSE(shipped.empty()) << "the installation ships user/Vel_sing/omatrix.txt";
  // A general rotation: rows of g for (30, 50, 70) degrees, written column by column.
  const std::string general =
      "0.0180283112 -0.9006016232 0.4342447802\n"
      "0.7848738798 0.2813710468 0.5521663219\n"
      "-0.6193074800 0.3312068519 0.7122363631\n";
  const char* program = R"(
import sys, numpy as np
v = np.array(open(sys.argv[1]).read().split(), dtype=float)
m = v.reshape(3, 3).T            # the file holds the matrix column by column
w = np.arccos(np.clip((np.trace(m) - 1) / 2, -1, 1))
a = np.array([m[1,2] - m[2,1], m[2,0] - m[0,2], m[0,1] - m[1,0]])
a = a / np.linalg.norm(a) if np.linalg.norm(a) > 0 else np.array([0, 0, 1.0])
q = np.concatenate([[np.cos(w / 2)], np.sin(w / 2) * a])
q = q / np.linalg.norm(q)
W, X, Y, Z = q
r1 = np.arctan2(2 * (X * Z + W * Y), 2 * (W * X - Y * Z))
r2 = np.arccos(np.clip(W * W - X * X - Y * Y + Z * Z, -1, 1))
r3 = np.arctan2(2 * (X * Z - W * Y), 2 * (Y * Z + W * X))
print(*np.degrees([np.pi - r3, r2, np.pi - r1]))
)";
  const std::string python = python_with_numpy();
  ASSERT_FALSE(python.empty()) << "python3 with numpy is needed (scripts/setup.sh)";
  for (const std::string& content : {shipped, general}) {
    ASSERT_TRUE(rt::write_file("user/Vel_sing/omatrix.txt", content));
    int st = 0;
    const std::string expect_text =
        rt::run_capture({python, "-c", program, (tree.path() / "user/Vel_sing/omatrix.txt").string()}, &st);
    ASSERT_EQ(st, 0) << expect_text;
    std::istringstream in(expect_text);
    double e[3];
    in >> e[0] >> e[1] >> e[2];
    const std::string out = texture("5\n");
    const char* labels[] = {"     Phi1 = ", "     Phi  = ", "     Phi2 = "};
    for (int k = 0; k < 3; ++k) {
      const auto v = numbers_after(out, labels[k], out.find(">> Bunge Angle"));
      ASSERT_EQ(v.size(), 1u) << out;
      EXPECT_NEAR(v[0], e[k], 0.05 + 1e-9) << labels[k] << out;
    }
  }
  // The identity gives angles, not NaN.
  ASSERT_TRUE(rt::write_file("user/Vel_sing/omatrix.txt", "1 0 0\n0 1 0\n0 0 1\n"));
  const std::string identity = texture("5\n");
  EXPECT_EQ(count(identity, "NaN"), 0u);
  // A file saved with a byte-order mark reads as the same file.
  ASSERT_TRUE(rt::write_file("user/Vel_sing/omatrix.txt", "\xEF\xBB\xBF" "1 0 0\n0 1 0\n0 0 1\n"));
  EXPECT_EQ(texture("5\n"), identity);
  // Missing and short files: a line naming the file, back to the menu.
  ASSERT_TRUE(rt::write_file("user/Vel_sing/omatrix.txt", "1 0 0\n0 1 0\n"));
  std::string out = texture("5\n");
  EXPECT_NE(out.find("?? The orientation matrix file user/Vel_sing/omatrix.txt does not hold nine numbers"),
            std::string::npos)
      << out;
  EXPECT_TRUE(out.ends_with(kTexture + kSep));
  fs::remove("user/Vel_sing/omatrix.txt");
  out = texture("5\n5\n");
  EXPECT_EQ(count(out, "?? The orientation matrix file user/Vel_sing/omatrix.txt cannot be read"), 2u) << out;
}

// Item 6 alone changes the material and temperature, and they stay with the
// caller; the main menu hands material 1 again at the next visit.
TEST(TextureMenu, StiffnessRotationKeepsMaterialAndTemperature) {
  int mat = 1;
  double t = 300.0;
  const std::string out = run_fed("6\n2\n100\n0 0 0\n0\n", [&] { calcbox::calcul14b(mat, t, 0); });
  EXPECT_EQ(mat, 2);
  EXPECT_DOUBLE_EQ(t, 373.0);
  EXPECT_NE(out.find("#______Stiffness tensor (Unit : GPa)_____#"), std::string::npos);
  EXPECT_NE(out.find("#_____Wave Velocity (mm/us)______________#"), std::string::npos);

  (void)run_fed("2\n6\n2\n100\n0 0 0\n0\n0\n", module_select::main_menu);
  EXPECT_EQ(state_variables::mat, 2);
  (void)run_fed("2\n6\n2\n100\n0 0 0\n0\n2\n0\n0\n", module_select::main_menu);
  EXPECT_EQ(state_variables::mat, 1);
}

// Item 7: the printed c/a is the one used. At (0, 45, 0) the crystal normal
// along ND is (0, s, s) (s = 1/sqrt 2), RD is [1 0 0]; the Miller-Bravais
// plane is (-s/2, s, -s/2, c/a s) over its length, its normal has the fourth
// index times 3/2 (a/c)^2.
TEST(TextureMenu, HexagonalConversionUsesThePrintedRatio) {
  TempTree tree;
  const NoDisplay nd;
  const std::string out = texture("7\n0 45 0\n");
  EXPECT_NE(out.find("\n>> Ratio c/a = 1.6235\n"), std::string::npos) << out;
  const double ca = 1.6235, s = std::sqrt(0.5);
  const double n[4] = {-s / 2, s, -s / 2, ca * s};
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2] + n[3] * n[3]);
  const auto plane = numbers_after(out, "    Exact   form : Plane < ");
  ASSERT_EQ(plane.size(), 8u) << out;
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(plane[k], n[k] / len, 1e-4) << k;
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(plane[4 + k], n[k] / len, 1e-4) << k;
  EXPECT_NEAR(plane[7], 1.5 / (ca * ca) * n[3] / len, 1e-4);
  EXPECT_TRUE(fs::exists("user/cube_rep/gnuhcp.sh"));
  EXPECT_TRUE(fs::exists("user/cube_rep/crystalhcprot.dat"));
  EXPECT_TRUE(out.ends_with(kTexture + kSep));
}

// Item 8: (0 0 0 1)[2 -1 -1 0] is (0 0 1)[3 0 0]; (1 0 -1 0)[1 0 -1 0] is
// (1 0 0)[2 1 0] with scalar product 2, refused.
TEST(TextureMenu, MillerBravaisToEulerAngles) {
  TempTree tree;
  const NoDisplay nd;
  std::string out = texture("8\n0 0 0 1 2 -1 -1 0\n");
  EXPECT_TRUE(has_line(out, "    Integer form : (       0       0       1 ) [       3       0       0]")) << out;
  EXPECT_EQ(count(out, "Vectors non-orthogonal"), 0u);
  out = texture("8\n1 0 -1 0 1 0 -1 0\n0 0 0 1 2 -1 -1 0\n");
  EXPECT_TRUE(has_line(out, "   2.0000000000000000     ")) << out;
  EXPECT_EQ(count(out, "  Vectors non-orthogonal \n"), 1u);
  EXPECT_EQ(count(out, ">> Miller-Bravais indice <hkil>[uvtw]\n"), 2u);
}

struct Misorientation {
  double angle;
  std::vector<double> axis;
};

Misorientation item9(const std::string& g1, const std::string& g2) {
  const std::string out = texture("9\n" + g1 + "\n" + g2 + "\n");
  Misorientation m;
  const auto a = numbers_after(out, " angle: ");
  m.angle = a.empty() ? NAN : a[0];
  m.axis = numbers_after(out, " axis: ");
  return m;
}

double norm(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x * x;
  return std::sqrt(s);
}

// Item 9: the smallest angle of the cubic-equivalent misorientations; at 0 a
// unit axis, not NaN.
TEST(TextureMenu, MisorientationOfTwoGrains) {
  struct Case {
    const char *g1, *g2;
    double angle;
    std::vector<double> abs_axis;  // empty: any unit axis
  };
  const Case cases[] = {
      {"0 0 0", "30 0 0", 30, {0, 0, 1}},
      {"0 0 0", "60 0 0", 30, {0, 0, 1}},
      {"0 0 0", "0 0 0", 0, {}},
      {"0 0 0", "90 0 0", 0, {}},
  };
  for (const Case& c : cases) {
    const Misorientation m = item9(c.g1, c.g2);
    EXPECT_NEAR(m.angle, c.angle, 1e-9) << c.g2;
    ASSERT_EQ(m.axis.size(), 3u) << c.g2;
    EXPECT_NEAR(norm(m.axis), 1.0, 1e-12) << c.g2;
    for (std::size_t k = 0; k < c.abs_axis.size(); ++k) EXPECT_NEAR(std::fabs(m.axis[k]), c.abs_axis[k], 1e-9);
  }
}

// Item 10 builds grain 2 so that item 9 on grain 1 and grain 2 gives back the
// misorientation typed; its Miller question wants exact orthogonality.
TEST(TextureMenu, GrainTwoFromMisorientationInvertsItemNine) {
  struct Case {
    const char* misorientation;
    const char* grain1_miller;
    const char* grain1_euler;  // the same grain as Bunge angles for item 9
    double angle;
    std::vector<double> abs_axis;
  };
  const double r = 1 / std::sqrt(3.0);
  const Case cases[] = {
      {"1 1 1 60", "0 0 1 1 0 0", "0 0 0", 60, {r, r, r}},
      {"1 0 0 30", "0 1 1 1 0 0", "0 45 0", 30, {1, 0, 0}},
      // A grain 1 of no special symmetry (copper, (1 1 2)[1 1 -1]): a
      // product with G1 transposed no longer gives the same misorientation.
      {"1 1 1 60", "1 1 2 1 1 -1", "270 35.26438968275466 45", 60, {r, r, r}},
      {"1 0 0 30", "1 1 2 1 1 -1", "270 35.26438968275466 45", 30, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    const std::string out = texture("10\n" + std::string(c.misorientation) + "\n" + c.grain1_miller + "\n");
    const auto e = numbers_after(out, "Euler Bunge Angle (deg)\n");
    ASSERT_EQ(e.size(), 3u) << out;
    const std::string g2 = rt::fmt("(3F14.7)", e[0], e[1], e[2]);
    const Misorientation m = item9(c.grain1_euler, g2);
    EXPECT_NEAR(m.angle, c.angle, 1e-4) << c.misorientation;
    ASSERT_EQ(m.axis.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(std::fabs(m.axis[k]), c.abs_axis[k], 1e-4) << c.misorientation;
  }
  const std::string out = texture("10\n1 0 0 30\n1 1 0 1 -0.99995 0\n1 1 0 1 -1 0\n");
  EXPECT_EQ(count(out, "  Vectors non-orthogonal \n"), 1u) << out;
}

// Pole-figure menu: 0, 4, -1 and the hidden 3 return without a question;
// "Plot from" is asked again until 1 or 2; the point file holds 25 lines
// and is rewritten, not extended; a negative index gives "*" in its name.
TEST(TextureMenu, PoleFigureMenu) {
  TempTree tree;
  const NoDisplay nd;
  const std::string menu = " 1 - Plot Pole Figures\n\n 2 - Inverse Pole Figures\n\n 0 - Exit\n Selection : ";
  for (const char* a : {"0", "4", "-1", "3"}) {
    const std::string out = texture("11\n" + std::string(a) + "\n");
    EXPECT_EQ(out, kTexture + kSep + menu + kTexture + kSep) << a;
  }
  std::string out = texture("11\n1\n5\n1\n0 0 0\n1 0 0\n");
  EXPECT_EQ(count(out, " Plot from :"), 2u) << out;
  auto lines = split_lines(tree.read("user/Vel_sing/tmp/PF_100.txt"));
  ASSERT_EQ(lines.size(), 25u);
  // Cube orientation: every {100} pole at the centre or on an axis.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::istringstream in(lines[i]);
    double px, py;
    in >> px >> py;
    EXPECT_TRUE(std::fabs(px) < 1e-9 || std::fabs(py) < 1e-9) << lines[i];
  }
  EXPECT_TRUE(fs::exists(rt::scratch("gnu_scr/plotcalcul14c.sh")));
  out = texture("11\n2\n1 1 0 1 -1 0\n1 1 1\n11\n2\n1 1 0 1 -1 0\n1 1 1\n");
  EXPECT_EQ(split_lines(tree.read("user/Vel_sing/tmp/PF_111.txt")).size(), 25u);
  out = texture("11\n1\n2\n1 1 0 1 -1 0\n-1 1 1\n");
  EXPECT_EQ(split_lines(tree.read("user/Vel_sing/tmp/PF_*11.txt")).size(), 25u) << out;
}

// Item 12: 18 section files and the script; choosing nothing returns.
TEST(TextureMenu, OdfSectionMaps) {
  TempTree tree;
  const NoDisplay nd;
  tree.write("user/Vel_sing/small.txt", euler_fixture());
  const std::string out = texture("12\nsmall.txt\n1\n1\n");
  int sections = 0;
  for (int a = 0; a <= 85; a += 5)
    sections += fs::exists("user/Vel_sing/tmp/PHI2_" + rt::fmt("(I2)", a).substr(0, 2) + "_small.txt");
  EXPECT_EQ(sections, 18) << out;
  EXPECT_TRUE(fs::exists(rt::scratch("gnu_scr/plotcalcul14g.sh")));
  EXPECT_TRUE(out.ends_with(kTexture + kSep)) << out;
  // A name that does not exist is asked again; end of input there chooses nothing.
  const std::string none = texture("12\nmissing.txt\n");
  EXPECT_GE(count(none, ">> Enter a file name :"), 2u) << none;
}

// Typed angles and indices that are not finite are refused and asked again:
// no NaN or Infinity reaches a result.
TEST(TextureMenu, AnswersThatAreNotFiniteAreAskedAgain) {
  TempTree tree;
  const NoDisplay nd;
  struct Case {
    std::string input, said;
  };
  const Case cases[] = {{"1\n1e400 45 0\n0 45 0\n", "Infinity"},
                        {"8\nnan 0 0 1 2 -1 -1 0\n0 0 0 1 2 -1 -1 0\n", "NaN"},
                        {"2\n1 1 0 0 0 inf\n1 1 0 0 0 1\n", "Infinity"}};
  for (const Case& c : cases) {
    const std::string out = texture(c.input);
    EXPECT_NE(out.find("?? The answer holds " + c.said + ", not a finite number: it is not taken"),
              std::string::npos)
        << out;
    EXPECT_EQ(count(out, "NaN") + count(out, "Infinity"), 1u) << out;
    EXPECT_TRUE(out.ends_with(kTexture + kSep)) << out;
  }
}

// Item 12 on KOLVA's own files: a file the reader cannot take is named and
// the menu comes back; the example Goss texture lies on the sections; a
// uniform texture gets a colour range; "Figure saved" only for a saved jpeg.
TEST(TextureMenu, OdfMapOfTheShippedFilesAndAUniformTexture) {
  TempTree tree;
  const NoDisplay nd;
  for (const char* f : {example_data::kOdfExportFile, example_data::kEulerFile})
    fs::copy_file(fs::path(KOLVA_TREE_DIR) / "user/Vel_sing" / f, tree.path() / "user/Vel_sing" / f);
  std::string out = texture("12\n" + std::string(example_data::kOdfExportFile) + "\n");
  EXPECT_NE(
      out.find("line 5 cannot be read as four numbers (phi1, Phi, phi2, intensity): no ODF map is drawn."),
      std::string::npos)
      << out;
  EXPECT_TRUE(out.ends_with(kTexture + kSep)) << out;

  // Cell centres (phi2 = 2.5, 7.5, ...) lie on no section.
  std::string shifted = "h\nh\nh\nh\n";
  for (double p2 = 2.5; p2 < 90; p2 += 5) shifted += rt::list(10.0, 20.0, p2, 1.0) + "\n";
  tree.write("user/Vel_sing/shifted.txt", shifted);
  out = texture("12\nshifted.txt\n");
  EXPECT_NE(out.find("no orientation lies on the phi2 sections 0, 5, ..., 85 degrees: no ODF map is drawn."),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("Figure saved"), std::string::npos);
  EXPECT_TRUE(out.ends_with(kTexture + kSep)) << out;

  out = texture("12\n" + std::string(example_data::kEulerFile) + "\n1\n1\n");
  EXPECT_EQ(
      split_lines(tree.read("user/Vel_sing/tmp/PHI2_ 0_" + std::string(example_data::kEulerFile))).size(),
      5u + 18 * 18)
      << out;
  const fs::path jpeg =
      tree.path() / "user/Vel_sing" / ("Intensity_" + std::string(example_data::kEulerFile) + ".jpeg");
  std::error_code ec;
  EXPECT_EQ(out.find("Figure saved in") != std::string::npos, fs::exists(jpeg) && fs::file_size(jpeg, ec) > 0)
      << out;

  std::string uniform = "h\nh\nh\nh\n";
  for (int p2 = 0; p2 <= 85; p2 += 5)
    for (int p1 = 0; p1 <= 80; p1 += 20) uniform += rt::list(double(p1), 30.0, double(p2), 1.0) + "\n";
  tree.write("user/Vel_sing/uniform.txt", uniform);
  out = texture("12\nuniform.txt\n1\n1\n");
  EXPECT_NE(tree.read(rt::scratch("gnu_scr/plotcalcul14g.sh"))
                .find("set cbrange [     0.95000000:     1.05000000] "),
            std::string::npos);
  EXPECT_TRUE(out.ends_with(kTexture + kSep)) << out;
}

// Every item once, the pole menu both ways, 13 and 0: each comes back to the
// TEXTURE menu and writes the files it names.
TEST(TextureMenu, WalkThroughEveryItemWithoutDisplay) {
  TempTree tree;
  const NoDisplay nd;
  tree.write("user/Vel_sing/small.txt", euler_fixture());
  const std::string input =
      "1\n0 45 0\n"
      "2\n1 1 0 0 0 1\n"
      "3\n0 0 0\n"
      "4\n1 0 0 0\n"
      "5\n"
      "6\n1\n20\n0 45 0\n"
      "7\n0 45 0\n"
      "8\n0 0 0 1 2 -1 -1 0\n"
      "9\n0 0 0\n30 0 0\n"
      "10\n1 1 1 60\n0 0 1 1 0 0\n"
      "11\n1\n1\n0 0 0\n1 1 1\n"
      "11\n2\n1 1 0 1 -1 0\n1 1 0\n"
      "12\nsmall.txt\n1\n1\n"
      "13\n";
  const std::string out = texture(input);
  EXPECT_EQ(count(out, kTexture), 15u) << out;
  EXPECT_EQ(count(out, kTexture + kSep), 15u);
  EXPECT_TRUE(out.ends_with(kTexture + kSep));
  // The window figures, with no display, say so rather than blame gnuplot.
  EXPECT_GE(count(out, ">> The figure window cannot open: there is no display (DISPLAY is not set)"), 5u) << out;
  EXPECT_EQ(count(out, ">> Error : Gnuplot has encountered a problem"), 0u) << out;
  for (const std::string& f : std::initializer_list<std::string>{
           "user/Vel_sing/tmp/PF_100.txt", "user/Vel_sing/tmp/PF_111.txt", "user/Vel_sing/tmp/PF_110.txt",
           "user/cube_rep/gnucube.sh", "user/cube_rep/gnulattice.sh", "user/cube_rep/gnuhcp.sh",
           "user/cube_rep/hkl.dat", rt::scratch("gnu_scr/plotcalcul14c.sh"),
           rt::scratch("gnu_scr/plotcalcul14g.sh"), "user/Vel_sing/tmp/PHI2_85_small.txt"})
    EXPECT_TRUE(fs::exists(f)) << f;
}

// The end of input inside an orthogonality loop stops the program with a
// message and a non-zero status instead of asking for ever.
TEST(TextureMenu, EndOfInputInsideAnItemStopsTheProgram) {
  TempTree tree;
  const NoDisplay nd;
  fs::create_directories(tree.path() / "work");
  tree.write("option.txt", ">> Work directory: \r\n" + (tree.path() / "work").string() +
                               "\r\n>> Platform Windows 1 and Linux 2\r\n2\r\n");
  tree.write("answers.txt", "2\n2\n1 1 0 1 0 0\n");
  rt::RunOptions o;
  o.stdout_file = tree.path() / "out.txt";
  o.stderr_to_stdout = true;
  o.stdin_file = tree.path() / "answers.txt";
  o.cwd = tree.path();
  EXPECT_NE(rt::run({(fs::path(KOLVA_TREE_DIR) / "kolva_console").string()}, o), 0);
  const std::string out = tree.read("out.txt");
  EXPECT_NE(out.find("?? End of input: no answer to read. The program stops."), std::string::npos) << out;
}

}  // namespace
