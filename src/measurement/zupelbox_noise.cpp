// Noise figures of one waveform.
#include "measurement/zupelbox_noise.h"

#include <cmath>
#include <complex>

#include "measurement/zupelbox_rows.h"
#include "numerics/mathbox_fft.h"
#include "numerics/mathbox_filter.h"

namespace zupelbox {

void noise_level2(const rt::RowArray2<double>& twi, const rt::RowArray2<double>& wave,
                  rt::RowArray2<double>& fftwavnoise, int sc, int /*nwf*/, int wf, int /*h*/, double fc, int sr,
                  rt::Array1<double>& mean_noise_f) {
  const int n = sc - sc % 2;
  const int m = n / 2 + 1;
  // Work arrays of the calling thread, kept from call to call.
  thread_local rt::Array1<double> p, fx;
  thread_local rt::Array1<std::complex<double>> x;
  rows::fit(p, std::max(n, 1));
  rows::fit(fx, m);
  rows::fit(x, m);
  p.fill(0.0);
  const double theta = -2.0 / sr;  // two sample periods before time 0, us
  {
    const auto t = rows::row(twi, wf, n);
    const auto w = rows::row(wave, wf, n);
    double* pp = p.data();
    for (int j = 1; j <= n; ++j) {
      if (!(t(j) < theta)) break;
      pp[j - 1] = w(j);
    }
  }
  if (n >= 2) {
    mathbox::hp_filter(sr, p, fx, fc, n);
    mathbox::dft_real1d_forward(p, x, n, m);
  } else {
    x.fill(0.0);
  }
  const float fcs = static_cast<float>(fc);
  double sum = 0.0;
  int count = 0;
  const auto spectrum_bins = rows::row(fftwavnoise, wf, m);
  mathbox::magnitudes(x.data(), spectrum_bins.data(), m);
  // Line i lies at (i - 1) (sr/2) / (m - 1), rising with i for sr > 0:
  // from the first line above fc every line is.
  auto above = [&](int i) {
    const double fi = m > 1 ? (i - 1) * (0.5 * sr) / (m - 1) : 0.0;
    return static_cast<float>(fi) > fcs;
  };
  int first = 1;
  if (sr > 0)
    while (first <= m && !above(first)) ++first;
  for (int i = first; i <= m; ++i) {
    if (sr <= 0 && !above(i)) continue;
    const double a = spectrum_bins(i);
    sum += a * a;
    ++count;
  }
  mean_noise_f(wf) = 0.5 * std::sqrt(sum / count);  // 0/0: no line above fc
}

void get_rms_back_noise(const rt::RowArray2<double>& wave, const rt::RowArray2<double>& twi, int /*i_pitch*/,
                        rt::Array1<double>& rms_back_noise, double pitch_windleft, double ws, int sc,
                        int wf) {
  const double p = pitch_windleft;
  double sb = 0.0, sw = 0.0;
  int nb = 0, nw = 0;
  for (int j = 1; j <= sc; ++j) {
    const double t = twi(wf, j);
    if (t > p) break;
    if (t > 1.0 && t < p) {
      sb += wave(wf, j) * wave(wf, j);
      ++nb;
    }
  }
  for (int j = 1; j <= sc; ++j) {
    const double t = twi(wf, j);
    if (t > p + ws) break;
    if (t > p && t < p + ws) {
      sw += wave(wf, j) * wave(wf, j);
      ++nw;
    }
  }
  rms_back_noise(wf) = std::sqrt(sw / nw) / std::sqrt(sb / nb);
}

}  // namespace zupelbox
