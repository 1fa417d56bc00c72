// Angles the orientation and pole-figure code share, in radians.
#pragma once

#include <numbers>

namespace texture {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kHalfPi = 1.5707963267948966;

}  // namespace texture
