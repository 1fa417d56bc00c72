// Frequency-domain filters and the circular cross-correlation of real signals.
#include <cmath>
#include <complex>

#include "core/mathbox_fft.h"
#include "core/mathbox_fft_detail.h"

namespace mathbox {

namespace {
// The filters transform a working copy whose last sample is replaced by 0,
// and clear y, which then receives the filtered signal.
void prepare_copy(rt::Array1<double>& y, rt::Array1<double>& y2, int n1) {
  y2.allocate(n1);
  for (int i = 1; i <= n1; ++i) y2(i) = y(i);
  if (n1 >= 1) y2(n1) = 0.0;
  for (int i = 1; i <= n1; ++i) y(i) = 0.0;
}
}  // namespace

void lp_filter(int sr, rt::Array1<double>& y, rt::Array1<double>& fx, rt::Array1<double>& amp, double fc,
               int n1) {
  const int n2 = n1 / 2 + 1;
  rt::Array1<std::complex<double>> out;
  rt::Array1<double> window, y2;
  out.allocate(n2);
  window.allocate(n2);
  prepare_copy(y, y2, n1);
  dft_real1d_forward(y2, out, n1, n2);
  const double half = sr * 0.5;
  for (int i = 1; i <= n2; ++i) {
    // Divided by the number of bins n2 (not n2 - 1): the axis ends below sr/2.
    fx(i) = (i - 1) * half / n2;
    window(i) = 1.0 / (1.0 + detail::powi(fx(i) / fc, 40));
    out(i) *= window(i);
    amp(i) = std::abs(out(i));
  }
  dft_real1d_backward(y, out, n1, n2);
}

void hp_filter(int sr, rt::Array1<double>& y, rt::Array1<double>& fx, rt::Array1<double>& amp, double fc,
               int n1) {
  const int m = n1 / 2 + 1;
  rt::Array1<std::complex<double>> out, out1;
  rt::Array1<double> window, y2;
  out.allocate(m);
  out1.allocate(m);
  window.allocate(m);
  prepare_copy(y, y2, n1);
  dft_real1d_forward(y2, out, n1, m);
  // Transition half-width, in the unit of sr.
  const double order = 1.0;
  const double lo = fc - order;
  const double hi = fc + order;
  const double half = sr * 0.5;
  for (int i = 1; i <= m; ++i) {
    fx(i) = (i - 1) * half / (m - 1);
    window(i) = 1.0 - (fx(i) - hi) * (fx(i) - hi) / ((hi - lo) * (hi - lo));
    if (fx(i) < lo)
      out1(i) = 0.0;
    else if (fx(i) <= hi)
      out1(i) = out(i) * window(i);
    else
      out1(i) = out(i);
    amp(i) = std::abs(out1(i)) / m;
  }
  dft_real1d_backward(y, out1, n1, m);
}

namespace {
// out1 * conj(out2) for the n/2 + 1 bins of in1 and in2.
void cross_spectrum(const rt::Array1<double>& in1, const rt::Array1<double>& in2, int n,
                    rt::Array1<std::complex<double>>& cros) {
  const int n1 = n / 2 + 1;
  rt::Array1<std::complex<double>> out1, out2;
  rt::Array1<double> tp1, tp2;
  out1.allocate(n1);
  out2.allocate(n1);
  tp1.allocate(n);
  tp2.allocate(n);
  for (int i = 1; i <= n; ++i) {
    tp1(i) = in1(i);
    tp2(i) = in2(i);
  }
  dft_real1d_forward(tp1, out1, n, n1);
  dft_real1d_forward(tp2, out2, n, n1);
  cros.allocate(n1);
  for (int i = 1; i <= n1; ++i) {
    const double ar = out1(i).real(), ai = out1(i).imag();
    const double br = out2(i).real(), bi = out2(i).imag();
    cros(i) = std::complex<double>(ar * br + ai * bi, ai * br - ar * bi);
  }
}
}  // namespace

void xcros_real1d(const rt::Array1<double>& in1, const rt::Array1<double>& in2, rt::Array1<double>& xcros,
                  int n, rt::Array1<double>& mag, rt::Array1<double>& pha, int sr) {
  const int n1 = n / 2 + 1;
  rt::Array1<std::complex<double>> cros;
  cross_spectrum(in1, in2, n, cros);
  for (int i = 1; i <= n1; ++i) {
    mag(i) = std::abs(cros(i));
    pha(i) = std::atan2(cros(i).imag(), cros(i).real());
  }
  // Band limit of the ultrasonic probes: high pass at 4 MHz (order 20), low
  // pass at 25 MHz (order 40), each edge at half response. sr is in MHz.
  const double d_sr = sr * 1.0e6;
  const double fl = 4.0e6;
  const double fh = 2.5e7;
  rt::Array1<double> fx, window;
  fx.allocate(n1);
  window.allocate(n1);
  for (int i = 1; i <= n1; ++i) {
    fx(i) = (i - 1) * (d_sr / 2.0) / n1;
    window(i) = 1.0 - 1.0 / (1.0 + detail::powi(fx(i) / fl, 20));
    cros(i) *= window(i);
  }
  for (int i = 1; i <= n1; ++i) {
    window(i) = 1.0 / (1.0 + detail::powi(fx(i) / fh, 40));
    cros(i) *= window(i);
  }
  rt::Array1<double> xcr;
  xcr.allocate(n);
  dft_real1d_backward(xcr, cros, n, n1);
  for (int i = 1; i <= n; ++i) xcros(i) = xcr(i);
}

void convolution_real1d(const rt::Array1<double>& in1, const rt::Array1<double>& in2,
                        rt::Array1<double>& xcros, int n) {
  const int n1 = n / 2 + 1;
  rt::Array1<std::complex<double>> cros;
  cross_spectrum(in1, in2, n, cros);
  rt::Array1<double> xcr;
  xcr.allocate(n);
  dft_real1d_backward(xcr, cros, n, n1);
  for (int i = 1; i <= n; ++i) xcros(i) = xcr(i);
}

}  // namespace mathbox
