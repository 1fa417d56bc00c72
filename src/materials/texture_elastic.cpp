/*
 * Works out direction-dependent elastic quantities from a 6x6 stiffness. The moduli invert the
 * stiffness, expand the inverse to a fourth-rank tensor and contract it with directions. The wave
 * quantities expand the stiffness itself, reduce it to a 3x3 matrix with christoffeltensor and
 * split that into modes with velcris. The functions keep no state between calls.
 */
#include "materials/texture_elastic.h"

#include <cmath>

#include "core/constants.h"
#include "numerics/mathbox_eigen.h"
#include "numerics/matrix.h"

namespace texture {

namespace {
using rt::kNaN;

// The compliance tensor of a stiffness.
Tensor4 compliance_tensor(const Mat6& stif) {
  Mat6 comp;
  ensure_shape(comp, 6, 6);
  matrix::inversion_lu(stif, comp, 6);
  Tensor4 s;
  subnotcom(comp, s);
  return s;
}

// sum over i,j,k,l of s(i,j,k,l) a(i) b(j) c(k) d(l).
double contract(const Tensor4& s, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
  double sum = 0.0;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      for (int k = 1; k <= 3; ++k)
        for (int l = 1; l <= 3; ++l) sum += s(i, j, k, l) * a(i) * b(j) * c(k) * d(l);
  return sum;
}
}  // namespace

// Symmetric in i and j, which gives both tensors equal entries for (i,j) and (j,i).
int voigt_index(int i, int j) {
  if (i == j) return i;
  return 9 - i - j;  // 23 -> 4, 13 -> 5, 12 -> 6
}

void subnot(const Mat6& stif, Tensor4& c) {
  ensure_tensor(c);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      for (int k = 1; k <= 3; ++k)
        for (int l = 1; l <= 3; ++l) c(i, j, k, l) = stif(voigt_index(i, j), voigt_index(k, l));
}

void subnotcom(const Mat6& comp, Tensor4& s) {
  ensure_tensor(s);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      for (int k = 1; k <= 3; ++k)
        for (int l = 1; l <= 3; ++l) {
          const int m = voigt_index(i, j), n = voigt_index(k, l);
          // A Voigt shear strain is twice the tensor component, and a shear stress appears twice
          // in the full sum. Each shear index thus carries a half: s(1,2,1,2) = comp(6,6) / 4.
          double f = 1.0;
          if (m > 3) f *= 0.5;
          if (n > 3) f *= 0.5;
          s(i, j, k, l) = comp(m, n) * f;
        }
}

void christoffeltensor(const Mat6& stif, const Vec3& dir, Mat3& cris) {
  Tensor4 c;
  subnot(stif, c);
  ensure_shape(cris, 3, 3);
  for (int i = 1; i <= 3; ++i)
    for (int k = 1; k <= 3; ++k) {
      double s = 0.0;
      for (int j = 1; j <= 3; ++j)
        for (int l = 1; l <= 3; ++l) s += c(i, j, k, l) * dir(j) * dir(l);
      cris(i, k) = s;
    }
}

void velcris(const Mat3& cris, double dens, double& vp, double& vs1, double& vs2, Vec3& v1, Vec3& v2,
             Vec3& v3, double& p, double& s1, double& s2) {
  Mat3 ev;
  rt::Array1<double> w;
  ev.allocate(3, 3);
  w.allocate(3);
  mathbox::test_eigen(cris, 3, 3, ev, w);

  // Comparisons with a NaN are false, so the first real eigenvalue has to be taken without one.
  bool any = false;
  p = kNaN;
  s2 = kNaN;
  for (int k = 1; k <= 3; ++k) {
    if (std::isnan(w(k))) continue;
    if (!any || w(k) > p) p = w(k);
    if (!any || w(k) < s2) s2 = w(k);
    any = true;
  }

  auto column = [&ev](int k, Vec3& v) {
    for (int i = 1; i <= 3; ++i) v(i) = ev(i, k);
  };
  int ip = 0;
  for (int k = 1; k <= 3 && ip == 0; ++k)
    if (w(k) == p) ip = k;
  if (ip != 0) {
    column(ip, v1);
    // Leaving out ip keeps P and S2 apart even when values are equal: for w = (5, 5, 5), ip is 1,
    // is2 is 2 and is1 is 6 - 1 - 2 = 3. If just one eigenvalue is a number, the search finds
    // nothing and v2, v3 and s1 stay as passed in.
    const int order[3][2] = {{2, 3}, {1, 3}, {2, 1}};
    int is2 = 0;
    for (int t = 0; t < 2 && is2 == 0; ++t) {
      const int k = order[ip - 1][t];
      if (w(k) == s2) is2 = k;
    }
    if (is2 != 0) {
      const int is1 = 6 - ip - is2;
      column(is2, v3);
      column(is1, v2);
      s1 = w(is1);
    }
  }
  // Pa over kg/m^3 is m^2/s^2: 270e9 / 2700 = 1e8 gives 10000 m/s. A negative eigenvalue gives
  // NaN.
  vp = std::sqrt(p / dens);
  vs1 = std::sqrt(s1 / dens);
  vs2 = std::sqrt(s2 / dens);
}

void youngmod(const Mat6& stif, const Vec3& dir, double& e) {
  const Tensor4 s = compliance_tensor(stif);
  // dir enters four times, so a vector of length 2 would make the result 16 times too small.
  e = 1.0 / contract(s, dir, dir, dir, dir);
}

void shearmod(const Mat6& stif, const Vec3& h, const Vec3& u, double& g) {
  const Tensor4 s = compliance_tensor(stif);
  // For h along X and u along Y the sum is comp(6,6) / 4, and the result is 1 / comp(6,6).
  g = 0.25 / contract(s, h, u, h, u);
}

void poissonra(const Mat6& stif, const Vec3& x, const Vec3& y, double& nu) {
  const Tensor4 s = compliance_tensor(stif);
  nu = -contract(s, x, x, y, y) / contract(s, x, x, x, x);
}

void crisillu2(const Mat6& stifh, double dens, double& v_p, int direction) {
  if (direction < 1 || direction > 3) {
    v_p = kNaN;
    return;
  }
  Vec3 axis{0.0, 0.0, 0.0};
  axis(direction) = 1.0;
  Mat3 cris;
  christoffeltensor(stifh, axis, cris);
  double vp = 0, vs1 = 0, vs2 = 0, p = 0, s1 = 0, s2 = 0;
  Vec3 e1, e2, e3;
  velcris(cris, dens, vp, vs1, vs2, e1, e2, e3, p, s1, s2);
  // This is the eigenvalue, not a velocity, so dens has no effect on it.
  v_p = p;
}

void comptrik(const Mat6& cin, Mat6& cout) {
  const Mat6 c = cin;  // cout may be cin
  ensure_shape(cout, 6, 6);
  cout.fill(0.0);
  cout(1, 1) = c(1, 1) - c(6, 1) + c(4, 1);
  cout(2, 1) = c(2, 1) - c(6, 2) - c(4, 1);
  cout(3, 1) = c(3, 1) - c(1, 5) + c(3, 6) - c(3, 4);
  cout(1, 2) = c(1, 2) - c(2, 6) - c(1, 4);
  cout(2, 2) = c(2, 2) + c(6, 3) - c(4, 1);
  cout(3, 2) = c(3, 2) - c(6, 3);
  cout(1, 3) = c(1, 3) - c(5, 1) + c(6, 3) - c(4, 3);
  cout(2, 3) = c(2, 3) - c(3, 6);
  cout(3, 3) = c(3, 3) + c(4, 3) - c(4, 2);
  cout(4, 4) = c(4, 4) - c(5, 4);
  cout(5, 5) = c(5, 5) - c(5, 4) + c(6, 4) + c(6, 5);
  cout(6, 6) = c(6, 6) + 2 * c(6, 5) + c(6, 4);
}

void texcompos() {}

}  // namespace texture
