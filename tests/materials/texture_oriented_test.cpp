// The oriented-crystal kernel against the rotation chain it replaces
// (bunge2roe, transroe, christoffeltensor, velcris, youngmod, shearmod,
// poissonra) on random orientations of a cubic and the hexagonal material,
// orientations whose Roe steps are skipped included; the closed forms of a
// cubic crystal; and the eigenvalue solver on degenerate matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "materials/matprop_single.h"
#include "materials/texture_average.h"
#include "materials/texture_elastic.h"
#include "materials/texture_orient.h"
#include "materials/texture_oriented.h"
#include "materials/texture_rotation.h"
#include "texture_test_helpers.h"

using namespace texture;

namespace {

struct Crystal {
  Mat6 stif;
  double dens = 0;
};

Crystal crystal(int mat, double t) {
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0, covera = 0;
  matprop::Err6 err;
  Crystal c;
  matprop::singel(mat, t, cs11, cs44, cs12, cs13, cs33, c.dens, bv, vm, cle, lp, n, err, covera);
  texture::stiffness(cs11, cs12, cs44, cs13, cs33, c.stif, mat);
  return c;
}

using texture_test::unit;

double rel(double a, double b) { return std::fabs(a - b) / std::max(std::fabs(b), 1e-300); }

}  // namespace

// 10,000 orientations per material: random angles over the whole Bunge
// range (Phi beyond pi too), every tenth with Phi = 0 and every 25th with
// angles inside the 1e-6 rad skip of transroe.
TEST(OrientedCrystal, EqualsTheRotationChainOnRandomOrientations) {
  constexpr double kPi = std::numbers::pi;
  for (int mat : {1, 7}) {
    const Crystal c = crystal(mat, 293.0);
    OrientedCrystal k(c.stif, c.dens);
    std::mt19937_64 gen(20261218 + mat);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    double worst_v = 0, worst_m = 0;
    for (int i = 0; i < 10000; ++i) {
      double p1 = 2 * kPi * u(gen), p = 2 * kPi * u(gen), p2 = 2 * kPi * u(gen);
      if (i % 10 == 0) p = 0.0;
      if (i % 25 == 1) p1 = 5e-7, p2 = -3e-7;
      if (i % 25 == 2) p = 4e-7;
      double psi = 0, theta = 0, phir = 0;
      bunge2roe(p1, p, p2, psi, theta, phir);
      Mat6 stifp;
      transroe(psi, theta, phir, c.stif, stifp);
      k.orient(p1, p, p2);

      const Vec3 d = unit(u(gen) - 0.5, u(gen) - 0.5, u(gen) - 0.5);
      const Vec3 x{1, 0, 0};
      for (const Vec3& dir : {d, x}) {
        Mat3 cris;
        christoffeltensor(stifp, dir, cris);
        double vp = 0, vs1 = 0, vs2 = 0, pp = 0, s1 = 0, s2 = 0;
        Vec3 e1, e2, e3;
        velcris(cris, c.dens, vp, vs1, vs2, e1, e2, e3, pp, s1, s2);
        const Waves w = k.waves(dir);
        worst_v = std::max({worst_v, rel(w.vp, vp), rel(w.vs1, vs1), rel(w.vs2, vs2), rel(w.p, pp)});
      }
      // Moduli for d and a direction normal to it.
      const Vec3 h = unit(d(2), -d(1), 0.0);
      double e = 0, g = 0, nu = 0;
      youngmod(stifp, d, e);
      shearmod(stifp, h, d, g);
      poissonra(stifp, d, h, nu);
      worst_m = std::max({worst_m, rel(k.young(d), e), rel(k.shear(h, d), g),
                          std::fabs(k.poisson(d, h) - nu) / std::max(1.0, std::fabs(nu))});
    }
    EXPECT_LT(worst_v, 1e-9) << "material " << mat;
    EXPECT_LT(worst_m, 1e-9) << "material " << mat;
  }
}

// A cubic crystal at (0, 0, 0): the <100> velocity along X, Y and Z and
// E = 1/S11; with the XY plane direction at 45 degrees, the <110> velocity.
TEST(OrientedCrystal, CubicClosedForms) {
  const Crystal c = crystal(1, 293.0);
  const double c11 = c.stif(1, 1), c12 = c.stif(1, 2), c44 = c.stif(4, 4);
  OrientedCrystal k(c.stif, c.dens);
  for (const Vec3& d : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
    const Waves w = k.waves(d);
    EXPECT_NEAR(w.vp, std::sqrt(c11 / c.dens), 1e-9 * w.vp);
    EXPECT_NEAR(w.vs1, std::sqrt(c44 / c.dens), 1e-9 * w.vp);
    EXPECT_NEAR(w.vs2, w.vs1, 1e-9 * w.vp);
    const double s11 = (c11 + c12) / ((c11 - c12) * (c11 + 2 * c12));
    EXPECT_NEAR(k.young(d), 1 / s11, 1e-9 / s11);
  }
  const Waves w = k.waves(unit(1, 1, 0));
  EXPECT_NEAR(w.vp, std::sqrt((c11 + c12 + 2 * c44) / (2 * c.dens)), 1e-9 * w.vp);
  EXPECT_NEAR(w.vs2, std::sqrt((c11 - c12) / (2 * c.dens)), 1e-9 * w.vp);
}

// Diagonal, doubly and triply degenerate, and nearly degenerate matrices.
TEST(OrientedCrystal, EigenvaluesOfDegenerateMatrices) {
  struct Case {
    double m[3][3];
    std::array<double, 3> w;
  };
  const Case cases[] = {
      {{{3, 0, 0}, {0, 1, 0}, {0, 0, 2}}, {3, 2, 1}},
      {{{2, 0, 0}, {0, 2, 0}, {0, 0, 2}}, {2, 2, 2}},
      {{{2, 1, 1}, {1, 2, 1}, {1, 1, 2}}, {4, 1, 1}},
      {{{1, 1e-12, 0}, {1e-12, 1, 0}, {0, 0, 5}}, {5, 1 + 1e-12, 1 - 1e-12}},
      {{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {1, -1, -1}},
  };
  for (const Case& c : cases) {
    const auto w = symmetric_eigenvalues(c.m);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[i], c.w[i], 1e-14) << i;
  }
}
