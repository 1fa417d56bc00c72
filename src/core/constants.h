// Values many folders share under one name.
#pragma once

#include <limits>

namespace rt {

// A value that was not found, not measured or does not read: results carry
// it where there is nothing to give.
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace rt
