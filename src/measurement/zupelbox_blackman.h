// zupelbox: the 64-point Blackman taper of the bang and wave filters.
#pragma once

#include "core/array.h"
#include "numerics/mathbox_fft.h"

namespace zupelbox {

// The 64-point Blackman taper, made once for the process.
inline const rt::Array1<double>& blackman64() {
  static const rt::Array1<double> b = [] {
    rt::Array1<double> w;
    w.allocate(64);
    mathbox::blackman_wind(w, 64);
    return w;
  }();
  return b;
}

}  // namespace zupelbox
