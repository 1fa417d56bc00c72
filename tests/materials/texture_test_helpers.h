// Small helpers several texture tests share: degrees, the rotation angle of
// a quaternion and a unit vector.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "materials/texture_types.h"

namespace texture_test {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kDeg = kPi / 180.0;

// Rotation angle (degrees) of a quaternion, any sign and length.
inline double angle_deg(const texture::Vec4& q) {
  const double n = std::sqrt(q(1) * q(1) + q(2) * q(2) + q(3) * q(3) + q(4) * q(4));
  return 2.0 * std::acos(std::min(1.0, std::fabs(q(1)) / n)) / kDeg;
}

// The vector (x, y, z) divided by its length.
inline texture::Vec3 unit(double x, double y, double z) {
  const double n = std::sqrt(x * x + y * y + z * z);
  return texture::Vec3{x / n, y / n, z / n};
}

}  // namespace texture_test
