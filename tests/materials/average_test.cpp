// Voigt, Reuss and Hill averages of the single-crystal constants, checked
// against the isotropic projections of the fourth-rank stiffness and
// compliance tensors (numpy, see gen_expected.py), and the service entry
// points built on them.
#include <gtest/gtest.h>

#include <cmath>

#include "materials/matprop_single.h"
#include "materials/texture_average.h"

namespace {

using matprop::Avg3;

// Runs elastavera on one set of crystal constants at a time, gathers its outputs in one struct,
// and checks slots 1, 2 and 3 of each Avg3 as the Voigt, Reuss and Hill values. The table-driven
// test takes its constants from singel and its bulk and shear moduli from the included rows, while
// the fixed crystals can be followed by hand. The dirmatprop tests repeat the path from singel
// through average() and demand bit-equal results, except where the cobalt law replaces the moduli.
struct Averages {
  double csa = 0, rs = 0;
  Avg3 lame, lambda, mulame, ca, r, e, nu, b, eps_l, eps_s;
};

// The argument order is c11, c44, c12, c13, c33, as singel delivers them, whereas stiffness and
// stif2compl take c12 before c44. All are plain doubles, so a swapped pair compiles silently.
Averages average(int mat, double c11, double c44, double c12, double c13, double c33) {
  Averages a;
  texture::elastavera(mat, c11, c44, c12, c13, c33, a.csa, a.lame, a.lambda, a.mulame, a.ca, a.rs, a.r, a.e,
                      a.nu, a.b, a.eps_l, a.eps_s);
  return a;
}

// Isotropic E from K and G: K = 166.93 GPa and G = 89.18 GPa give about 227.1 GPa, and poisson()
// gives about 0.273 for the same pair.
double young(double k, double g) { return 9.0 * k * g / (3.0 * k + g); }
double poisson(double k, double g) { return (3.0 * k - 2.0 * g) / (2.0 * (3.0 * k + g)); }

// Compares the ratio with 1, so one tolerance serves moduli near 1e11 and Poisson ratios near 0.3.
// The expected value must not be zero, because it is the divisor.
void expect_rel(double expected, double actual, double tol, const char* what, int mat) {
  EXPECT_NEAR(actual / expected, 1.0, tol) << what << " of material " << mat;
}

// Rows of the included table fill these fields by position: material, temperature, then K and G of
// Voigt, then K and G of Reuss. Hill values are not stored, since the test forms them as means.
struct TensorCase {
  int mat;
  double t, kv, gv, kr, gr;
};

TEST(PolycrystalAverages, AgreeWithTheTensorProjections) {
  const TensorCase cases[] = {
#include "averages_expected.inc"
  };
  for (const auto& c : cases) {
    double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, dens = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0,
           covera = 0;
    matprop::Err6 err;
    matprop::singel(c.mat, c.t, cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, err, covera);
    const Averages a = average(c.mat, cs11, cs44, cs12, cs13, cs33);
    const double tol = 1e-11;
    expect_rel(c.gv, a.mulame(1), tol, "Voigt G", c.mat);
    expect_rel(c.gr, a.mulame(2), tol, "Reuss G", c.mat);
    // lame holds the longitudinal modulus K + 4/3 G, not the first Lamé constant, which is in
    // lambda.
    expect_rel(c.kv + 4.0 / 3.0 * c.gv, a.lame(1), tol, "Voigt L", c.mat);
    expect_rel(c.kr + 4.0 / 3.0 * c.gr, a.lame(2), tol, "Reuss L", c.mat);
    expect_rel(c.kv, a.b(1), tol, "Voigt K", c.mat);
    expect_rel(c.kr, a.b(2), tol, "Reuss K", c.mat);
    expect_rel(young(c.kv, c.gv), a.e(1), tol, "Voigt E", c.mat);
    expect_rel(young(c.kr, c.gr), a.e(2), tol, "Reuss E", c.mat);
    expect_rel(poisson(c.kv, c.gv), a.nu(1), tol, "Voigt nu", c.mat);
    expect_rel(poisson(c.kr, c.gr), a.nu(2), tol, "Reuss nu", c.mat);
    // Averaging K and G also averages L, which is linear in both. E and nu are not linear, so the
    // mean of two E values differs from the E of the mean moduli; hence the two branches below.
    const double kh = (c.kv + c.kr) / 2.0, gh = (c.gv + c.gr) / 2.0;
    expect_rel(gh, a.mulame(3), tol, "Hill G", c.mat);
    expect_rel(kh + 4.0 / 3.0 * gh, a.lame(3), tol, "Hill L", c.mat);
    expect_rel(kh, a.b(3), tol, "Hill K", c.mat);
    for (int i = 1; i <= 3; ++i) expect_rel(a.lame(i) - 2.0 * a.mulame(i), a.lambda(i), tol, "lambda", c.mat);
    if (c.mat == 7) {
      // Hexagonal: E and nu of Hill are the plain means.
      EXPECT_DOUBLE_EQ(a.e(3), (a.e(1) + a.e(2)) / 2.0);
      EXPECT_DOUBLE_EQ(a.nu(3), (a.nu(1) + a.nu(2)) / 2.0);
    } else {
      // Cubic: recomputed from the Hill moduli.
      expect_rel(young(kh, gh), a.e(3), tol, "Hill E", c.mat);
      expect_rel(poisson(kh, gh), a.nu(3), tol, "Hill nu", c.mat);
    }
  }
}

TEST(PolycrystalAverages, IronLikeCubicCrystal) {
  // A cubic crystal needs c13 = c12 and c33 = c11. By hand in GPa: csa = 231.4 - 134.7 - 2 * 116.4
  // = -136.1, Voigt G = (96.7 + 3 * 116.4) / 5 = 89.18, and K = (231.4 + 2 * 134.7) / 3 = 166.93,
  // so Voigt L = 285.84.
  const Averages a = average(1, 231.4e9, 116.4e9, 134.7e9, 134.7e9, 231.4e9);
  EXPECT_NEAR(a.csa, -136.1e9, 1e-3);
  EXPECT_NEAR(a.rs, 96.7 / 232.8, 1e-15);
  EXPECT_NEAR(a.mulame(1), 89.18e9, 1e-3);
  EXPECT_NEAR(a.mulame(2), 74.47320365224295e9, 1e-2);
  EXPECT_NEAR(a.mulame(3), (89.18e9 + 74.47320365224295e9) / 2.0, 1e-2);
  EXPECT_NEAR(a.lame(1), 285.84e9, 1e-3);
  // The expected value is written to two decimals of a GPa, hence the wide tolerance.
  EXPECT_NEAR(a.lame(2) * 1e-9, 266.23, 5e-3);
  // Anisotropy coefficients: c (Voigt), -4 sa G_R^2 (Reuss), their mean.
  double s11 = 0, s12 = 0, s44 = 0, sa = 0;
  matprop::stif2compl(231.4e9, 134.7e9, 116.4e9, s11, s12, s44, sa);
  EXPECT_EQ(a.ca(1), a.csa);
  EXPECT_NEAR(a.ca(2) / (-4.0 * sa * a.mulame(2) * a.mulame(2)), 1.0, 1e-14);
  EXPECT_DOUBLE_EQ(a.ca(3), (a.ca(1) + a.ca(2)) / 2.0);
  // Relative inhomogeneities of the Voigt average.
  const double h = std::pow(a.ca(1) / a.lame(1), 2.0);
  const double q5 = std::pow(a.lame(1) / a.mulame(1), 2.5);
  EXPECT_NEAR(a.eps_l(1), std::sqrt(h * 0.0008488270481375931 * (1.0 + 1.5 * q5)), 1e-15);
  EXPECT_NEAR(a.eps_s(1), std::sqrt(4.0 * h / 525.0), 1e-15);
}

TEST(PolycrystalAverages, IsotropicCrystalHasNoAnisotropy) {
  // C44 = (C11 - C12)/2.
  const Averages a = average(3, 250e9, 75e9, 100e9, 100e9, 250e9);
  EXPECT_EQ(a.csa, 0.0);
  EXPECT_EQ(a.rs, 1.0);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(a.lame(i) / 250e9, 1.0, 1e-14);
    EXPECT_NEAR(a.mulame(i) / 75e9, 1.0, 1e-14);
    // Zero cannot serve as a divisor, so these limits are absolute; for ca the limit is 1e-3 Pa,
    // tiny beside moduli of 1e11 Pa.
    EXPECT_NEAR(a.ca(i), 0.0, 1e-3);
    EXPECT_NEAR(a.eps_l(i), 0.0, 1e-15);
    EXPECT_NEAR(a.eps_s(i), 0.0, 1e-15);
    // The anisotropy ratio of the isotropic triple: (2 s11 - s12)/s44.
    EXPECT_NEAR(a.r(i), (2.0 * (350.0 / (150.0 * 450.0)) + 100.0 / (150.0 * 450.0)) * 75.0, 1e-12);
  }
}

// The anisotropy factor and ratio are defined for cubic crystals: a
// hexagonal one has none, and keeps none of what the variables held before.
TEST(PolycrystalAverages, HexagonalHasNoCubicOnlyResults) {
  Averages a;
  // The call is written out instead of using average() so that these values are in place
  // beforehand; a zero afterwards proves that elastavera wrote it.
  a.ca.fill(-7.0);
  a.r.fill(-8.0);
  a.eps_l.fill(5.0);
  a.eps_s.fill(5.0);
  texture::elastavera(7, 162e9, 46.5e9, 92e9, 69e9, 181e9, a.csa, a.lame, a.lambda, a.mulame, a.ca, a.rs, a.r,
                      a.e, a.nu, a.b, a.eps_l, a.eps_s);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(a.ca(i), 0.0);
    EXPECT_EQ(a.r(i), 0.0);
    EXPECT_EQ(a.eps_l(i), 0.0);
    EXPECT_EQ(a.eps_s(i), 0.0);
  }
  // Anisotropy factors from the compliances.
  matprop::Mat6 stif, comp = matprop::zero66();
  texture::stiffness(162e9, 92e9, 46.5e9, 69e9, 181e9, stif, 7);
  // For material 7 this entry is (c11 - c12)/2 = (162 - 92)/2 = 35 GPa, not c44 = 46.5 GPa as in
  // the cubic matrix tested below.
  EXPECT_EQ(stif(6, 6), 35e9);
  // S of a hexagonal crystal: S11 - S12 = 1/(C11 - C12), S44 = 1/C44.
  const double d = (162e9 + 92e9) * 181e9 - 2.0 * 69e9 * 69e9;
  const double s11 = 0.5 * (181e9 / d + 1.0 / 70e9), s12 = 0.5 * (181e9 / d - 1.0 / 70e9);
  const double s33 = (162e9 + 92e9) / d, s44 = 1.0 / 46.5e9;
  // For a hexagonal crystal csa carries the ratio S11/S33, about 1.38 here, and no longer a
  // stiffness difference in Pa. rs comes to 0.5 + 46.5/70, about 1.16.
  EXPECT_NEAR(a.csa / (s11 / s33), 1.0, 1e-12);
  EXPECT_NEAR(a.rs / ((s44 + 2.0 * s11 - 2.0 * s12) / (2.0 * s44)), 1.0, 1e-12);
}

TEST(PolycrystalAverages, CubicStiffnessMatrix) {
  matprop::Mat6 stif;
  texture::stiffness(231.4e9, 134.7e9, 116.4e9, 134.7e9, 231.4e9, stif, 1);
  EXPECT_EQ(stif(6, 6), 116.4e9);
  EXPECT_EQ(stif(3, 3), 231.4e9);
  EXPECT_EQ(stif(2, 3), 134.7e9);
  EXPECT_EQ(stif(4, 5), 0.0);
}

TEST(MaterialAverages, CobaltTakesItsTemperatureLaw) {
  Avg3 lame, mulame, ca, e;
  double dens = 0;
  texture::dirmatprop(9, 1000.0, lame, mulame, ca, dens);
  for (int i = 1; i <= 3; ++i) {
    // The cobalt law is isotropic, so all three slots must agree; L is built from K = 194 GPa at
    // this temperature.
    EXPECT_NEAR(mulame(i), 66.200001537799835e9, 1e-3);
    EXPECT_NEAR(lame(i), 194e9 + 4.0 / 3.0 * 66.200001537799835e9, 1e-3);
  }
  // ca keeps the averaged values; the density is the cobalt lattice's.
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, d2 = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0,
         cov = 0;
  matprop::Err6 err;
  matprop::singel(9, 1000.0, cs11, cs44, cs12, cs13, cs33, d2, bv, vm, cle, lp, n, err, cov);
  const Averages a = average(9, cs11, cs44, cs12, cs13, cs33);
  EXPECT_EQ(ca(1), a.ca(1));
  EXPECT_EQ(ca(2), a.ca(2));
  EXPECT_EQ(dens, d2);
  texture::dirmatprop1(9, 1000.0, lame, mulame, ca, dens, e);
  // E still comes from the averaged crystal constants, although lame and mulame were replaced by
  // the cobalt law.
  EXPECT_EQ(e(1), a.e(1));
  EXPECT_EQ(e(3), a.e(3));
}

TEST(MaterialAverages, OtherMaterialsGiveTheirAverages) {
  Avg3 lame, mulame, ca, e;
  double dens = 0;
  texture::dirmatprop1(1, 300.0, lame, mulame, ca, dens, e);
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, d2 = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0,
         cov = 0;
  matprop::Err6 err;
  matprop::singel(1, 300.0, cs11, cs44, cs12, cs13, cs33, d2, bv, vm, cle, lp, n, err, cov);
  const Averages a = average(1, cs11, cs44, cs12, cs13, cs33);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(lame(i), a.lame(i));
    EXPECT_EQ(mulame(i), a.mulame(i));
    EXPECT_EQ(ca(i), a.ca(i));
    EXPECT_EQ(e(i), a.e(i));
  }
  EXPECT_EQ(dens, d2);

  // An unknown material writes nothing.
  lame.fill(1.0);
  dens = 2.0;
  texture::dirmatprop(12, 300.0, lame, mulame, ca, dens);
  EXPECT_EQ(lame(2), 1.0);
  EXPECT_EQ(dens, 2.0);
}

TEST(MaterialAverages, CobaltLawAlone) {
  Avg3 lame, mulame;
  texture::elast_cobalt(0.0, lame, mulame);
  EXPECT_EQ(mulame(2), 100e9);
  // K = 196 GPa and G = 100 GPa at 0 K give L = 196 + 400/3, about 329.3 GPa.
  EXPECT_NEAR(lame(3), 196e9 + 400e9 / 3.0, 1e-3);
}

}  // namespace
