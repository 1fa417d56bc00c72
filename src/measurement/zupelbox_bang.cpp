// Bang removal and band-pass filter of one waveform.
#include "measurement/zupelbox_bang.h"

#include <algorithm>
#include <cmath>

#include "measurement/zupelbox_blackman.h"
#include "measurement/zupelbox_rows.h"
#include "numerics/mathbox_fft.h"
#include "numerics/mathbox_filter.h"

namespace zupelbox {

void rem_bang_sing(const rt::RowArray2<double>& wave, rt::RowArray2<double>& waveout, const rt::RowArray2<double>& twi,
                   int wf, int /*nwf*/, int sc, double up, int sr) {
  const auto& b = blackman_taper<64>();
  // Bang length in samples: the product is single precision, so a setting
  // such as 0.125 us at 100 MHz gives 12 samples, not 12.5 rounded to 13.
  const float x = static_cast<float>(up) * 1.0e-6f * static_cast<float>(sr) * 1.0e6f;
  const int nb = static_cast<int>(std::lround(x));
  int z = 0;
  if (sc - nb > 34) {
    z = sc - nb - 2;
    const auto t = rows::row(twi, wf, sc - nb - 1);
    for (int j = 34; j <= sc - nb - 1; ++j) {
      if (t(j) > 0.0) {
        z = j - 1;
        break;
      }
    }
  }
  const int e = std::min(z + nb, sc);
  const auto in = rows::row(wave, wf, sc);
  const auto out = rows::row(waveout, wf, sc);
  const double* bw = b.data();  // b(k) = bw[k - 1], k = 1..64
  // Each sample once: the later rules win where the ranges overlap.
  const int lo_taper = std::max(1, e - 32), hi_taper = std::max(1, sc - 30);
  for (int j = 1; j <= sc; ++j) {
    double v = in(j);
    if (j >= hi_taper) v = in(j)*bw[j - (sc - 30) + 33];
    else if (j >= lo_taper && j <= e) v = in(j)*bw[j - (e - 32)];
    else if (j <= e - 33) v = 0.0;
    out(j) = v;
  }
}

void hpfilt_sing(const rt::RowArray2<double>& wavein, rt::RowArray2<double>& waveout1, rt::Array1<double>& f,
                 rt::RowArray2<double>& fftwav1, rt::RowArray2<double>& fftwav2, double fcut, double hcut, int wf,
                 int /*nwf*/, int sc, int sr, int /*h*/, double /*up*/, rt::Array1<double>& fact_hpfil) {
  const int n = sc - sc % 2;  // transform length: even
  const int m = n / 2 + 1;
  // Work arrays of the calling thread, kept from call to call.
  thread_local rt::Array1<double> s, amp;
  rows::fit(s, std::max(n, 1));
  rows::fit(amp, m);
  double sum_in = 0.0;
  const auto in = rows::row(wavein, wf, sc);
  double* ps = s.data();
  for (int j = 1; j <= sc; ++j) {
    const double v = in(j);
    sum_in += v * v;
    if (j <= n) ps[j - 1] = static_cast<double>(static_cast<float>(v));  // filter input in single precision
  }
  if (n >= 2) {
    mathbox::lp_filter(sr, s, f, hcut, n);  // its amplitudes are not kept
    mathbox::hp_filter(sr, s, f, amp, fcut, n);
  } else {
    for (int i = 1; i <= m; ++i) f(i) = amp(i) = 0.0;
    if (n == 0) s(1) = 0.0;
  }
  const auto s1 = rows::row(fftwav1, wf, m);
  const auto s2 = rows::row(fftwav2, wf, m);
  const double* pa = amp.data();
  for (int i = 1; i <= m; ++i) {
    s1(i) = pa[i - 1];
    s2(i) = pa[i - 1] * m;
  }
  double sum_out = 0.0;
  const auto out = rows::row(waveout1, wf, sc);
  for (int j = 1; j <= sc; ++j) {
    const double v = j <= n ? ps[j - 1] : 0.0;
    out(j) = v;
    sum_out += v * v;
  }
  fact_hpfil(wf) = std::sqrt(sum_in) / std::sqrt(sum_out);
}

}  // namespace zupelbox
