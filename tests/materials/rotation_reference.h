// Reference rotations and stiffnesses built independently of the texture
// code, for the texture tests: 3x3 matrices (0-based, test side only) from
// elementary passive rotations, and the cubic Voigt stiffness.
#pragma once

#include <array>
#include <cmath>

#include "materials/texture_types.h"

namespace texture_ref {

using M3 = std::array<std::array<double, 3>, 3>;

inline M3 mul(const M3& a, const M3& b) {
  M3 c{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
  return c;
}
// Passive (coordinate) rotations about z, x and y: new axes in old coordinates as rows.
inline M3 pz(double t) {
  return {{{std::cos(t), std::sin(t), 0}, {-std::sin(t), std::cos(t), 0}, {0, 0, 1}}};
}
inline M3 px(double t) {
  return {{{1, 0, 0}, {0, std::cos(t), std::sin(t)}, {0, -std::sin(t), std::cos(t)}}};
}
inline M3 py(double t) {
  return {{{std::cos(t), 0, -std::sin(t)}, {0, 1, 0}, {std::sin(t), 0, std::cos(t)}}};
}
// Bunge g = Z(phi2) X(Phi) Z(phi1); Roe g = Z(phi) Y(theta) Z(psi).
inline M3 bunge(double p1, double p, double p2) { return mul(pz(p2), mul(px(p), pz(p1))); }
inline M3 roe(double psi, double th, double ph) { return mul(pz(ph), mul(py(th), pz(psi))); }

// Cubic single-crystal stiffness in Voigt order.
inline texture::Mat6 cubic(double c11, double c12, double c44) {
  return texture::matrix_rows({{c11, c12, c12, 0, 0, 0},
                               {c12, c11, c12, 0, 0, 0},
                               {c12, c12, c11, 0, 0, 0},
                               {0, 0, 0, c44, 0, 0},
                               {0, 0, 0, 0, c44, 0},
                               {0, 0, 0, 0, 0, c44}});
}

}  // namespace texture_ref
