// Driver of the general real eigen solver and its balancing, Hessenberg
// reduction, back-transformation, normalisation and complex helpers.
#include "numerics/feigen0.h"

#include <cmath>
#include <vector>

#include "core/format.h"
#include "core/units.h"

namespace feigen0 {

namespace {
// With a radix of 2 the scaling changes only exponents, so short of overflow or underflow
// balancing adds no rounding error.
constexpr double basis = 2.0;  // radix of the balancing
// Acceptance factor of a balancing step, a single-precision constant.
constexpr double accept = static_cast<double>(0.95f);
}  // namespace

void rswap(double& a, double& b) {
  double t = a;
  a = b;
  b = t;
}

double comabs(double ar, double ai) {
  if (ar == 0.0 && ai == 0.0) return 0.0;
  double a = std::fabs(ar);
  double b = std::fabs(ai);
  // With the larger part in a, b / a is at most 1 and a is not zero. For 3 and 4: a = 4, b = 3, 4
  // * sqrt(1 + 0.5625) = 5.
  if (b > a) rswap(a, b);
  return b == 0.0 ? a : a * std::sqrt(1.0 + b / a * b / a);
}

void comdiv(double ar, double ai, double br, double bi, double& cr, double& ci, int& rc) {
  if (br == 0.0 && bi == 0.0) {
    rc = 1;
    return;
  }
  rc = 0;
  // Both parts of the dividend are already copies here, so the outputs may
  // alias them.
  if (std::fabs(br) > std::fabs(bi)) {
    const double t = bi / br;
    const double d = br + t * bi;
    cr = (ar + t * ai) / d;
    ci = (ai - t * ar) / d;
  } else {
    // Also taken when both parts are equal in size; bi cannot be zero here. For (1 + 2i) / (3 +
    // 4i): t = 0.75, d = 6.25, cr = 2.75 / 6.25 = 0.44, ci = 0.5 / 6.25 = 0.08.
    const double t = br / bi;
    const double d = bi + t * br;
    cr = (t * ar + ai) / d;
    ci = (t * ai - ar) / d;
  }
}

void balance(int n, rt::Array2<double>& mat, rt::Array1<double>& scal, int& low, int& high) {
  const double b2 = basis * basis;
  int m = 0;
  int k = n - 1;
  // Rows without off-diagonal elements isolate an eigenvalue: move them down.
  bool iter;
  do {
    iter = false;
    for (int j = k; j >= 0; --j) {
      double r = 0.0;
      for (int i = 0; i <= k; ++i)
        if (i != j) r += std::fabs(mat(j, i));
      if (r == 0.0) {
        // Keeps the exchange partner for balback, even when j equals k and nothing moves.
        scal(k) = static_cast<double>(j);
        if (j != k) {
          // Columns and rows are exchanged together, which keeps the eigenvalues. The row moved to
          // j is not tested again in this pass, hence the repeat through iter.
          for (int i = 0; i <= k; ++i) rswap(mat(i, j), mat(i, k));
          for (int i = m; i < n; ++i) rswap(mat(j, i), mat(k, i));
        }
        // k can reach -1: for an upper triangular matrix each row is isolated in turn, and the
        // block comes back empty with low = 0 and high = -1.
        --k;
        iter = true;
      }
    }
  } while (iter);
  // Columns without off-diagonal elements: move them to the left.
  do {
    iter = false;
    for (int j = m; j <= k; ++j) {
      double c = 0.0;
      for (int i = m; i <= k; ++i)
        if (i != j) c += std::fabs(mat(i, j));
      if (c == 0.0) {
        scal(m) = static_cast<double>(j);
        if (j != m) {
          for (int i = 0; i <= k; ++i) rswap(mat(i, j), mat(i, m));
          for (int i = m; i < n; ++i) rswap(mat(j, i), mat(m, i));
        }
        ++m;
        iter = true;
      }
    }
  } while (iter);
  low = m;
  high = k;
  // Inside the block scal collects a product of factors, so it starts at 1; outside it keeps the
  // indices stored above.
  for (int i = m; i <= k; ++i) scal(i) = 1.0;
  // Scale rows and columns of the block by powers of the radix until their
  // norms are close.
  do {
    iter = false;
    for (int i = m; i <= k; ++i) {
      double c = 0.0, r = 0.0;
      for (int j = m; j <= k; ++j)
        if (j != i) {
          c += std::fabs(mat(j, i));
          r += std::fabs(mat(i, j));
        }
      // A row or column without off-diagonal weight (or a non-finite one)
      // cannot be balanced; the doubling loops would not end.
      if (c == 0.0 || r == 0.0 || !std::isfinite(c) || !std::isfinite(r)) continue;
      // For c = 1 and r = 16, g is 8 and the loop raises f to 4 and c to 16. (16 + 16) / 4 = 8 is
      // below 0.95 * 17, so the step is accepted: the row is divided by 4 and the column
      // multiplied by 4, and both sums become 4.
      double g = r / basis;
      double f = 1.0;
      const double s = c + r;
      while (c < g) {
        f *= basis;
        c *= b2;
      }
      g = r * basis;
      while (c >= g) {
        f /= basis;
        c /= b2;
      }
      if ((c + r) / f < accept * s) {
        g = 1.0 / f;
        scal(i) *= f;
        iter = true;
        for (int j = m; j < n; ++j) mat(i, j) *= g;
        for (int j = 0; j <= k; ++j) mat(j, i) *= f;
      }
    }
  } while (iter);
}

void elmhes(int n, int low, int high, rt::Array2<double>& mat, rt::Array1<int>& perm) {
  for (int m = low + 1; m < high; ++m) {
    int i = m;
    double x = 0.0;
    for (int j = m; j <= high; ++j)
      if (std::fabs(mat(j, m - 1)) > std::fabs(x)) {
        x = mat(j, m - 1);
        i = j;
      }
    perm(m) = i;
    if (i != m) {
      for (int j = m - 1; j < n; ++j) rswap(mat(i, j), mat(m, j));
      for (int j = 0; j <= high; ++j) rswap(mat(j, i), mat(j, m));
    }
    if (x != 0.0) {
      for (i = m + 1; i <= high; ++i) {
        double y = mat(i, m - 1);
        if (y != 0.0) {
          y = y / x;
          // The multiplier goes where the eliminated element was; elmtrans reads it from there.
          // Each row subtraction is paired with the opposite column addition, so the eigenvalues
          // stay the same.
          mat(i, m - 1) = y;
          for (int j = m; j < n; ++j) mat(i, j) -= y * mat(m, j);
          for (int j = 0; j <= high; ++j) mat(j, m) += y * mat(j, i);
        }
      }
    }
  }
}

void elmtrans(int n, int low, int high, const rt::Array2<double>& mat, const rt::Array1<int>& perm,
              rt::Array2<double>& h) {
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < n; ++k) h(i, k) = 0.0;
    h(i, i) = 1.0;
  }
  // Runs against the order of elmhes. Row i is still a row of the identity, so its exchange with
  // row j needs no buffer: row j is copied up, cleared, and given the 1.
  for (int i = high - 1; i > low; --i) {
    const int j = perm(i);
    for (int k = i + 1; k <= high; ++k) h(k, i) = mat(k, i - 1);
    if (i != j) {
      for (int k = i; k <= high; ++k) {
        h(i, k) = h(j, k);
        h(j, k) = 0.0;
      }
      h(j, i) = 1.0;
    }
  }
}

void balback(int n, int low, int high, const rt::Array1<double>& scal, rt::Array2<double>& eivec) {
  for (int i = low; i <= high; ++i) {
    const double s = scal(i);
    for (int j = 0; j < n; ++j) eivec(i, j) *= s;
  }
  // Exchanges are undone in reverse: balance moved the right side first, from n - 1 down, then the
  // left side from 0 up.
  for (int i = low - 1; i >= 0; --i) {
    const int k = static_cast<int>(scal(i));
    if (k != i)
      for (int j = 0; j < n; ++j) rswap(eivec(i, j), eivec(k, j));
  }
  for (int i = high + 1; i < n; ++i) {
    const int k = static_cast<int>(scal(i));
    if (k != i)
      for (int j = 0; j < n; ++j) rswap(eivec(i, j), eivec(k, j));
  }
}

void norm_1(int n, rt::Array2<double>& v, const rt::Array1<double>& wi, int& rc) {
  if (n < 1) {
    rc = 1;
    return;
  }
  rc = 0;
  for (int j = 0; j < n; ++j) {
    if (wi(j) == 0.0) {
      // maxi keeps its sign, so the largest component becomes +1: (1, -4, 2) turns into (-0.25, 1,
      // -0.5). A zero column is left as it is.
      double maxi = v(0, j);
      for (int i = 1; i < n; ++i)
        if (std::fabs(v(i, j)) > std::fabs(maxi)) maxi = v(i, j);
      if (maxi != 0.0) {
        maxi = 1.0 / maxi;
        for (int i = 0; i < n; ++i) v(i, j) *= maxi;
      }
    } else {
      // A complex pair: real part in column j, imaginary part in column j + 1.
      double tr = v(0, j);
      double ti = v(0, j + 1);
      for (int i = 1; i < n; ++i)
        if (comabs(v(i, j), v(i, j + 1)) > comabs(tr, ti)) {
          tr = v(i, j);
          ti = v(i, j + 1);
        }
      if (tr != 0.0 || ti != 0.0) {
        int st = 0;
        // Divides in place; tr and ti are copies, so the divisor survives when its own row is
        // overwritten. It is not zero here, so st stays 0.
        for (int i = 0; i < n; ++i) comdiv(v(i, j), v(i, j + 1), tr, ti, v(i, j), v(i, j + 1), st);
      }
      // Skips the partner column, which has been normalised with this one.
      ++j;
    }
  }
}

void eigen(int vec, int ev_norm, int n, rt::Array2<double>& mat, rt::Array2<double>& eivec,
           rt::Array1<double>& valre, rt::Array1<double>& valim, rt::Array1<int>& cnt, int& rc) {
  if (n < 1) {
    rc = 1;
    return;
  }
  rt::Array1<double> scale;
  rt::Array1<int> perm;
  scale.allocate_bounds({rt::Bounds{0, n}});
  perm.allocate_bounds({rt::Bounds{0, n}});
  for (int i = 0; i < n; ++i) cnt(i) = 0;
  // eivec is written here even when vec is 0, so it has to be allocated in that case too.
  if (n == 1) {
    eivec(0, 0) = 1.0;
    valre(0) = mat(0, 0);
    valim(0) = 0.0;
    rc = 0;
    return;
  }
  int low = 0, high = 0;
  balance(n, mat, scale, low, high);
  elmhes(n, low, high, mat, perm);
  // Must come before hqr2, which works on mat and would destroy the multipliers. The result is the
  // starting eivec that hqr2 transforms further.
  if (vec) elmtrans(n, low, high, mat, perm, eivec);
  int st = 0;
  hqr2(vec, n, low, high, mat, valre, valim, eivec, cnt, st);
  if (st != 0) {
    rc = 2;
    return;
  }
  rc = 0;
  if (vec) {
    // Before the normalisation, because the row scaling changes which component is largest.
    balback(n, low, high, scale, eivec);
    if (ev_norm) {
      norm_1(n, eivec, valim, st);
      if (st != 0) rc = 3;
    }
  }
}

void writevec(int fp, std::string_view caption, const rt::Array1<int>& v, int n) {
  rt::unitl(fp, caption);
  std::vector<rt::Item> items;
  for (int i = 0; i < n; ++i) items.emplace_back(v(i));
  // The format holds ten numbers a line, so 23 values take three lines.
  rt::write_unit(fp, rt::format("(10I5)", items));
  rt::unitl(fp, " ");
}

void writemat(int fp, std::string_view caption, const rt::Array2<double>& a, int n) {
  rt::unitl(fp, caption);
  for (int i = 0; i < n; ++i) {
    std::vector<rt::Item> items;
    for (int j = 0; j < n; ++j) items.emplace_back(a(i, j));
    rt::write_unit(fp, rt::format("(10F10.6)", items));
  }
}

}  // namespace feigen0
