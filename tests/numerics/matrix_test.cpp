// Matrix module: LU factorisation and inversion against numpy, the Voigt
// conversions, the singular-matrix path (message on the error stream, never in
// a report file held open by the caller), the small 0-based routines and the
// text writers and readers (expected records written by gfortran).
#include "numerics/matrix.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/test_tree.h"
#include "core/units.h"

namespace {

using rt::Array1;
using rt::Array2;

Array2<double> mat6(std::initializer_list<std::initializer_list<double>> rows) {
  Array2<double> a;
  const int n = static_cast<int>(rows.size());
  a.allocate(n, n);
  int i = 1;
  for (const auto& r : rows) {
    int j = 1;
    for (double v : r) a(i, j++) = v;
    ++i;
  }
  return a;
}

Array2<double> isotropic() {
  Array2<double> c;
  c.allocate(6, 6);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) c(i, j) = i == j ? 250.0 : 100.0;
  for (int i = 4; i <= 6; ++i) c(i, i) = 75.0;
  return c;
}

// Captures what is written to the error stream (file descriptor 2).
class CaptureStderr {
 public:
  CaptureStderr() {
    path_ = std::filesystem::temp_directory_path() / ("kolva_err_" + std::to_string(getpid()));
    std::fflush(stderr);
    saved_ = dup(2);
    FILE* f = std::fopen(path_.c_str(), "w");
    dup2(fileno(f), 2);
    std::fclose(f);
  }
  std::string finish() {
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    std::ifstream in(path_);
    std::stringstream ss;
    ss << in.rdbuf();
    std::filesystem::remove(path_);
    return ss.str();
  }

 private:
  std::filesystem::path path_;
  int saved_ = -1;
};

TEST(MatrixVoigt, ConversionFactorsAndRoundTrip) {
  Array2<double> ones, s, c;
  ones.allocate(6, 6);
  ones.fill(1.0);
  s.allocate(6, 6);
  c.allocate(6, 6);
  matrix::corrstif(ones, s);
  matrix::corrcomp(ones, c);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      const int shear = (i > 3) + (j > 3);
      EXPECT_EQ(s(i, j), shear == 0 ? 1.0 : shear == 1 ? 2.0 : 4.0);
      EXPECT_EQ(c(i, j), shear == 0 ? 1.0 : shear == 1 ? 0.5 : 0.25);
    }
  // In place, as every caller uses them; corrcomp undoes corrstif.
  Array2<double> x = isotropic();
  matrix::corrstif(x, x);
  matrix::corrcomp(x, x);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(x(i, j), isotropic()(i, j));
}

TEST(MatrixVoigt, BothRoutesGiveTheTensorCompliance) {
  // Invert then corrcomp, or corrstif then invert: same matrix. Values from
  // numpy.linalg.inv of the Voigt stiffness.
  Array2<double> a = isotropic(), b = isotropic();
  matrix::inversion_lu(a, a, 6);
  matrix::corrcomp(a, a);
  matrix::corrstif(b, b);
  matrix::inversion_lu(b, b, 6);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_NEAR(a(i, j), b(i, j), 1e-17);
  EXPECT_NEAR(a(1, 1), 0.005185185185185185, 1e-17);
  EXPECT_NEAR(a(1, 2), -0.0014814814814814814, 1e-17);
  EXPECT_NEAR(a(4, 4), 1.0 / 300.0, 1e-17);
  EXPECT_NEAR(a(6, 6), 1.0 / 300.0, 1e-17);
}

TEST(MatrixLu, InverseOfGeneralMatrixMatchesNumpy) {
  Array2<double> a = mat6({{4, 3, 2, 1, 0.5, 0.1},
                           {3, 5, 1, 0.2, 0.3, 0.4},
                           {2, 1, 6, 0.7, 0.1, 0.2},
                           {1, 0.2, 0.7, 3, 0.5, 0.3},
                           {0.5, 0.3, 0.1, 0.5, 2, 0.1},
                           {0.1, 0.4, 0.2, 0.3, 0.1, 1.5}});
  const Array2<double> keep = a;
  Array2<double> inv;
  inv.allocate(6, 6);
  matrix::inversion_lu(a, inv, 6);
  const double row1[6] = {0.6152949600420254,  -0.34089479625376506, -0.13301373020869608,
                          -0.1509733956999748, -0.06339758332305777, 0.10204196372089397};
  const double row6[6] = {0.10204196372089397,  -0.10748956555242577, -0.02923587401629429,
                          -0.08756364614762233, -0.02160329178212731, 0.7113788184497595};
  for (int j = 1; j <= 6; ++j) {
    EXPECT_NEAR(inv(1, j), row1[j - 1], 1e-14);
    EXPECT_NEAR(inv(6, j), row6[j - 1], 1e-14);
  }
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(a(i, j), keep(i, j)) << "matin changed";
}

TEST(MatrixLu, IdentityAndDiagonal) {
  Array2<double> e, d, out;
  e.allocate(6, 6);
  d.allocate(6, 6);
  out.allocate(6, 6);
  const double diag[6] = {2, 4, 5, 8, 10, 20};
  for (int i = 1; i <= 6; ++i) {
    e(i, i) = 1.0;
    d(i, i) = diag[i - 1];
  }
  matrix::inversion_lu(e, out, 6);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(out(i, j), i == j ? 1.0 : 0.0);
  matrix::inversion_lu(d, out, 6);
  for (int i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(out(i, i), 1.0 / diag[i - 1]);
}

TEST(MatrixLu, PivotChoiceAndSolve) {
  // Scaled candidates 1/2*1 = 0.5 and 1/4*3 = 0.75: rows exchanged.
  Array2<double> a = mat6({{1, 2}, {3, 4}});
  Array1<int> indx;
  indx.allocate(2);
  int d = 0, code = -1;
  matrix::ludcmp(a, 2, indx, d, code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(indx(1), 2);
  EXPECT_EQ(d, -1);
  // Equal scaled candidates: the later row is taken.
  Array2<double> t = mat6({{1, 0}, {1, 1}});
  matrix::ludcmp(t, 2, indx, d, code);
  EXPECT_EQ(indx(1), 2);
  EXPECT_EQ(d, -1);
  // A 3x3 system with the solution (1, 1, 2).
  Array2<double> s = mat6({{2, 1, 1}, {4, -6, 0}, {-2, 7, 2}});
  Array1<int> ix;
  ix.allocate(3);
  matrix::ludcmp(s, 3, ix, d, code);
  Array1<double> b;
  b.allocate(3);
  b(1) = 5;
  b(2) = -2;
  b(3) = 9;
  matrix::lubksb(s, 3, ix, b);
  EXPECT_NEAR(b(1), 1.0, 1e-15);
  EXPECT_NEAR(b(2), 1.0, 1e-15);
  EXPECT_NEAR(b(3), 2.0, 1e-15);
}

TEST(MatrixLu, ZeroRowGivesIdentityAndMessageOnErrorStreamOnly) {
  kolva_test::TempTree tree;
  // A report file held open on unit 2 must not receive the message.
  ASSERT_TRUE(rt::open_unit(2, "report.txt"));
  rt::unitl(2, "report line");
  Array2<double> a = isotropic();
  for (int j = 1; j <= 6; ++j) a(3, j) = 1e-17;
  const Array2<double> keep = a;
  Array2<double> out;
  out.allocate(6, 6);
  out.fill(7.0);
  Array1<int> indx;
  indx.allocate(6);
  int d = 0, code = 0;
  matrix::ludcmp(a, 6, indx, d, code);
  EXPECT_EQ(code, 1);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(a(i, j), keep(i, j)) << "singular matrix must stay untouched";
  CaptureStderr err;
  matrix::inversion_lu(a, out, 6);
  EXPECT_EQ(err.finish(), "  The matrix is singular, no solution !\n");
  rt::close_unit(2);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(out(i, j), i == j ? 1.0 : 0.0);
  EXPECT_EQ(tree.read("report.txt"), " report line\n");
}

TEST(MatrixLu, SingularWithoutZeroRowGivesLargeFiniteInverseSilently) {
  Array2<double> a = mat6({{1, 2}, {2, 4}});
  Array2<double> out;
  out.allocate(2, 2);
  CaptureStderr err;
  matrix::inversion_lu(a, out, 2);
  EXPECT_EQ(err.finish(), "");
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j) {
      EXPECT_TRUE(std::isfinite(out(i, j)));
    }
  EXPECT_GT(std::fabs(out(2, 2)), 1e14);
}

TEST(MatrixSmall, ZeroBasedRoutinesAndProducts) {
  Array1<double> v;
  v.allocate_bounds({rt::Bounds{0, 1}});
  v(0) = -3;
  v(1) = 2;
  double nm = -1;
  matrix::normmax(v, 2, nm);
  EXPECT_EQ(nm, 3.0);
  matrix::normmax(v, 0, nm);
  EXPECT_EQ(nm, 0.0);
  matrix::setvec(2, v, 4.5);
  EXPECT_EQ(v(0), 4.5);
  EXPECT_EQ(v(1), 4.5);
  Array2<double> a, b;
  a.allocate_bounds({rt::Bounds{0, 1}, rt::Bounds{0, 2}});
  b.allocate_bounds({rt::Bounds{0, 1}, rt::Bounds{0, 2}});
  matrix::setmat(2, 3, a, 1.25);
  matrix::copymat(b, a, 2, 3);
  EXPECT_EQ(b(1, 2), 1.25);
  EXPECT_EQ(b(0, 0), 1.25);
  double x = 1, y = 2;
  matrix::swap(x, y);
  EXPECT_EQ(x, 2.0);
  EXPECT_EQ(y, 1.0);
  Array2<double> p = mat6({{1, 2}, {3, 4}}), q, r;
  q.allocate(2, 1);
  r.allocate(2, 1);
  q(1, 1) = 5;
  q(2, 1) = 6;
  matrix::matmult(p, q, r, 2, 1);
  EXPECT_EQ(r(1, 1), 17.0);
  EXPECT_EQ(r(2, 1), 39.0);
}

TEST(MatrixText, WritersMatchTheFortranRecords) {
  // Expected bytes written by gfortran with the same format lists.
  kolva_test::TempTree tree;
  ASSERT_TRUE(rt::open_unit(7, "out.txt"));
  Array1<double> x;
  x.allocate(12);
  for (int i = 1; i <= 12; ++i) x(i) = i * 1.5 - 4.0;
  Array2<double> a;
  a.allocate(2, 3);
  const double vals[6] = {1.0, -2.5, 3.25e3, 4.0e-3, 0.0, 6.0};  // column-major
  for (int k = 0; k < 6; ++k) a(k % 2 + 1, k / 2 + 1) = vals[k];
  matrix::writehead(7, "Stiffness");
  matrix::writevec1(7, 12, x);
  matrix::writemat1(7, 2, 3, a);
  matrix::writeend(7);
  rt::close_unit(7);
  const std::string ruler = " " + std::string(58, '-') + "\n";
  EXPECT_EQ(tree.read("out.txt"),
            ruler + " Stiffness\n" + ruler +
                "-0.250000E+01-0.100000E+01 0.500000E+00 0.200000E+01 0.350000E+01 0.500000E+01"
                " 0.650000E+01 0.800000E+01 0.950000E+01 0.110000E+02\n"
                " 0.125000E+02 0.140000E+02\n"
                "  0.100000E+01  0.325000E+04  0.000000E+00\n"
                " -0.250000E+01  0.400000E-02  0.600000E+01\n"
                "\n" +
                ruler);
}

TEST(MatrixText, ZeroBasedWritersAndReaders) {
  kolva_test::TempTree tree;
  Array2<double> a;
  a.allocate_bounds({rt::Bounds{0, 1}, rt::Bounds{0, 1}});
  a(0, 0) = 1;
  a(0, 1) = 2;
  a(1, 0) = 3;
  a(1, 1) = 4;
  ASSERT_TRUE(rt::open_unit(8, "m.txt"));
  matrix::writemat(8, 2, 2, a);
  rt::close_unit(8);
  EXPECT_EQ(tree.read("m.txt"), "  0.100000E+01  0.200000E+01\n  0.300000E+01  0.400000E+01\n");

  // Each row starts on a new record and may run over several; values after
  // the row's last on its final record are not read.
  rt::LinesSource src(std::string("1.5 2.5 9.9\n3.5\n4.5, 5.5\n6.5\n"));
  Array2<double> m;
  m.allocate(2, 2);
  EXPECT_EQ(matrix::readmat1(src, 2, 2, m), 0);
  EXPECT_EQ(m(1, 1), 1.5);
  EXPECT_EQ(m(1, 2), 2.5);
  EXPECT_EQ(m(2, 1), 3.5);
  EXPECT_EQ(m(2, 2), 4.5);
  Array1<double> v;
  v.allocate_bounds({rt::Bounds{0, 2}});
  v.fill(-1.0);
  rt::LinesSource vs(std::string("7 8\n"));
  EXPECT_EQ(matrix::readvec(vs, 3, v), -1);  // short input: the rest keeps its value
  EXPECT_EQ(v(0), 7.0);
  EXPECT_EQ(v(1), 8.0);
  EXPECT_EQ(v(2), -1.0);
  // A malformed row ends the reading; the later rows keep their values.
  rt::LinesSource bad(std::string("1 x\n5 6\n"));
  Array2<double> b;
  b.allocate(2, 2);
  b.fill(-2.0);
  EXPECT_GT(matrix::readmat1(bad, 2, 2, b), 0);
  EXPECT_EQ(b(1, 1), 1.0);
  EXPECT_EQ(b(2, 1), -2.0);
}

}  // namespace
