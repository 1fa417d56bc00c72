// Unit-cell drawing files, written from the shipped templates in a fresh
// installation tree and checked against rotations built here from elementary
// passive rotations (g = Z(phi2) X(Phi) Z(phi1)).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "materials/texture_cell.h"
#include "rotation_reference.h"

using namespace texture;
namespace fs = std::filesystem;

namespace {

using namespace texture_ref;
using Table = std::vector<std::vector<double>>;

// Multiplies the matrix by a column vector. The rows of g are the new axes in old coordinates, so
// the result is the same vector expressed in the rotated frame.
std::array<double, 3> apply(const M3& g, double x, double y, double z) {
  return {g[0][0] * x + g[0][1] * y + g[0][2] * z, g[1][0] * x + g[1][1] * y + g[1][2] * z,
          g[2][0] * x + g[2][1] * y + g[2][2] * z};
}

// Turns each line into one row of numbers. An empty line would become an empty row and so change
// the row counts, and a token that does not begin as a number makes stod throw, which fails the
// test.
Table table(const std::string& text) {
  Table t;
  for (const std::string& line : kolva_test::split_lines(text)) {
    std::istringstream ls(line);
    std::vector<double> row;
    std::string tok;
    while (ls >> tok) row.push_back(std::stod(tok));
    t.push_back(row);
  }
  return t;
}

// Reads through the tree object, while other checks name the same files by relative path. The two
// agree as long as the temporary tree is the working directory.
std::string cell(const kolva_test::TempTree& tree, const std::string& name) {
  return tree.read("user/cube_rep/" + name);
}

}  // namespace

TEST(TextureCell, TranrotAndRotatedBase) {
  const M3 g = bunge(0.3, 0.7, 1.1);
  Vec3 v2;
  tranrot(Vec3{0.2, -1.0, 0.5}, v2, 0.3, 0.7, 1.1);
  const auto want = apply(g, 0.2, -1.0, 0.5);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(v2(i + 1), want[i], 1e-14);
  Vec3 x, y, z, xr, yr, zr;
  // With all angles zero the rotated base must coincide with the unrotated one.
  rotatebase(0, 0, 0, x, y, z, xr, yr, zr);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(xr(i), x(i), 1e-15);
    EXPECT_NEAR(yr(i), y(i), 1e-15);
    EXPECT_NEAR(zr(i), z(i), 1e-15);
  }
  rotatebase(0.3, 0.7, 1.1, x, y, z, xr, yr, zr);
  // The third column of g is the image of (0, 0, 1), so this fixes both the direction of the
  // rotation and the order of the angles.
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(zr(i), g[static_cast<std::size_t>(i - 1)][2], 1e-14);
}

TEST(TextureCell, ShippedTemplatesHoldTheNamedGeometry) {
  kolva_test::TempTree tree;
  const Table sample = table(cell(tree, "sample.dat")), atoms = table(cell(tree, "atomfcc.dat")),
              diag = table(cell(tree, "diagfcc.dat")), prism = table(cell(tree, "crystalhcp.dat")),
              hatoms = table(cell(tree, "atomhcp.dat")), hdiag = table(cell(tree, "diaghcp.dat"));
  // The counts follow from the geometry. A cube has 12 edges, 8 corner plus 6 face-centre atoms,
  // and 2 diagonals on each of 6 faces. The hexagonal prism has 6 + 6 + 6 edges, and its cell has
  // 12 corner, 2 basal-centre and 3 inner atoms.
  ASSERT_EQ(sample.size(), 12u);
  ASSERT_EQ(atoms.size(), 14u);
  ASSERT_EQ(diag.size(), 12u);
  ASSERT_EQ(prism.size(), 18u);
  ASSERT_EQ(hatoms.size(), 17u);
  ASSERT_EQ(hdiag.size(), 9u);
  // Columns 0 to 2 hold a starting point and columns 3 to 5 the vector drawn from it, so the
  // length comes from the last three.
  for (const auto& e : sample) EXPECT_DOUBLE_EQ(std::hypot(e[3], e[4], e[5]), 1.0);  // cube edges
  for (const auto& d : diag)
    EXPECT_DOUBLE_EQ(std::hypot(d[3], d[4], d[5]), std::sqrt(2.0));  // face diagonals
  // The hexagon has unit edges; its basal edges close.
  double sx = 0, sy = 0;
  // The first six rows must be one basal ring, since their vectors have to add up to zero. A
  // change in the row order of the template would break this check.
  for (int q = 0; q < 6; ++q) {
    EXPECT_NEAR(std::hypot(prism[q][3], prism[q][4]), 1.0, 1e-4);
    sx += prism[q][3];
    sy += prism[q][4];
  }
  EXPECT_NEAR(sx, 0.0, 1e-12);
  EXPECT_NEAR(sy, 0.0, 1e-12);
}

TEST(TextureCell, CubicCellAtTheOriginRepeatsItsTemplates) {
  kolva_test::TempTree tree;
  const Table sample = table(cell(tree, "sample.dat"));
  const Table diag = table(cell(tree, "diagfcc.dat"));
  // Zero angles make the rotation the identity, so each output can be compared directly with its
  // template.
  cuberep(0, 0, 0, Vec3{1, 1, 0}, Vec3{0, 0, 1});
  const Table crystal = table(cell(tree, "crystal.dat"));
  const Table diagrot = table(cell(tree, "diagfccrot.dat"));
  // atomfcc.dat is both input and output of cuberep: columns 0 to 2 keep the template position and
  // columns 3 to 5 receive the rotated one.
  const Table atoms = table(cell(tree, "atomfcc.dat"));
  ASSERT_EQ(crystal.size(), 12u);
  ASSERT_EQ(diagrot.size(), 12u);
  ASSERT_EQ(atoms.size(), 14u);
  for (std::size_t m = 0; m < 12; ++m)
    for (std::size_t c = 0; c < 6; ++c) {
      EXPECT_NEAR(crystal[m][c], sample[m][c], 1e-15);
      EXPECT_NEAR(diagrot[m][c], diag[m][c], 1e-7);
    }
  for (const auto& a : atoms) {
    ASSERT_EQ(a.size(), 6u);
    for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(a[c + 3], a[c], 1e-7);
  }
  // Both rows start at the origin. The plane normal keeps the length it was given, (1, 1, 0) and
  // not a unit vector.
  const std::vector<double> hkl{0, 0, 0, 1, 1, 0}, uvw{0, 0, 0, 0, 0, 1};
  const Table h = table(cell(tree, "hkl.dat")), u = table(cell(tree, "uvw.dat"));
  ASSERT_EQ(h.size(), 1u);
  ASSERT_EQ(u.size(), 1u);
  for (std::size_t c = 0; c < 6; ++c) {
    EXPECT_NEAR(h[0][c], hkl[c], 1e-15);
    EXPECT_NEAR(u[0][c], uvw[c], 1e-15);
  }
}

TEST(TextureCell, CubicCellInAGeneralOrientation) {
  kolva_test::TempTree tree;
  const Table sample = table(cell(tree, "sample.dat"));
  // Read before the call, because cuberep rewrites this file.
  const Table atoms0 = table(cell(tree, "atomfcc.dat"));
  const double p1 = 0.3, p = 0.7, p2 = 1.1;
  const M3 g = bunge(p1, p, p2);
  cuberep(p1, p, p2, Vec3{0, 1, 1}, Vec3{1, 0, 0});
  // The raw text is kept as well as the parsed table, so that the repeated call below can be
  // compared byte for byte.
  const std::string first = cell(tree, "atomfcc.dat");
  const Table crystal = table(cell(tree, "crystal.dat"));
  for (std::size_t m = 0; m < 12; ++m) {
    // The starting point and the edge vector turn with the same matrix and no shift is added, so
    // the cube rotates about the origin.
    const auto a = apply(g, sample[m][0], sample[m][1], sample[m][2]);
    const auto d = apply(g, sample[m][3], sample[m][4], sample[m][5]);
    for (std::size_t c = 0; c < 3; ++c) {
      EXPECT_NEAR(crystal[m][c], a[c], 1e-14);
      EXPECT_NEAR(crystal[m][c + 3], d[c], 1e-14);
    }
  }
  const Table atoms = table(first);
  for (std::size_t m = 0; m < 14; ++m) {
    const auto r = apply(g, atoms0[m][0], atoms0[m][1], atoms0[m][2]);
    for (std::size_t c = 0; c < 3; ++c) {
      EXPECT_EQ(atoms[m][c], atoms0[m][c]);  // the template stays in front
      EXPECT_NEAR(atoms[m][c + 3], r[c], 1e-7);
    }
  }
  const auto n = apply(g, 0, 1, 1);
  const Table hkl = table(cell(tree, "hkl.dat"));
  EXPECT_NEAR(hkl[0][5], n[2], 1e-14);
  // A second call with the same angles writes the same files.
  cuberep(p1, p, p2, Vec3{0, 1, 1}, Vec3{1, 0, 0});
  // Equal bytes show that the second run started again from the template columns. Had it used the
  // rotated ones, the atoms would have been turned twice.
  EXPECT_EQ(cell(tree, "atomfcc.dat"), first);
  EXPECT_FALSE(fs::exists("user/cube_rep/atomfcc.dat.new"));
}

TEST(TextureCell, HexagonalCellIsCentredAndRotated) {
  kolva_test::TempTree tree;
  // Read before the first call, as hcprep writes the rotated positions into this same file.
  const Table atoms0 = table(cell(tree, "atomhcp.dat"));
  hcprep(0, 0, 0, Vec3{0, 0, 1}, Vec3{1, 0, 0});
  const Table prism = table(cell(tree, "crystalhcprot.dat"));
  ASSERT_EQ(prism.size(), 18u);
  ASSERT_EQ(table(cell(tree, "diaghcprot.dat")).size(), 9u);
  ASSERT_EQ(table(cell(tree, "atomhcp.dat")).size(), 17u);
  // Centred on the c axis: every corner one edge length from it.
  for (const auto& e : prism) EXPECT_NEAR(std::hypot(e[0], e[1]), 1.0, 1e-4);
  // The basal diagonals pass through the axis.
  for (const auto& d : table(cell(tree, "diaghcprot.dat"))) {
    // The sides of the triangle at half height do not cross the axis, so the midpoint check would
    // fail for them. The basal rows lie outside this height range.
    if (d[2] > 0.5 && d[2] < 1.0) continue;  // the mid-plane triangle
    // The start plus half the vector is the midpoint of the diagonal, which has to sit at x = y =
    // 0.
    EXPECT_NEAR(d[0] + d[3] / 2, 0.0, 1e-4);
    EXPECT_NEAR(d[1] + d[4] / 2, 0.0, 1e-4);
  }
  // In a general orientation the atoms are rotated about the origin.
  const M3 g = bunge(1.0, 0.5, -0.2);
  // This call works on the atom file that the first call rewrote. The result still matches the
  // original positions because their columns were kept.
  hcprep(1.0, 0.5, -0.2, Vec3{0, 0, 1}, Vec3{1, 0, 0});
  const Table atoms = table(cell(tree, "atomhcp.dat"));
  for (std::size_t m = 0; m < 17; ++m) {
    const auto r = apply(g, atoms0[m][0], atoms0[m][1], atoms0[m][2]);
    for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(atoms[m][c + 3], r[c], 1e-6);
  }
}

TEST(TextureCell, ScaledLattice) {
  kolva_test::TempTree tree;
  const Table atoms0 = table(cell(tree, "atomfcc.dat"));
  const M3 g = bunge(0.4, 0.2, 0.9);
  lattice(0.4, 0.2, 0.9);
  const Table atoms = table(cell(tree, "lat_atomfcc.dat"));
  const Table edges = table(cell(tree, "lattice.dat"));
  // Three cells of scale 1, 2 and 3 are written one after the other: 3 * 14 = 42 atoms and 3 * 12
  // = 36 edges. The block of scale s starts at row 14 * (s - 1), so scale 2 begins at row 14.
  ASSERT_EQ(atoms.size(), 42u);
  ASSERT_EQ(edges.size(), 36u);
  for (int s = 1; s <= 3; ++s)
    for (std::size_t m = 0; m < 14; ++m) {
      const auto r = apply(g, s * atoms0[m][0], s * atoms0[m][1], s * atoms0[m][2]);
      for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(atoms[14 * (s - 1) + m][c], r[c], 1e-6);
    }
  // A rotation keeps lengths, so the first edge of each block of 12 rows must be as long as its
  // scale.
  for (int s = 1; s <= 3; ++s)
    EXPECT_NEAR(std::hypot(edges[12 * (s - 1)][3], edges[12 * (s - 1)][4], edges[12 * (s - 1)][5]), s, 1e-6);
}

TEST(TextureCell, MissingTemplateWritesNothing) {
  kolva_test::TempTree tree;
  // With this one template gone, cuberep must stop before its first write. The other templates are
  // intact, so reading and writing them one by one would leave partial results behind.
  fs::remove("user/cube_rep/diagfcc.dat");
  const std::string atoms = cell(tree, "atomfcc.dat");
  kolva_test::CaptureStdout cap;
  cuberep(0.1, 0.2, 0.3, Vec3{0, 0, 1}, Vec3{1, 0, 0});
  const std::string out = cap.finish();
  // A missing file is reported like an empty one, as 0 entries.
  EXPECT_NE(out.find("./user/cube_rep/diagfcc.dat ends after 0 entries; 12 are needed."), std::string::npos)
      << out;
  EXPECT_FALSE(fs::exists("user/cube_rep/crystal.dat"));
  EXPECT_FALSE(fs::exists("user/cube_rep/hkl.dat"));
  // The atom file is the one template that a run overwrites, so its text has to be unchanged after
  // a refused run.
  EXPECT_EQ(cell(tree, "atomfcc.dat"), atoms);
  // A short template likewise.
  tree.write("user/cube_rep/diaghcp.dat", "0 0 0 1 1 0\n0 0 0 1 x 0\n");
  kolva_test::CaptureStdout cap2;
  hcprep(0.1, 0.2, 0.3, Vec3{0, 0, 1}, Vec3{1, 0, 0});
  const std::string out2 = cap2.finish();
  EXPECT_NE(out2.find("diaghcp.dat: line 2 cannot be read as 6 numbers."), std::string::npos) << out2;
  EXPECT_FALSE(fs::exists("user/cube_rep/crystalhcprot.dat"));
  // A number that is not finite is no coordinate.
  tree.write("user/cube_rep/diaghcp.dat", "0 0 0 1 1 0\nNaN 0 0 1 1 0\n");
  // NaN gets a message of its own, with the word finite: it can be read as a number and is refused
  // by a separate test.
  kolva_test::CaptureStdout cap3;
  hcprep(0.1, 0.2, 0.3, Vec3{0, 0, 1}, Vec3{1, 0, 0});
  const std::string out3 = cap3.finish();
  EXPECT_NE(out3.find("diaghcp.dat: line 2 cannot be read as 6 finite numbers."), std::string::npos) << out3;
  EXPECT_FALSE(fs::exists("user/cube_rep/crystalhcprot.dat"));
}
