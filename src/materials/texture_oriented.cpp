#include "materials/texture_oriented.h"

#include <algorithm>
#include <cmath>

#include "materials/texture_orient.h"
#include "materials/texture_rotation.h"
#include "numerics/matrix.h"

namespace texture {

namespace {

// Index pairs of the Voigt order 11, 22, 33, 23, 13, 12 (0-based).
constexpr int kPair[6][2] = {{0, 0}, {1, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};

int voigt0(int i, int j) {
  if (i == j) return i;
  return 6 - i - j;  // (1,2)->3, (0,2)->4, (0,1)->5
}

using M3 = double[3][3];

void mul3(const M3& a, const M3& b, M3& c) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) c[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
}

// The 3x3 rotations whose Bond matrices are texture::bond_z and bond_y.
void rot_z(double t, M3& a) {
  const double c = std::cos(t), s = std::sin(t);
  a[0][0] = c, a[0][1] = s, a[0][2] = 0;
  a[1][0] = -s, a[1][1] = c, a[1][2] = 0;
  a[2][0] = 0, a[2][1] = 0, a[2][2] = 1;
}
void rot_y(double t, M3& a) {
  const double c = std::cos(t), s = std::sin(t);
  a[0][0] = c, a[0][1] = 0, a[0][2] = -s;
  a[1][0] = 0, a[1][1] = 1, a[1][2] = 0;
  a[2][0] = s, a[2][1] = 0, a[2][2] = c;
}

void left_multiply(const M3& r, M3& a) {
  M3 t;
  mul3(r, a, t);
  std::copy(&t[0][0], &t[0][0] + 9, &a[0][0]);
}

}  // namespace

std::array<double, 3> symmetric_eigenvalues(const double (&m)[3][3]) {
  double a[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = i; j < 3; ++j) a[i][j] = a[j][i] = m[i][j];
  static constexpr int kPq[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (int sweep = 0; sweep < 50; ++sweep) {
    if (a[0][1] == 0.0 && a[0][2] == 0.0 && a[1][2] == 0.0) break;
    for (const auto& pq : kPq) {
      const int p = pq[0], q = pq[1], r = 3 - p - q;
      const double apq = a[p][q];
      if (apq == 0.0) continue;
      // An off-diagonal entry below the rounding of both diagonal entries
      // changes nothing any more.
      const double g = 100.0 * std::fabs(apq);
      if (std::fabs(a[p][p]) + g == std::fabs(a[p][p]) && std::fabs(a[q][q]) + g == std::fabs(a[q][q])) {
        a[p][q] = a[q][p] = 0.0;
        continue;
      }
      const double h = a[q][q] - a[p][p];
      double t;
      if (std::fabs(h) + g == std::fabs(h)) {
        t = apq / h;
      } else {
        const double theta = 0.5 * h / apq;
        t = 1.0 / (std::fabs(theta) + std::sqrt(1.0 + theta * theta));
        if (theta < 0.0) t = -t;
      }
      const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c, tau = s / (1.0 + c);
      a[p][p] -= t * apq;
      a[q][q] += t * apq;
      a[p][q] = a[q][p] = 0.0;
      const double arp = a[r][p], arq = a[r][q];
      a[r][p] = a[p][r] = arp - s * (arq + arp * tau);
      a[r][q] = a[q][r] = arq + s * (arp - arq * tau);
    }
  }
  std::array<double, 3> w{a[0][0], a[1][1], a[2][2]};
  std::sort(w.begin(), w.end(), [](double x, double y) { return x > y; });
  return w;
}

OrientedCrystal::OrientedCrystal(const Mat6& stif, double dens) : dens_(dens) {
  // Christoffel coefficients: G(ik) = sum over j,l of C(ijkl) n_j n_l, the
  // pair (jl) taken once with n_j n_l doubled off the diagonal.
  for (int ik = 0; ik < 6; ++ik)
    for (int jl = 0; jl < 6; ++jl) {
      const int i = kPair[ik][0], k = kPair[ik][1], j = kPair[jl][0], l = kPair[jl][1];
      const double cijkl = stif(voigt0(i, j) + 1, voigt0(k, l) + 1);
      const double ciljk = stif(voigt0(i, l) + 1, voigt0(k, j) + 1);
      gamma_[ik][jl] = j == l ? cijkl : 0.5 * (cijkl + ciljk);
    }
  Mat6 comp;
  ensure_shape(comp, 6, 6);
  matrix::inversion_lu(stif, comp, 6);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) {
          const int m = voigt0(i, j), n = voigt0(k, l);
          double f = 1.0;
          if (m > 2) f *= 0.5;
          if (n > 2) f *= 0.5;
          s_t_[i][j][k][l] = comp(m + 1, n + 1) * f;
        }
  orient(0.0, 0.0, 0.0);
}

void roe_rotation(double psi, double teta, double phi, double (&a)[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a[i][j] = i == j ? 1.0 : 0.0;
  M3 r;
  if (std::fabs(phi) > kTransroeSkip) rot_z(-phi, a);
  if (std::fabs(teta) > kTransroeSkip) {
    rot_y(-teta, r);
    left_multiply(r, a);
  }
  if (std::fabs(psi) > kTransroeSkip) {
    rot_z(-psi, r);
    left_multiply(r, a);
  }
}

void OrientedCrystal::orient(double phi1, double phi, double phi2) {
  double psi = 0, teta = 0, phir = 0;
  bunge2roe(phi1, phi, phi2, psi, teta, phir);
  roe_rotation(psi, teta, phir, a_);
}

std::array<double, 3> OrientedCrystal::to_crystal(const Vec3& d) const {
  std::array<double, 3> n{};
  for (int j = 0; j < 3; ++j) n[j] = a_[0][j] * d(1) + a_[1][j] * d(2) + a_[2][j] * d(3);
  return n;
}

Waves OrientedCrystal::waves(const Vec3& d) const {
  const std::array<double, 3> n = to_crystal(d);
  const double nn[6] = {n[0] * n[0],       n[1] * n[1],       n[2] * n[2],
                        2.0 * n[1] * n[2], 2.0 * n[0] * n[2], 2.0 * n[0] * n[1]};
  double g[6];
  for (int ik = 0; ik < 6; ++ik) {
    double s = 0.0;
    for (int jl = 0; jl < 6; ++jl) s += gamma_[ik][jl] * nn[jl];
    g[ik] = s;
  }
  const double cris[3][3] = {{g[0], g[5], g[4]}, {g[5], g[1], g[3]}, {g[4], g[3], g[2]}};
  const std::array<double, 3> w = symmetric_eigenvalues(cris);
  Waves out;
  out.p = w[0];
  out.s1 = w[1];
  out.s2 = w[2];
  out.vp = std::sqrt(out.p / dens_);
  out.vs1 = std::sqrt(out.s1 / dens_);
  out.vs2 = std::sqrt(out.s2 / dens_);
  return out;
}

double OrientedCrystal::s_(const std::array<double, 3>& a, const std::array<double, 3>& b,
                           const std::array<double, 3>& c, const std::array<double, 3>& d) const {
  double sum = 0.0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) sum += s_t_[i][j][k][l] * a[i] * b[j] * c[k] * d[l];
  return sum;
}

double OrientedCrystal::young(const Vec3& d) const {
  const auto n = to_crystal(d);
  return 1.0 / s_(n, n, n, n);
}

double OrientedCrystal::shear(const Vec3& h, const Vec3& u) const {
  const auto hn = to_crystal(h), un = to_crystal(u);
  return 0.25 / s_(hn, un, hn, un);
}

double OrientedCrystal::poisson(const Vec3& x, const Vec3& y) const {
  const auto xn = to_crystal(x), yn = to_crystal(y);
  return -s_(xn, xn, yn, yn) / s_(xn, xn, xn, xn);
}

}  // namespace texture
