// Quaternion products and norms (Hamilton convention), the direction-cosine
// angles, the leading-dimension matrix product, the unpivoted inverse and the
// console print of a matrix (records as gfortran writes them).
#include "numerics/mathbox_quat.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/test_tree.h"

namespace {

using mathbox::Quaternion;

Quaternion q(double a, double b, double c, double d) { return Quaternion{a, b, c, d}; }

void expect_quat(const Quaternion& got, const Quaternion& want, double tol, const char* what) {
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(got(i), want(i), tol) << what << " component " << i;
}

TEST(Quaternion, HamiltonProducts) {
  Quaternion c;
  mathbox::quatprod(q(0, 1, 0, 0), q(0, 0, 1, 0), c);
  expect_quat(c, q(0, 0, 0, 1), 0, "i*j = k");
  mathbox::quatprod(q(0, 0, 1, 0), q(0, 1, 0, 0), c);
  expect_quat(c, q(0, 0, 0, -1), 0, "j*i = -k");
  mathbox::quatprod(q(0, 0, 0, 1), q(0, 0, 0, 1), c);
  expect_quat(c, q(-1, 0, 0, 0), 0, "k*k = -1");
  mathbox::quatprod(q(1, 2, 3, 4), q(5, 6, 7, 8), c);
  expect_quat(c, q(-60, 12, 30, 24), 0, "(1,2,3,4)(5,6,7,8)");
  // The product may be stored over an operand.
  Quaternion a = q(1, 2, 3, 4);
  mathbox::quatprod(a, q(5, 6, 7, 8), a);
  expect_quat(a, q(-60, 12, 30, 24), 0, "in place");
  // Two rotations about z compose: 30 + 60 degrees = 90 degrees.
  const double h30 = M_PI / 12, h60 = M_PI / 6;
  mathbox::quatprod(q(std::cos(h30), 0, 0, std::sin(h30)), q(std::cos(h60), 0, 0, std::sin(h60)), c);
  expect_quat(c, q(std::sqrt(0.5), 0, 0, std::sqrt(0.5)), 1e-15, "rotation");
}

TEST(Quaternion, QuotientNormsAndNormalisation) {
  const double s = 1.0 / std::sqrt(30.0);
  const Quaternion a = q(1 * s, 2 * s, 3 * s, 4 * s);
  const Quaternion b = q(0.5, -0.5, 0.5, 0.5);
  Quaternion c;
  mathbox::quatdiv(a, a, c);
  expect_quat(c, q(1, 0, 0, 0), 2e-7, "a/a");  // single-precision |a|^2
  // For unit quaternions the quotient is conj(b)*a.
  Quaternion ref;
  mathbox::quatprod(q(b(1), -b(2), -b(3), -b(4)), a, ref);
  mathbox::quatdiv(a, b, c);
  expect_quat(c, ref, 2e-7, "b^-1 a");
  double n = 0, m = 0;
  mathbox::quatnorm(q(1, 2, 2, 0), n);
  mathbox::quatmod(q(1, 2, 2, 0), m);
  EXPECT_EQ(n, 9.0);
  EXPECT_EQ(m, 3.0);
  Quaternion x = q(2, 0, 0, 0);
  mathbox::quatnormalize(x, x);
  expect_quat(x, q(1, 0, 0, 0), 0, "normalise in place");
  mathbox::quatnormalize(q(1, 2, 2, 4), c);
  expect_quat(c, q(0.2, 0.4, 0.4, 0.8), 1e-16, "normalise");
  mathbox::quatnormalize(q(0, 0, 0, 0), c);
  EXPECT_TRUE(std::isnan(c(1)));
}

TEST(SmallLinearAlgebra, TwoAxisRotation) {
  double r1 = 9, r2 = 9, r3 = 9;
  mathbox::twoaxisrot(0, 1, 1, 1, 0, r1, r2, r3);
  EXPECT_EQ(r1, 0.0);
  EXPECT_EQ(r2, 0.0);
  EXPECT_DOUBLE_EQ(r3, M_PI / 2);
  mathbox::twoaxisrot(1, -1, 0.5, -1, -1, r1, r2, r3);
  EXPECT_DOUBLE_EQ(r1, 3 * M_PI / 4);
  EXPECT_DOUBLE_EQ(r2, M_PI / 3);
  EXPECT_DOUBLE_EQ(r3, -3 * M_PI / 4);
}

TEST(SmallLinearAlgebra, ProductWithLeadingDimensions) {
  // a is 3x4 storage used as 2x3, b 4x2 storage used as 3x2, c 3x2 storage.
  rt::Array2<double> a, b, c;
  a.allocate(3, 4);
  b.allocate(4, 2);
  c.allocate(3, 2);
  c.fill(-1);
  for (int k = 0; k < 12; ++k) a.data()[k] = k + 1;
  for (int k = 0; k < 8; ++k) b.data()[k] = 0.5 * (k + 1);
  mathbox::dmtms(2, 3, 2, a, 3, b, 4, c, 3);
  EXPECT_EQ(c(1, 1), 15.0);  // numpy: a[:2,:3] @ b[:3,:2]
  EXPECT_EQ(c(2, 1), 18.0);
  EXPECT_EQ(c(1, 2), 39.0);
  EXPECT_EQ(c(2, 2), 48.0);
  EXPECT_EQ(c(3, 1), -1.0);
}

TEST(SmallLinearAlgebra, InverseWithoutPivoting) {
  rt::Array2<double> a, c;
  a.allocate(3, 3);
  c.allocate(3, 3);
  const double m[3][3] = {{4, 1, 2}, {2, 5, 1}, {1, 2, 6}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a(i + 1, j + 1) = m[i][j];
  mathbox::inverse(a, c, 3);
  const double inv[3][3] = {
      {28.0 / 99, -2.0 / 99, -9.0 / 99}, {-11.0 / 99, 22.0 / 99, 0}, {-1.0 / 99, -7.0 / 99, 18.0 / 99}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(c(i + 1, j + 1), inv[i][j], 1e-15);
  rt::Array2<double> d, e;
  d.allocate(2, 2);
  e.allocate(2, 2);
  d(1, 1) = 2;
  d(2, 2) = 4;
  mathbox::inverse(d, e, 2);
  EXPECT_EQ(e(1, 1), 0.5);
  EXPECT_EQ(e(2, 2), 0.25);
  EXPECT_EQ(e(1, 2), 0.0);
  // A zero first pivot is not found: the result is not finite.
  d.fill(0);
  d(1, 2) = 1;
  d(2, 1) = 1;
  mathbox::inverse(d, e, 2);
  EXPECT_FALSE(std::isfinite(e(1, 1)) && std::isfinite(e(2, 2)) && std::isfinite(e(1, 2)));
}

TEST(SmallLinearAlgebra, PrintMatrixRecords) {
  rt::Array2<double> a;
  a.allocate(2, 12);
  for (int j = 1; j <= 12; ++j) a(1, j) = j * 1.25 - 3.0;
  kolva_test::CaptureStdout cap;
  mathbox::print_matrix("Title", 1, 12, a, 2);
  // Expected records written by gfortran with the same format list.
  EXPECT_EQ(cap.finish(),
            "\n Title\n"
            " -0.17500000E+01 -0.50000000E+00  0.75000000E+00  0.20000000E+01  0.32500000E+01  0.45000000E+01"
            "  0.57500000E+01  0.70000000E+01  0.82500000E+01  0.95000000E+01  0.10750000E+02\n"
            "  0.12000000E+02\n");
}

}  // namespace
