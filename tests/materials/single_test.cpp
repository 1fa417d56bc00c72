// Single-crystal elastic constants of the ten materials, the Voigt matrix and
// the cubic compliances, against values worked out independently with numpy
// (see gen_expected.py).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "materials/matprop_expansion.h"
#include "materials/matprop_single.h"

namespace {

using matprop::Err6;

struct Constants {
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0;
  double dens = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0, covera = 0;
  Err6 err;
};

// The outputs go by reference in the order cs11, cs44, cs12. They are all doubles, so swapping two
// of them would still compile.
Constants singel(int mat, double t) {
  Constants c;
  matprop::singel(mat, t, c.cs11, c.cs44, c.cs12, c.cs13, c.cs33, c.dens, c.bv, c.vm, c.cle, c.lp, c.n, c.err,
                  c.covera);
  return c;
}

// Each row of the included table fills these members in order. The order of v must stay in step
// with the names array and with the array built from the results in the test below.
struct Case {
  int mat;
  double t;
  double v[6];  // cs11, cs44, cs12, cs13, cs33, dens
};

TEST(SingleCrystal, ConstantsOfEveryMaterialAtTwoTemperatures) {
  const Case cases[] = {
#include "singel_expected.inc"
  };
  const char* names[6] = {"cs11", "cs44", "cs12", "cs13", "cs33", "dens"};
  for (const auto& c : cases) {
    const Constants got = singel(c.mat, c.t);
    const double v[6] = {got.cs11, got.cs44, got.cs12, got.cs13, got.cs33, got.dens};
    // Dividing by the expected value makes the tolerance relative, which suits both stiffnesses
    // near 1e11 and densities. It also means that no expected value may be zero.
    for (int k = 0; k < 6; ++k)
      EXPECT_NEAR(v[k] / c.v[k], 1.0, 1e-12) << "mat " << c.mat << " T " << c.t << " " << names[k];
    // Material 7 is the one case with its own cs13, cs33 and axis ratio. The other nine must
    // repeat cs12 and cs11 and report a ratio of exactly 1.
    if (c.mat != 7) {
      EXPECT_EQ(got.cs13, got.cs12) << c.mat;
      EXPECT_EQ(got.cs33, got.cs11) << c.mat;
      EXPECT_EQ(got.covera, 1.0) << c.mat;
    } else {
      EXPECT_EQ(got.covera, 1.5876);
    }
  }
}

TEST(SingleCrystal, LatticeResultsPassThroughFromTheMolarVolume) {
  for (int mat = 1; mat <= 10; ++mat) {
    const Constants got = singel(mat, 700.0);
    // covera goes in by reference already holding 1.5876, the ratio that singel reports for
    // material 7.
    double cle = 0, vm = 0, lp = 0, bv = 0, dens = 0, n = 0, covera = 1.5876;
    Err6 err;
    matprop::molarvol(mat, cle, 700.0, vm, lp, bv, dens, n, err, covera);
    // Exact equality is intended: singel has to hand on the numbers of molarvol unchanged, so not
    // even a rounding difference is accepted.
    EXPECT_EQ(got.cle, cle);
    EXPECT_EQ(got.vm, vm);
    EXPECT_EQ(got.lp, lp);
    EXPECT_EQ(got.bv, bv);
    EXPECT_EQ(got.dens, dens);
    EXPECT_EQ(got.n, n);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(got.err(k), err(k)) << mat << " err " << k;
  }
}

TEST(SingleCrystal, IronSwitchesToTheLinearLawAtTheCurieTemperature) {
  // The two temperatures straddle the switch, and 1043.0 itself already belongs to the linear law.
  // The laws do not meet there: cs11 drops from about 160.81e9 to 160.32e9 while cs12 rises from
  // 122.31e9 to 123.56e9, so each side needs its own numbers.
  const Constants below = singel(1, 1042.999);
  const Constants at = singel(1, 1043.0);
  EXPECT_NEAR(below.cs11 / 160808198521.94986, 1.0, 1e-12);
  EXPECT_NEAR(below.cs44 / 101175604926.23407, 1.0, 1e-12);
  EXPECT_NEAR(below.cs12 / 122306908257.6773, 1.0, 1e-12);
  EXPECT_NEAR(at.cs11 / 160318599000.0, 1.0, 1e-14);
  EXPECT_NEAR(at.cs44 / 101141022000.0, 1.0, 1e-14);
  EXPECT_NEAR(at.cs12 / 123559625000.0, 1.0, 1e-14);
}

TEST(SingleCrystal, NickelAlloyInvertsItsCompliances) {
  for (double t : {300.0, 1100.0}) {
    const Constants got = singel(10, t);
    // The coefficients are single-precision literals widened to double, so they carry float
    // rounding. Writing them as plain double literals would give slightly different values. At t =
    // 300 the sum is about 8.239, which makes cs44 about 1.2137e11.
    const double s44 = static_cast<double>(7.546885f) + static_cast<double>(2.3940857e-3f) * t -
                       static_cast<double>(1.14894576e-7f) * t * t -
                       static_cast<double>(1.0647392e-9f) * t * t * t +
                       static_cast<double>(1.6273984e-12f) * t * t * t * t;
    // The polynomial gives s44 in units of 1e-12 per Pa, so cs44 * s44 comes to 1e12 when one is
    // the inverse of the other.
    EXPECT_NEAR(got.cs44 * s44 / 1e12, 1.0, 1e-7);
  }
}

TEST(SingleCrystal, UnknownMaterialLeavesEveryOutput) {
  // 0 and 11 lie just outside the valid range of 1 to 10.
  for (int mat : {0, 11}) {
    Constants c;
    // Marker values go in first and their sums are checked after the call: five fives give 25,
    // seven sevens give 49 and two threes give 6.
    c.cs11 = c.cs44 = c.cs12 = c.cs13 = c.cs33 = 5.0;
    c.dens = c.bv = c.vm = c.cle = c.lp = c.n = c.covera = 7.0;
    c.err.fill(3.0);
    matprop::singel(mat, 300.0, c.cs11, c.cs44, c.cs12, c.cs13, c.cs33, c.dens, c.bv, c.vm, c.cle, c.lp, c.n,
                    c.err, c.covera);
    EXPECT_EQ(c.cs11 + c.cs44 + c.cs12 + c.cs13 + c.cs33, 25.0);
    EXPECT_EQ(c.dens + c.bv + c.vm + c.cle + c.lp + c.n + c.covera, 49.0);
    EXPECT_EQ(c.err(1) + c.err(6), 6.0);
  }
}

TEST(SingleCrystal, EntryPointsWithoutMaterialNumbersAgreeWithTheDispatch) {
  using Law = void (*)(double, double&, double&, double&, double&, double&, double&, double&, double&,
                       double&, Err6&, double&);
  // These four share one signature without cs13 and cs33, so a single table of function pointers
  // can hold them. singbetati takes both extra outputs and is therefore called separately below.
  const std::pair<int, Law> laws[] = {
      {2, matprop::singaus}, {4, matprop::singlcu}, {5, matprop::singsst}, {6, matprop::niobium}};
  for (const auto& [mat, law] : laws) {
    Constants c;
    law(900.0, c.cs11, c.cs44, c.cs12, c.dens, c.bv, c.vm, c.cle, c.lp, c.n, c.err, c.covera);
    const Constants d = singel(mat, 900.0);
    EXPECT_EQ(c.cs11, d.cs11);
    EXPECT_EQ(c.cs44, d.cs44);
    EXPECT_EQ(c.cs12, d.cs12);
    EXPECT_EQ(c.dens, d.dens);
  }
  Constants b;
  matprop::singbetati(1300.0, b.cs11, b.cs44, b.cs12, b.cs13, b.cs33, b.dens, b.bv, b.vm, b.cle, b.lp, b.n,
                      b.err, b.covera);
  EXPECT_EQ(b.cs13, 8.5e10);
  EXPECT_EQ(b.cs33, 9.9e10);
  EXPECT_EQ(b.dens, singel(8, 1300.0).dens);

  // Nickel-iron: its constants on the BCC iron lattice.
  Constants ni;
  matprop::singnife(500.0, ni.cs11, ni.cs44, ni.cs12, ni.dens, ni.bv, ni.vm, ni.cle, ni.lp, ni.n, ni.err,
                    ni.covera);
  EXPECT_EQ(ni.cs11, 1.421e11);
  EXPECT_EQ(ni.cs12, 1.215e11);
  EXPECT_EQ(ni.cs44, 1.161e11);
  // The lattice parameter must equal that of material 1 at the same temperature, although the
  // elastic constants are fixed numbers of its own.
  EXPECT_EQ(ni.lp, singel(1, 500.0).lp);
}

TEST(SingleCrystal, VoigtMatrixAndCubicCompliances) {
  matprop::Mat6 stif;
  for (int mat : {7, 1}) {
    // The argument order here is cs11, cs12, cs44, cs13, cs33, which differs from singel. Five
    // distinct inputs let each checked entry show which argument it came from.
    matprop::stiffness1(10.0, 4.0, 3.0, 2.0, 9.0, stif, mat);
    EXPECT_EQ(stif(1, 1), 10.0);
    EXPECT_EQ(stif(2, 2), 10.0);
    EXPECT_EQ(stif(1, 2), 4.0);
    EXPECT_EQ(stif(2, 1), 4.0);
    for (auto [i, j] : {std::pair{1, 3}, {3, 1}, {2, 3}, {3, 2}}) EXPECT_EQ(stif(i, j), 2.0);
    EXPECT_EQ(stif(3, 3), 9.0);
    EXPECT_EQ(stif(4, 4), 3.0);
    EXPECT_EQ(stif(5, 5), 3.0);
    EXPECT_EQ(stif(1, 4) + stif(4, 1) + stif(5, 6) + stif(6, 5) + stif(4, 6), 0.0);
  }
  // With cs44 = 3 the two rules for entry (6,6) would agree, because (10 - 4) / 2 is also 3.
  // Lowering cs44 to 1 separates them: material 7 gives (cs11 - cs12) / 2 = 3, a cubic material
  // gives cs44 = 1.
  matprop::stiffness1(10.0, 4.0, 1.0, 2.0, 9.0, stif, 7);
  EXPECT_EQ(stif(6, 6), 3.0);
  matprop::stiffness1(10.0, 4.0, 1.0, 2.0, 9.0, stif, 3);
  EXPECT_EQ(stif(6, 6), 1.0);

  double s11 = 0, s12 = 0, s44 = 0, sa = 0;
  // Worked by hand: (2 - 1)(2 + 2) = 4, so s11 = 3/4 and s12 = -1/4. The anisotropy term is s11 -
  // s12 - s44/2 = 1 - 0.5 = 0.5.
  matprop::stif2compl(2.0, 1.0, 1.0, s11, s12, s44, sa);
  EXPECT_DOUBLE_EQ(s11, 0.75);
  EXPECT_DOUBLE_EQ(s12, -0.25);
  EXPECT_DOUBLE_EQ(s44, 1.0);
  EXPECT_DOUBLE_EQ(sa, 0.5);
  // Isotropic crystal: no anisotropy term.
  matprop::stif2compl(250.0, 100.0, 75.0, s11, s12, s44, sa);
  // Here c44 = (250 - 100) / 2, so s11 - s12 and s44/2 are both 1/150 and cancel up to rounding.
  EXPECT_NEAR(sa, 0.0, 1e-18);
}

}  // namespace
