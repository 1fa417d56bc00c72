// Miller indices of orientations and back on textbook rolling-texture
// components, Miller-Bravais conversions, the integer approximation of
// directions and quaternions, and the stereographic pole-figure coordinates
// (expected poles worked out with numpy).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <tuple>

#include "common/test_tree.h"
#include "materials/texture_miller.h"
#include "materials/texture_orient.h"
#include "materials/texture_pole.h"
#include "texture_test_helpers.h"

using namespace texture;

namespace {

using texture_test::kDeg;
using texture_test::kPi;

using texture_test::angle_deg;

// Misorientation angle (degrees) between two Bunge orientations, reduced by
// the cubic symmetry.
double cubic_misorientation(double a1, double a2, double a3, double b1, double b2, double b3) {
  Vec4 qa, qb;
  quatb(a1, a2, a3, qa);
  quatb(b1, b2, b3, qb);
  // qa^-1 (x) qb
  const Vec4 c{qa(1), -qa(2), -qa(3), -qa(4)};
  Vec4 d;
  d(1) = c(1) * qb(1) - c(2) * qb(2) - c(3) * qb(3) - c(4) * qb(4);
  d(2) = c(1) * qb(2) + c(2) * qb(1) + c(3) * qb(4) - c(4) * qb(3);
  d(3) = c(1) * qb(3) - c(2) * qb(4) + c(3) * qb(1) + c(4) * qb(2);
  d(4) = c(1) * qb(4) + c(2) * qb(3) - c(3) * qb(2) + c(4) * qb(1);
  Vec4 r;
  quatmin(d, r);
  return angle_deg(r);
}

}  // namespace

TEST(TextureMiller, IntegerFormsOfDirections) {
  struct Case {
    Vec3 in, out;
  };
  const Case cases[] = {
      {Vec3{0.577, 0.577, 0.577}, Vec3{1, 1, 1}},     {Vec3{0.5, 0.5, 0.70711}, Vec3{5, 5, 7}},
      {Vec3{0.267, 0.535, 0.802}, Vec3{1, 2, 3}},     {Vec3{0.7071, 0.7071, 0.01}, Vec3{1, 1, 0}},
      {Vec3{0.995, 0.08, 0.05}, Vec3{1, 0, 0}},       {Vec3{0.02, -0.05, 0.03}, Vec3{0, 0, 0}},
      {Vec3{-0.408, 0.816, -0.408}, Vec3{-1, 2, -1}}, {Vec3{0.0, -0.6, 0.8}, Vec3{0, -3, 4}},
  };
  for (const Case& c : cases) {
    Vec3 out{9, 9, 9};
    intvector(c.in, out);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(out(i), c.out(i)) << c.in(1) << " " << c.in(2) << " " << c.in(3);
  }
}

TEST(TextureMiller, IntegerFormsOfQuaternions) {
  IVec4 out{7, 7, 7, 7};
  intquat(Vec4{1, 0, 0, 0}, out);
  EXPECT_EQ(out(1), 1);
  EXPECT_EQ(out(2), 0);
  intquat(Vec4{0.5, 0.5, -0.5, 0.5}, out);
  EXPECT_EQ(out(3), -1);
  EXPECT_EQ(out(4), 1);
  // Ratios that need a multiple above 100: a warning and the result unchanged.
  out = IVec4{7, 7, 7, 7};
  kolva_test::CaptureStdout cap;
  intquat(Vec4{0.5, std::sqrt(2.0) / 4, kPi / 10, std::exp(1.0) / 8}, out);
  EXPECT_EQ(cap.finish(), " !! Warning low precision in integer values\n");
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(out(i), 7);
}

TEST(TextureMiller, TextbookComponentsFromTheirIndices) {
  struct Case {
    const char* name;
    Vec3 nd, rd;
    double p1, p, p2;  // Bunge angles in degrees
  };
  const double brass = std::atan(1 / std::sqrt(2.0)) / kDeg;  // 35.26
  const double copper = std::atan(1 / std::sqrt(2.0)) / kDeg;
  const Case cases[] = {
      {"Goss (011)[100]", Vec3{0, 1, 1}, Vec3{1, 0, 0}, 0.0, 45.0, 0.0},
      {"Brass (011)[2-11]", Vec3{0, 1, 1}, Vec3{2, -1, 1}, brass, 45.0, 0.0},
      {"Copper (112)[11-1]", Vec3{1, 1, 2}, Vec3{1, 1, -1}, -90.0, copper, 45.0},
  };
  for (const Case& c : cases) {
    Vec3 nd = c.nd, rd = c.rd;
    double p1 = 0, p = 0, p2 = 0;
    mil2eul(p1, p, p2, nd, rd);
    EXPECT_NEAR(p1 / kDeg, c.p1, 1e-5) << c.name;
    EXPECT_NEAR(p / kDeg, c.p, 1e-5) << c.name;
    EXPECT_NEAR(p2 / kDeg, c.p2, 1e-5) << c.name;
    // And back: the indices of the angles, as integers.
    Vec3 n, r, ni, ri;
    eul2mil(c.p1 * kDeg, c.p * kDeg, c.p2 * kDeg, n, r, ni, ri);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(ni(i), c.nd(i)) << c.name;
      EXPECT_EQ(ri(i), c.rd(i)) << c.name;
    }
  }
  // The zero components are replaced in the caller's vectors.
  Vec3 nd{0, 1, 1}, rd{1, 0, 0};
  double p1 = 0, p = 0, p2 = 0;
  mil2eul(p1, p, p2, nd, rd);
  EXPECT_EQ(nd(1), 1e-7);
  EXPECT_EQ(rd(2), 1e-7);
  // Cube (001)[100]: the guarded zeros give (45, ~0, 45), the cube itself up
  // to the cubic symmetry.
  nd = Vec3{0, 0, 1};
  rd = Vec3{1, 0, 0};
  mil2eul(p1, p, p2, nd, rd);
  EXPECT_NEAR(cubic_misorientation(p1, p, p2, 0, 0, 0), 0.0, 1e-4);
  // eul2mil at the origin.
  Vec3 n, r, ni, ri;
  eul2mil(0, 0, 0, n, r, ni, ri);
  EXPECT_EQ(n(3), 1.0);
  EXPECT_EQ(r(1), 1.0);
  EXPECT_EQ(n(1), 0.0);
  EXPECT_EQ(r(3), 0.0);
}

TEST(TextureMiller, EulerMillerRoundTrip) {
  // Inside 0 < Phi < 90 and -90 < phi2 < 90 the arc tangents return the angles.
  for (auto [a, b, c] :
       {std::tuple{30.0, 20.0, 10.0}, {-120.0, 60.0, 80.0}, {170.0, 5.0, -45.0}, {59.0, 37.0, 63.0}}) {
    Vec3 n, r, ni, ri;
    eul2mil(a * kDeg, b * kDeg, c * kDeg, n, r, ni, ri);
    double p1 = 0, p = 0, p2 = 0;
    mil2eul(p1, p, p2, n, r);
    EXPECT_NEAR(p1 / kDeg, a, 1e-5);
    EXPECT_NEAR(p / kDeg, b, 1e-5);
    EXPECT_NEAR(p2 / kDeg, c, 1e-5);
  }
}

TEST(TextureMiller, MillerBravaisIndices) {
  Vec4 h;
  mil2bra_dir(h, Vec3{1, 0, 0});
  EXPECT_DOUBLE_EQ(h(1), 2.0 / 3);
  EXPECT_DOUBLE_EQ(h(2), -1.0 / 3);
  EXPECT_DOUBLE_EQ(h(3), -1.0 / 3);
  EXPECT_DOUBLE_EQ(h(4), 0.0);
  for (const Vec3& d : {Vec3{1, 0, 0}, Vec3{1, 1, 0}, Vec3{2, -1, 3}, Vec3{0, 0, 1}}) {
    Vec3 back;
    mil2bra_dir(h, d);
    EXPECT_NEAR(h(1) + h(2) + h(3), 0.0, 1e-15);
    bra2mil_dir(h, back);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(back(i), d(i), 1e-15);
    mil2bra_plan(h, d);
    EXPECT_EQ(h(3), -(d(1) + d(2)));
    bra2mil_plan(h, back);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(back(i), d(i));
  }
  Vec4 dir;
  dirnormplan(Vec4{1, 0, -1, 2}, dir);
  EXPECT_EQ(dir(4), 3.0);
  double nor = 0;
  Vec4 v{1, 0, -1, 2};
  normbravais(v, v, nor);
  EXPECT_DOUBLE_EQ(nor, std::sqrt(6.0));
  EXPECT_DOUBLE_EQ(v(4), 2 / std::sqrt(6.0));

  // The reference orientation of a hexagonal crystal: ND along c, RD along a1.
  Vec4 nd, rd;
  eul2milhcpb(0, 0, 0, nd, rd, 1.587);
  EXPECT_NEAR(nd(4), 1.0, 1e-15);
  EXPECT_NEAR(nd(1), 0.0, 1e-15);
  EXPECT_NEAR(rd(1), 1 / std::sqrt(2.0), 1e-15);
  EXPECT_NEAR(rd(3), -1 / std::sqrt(2.0), 1e-15);
  EXPECT_NEAR(rd(4), 0.0, 1e-15);
  // Roe counterpart: the same orientation through its Roe angles.
  double psi = 0, th = 0, ph = 0;
  bunge2roe(0.3, 0.9, 1.2, psi, th, ph);
  Vec4 nb, rb, nr, rr;
  eul2milhcpb(0.3, 0.9, 1.2, nb, rb, 1.587);
  eul2milhcpr(psi, th, ph, nr, rr, 1.587);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_NEAR(nr(i), nb(i), 1e-12);
    EXPECT_NEAR(rr(i), rb(i), 1e-12);
  }
  double len = 0;
  normbravais(nb, nb, len);
  EXPECT_NEAR(len, 1.0, 1e-15);

  Vec9 t;
  transmat(Vec3{0, 0, 1}, Vec3{1, 0, 0}, t);
  const double want[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(t(k), want[k - 1]);
}

TEST(TexturePole, CubicRotationTableIsTheGroup) {
  rt::Array2<double> bec;
  orientbcc(bec);
  for (int e = 1; e <= 9; ++e) EXPECT_EQ(bec(1, e), 0.0);
  using Key = std::array<int, 9>;
  std::set<Key> group{Key{1, 0, 0, 0, 1, 0, 0, 0, 1}};
  for (int k = 2; k <= 24; ++k) {
    Key m{};
    for (int e = 1; e <= 9; ++e) m[static_cast<std::size_t>(e - 1)] = static_cast<int>(bec(k, e));
    const int det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                    m[2] * (m[3] * m[7] - m[4] * m[6]);
    EXPECT_EQ(det, 1) << k;
    group.insert(m);
  }
  ASSERT_EQ(group.size(), 24u);
  for (const Key& a : group)
    for (const Key& b : group) {
      Key c{};
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          for (int k = 0; k < 3; ++k) c[static_cast<std::size_t>(3 * i + j)] += a[3 * i + k] * b[3 * k + j];
      EXPECT_TRUE(group.count(c)) << "not closed";
    }
}

TEST(TexturePole, StereographicProjection) {
  double px = 1, py = 1, r = 1, eta = 0;
  project(0.0, 1.3, px, py, r, eta);
  EXPECT_EQ(px, 0.0);
  EXPECT_EQ(py, 0.0);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(eta, 1.5707963267948966);
  // A direction at 60 degrees from ND, azimuth 30 degrees: t = tan(30 deg).
  Vec3 v{std::sin(60 * kDeg) * std::cos(30 * kDeg), std::sin(60 * kDeg) * std::sin(30 * kDeg),
         std::cos(60 * kDeg)};
  double th = 0, phi = 0;
  convspher(v, th, phi);
  EXPECT_NEAR(th, 60 * kDeg, 1e-14);
  EXPECT_NEAR(phi, 30 * kDeg, 1e-14);
  project(th, phi, px, py, r, eta);
  EXPECT_NEAR(px, v(1) / (1 + v(3)), 1e-14);
  EXPECT_NEAR(py, v(2) / (1 + v(3)), 1e-14);
  EXPECT_NEAR(r, std::tan(30 * kDeg), 1e-14);
  EXPECT_NEAR(eta, 30 * kDeg + kPi / 2, 1e-14);
  // Lower hemisphere: shown through the opposite direction.
  const Vec3 w{-v(1), -v(2), -v(3)};
  double px2 = 0, py2 = 0, r2 = 0, eta2 = 0;
  convspher(w, th, phi);
  project(th, phi, px2, py2, r2, eta2);
  EXPECT_NEAR(px2, px, 1e-14);
  EXPECT_NEAR(py2, py, 1e-14);
  // The south pole is the centre; a pole on the axes keeps exact zeros.
  convspher(Vec3{0, 0, -1}, th, phi);
  EXPECT_EQ(th, 0.0);
  EXPECT_EQ(phi, 0.0);
  convspher(Vec3{0, 0, 1}, th, phi);
  EXPECT_EQ(th, 0.0);
  // Coordinates below 0.05 are set to 0.
  project(2 * std::atan(0.5), 0.04 / 0.5, px, py, r, eta);
  EXPECT_NEAR(px, 0.5 * std::cos(0.08), 1e-14);
  EXPECT_EQ(py, 0.0);
}

TEST(TexturePole, PoleFigureOfTheCubeAxesOfTheSOrientation) {
  // S component (123)[63-4], {100} poles; poles worked out with numpy from the
  // orthonormal frame (RD, ND x RD, ND) and the table of cubic rotations.
  const double poles[3][4] = {{0.606205929913908, -0.459043490769824, 0.760398945212927, 0.922677579895000},
                              {-0.284244725055455, -0.170927096007097, 0.331679266568277, -1.029393734783682},
                              {0.250312813169918, 0.490592030972156, 0.550760424586247, 2.669797745505648}};
  const int which[24] = {0, 1, 2, 0, 2, 1, 0, 1, 2, 2, 1, 0, 0, 1, 2, 1, 2, 0, 1, 0, 2, 1, 2, 0};
  Pole24 px, py, r, eta;
  {
    kolva_test::CaptureStdout cap;
    pfcoord(Vec3{1, 2, 3}, Vec3{6, 3, -4}, Vec3{1, 0, 0}, px, py, r, eta);
    EXPECT_EQ(cap.finish(), "\n");
  }
  for (int k = 1; k <= 24; ++k) {
    const double* want = poles[which[k - 1]];
    EXPECT_NEAR(px(k), want[0], 1e-12) << k;
    EXPECT_NEAR(py(k), want[1], 1e-12) << k;
    EXPECT_NEAR(r(k), want[2], 1e-12) << k;
    EXPECT_NEAR(eta(k), want[3], 1e-12) << k;
  }
  // For this orthogonal frame the direct form gives the same poles.
  Pole24 qx, qy, qr, qe;
  kolva_test::CaptureStdout cap;
  ipfcoord(Vec3{1, 2, 3}, Vec3{6, 3, -4}, Vec3{1, 0, 0}, qx, qy, qr, qe);
  cap.finish();
  for (int k = 1; k <= 24; ++k) {
    EXPECT_NEAR(qx(k), px(k), 1e-12);
    EXPECT_NEAR(qy(k), py(k), 1e-12);
  }
}

TEST(TexturePole, CubeOrientationPutsTheCubeAxesOnCentreAndRim) {
  Pole24 px, py, r, eta;
  kolva_test::CaptureStdout cap;
  pfcoord(Vec3{0, 0, 1}, Vec3{1, 0, 0}, Vec3{1, 0, 0}, px, py, r, eta);
  cap.finish();
  int centre = 0, rim = 0;
  for (int k = 1; k <= 24; ++k) {
    if (r(k) == 0.0) {
      ++centre;
      EXPECT_EQ(eta(k), 1.5707963267948966);
    } else {
      EXPECT_NEAR(r(k), 1.0, 1e-12) << k;
      ++rim;
    }
  }
  EXPECT_EQ(centre, 8);  // [001] and [00-1], four rotations each
  EXPECT_EQ(rim, 16);
  EXPECT_NEAR(px(1), 1.0, 1e-12);  // entry 1: [100] itself along RD
  EXPECT_EQ(py(1), 0.0);
}
