// zupelbox: the wave speed of iron the echo analyses start from.
#pragma once

#include <cmath>

#include "materials/texture_average.h"

namespace zupelbox {

// Longitudinal wave speed of BCC iron at tc (C), m/s.
inline double iron_velocity(double tc) {
  matprop::Avg3 lame, mulame, ca;
  double dens = 0.0;
  texture::dirmatprop(1, tc + 273.0, lame, mulame, ca, dens);
  return std::sqrt(lame(3) / dens);
}

}  // namespace zupelbox
