// Frequency-domain filters and the circular cross-correlation of real signals.
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

#include "numerics/mathbox_fft.h"
#include "numerics/mathbox_fft_detail.h"
#include "numerics/mathbox_filter.h"

#include <algorithm>

namespace mathbox {

namespace {
using Spectrum = detail::Buffer<std::complex<double>>;

// Spectrum of y(1..n1) with its last sample set to 0, into out. y is left
// to the caller's backward transform, which overwrites it with the filtered
// signal; an out-of-place real-to-complex transform reads its input without
// changing it, so y itself serves as the working copy.
void spectrum_of_copy(rt::Array1<double>& y, int n1, Spectrum& out, const char* what) {
  detail::need(y.lbound(1), y.ubound(1), n1, what);
  if (n1 < 1) {
    out[0] = 0.0;  // the one bin of an empty signal
    return;
  }
  y(n1) = 0.0;
  detail::forward(&y(1), out.data(), n1);  // writes every bin 0..n1/2
}
}  // namespace

namespace {
// Frequency axis and weights of a filter on the n/2 + 1 bins of an n-point
// transform at rate sr and cut-off fc. They depend only on (n, sr, fc), so
// the process keeps the last few sets (the waveforms of a measurement share
// them); the values are those each call would compute.
struct FilterWeights {
  std::vector<double> fx, w;
  std::vector<unsigned char> kind;  // high pass: what is done to each bin
};
constexpr unsigned char kClear = 0, kWeigh = 1, kKeep = 2;

enum class Pass { Low, High };

std::shared_ptr<const FilterWeights> make_filter_weights(Pass kind, int n1, int sr, double fc) {
  auto fw = std::make_shared<FilterWeights>();
  const int m = n1 / 2 + 1;
  if (m < 1) return fw;
  fw->fx.resize(static_cast<std::size_t>(m));
  fw->w.resize(static_cast<std::size_t>(m));
  const double half = sr * 0.5;
  if (kind == Pass::Low) {
    for (int i = 1; i <= m; ++i) {
      // Divided by the number of bins m (not m - 1): the axis ends below sr/2.
      const double fx = (i - 1) * half / m;
      fw->fx[i - 1] = fx;
      fw->w[i - 1] = 1.0 / (1.0 + detail::powi(fx / fc, 40));
    }
    return fw;
  }
  // Transition half-width, in the unit of sr.
  const double order = 1.0;
  const double lo = fc - order;
  const double hi = fc + order;
  fw->kind.resize(static_cast<std::size_t>(m));
  for (int i = 1; i <= m; ++i) {
    const double fx = (i - 1) * half / (m - 1);
    fw->fx[i - 1] = fx;
    // A parabola from 0 at lo to 1 at hi.
    fw->w[i - 1] = 1.0 - (fx - hi) * (fx - hi) / ((hi - lo) * (hi - lo));
    fw->kind[i - 1] = fx < lo ? kClear : fx <= hi ? kWeigh : kKeep;
  }
  return fw;
}

std::shared_ptr<const FilterWeights> filter_weights(Pass kind, int n1, int sr, double fc) {
  using Key = std::tuple<int, int, int, std::uint64_t>;
  constexpr std::size_t max_kept = 16;
  static std::mutex mutex;
  static auto* kept = new std::map<Key, std::shared_ptr<const FilterWeights>>;  // under mutex; never freed
  // fc by its bits: -0 and 0, and every NaN, are told apart.
  const Key key{static_cast<int>(kind), n1, sr, std::bit_cast<std::uint64_t>(fc)};
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = kept->find(key); it != kept->end()) return it->second;
  }
  auto fw = make_filter_weights(kind, n1, sr, fc);
  std::lock_guard<std::mutex> lock(mutex);
  if (kept->size() >= max_kept) kept->erase(kept->begin());
  kept->emplace(key, fw);
  return fw;
}
}  // namespace

namespace {
// The two filters; amp is left alone when it is null.
void low_pass(int sr, rt::Array1<double>& y, rt::Array1<double>& fx, rt::Array1<double>* amp, double fc,
              int n1) {
  const int n2 = n1 / 2 + 1;
  Spectrum out(static_cast<std::size_t>(n2));
  spectrum_of_copy(y, n1, out, "lp_filter (y)");
  detail::need(fx.lbound(1), fx.ubound(1), n2, "lp_filter (fx)");
  if (amp) detail::need(amp->lbound(1), amp->ubound(1), n2, "lp_filter (amp)");
  const auto fw = filter_weights(Pass::Low, n1, sr, fc);
  double* pf = fx.data();
  for (int i = 0; i < n2; ++i) {
    pf[i] = fw->fx[i];
    out[i] *= fw->w[i];
  }
  if (amp) detail::magnitude(out.data(), amp->data(), n2);
  detail::backward(out.data(), y.data(), n1);
}

void high_pass(int sr, rt::Array1<double>& y, rt::Array1<double>& fx, rt::Array1<double>* amp, double fc,
               int n1) {
  const int m = n1 / 2 + 1;
  Spectrum out(static_cast<std::size_t>(m));
  spectrum_of_copy(y, n1, out, "hp_filter (y)");
  detail::need(fx.lbound(1), fx.ubound(1), m, "hp_filter (fx)");
  if (amp) detail::need(amp->lbound(1), amp->ubound(1), m, "hp_filter (amp)");
  const auto fw = filter_weights(Pass::High, n1, sr, fc);
  double* pf = fx.data();
  for (int i = 0; i < m; ++i) {
    pf[i] = fw->fx[i];
    if (fw->kind[i] == kClear) out[i] = 0.0;
    else if (fw->kind[i] == kWeigh) out[i] *= fw->w[i];
  }
  if (amp) {
    double* pa = amp->data();
    detail::magnitude(out.data(), pa, m);
    for (int i = 0; i < m; ++i) pa[i] /= m;
  }
  detail::backward(out.data(), y.data(), n1);
}
}  // namespace

void lp_filter(int sr, rt::Array1<double>& y, rt::Array1<double>& fx, rt::Array1<double>& amp, double fc,
               int n1) {
  low_pass(sr, y, fx, &amp, fc, n1);
}
void lp_filter(int sr, rt::Array1<double>& y, rt::Array1<double>& fx, double fc, int n1) {
  low_pass(sr, y, fx, nullptr, fc, n1);
}
void hp_filter(int sr, rt::Array1<double>& y, rt::Array1<double>& fx, rt::Array1<double>& amp, double fc,
               int n1) {
  high_pass(sr, y, fx, &amp, fc, n1);
}
void hp_filter(int sr, rt::Array1<double>& y, rt::Array1<double>& fx, double fc, int n1) {
  high_pass(sr, y, fx, nullptr, fc, n1);
}

namespace {
// cros = X1 * conj(X2) for the n/2 + 1 bins of in1 and in2 (left unchanged).
void cross_spectrum(const rt::Array1<double>& in1, const rt::Array1<double>& in2, int n, Spectrum& cros,
                    const char* what) {
  detail::need(in1.lbound(1), in1.ubound(1), n, what);
  detail::need(in2.lbound(1), in2.ubound(1), n, what);
  const int n1 = n / 2 + 1;
  Spectrum out2(static_cast<std::size_t>(n1));
  detail::forward(in1.data(), cros.data(), n);
  detail::forward(in2.data(), out2.data(), n);
  for (int i = 0; i < n1; ++i) {
    const double ar = cros[i].real(), ai = cros[i].imag();
    const double br = out2[i].real(), bi = out2[i].imag();
    cros[i] = std::complex<double>(ar * br + ai * bi, ai * br - ar * bi);
  }
}

// The band limit of the ultrasonic probes on the n/2 + 1 bins of an n-point
// correlation sampled at sr MHz: a high pass at 4 MHz (order 20), then a low
// pass at 25 MHz (order 40), each edge at half response, on the axis
// (i-1) (sr/2) / (n/2+1). They depend only on n and sr, so the process keeps
// the last few pairs (the correlations of a measurement share both).
struct BandWeights {
  std::vector<double> high, low;
};

std::shared_ptr<const BandWeights> make_band_weights(int n, int sr) {
  const int n1 = n / 2 + 1;
  auto w = std::make_shared<BandWeights>();
  w->high.resize(static_cast<std::size_t>(n1));
  w->low.resize(static_cast<std::size_t>(n1));
  const double d_sr = sr * 1.0e6;
  const double fl = 4.0e6;
  const double fh = 2.5e7;
  for (int i = 1; i <= n1; ++i) {
    const double fx = (i - 1) * (d_sr / 2.0) / n1;
    w->high[i - 1] = 1.0 - 1.0 / (1.0 + detail::powi(fx / fl, 20));
    w->low[i - 1] = 1.0 / (1.0 + detail::powi(fx / fh, 40));
  }
  return w;
}

std::shared_ptr<const BandWeights> band_weights(int n, int sr) {
  using Key = std::pair<int, int>;
  constexpr std::size_t max_kept = 16;
  static std::mutex mutex;
  static auto* kept = new std::map<Key, std::shared_ptr<const BandWeights>>;  // under mutex; never freed
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = kept->find(Key{n, sr}); it != kept->end()) return it->second;
  }
  auto w = make_band_weights(n, sr);
  std::lock_guard<std::mutex> lock(mutex);
  if (kept->size() >= max_kept) kept->erase(kept->begin());
  kept->emplace(Key{n, sr}, w);
  return w;
}
}  // namespace

namespace {
// The band-limited correlation; mag and pha are left alone when null.
void band_correlation(const rt::Array1<double>& in1, const rt::Array1<double>& in2, rt::Array1<double>& xcros,
                      int n, rt::Array1<double>* mag, rt::Array1<double>* pha, int sr) {
  const int n1 = n / 2 + 1;
  detail::need(xcros.lbound(1), xcros.ubound(1), n, "xcros_real1d (xcros)");
  if (mag) detail::need(mag->lbound(1), mag->ubound(1), n1, "xcros_real1d (mag)");
  if (pha) detail::need(pha->lbound(1), pha->ubound(1), n1, "xcros_real1d (pha)");
  if (n < 1) {  // no samples: an empty spectrum
    if (mag)
      for (int i = 0; i < n1; ++i) mag->data()[i] = pha->data()[i] = 0.0;
    return;
  }
  Spectrum cros(static_cast<std::size_t>(n1));
  cross_spectrum(in1, in2, n, cros, "xcros_real1d (in1, in2)");
  if (mag) detail::magnitude_phase(cros.data(), mag->data(), pha->data(), n1);
  const auto w = band_weights(n, sr);
  for (int i = 0; i < n1; ++i) {
    cros[i] *= w->high[i];
    cros[i] *= w->low[i];
  }
  detail::backward(cros.data(), xcros.data(), n);
}
}  // namespace

void xcros_real1d(const rt::Array1<double>& in1, const rt::Array1<double>& in2, rt::Array1<double>& xcros,
                  int n, rt::Array1<double>& mag, rt::Array1<double>& pha, int sr) {
  band_correlation(in1, in2, xcros, n, &mag, &pha, sr);
}
void xcros_real1d(const rt::Array1<double>& in1, const rt::Array1<double>& in2, rt::Array1<double>& xcros,
                  int n, int sr) {
  band_correlation(in1, in2, xcros, n, nullptr, nullptr, sr);
}

void convolution_real1d(const rt::Array1<double>& in1, const rt::Array1<double>& in2,
                        rt::Array1<double>& xcros, int n) {
  const int n1 = n / 2 + 1;
  detail::need(xcros.lbound(1), xcros.ubound(1), n, "convolution_real1d (xcros)");
  Spectrum cros(static_cast<std::size_t>(n1));
  cross_spectrum(in1, in2, n, cros, "convolution_real1d (in1, in2)");
  detail::backward(cros.data(), xcros.data(), n);
}

}  // namespace mathbox
