// Bang removal and band-pass filter of one waveform.
#include "measurement/zupelbox_bang.h"

#include <algorithm>
#include <cmath>

#include "numerics/mathbox_fft.h"
#include "numerics/mathbox_filter.h"

namespace zupelbox {

namespace {
// The 64-point Blackman taper, made once for the process.
const rt::Array1<double>& blackman64() {
  static const rt::Array1<double> b = [] {
    rt::Array1<double> w;
    w.allocate(64);
    mathbox::blackman_wind(w, 64);
    return w;
  }();
  return b;
}
}  // namespace

void rem_bang_sing(const rt::Array2<double>& wave, rt::Array2<double>& waveout, const rt::Array2<double>& twi,
                   int wf, int /*nwf*/, int sc, double up, int sr) {
  const auto& b = blackman64();
  // Bang length in samples: the product is single precision, so a setting
  // such as 0.125 us at 100 MHz gives 12 samples, not 12.5 rounded to 13.
  const float x = static_cast<float>(up) * 1.0e-6f * static_cast<float>(sr) * 1.0e6f;
  const int nb = static_cast<int>(std::lround(x));
  int z = 0;
  if (sc - nb > 34) {
    z = sc - nb - 2;
    for (int j = 34; j <= sc - nb - 1; ++j) {
      if (twi(wf, j) > 0.0) {
        z = j - 1;
        break;
      }
    }
  }
  const int e = std::min(z + nb, sc);
  for (int j = 1; j <= sc; ++j) waveout(wf, j) = wave(wf, j);
  for (int j = 1; j <= e - 33; ++j) waveout(wf, j) = 0.0;
  for (int j = std::max(1, e - 32); j <= e; ++j) waveout(wf, j) = wave(wf, j) * b(j - (e - 32) + 1);
  for (int j = std::max(1, sc - 30); j <= sc; ++j) waveout(wf, j) = wave(wf, j) * b(j - (sc - 30) + 34);
}

void hpfilt_sing(const rt::Array2<double>& wavein, rt::Array2<double>& waveout1, rt::Array1<double>& f,
                 rt::Array2<double>& fftwav1, rt::Array2<double>& fftwav2, double fcut, double hcut, int wf,
                 int /*nwf*/, int sc, int sr, int /*h*/, double /*up*/, rt::Array1<double>& fact_hpfil) {
  const int n = sc - sc % 2;  // transform length: even
  const int m = n / 2 + 1;
  rt::Array1<double> s, amp, scratch;
  s.allocate(std::max(n, 1));
  amp.allocate(m);
  scratch.allocate(m);
  double sum_in = 0.0;
  for (int j = 1; j <= sc; ++j) {
    const double v = wavein(wf, j);
    sum_in += v * v;
    if (j <= n) s(j) = static_cast<double>(static_cast<float>(v));  // filter input in single precision
  }
  if (n >= 2) {
    mathbox::lp_filter(sr, s, f, scratch, hcut, n);
    mathbox::hp_filter(sr, s, f, amp, fcut, n);
  } else {
    for (int i = 1; i <= m; ++i) f(i) = amp(i) = 0.0;
    if (n == 0) s(1) = 0.0;
  }
  for (int i = 1; i <= m; ++i) {
    fftwav1(wf, i) = amp(i);
    fftwav2(wf, i) = amp(i) * m;
  }
  double sum_out = 0.0;
  for (int j = 1; j <= sc; ++j) {
    const double v = j <= n ? s(j) : 0.0;
    waveout1(wf, j) = v;
    sum_out += v * v;
  }
  fact_hpfil(wf) = std::sqrt(sum_in) / std::sqrt(sum_out);
}

}  // namespace zupelbox
