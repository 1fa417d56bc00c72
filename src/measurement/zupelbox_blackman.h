// zupelbox: the Blackman tapers of the bang and wave filters and the cross-correlation.
#pragma once

#include "core/array.h"
#include "numerics/mathbox_fft.h"

namespace zupelbox {

// The N-point Blackman taper, made once for the process.
template <int N>
const rt::Array1<double>& blackman_taper() {
  static const rt::Array1<double> b = [] {
    rt::Array1<double> w;
    w.allocate(N);
    mathbox::blackman_wind(w, N);
    return w;
  }();
  return b;
}

}  // namespace zupelbox
