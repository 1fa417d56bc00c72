// Scattering models, the grain-size calibrations and the shipped calibration
// table. Reference numbers of the Born forms come from an independent
// double-precision evaluation of the closed forms (Python complex
// arithmetic); the others are worked out by hand below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/scratch.h"
#include "materials/texture_average.h"
#include "measurement/scatter_models.h"
#include "measurement/zupelbox_grain.h"

namespace fs = std::filesystem;
using kolva_test::CaptureStdout;
using kolva_test::TempTree;

namespace {

constexpr double kC = -1.4e11, kL = 2.7e11, kM = 8.0e10;

// Born attenuation by direct numerical integration over the scattering
// angle (exponential grain correlation): alpha dbar = (kappa/16) (x^4 I_same
// + (y^5/x) I_cross), x the primary normalised frequency, y the other one,
// with the angular weights 9 + 6t^2 + t^4 (longitudinal), 24 + 3t^2 + t^4
// (shear) and 15 + 6t^2 - t^4 (mode conversion).
double simpson(const std::function<double(double)>& f, double a, double b, double fa, double fm, double fb,
               double whole, double tol, int depth) {
  const double m = (a + b) / 2, lm = (a + m) / 2, rm = (m + b) / 2;
  const double flm = f(lm), frm = f(rm);
  const double left = (m - a) / 6 * (fa + 4 * flm + fm), right = (b - m) / 6 * (fm + 4 * frm + fb);
  if (depth <= 0 || std::abs(left + right - whole) <= 15 * tol)
    return left + right + (left + right - whole) / 15;
  return simpson(f, a, m, fa, flm, fm, left, tol / 2, depth - 1) +
         simpson(f, m, b, fm, frm, fb, right, tol / 2, depth - 1);
}
double integrate(const std::function<double(double)>& f) {
  const double fa = f(-1), fm = f(0), fb = f(1);
  const double coarse = (fa + 4 * fm + fb) / 3;
  return simpson(f, -1, 1, fa, fm, fb, coarse, 1e-12 * std::abs(coarse), 40);
}
double angular(double a, double b, double c0, double c2, double c4) {
  return integrate([=](double t) {
    const double q = 1 + (a * a + b * b - 2 * a * b * t) / 4;
    return (c0 + c2 * t * t + c4 * t * t * t * t) / (q * q);
  });
}
double born_long(double kappa, double xl, double xs) {
  return kappa / 16 *
         (std::pow(xl, 4) * angular(xl, xl, 9, 6, 1) + std::pow(xs, 5) / xl * angular(xl, xs, 15, 6, -1));
}
double born_shear(double kappa, double xl, double xs) {
  return kappa / 16 *
         (std::pow(xs, 4) * angular(xs, xs, 24, 3, 1) + std::pow(xl, 5) / xs * angular(xl, xs, 15, 6, -1));
}

TEST(ScatterBorn, BothFormsAgreeWithAngularQuadrature) {
  const double kl = kC * kC / (kL * kL) / 525, ks = kC * kC / (kM * kM) / 1050;
  // Across the switch to the expansion (x0l = 0.1), through the Born range
  // into the geometric one; two ratios of the wave speeds.
  for (double r : {1.83, 2.3})
    for (double xl : {0.01, 0.03, 0.05, 0.0999, 0.1, 0.18, 0.3, 1.0, 3.0, 10.0, 30.0}) {
      const double xs = r * xl;
      double unifl = 0, betal = 0, unifs = 0, betas = 0;
      scatter::cfloat k;
      scatter::anisbornlong(kC, kL, xl, xs, unifl, betal, k);
      scatter::anisbornshear(kC, kM, xl, xs, unifs, betas);
      const double el = born_long(kl, xl, xs), es = born_shear(ks, xl, xs);
      EXPECT_NEAR(unifl / el, 1.0, 1e-4) << "long " << xl << " " << r;
      EXPECT_NEAR(unifs / es, 1.0, 1e-4) << "shear " << xl << " " << r;
      // Stored as single precision, as K is.
      EXPECT_EQ(unifl, static_cast<double>(static_cast<float>(unifl)));
      EXPECT_EQ(unifs, static_cast<double>(static_cast<float>(unifs)));
      EXPECT_FLOAT_EQ(-k.imag(), static_cast<float>(unifl));
    }
}

TEST(ScatterBorn, LongitudinalPhaseMatchesClosedFormEvaluatedExactly) {
  // beta = Re K; reference numbers from the closed form in 50-digit
  // arithmetic. At x0l = 0.05 the expansion is used.
  struct Case {
    double xl, unifl, betal;
  } cases[] = {
      {0.05, 1.4167448129169795e-7, 0.050865317301070277},
      {0.5, 0.00091966129197271482, 0.50956030521774854},
      {2.0, 0.026833468094849367, 2.027889971041784},
  };
  for (const auto& c : cases) {
    double unifl = 0, betal = 0;
    scatter::cfloat k;
    scatter::anisbornlong(kC, kL, c.xl, 1.83 * c.xl, unifl, betal, k);
    EXPECT_NEAR(unifl, c.unifl, 1e-6 * c.unifl) << c.xl;
    EXPECT_NEAR(betal, c.betal, 1e-7 * c.betal) << c.xl;
    EXPECT_FLOAT_EQ(k.real(), static_cast<float>(betal));
  }
}

// The Rayleigh laws are the low-frequency limit of the Born forms, and
// merkulov and hirsekorn are two writings of the longitudinal one.
TEST(ScatterRayleigh, LimitsMatchBornAndMerkulovEqualsHirsekorn) {
  const zupelbox::KinoMedium fe = zupelbox::kino_medium(1273.0, 2);
  const double vl = std::sqrt(fe.lame(1) / fe.dens), vs = std::sqrt(fe.mulame(1) / fe.dens);
  const double c = fe.ca(1), l = fe.lame(1), mu = fe.mulame(1);
  for (double xl : {0.001, 0.003}) {
    const double xs = xl * vl / vs;
    double r, rs, s, ss, g, gs, br, bs, bg, unifl, betal, unifs, betas;
    scatter::cfloat xrl, xgl, k;
    scatter::anislim(xl, xs, c, l, mu, vl, vs, r, rs, s, ss, g, gs, br, bs, bg, xrl, xgl);
    scatter::anisbornlong(c, l, xl, xs, unifl, betal, k);
    scatter::anisbornshear(c, mu, xl, xs, unifs, betas);
    EXPECT_NEAR(unifl / r, 1.0, 1e-4) << xl;
    EXPECT_NEAR(unifs / rs, 1.0, 1e-4) << xl;
  }
  matprop::Avg3 ca{0, 0, kC};
  for (double d : {2e-5, 1e-4})
    for (double f : {1e6, 5e6}) {
      const double vl = 5500, vs = 3000, rho = 7800;
      rt::Fixed1<double, 4> prop;
      prop(1) = 2 * M_PI * f / vl;
      prop(2) = 2 * M_PI * f / vs;
      double m = 0, vlp = 0, vlg = 0, h = 0;
      scatter::merkulov(ca, rho, f, d, vl, vs, m);
      scatter::hirsekorn(ca, rho, prop, d, vl, vlp, vlg, h);
      EXPECT_NEAR(m / h, 1.0, 1e-12) << d << " " << f;
    }
}

TEST(ScatterScalar, RayleighToStochasticLawAtSmallAndLargeX) {
  const double eps2 = 0.007619047619047619 * kC * kC / (kL * kL);
  for (double x : {0.5, 5.0}) {
    double atb = 0, atg = 0;
    scatter::scalar(x, kL, kC, atb, atg);
    const double expect = eps2 / 2 * std::pow(x, 4) / (1 + x * x);
    EXPECT_NEAR(atb, expect, 1e-6 * expect) << x;
    const double eps = std::sqrt(eps2);
    EXPECT_NEAR(atg, 1 - 1.25 * eps + 0.75 * eps * eps, 1e-7);
  }
}

TEST(ScatterLimits, StochasticAndGeometricForms) {
  double r, rs, s, ss, g, gs, br, bs, bg;
  scatter::cfloat xrl, xgl;
  const double a = 5500, b = 3000, xl = 0.3, xs = 0.55;
  scatter::anislim(xl, xs, kC, kL, kM, a, b, r, rs, s, ss, g, gs, br, bs, bg, xrl, xgl);
  const double cl2 = kC * kC / (kL * kL);
  EXPECT_NEAR(s, 0.0076190475 * cl2 * xl * xl / 2, 1e-12);
  EXPECT_NEAR(r, 0.005333333333333333 * cl2 * std::pow(xl, 4) * (2 + 3 * std::pow(a / b, 5)) / 4, 1e-7 * r);
  EXPECT_DOUBLE_EQ(g, 1.0);
  EXPECT_FLOAT_EQ(xgl.imag(), -1.0F);
  EXPECT_NEAR(bg, xl - std::sqrt(0.007619047619047619 * cl2) * xl, 1e-15);
}

// FCC iron at 1273 K, the three averages alike so that element 3 is it.
struct Iron {
  matprop::Avg3 lame, mulame, ca;
  double dens;
};
Iron iron() {
  const zupelbox::KinoMedium m = zupelbox::kino_medium(1273.0, 2);
  Iron i{m.lame, m.mulame, m.ca, m.dens};
  return i;
}

// editbox::convatt holds its factor 0.008686 in single precision (relative
// 1e-7).
TEST(ScatterDirect, ChoosesRayleighAtLowAndGeometricAtHighFrequency) {
  const Iron fe = iron();
  const double d = 1e-4;
  double atl = 0, atlr = 0, atls = 0, x0l = 0, x0s = 0;
  scatter::cfloat xl;
  // Low frequency: the Rayleigh value, K the Rayleigh K.
  scatter::directscat(fe.lame, fe.mulame, fe.ca, fe.dens, 0, 1, d, 1e5, atl, atlr, atls, x0l, x0s, xl);
  double r, rs, s, ss, g, gs, br, bs, bg, v0l = std::sqrt(fe.lame(3) / fe.dens),
                                          v0s = std::sqrt(fe.mulame(3) / fe.dens);
  scatter::cfloat xrl, xgl;
  scatter::anislim(x0l, x0s, fe.ca(3), fe.lame(3), fe.mulame(3), v0l, v0s, r, rs, s, ss, g, gs, br, bs, bg,
                   xrl, xgl);
  ASSERT_LE(r, s);
  EXPECT_NEAR(atl, 0.008686 * r / (2 * d), 1e-7 * atl);
  EXPECT_EQ(xl, xrl);
  // Bhatia and Lifshits are converted to dB/mm here.
  double atb = 0, atli = 0;
  const double k0l = 2 * M_PI * 1e5 / v0l;
  scatter::bathia(d, fe.ca, fe.lame, k0l, v0l, v0s, atb);
  scatter::lifshits(fe.ca, fe.lame, k0l, d, 1, atli);
  EXPECT_NEAR(atlr, 0.008686 * atb, 1e-7 * atlr);
  EXPECT_NEAR(atls, 0.008686 * atli, 1e-7 * atls);
  // High frequency: geometric, 1/dbar in Np/m before conversion.
  scatter::directscat(fe.lame, fe.mulame, fe.ca, fe.dens, 0, 1, d, 1e9, atl, atlr, atls, x0l, x0s, xl);
  EXPECT_NEAR(atl, 0.008686 / (2 * d), 1e-7 * atl);
  EXPECT_FLOAT_EQ(xl.imag(), -1.0F);
  // Spheres (geo 0): dbar = 0.75 D.
  scatter::directscat(fe.lame, fe.mulame, fe.ca, fe.dens, 0, 0, d, 1e9, atl, atlr, atls, x0l, x0s, xl);
  EXPECT_NEAR(atl, 0.008686 / (0.75 * d), 1e-7 * atl);
}

TEST(ScatterNamed, ClosedFormsByHand) {
  matprop::Avg3 ca{0, 0, kC}, lame{0, 0, kL};
  const double d = 5e-5, k0l = 2e4, vl = 5500, vs = 3000, rho = 7800, f = 1.75e7;
  double v = 0;
  scatter::lifshits(ca, lame, k0l, d, 0, v);
  EXPECT_NEAR(v, 0.5 * (4.0 / 525) * (kC / kL) * (kC / kL) * k0l * k0l * 0.75 * d, 1e-12);
  scatter::bathia(d, ca, lame, k0l, vl, vs, v);
  EXPECT_NEAR(v,
              (1 + 1.5 * std::pow(vl / vs, 5)) * std::pow(kC / kL, 2) * std::pow(k0l, 4) *
                  (4.0 / 3 * M_PI * d * d * d) / (375 * M_PI),
              1e-7 * v);
  scatter::papadakis(ca, rho, f, d, vl, v);
  EXPECT_NEAR(v,
              0.008686 * 16 * M_PI * M_PI * f * f * kC * kC * 2 * d / (52500 * rho * rho * std::pow(vl, 6)),
              1e-7 * v);
  scatter::merkulov(ca, rho, f, d, vl, vs, v);
  EXPECT_NEAR(v,
              0.008686 * 8 * M_PI * M_PI * M_PI * std::pow(f, 4) * kC * kC * (M_PI * d * d * d / 6) /
                  (375 * rho * rho * vl * vl * vl) * (2 / std::pow(vl, 5) + 3 / std::pow(vs, 5)),
              1e-7 * v);
  // Another grain shape has no mean free path: the result is left alone.
  double keep = 7.0;
  scatter::lifshits(ca, lame, k0l, d, 2, keep);
  EXPECT_EQ(keep, 7.0);
}

// --- calibrations -----------------------------------------------------------

std::vector<std::pair<double, double>> read_pairs(const fs::path& p, int skip) {
  std::ifstream in(p);
  std::string line;
  for (int k = 0; k < skip; ++k) std::getline(in, line);
  std::vector<std::pair<double, double>> rows;
  while (std::getline(in, line)) {
    for (char& ch : line)
      if (ch == ',') ch = ' ';
    std::istringstream is(line);
    double a, b;
    if (is >> a >> b) rows.emplace_back(a, b);
  }
  return rows;
}

const fs::path kShipped = fs::path(KOLVA_TREE_DIR) / "lib/calib/fem_attenuation_FCC_iron_1000C_fit.txt";

// A spectrum of n3 = 512 lines at 0.1 MHz spacing whose attenuation follows
// the master curve (interpolated in log-log) for grain length d (m).
struct Spectrum {
  rt::Array1<double> f, att, lcut, hcut, gs;
};
Spectrum synth(const std::vector<std::pair<double, double>>& curve, double d, double vel) {
  Spectrum s;
  s.f.allocate(512);
  s.att.allocate(512);
  s.lcut.allocate(3);
  s.hcut.allocate(3);
  s.gs.allocate(3);
  for (int k = 1; k <= 257; ++k) {
    s.f(k) = 0.1 * (k - 1);
    const double x = 2 * M_PI * s.f(k) * 1e6 * d / (vel * 1000);
    double y = 0;
    for (std::size_t j = 1; j < curve.size(); ++j)
      if (curve[j].first > x) {
        const auto [x0, y0] = curve[j - 1];
        const auto [x1, y1] = curve[j];
        const double u = std::log(x / x0) / std::log(x1 / x0);
        y = std::exp(std::log(y0) + u * std::log(y1 / y0));
        break;
      }
    s.att(k) = y * 8.686 / (1000 * d);
  }
  s.lcut(2) = 4.5;  // band from 5 MHz
  s.hcut(2) = 15.0;
  return s;
}

TEST(GrainCalibration, ShippedTableIsUsableAndBothMethodsInvertIt) {
  const auto rows = read_pairs(kShipped, 0);
  ASSERT_EQ(rows.size(), 3984u);
  // Two E15.8 fields per line, no header, no blank line.
  std::ifstream in(kShipped);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.size(), 30u);
  EXPECT_EQ(first.substr(11, 4), "E-02");
  for (std::size_t j = 0; j < rows.size(); ++j) {
    ASSERT_TRUE(std::isfinite(rows[j].second) && rows[j].second > 0) << j;
    if (j) {
      ASSERT_GT(rows[j].first, rows[j - 1].first) << j;
    }
  }
  TempTree tree;
  fs::create_directories(tree.path() / "lib/calib");
  fs::copy_file(kShipped, tree.path() / "lib/calib/fem_attenuation_FCC_iron_1000C_fit.txt");
  const double d = 50e-6, vel = 5.5;
  Spectrum s = synth(rows, d, vel);
  zupelbox::grain_calib_vemrod(512, s.f, s.att, 2, s.lcut, s.hcut, s.gs, 3, 0, 0.0, vel);
  EXPECT_NEAR(s.gs(2), 50.0, 0.5);
  const double g10 = s.gs(2);
  zupelbox::grain_calib_stanke(512, s.f, s.att, 2, s.lcut, s.hcut, s.gs, 3, 2, 1000.0, vel);
  EXPECT_NEAR(s.gs(2), g10, 1e-9);
  // The normalised spectrum: lines 5..15 MHz, X Y with the size found.
  const auto norm = read_pairs(tree.path() / rt::scratch("tmp/attenuation_Norm_exp.txt"), 0);
  ASSERT_EQ(norm.size(), 101u);
  EXPECT_NEAR(norm.front().first, 6.28318 * 5e6 * g10 * 1e-6 / 5500, 1e-6);
  // The master curve: header, 1000 rows ending with a comma, the rows of the
  // shipped table.
  const std::string kino = tree.read(rt::scratch("tmp/attenuation_stankeKino.txt"));
  EXPECT_EQ(kino.substr(0, 21), " X0L NormAttenuation\n");
  const auto master = read_pairs(tree.path() / rt::scratch("tmp/attenuation_stankeKino.txt"), 1);
  ASSERT_EQ(master.size(), 1000u);
  EXPECT_EQ(master[0], rows[0]);
  EXPECT_EQ(master[999], rows[999]);
  EXPECT_EQ(kino[21 + 15], ',');
  EXPECT_EQ(kino[21 + 31], ',');
  EXPECT_EQ(kino[21 + 32], '\n');
  // HCP titanium (material 7): the models have no values for a hexagonal
  // crystal; no grain size, and a line that says why.
  {
    kolva_test::CaptureStdout out;
    zupelbox::grain_calib_stanke(512, s.f, s.att, 2, s.lcut, s.hcut, s.gs, 3, 7, 20.0, vel);
    const std::string said = out.finish();
    EXPECT_EQ(s.gs(2), 0.0);
    EXPECT_NE(said.find(texture::no_scattering_values(7) + ": no grain size\n"), std::string::npos) << said;
  }
}

// The shipped table is the master curve of FCC iron at 1273 K: smooth and
// rising wherever the Born form supplies it (before the geometric value 1).
TEST(GrainCalibration, ShippedTableRisesSmoothlyThroughTheBornRange) {
  const auto rows = read_pairs(kShipped, 0);
  ASSERT_EQ(rows.size(), 3984u);
  const zupelbox::KinoMedium fe = zupelbox::kino_medium(1273.0, 2);
  auto is_born = [&](const std::pair<double, double>& row) {
    const double xs = row.first * std::sqrt(fe.lame(1) / fe.mulame(1));
    double born = 0, beta = 0;
    scatter::cfloat k;
    scatter::anisbornlong(fe.ca(1), fe.lame(1), row.first, xs, born, beta, k);
    return std::abs(row.second / born - 1) < 1e-6;  // else a limit row
  };
  int born_steps = 0;
  for (std::size_t j = 1; j < rows.size(); ++j) {
    if (!is_born(rows[j]) || !is_born(rows[j - 1])) continue;
    ++born_steps;
    EXPECT_GT(rows[j].second, rows[j - 1].second) << "row " << j + 1;
  }
  EXPECT_GT(born_steps, 100);
  // The row at x = 0.1812 against its neighbours (log-log interpolation).
  std::size_t j = 1;
  while (std::abs(rows[j].first - 0.1812) > 2e-3) ++j;
  const auto [x0, y0] = rows[j - 1];
  const auto [x1, y1] = rows[j + 1];
  const double u = std::log(rows[j].first / x0) / std::log(x1 / x0);
  const double interp = std::exp(std::log(y0) + u * std::log(y1 / y0));
  EXPECT_NEAR(rows[j].second / interp, 1.0, 1e-3) << "row " << j + 1;
}

// Spectra of exact Born attenuation (FCC iron at 1000 C, 2-10 MHz) invert
// to their own grain length by both calibrations.
TEST(GrainCalibration, ExactBornSpectraInvertToTheirSize) {
  TempTree tree;
  fs::create_directories(tree.path() / "lib/calib");
  fs::copy_file(kShipped, tree.path() / "lib/calib/fem_attenuation_FCC_iron_1000C_fit.txt");
  const zupelbox::KinoMedium fe = zupelbox::kino_medium(1273.0, 2);
  const double vl = std::sqrt(fe.lame(1) / fe.dens), vs = std::sqrt(fe.mulame(1) / fe.dens);
  const double kappa = fe.ca(1) * fe.ca(1) / (fe.lame(1) * fe.lame(1)) / 525;
  Spectrum s;
  s.f.allocate(512);
  s.att.allocate(512);
  s.lcut.allocate(1);
  s.hcut.allocate(1);
  s.gs.allocate(1);
  s.lcut(1) = 1.5;  // lines from 2 MHz
  s.hcut(1) = 10.0;
  double lo = 2, hi = 0;
  for (int um = 10; um <= 150; um += 2) {
    const double d = um * 1e-6;
    for (int k = 1; k <= 257; ++k) {
      s.f(k) = 0.1 * (k - 1);
      s.att(k) = 0;
      if (s.f(k) < 1.9 || s.f(k) > 10.1) continue;
      const double x = 2 * M_PI * s.f(k) * 1e6 * d / vl;
      s.att(k) = born_long(kappa, x, x * vl / vs) / d * 8.686 / 1000;
    }
    zupelbox::grain_calib_stanke(512, s.f, s.att, 1, s.lcut, s.hcut, s.gs, 1, 2, 1000.0, vl / 1000);
    const double g9 = s.gs(1);
    zupelbox::grain_calib_vemrod(512, s.f, s.att, 1, s.lcut, s.hcut, s.gs, 1, 2, 1000.0, vl / 1000);
    const double g10 = s.gs(1);
    EXPECT_NEAR(g9 / um, 1.0, 0.03) << um << " um, method 9";
    EXPECT_NEAR(g10 / um, 1.0, 0.03) << um << " um, method 10";
    lo = std::min({lo, g9 / um, g10 / um});
    hi = std::max({hi, g9 / um, g10 / um});
  }
  std::cout << "found/true size: " << lo << " to " << hi << "\n";
}

TEST(GrainCalibration, BadTableOrEmptyBandGivesNoGrainSize) {
  const auto rows = read_pairs(kShipped, 0);
  TempTree tree;
  Spectrum s = synth(rows, 50e-6, 5.5);
  const std::string name = "lib/calib/fem_attenuation_FCC_iron_1000C_fit.txt";
  auto run = [&](const std::string& why) {
    s.gs(2) = 99;
    CaptureStdout cap;
    zupelbox::grain_calib_vemrod(512, s.f, s.att, 2, s.lcut, s.hcut, s.gs, 3, 0, 0.0, 5.5);
    const std::string out = cap.finish();
    EXPECT_EQ(s.gs(2), 0.0) << why;
    EXPECT_NE(out.find("?? "), std::string::npos) << why;
    EXPECT_NE(out.find("fem_attenuation_FCC_iron_1000C_fit.txt"), std::string::npos) << why;
  };
  fs::remove(tree.path() / name);
  run("missing");
  tree.write(name, "0.1 0.2\n0.2 0.3\n");
  run("short");
  std::string text;
  for (int j = 0; j < 3984; ++j) text += std::to_string(j == 500 ? 0.0 : 0.001 * (j + 1)) + " 1.0\n";
  tree.write(name, text);
  run("not rising");
  // A usable table but no line in the band: no grain size (not 0.1 um).
  fs::copy_file(kShipped, tree.path() / name, fs::copy_options::overwrite_existing);
  s.lcut(2) = 100;
  s.gs(2) = 99;
  zupelbox::grain_calib_vemrod(512, s.f, s.att, 2, s.lcut, s.hcut, s.gs, 3, 0, 0.0, 5.5);
  EXPECT_EQ(s.gs(2), 0.0);
}

TEST(GrainCalibration, CandidatesMissingRowsDoNotCompeteAndBandIsInclusive) {
  // Table: x = 0.0001 j (rows 1000 and on reach x = 0.1 and beyond, but only
  // rows 1-1000 are searched), y = 1e-3 everywhere.
  TempTree tree;
  std::string text;
  for (int j = 1; j <= 3984; ++j) text += std::to_string(0.0001 * j) + " 0.001\n";
  tree.write("lib/calib/fem_attenuation_FCC_iron_1000C_fit.txt", text);
  // att = A f, so Y = 1000 A f d / 8.68 cannot match y at every line: the
  // best candidate keeps a misfit > 0. By hand its size is
  // log10 d = -3 - mean(log10(1000 A f / 8.68)), set here to 5 um. Above
  // ~35 um no line of 2.5-10 MHz finds a row (X > 0.1): such candidates
  // must not win with a misfit of 0.
  rt::Array1<double> f, att, lc, hc, gs;
  f.allocate(64);
  att.allocate(64);
  lc.allocate(1);
  hc.allocate(1);
  gs.allocate(1);
  double mean_log_f = 0;
  for (int k = 6; k <= 21; ++k) mean_log_f += std::log10(0.5 * (k - 1)) / 16;
  const double a = 8.68 / 1000 * std::pow(10.0, -3 - std::log10(5e-6) - mean_log_f);
  for (int k = 1; k <= 33; ++k) {
    f(k) = 0.5 * (k - 1);
    att(k) = a * f(k);
  }
  lc(1) = 2.0;   // lines from 2.5 MHz
  hc(1) = 10.0;  // up to 10 MHz inclusive
  zupelbox::grain_calib_vemrod(64, f, att, 1, lc, hc, gs, 1, 0, 0.0, 5.5);
  EXPECT_NEAR(gs(1), 5.0, 0.051);
  const auto norm = read_pairs(tree.path() / rt::scratch("tmp/attenuation_Norm_exp.txt"), 0);
  ASSERT_EQ(norm.size(), 16u);  // 2.5, 3.0, ..., 10.0 MHz
  EXPECT_NEAR(norm.back().first, 6.28318 * 10e6 * gs(1) * 1e-6 / 5500, 1e-9);
}

}  // namespace
