// LU factorisation and inversion, tensor/Voigt conversions and the small
// fill, copy and norm routines of the matrix module.
#include "numerics/matrix.h"

#include <cmath>
#include <vector>

#include "core/console.h"
#include "core/format.h"

namespace matrix {

namespace {
// Factor of a Voigt index: normal components (1..3) keep 1, shear ones (4..6) get f.
double voigt_factor(int i, double shear) { return i <= 3 ? 1.0 : shear; }

void convert(const rt::Array2<double>& comp, rt::Array2<double>& compout, double shear) {
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= 6; ++i) compout(i, j) = comp(i, j) * voigt_factor(i, shear) * voigt_factor(j, shear);
}
}  // namespace

void corrstif(const rt::Array2<double>& comp, rt::Array2<double>& compout) { convert(comp, compout, 2.0); }

void corrcomp(const rt::Array2<double>& comp, rt::Array2<double>& compout) { convert(comp, compout, 0.5); }

void ludcmp(rt::Array2<double>& a, int n, rt::Array1<int>& indx, int& d, int& code) {
  d = 1;
  code = 0;
  if (n < 1) return;
  // Implicit pivoting compares candidates scaled by their row's largest element.
  std::vector<double> vv(static_cast<std::size_t>(n) + 1, 0.0);
  for (int i = 1; i <= n; ++i) {
    double amax = 0.0;
    for (int j = 1; j <= n; ++j) amax = std::max(amax, std::fabs(a(i, j)));
    if (amax < tiny) {
      code = 1;
      return;
    }
    vv[i] = 1.0 / amax;
  }
  for (int j = 1; j <= n; ++j) {
    for (int i = 1; i < j; ++i) {
      double s = a(i, j);
      for (int k = 1; k < i; ++k) s -= a(i, k) * a(k, j);
      a(i, j) = s;
    }
    double amax = 0.0;
    int imax = j;
    for (int i = j; i <= n; ++i) {
      double s = a(i, j);
      for (int k = 1; k < j; ++k) s -= a(i, k) * a(k, j);
      a(i, j) = s;
      double dum = vv[i] * std::fabs(s);
      if (dum >= amax) {  // ties go to the later row
        amax = dum;
        imax = i;
      }
    }
    if (imax != j) {
      for (int k = 1; k <= n; ++k) std::swap(a(imax, k), a(j, k));
      d = -d;
      vv[imax] = vv[j];
    }
    indx(j) = imax;
    if (std::fabs(a(j, j)) < tiny) a(j, j) = tiny;
    if (j < n) {
      double dum = 1.0 / a(j, j);
      for (int i = j + 1; i <= n; ++i) a(i, j) *= dum;
    }
  }
}

void lubksb(const rt::Array2<double>& a, int n, const rt::Array1<int>& indx, rt::Array1<double>& b) {
  int ii = 0;
  for (int i = 1; i <= n; ++i) {
    int ll = indx(i);
    double s = b(ll);
    b(ll) = b(i);
    if (ii != 0) {
      for (int j = ii; j < i; ++j) s -= a(i, j) * b(j);
    } else if (s != 0.0) {
      ii = i;  // the sums start at the first non-zero element of b
    }
    b(i) = s;
  }
  for (int i = n; i >= 1; --i) {
    double s = b(i);
    for (int j = i + 1; j <= n; ++j) s -= a(i, j) * b(j);
    b(i) = s / a(i, i);
  }
}

void inversion_lu(const rt::Array2<double>& matin, rt::Array2<double>& matout, int n) {
  rt::Array2<double> w, y;
  w.allocate(n, n);
  y.allocate(n, n);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) {
      w(i, j) = matin(i, j);
      y(i, j) = i == j ? 1.0 : 0.0;
    }
  rt::Array1<int> indx;
  indx.allocate(n);
  int d = 1, code = 0;
  ludcmp(w, n, indx, d, code);
  if (code == 0) {
    rt::Array1<double> col;
    col.allocate(n);
    for (int j = 1; j <= n; ++j) {
      for (int i = 1; i <= n; ++i) col(i) = y(i, j);
      lubksb(w, n, indx, col);
      for (int i = 1; i <= n; ++i) y(i, j) = col(i);
    }
  } else {
    // The message goes to the error stream: a caller may hold a report file
    // open on any unit, and the message must never land in it.
    rt::errln(rt::list(" The matrix is singular, no solution !"));
  }
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) matout(i, j) = y(i, j);
}

void matmult(const rt::Array2<double>& a, const rt::Array2<double>& b, rt::Array2<double>& c, int n, int m) {
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= m; ++j) {
      double s = 0.0;
      for (int k = 1; k <= n; ++k) s += a(i, k) * b(k, j);
      c(i, j) = s;
    }
}

void swap(double& a, double& b) {
  double t = a;
  a = b;
  b = t;
}

void setmat(int n, int m, rt::Array2<double>& a, double val) {
  for (int j = 0; j < m; ++j)
    for (int i = 0; i < n; ++i) a(i, j) = val;
}

void setvec(int n, rt::Array1<double>& x, double val) {
  for (int i = 0; i < n; ++i) x(i) = val;
}

void copymat(rt::Array2<double>& ziel, const rt::Array2<double>& quelle, int n, int m) {
  for (int j = 0; j < m; ++j)
    for (int i = 0; i < n; ++i) ziel(i, j) = quelle(i, j);
}

void normmax(const rt::Array1<double>& vektor, int n, double& normaxi) {
  normaxi = 0.0;
  for (int i = 0; i < n; ++i) normaxi = std::max(normaxi, std::fabs(vektor(i)));
}

}  // namespace matrix
