// Expansion laws, coefficient sets and the lattice quantities of the molar
// volume, against values worked out independently with numpy (single
// coefficients as float32); see gen_expected.py.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "materials/matprop_expansion.h"

namespace {

using matprop::Err6;

void expect_rel(double expected, double actual, double tol, const std::string& what) {
  if (expected == 0.0) {
    EXPECT_EQ(actual, 0.0) << what;
  } else {
    EXPECT_NEAR(actual / expected, 1.0, tol) << what << ": expected " << expected << ", got " << actual;
  }
}

struct LawCase {
  const char* name;
  double (*law)(double);
  double at300;
  double at1000;
};

TEST(ExpansionLaws, ValuesAtTwoTemperatures) {
  const LawCase cases[] = {
      {"fclea", matprop::fclea, 1.1972943333333334e-05, 1.6754676000000002e-05},
      {"fcless", matprop::fcless, 2.3263166666666668e-05, 2.3263166666666668e-05},
      {"fcleg", matprop::fcleg, 2.3263166666666668e-05, 2.3263166666666668e-05},
      {"fcleti", matprop::fcleti, 2.2969417084740246e-05, 3.912933866429329e-05},
      {"fcleal", matprop::fcleal, 2.2969417084740246e-05, 3.912933866429329e-05},
      {"fcleco", matprop::fcleco, 1.638463259734154e-05, 2.2356747667094073e-05},
      {"fclenb", matprop::fclenb, 7.1312081593132015e-06, 8.529013001004855e-06},
      {"fclehcpti", matprop::fclehcpti, 8.765222592592594e-06, 1.1668373633333334e-05},
      {"fclebccti", matprop::fclebccti, 6.993936666666666e-06, 1.1347166666666667e-05},
      {"fclefccco", matprop::fclefccco, 1.2111e-05, 1.657e-05},
      {"fclefccinco", matprop::fclefccinco, 1.2418380320711634e-05, 1.7939248491529988e-05},
      {"fclenife", matprop::fclenife, 1.2418378902568816e-05, 1.7939242334564527e-05},
  };
  for (const auto& c : cases) {
    expect_rel(c.at300, c.law(300.0), 1e-14, std::string(c.name) + " at 300 K");
    expect_rel(c.at1000, c.law(1000.0), 1e-14, std::string(c.name) + " at 1000 K");
  }
  // The closed form at 300 K, term by term.
  EXPECT_DOUBLE_EQ(matprop::fclea(300.0), (3.42756e-5 + 1.62801e-8 * 300.0 - 0.291672 / 90000.0) / 3.0);
}

TEST(ExpansionLaws, CoefficientSets) {
  double cle = 0, v0 = -1, a = 0, b = 0, c = 0, d = 0, molar = -1, dcle = -1;
  for (int mat : {2, 5}) {
    for (double t : {10.0, 300.0, 1500.0}) {
      matprop::coeflinexp(mat, cle, t, v0, a, b, c, d, molar, dcle);
      EXPECT_DOUBLE_EQ(cle, 6.97895e-5 / 3.0);
      EXPECT_EQ(dcle, 0.0);
    }
    EXPECT_EQ(v0, static_cast<double>(6.72092e-6f));
  }
  matprop::coeflinexp(2, cle, 300.0, v0, a, b, c, d, molar, dcle);
  EXPECT_EQ(molar, 0.055847);
  matprop::coeflinexp(5, cle, 300.0, v0, a, b, c, d, molar, dcle);
  EXPECT_EQ(molar, 0.05584);

  // Material 9 reports the rounder law 3.0e-5 (single), 1.8e-8.
  matprop::coeflinexp(9, cle, 1000.0, v0, a, b, c, d, molar, dcle);
  EXPECT_EQ(a, static_cast<double>(3.0e-5f));
  EXPECT_EQ(b, 1.8e-8);
  EXPECT_NEAR(cle, 1.5999999747378752e-05, 1e-19);
  EXPECT_NEAR(dcle, 6e-09, 1e-22);

  // Ferrite: dcle = |(b - 2d/T^3)/3|.
  matprop::coeflinexp(1, cle, 300.0, v0, a, b, c, d, molar, dcle);
  EXPECT_DOUBLE_EQ(dcle, std::fabs((1.62801e-8 + 2.0 * 0.291672 / 2.7e7) / 3.0));
  EXPECT_EQ(v0, 7.0079e-6);

  // Another number: the caller's coefficients, v0 and molar untouched.
  v0 = 123.0;
  molar = 456.0;
  a = 3.0;
  b = 0.0;
  c = 1.0;
  d = 0.0;
  matprop::coeflinexp(0, cle, 2.0, v0, a, b, c, d, molar, dcle);
  EXPECT_DOUBLE_EQ(cle, (3.0 + 4.0) / 3.0);
  EXPECT_DOUBLE_EQ(dcle, 4.0 / 3.0);
  EXPECT_EQ(v0, 123.0);
  EXPECT_EQ(molar, 456.0);
}

TEST(ExpansionLaws, IntegralSignDecidesTheVolumeFactor) {
  // Laws with a d/T^2 term diverge towards minus infinity from 0 K.
  for (int mat : {1, 3, 4, 6, 7, 10})
    for (double t : {1.0, 500.0}) EXPECT_LT(matprop::integrate_expansion(mat, t), 0.0) << mat;
  // Linear laws integrate exactly (FCC iron and stainless share the stainless law).
  for (int mat : {2, 5})
    EXPECT_NEAR(matprop::integrate_expansion(mat, 1000.0), 6.97895e-5 * 1000.0 / 3.0, 1e-17);
  EXPECT_NEAR(matprop::integrate_expansion(8, 800.0),
              (1.53848e-5 * 800.0 + 1.86567e-8 * 800.0 * 800.0 / 2.0) / 3.0, 1e-17);
  // Material 9 integrates 3.06e-5 and 1.911e-8 (not its reported coefficients).
  EXPECT_NEAR(matprop::integrate_expansion(9, 600.0),
              (3.06e-5 * 600.0 + 1.911e-8 * 600.0 * 600.0 / 2.0) / 3.0, 1e-17);
  EXPECT_EQ(matprop::integrate_expansion(1, 0.0), 0.0);
}

struct LatticeCase {
  int mat;
  double t;
  double v[13];  // cle, vm, lp, bv, dens, n, err(1..6), covera
};

TEST(MolarVolume, LatticeQuantitiesOfEveryMaterial) {
  const LatticeCase cases[] = {
#include "molarvol_expected.inc"
  };
  const char* names[13] = {"cle", "vm",  "lp",  "bv",    "dens", "n",  "dcle",
                           "dvm", "dlp", "dbv", "ddens", "dn",   "c/a"};
  for (const auto& c : cases) {
    double cle = 0, vm = 0, lp = 0, bv = 0, dens = 0, n = 0, covera = c.mat == 7 ? 1.5876 : -1.0;
    Err6 err;
    ASSERT_TRUE(matprop::molarvol(c.mat, cle, c.t, vm, lp, bv, dens, n, err, covera));
    const double got[13] = {cle, vm, lp, bv, dens, n, err(1), err(2), err(3), err(4), err(5), err(6), covera};
    for (int k = 0; k < 13; ++k)
      expect_rel(c.v[k], got[k], 1e-12,
                 "mat " + std::to_string(c.mat) + " T " + std::to_string(c.t) + " " + names[k]);
  }
}

TEST(MolarVolume, FixedFactorsAndClosedForms) {
  double cle = 0, vm = 0, lp = 0, bv = 0, dens = 0, n = 0, covera = 0;
  Err6 err;
  // Ferrite: the fixed factor exp(0.024) at every temperature.
  for (double t : {50.0, 300.0, 1200.0}) {
    matprop::molarvol(1, cle, t, vm, lp, bv, dens, n, err, covera);
    EXPECT_DOUBLE_EQ(vm, 7.0079e-6 * 1.0242903190582497);
    EXPECT_NEAR(lp / std::cbrt(2.0 * vm / 6.02214179e23), 1.0, 1e-14);
    EXPECT_EQ(covera, 1.0);
  }
  // Stainless at 1000 K: V0 (single) * exp(3 * 6.97895e-5 * 1000 / 3).
  matprop::molarvol(5, cle, 1000.0, vm, lp, bv, dens, n, err, covera);
  EXPECT_NEAR(vm / (static_cast<double>(6.72092e-6f) * std::exp(6.97895e-5 * 1000.0)), 1.0, 1e-14);
  // HCP titanium: hexagonal cell from the caller's c/a, no uncertainty of a.
  covera = 1.5876;
  matprop::molarvol(7, cle, 300.0, vm, lp, bv, dens, n, err, covera);
  const double cell = 1.5 * std::sqrt(3.0) * lp * lp * lp * 1.5876;  // volume of the six-atom cell
  EXPECT_NEAR(cell / 6.0 * 6.02214179e23 / vm, 1.0, 1e-14);
  EXPECT_EQ(err(3), 0.0);
  EXPECT_EQ(err(4), 0.0);
  EXPECT_EQ(covera, 1.5876);
}

TEST(MolarVolume, UnknownMaterialWritesNothing) {
  for (int mat : {0, 11, -3}) {
    double cle = 1, vm = 2, lp = 3, bv = 4, dens = 5, n = 6, covera = 7;
    Err6 err;
    err.fill(9.0);
    EXPECT_FALSE(matprop::molarvol(mat, cle, 300.0, vm, lp, bv, dens, n, err, covera));
    EXPECT_EQ(cle + vm + lp + bv + dens + n + covera, 28.0);
    EXPECT_EQ(err(1), 9.0);
    EXPECT_EQ(err(6), 9.0);
  }
}

}  // namespace
