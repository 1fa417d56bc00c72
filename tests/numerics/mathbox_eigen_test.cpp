// Symmetric eigen decomposition through LAPACK: eigenvalues against closed
// forms and numpy.linalg.eigh, the eigenvector contract, the upper triangle
// only, orders above the old workspace cap, the 3x3 wrapper and the
// stiffness report.
#include "numerics/mathbox_eigen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/test_tree.h"

namespace {

using rt::Array1;
using rt::Array2;

// Checks residuals and orthonormality, neither of which depends on the sign LAPACK picks for a
// vector. The tolerance is absolute, so it has to suit the size of the matrix elements. A failed
// ASSERT leaves only this helper; the calling test carries on.
void check_pairs(const Array2<double>& a, const Array2<double>& ev, const Array1<double>& wr, int n,
                 double tol) {
  for (int k = 1; k <= n; ++k) {
    for (int i = 1; i <= n; ++i) {
      double s = 0;
      for (int j = 1; j <= n; ++j) s += (i <= j ? a(i, j) : a(j, i)) * ev(j, k);  // upper triangle
      ASSERT_NEAR(s, wr(k) * ev(i, k), tol) << "A v = lambda v, k = " << k;
    }
    for (int l = 1; l <= n; ++l) {
      double d = 0;
      for (int i = 1; i <= n; ++i) d += ev(i, k) * ev(i, l);
      ASSERT_NEAR(d, k == l ? 1.0 : 0.0, tol) << "orthonormal " << k << " " << l;
    }
  }
}

TEST(TestEigen, DiagonalAndUpperTriangleOnly) {
  Array2<double> a, ev;
  Array1<double> wr;
  a.allocate(3, 3);
  ev.allocate(3, 3);
  wr.allocate(3);
  // Only the diagonal is set; the test counts on allocate leaving the other elements zero.
  a(1, 1) = 3;
  a(2, 2) = 1;
  a(3, 3) = 2;
  mathbox::test_eigen(a, 3, 3, ev, wr);
  EXPECT_EQ(wr(1), 1.0);
  EXPECT_EQ(wr(2), 2.0);
  EXPECT_EQ(wr(3), 3.0);
  // Each vector points to the diagonal place its eigenvalue came from: the smallest, 1, stands at
  // (2,2), so column 1 has its unit entry in row 2. The sign is arbitrary, hence fabs.
  EXPECT_EQ(std::fabs(ev(2, 1)), 1.0);
  EXPECT_EQ(std::fabs(ev(3, 2)), 1.0);
  EXPECT_EQ(std::fabs(ev(1, 3)), 1.0);
  // Upper triangle [[2,1,0],[.,2,1],[.,.,2]]; the lower triangle is junk.
  // Eigenvalues 2 - sqrt 2, 2, 2 + sqrt 2.
  Array2<double> t;
  t.allocate(3, 3);
  t(1, 1) = t(2, 2) = t(3, 3) = 2;
  t(1, 2) = t(2, 3) = 1;
  t(2, 1) = 50;
  t(3, 1) = -7;
  t(3, 2) = 9;
  // The copy includes the junk below the diagonal, so the comparison at the end also catches a
  // solver that tidies or overwrites that half.
  const Array2<double> keep = t;
  mathbox::test_eigen(t, 3, 3, ev, wr);
  EXPECT_NEAR(wr(1), 2 - std::sqrt(2.0), 1e-14);
  EXPECT_NEAR(wr(2), 2.0, 1e-14);
  EXPECT_NEAR(wr(3), 2 + std::sqrt(2.0), 1e-14);
  check_pairs(t, ev, wr, 3, 1e-14);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(t(i, j), keep(i, j)) << "matrix not changed";
}

TEST(TestEigen, GeneralSymmetricMatchesNumpy) {
  const double m[5][5] = {
      {4, 1, -2, 0.5, 3}, {1, 6, 0, 2, -1}, {-2, 0, 3, 1, 0.25}, {0.5, 2, 1, 5, 2}, {3, -1, 0.25, 2, 1}};
  Array2<double> a, ev;
  Array1<double> wr;
  a.allocate(5, 5);
  ev.allocate(5, 5);
  wr.allocate(5);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) a(i + 1, j + 1) = m[i][j];
  mathbox::test_eigen(a, 5, 5, ev, wr);
  const double expected[5] = {-1.8121824671030275, 1.4627493852451772, 4.937355704098208, 6.213594629541343,
                              8.198482748218302};  // numpy.linalg.eigvalsh
  // No sorting here, so wr must be ascending. The expected values add up to 19, the trace 4 + 6 +
  // 3 + 5 + 1, a quick check if the matrix is edited.
  for (int k = 1; k <= 5; ++k) EXPECT_NEAR(wr(k), expected[k - 1], 1e-13);
  check_pairs(a, ev, wr, 5, 1e-13);
}

TEST(TestEigen, OrdersAboveTheOldWorkspaceCap) {
  // Second-difference matrix of order 400 (it needed more than 1000 doubles
  // of workspace): eigenvalues 2 - 2 cos(k pi/(n+1)).
  const int n = 400;
  Array2<double> a, ev;
  Array1<double> wr;
  a.allocate(n, n);
  ev.allocate(n, n);
  wr.allocate(n);
  for (int i = 1; i <= n; ++i) {
    a(i, i) = 2;
    // Only the upper neighbour is stored. The formula holds because the solver mirrors this
    // triangle; reading both halves would give a different matrix.
    if (i < n) a(i, i + 1) = -1;
  }
  mathbox::test_eigen(a, n, n, ev, wr);
  // The cosine falls as k grows, so the formula is ascending like wr: from about 6.1e-5 at k = 1
  // to just under 4 at k = 400.
  for (int k = 1; k <= n; ++k) ASSERT_NEAR(wr(k), 2 - 2 * std::cos(k * M_PI / (n + 1)), 1e-12) << k;
  double d = 0;
  // One column is sampled; check_pairs would need about 2 * 400^3, or 128 million, inner steps.
  for (int i = 1; i <= n; ++i) d += ev(i, 7) * ev(i, 7);
  EXPECT_NEAR(d, 1.0, 1e-12);
}

TEST(TestEigen, ThreeByThreeWrapper) {
  // A Christoffel-like tensor: eigenvalues 1, 2 and 4 (numpy).
  Array2<double> r2, r4, ev;
  Array1<double> ev1, ev2, ev3, wr, wi, wr1;
  r2.allocate(3, 3);
  r4.allocate(6, 6);
  ev1.allocate(3);
  ev2.allocate(3);
  ev3.allocate(3);
  wr1.allocate(3);
  // The leading block gives 3 - 1 = 2 with vector (1, -1)/sqrt 2 and 3 + 1 = 4 with (1, 1)/sqrt 2;
  // the lone diagonal element gives 1.
  const double m[3][3] = {{3, 1, 0}, {1, 3, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r2(i + 1, j + 1) = m[i][j];
  mathbox::eigenvv(r2, r4, ev, ev1, ev2, ev3, wr, wi, wr1, 3, 6, 0);
  // These three were passed in unallocated, so the wrapper must allocate them. ASSERT stops the
  // test before ev is read below.
  ASSERT_TRUE(ev.allocated() && wr.allocated() && wi.allocated());
  EXPECT_NEAR(wr1(1), 1.0, 1e-15);
  EXPECT_NEAR(wr1(2), 2.0, 1e-15);
  EXPECT_NEAR(wr1(3), 4.0, 1e-15);
  EXPECT_NEAR(std::fabs(ev1(3)), 1.0, 1e-15) << "smallest eigenvalue first";
  EXPECT_NEAR(std::fabs(ev2(1)), std::sqrt(0.5), 1e-15);
  // Comparing components with each other holds for either sign of the vector.
  EXPECT_NEAR(ev2(1), -ev2(2), 1e-15);
  EXPECT_NEAR(ev3(1), ev3(2), 1e-15);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(ev2(i), ev(i, 2));
}

TEST(TestEigen, StiffnessReport) {
  // Isotropic stiffness (GPa 250, 100, 75): eigenvalues 3*75, 2*150, 450.
  Array2<double> c;
  c.allocate(6, 6);
  // The normal block gives 250 - 100 = 150 twice and 250 + 2 * 100 = 450 once; the three shear
  // entries are eigenvalues themselves. Values are stored in Pa and expected in the report scaled
  // by 1e-9.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) c(i, j) = (i == j ? 250.0 : 100.0) * 1e9;
  for (int i = 4; i <= 6; ++i) c(i, i) = 75e9;
  kolva_test::CaptureStdout cap;
  mathbox::egstif(c);
  const std::string out = cap.finish();
  EXPECT_EQ(out.substr(0, 21), "  Stiffness tensor :\n");
  EXPECT_NE(out.find("\n   250.00   100.00   100.00     0.00     0.00     0.00 \n"), std::string::npos);
  EXPECT_NE(out.find("\n Normalized Eigenvectors (in columns):\n"), std::string::npos);
  EXPECT_NE(
      out.find(" Eigenvalues (*1e-9):\n     75.000    75.000    75.000   150.000   150.000   450.000\n"),
      std::string::npos);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1 + 6 + 1 + 6 + 1 + 1 + 1);
}

}  // namespace
