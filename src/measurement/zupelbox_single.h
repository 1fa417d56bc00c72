// zupelbox: the single-precision arithmetic the measurement programs keep
// from their tools: values narrowed to float, the float 1e-6 that turns Hz
// into MHz (and us into s), and free-format items of single precision.
#pragma once

#include <string>

#include "core/format.h"

namespace zupelbox {

// The single-precision 1e-6, widened.
inline constexpr double kMicro = static_cast<double>(1.0e-6f);

inline float single(double v) { return static_cast<float>(v); }

// Appends one free-format single-precision item.
inline void append_single(std::string& out, double v) {
  const float f = static_cast<float>(v);
  if (!rt::append_list_single(out, f)) out += rt::list(rt::Single{f});
}

}  // namespace zupelbox
