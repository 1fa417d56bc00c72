// Directional elasticity and crystal wave modes, checked against the closed
// forms of cubic crystals: the Christoffel velocities of iron along [100],
// [110] and [111], the directional Young's modulus, shear modulus and Poisson
// ratio from the cubic compliances, and the isotropic limit. The console
// tables are checked line by line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "materials/texture_elastic.h"
#include "materials/texture_elastic_report.h"
#include "rotation_reference.h"
#include "texture_test_helpers.h"

using namespace texture;

namespace {

using kolva_test::split_lines;

// Iron-like single crystal (Pa) and density (kg/m^3).
constexpr double C11 = 231.4e9, C12 = 134.7e9, C44 = 116.4e9, kRho = 7874.0;

using texture_ref::cubic;

// Cubic compliances.
struct Compliance {
  double s11, s12, s44;
};
// Inverts the cubic stiffness in closed form. For the iron constants d = 96.7e9 * 500.8e9, which
// gives s11 of about 7.56e-12 and s12 of about -2.78e-12. It needs c11 different from c12 and a
// non-zero c44.
Compliance compliance(double c11, double c12, double c44) {
  const double d = (c11 - c12) * (c11 + 2 * c12);
  return {(c11 + c12) / d, -c12 / d, 1 / c44};
}
// Works for unit vectors and always uses the iron constants, so it can be compared only with a
// stiffness built from them. Along a cube axis the products vanish and the result is 1/s11. Along
// [111] their sum is 1/3, the stiffest direction of this crystal.
double young_closed(const Vec3& d) {
  const Compliance s = compliance(C11, C12, C44);
  const double l = d(1), m = d(2), n = d(3);
  return 1 / (s.s11 - 2 * (s.s11 - s.s12 - s.s44 / 2) * (l * l * m * m + m * m * n * n + n * n * l * l));
}

using texture_test::unit;

double dot(const Vec3& a, const Vec3& b) { return a(1) * b(1) + a(2) * b(2) + a(3) * b(3); }

// The members run in step: vp, p and v1 belong to the P wave, vs1, s1 and v2 to the faster shear
// wave, vs2, s2 and v3 to the slower one. p, s1 and s2 are rho v^2 and so have the unit of a
// stiffness.
struct Wave {
  double vp, vs1, vs2, p, s1, s2;
  Vec3 v1, v2, v3;
};
// Builds the Christoffel tensor for one direction and solves it for its three modes with the
// density of iron. The tensor is quadratic in the direction, so callers pass unit vectors.
Wave modes(const Mat6& stif, const Vec3& dir) {
  Mat3 cris;
  christoffeltensor(stif, dir, cris);
  Wave w{};
  velcris(cris, kRho, w.vp, w.vs1, w.vs2, w.v1, w.v2, w.v3, w.p, w.s1, w.s2);
  return w;
}

// Formats expected numbers with the printf patterns of the tables, so rounding and padding can be
// compared as text. Results longer than 63 characters would be cut.
std::string f(const char* pattern, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, v);
  return buf;
}

}  // namespace

TEST(TextureElastic, ChristoffelVelocitiesOfIronAlongCubeFaceAndBodyDiagonals) {
  const Mat6 c = cubic(C11, C12, C44);
  struct Case {
    Vec3 dir;
    double p, s1, s2;  // rho v^2 of P, S1, S2
    Vec3 pol_s2;       // polarisation of the slow shear wave (0 when degenerate)
  };
  // In GPa the expected P, S1 and S2 values are 231.4, 116.4, 116.4 along [100], then 299.45,
  // 116.4, 48.35 along [110], and 322.13, 71.03, 71.03 along [111].
  const Case cases[] = {
      {unit(1, 0, 0), C11, C44, C44, Vec3{0, 0, 0}},
      {unit(1, 1, 0), (C11 + C12 + 2 * C44) / 2, C44, (C11 - C12) / 2, unit(1, -1, 0)},
      {unit(1, 1, 1), (C11 + 2 * C12 + 4 * C44) / 3, (C11 - C12 + C44) / 3, (C11 - C12 + C44) / 3,
       Vec3{0, 0, 0}},
  };
  for (const Case& k : cases) {
    const Wave w = modes(c, k.dir);
    EXPECT_NEAR(w.p, k.p, 1e-6 * k.p);
    EXPECT_NEAR(w.s1, k.s1, 1e-6 * k.p);
    EXPECT_NEAR(w.s2, k.s2, 1e-6 * k.p);
    EXPECT_NEAR(w.vp, std::sqrt(k.p / kRho), 1e-6);
    EXPECT_NEAR(w.vs1, std::sqrt(k.s1 / kRho), 1e-6);
    EXPECT_NEAR(w.vs2, std::sqrt(k.s2 / kRho), 1e-6);
    EXPECT_GE(w.vp, w.vs1);
    EXPECT_GE(w.vs1, w.vs2);
    // Pure modes along these axes: P polarised along the propagation, the
    // three polarisations orthonormal.
    EXPECT_NEAR(std::fabs(dot(w.v1, k.dir)), 1.0, 1e-12);
    // Where both shear values coincide, any perpendicular pair in their plane is a valid answer.
    // That is why orthogonality is checked in each case, but a definite shear direction just for
    // [110].
    EXPECT_NEAR(dot(w.v1, w.v2), 0.0, 1e-12);
    EXPECT_NEAR(dot(w.v1, w.v3), 0.0, 1e-12);
    EXPECT_NEAR(dot(w.v2, w.v3), 0.0, 1e-12);
    EXPECT_NEAR(dot(w.v3, w.v3), 1.0, 1e-12);
    // The first component doubles as the flag for a known polarisation, so a new case needs a
    // non-zero one there to be checked. The absolute value is taken because the sign of an
    // eigenvector is arbitrary.
    if (k.pol_s2(1) != 0) {
      EXPECT_NEAR(std::fabs(dot(w.v3, k.pol_s2)), 1.0, 1e-12);
    }
  }
  // Along [100] the matrix is diag(C11, C44, C44).
  Mat3 cris;
  christoffeltensor(c, Vec3{1, 0, 0}, cris);
  // Exact comparison works because the direction has a single component equal to 1, which leaves
  // the constants unrounded.
  EXPECT_EQ(cris(1, 1), C11);
  EXPECT_EQ(cris(2, 2), C44);
  EXPECT_EQ(cris(3, 3), C44);
  EXPECT_EQ(cris(1, 2), 0.0);
}

TEST(TextureElastic, DirectionalModuliOfIron) {
  const Mat6 c = cubic(C11, C12, C44);
  double e = 0;
  // The last two directions have no special symmetry, so an error that cancels along the axes and
  // diagonals would show here.
  for (const Vec3& d : {unit(1, 0, 0), unit(1, 1, 1), unit(1, 1, 0), unit(1, 2, 3), unit(-2, 0.5, 1)}) {
    youngmod(c, d, e);
    EXPECT_NEAR(e, young_closed(d), 1e-9 * e);
  }
  youngmod(c, unit(1, 0, 0), e);
  // Fixed figures back up the closed form, which could otherwise share a mistake with the code.
  // With s11 - s12 - s44/2 = 6.046e-12, 1/E along [111] is 7.560e-12 - 4.031e-12 = 3.529e-12,
  // hence 283.34 GPa.
  EXPECT_NEAR(e * 1e-9, 132.28, 0.005);
  youngmod(c, unit(1, 1, 1), e);
  EXPECT_NEAR(e * 1e-9, 283.34, 0.005);
  youngmod(c, unit(1, 1, 0), e);
  EXPECT_NEAR(e * 1e-9, 220.41, 0.005);

  double g = 0;
  // For a cube plane sheared along a cube axis the anisotropy sum is zero, so G is simply C44.
  shearmod(c, Vec3{1, 0, 0}, Vec3{0, 1, 0}, g);
  EXPECT_NEAR(g, C44, 1e-6 * C44);
  // The direction lies in the plane, since 1 - 1 + 0 = 0. The sum is 1/2 * 1/3 + 1/2 * 1/3 = 1/3,
  // so 1/G is about 8.591e-12 + 8.061e-12, or 60.05 GPa.
  shearmod(c, unit(1, 1, 0), unit(1, -1, 1), g);
  const Compliance s = compliance(C11, C12, C44);
  // 1/G = S44 + 4 (S11 - S12 - S44/2) (h1^2 u1^2 + h2^2 u2^2 + h3^2 u3^2), here the sum is 1/3.
  EXPECT_NEAR(g, 1 / (s.s44 + 4 * (s.s11 - s.s12 - s.s44 / 2) / 3), 1e-9 * g);
  EXPECT_NEAR(g * 1e-9, 60.05, 0.005);

  double nu = 0;
  poissonra(c, Vec3{1, 0, 0}, Vec3{0, 1, 0}, nu);
  EXPECT_NEAR(nu, -s.s12 / s.s11, 1e-12);
  EXPECT_NEAR(nu, 0.3679, 5e-5);
}

TEST(TextureElastic, IsotropicLimit) {
  const double lam = 110e9, mu = 80e9, rho = 7800;
  // With C11 = lam + 2 mu = 270e9 the difference C11 - C12 equals 2 C44, the condition for
  // isotropy. Each direction must then give E = 80 * 490 / 190, about 206.3 GPa, with velocities
  // of about 5883 and 3203 m/s.
  const Mat6 c = cubic(lam + 2 * mu, lam, mu);
  const double e_iso = mu * (3 * lam + 2 * mu) / (lam + mu);
  for (const Vec3& d : {unit(1, 0, 0), unit(1, 1, 1), unit(0.3, -0.5, 2)}) {
    double e = 0;
    youngmod(c, d, e);
    EXPECT_NEAR(e, e_iso, 1e-9 * e_iso);
    Mat3 cris;
    christoffeltensor(c, d, cris);
    double vp = 0, vs1 = 0, vs2 = 0, p = 0, s1 = 0, s2 = 0;
    Vec3 v1, v2, v3;
    velcris(cris, rho, vp, vs1, vs2, v1, v2, v3, p, s1, s2);
    EXPECT_NEAR(vp, std::sqrt((lam + 2 * mu) / rho), 1e-6);
    EXPECT_NEAR(vs1, std::sqrt(mu / rho), 1e-6);
    EXPECT_NEAR(vs2, std::sqrt(mu / rho), 1e-6);
  }
}

TEST(TextureElastic, TensorFormsAndAxisModulus) {
  Mat6 v = matprop::zero66();
  // Each entry spells its own position, so 46 can come only from row 4, column 6. The matrix is
  // not symmetric, which exposes swapped rows and columns: 15 against 51.
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) v(i, j) = 10 * i + j;
  Tensor4 c, s;
  subnot(v, c);
  subnotcom(v, s);
  EXPECT_EQ(c(1, 1, 2, 2), 12.0);
  // The index pairs 23, 13 and 12 stand for rows 4, 5 and 6, in either order, so (2,3,1,2) and
  // (3,2,2,1) both read entry (4,6).
  EXPECT_EQ(c(2, 3, 1, 2), 46.0);
  EXPECT_EQ(c(3, 2, 2, 1), 46.0);
  EXPECT_EQ(s(1, 1, 2, 2), 12.0);
  // The compliance form halves an entry once for each shear pair: 15/2 with one pair, 64/4 with
  // two.
  EXPECT_EQ(s(1, 1, 1, 3), 15.0 / 2);
  EXPECT_EQ(s(1, 3, 1, 1), 51.0 / 2);
  EXPECT_EQ(s(1, 2, 2, 3), 64.0 / 4);

  double vp = 0;
  crisillu2(cubic(C11, C12, C44), kRho, vp, 2);
  // Despite the name vp, the result is rho v^2 and not a velocity, hence the comparison with C11.
  EXPECT_NEAR(vp, C11, 1e-6 * C11);
  // Axis numbers run from 1 to 3, and 4 must give NaN instead of a plausible number.
  crisillu2(cubic(C11, C12, C44), kRho, vp, 4);
  EXPECT_TRUE(std::isnan(vp));

  Mat6 out;
  comptrik(v, out);
  // The summands again name their entries: 11, 61 and 41 are the first column of rows 1, 6 and 4,
  // which gives -9.
  EXPECT_EQ(out(1, 1), 11.0 - 61 + 41);
  EXPECT_EQ(out(3, 1), 31.0 - 15 + 36 - 34);
  EXPECT_EQ(out(6, 6), 66.0 + 2 * 65 + 64);
  EXPECT_EQ(out(4, 5), 0.0);
  EXPECT_EQ(out(1, 4), 0.0);
  // Nothing is checked about this call except that it returns.
  texcompos();
}

TEST(TextureElasticReport, YoungAndPoissonTables) {
  const Mat6 r = cubic(C11, C12, C44);
  const Mat6 h = cubic(2 * C11, 2 * C12, 2 * C44);  // moduli doubled, ratios kept
  const Mat6 v = cubic(300e9, 100e9, 100e9);        // isotropic
  const double ex = young_closed(Vec3{1, 0, 0}) * 1e-9;
  {
    kolva_test::CaptureStdout cap;
    // Mode 0 prints the first matrix alone, while mode 1 below prints all three side by side in
    // the order r, h, v.
    dispyoung(r, h, v, 0);
    const auto l = split_lines(cap.finish());
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[0], "#                                        #");
    EXPECT_EQ(l[1], "#______Young modulus (GPA)_______________#");
    EXPECT_EQ(l[3], "#     X(TD)  |     Y(RD)   |    Z(ND)    #");
    EXPECT_EQ(l[4], "#------------|-------------|-------------#");
    const std::string x = f("%8.3f", ex);
    EXPECT_EQ(l[5], "#  " + x + "  |  " + x + "   | " + x + "    #");
  }
  {
    kolva_test::CaptureStdout cap;
    dispyoung(r, h, v, 1);
    const auto l = split_lines(cap.finish());
    ASSERT_EQ(l.size(), 6u);
    // Three blocks of 40 characters and the four # signs around them make 124.
    for (const auto& s : l) EXPECT_EQ(s.size(), 124u);
    EXPECT_EQ(l[1], "#______Young modulus (GPA)_______________#" + std::string(40, '_') + "#" +
                        std::string(40, '_') + "#");
    // The isotropic block is worked out as C11 - 2 C12^2 / (C11 + C12) = 300 - 20000 / 400 = 250
    // GPa. The doubled stiffness simply doubles Young's modulus.
    const std::string x = f("%8.3f", ex), x2 = f("%8.3f", 2 * ex),
                      xv = f("%8.3f", 300.0 - 2 * 100 * 100 / 400.0);
    EXPECT_EQ(l[5], "#  " + x + "  |  " + x + "   | " + x + "    " + "#  " + x2 + "  |  " + x2 + "   | " +
                        x2 + "    " + "#  " + xv + "  |  " + xv + "   | " + xv + "    #");
  }
  {
    kolva_test::CaptureStdout cap;
    disppois(r, h, v, 0);
    const auto l = split_lines(cap.finish());
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[1], "#______Anisotropic Poisson Ratio_________#");
    EXPECT_EQ(l[3], "#    nu(X,Y) |    nu(X,Z)  |   nu(Y,Z)   #");
    const Compliance s = compliance(C11, C12, C44);
    // By cubic symmetry the three axis pairs share one ratio, so the same text is expected in each
    // column.
    const std::string n = f("%8.4f", -s.s12 / s.s11);
    EXPECT_EQ(l[5], "#  " + n + "  |  " + n + "   | " + n + "    #");
  }
  {
    kolva_test::CaptureStdout cap;
    // Modes other than 0 and 1 must print nothing at all, not even the heading.
    dispyoung(r, h, v, 2);
    disppois(r, h, v, -1);
    crisillu(r, h, v, kRho, 3);
    EXPECT_EQ(cap.finish(), "");
  }
}

TEST(TextureElasticReport, ShearLine) {
  kolva_test::CaptureStdout cap;
  dispshear(cubic(C11, C12, C44));
  const auto l = split_lines(cap.finish());
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], "");
  EXPECT_EQ(l[1], ">> Shear Modulus -------------------------------------");
  EXPECT_EQ(l[2], "");
  EXPECT_EQ(l[3], " Shear plan (1,1,0), Shear direction [1,-1,1]  G =   60.05GPa");
}

TEST(TextureElasticReport, CrystalWaveReport) {
  const Mat6 r = cubic(C11, C12, C44);
  std::vector<std::string> narrow, wide;
  {
    kolva_test::CaptureStdout cap;
    // Mode 0 reports one crystal in a single block. Below, an isotropic second matrix makes the
    // middle block differ from its neighbours, so blocks in the wrong order would be noticed.
    crisillu(r, r, r, kRho, 0);
    narrow = split_lines(cap.finish());
  }
  {
    kolva_test::CaptureStdout cap;
    crisillu(r, cubic(300e9, 100e9, 100e9), r, kRho, 1);
    wide = split_lines(cap.finish());
  }
  // Christoffel 3 + 3 x 4, polarisations 3 + 3 x 7, eigenvalues and velocities 5 + 3 x 2 each.
  ASSERT_EQ(narrow.size(), 61u);
  ASSERT_EQ(wide.size(), 61u);
  for (const auto& s : narrow) EXPECT_EQ(s.size(), 42u) << s;
  for (const auto& s : wide) EXPECT_EQ(s.size(), 124u) << s;

  EXPECT_EQ(narrow[1], "#______Christoffel tensor_(*1e-9)________#");
  EXPECT_EQ(narrow[3], "#------- X (RD)--------------------------#");
  EXPECT_EQ(narrow[4], "#       |" + f("%8.3f", 231.4) + f("%8.3f", 0) + f("%8.3f", 0) + " |      #");
  EXPECT_EQ(narrow[16], "#_____ EigenVectors - Polarization ______#");
  EXPECT_EQ(narrow[18], "#------- X (RD) P-Wave S1-Wave, S2-Wave -#");
  // The P wave along X is polarised along X: exact (+-1, 0, 0), integer (+-1, 0, 0).
  EXPECT_EQ(narrow[19].substr(0, 11), "# exact:  |");
  // Both signs are accepted because a polarisation vector and its opposite describe the same wave.
  EXPECT_TRUE(narrow[19].substr(11, 8) == "   1.000" || narrow[19].substr(11, 8) == "  -1.000") << narrow[19];
  EXPECT_EQ(narrow[19].substr(35), " |    #");
  EXPECT_TRUE(narrow[20] == "# int.    |       1       0       0 |    #" ||
              narrow[20] == "# int.    |      -1       0       0 |    #")
      << narrow[20];
  EXPECT_EQ(narrow[40], "#_____ Eigenvalues (*1e-9) ______________#");
  EXPECT_EQ(narrow[42], "#    P-Wave  |    S1-Wave  |   S2-Wave   #");
  // Along Z the eigenvalues are C11, C44, C44.
  EXPECT_EQ(narrow[49],
            "#  " + f("%8.4f", 231.4) + "  |  " + f("%8.4f", 116.4) + "   | " + f("%8.4f", 116.4) + "    #");
  EXPECT_EQ(narrow[51], "#_____Wave Velocity (mm/us)______________#");
  // The factor 1e-3 turns m/s into mm/us: sqrt(231.4e9 / 7874) is about 5421 m/s and prints as
  // 5.4211.
  const std::string vp = f("%8.4f", std::sqrt(C11 / kRho) * 1e-3),
                    vs = f("%8.4f", std::sqrt(C44 / kRho) * 1e-3);
  EXPECT_EQ(narrow[55], "#------- X (RD)--------------------------#");
  EXPECT_EQ(narrow[56], "#  " + vp + "  |  " + vs + "   | " + vs + "    #");

  EXPECT_EQ(wide[3], "#------- X (RD) -------------------------#" + std::string(40, '-') + "#" +
                         std::string(40, '-') + "#");
  // Each block takes 41 characters with its leading #, so the second starts at column 41 and the
  // third at 82. The labels exact and int. appear in the first block, and the others leave that
  // space blank.
  EXPECT_EQ(wide[19].substr(41, 11), "#         |");
  EXPECT_EQ(wide[20].substr(82, 11), "#         |");
  EXPECT_EQ(wide[42],
            "#    P-Wave  |    S1-Wave  |   S2-Wave   #    P-Wave  |    S1-Wave  |   S2-Wave   "
            "#    P-Wave  |    S1-Wave  |   S2-Wave   #");
  // The isotropic Hill block along X: vp = sqrt(C11/rho), vs = sqrt(C44/rho).
  EXPECT_EQ(wide[56].substr(41, 41), "#  " + f("%8.4f", std::sqrt(300e9 / kRho) * 1e-3) + "  |  " +
                                         f("%8.4f", std::sqrt(100e9 / kRho) * 1e-3) + "   | " +
                                         f("%8.4f", std::sqrt(100e9 / kRho) * 1e-3) + "    ");
}
