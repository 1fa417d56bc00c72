// Synchronisation of waveforms on the generating laser pulse.
#include "measurement/zupelbox_sync.h"

#include "measurement/zupelbox_rows.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zupelbox {

namespace {

// Crossing index over samples 1..last of a contiguous row w (0-based
// storage): 450 when no sample reaches the threshold or the first one does.
// single: |w| in single precision too.
template <class W>
int crossing(const W& w, int last, double nlevel, bool single) {
  const float nl = static_cast<float>(nlevel);
  for (int j = 1; j <= last; ++j) {
    const double v = w[j - 1];
    const bool hit =
        single ? std::fabs(static_cast<float>(v)) >= nl : std::fabs(v) >= static_cast<double>(nl);
    if (hit) return j == 1 ? 450 : j - 1;
  }
  return 450;
}

// Samples of row wf read in place, 0-based as a contiguous copy would be:
// the kernels read only the samples up to the crossing and a few around it,
// so the row is not copied.
struct RowAt {
  rows::Row<const double> r;
  double operator[](int i) const { return r(i + 1); }
};
RowAt row(const rt::RowArray2<double>& a, int wf, int sc) { return RowAt{rows::row(a, wf, sc)}; }

// The sample pair c, c + 1 must lie in the record.
int bounded(int c, int sc) { return std::clamp(c, 1, std::max(1, sc - 1)); }

// Shift of row wf so that sample c is at 0, then by the interpolated
// fraction tau; lo and hi are the thresholds of the two side tests.
void shift_row(rt::RowArray2<double>& twi, int wf, int sc, int sr, const RowAt& w, int c, double nlevel,
               double side) {
  const double t0 = twi(wf, c);
  const double a = w[c - 1];
  const double b = c < sc ? w[c] : a;
  double tau = 0.0;
  if (b != a) {
    if (b < -side) tau = (-nlevel - a) / (b - a) / sr;
    else if (b > side) tau = (nlevel - a) / (b - a) / sr;
  }
  const auto t = rows::row(twi, wf, sc);
  for (int k = 1; k <= sc; ++k) {
    t(k) = t(k) - t0 - tau;
  }
}

}  // namespace

void syncwav3r(const rt::RowArray2<double>& wave1, rt::RowArray2<double>& twi, int wf, int /*wfr*/, int /*nwf*/,
               int sc, int sr, double nlevel) {
  const RowAt w = row(wave1, wf, sc);
  const int c = bounded(crossing(w, std::min(600, sc), nlevel, false), sc);
  shift_row(twi, wf, sc, sr, w, c, nlevel, nlevel);
}

void syncwav3(const rt::RowArray2<double>& wave1, rt::RowArray2<double>& twi, int wf, int wf_ref, int sc, int sr,
              rt::Array1<double>& death2, double nlevel, rt::Array1<double>& n_sync,
              rt::Array1<double>& rms_laser_noise, int /*nwf*/) {
  const RowAt w = row(wave1, wf, sc);
  const RowAt r = row(wave1, wf_ref, sc);
  const double nls = static_cast<float>(nlevel);
  const int n = bounded(crossing(w, sc, nlevel, true), sc);
  const int m = bounded(crossing(r, sc, nlevel, true), sc);
  shift_row(twi, wf, sc, sr, w, n, nlevel, nls);

  // Crossing times of both waveforms on the shifted row of wf.
  if (sc >= 2) {
    const double tm = twi(wf, m), tm1 = twi(wf, m + 1), tn = twi(wf, n), tn1 = twi(wf, n + 1);
    const double s1 = (r[m] - r[m - 1]) / (tm1 - tm);
    const double i1 = r[m - 1] - s1 * tm;
    const double s2 = (w[n] - w[n - 1]) / (tn1 - tn);
    const double i2 = w[n - 1] - s2 * tn;
    const double b = w[n];
    if (b < -nls) death2(wf) = (-nlevel - i1) / s1 + (-nlevel - i2) / s2;
    else if (b > nlevel) death2(wf) = (nlevel - i1) / s1 + (nlevel - i2) / s2;
  }

  // Laser noise before the trigger.
  const double theta = -5.0 / sr;
  int count = 0;
  double sum = 0.0;
  const auto t = rows::row(twi, wf, sc);
  while (count < sc && t(count + 1) < theta) {
    sum += w[count] * w[count];
    ++count;
  }
  double peak = 0.0;
  for (int j = 1; j <= count - 1; ++j) peak = std::max(peak, std::fabs(w[j - 1]));
  const double rms = std::sqrt(sum / count);
  const double ratio = peak / rms;
  if (std::isnan(ratio)) {
    n_sync(wf) = 0.0;
    rms_laser_noise(wf) = 0.0;
  } else {
    n_sync(wf) = ratio;
    rms_laser_noise(wf) = rms;
  }
}

void syncwav4(rt::RowArray2<double>& wave1, const rt::RowArray2<double>& /*twi*/, int wf, int sc, double nlevel,
              rt::Array1<double>& rms_laser_noise, rt::Array1<double>& n_sync, int& error) {
  error = 0;
  for (long k = wave1.lbound(1); k <= wave1.ubound(1); ++k) wave1(k, 1) = 0.0;
  const int last = std::min(1000, sc);
  double s = 0.0;
  int cross = 0;
  for (int j = 1; j <= last; ++j) {
    const double v = wave1(wf, j);
    s += v * v;
    if (j > 20 && std::fabs(v) >= nlevel) {
      cross = j;
      break;
    }
  }
  if (cross == 0) {
    n_sync(wf) = 0.0;
    error = 1;
    return;
  }
  const int j = cross;
  double tail = 0.0;
  for (int k = j - 4; k <= j; ++k) tail += wave1(wf, k) * wave1(wf, k);
  const double rms = std::sqrt((s - tail) / (j - 10));
  rms_laser_noise(wf) = rms;
  // The six samples around the crossing; at the end of the record only
  // those that exist.
  const int hi = std::min(j + 1, sc);
  double around = 0.0;
  for (int k = j - 4; k <= hi; ++k) around += wave1(wf, k) * wave1(wf, k);
  n_sync(wf) = std::sqrt(around / (hi - j + 5)) / rms;
}

}  // namespace zupelbox
