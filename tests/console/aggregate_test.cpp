// Aggregate elasticity: the summing kernel against the literal rotate-invert
// chain, the limits a textured aggregate must meet (one orientation, the
// uniform distribution, one of two phases), and the refusal of orientations
// without volume.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>

#include "common/arrays.h"
#include "common/console_run.h"
#include "common/test_tree.h"
#include "console/calcbox_aggregate.h"
#include "core/format.h"
#include "example_data/example_euler.h"
#include "materials/matprop_single.h"
#include "materials/texture_average.h"
#include "materials/texture_elastic.h"
#include "materials/texture_files.h"
#include "materials/texture_orient.h"
#include "materials/texture_rotation.h"
#include "numerics/matrix.h"

namespace {

using kolva_test::run_fed;

namespace fs = std::filesystem;
using calcbox::Mat6;
constexpr double kDeg = std::numbers::pi / 180.0;

Mat6 crystal(int mat, double t, double* dens = nullptr) {
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, d = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0, ca = 0;
  matprop::Err6 err;
  matprop::singel(mat, t, cs11, cs44, cs12, cs13, cs33, d, bv, vm, cle, lp, n, err, ca);
  if (dens) *dens = d;
  Mat6 stif;
  texture::stiffness(cs11, cs12, cs44, cs13, cs33, stif, mat);
  return stif;
}

// The literal chain: Roe angles, transroe, one inversion per orientation.
void literal_sums(const Mat6& stif, const rt::Array1<double>& p1, const rt::Array1<double>& p,
                  const rt::Array1<double>& p2, const rt::Array1<double>& vf, Mat6& voigt, Mat6& reuss) {
  voigt = matprop::zero66();
  reuss = matprop::zero66();
  for (int i = 1; i <= p1.extent(1); ++i) {
    double psi = 0, theta = 0, phir = 0;
    texture::bunge2roe(p1(i), p(i), p2(i), psi, theta, phir);
    Mat6 rot, inv = matprop::zero66();
    texture::transroe(psi, theta, phir, stif, rot);
    matrix::inversion_lu(rot, inv, 6);
    matrix::corrcomp(inv, inv);
    for (int a = 1; a <= 6; ++a)
      for (int b = 1; b <= 6; ++b) {
        voigt(a, b) += vf(i) * rot(a, b);
        reuss(a, b) += vf(i) * inv(a, b);
      }
  }
}

// Largest entry difference relative to the largest entry of b.
double rel_diff(const Mat6& a, const Mat6& b) {
  double d = 0, m = 0;
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      d = std::max(d, std::fabs(a(i, j) - b(i, j)));
      m = std::max(m, std::fabs(b(i, j)));
    }
  return d / m;
}

using kolva_test::array_of;

// Orientations that take every branch of the Roe conversion and the 1e-6
// skip of each rotation, and a few general ones.
TEST(AggregateSum, EqualsTheRotateAndInvertChain) {
  const auto p1 = array_of({0.0, 0.3, 5e-7, 1.2, 4.0, 0.0, 2.2, 6.1});
  const auto p = array_of({0.0, 0.0, 0.8, std::numbers::pi, 4.5, 1e-7, 0.4, 2.9});
  const auto p2 = array_of({0.0, 1.1, 0.2, 0.7, 3.3, 0.5, -std::numbers::pi / 2, 0.05});
  const auto vf = array_of({0.05, 0.1, 0.2, 0.15, 0.1, 0.1, 0.2, 0.1});
  for (int mat : {1, 7}) {
    const Mat6 stif = crystal(mat, 293.0);
    calcbox::AggregateSum sum(stif);
    sum.add(p1, p, p2, vf, 1, 3);
    sum.add(p1, p, p2, vf, 4, 3);  // empty range
    sum.add(p1, p, p2, vf, 4, 8);
    Mat6 voigt, reuss;
    literal_sums(stif, p1, p, p2, vf, voigt, reuss);
    EXPECT_LT(rel_diff(sum.voigt(), voigt), 1e-12) << mat;
    EXPECT_LT(rel_diff(sum.reuss_compliance(), reuss), 1e-12) << mat;
  }
}

TEST(AggregateSum, OneOrientationGivesTheRotatedCrystalForAllThree) {
  const Mat6 stif = crystal(1, 293.0);
  calcbox::AggregateSum sum(stif);
  sum.add(array_of({0.4}), array_of({0.9}), array_of({1.3}), array_of({1.0}), 1, 1);
  double psi = 0, theta = 0, phir = 0;
  texture::bunge2roe(0.4, 0.9, 1.3, psi, theta, phir);
  Mat6 rot;
  texture::transroe(psi, theta, phir, stif, rot);
  const Mat6 reuss = calcbox::reuss_stiffness(sum.reuss_compliance());
  EXPECT_LT(rel_diff(sum.voigt(), rot), 1e-12);
  EXPECT_LT(rel_diff(reuss, rot), 1e-12);
  EXPECT_LT(rel_diff(calcbox::hill_stiffness(sum.voigt(), reuss), rot), 1e-12);
}

// Uniform intensities at the 5-degree cell centres of Euler space (phi2 to
// 90 degrees: the cube's four-fold axis repeats the rest), weighted by
// readeuler, reproduce the isotropic Voigt and Reuss moduli: the midpoint
// rule errs by far less than 0.1 % here.
TEST(AggregateSum, UniformCellsGiveTheIsotropicAverages) {
  kolva_test::TempTree tree;
  std::string text = "h\nh\nh\nh\n";
  for (int i = 0; i < 72; ++i)
    for (int j = 0; j < 36; ++j)
      for (int k = 0; k < 18; ++k) text += rt::fmt("(3F8.2,F6.1)", 2.5 + 5 * i, 2.5 + 5 * j, 2.5 + 5 * k, 1.0);
  tree.write("user/Vel_sing/uniform.txt", text);
  rt::Array1<double> p1, p, p2, vf, inten;
  int n = 0;
  texture::readeuler("./user/Vel_sing/uniform.txt", p1, p, p2, vf, inten, n);
  ASSERT_EQ(n, 72 * 36 * 18);

  for (int mat : {1, 2}) {
    double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, d = 0, bv = 0, vm = 0, cle = 0, lp = 0, nn = 0, ca = 0;
    matprop::Err6 err;
    matprop::singel(mat, 293.0, cs11, cs44, cs12, cs13, cs33, d, bv, vm, cle, lp, nn, err, ca);
    double csa = 0, rs = 0;
    matprop::Avg3 lame, lambda, mulame, cav, r, e, nu, b, el, es;
    texture::elastavera(mat, cs11, cs44, cs12, cs13, cs33, csa, lame, lambda, mulame, cav, rs, r, e, nu, b, el, es);
    calcbox::AggregateSum sum(crystal(mat, 293.0));
    sum.add(p1, p, p2, vf, 1, n);
    const Mat6 voigt = sum.voigt(), reuss = calcbox::reuss_stiffness(sum.reuss_compliance());
    for (int i = 1; i <= 3; ++i) {
      EXPECT_NEAR(voigt(i, i) / lame(1), 1.0, 1e-3) << mat << " " << i;
      EXPECT_NEAR(reuss(i, i) / lame(2), 1.0, 1e-3) << mat << " " << i;
      EXPECT_NEAR(voigt(i + 3, i + 3) / mulame(1), 1.0, 1e-3) << mat << " " << i;
      EXPECT_NEAR(reuss(i + 3, i + 3) / mulame(2), 1.0, 1e-3) << mat << " " << i;
    }
  }
}

// From the aggregate heading on, without the inhomogeneity table (the
// two-phase report has none).
std::string aggregate_part(const std::string& out) {
  std::string s = out.substr(out.find("   Elastic constants for aggregate"));
  const auto a = s.find("#______Inhomogeneity factor");
  const auto b = s.find("#______Young modulus");
  if (a != std::string::npos && b != std::string::npos) s.erase(a, b - a);
  return s;
}

// A phase with fraction 1 is the single-phase aggregate; with fraction 0 the
// other phase is, so each phase sums all of its own orientations (3 and 2
// here) and none beyond them.
TEST(TwoPhaseAggregate, FractionOneOrZeroGivesThatPhaseAlone) {
  kolva_test::TempTree tree;
  tree.write("user/Vel_sing/three.txt", "h\nh\nh\nh\n 10 30 20 1\n 80 60 10 2\n 45 85 40 5\n");
  tree.write("user/Vel_sing/two.txt", "h\nh\nh\nh\n 0 45 0 1\n 30 20 70 1\n");
  const std::string three = run_fed("1\n20\nthree.txt\n", calcbox::calcul13b);
  const std::string two = run_fed("2\n20\ntwo.txt\n", calcbox::calcul13b);
  // Phase 2 takes the temperature of phase 1.
  const std::string mix1 = run_fed("1\n20\nthree.txt\n2\ntwo.txt\n1\n", calcbox::calcul13b_twophase);
  const std::string mix0 = run_fed("2\n20\ntwo.txt\n1\nthree.txt\n0\n", calcbox::calcul13b_twophase);
  EXPECT_EQ(aggregate_part(mix1), aggregate_part(three));
  EXPECT_EQ(aggregate_part(mix0), aggregate_part(three));
  EXPECT_NE(aggregate_part(two), aggregate_part(three));
  EXPECT_NE(mix1.find("DEFINITION OF ODF FOR PHASE 2"), std::string::npos);
  EXPECT_NE(mix1.find("Indicate fraction of phase 1"), std::string::npos);
}

// Orientations that all lie at Phi = 0 have no volume: refused with a line
// naming the file, before any sum.
TEST(TexturedAggregate, OrientationsWithoutVolumeAreRefused) {
  kolva_test::TempTree tree;
  tree.write("user/Vel_sing/flat.txt", "h\nh\nh\nh\n 10 0 20 1\n 80 0 10 2\n");
  for (const auto& [input, f] :
       std::vector<std::pair<std::string, std::function<void()>>>{{"1\n20\nflat.txt\n", calcbox::calcul13b},
                                                                   {"1\n20\nflat.txt\n", calcbox::calcul13b_twophase}}) {
    const std::string out = run_fed(input, f);
    EXPECT_NE(out.find("?? ./user/Vel_sing/flat.txt: its orientations have no volume"), std::string::npos) << out;
    EXPECT_EQ(out.find("Elastic constants"), std::string::npos);
    EXPECT_EQ(out.find("Tensors rotation"), std::string::npos);
  }
  // Choosing no file (end of input) goes back quietly.
  EXPECT_EQ(run_fed("1\n20\n", calcbox::calcul13b).find("Tensors rotation"), std::string::npos);
}

// MATERIALS PROPERTIES far beyond a law's temperatures: the report is shown,
// with one line that says its constants are not physical there.
TEST(MaterialProperties, ConstantsOutsideTheLawAreNamed) {
  const std::string hot = run_fed("1\n5000\n", calcbox::calcul13);
  const std::size_t warn = hot.find("?? At   5000.0 C the single-crystal constant C");
  EXPECT_NE(warn, std::string::npos) << hot;
  EXPECT_NE(hot.find("GPa: the temperature lies outside the range of the material's law; the values below "
                     "are not physical\n"),
            std::string::npos)
      << hot;
  EXPECT_EQ(run_fed("1\n20\n", calcbox::calcul13).find("?? "), std::string::npos);

  // At 0 K the expansion law gives no number: one line names what came out
  // not finite and the state that gave it.
  const std::string cold = run_fed("1\n-273\n", calcbox::calcul13);
  const std::size_t said = cold.find("?? CLE (");
  ASSERT_NE(said, std::string::npos) << cold;
  const std::string line = cold.substr(said, cold.find('\n', said) - said);
  EXPECT_TRUE(line.ends_with(" come out not finite for material 1 at -273.0 C")) << line;
  std::size_t lines = 0;
  for (std::size_t p = cold.find("not finite"); p != std::string::npos; p = cold.find("not finite", p + 1)) ++lines;
  EXPECT_EQ(lines, 1u) << cold;
}

// The example Goss texture: fractions that add up to 1, and BCC iron's Hill
// Young's modulus along RD near that of <100> (RD of the Goss orientation),
// far from the isotropic one.
TEST(ExampleTexture, GossFileWeightsAndYoungsModulusAlongRd) {
  const fs::path file = fs::path(KOLVA_TREE_DIR) / "user/Vel_sing" / example_data::kEulerFile;
  rt::Array1<double> p1, p, p2, vf, inten;
  int n = 0;
  texture::readeuler(file.string(), p1, p, p2, vf, inten, n);
  ASSERT_EQ(n, 18 * 18 * 18);
  double total = 0;
  for (int i = 1; i <= n; ++i) total += vf(i);
  EXPECT_NEAR(total, 1.0, 1e-12);

  const Mat6 stif = crystal(1, 293.0);
  calcbox::AggregateSum sum(stif);
  sum.add(p1, p, p2, vf, 1, n);
  const Mat6 voigt = sum.voigt();
  const Mat6 hill = calcbox::hill_stiffness(voigt, calcbox::reuss_stiffness(sum.reuss_compliance()));
  texture::Vec3 x;
  x(1) = 1, x(2) = 0, x(3) = 0;
  double e_rd = 0, e_100 = 0;
  texture::youngmod(hill, x, e_rd);
  texture::youngmod(stif, x, e_100);
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, d = 0, bv = 0, vm = 0, cle = 0, lp = 0, nn = 0, ca = 0;
  matprop::Err6 err;
  matprop::singel(1, 293.0, cs11, cs44, cs12, cs13, cs33, d, bv, vm, cle, lp, nn, err, ca);
  double csa = 0, rs = 0;
  matprop::Avg3 lame, lambda, mulame, cav, r, e, nu, b, el, es;
  texture::elastavera(1, cs11, cs44, cs12, cs13, cs33, csa, lame, lambda, mulame, cav, rs, r, e, nu, b, el, es);
  EXPECT_LT(std::fabs(e_rd - e_100), std::fabs(e_rd - e(3))) << e_rd << " " << e_100 << " " << e(3);
  EXPECT_GT(example_data::goss_intensity(0.0, 45.0, 0.0), 0.99 * example_data::kGossPeak);
}

}  // namespace
