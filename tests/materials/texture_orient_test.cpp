// Orientation conversions: round trips between Euler angles, matrices,
// quaternions, Rodrigues vectors and axis-angle pairs, the Bunge/Roe
// relation, the 9-vector matrix routines and the cubic symmetry reduction.
// Matrices are checked against products of elementary passive rotations built
// here, independently of the conversions under test.
#include <gtest/gtest.h>

#include "rotation_reference.h"

#include <cmath>
#include <numbers>

#include "materials/texture_matvec.h"
#include "materials/texture_orient.h"
#include "texture_test_helpers.h"

using namespace texture;

namespace {

using texture_test::kDeg;
using texture_test::kPi;

using namespace texture_ref;

void expect_matrix(const Mat3& got, const M3& want, double tol, const char* what) {
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      EXPECT_NEAR(got(i, j), want[i - 1][j - 1], tol) << what << " (" << i << "," << j << ")";
}

using texture_test::angle_deg;

// Orientations inside the range where the Bunge angles come back as given:
// 0 < Phi < pi, phi1 and phi2 in (-pi, pi].
struct Euler {
  double p1, p, p2;
};
const Euler kOrientations[] = {{0.3, 0.7, 1.1},   {-2.9, 0.05, 3.0}, {1.2, 3.0, -0.4},
                               {3.1, 1.57, -3.1}, {-0.8, 2.2, 0.9},  {2.5, 0.4, 2.6}};

}  // namespace

TEST(TextureOrient, QuaternionOfBungeAnglesMatchesClosedForm) {
  Vec4 q;
  quatb(0.3, 0.7, 1.1, q);
  EXPECT_NEAR(q(1), -0.71847, 5e-6);
  EXPECT_NEAR(q(2), -0.31583, 5e-6);
  EXPECT_NEAR(q(3), 0.13353, 5e-6);
  EXPECT_NEAR(q(4), -0.60516, 5e-6);
  for (const Euler& e : kOrientations) {
    quatb(e.p1, e.p, e.p2, q);
    const double c = std::cos(e.p / 2), s = std::sin(e.p / 2);
    EXPECT_NEAR(q(1), -c * std::cos((e.p1 + e.p2) / 2), 1e-14);
    EXPECT_NEAR(q(2), -s * std::cos((e.p1 - e.p2) / 2), 1e-14);
    EXPECT_NEAR(q(3), -s * std::sin((e.p1 - e.p2) / 2), 1e-14);
    EXPECT_NEAR(q(4), -c * std::sin((e.p1 + e.p2) / 2), 1e-14);
  }
}

TEST(TextureOrient, MatrixQuaternionAndAnglesRoundTrip) {
  for (const Euler& e : kOrientations) {
    const M3 g = bunge(e.p1, e.p, e.p2);
    Mat3 m;
    eul2mat(e.p1, e.p, e.p2, m);
    expect_matrix(m, g, 1e-14, "eul2mat");

    Vec4 q;
    quatb(e.p1, e.p, e.p2, q);
    Mat3 r;
    q2mat(q, r);  // g transposed
    M3 gt{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) gt[i][j] = g[j][i];
    expect_matrix(r, gt, 1e-14, "q2mat");

    double a1 = 0, a2 = 0, a3 = 0;
    q2eulb(a1, a2, a3, q);
    EXPECT_NEAR(a1, e.p1, 1e-12);
    EXPECT_NEAR(a2, e.p, 1e-12);
    EXPECT_NEAR(a3, e.p2, 1e-12);

    // A quaternion scaled by any factor stands for the same rotation.
    Vec4 q3{3 * q(1), 3 * q(2), 3 * q(3), 3 * q(4)};
    q2eulb(a1, a2, a3, q3);
    EXPECT_NEAR(a2, e.p, 1e-12);
  }
}

TEST(TextureOrient, AnglesOfOrientationsWithPhiZeroOrPi) {
  // Only phi1 + phi2 (Phi = 0) or phi1 - phi2 (Phi = pi) is defined; the
  // angles that come back must give the same orientation matrix.
  for (double big_phi : {0.0, kPi}) {
    for (int k = -12; k <= 12; ++k) {
      const double p1 = 0.37 * k, p2 = -0.11 * k;
      Vec4 q;
      quatb(p1, big_phi, p2, q);
      double a1 = 0, a2 = 0, a3 = 0;
      q2eulb(a1, a2, a3, q);
      EXPECT_EQ(a2, big_phi);
      Mat3 g, h;
      eul2mat(p1, big_phi, p2, g);
      eul2mat(a1, a2, a3, h);
      for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_NEAR(h(i, j), g(i, j), 1e-14) << k;
    }
  }
  // The cube rotated 45 degrees about the normal, through Rodrigues vectors.
  Vec3 rod;
  eul2rod(kPi / 4, 0, 0, rod);
  double a1 = 0, a2 = 0, a3 = 0;
  rod2eul(a1, a2, a3, rod);
  EXPECT_NEAR(a1, kPi / 4, 1e-14);
  EXPECT_EQ(a2, 0.0);
  EXPECT_EQ(a3, 0.0);
}

TEST(TextureOrient, RodriguesAndAxisAngleRoundTrip) {
  for (const Euler& e : kOrientations) {
    Vec4 q;
    quatb(e.p1, e.p, e.p2, q);
    Vec3 rod;
    eul2rod(e.p1, e.p, e.p2, rod);
    double a1 = 0, a2 = 0, a3 = 0;
    rod2eul(a1, a2, a3, rod);
    EXPECT_NEAR(a1, e.p1, 1e-12);
    EXPECT_NEAR(a2, e.p, 1e-12);
    EXPECT_NEAR(a3, e.p2, 1e-12);

    // Rotation angle three ways: Rodrigues (degrees), quaternion, matrix.
    double w_rod = 0;
    rod2ang(rod, w_rod);
    Vec4 qp = q;
    if (qp(1) < 0)
      for (int i = 1; i <= 4; ++i) qp(i) = -qp(i);
    Vec3 axis, rod2;
    double w = 0;
    quad2axisangle(qp, axis, w, rod2);
    EXPECT_NEAR(w_rod, w / kDeg, 1e-10);
    EXPECT_NEAR(w / kDeg, angle_deg(q), 1e-10);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(rod2(i), rod(i), 1e-10);

    Mat3 g;
    eul2mat(e.p1, e.p, e.p2, g);
    Vec3 axis_m;
    double w_m = 0;
    mat2axisangle(g, axis_m, w_m);
    EXPECT_NEAR(w_m, w, 1e-10);

    // Back to the quaternion from the axis-angle pair.
    Vec4 qb;
    axisangle2quad(axis, w, qb);
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(qb(i), qp(i), 1e-12);
  }
}

TEST(TextureOrient, AxisAngleOfKnownRotations) {
  // 90 degrees about [001]: g of (phi1, 0, 0) with phi1 = 90 degrees.
  Mat3 g;
  eul2mat(90 * kDeg, 0, 0, g);
  Vec3 axis;
  double w = 0;
  mat2axisangle(g, axis, w);
  EXPECT_NEAR(w / kDeg, 90.0, 1e-12);
  EXPECT_NEAR(std::fabs(axis(3)), 1.0, 1e-12);
  // The identity keeps a defined angle of 0 (the cosine may round past 1).
  eul2mat(0, 0, 0, g);
  mat2axisangle(g, axis, w);
  EXPECT_EQ(w, 0.0);
}

TEST(TextureOrient, AxisAngleAtZeroAndHalfTurn) {
  // g = R^T of the rotation by w about the unit axis a, built here from the
  // Rodrigues formula: g_ij = cos(w) d_ij + (1 - cos(w)) a_i a_j + sin(w) e_ijk a_k.
  const double r3 = 1.0 / std::sqrt(3.0);
  const double axes[][3] = {{0, 0, 1}, {r3, r3, r3}, {0.36, 0.48, 0.8}, {-0.6, 0, 0.8}, {0, -1, 0}};
  const double angles[] = {0.0, 1e-6, 30 * kDeg, 90 * kDeg, 120 * kDeg, 179.9999 * kDeg, kPi};
  for (const auto& a : axes) {
    for (double w : angles) {
      SCOPED_TRACE(testing::Message()
                   << "axis " << a[0] << " " << a[1] << " " << a[2] << ", angle " << w / kDeg);
      const double c = std::cos(w), s = std::sin(w);
      Mat3 g;
      ensure_shape(g, 3, 3);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          double e = 0.0;  // sum over k of e_ijk a_k
          for (int k = 0; k < 3; ++k) {
            const int perm = (i - j) * (j - k) * (k - i) / 2;  // Levi-Civita symbol
            e += perm * a[k];
          }
          g(i + 1, j + 1) = (i == j ? c : 0.0) + (1 - c) * a[i] * a[j] + s * e;
        }
      const Vec4 q{std::cos(w / 2), std::sin(w / 2) * a[0], std::sin(w / 2) * a[1], std::sin(w / 2) * a[2]};

      Vec3 axis_m, axis_q, rod;
      double w_m = -1, w_q = -1;
      mat2axisangle(g, axis_m, w_m);
      quad2axisangle(q, axis_q, w_q, rod);
      EXPECT_NEAR(w_m, w, 1e-9);
      EXPECT_NEAR(w_q, w, 1e-9);
      for (const Vec3* v : {&axis_m, &axis_q}) {
        const Vec3& x = *v;
        ASSERT_FALSE(std::isnan(x(1)) || std::isnan(x(2)) || std::isnan(x(3)));
        EXPECT_NEAR(x(1) * x(1) + x(2) * x(2) + x(3) * x(3), 1.0, 1e-12);  // any unit axis at 0
        if (w == 0.0) continue;
        // At exactly 180 degrees both signs describe the rotation.
        const double sign =
            (w == kPi && v == &axis_m && x(1) * a[0] + x(2) * a[1] + x(3) * a[2] < 0) ? -1 : 1;
        for (int i = 1; i <= 3; ++i) EXPECT_NEAR(x(i), sign * a[i - 1], 1e-6) << i;
      }
      if (w == 0.0) {
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(rod(i), 0.0);
      }
    }
  }
  // Two identical grains: the misorientation is the identity, of angle 0 and
  // a defined axis.
  Vec4 qmin;
  quatmin(Vec4{1, 0, 0, 0}, qmin);
  Vec3 axis, rod;
  double w = -1;
  quad2axisangle(qmin, axis, w, rod);
  EXPECT_EQ(w, 0.0);
  EXPECT_EQ(axis(3), 1.0);
  EXPECT_EQ(rod(1), 0.0);
}

TEST(TextureOrient, BungeRoeConversions) {
  for (const Euler& e : kOrientations) {
    double psi = 0, th = 0, ph = 0;
    bunge2roe(e.p1, e.p, e.p2, psi, th, ph);
    Mat3 g;
    eul2mat(e.p1, e.p, e.p2, g);
    expect_matrix(g, roe(psi, th, ph), 1e-13, "roe");
    double b1 = 0, b = 0, b2 = 0;
    roe2bunge(b1, b, b2, psi, th, ph);
    EXPECT_NEAR(std::remainder(b1 - e.p1, 2 * kPi), 0.0, 1e-12);
    EXPECT_NEAR(b, e.p, 1e-12);
    EXPECT_NEAR(std::remainder(b2 - e.p2, 2 * kPi), 0.0, 1e-12);
  }
  // Middle angle 0: angles passed through; above pi: the equivalent triple.
  double psi = 0, th = 0, ph = 0;
  bunge2roe(0.4, 0.0, 0.6, psi, th, ph);
  EXPECT_EQ(psi, 0.4);
  EXPECT_EQ(th, 0.0);
  EXPECT_EQ(ph, 0.6);
  bunge2roe(0.4, 4.0, 0.6, psi, th, ph);
  double b1 = 0, b = 0, b2 = 0;
  roe2bunge(b1, b, b2, psi, th, ph);
  EXPECT_NEAR(std::remainder(b1 - (0.4 + kPi), 2 * kPi), 0.0, 1e-12);
  EXPECT_NEAR(b, 2 * kPi - 4.0, 1e-12);
  EXPECT_NEAR(std::remainder(b2 - (0.6 + kPi), 2 * kPi), 0.0, 1e-12);
  Mat3 g;
  eul2mat(0.4, 4.0, 0.6, g);
  expect_matrix(g, roe(psi, th, ph), 1e-13, "roe above pi");
  // Exactly pi: a valid Roe triple of the same orientation.
  bunge2roe(0.4, kPi, 0.6, psi, th, ph);
  eul2mat(0.4, kPi, 0.6, g);
  expect_matrix(g, roe(psi, th, ph), 1e-13, "roe at pi");

  double xiz = 0, eta = 0, xip = 0;
  roe2bond(0.1, 0.2, 0.3, xiz, eta, xip);
  EXPECT_EQ(xiz, -0.3);
  EXPECT_EQ(eta, -0.2);
  EXPECT_EQ(xip, -0.1);
}

TEST(TextureOrient, DegreeConversion) {
  double a = 180, b = 90, c = -45;
  deg2rad(0, a, b, c);
  EXPECT_DOUBLE_EQ(a, kPi);
  EXPECT_DOUBLE_EQ(b, kPi / 2);
  EXPECT_DOUBLE_EQ(c, -kPi / 4);
  deg2rad(1, a, b, c);
  EXPECT_DOUBLE_EQ(a, 180);
  EXPECT_DOUBLE_EQ(c, -45);
  deg2rad(2, a, b, c);
  EXPECT_DOUBLE_EQ(a, 180);
  EXPECT_DOUBLE_EQ(b, 90);
}

TEST(TextureOrient, NineVectorMatrixRoutines) {
  const Mat3 m = matrix_rows({{2, -1, 0.5}, {0.3, 4, 1}, {-2, 0.7, 3}});
  Vec9 v;
  reshapemat(m, v);
  Mat3 back;
  invreshapemat(back, v);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(back(i, j), m(j, i));  // reshaping back transposes

  // invers gives the transpose of the inverse in the row-by-row reading:
  // b . invers(b)^T = identity.
  Vec9 b{2, -1, 0.5, 0.3, 4, 1, -2, 0.7, 3}, a;
  invers(b, a);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      double s = 0;
      for (int k = 1; k <= 3; ++k) s += b(3 * (i - 1) + k) * a(3 * (j - 1) + k);
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-14);
    }
  // For a rotation matrix it is the matrix itself.
  Mat3 g;
  eul2mat(0.3, 0.7, 1.1, g);
  Vec9 gv, gi;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) gv(3 * (i - 1) + j) = g(i, j);
  invers(gv, gi);
  for (int k = 1; k <= 9; ++k) EXPECT_NEAR(gi(k), gv(k), 1e-14);

  // multmat, prod, cross and dot products.
  Vec3 d{1, 2, 3}, out;
  multmat(b, d, out);
  EXPECT_DOUBLE_EQ(out(1), 2 - 2 + 1.5);
  EXPECT_DOUBLE_EQ(out(3), -2 + 1.4 + 9);
  Vec9 at, p;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) at(3 * (i - 1) + j) = a(3 * (j - 1) + i);
  prod(p, b, at);  // b . b^-1
  for (int k = 1; k <= 9; ++k) EXPECT_NEAR(p(k), (k == 1 || k == 5 || k == 9) ? 1.0 : 0.0, 1e-14);
  Vec3 x{1, 0, 0}, y{0, 1, 0}, z;
  vecpro2(x, y, z);
  EXPECT_EQ(z(3), 1.0);
  double sca = 0;
  scalar(d, d, sca);
  EXPECT_EQ(sca, 14.0);
  double u = 3, w = 0, t = 4;
  norm(u, w, t);
  EXPECT_DOUBLE_EQ(u, 0.6);
  EXPECT_DOUBLE_EQ(t, 0.8);
  double nor = 0;
  normvect(d, out, nor);
  EXPECT_DOUBLE_EQ(nor, std::sqrt(14.0));
  EXPECT_DOUBLE_EQ(out(2), 2 / std::sqrt(14.0));
}

TEST(TextureOrient, SymmetryReductionOfTheCubicGroup) {
  // Every symmetry rotation reduces to the identity, with either sign.
  for (int k = 1; k <= 24; ++k) {
    for (double sign : {1.0, -1.0}) {
      const Vec4& s = cubic_symmetry(k);
      const Vec4 q{sign * s(1), sign * s(2), sign * s(3), sign * s(4)};
      Vec4 r;
      quatmin(q, r);
      EXPECT_NEAR(r(1), 1.0, 1e-15) << k;
      for (int i = 2; i <= 4; ++i) EXPECT_NEAR(r(i), 0.0, 1e-15) << k;
    }
  }
}

TEST(TextureOrient, SymmetryReductionOfKnownPairs) {
  const double h = 1 / std::sqrt(2.0), t = 1 / std::sqrt(3.0);
  struct Case {
    Vec3 axis;
    double angle_deg, reduced_deg;
  };
  const Case cases[] = {
      {Vec3{0, 0, 1}, 100.0, 10.0},              // 90 degrees about <100> is a symmetry
      {Vec3{0, 0, 1}, 350.0, 10.0},              // the short way round
      {Vec3{1, 0, 0}, 45.0, 45.0},               // already in the fundamental zone
      {Vec3{t, t, t}, 120.0, 0.0},               // a threefold axis
      {Vec3{h, h, 0}, 70.52877936550931, 60.0},  // the twin: 60 degrees about <111>
      {Vec3{h, h, 0}, 180.0, 0.0},               // a twofold axis of the cube
      {Vec3{0.6, 0.0, 0.8}, 170.0, 0.0},         // checked below against a brute-force minimum
  };
  for (const Case& c : cases) {
    Vec4 q;
    axisangle2quad(c.axis, c.angle_deg * kDeg, q);
    Vec4 r;
    quatmin(q, r);
    EXPECT_GE(r(1), 0.0);
    // Brute force: the smallest angle of q (x) s over the group.
    double best = 360;
    for (int k = 1; k <= 24; ++k) {
      Vec4 qs;
      const Vec4& s = cubic_symmetry(k);
      qs(1) = q(1) * s(1) - q(2) * s(2) - q(3) * s(3) - q(4) * s(4);
      qs(2) = q(1) * s(2) + q(2) * s(1) + q(3) * s(4) - q(4) * s(3);
      qs(3) = q(1) * s(3) - q(2) * s(4) + q(3) * s(1) + q(4) * s(2);
      qs(4) = q(1) * s(4) + q(2) * s(3) - q(3) * s(2) + q(4) * s(1);
      best = std::min(best, angle_deg(qs));
    }
    EXPECT_NEAR(angle_deg(r), best, 1e-9) << c.angle_deg;
    if (c.angle_deg != 170.0) {
      EXPECT_NEAR(angle_deg(r), c.reduced_deg, 1e-9) << c.angle_deg;
    }
    // The result is the same rotation up to symmetry: unit length kept.
    EXPECT_NEAR(r(1) * r(1) + r(2) * r(2) + r(3) * r(3) + r(4) * r(4), 1.0, 1e-14);
  }
  // The twin reduces to an axis along <111>.
  Vec4 q, r;
  axisangle2quad(Vec3{h, h, 0}, 70.52877936550931 * kDeg, q);
  quatmin(q, r);
  const double n = std::sqrt(r(2) * r(2) + r(3) * r(3) + r(4) * r(4));
  for (int i = 2; i <= 4; ++i) EXPECT_NEAR(std::fabs(r(i)) / n, t, 1e-9);
}
