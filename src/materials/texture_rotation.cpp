#include "materials/texture_rotation.h"

#include <cmath>

namespace texture {

namespace {

struct Trig {
  double c, s, c2, s2;
  explicit Trig(double t) : c(std::cos(t)), s(std::sin(t)), c2(std::cos(2 * t)), s2(std::sin(2 * t)) {}
};

// out = m . stif . m^T: first stif . m^T, then m times that product. out may
// be the same object as stif.
void bond_apply(const Mat6& m, const Mat6& stif, Mat6& out) {
  double cmt[6][6];
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      double s = 0.0;
      for (int k = 1; k <= 6; ++k) s += stif(i, k) * m(j, k);
      cmt[i - 1][j - 1] = s;
    }
  ensure_shape(out, 6, 6);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      double s = 0.0;
      for (int k = 1; k <= 6; ++k) s += m(i, k) * cmt[k - 1][j - 1];
      out(i, j) = s;
    }
}

}  // namespace

Mat6 bond_x(double theta) {
  const Trig t(theta);
  const double c = t.c, s = t.s, c2 = t.c2, s2 = t.s2;
  return matrix_rows({{1, 0, 0, 0, 0, 0},
                      {0, c * c, s * s, s2, 0, 0},
                      {0, s * s, c * c, -s2, 0, 0},
                      {0, -s2 / 2, s2 / 2, c2, 0, 0},
                      {0, 0, 0, 0, c, -s},
                      {0, 0, 0, 0, s, c}});
}

Mat6 bond_y(double theta) {
  const Trig t(theta);
  const double c = t.c, s = t.s, c2 = t.c2, s2 = t.s2;
  return matrix_rows({{c * c, 0, s * s, 0, -s2, 0},
                      {0, 1, 0, 0, 0, 0},
                      {s * s, 0, c * c, 0, s2, 0},
                      {0, 0, 0, c, 0, s},
                      {s2 / 2, 0, -s2 / 2, 0, c2, 0},
                      {0, 0, 0, -s, 0, c}});
}

Mat6 bond_z(double theta) {
  const Trig t(theta);
  const double c = t.c, s = t.s, c2 = t.c2, s2 = t.s2;
  return matrix_rows({{c * c, s * s, 0, 0, 0, s2},
                      {s * s, c * c, 0, 0, 0, -s2},
                      {0, 0, 1, 0, 0, 0},
                      {0, 0, 0, c, -s, 0},
                      {0, 0, 0, s, c, 0},
                      {-s2 / 2, s2 / 2, 0, 0, 0, c2}});
}

void rotatx(double xix, const Mat6& stif, Mat6& stifx) { bond_apply(bond_x(xix), stif, stifx); }
void rotaty(double eta, const Mat6& stif, Mat6& stify) { bond_apply(bond_y(eta), stif, stify); }
void rotatz(double xiz, const Mat6& stif, Mat6& stifz) { bond_apply(bond_z(xiz), stif, stifz); }

void transroe(double psi, double teta, double phi, const Mat6& stif, Mat6& stifzp) {
  Mat6 c1, c2;
  if (std::fabs(phi) > kTransroeSkip) {
    rotatz(-phi, stif, c1);
  } else {
    c1 = stif;
  }
  if (std::fabs(teta) > kTransroeSkip) {
    rotaty(-teta, c1, c2);
  } else {
    c2 = c1;
  }
  if (std::fabs(psi) > kTransroeSkip) {
    rotatz(-psi, c2, stifzp);
  } else {
    stifzp = c2;
  }
}

}  // namespace texture
