// Double-shift QR iteration on an upper Hessenberg matrix and the
// back-substitution of the eigenvectors.
#include <algorithm>
#include <cmath>

#include "core/format.h"
#include "core/units.h"
#include "numerics/feigen0.h"

namespace feigen0 {

// Finds the eigenvalues of an upper Hessenberg matrix by shrinking an active block from the bottom
// right, and turns the accumulated transformation in eivec into eigenvectors when vec is set. hqr2
// runs shifted double QR sweeps on rows l..en until a 1x1 or 2x2 block splits off at en, then
// moves en up. The sweeps overwrite h with a quasi-triangular matrix, which hqrvec solves by
// back-substitution and multiplies by eivec. All indices are 0-based. If the iteration stalls, rc
// is the row en reached and hqrvec is not run.
void hqr2(int vec, int n, int low, int high, rt::Array2<double>& h, rt::Array1<double>& wr,
          rt::Array1<double>& wi, rt::Array2<double>& eivec, rt::Array1<int>& cnt, int& rc) {
  rc = 0;
  // Eigenvalues isolated by the balancing.
  for (int i = 0; i < n; ++i)
    if (i < low || i > high) {
      wr(i) = h(i, i);
      wi(i) = 0.0;
      cnt(i) = 0;
    }
  int en = high;
  double t = 0.0;  // sum of the exceptional shifts
  double p = 0, q = 0, r = 0, s = 0, w = 0, x = 0, y = 0, z = 0;

  while (en >= low) {
    int iter = 0;
    const int na = en - 1;
    // Each pass either splits off one or two eigenvalues and leaves the loop, or does one sweep
    // and tests again.
    for (;;) {
      // Look for a negligible subdiagonal element.
      int l;
      // If no element is small enough, l ends at low. The comparison includes equality, so a zero
      // subdiagonal between two zero diagonals still splits the block.
      for (l = en; l > low; --l)
        if (std::fabs(h(l, l - 1)) <= MACH_EPS * (std::fabs(h(l - 1, l - 1)) + std::fabs(h(l, l)))) break;
      x = h(en, en);
      if (l == en) {  // one real eigenvalue
        // Exceptional shifts were subtracted from the diagonal, so their sum t is added back
        // before the value is stored.
        h(en, en) = x + t;
        wr(en) = h(en, en);
        wi(en) = 0.0;
        cnt(en) = iter;
        --en;
        break;
      }
      y = h(na, na);
      w = h(en, na) * h(na, en);
      if (l == na) {  // a 2x2 block: two eigenvalues
        // The eigenvalues are x + p ± sqrt(p*p + w). For the block 2 1 / 1 2, x = y = 2 and w = 1
        // give p = 0 and q = 1, so z = 1 and the pair is 3 and 2 - 1/1 = 1.
        p = (y - x) * 0.5;
        q = p * p + w;
        z = std::sqrt(std::fabs(q));
        x = x + t;
        h(en, en) = x;
        h(na, na) = y + t;
        cnt(en) = -iter;
        cnt(na) = iter;
        if (q >= 0.0) {  // a real pair
          // z takes the sign of p so that the two add without cancellation; the other root then
          // follows from the product of the roots, which is -w.
          z = (p < 0.0) ? (p - z) : (p + z);
          wr(na) = x + z;
          // z = 0 only when the block is a multiple of the identity; then
          // both eigenvalues are x (w/z would be 0/0).
          wr(en) = z != 0.0 ? x - w / z : wr(na);
          wi(na) = 0.0;
          wi(en) = 0.0;
          x = h(en, na);
          r = std::sqrt(x * x + z * z);
          if (vec) {
            p = x / r;
            q = z / r;
            // Rows run to column n - 1 and columns start at row 0, beyond the active block,
            // because hqrvec reads the whole upper triangle.
            for (int j = na; j < n; ++j) {
              z = h(na, j);
              h(na, j) = q * z + p * h(en, j);
              h(en, j) = q * h(en, j) - p * z;
            }
            for (int i = 0; i <= en; ++i) {
              z = h(i, na);
              h(i, na) = q * z + p * h(i, en);
              h(i, en) = q * h(i, en) - p * z;
            }
            for (int i = low; i <= high; ++i) {
              z = eivec(i, na);
              eivec(i, na) = q * z + p * eivec(i, en);
              eivec(i, en) = q * eivec(i, en) - p * z;
            }
          }
        } else {  // a complex conjugate pair, positive imaginary part first
          // x already contains t here. The 2x2 block stays in h, and hqrvec uses its off-diagonal
          // elements.
          wr(na) = x + p;
          wr(en) = x + p;
          wi(na) = z;
          wi(en) = -z;
        }
        en -= 2;
        break;
      }
      if (iter >= MAXIT) {
        cnt(en) = MAXIT + 1;
        rc = en;
        rt::unitl(6, "stop at iter >= MAXIT.");  // the line " stop at iter >= MAXIT."
        return;
      }
      if (iter != 0 && iter % 10 == 0) {  // exceptional shift
        // The shift is taken off the rows still active only; rows below en have already had t
        // added back.
        t += x;
        for (int i = low; i <= en; ++i) h(i, i) -= x;
        s = std::fabs(h(en, na)) + std::fabs(h(na, en - 2));
        x = 0.75 * s;
        y = x;
        w = -0.4375 * s * s;
      }
      ++iter;
      // Look for two consecutive small subdiagonal elements.
      int m;
      for (m = en - 2; m >= l; --m) {
        z = h(m, m);
        r = x - z;
        s = y - z;
        // The divisor is not zero: the subdiagonal elements in rows l+1 to en have all just failed
        // the negligibility test.
        p = (r * s - w) / h(m + 1, m) + h(m, m + 1);
        q = h(m + 1, m + 1) - z - r - s;
        r = h(m + 2, m + 1);
        s = std::fabs(p) + std::fabs(q) + std::fabs(r);
        p /= s;
        q /= s;
        r /= s;
        // This exit must come before the next test, which reads row and column m - 1, outside the
        // active block when m = l.
        if (m == l) break;
        if (std::fabs(h(m, m - 1)) * (std::fabs(q) + std::fabs(r)) <=
            MACH_EPS * std::fabs(p) *
                (std::fabs(h(m - 1, m - 1)) + std::fabs(z) + std::fabs(h(m + 1, m + 1))))
          break;
      }
      // A sweep does not clear the elements it eliminates below the subdiagonal, and later steps
      // read those places as the bulge, so leftovers must be zeroed first.
      for (int i = m + 2; i <= en; ++i) h(i, i - 2) = 0.0;
      for (int i = m + 3; i <= en; ++i) h(i, i - 3) = 0.0;
      // Double QR step on rows l..en and columns m..en.
      for (int k = m; k <= na; ++k) {
        if (k != m) {
          p = h(k, k - 1);
          q = h(k + 1, k - 1);
          r = (k != na) ? h(k + 2, k - 1) : 0.0;
          x = std::fabs(p) + std::fabs(q) + std::fabs(r);
          // The column is already zero, so no reflection is needed, and scaling would divide by
          // zero.
          if (x == 0.0) continue;
          p /= x;
          q /= x;
          r /= x;
        }
        s = std::sqrt(p * p + q * q + r * r);
        if (p < 0.0) s = -s;
        if (k != m) h(k, k - 1) = -s * x;
        else if (l != m) h(k, k - 1) = -h(k, k - 1);
        // The reflector is I - (x, y, z)(1, q, r). For a column (3, 4, 0), scaled by 7, s = 5/7
        // and p becomes 8/7, so x = 1.6, y = 0.8, q = 0.5; applied to (3, 4) it gives (-5, 0),
        // matching -s * x = -5.
        p += s;
        x = p / s;
        y = q / s;
        z = r / s;
        q /= p;
        r /= p;
        for (int j = k; j < n; ++j) {  // rows
          p = h(k, j) + q * h(k + 1, j);
          if (k != na) {
            p += r * h(k + 2, j);
            h(k + 2, j) -= p * z;
          }
          h(k + 1, j) -= p * y;
          h(k, j) -= p * x;
        }
        // Below row k + 3 the three columns hold only zeros at this stage.
        const int jmax = std::min(k + 3, en);
        for (int i = 0; i <= jmax; ++i) {  // columns
          p = x * h(i, k) + y * h(i, k + 1);
          if (k != na) {
            p += z * h(i, k + 2);
            h(i, k + 2) -= p * r;
          }
          h(i, k + 1) -= p * q;
          h(i, k) -= p;
        }
        if (vec) {
          for (int i = low; i <= high; ++i) {
            p = x * eivec(i, k) + y * eivec(i, k + 1);
            if (k != na) {
              p += z * eivec(i, k + 2);
              eivec(i, k + 2) -= p * r;
            }
            eivec(i, k + 1) -= p * q;
            eivec(i, k) -= p;
          }
        }
      }
    }
  }
  if (vec) hqrvec(n, low, high, h, wr, wi, eivec, rc);
}

// Solves in place: a real vector goes into column en of h, a complex one into columns na (real
// part) and en (imaginary part). Working from the last column backwards keeps the columns still to
// be read intact.
void hqrvec(int n, int low, int high, rt::Array2<double>& h, const rt::Array1<double>& wr,
            const rt::Array1<double>& wi, rt::Array2<double>& eivec, int& rc) {
  if (n < 1) {
    rc = 1;
    return;
  }
  double norm = 0.0;
  for (int i = 0; i < n; ++i)
    for (int j = i; j < n; ++j) norm += std::fabs(h(i, j));
  if (norm == 0.0) {
    rc = 1;
    return;
  }
  rc = 0;
  double r = 0.0, s = 0.0, z = 0.0;
  int st = 0;
  for (int en = n - 1; en >= 0; --en) {
    const double p = wr(en);
    double q = wi(en);
    const int na = en - 1;
    if (q == 0.0) {  // real eigenvector
      int m = en;
      h(en, en) = 1.0;
      for (int i = na; i >= 0; --i) {
        const double w = h(i, i) - p;
        r = h(i, en);
        // m is the first row already solved. It is not moved at the second row of a pair, so both
        // rows of that pair sum over the same solved rows.
        for (int j = m; j <= na; ++j) r += h(i, j) * h(j, en);
        if (wi(i) < 0.0) {
          z = w;
          s = r;
        } else {
          m = i;
          if (wi(i) == 0.0) {
            // A repeated eigenvalue can make the pivot zero; a tiny value scaled by the norm
            // stands in for it.
            h(i, en) = -r / ((w != 0.0) ? w : MACH_EPS * norm);
          } else {
            // Solve [w x; y z] (h(i,en), h(i+1,en)) = (-r, -s).
            const double x = h(i, i + 1);
            const double y = h(i + 1, i);
            // This equals the determinant w * z - x * y of the pair and is positive because wi(i)
            // is not zero.
            q = (wr(i) - p) * (wr(i) - p) + wi(i) * wi(i);
            const double t = (x * s - z * r) / q;
            h(i, en) = t;
            h(i + 1, en) = (std::fabs(x) > std::fabs(z)) ? (-r - w * t) / x : (-s - y * t) / z;
          }
        }
      }
    } else if (q < 0.0) {  // complex eigenvector, last of a pair
      int m = na;
      // Divides by the larger off-diagonal element. The vector belongs to the eigenvalue with
      // positive imaginary part, -q, and its last component is set to 1 + 0i.
      if (std::fabs(h(en, na)) > std::fabs(h(na, en))) {
        h(na, na) = -(h(en, en) - p) / h(en, na);
        h(na, en) = -q / h(en, na);
      } else {
        comdiv(-h(na, en), 0.0, h(na, na) - p, q, h(na, na), h(na, en), st);
      }
      h(en, na) = 1.0;
      h(en, en) = 0.0;
      for (int i = na - 1; i >= 0; --i) {
        const double w = h(i, i) - p;
        double ra = h(i, en);
        double sa = 0.0;
        for (int j = m; j <= na; ++j) {
          ra += h(i, j) * h(j, na);
          sa += h(i, j) * h(j, en);
        }
        if (wi(i) < 0.0) {
          z = w;
          r = ra;
          s = sa;
        } else {
          m = i;
          if (wi(i) == 0.0) {
            comdiv(-ra, -sa, w, q, h(i, na), h(i, en), st);
          } else {
            // Complex 2x2 system of the pair at rows i, i+1.
            const double x = h(i, i + 1);
            const double y = h(i + 1, i);
            double vr = (wr(i) - p) * (wr(i) - p) + wi(i) * wi(i) - q * q;
            const double vi = 2.0 * q * (wr(i) - p);
            if (vr == 0.0 && vi == 0.0)
              vr = MACH_EPS * norm *
                   (std::fabs(w) + std::fabs(q) + std::fabs(x) + std::fabs(y) + std::fabs(z));
            comdiv(x * r - z * ra + q * sa, x * s - z * sa - q * ra, vr, vi, h(i, na), h(i, en), st);
            if (std::fabs(x) > std::fabs(z) + std::fabs(q)) {
              h(i + 1, na) = (-ra - w * h(i, na) + q * h(i, en)) / x;
              h(i + 1, en) = (-sa - w * h(i, en) - q * h(i, na)) / x;
            } else {
              comdiv(-r - y * h(i, na), -s - y * h(i, en), z, q, h(i + 1, na), h(i + 1, en), st);
            }
          }
        }
      }
    }
  }
  // Rows of the eigenvalues isolated by the balancing.
  for (int i = 0; i < n; ++i)
    if (i < low || i > high)
      for (int k = i + 1; k < n; ++k) eivec(i, k) = h(i, k);
  // Multiply by the transformation matrix: every column from the last down
  // to low, the columns of isolated eigenvalues above high included.
  for (int j = n - 1; j >= low; --j) {
    // eivec takes part only up to column high, while h has entries in column j down to row j.
    // Descending j matters, since each product overwrites column j but still needs the columns to
    // its left.
    const int m = (j <= high) ? j : high;
    if (wi(j) < 0.0) {
      const int l = j - 1;
      for (int i = low; i <= high; ++i) {
        double yy = 0.0, zz = 0.0;
        for (int k = low; k <= m; ++k) {
          yy += eivec(i, k) * h(k, l);
          zz += eivec(i, k) * h(k, j);
        }
        // Both sums read columns l and j of this row, so they are stored only once complete.
        // Column l, with positive wi, is then skipped by the outer loop.
        eivec(i, l) = yy;
        eivec(i, j) = zz;
      }
    } else if (wi(j) == 0.0) {
      for (int i = low; i <= high; ++i) {
        double zz = 0.0;
        for (int k = low; k <= m; ++k) zz += eivec(i, k) * h(k, j);
        eivec(i, j) = zz;
      }
    }
  }
}

}  // namespace feigen0
