// The two FFTW transforms of real signals, the amplitude spectrum, the window
// functions and the power-of-two exponent.
#include <fftw3.h>

#include <cmath>
#include <string>

#include "core/fatal.h"
#include "numerics/mathbox_fft.h"
#include "numerics/mathbox_fft_detail.h"

namespace mathbox {

namespace detail {

void need(long lbound, long ubound, long len, const char* what) {
  if (len > 0 && (lbound > 1 || ubound < len))
    rt::fatal(std::string(what) + ": array shorter than " + std::to_string(len) + " elements");
}

namespace {
// FFTW is told on every call to work with one thread; the programs are
// single-threaded and each call makes and destroys its own plan.
void one_thread() {
  fftw_init_threads();
  fftw_plan_with_nthreads(1);
}
}  // namespace

void forward(const double* in, std::complex<double>* out, int n) {
  if (n < 1) return;
  one_thread();
  // An out-of-place real-to-complex plan leaves its input untouched, and
  // FFTW_ESTIMATE plans without touching the arrays.
  fftw_plan plan =
      fftw_plan_dft_r2c_1d(n, const_cast<double*>(in), reinterpret_cast<fftw_complex*>(out), FFTW_ESTIMATE);
  if (plan == nullptr) rt::fatal("FFTW could not plan a real-to-complex transform");
  fftw_execute(plan);
  fftw_destroy_plan(plan);
}

void backward(std::complex<double>* in, double* out, int n) {
  if (n < 1) return;
  one_thread();
  fftw_plan plan = fftw_plan_dft_c2r_1d(n, reinterpret_cast<fftw_complex*>(in), out, FFTW_ESTIMATE);
  if (plan == nullptr) rt::fatal("FFTW could not plan a complex-to-real transform");
  fftw_execute(plan);
  fftw_destroy_plan(plan);
  const double dn = static_cast<double>(n);
  for (int j = 0; j < n; ++j) out[j] /= dn;
}

template <class T>
Buffer<T>::Buffer(std::size_t n) : p_(static_cast<T*>(fftw_malloc(sizeof(T) * (n > 0 ? n : 1)))) {
  if (p_ == nullptr) rt::fatal("no memory for a transform work array");
}
template <class T>
Buffer<T>::~Buffer() {
  fftw_free(p_);
}
template class Buffer<double>;
template class Buffer<std::complex<double>>;

double powi(double x, int k) {
  double r = 1.0;
  double b = x;
  while (k > 0) {
    if (k & 1) r *= b;
    b *= b;
    k >>= 1;
  }
  return r;
}

}  // namespace detail

void dft_real1d_forward(const rt::Array1<double>& in, rt::Array1<std::complex<double>>& out, int n, int m) {
  detail::need(out.lbound(1), out.ubound(1), m, "dft_real1d_forward (out)");
  for (int k = 1; k <= m; ++k) out(k) = 0.0;
  if (n < 1) return;
  detail::need(in.lbound(1), in.ubound(1), n, "dft_real1d_forward (in)");
  detail::need(out.lbound(1), out.ubound(1), n / 2 + 1, "dft_real1d_forward (out)");
  if (m < n / 2 + 1) rt::fatal("dft_real1d_forward: m is below n/2 + 1");
  detail::forward(in.data(), out.data(), n);
}

void dft_real1d_backward(rt::Array1<double>& in, rt::Array1<std::complex<double>>& out, int n, int m) {
  if (n < 1) return;
  detail::need(in.lbound(1), in.ubound(1), n, "dft_real1d_backward (in)");
  detail::need(out.lbound(1), out.ubound(1), n / 2 + 1, "dft_real1d_backward (out)");
  detail::backward(out.data(), in.data(), n);
}

void rapidfft(int sr, const rt::Array1<double>& y, rt::Array1<double>& fx, rt::Array1<double>& amp, int n1) {
  const int m1 = n1 / 2 + 1;
  detail::need(y.lbound(1), y.ubound(1), n1, "rapidfft (y)");
  detail::Buffer<std::complex<double>> out(static_cast<std::size_t>(m1));
  for (int k = 0; k < m1; ++k) out[k] = 0.0;
  detail::forward(y.data(), out.data(), n1);
  const double half = sr * 0.5;
  for (int i = 1; i <= m1; ++i) {
    fx(i) = (i - 1) * half / (m1 - 1);
    amp(i) = std::abs(out[i - 1]);
  }
}

namespace {
constexpr double two_pi = 6.283185307179586;
constexpr double four_pi = 12.566370614359172;
}  // namespace

void blackman_wind(rt::Array1<double>& black, int m) {
  if (m <= 0) return;
  if (m == 1) {
    black(1) = 1.0;
    return;
  }
  for (int i = 1; i <= m; ++i) {
    const double x = static_cast<double>(i) / m;
    black(i) = 0.42 - 0.5 * std::cos(two_pi * x) + 0.08 * std::cos(four_pi * x);
  }
}

void hanning_wind(rt::Array1<double>& hann, int m) {
  if (m <= 0) return;
  if (m == 1) {
    hann(1) = 1.0;
    return;
  }
  for (int i = 1; i <= m; ++i) hann(i) = 0.5 - 0.5 * std::cos(two_pi * static_cast<double>(i) / m);
}

int nextpow2(int x) {
  // Single-precision logarithms, quotient in extended precision: this fixes
  // the result at exact powers of two (see the tests) as the callers know it.
  if (x == 0) return 0;  // no meaningful exponent; the callers pass x >= 1
  const float ax = static_cast<float>(std::abs(static_cast<long>(x)));
  const float lx = std::log10(ax);
  const float l2 = std::log10(2.0f);
  const long double t = static_cast<long double>(lx) / static_cast<long double>(l2);
  return static_cast<int>(std::floor(t)) + 1;
}

}  // namespace mathbox
