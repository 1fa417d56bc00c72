// General real eigen solver: eigenvalues against numpy.linalg.eigvals on
// non-symmetric matrices, eigenvectors checked by A v = lambda v (with and
// without normalisation), the isolation by balancing, the ordering of complex
// pairs, the status codes and the print procedures.
#include "numerics/feigen0.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "common/test_tree.h"

namespace {

using cd = std::complex<double>;

// One matrix with every output array of the solver. All arrays are 0-based. The intended sequence
// is construct, solve once, then read value, vector_of or residual; before solve, original is not
// filled and residual has nothing to work on.
struct Problem {
  int n;
  rt::Array2<double> mat, eivec;
  rt::Array1<double> valre, valim;
  rt::Array1<int> cnt;
  explicit Problem(const std::vector<std::vector<double>>& rows) : n(static_cast<int>(rows.size())) {
    // An order of 0 still gets storage for one element, so solve can be called on an empty matrix
    // and the status code tested.
    const int m = std::max(n, 1);
    mat.allocate_bounds({rt::Bounds{0, m}, rt::Bounds{0, m}});
    eivec.allocate_bounds({rt::Bounds{0, m}, rt::Bounds{0, m}});
    valre.allocate_bounds({rt::Bounds{0, m}});
    valim.allocate_bounds({rt::Bounds{0, m}});
    cnt.allocate_bounds({rt::Bounds{0, m}});
    // The matrix is taken as square: each row must hold at least n numbers.
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) mat(i, j) = rows[i][j];
  }
  int solve(int vec, int ev_norm) {
    // The copy is taken before the call because eigen receives mat itself; residual must multiply
    // by the input, whatever mat holds afterwards. A second solve would take that leftover as its
    // input.
    original = mat;
    // No test expects -1, so a solver that returns without setting the status fails the check.
    int rc = -1;
    feigen0::eigen(vec, ev_norm, n, mat, eivec, valre, valim, cnt, rc);
    return rc;
  }
  cd value(int k) const { return {valre(k), valim(k)}; }
  // Eigenvector of eigenvalue k as complex components.
  std::vector<cd> vector_of(int k) const {
    std::vector<cd> v(n);
    // A complex pair shares two real columns: the real part in the first, the imaginary part in
    // the second. For a pair at 2 and 3, k = 2 reads columns 2 and 3 as they are, and k = 3 reads
    // the same columns with the imaginary part negated. This relies on the member with positive
    // imaginary part coming first; otherwise the wrong neighbour is read.
    for (int i = 0; i < n; ++i) {
      if (valim(k) == 0.0) v[i] = eivec(i, k);
      else if (valim(k) > 0.0) v[i] = cd(eivec(i, k), eivec(i, k + 1));
      else v[i] = cd(eivec(i, k - 1), -eivec(i, k));
    }
    return v;
  }
  // max |A v - lambda v| / max |v|
  double residual(int k) const {
    const auto v = vector_of(k);
    double r = 0, vm = 0;
    for (int i = 0; i < n; ++i) {
      cd s = 0;
      for (int j = 0; j < n; ++j) s += original(i, j) * v[j];
      r = std::max(r, std::abs(s - value(k) * v[i]));
      vm = std::max(vm, std::abs(v[i]));
    }
    // Dividing by the largest component makes the figure independent of the vector's scale, so one
    // tolerance serves normalised and unnormalised vectors. A zero vector gives 0/0, a NaN, which
    // fails EXPECT_LT instead of passing as a perfect solution.
    return r / vm;
  }
  rt::Array2<double> original;
};

// Puts eigenvalues in an order that does not depend on the solver. Real parts are compared
// exactly, so a conjugate pair sorts with its negative imaginary part first only if both real
// parts are bit for bit equal. This is the reverse of the solver's own order within a pair.
std::vector<cd> sorted(std::vector<cd> v) {
  std::sort(v.begin(), v.end(),
            [](cd a, cd b) { return a.real() != b.real() ? a.real() < b.real() : a.imag() < b.imag(); });
  return v;
}

// The eigenvalues may be listed in any order, since the test sorts both sides.
struct EigenCase {
  std::vector<std::vector<double>> a;
  std::vector<cd> eig;  // numpy.linalg.eigvals
};

TEST(Feigen0, EigenvaluesMatchNumpyAndVectorsSatisfyTheEquation) {
  const EigenCase cases[] = {
      {{{4, -2, 1, 3}, {1, 0, 5, -1}, {2, 3, -1, 2}, {-3, 1, 2, 1}},
       {{-5.043640714213215, 0},
        {2.328124152811701, 3.1247278235736893},
        {2.328124152811701, -3.1247278235736893},
        {4.387392408589813, 0}}},
      {{{1, 2, 3, 4, 5}, {6, 7, 8, 9, 1}, {2, 4, 6, 8, 1}, {5, 3, 1, 2, 4}, {9, 1, 1, 1, 2}},
       {{18.89157291250908, 0},
        {-5.29287088553393, 0},
        {5.004635497727369, 0},
        {-0.30166876235126183, 1.4377749944009308},
        {-0.30166876235126183, -1.4377749944009308}}},
      // Badly scaled: the balancing matters.
      {{{0.5, 1e3, 0, 0}, {1e-3, 0.1, 2, 0}, {0, 3e-4, 0.2, 7e2}, {1e-6, 0, 5e-3, 0.3}},
       {{2.2521264499530087, 0},
        {1.0433882446646523, 0},
        {-0.4573180304424115, 0},
        {-1.7381966641752475, 0}}},
  };
  for (const EigenCase& c : cases) {
    for (int ev_norm : {0, 1}) {
      Problem p(c.a);
      ASSERT_EQ(p.solve(1, ev_norm), 0);
      std::vector<cd> got;
      for (int k = 0; k < p.n; ++k) got.push_back(p.value(k));
      const auto g = sorted(got), e = sorted(c.eig);
      // The bound is relative with a small absolute floor: about 1.9e-11 for the eigenvalue 18.89,
      // and never below 1e-13 for one near zero.
      for (int k = 0; k < p.n; ++k) EXPECT_LT(std::abs(g[k] - e[k]), 1e-12 * std::abs(e[k]) + 1e-13) << k;
      for (int k = 0; k < p.n; ++k) {
        EXPECT_LT(p.residual(k), 1e-12) << "eigenvector " << k << " ev_norm " << ev_norm;
        if (p.valim(k) > 0) {
          EXPECT_EQ(p.valim(k + 1), -p.valim(k)) << "pair with positive part first";
        }
        if (ev_norm) {
          // The component of largest modulus is 1.
          const auto v = p.vector_of(k);
          double mx = 0;
          cd at = 0;
          // Checking both parts of this component fixes the phase of a complex vector as well as
          // its length. The strict comparison keeps the first of equal moduli.
          for (const cd& x : v)
            if (std::abs(x) > mx) {
              mx = std::abs(x);
              at = x;
            }
          EXPECT_NEAR(at.real(), 1.0, 1e-14);
          EXPECT_NEAR(std::fabs(at.imag()), 0.0, 1e-14);
        }
      }
      // Without eigenvectors the same eigenvalues come out.
      Problem q(c.a);
      ASSERT_EQ(q.solve(0, 0), 0);
      // Compared index by index without sorting, so the order of the eigenvalues must not depend
      // on whether vectors are requested.
      for (int k = 0; k < q.n; ++k) EXPECT_NEAR(std::abs(q.value(k) - p.value(k)), 0.0, 1e-12);
    }
  }
}

TEST(Feigen0, TwelveByTwelveWithFiveComplexPairs) {
  // a(i,j) = ((7i + 13j + ij) mod 11) - 5 (+0.5 on the diagonal), 0-based.
  std::vector<std::vector<double>> a(12, std::vector<double>(12));
  // Before the diagonal shift, rows 0 and 11 are identical, both (2j mod 11) - 5. The integer
  // matrix is therefore singular, and adding 0.5 to the diagonal moves its zero eigenvalue to the
  // 0.5 in the list below.
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) a[i][j] = ((i * 7 + j * 13 + i * j) % 11) - 5 + (i == j ? 0.5 : 0.0);
  const std::vector<cd> expected = {// numpy.linalg.eigvals, sorted
                                    {-10.2443872713252, -7.3860132192201124},
                                    {-10.2443872713252, 7.3860132192201124},
                                    {-4.697576227482585, -5.53776671424707},
                                    {-4.697576227482585, 5.53776671424707},
                                    {-1.2309607300279843, -9.145007077743568},
                                    {-1.2309607300279843, 9.145007077743568},
                                    {0.5000000000000029, 0.0},
                                    {1.4006411997064838, -8.266568446354492},
                                    {1.4006411997064838, 8.266568446354492},
                                    {4.654632175152223, -7.809164080702536},
                                    {4.654632175152223, 7.809164080702536},
                                    {9.735301707954186, 0.0}};
  Problem p(a);
  ASSERT_EQ(p.solve(1, 1), 0);
  std::vector<cd> got;
  for (int k = 0; k < 12; ++k) got.push_back(p.value(k));
  const auto g = sorted(got);
  // Only the computed values were sorted, so the expected list must itself stay in the order that
  // sorted produces.
  for (int k = 0; k < 12; ++k) EXPECT_LT(std::abs(g[k] - expected[k]), 1e-12) << k;
  for (int k = 0; k < 12; ++k) EXPECT_LT(p.residual(k), 1e-12) << k;
  int iterations = 0;
  // Moduli are summed so that counts of opposite sign cannot cancel.
  for (int k = 0; k < 12; ++k) iterations += std::abs(p.cnt(k));
  EXPECT_GT(iterations, 0);
}

TEST(Feigen0, OrderOneAndDiagonal) {
  for (int vec : {0, 1}) {
    Problem p(std::vector<std::vector<double>>{{-3.5}});
    EXPECT_EQ(p.solve(vec, 1), 0);
    EXPECT_EQ(p.valre(0), -3.5);
    EXPECT_EQ(p.valim(0), 0.0);
    // For order 1 the unit vector is expected even when vec is 0.
    EXPECT_EQ(p.eivec(0, 0), 1.0);
    EXPECT_EQ(p.cnt(0), 0);
  }
  // Balancing isolates every eigenvalue: no iteration, unit vectors.
  Problem d({{3, 0, 0}, {0, -1, 0}, {0, 0, 2}});
  ASSERT_EQ(d.solve(1, 1), 0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(d.cnt(k), 0);
    EXPECT_EQ(d.valim(k), 0.0);
    // Exact equality, and in diagonal order: 3, -1, 2 come back unsorted.
    EXPECT_EQ(d.valre(k), d.original(k, k));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d.eivec(i, k), i == k ? 1.0 : 0.0);
  }
}

TEST(Feigen0, RotationGivesConjugatePairInOrder) {
  for (int ev_norm : {0, 1}) {
    Problem p({{0, -1}, {1, 0}});
    ASSERT_EQ(p.solve(1, ev_norm), 0);
    // The characteristic polynomial is x^2 + 1, with roots i and -i. The zero counts below show
    // that a block of order 2 is solved without iterating.
    EXPECT_EQ(p.value(0), cd(0, 1));
    EXPECT_EQ(p.value(1), cd(0, -1));
    EXPECT_EQ(p.cnt(0), 0);
    EXPECT_EQ(p.cnt(1), 0);
    EXPECT_LT(p.residual(0), 1e-15);
    EXPECT_LT(p.residual(1), 1e-15);
  }
}

TEST(Feigen0, IsolatedEigenvaluesAtTopAndBottom) {
  // First two columns zero below the diagonal: the active block starts at row 2.
  Problem top({{2, 1, 3, 1}, {0, 5, 1, 2}, {0, 0, 1, 4}, {0, 0, 2, 3}});
  ASSERT_EQ(top.solve(1, 0), 0);
  EXPECT_EQ(top.value(0), cd(2, 0));
  EXPECT_EQ(top.value(1), cd(5, 0));
  EXPECT_EQ(top.cnt(0), 0);
  EXPECT_EQ(top.cnt(1), 0);
  // Trailing block [[1,4],[2,3]]: eigenvalues 5 and -1.
  const auto tail = sorted({top.value(2), top.value(3)});
  EXPECT_NEAR(tail[0].real(), -1.0, 1e-14);
  EXPECT_NEAR(tail[1].real(), 5.0, 1e-14);
  for (int k = 0; k < 4; ++k) EXPECT_LT(top.residual(k), 1e-13) << k;
  // Last row zero apart from the diagonal: every column is transformed back,
  // that of the isolated eigenvalue included.
  Problem bottom({{1, 2, 3, 1}, {4, 1, 2, 2}, {1, 5, 2, 3}, {0, 0, 0, 7}});
  ASSERT_EQ(bottom.solve(1, 1), 0);
  for (int k = 0; k < 4; ++k) EXPECT_LT(bottom.residual(k), 1e-13) << k;
}

TEST(Feigen0, StatusCodes) {
  Problem zero({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  // Status 2 is shared: a zero matrix gives it when vectors are requested, and so does the
  // iteration limit further down. Only the console message tells the two apart.
  EXPECT_EQ(zero.solve(1, 1), 2);
  Problem zero2({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  EXPECT_EQ(zero2.solve(0, 0), 0);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(zero2.value(k), cd(0, 0));
  // A matrix the QR iteration cannot converge on (a NaN never passes the
  // negligibility test): the limit stops it with the console message.
  Problem bad({{1, 2, 3}, {4, std::nan(""), 6}, {7, 8, 9}});
  // The capture has to start before solve, which prints the message.
  kolva_test::CaptureStdout cap;
  EXPECT_EQ(bad.solve(1, 1), 2);
  EXPECT_EQ(cap.finish(), " stop at iter >= MAXIT.\n");
  EXPECT_EQ(bad.cnt(2), feigen0::MAXIT + 1);
  Problem empty(std::vector<std::vector<double>>{});
  EXPECT_EQ(empty.solve(1, 1), 1);
  int rc = -1;
  rt::Array2<double> v;
  rt::Array1<double> wi;
  // The arrays are unallocated, so the order must be rejected before either is touched.
  feigen0::norm_1(0, v, wi, rc);
  EXPECT_EQ(rc, 1);
}

TEST(Feigen0, ComplexHelpers) {
  EXPECT_EQ(feigen0::comabs(3, -4), 5.0);
  EXPECT_EQ(feigen0::comabs(0, 0), 0.0);
  EXPECT_EQ(feigen0::comabs(0, -2), 2.0);
  // Squaring 1e300 would overflow a double, so this passes only if the modulus is formed with
  // scaling.
  EXPECT_NEAR(feigen0::comabs(1e300, 1e300), std::sqrt(2.0) * 1e300, 1e286);
  double cr = 9, ci = 9;
  int rc = -1;
  // Division by zero must report 1 and leave the outputs alone; the 9s show whether they were
  // written.
  feigen0::comdiv(1, 2, 0, 0, cr, ci, rc);
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(cr, 9.0);
  // (1 + 2i)/(3 - 4i) = (-1 + 2i)/5, both branches of Smith's method, and
  // the outputs in the places of the dividend.
  double ar = 1, ai = 2;
  // Here the divisor's imaginary part is the larger: (1 + 2i)(3 + 4i) = -5 + 10i, over 25. Since
  // the outputs alias the dividend, storing the real part before the imaginary part has been
  // computed would spoil the result.
  feigen0::comdiv(ar, ai, 3, -4, ar, ai, rc);
  EXPECT_EQ(rc, 0);
  EXPECT_NEAR(ar, -0.2, 1e-16);
  EXPECT_NEAR(ai, 0.4, 1e-16);
  feigen0::comdiv(1, 2, 4, -3, cr, ci, rc);  // (1+2i)/(4-3i) = (-2 + 11i)/25
  EXPECT_NEAR(cr, -0.08, 1e-16);
  EXPECT_NEAR(ci, 0.44, 1e-16);
  double x = 1, y = 2;
  feigen0::rswap(x, y);
  EXPECT_EQ(x, 2.0);
}

TEST(Feigen0, PrintProcedures) {
  kolva_test::CaptureStdout cap;
  rt::Array2<double> a;
  a.allocate_bounds({rt::Bounds{0, 12}, rt::Bounds{0, 12}});
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) a(i, j) = i + 0.5 * j;
  feigen0::writemat(6, "Matrix:", a, 12);
  rt::Array1<int> v;
  v.allocate_bounds({rt::Bounds{0, 3}});
  v(0) = 3;
  v(1) = -12;
  v(2) = 0;
  feigen0::writevec(6, "Counts", v, 3);
  const std::string out = cap.finish();
  // Ten values fit on a line, so each row of 12 takes two lines, 24 in all, after one heading
  // line. The last 3 include the vector's heading and its values.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1 + 24 + 3);
  EXPECT_EQ(out.substr(0, 9), " Matrix:\n");
  EXPECT_EQ(out.substr(9, 21), "  0.000000  0.500000 ");
  EXPECT_NE(out.find("\n  5.000000  5.500000\n  1.000000"), std::string::npos);  // end of row 0, row 1
  EXPECT_NE(out.find(" Counts\n    3  -12    0\n"), std::string::npos);
}

}  // namespace
