// map: the constants and the small term the steel-map routines (map and
// mapex) share, defined once for all of their files.
#pragma once

#include <cmath>

namespace map {

// A single-precision coefficient widened to double: the routines keep their
// coefficients at the value the float rounds to.
constexpr double f(float v) { return static_cast<double>(v); }

// Gas constant, J / (mol K).
inline constexpr double kR = 8.314462835793352;
inline constexpr double kPi = 3.14159265358979323846;

// The quasichemical root of carbon in iron at mole fraction x with the
// carbon-carbon interaction term aj.
inline double delta(double x, double aj) {
  return std::sqrt(1.0 - 2.0 * (1.0 + 2.0 * aj) * x + (1.0 + 8.0 * aj) * x * x);
}

}  // namespace map
