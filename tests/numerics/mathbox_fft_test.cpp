// Transforms, filters and correlation: values against a direct DFT sum
// computed here, the scaling conventions, the frequency axes, the documented
// effect of the filters on known signals, the lag order of the
// cross-correlation, the windows and the power-of-two exponent; the kept
// plans against plans made for the call, bit for bit.
#include "numerics/mathbox_fft.h"
#include "numerics/mathbox_fft_detail.h"
#include "numerics/mathbox_filter.h"

#include <fftw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using cd = std::complex<double>;
using rt::Array1;

Array1<double> signal(int n, double (*f)(int)) {
  Array1<double> x;
  x.allocate(n);
  for (int j = 1; j <= n; ++j) x(j) = f(j);
  return x;
}

double test_signal(int j) { return std::sin(0.37 * j) + 0.25 * std::cos(1.3 * j * j) - 0.1 * j; }

// Direct sum X(k) = sum_j x(j+1) exp(-2 pi i jk/n), the independent reference.
cd dft(const Array1<double>& x, int n, int k) {
  cd s = 0;
  for (int j = 0; j < n; ++j) s += x(j + 1) * std::polar(1.0, -2.0 * M_PI * double(j) * k / n);
  return s;
}

int argmax(const Array1<double>& x) {
  int best = 1;
  for (int k = 2; k <= static_cast<int>(x.size()); ++k)
    if (x(k) > x(best)) best = k;
  return best;
}

TEST(Dft, ForwardMatchesDirectSumForEvenAndOddLengths) {
  for (int n : {1, 2, 7, 10, 64, 97}) {
    Array1<double> x = signal(n, test_signal);
    const Array1<double> keep = x;
    Array1<cd> out;
    out.allocate(n / 2 + 3);
    out.fill(cd(5, 5));
    mathbox::dft_real1d_forward(x, out, n, n / 2 + 3);
    for (int k = 0; k <= n / 2; ++k) EXPECT_LT(std::abs(out(k + 1) - dft(x, n, k)), 1e-11) << n << " " << k;
    EXPECT_EQ(out(n / 2 + 2), cd(0, 0));
    EXPECT_EQ(out(n / 2 + 3), cd(0, 0));
    for (int j = 1; j <= n; ++j) EXPECT_EQ(x(j), keep(j)) << "input changed";
  }
}

TEST(Dft, ConstantSignalAndZeroedTail) {
  Array1<double> x;
  x.allocate(8);
  x.fill(1.0);
  Array1<cd> out;
  out.allocate(6);
  out.fill(cd(3, -3));
  mathbox::dft_real1d_forward(x, out, 8, 6);
  EXPECT_EQ(out(1), cd(8, 0));
  for (int k = 2; k <= 6; ++k) EXPECT_LT(std::abs(out(k)), 1e-15) << k;
}

TEST(Dft, BackwardIsNormalisedInverse) {
  for (int n : {6, 9, 1000, 1023}) {
    Array1<double> x = signal(n, test_signal), y;
    y.allocate(n);
    Array1<cd> out;
    out.allocate(n / 2 + 1);
    mathbox::dft_real1d_forward(x, out, n, n / 2 + 1);
    if (n % 2 == 0) out(n / 2 + 1) += cd(0, 123.0);  // imaginary parts of DC and
    out(1) += cd(0, -77.0);                          // Nyquist do not enter
    mathbox::dft_real1d_backward(y, out, n, 0);
    for (int j = 1; j <= n; ++j) EXPECT_NEAR(y(j), x(j), 1e-12 * (1 + std::fabs(x(j)))) << n << " " << j;
  }
}

TEST(Rapidfft, AxisEndsAtHalfRateAndAmplitudesAreUnnormalised) {
  const int n = 4096, sr = 100;
  Array1<double> y, fx, amp;
  y.allocate(n);
  fx.allocate(2049);
  amp.allocate(2049);
  // 2.5 V at bin 300 and 1 V DC.
  for (int j = 1; j <= n; ++j) y(j) = 1.0 + 2.5 * std::cos(2 * M_PI * 300.0 * (j - 1) / n);
  mathbox::rapidfft(sr, y, fx, amp, n);
  EXPECT_EQ(fx(1), 0.0);
  EXPECT_EQ(fx(2049), 50.0);
  EXPECT_DOUBLE_EQ(fx(301), 300.0 * 100.0 / 4096.0);
  EXPECT_NEAR(amp(1), 4096.0, 1e-9);
  EXPECT_NEAR(amp(301), 2.5 * 4096 / 2, 1e-9);
  EXPECT_NEAR(amp(302), 0.0, 1e-9);
}

// A sine on bin k of n samples whose last sample is exactly 0.
double bin_sine(int j, int n, int k) { return std::sin(2 * M_PI * k * double(j - n) / n); }

TEST(LpFilter, AxisDividedByBinCountAndEffectOnTwoTones) {
  const int n = 1000, sr = 100;  // 0.1 MHz per bin
  Array1<double> y, fx, amp;
  y.allocate(n);
  fx.allocate(501);
  amp.allocate(501);
  for (int j = 1; j <= n; ++j) y(j) = 1.5 * bin_sine(j, n, 50) + 0.8 * bin_sine(j, n, 300);  // 5 and 30 MHz
  mathbox::lp_filter(sr, y, fx, amp, 15.0, n);
  EXPECT_DOUBLE_EQ(fx(501), 500.0 / 501.0 * 50.0);
  EXPECT_DOUBLE_EQ(fx(51), 50.0 * 50.0 / 501.0);
  for (int j = 1; j <= n; ++j) EXPECT_NEAR(y(j), 1.5 * bin_sine(j, n, 50), 1e-11) << j;
  EXPECT_NEAR(amp(51), 1.5 * n / 2, 1e-9);
  EXPECT_LT(amp(301), 1e-8);
  // Half response at the cut-off, about 0.9999 at 0.8 fc, 1e-4 at 1.26 fc:
  // read off the amplitudes of a flat spectrum (an impulse at sample 1).
  Array1<double> d;
  d.allocate(n);
  d(1) = 1.0;
  mathbox::lp_filter(sr, d, fx, amp, fx(201), n);  // cut-off on bin 201
  EXPECT_NEAR(amp(201), 0.5, 1e-12);
  EXPECT_NEAR(amp(161), 1.0 / (1.0 + std::pow(fx(161) / fx(201), 40)), 1e-15);
  EXPECT_GT(amp(161), 0.9998);
  EXPECT_LT(amp(254), 1.2e-4);
  EXPECT_GT(amp(400), 0.0) << "no bin is cut to exactly 0";
}

TEST(LpFilter, ConstantInputLosesItsLastSample) {
  for (int n : {4096, 4095}) {
    Array1<double> y, fx, amp;
    y.allocate(n);
    y.fill(2.0);
    fx.allocate(2049);
    amp.allocate(2049);
    fx.fill(-1.0);
    mathbox::lp_filter(100, y, fx, amp, 1e6, n);
    for (int j = 1; j < n; ++j) ASSERT_NEAR(y(j), 2.0, 1e-12) << j;
    EXPECT_NEAR(y(n), 0.0, 1e-12);
    EXPECT_EQ(fx(2048) >= 0.0, true);
    EXPECT_EQ(fx(2049), n == 4096 ? 2048.0 / 2049.0 * 50.0 : -1.0) << "odd length: 2048 bins";
  }
}

TEST(HpFilter, ParabolicTransitionBetweenFcMinusOneAndFcPlusOne) {
  const int n = 1000, sr = 100;  // bins at multiples of 0.1 MHz, axis ending at 50
  Array1<double> y, fx, amp, ref_fx, ref_amp;
  y.allocate(n);
  fx.allocate(501);
  amp.allocate(501);
  ref_fx.allocate(501);
  ref_amp.allocate(501);
  for (int j = 1; j <= n; ++j) y(j) = test_signal(j);
  // Reference: the spectrum of the working copy (last sample 0).
  Array1<double> copy = y;
  copy(n) = 0.0;
  mathbox::rapidfft(sr, copy, ref_fx, ref_amp, n);
  mathbox::hp_filter(sr, y, fx, amp, 5.0, n);
  EXPECT_EQ(fx(501), 50.0);
  struct Bin {
    int i;  // fx(i) = (i - 1)/10
    double window;
  } bins[] = {{40, 0.0}, {41, 0.0}, {51, 0.75}, {61, 1.0}, {62, 1.0}, {300, 1.0}, {1, 0.0}};
  for (const Bin& b : bins)
    EXPECT_NEAR(amp(b.i) * 501, ref_amp(b.i) * b.window, 1e-9 * ref_amp(b.i)) << "fx = " << fx(b.i);
  // The filtered signal has the spectrum that amp describes.
  Array1<double> back_fx, back;
  back_fx.allocate(501);
  back.allocate(501);
  mathbox::rapidfft(sr, y, back_fx, back, n);
  for (int i = 1; i <= 501; ++i) EXPECT_NEAR(back(i), amp(i) * 501, 1e-9 * (1 + back(i)));
}

// A 10 MHz tone burst sampled at 100 MHz, centred on sample c.
double burst(int j, double c) {
  const double t = (j - c) / 100.0;  // microseconds
  return std::exp(-t * t / (2 * 0.15 * 0.15)) * std::cos(2 * M_PI * 10.0 * t);
}

TEST(Xcros, LagOrderOfTheMaximum) {
  const int n = 1024;
  Array1<double> a, b, x, mag, pha;
  a.allocate(n);
  b.allocate(n);
  x.allocate(n);
  mag.allocate(n / 2 + 1);
  pha.allocate(n / 2 + 1);
  for (int j = 1; j <= n; ++j) b(j) = burst(j, 300);
  struct {
    double centre;
    int expected;
  } cases[] = {{300, 1}, {310, 11}, {290, n - 9}, {300 + 512, 513}};
  for (const auto& c : cases) {
    for (int j = 1; j <= n; ++j) a(j) = burst(j, c.centre);
    const Array1<double> keep_a = a, keep_b = b;
    mathbox::xcros_real1d(a, b, x, n, mag, pha, 100);
    EXPECT_EQ(argmax(x), c.expected) << "in1 centred on " << c.centre;
    for (int j = 1; j <= n; ++j) ASSERT_TRUE(a(j) == keep_a(j) && b(j) == keep_b(j));
  }
}

TEST(Xcros, RawCrossSpectrumAndPlainCorrelation) {
  const int n = 64;
  Array1<double> a = signal(n, test_signal),
                 b = signal(n, [](int j) { return std::cos(0.9 * j) + 0.01 * j * j; });
  Array1<double> x, mag, pha;
  x.allocate(n);
  mag.allocate(n / 2 + 1);
  pha.allocate(n / 2 + 1);
  mathbox::xcros_real1d(a, b, x, n, mag, pha, 100);
  for (int k = 0; k <= n / 2; ++k) {
    const cd c = dft(a, n, k) * std::conj(dft(b, n, k));
    EXPECT_NEAR(mag(k + 1), std::abs(c), 1e-10 * std::abs(c) + 1e-10);
    if (std::abs(c) > 1e-6) {
      EXPECT_NEAR(pha(k + 1), std::arg(c), 1e-9) << k;
    }
  }
  // Without band limit: xcros(k) = sum_j in1(j+k-1) in2(j), circular. (The
  // unnormalised forward and the backward divided by n leave no factor 1/n.)
  mathbox::convolution_real1d(a, b, x, n);
  for (int k = 1; k <= n; ++k) {
    double s = 0;
    for (int j = 1; j <= n; ++j) s += a((j + k - 2) % n + 1) * b(j);
    EXPECT_NEAR(x(k), s, 1e-10) << k;
  }
}

TEST(Xcros, BandLimitWeights) {
  // A flat cross-spectrum (impulse against impulse) comes back as the band
  // pass itself: 1/2 at 4 MHz and at 25 MHz, about 1 at 10 MHz. Several
  // lengths and rates in turn: the weights kept for one must not serve another.
  auto weight = [](double f) {
    return (1.0 - 1.0 / (1.0 + std::pow(f / 4e6, 20))) / (1.0 + std::pow(f / 2.5e7, 40));
  };
  const struct { int n, sr; } cases[] = {{1000, 100}, {1000, 60}, {1001, 100}, {1000, 100}};
  for (const auto& c : cases) {
    const int n = c.n, m = n / 2 + 1;
    Array1<double> a, b, x, mag, pha, fx, amp;
    a.allocate(n);
    b.allocate(n);
    x.allocate(n);
    mag.allocate(m);
    pha.allocate(m);
    fx.allocate(m);
    amp.allocate(m);
    a(1) = 1.0;
    b(1) = 1.0;
    mathbox::xcros_real1d(a, b, x, n, mag, pha, c.sr);
    mathbox::rapidfft(c.sr, x, fx, amp, n);
    for (int i : {1, 30, 41, 42, 100, 250, 251, 300, 501}) {
      const double f = (i - 1) * (c.sr * 0.5e6) / m;  // the correlation's own axis
      EXPECT_NEAR(amp(i), weight(f), 1e-12) << n << " " << c.sr << " " << i;
    }
    EXPECT_EQ(mag(1), 1.0);
  }
}

TEST(Windows, BlackmanAndHanning) {
  Array1<double> w;
  w.allocate(4);
  mathbox::blackman_wind(w, 4);
  const double black[4] = {0.34, 1.0, 0.34, 0.0};
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(w(i), black[i - 1], 1e-15);
  mathbox::hanning_wind(w, 4);
  const double hann[4] = {0.5, 1.0, 0.5, 0.0};
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(w(i), hann[i - 1], 1e-15);
  w.fill(7.0);
  mathbox::blackman_wind(w, 1);
  EXPECT_EQ(w(1), 1.0);
  mathbox::hanning_wind(w, 0);
  EXPECT_EQ(w(1), 1.0);
}

TEST(Nextpow2, ExponentsAroundPowersOfTwo) {
  EXPECT_EQ(mathbox::nextpow2(1000), 10);
  EXPECT_EQ(mathbox::nextpow2(1025), 11);
  EXPECT_EQ(mathbox::nextpow2(4095), 12);
  EXPECT_EQ(mathbox::nextpow2(-1000), 10);
  // Single-precision logarithms: k + 1 at 1, 2, 4, 16, 256 and 65536, k at
  // every other power of two up to 2^30.
  for (int k = 0; k <= 30; ++k) {
    const bool plus_one = k == 0 || k == 1 || k == 2 || k == 4 || k == 8 || k == 16;
    EXPECT_EQ(mathbox::nextpow2(1 << k), plus_one ? k + 1 : k) << "2^" << k;
  }
  for (int x = 3; x <= (1 << 21); ++x) {
    if ((x & (x - 1)) == 0) continue;
    const int p = mathbox::nextpow2(x);
    ASSERT_TRUE((1L << (p - 1)) < x && x < (1L << p)) << x;
  }
}

// --- Kept plans -----------------------------------------------------------

// fftw_malloc'ed storage seen from element `offset` on: offset 1 gives an
// array that is not SIMD aligned.
template <class T>
struct Raw {
  Raw(int n, int offset) : base(static_cast<T*>(fftw_malloc(sizeof(T) * (n + 1)))), p(base + offset) {}
  ~Raw() { fftw_free(base); }
  Raw(const Raw&) = delete;
  Raw& operator=(const Raw&) = delete;
  T* base;
  T* p;
};

bool same_bits(const void* a, const void* b, std::size_t bytes) { return std::memcmp(a, b, bytes) == 0; }

// Forward and backward transforms of n points, the arrays at the given
// offsets, compared bit for bit with plans made for the call (FFTW_ESTIMATE,
// as the procedures promise). Returns the number of differences.
int compare_with_plan_per_call(int n, int in_offset, int out_offset) {
  const int m = n / 2 + 1;
  int differences = 0;
  Raw<double> x(n, in_offset), back(n, in_offset), ref_back(n, in_offset);
  Raw<cd> spectrum(m, out_offset), ref_spectrum(m, out_offset), consumed(m, out_offset);
  for (int j = 0; j < n; ++j) x.p[j] = test_signal(j + 1);

  fftw_plan fwd =
      fftw_plan_dft_r2c_1d(n, x.p, reinterpret_cast<fftw_complex*>(ref_spectrum.p), FFTW_ESTIMATE);
  fftw_execute(fwd);
  fftw_destroy_plan(fwd);
  for (int pass = 0; pass < 2; ++pass) {  // the first use makes the plan, the second reuses it
    std::fill(spectrum.p, spectrum.p + m, cd(9, 9));
    mathbox::detail::forward(x.p, spectrum.p, n);
    differences += !same_bits(spectrum.p, ref_spectrum.p, sizeof(cd) * m);
  }

  std::copy(ref_spectrum.p, ref_spectrum.p + m, consumed.p);
  fftw_plan bwd =
      fftw_plan_dft_c2r_1d(n, reinterpret_cast<fftw_complex*>(consumed.p), ref_back.p, FFTW_ESTIMATE);
  fftw_execute(bwd);
  fftw_destroy_plan(bwd);
  for (int j = 0; j < n; ++j) ref_back.p[j] /= n;
  for (int pass = 0; pass < 2; ++pass) {
    std::copy(ref_spectrum.p, ref_spectrum.p + m, spectrum.p);
    mathbox::detail::backward(spectrum.p, back.p, n);
    differences += !same_bits(back.p, ref_back.p, sizeof(double) * n);
  }
  return differences;
}

TEST(KeptPlans, BitForBitAPlanPerCallForEveryLengthAndAlignment) {
  // Aligned first, then each misaligned pairing, then aligned again: a plan
  // kept for one alignment must not run on arrays of another.
  const int offsets[][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0}};
  for (int n : {1, 2, 3, 7, 64, 97, 1000, 1023, 1024, 4096, 4097, 65536}) {
    for (const auto& o : offsets)
      EXPECT_EQ(compare_with_plan_per_call(n, o[0], o[1]), 0) << n << " " << o[0] << o[1];
  }
}

TEST(KeptPlans, ManyLengthsBeyondTheKeptNumber) {
  // More lengths than plans kept: the calls past the bound plan for themselves.
  for (int n = 300; n < 380; ++n) ASSERT_EQ(compare_with_plan_per_call(n, 0, 0), 0) << n;
}

TEST(KeptPlans, ThreadsMakingAndUsingPlansAtOnce) {
  // Lengths no other test uses, so the threads make their plans concurrently;
  // all arrays come from fftw_malloc (one alignment) so one reference serves.
  const std::vector<int> lengths = {5000, 5001, 6006, 7777, 8190, 12000};
  std::vector<std::vector<cd>> expected;
  for (int n : lengths) {
    Raw<double> x(n, 0);
    Raw<cd> ref(n / 2 + 1, 0);
    for (int j = 0; j < n; ++j) x.p[j] = test_signal(j + 1);
    fftw_plan plan = fftw_plan_dft_r2c_1d(n, x.p, reinterpret_cast<fftw_complex*>(ref.p), FFTW_ESTIMATE);
    fftw_execute(plan);
    fftw_destroy_plan(plan);
    expected.emplace_back(ref.p, ref.p + n / 2 + 1);
  }
  std::vector<int> failures(8, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int rep = 0; rep < 20; ++rep) {
        const std::size_t k = static_cast<std::size_t>(t + rep) % lengths.size();
        const int n = lengths[k];
        Raw<double> x(n, 0), y(n, 0);
        Raw<cd> out(n / 2 + 1, 0);
        for (int j = 0; j < n; ++j) x.p[j] = test_signal(j + 1);
        mathbox::detail::forward(x.p, out.p, n);
        failures[t] += !same_bits(out.p, expected[k].data(), sizeof(cd) * (n / 2 + 1));
        mathbox::detail::backward(out.p, y.p, n);
        double worst = 0;
        for (int j = 0; j < n; ++j) worst = std::max(worst, std::fabs(y.p[j] - x.p[j]));
        failures[t] += worst > 1e-12 * n;  // |x| stays below n / 10
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
}

// Distance in units in the last place between two doubles of one sign.
long ulps(double a, double b) {
  if (std::signbit(a) != std::signbit(b)) return a == b ? 0 : LONG_MAX;
  long ia, ib;
  std::memcpy(&ia, &a, sizeof ia);
  std::memcpy(&ib, &b, sizeof ib);
  return std::labs(ia - ib);
}

TEST(MagnitudePhase, AsTheLibraryComputesThemWithinAnUlpOrTwo) {
  // Random points of every quadrant over the whole exponent range, with the
  // ratio |y/x| from 1e-30 to 1e30 and near the switch points 0.66 and 1.
  std::vector<cd> z;
  std::uint64_t s = 88172645463325252ull;
  auto next = [&s] {
    s ^= s << 13, s ^= s >> 7, s ^= s << 17;
    return static_cast<double>(s >> 11) / 9007199254740992.0;
  };
  for (int k = 0; k < 200000; ++k) {
    const double mag = std::ldexp(1.0, static_cast<int>(next() * 2000) - 1000);
    double ratio = std::pow(10.0, next() * 60 - 30);
    if (k % 3 == 0) ratio = (k % 2 ? 0.66 : 1.0) * (1 + (next() - 0.5) * 1e-6);
    const double x = mag * (next() < 0.5 ? -1 : 1), y = mag * ratio * (next() < 0.5 ? -1 : 1);
    z.emplace_back(k % 2 ? x : y, k % 2 ? y : x);
  }
  const double inf = HUGE_VAL, nan = std::nan(""), big = 1.7e308, tiny = 4.9e-324;
  const cd special[] = {{0.0, 0.0},      {-0.0, 0.0},   {0.0, -0.0}, {-0.0, -0.0}, {1.0, 0.0},    {1.0, -0.0},
                        {-1.0, 0.0},     {-1.0, -0.0},  {0.0, 2.0},  {-0.0, -2.0}, {inf, 1.0},    {-inf, 1.0},
                        {-inf, -1.0},    {1.0, inf},    {inf, inf},  {-inf, -inf}, {nan, 1.0},    {1.0, nan},
                        {big, big},      {-big, big},   {big, 1.0},  {tiny, tiny}, {-tiny, tiny}, {1.0, tiny},
                        {-1.0, -1e-300}, {1e-300, 1.0}, {3.0, 3.0},  {-3.0, 3.0},  {2.0, -2.0}};
  const std::size_t first_special = z.size();
  for (const cd& c : special) z.push_back(c);
  std::vector<double> mag(z.size()), out(z.size());
  long worst = 0, worst_mag = 0;
  for (std::size_t len : {z.size(), std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}}) {
    std::fill(out.begin(), out.end(), 99.0);
    mathbox::detail::magnitude_phase(z.data() + (z.size() - len), mag.data(), out.data(),
                                     static_cast<int>(len));
    for (std::size_t i = 0; i < len; ++i) {
      const std::size_t j = z.size() - len + i;
      const double ref = std::atan2(z[j].imag(), z[j].real()), ref_mag = std::abs(z[j]);
      worst_mag = std::max(worst_mag, std::isnan(ref_mag) && std::isnan(mag[i]) ? 0 : ulps(mag[i], ref_mag));
      if (j >= first_special || ref == 0.0) {
        EXPECT_TRUE(ulps(out[i], ref) <= 1 || (std::isnan(out[i]) && std::isnan(ref)))
            << z[j] << " gives " << out[i] << ", library " << ref;
      } else {
        worst = std::max(worst, ulps(out[i], ref));
      }
    }
  }
  EXPECT_LE(worst, 2);
  EXPECT_EQ(worst_mag, 0);
  // One at a time (the two-lane path) gives the values of the whole run (the
  // widest path the processor has).
  mathbox::detail::magnitude_phase(z.data(), mag.data(), out.data(), static_cast<int>(z.size()));
  for (std::size_t j = 0; j < z.size(); j += 97) {
    double m1, p1;
    mathbox::detail::magnitude_phase(&z[j], &m1, &p1, 1);
    ASSERT_TRUE(same_bits(&m1, &mag[j], sizeof m1) && same_bits(&p1, &out[j], sizeof p1)) << z[j];
  }
}

}  // namespace
