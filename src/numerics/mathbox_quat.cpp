// Quaternion products and norms, direction-cosine angles and small dense
// linear algebra.
#include "numerics/mathbox_quat.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/fatal.h"
#include "core/format.h"

namespace mathbox {

// All eight components are read into locals before c is written, which is what lets c be the same
// object as a or b. The order of the factors matters: i*j gives c(4) = a2*b3 = +1, j*i gives c(4)
// = -a3*b2 = -1.
void quatprod(const Quaternion& a, const Quaternion& b, Quaternion& c) {
  const double a1 = a(1), a2 = a(2), a3 = a(3), a4 = a(4);
  const double b1 = b(1), b2 = b(2), b3 = b(3), b4 = b(4);
  c(1) = a1 * b1 - a2 * b2 - a3 * b3 - a4 * b4;
  c(2) = a1 * b2 + a2 * b1 + a3 * b4 - a4 * b3;
  c(3) = a1 * b3 - a2 * b4 + a3 * b1 + a4 * b2;
  c(4) = a1 * b4 + a2 * b3 - a3 * b2 + a4 * b1;
}

void quatdiv(const Quaternion& a, const Quaternion& b, Quaternion& c) {
  const double a1 = a(1), a2 = a(2), a3 = a(3), a4 = a(4);
  const double b1 = b(1), b2 = b(2), b3 = b(3), b4 = b(4);
  // The squared length of the first operand, held in single precision.
  const double rr = static_cast<float>(a1 * a1 + a2 * a2 + a3 * a3 + a4 * a4);
  // All four components share the divisor rr, so its rounding to single precision alters only the
  // length of c, not the ratios between components. A zero a makes these 0/0, hence NaN.
  c(1) = (a1 * b1 + a2 * b2 + a3 * b3 + a4 * b4) / rr;
  c(2) = (a2 * b1 - a1 * b2 - a4 * b3 + a3 * b4) / rr;
  c(3) = (a3 * b1 + a4 * b2 - a1 * b3 - a2 * b4) / rr;
  c(4) = (a4 * b1 - a3 * b2 + a2 * b3 - a1 * b4) / rr;
}

void quatmod(const Quaternion& a, double& modu) {
  modu = std::sqrt(a(1) * a(1) + a(2) * a(2) + a(3) * a(3) + a(4) * a(4));
}

void quatnorm(const Quaternion& a, double& norm) {
  norm = a(1) * a(1) + a(2) * a(2) + a(3) * a(3) + a(4) * a(4);
}

void quatnormalize(const Quaternion& a, Quaternion& b) {
  const Quaternion copy = a;
  double modu = 0.0;
  quatmod(copy, modu);
  // (1,1,1,1) has modulus 2 and becomes (0.5,0.5,0.5,0.5); a zero quaternion gives NaN in every
  // component.
  for (int i = 1; i <= 4; ++i) b(i) = copy(i) / modu;
}

// r1 and r3 cover the full circle, r2 only 0 to pi. r21 must lie in [-1, 1], since acos gives NaN
// outside it.
void twoaxisrot(double r11, double r12, double r21, double r31, double r32, double& r1, double& r2,
                double& r3) {
  r1 = std::atan2(r11, r12);
  r2 = std::acos(r21);
  r3 = std::atan2(r31, r32);
}

namespace {
// Element (i, j) of column-major storage with leading dimension ld (1-based),
// checked against the array's storage.
double& at(rt::Array2<double>& x, int ld, int i, int j, const char* what) {
  // With ld = 3, element (2, 3) is at offset 1 + 2*3 = 7.
  const long off = static_cast<long>(i - 1) + static_cast<long>(j - 1) * ld;
  if (i < 1 || j < 1 || off >= static_cast<long>(x.size()))
    rt::fatal(std::string("matrix element outside the storage of array ") + what);
  return x.data()[off];
}
double at(const rt::Array2<double>& x, int ld, int i, int j, const char* what) {
  return at(const_cast<rt::Array2<double>&>(x), ld, i, j, what);
}
}  // namespace

// c is filled while a and b are still being read, so it must not share storage with either. With n
// < 1 the sums are empty and c becomes zero.
void dmtms(int m, int n, int l, const rt::Array2<double>& a, int ka, const rt::Array2<double>& b, int kb,
           rt::Array2<double>& c, int kc) {
  for (int j = 1; j <= l; ++j)
    for (int i = 1; i <= m; ++i) {
      double s = 0.0;
      for (int k = 1; k <= n; ++k) s += at(a, ka, i, k, "a") * at(b, kb, k, j, "b");
      at(c, kc, i, j, "c") = s;
    }
}

void inverse(rt::Array2<double>& a, rt::Array2<double>& c, int n) {
  if (n < 1) return;
  rt::Array2<double> L, U;
  rt::Array1<double> b, d, x;
  L.allocate(n, n);
  U.allocate(n, n);
  b.allocate(n);
  d.allocate(n);
  x.allocate(n);
  // Forward elimination, no pivoting.
  for (int k = 1; k <= n - 1; ++k)
    for (int i = k + 1; i <= n; ++i) {
      // For rows (4,3) and (8,7) the multiplier is 8/4 = 2, and a(2,2) becomes 7 - 2*3 = 1.
      const double coeff = a(i, k) / a(k, k);
      L(i, k) = coeff;
      for (int j = k + 1; j <= n; ++j) a(i, j) -= coeff * a(k, j);
    }
  for (int i = 1; i <= n; ++i) L(i, i) = 1.0;
  // Elimination leaves old values below the diagonal of a, so only the upper triangle is copied. a
  // is not read after this.
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= j; ++i) U(i, j) = a(i, j);
  // Each pass solves L*d = b, then U*x = d, and stores x as column k of c.
  for (int k = 1; k <= n; ++k) {
    b(k) = 1.0;
    d(1) = b(1);
    for (int i = 2; i <= n; ++i) {
      d(i) = b(i);
      for (int j = 1; j <= i - 1; ++j) d(i) -= L(i, j) * d(j);
    }
    // Back substitution starts at the last row, because each x(i) needs all the later ones.
    x(n) = d(n) / U(n, n);
    for (int i = n - 1; i >= 1; --i) {
      x(i) = d(i);
      for (int j = n; j >= i + 1; --j) x(i) -= U(i, j) * x(j);
      x(i) /= U(i, i);
    }
    for (int i = 1; i <= n; ++i) c(i, k) = x(i);
    b(k) = 0.0;
  }
}

void print_matrix(std::string_view desc, int m, int n, const rt::Array2<double>& a, int lda) {
  rt::outln();
  rt::outl(desc);
  for (int i = 1; i <= m; ++i) {
    std::vector<rt::Item> items;
    // The row is gathered completely before it is printed, so an element outside the storage stops
    // the program without a partial row.
    for (int j = 1; j <= n; ++j) items.emplace_back(at(a, lda, i, j, "a"));
    rt::out(rt::format("( 11(:,1X,E15.8) )", items));
  }
}

}  // namespace mathbox
