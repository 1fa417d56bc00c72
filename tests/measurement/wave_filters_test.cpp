// Waveform kernels over ranges of waveforms: bang removals, the high-pass
// filter, the noise level, the highest usable frequency, the progress update
// and the octave band-pass filter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "kit/kit.h"
#include "kit/kit_test_control.h"
#include "measurement/zupelbox_wave_filters.h"
#include "numerics/mathbox_fft.h"
#include "core/constants.h"

namespace {

using rt::kNaN;

// Row 1 has a normal time axis, row 2 one that never turns positive. M counts the samples before
// the first positive time, and the bang length is added to it.
TEST(WaveFilters, RemBangBlanksTapersAndPlacesTheBangAfterTheFirstPositiveTime) {
  const int sc = 4096, nwf = 2, sr = 100;
  rt::RowArray2<double> wave, out, twi;
  wave.allocate(nwf, sc);
  out.allocate(nwf, sc);
  twi.allocate(nwf, sc);
  for (int j = 1; j <= sc; ++j) {
    wave(1, j) = wave(2, j) = 1.0;
    twi(1, j) = (j - 201) * 0.01;  // first positive time at sample 202: M = 201
    twi(2, j) = -1.0;              // no positive time: M = 4096
    out(1, j) = out(2, j) = -5.0;
  }
  // The 64-point window is used in halves: points 1 to 32 rise into the signal at the end of the
  // bang, points 33 to 64 fade out the end of the record.
  rt::Array1<double> b;
  b.allocate(64);
  mathbox::blackman_wind(b, 64);
  // 1 us at 100 MHz with the single-precision 1e-6: 99 samples, not 100.
  zupelbox::rem_bang(wave, out, twi, 1, 9, nwf, sc, 1.0, sr);
  // Last sample of the rising taper: 300. The record is 0 up to sample 268, rises over 269 to 300,
  // is passed unchanged from 301 to 4064 and falls over 4065 to 4096.
  const int e = 201 + 99;
  EXPECT_EQ(out(1, e - 32), 0.0);
  EXPECT_EQ(out(1, e - 31), b(1));
  EXPECT_EQ(out(1, e), b(32));
  EXPECT_EQ(out(1, e + 1), 1.0);
  EXPECT_EQ(out(1, sc - 32), 1.0);
  EXPECT_EQ(out(1, sc - 31), b(33));
  EXPECT_EQ(out(1, sc), b(64));
  for (int j = 1; j <= sc; ++j) ASSERT_EQ(out(2, j), 0.0) << j;  // the bang reaches past the record
  // wend below wstart: nothing is written.
  out(1, 1) = -5.0;
  // Row 1 was reset to -5 just above, so a call that swapped the bounds instead of doing nothing
  // would be noticed.
  zupelbox::rem_bang(wave, out, twi, 2, 1, nwf, sc, 1.0, sr);
  EXPECT_EQ(out(1, 1), -5.0);
}

TEST(WaveFilters, SmoothGatesHalveAtTheBangEndAndPassLargeNegativeTimes) {
  rt::RowArray2<double> wave, out, twi;
  wave.allocate(1, 3);
  out.allocate(1, 3);
  twi.allocate(1, 3);
  wave(1, 1) = wave(1, 2) = wave(1, 3) = 0.1;
  twi(1, 1) = 2.0;   // at up
  twi(1, 2) = 0.5;   // well before
  twi(1, 3) = -4.0;  // negative, beyond up in magnitude
  // The gates read the waveform in single precision. 0.1f is about 1.5e-9 above 0.1, so even the
  // 1e-9 tolerance further down tells the two apart.
  const double single = static_cast<double>(0.1f);
  zupelbox::rem_bang1(wave, out, twi, 1, 1, 1, 3, 2.0, 0.0);
  // The gate is exactly one half at t = up, which allows an exact comparison.
  EXPECT_EQ(out(1, 1), single * 0.5);
  EXPECT_LT(std::abs(out(1, 2)), 1e-15);
  EXPECT_NEAR(out(1, 3), single, 1e-9);
  rt::RowArray2<double> out3;
  out3.allocate(1, 3);
  // Without the last argument of rem_bang1, this variant has to give the same bits, not just close
  // values.
  zupelbox::rem_bang3(wave, out3, twi, 1, 1, 1, 3, 2.0);
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(out3(1, j), out(1, j));
}

TEST(WaveFilters, HpfiltGatesBeforeTimeZeroAndScalesBothSpectra) {
  const int sc = 512, nwf = 2, sr = 100;
  rt::RowArray2<double> in, out, twi, s1, s2;
  in.allocate(nwf, sc);
  out.allocate(nwf, sc);
  twi.allocate(nwf, sc);
  s1.allocate(nwf, sc / 2 + 1);
  s2.allocate(nwf, sc / 2 + 1);
  rt::Array1<double> f, fact;
  f.allocate(sc / 2 + 1);
  fact.allocate(nwf);
  // Waveform 1 is outside the range; its -1 has to survive the call.
  fact(1) = fact(2) = -1;
  for (int j = 1; j <= sc; ++j) {
    // Time 0 falls on sample 101, so samples 1 to 100 are before it and have to come out as 0.
    twi(2, j) = (j - 101) * 0.01;
    in(2, j) = std::sin(2 * M_PI * 10.0 * twi(2, j));
  }
  // wend beyond nwf is taken as nwf; waveform 1 is not in the range.
  zupelbox::hpfilt(in, out, f, s1, s2, 2.0, 0.0, 2, 7, nwf, sc, sr, 0, 0.5, twi, 0, fact);
  EXPECT_EQ(fact(1), -1);
  for (int j = 1; j <= 100; ++j) ASSERT_EQ(out(2, j), 0.0) << j;
  EXPECT_GT(std::abs(out(2, 300)), 0.1);
  // The second spectrum is the first one times the number of bins, here 257.
  for (int j = 1; j <= sc / 2; ++j) ASSERT_DOUBLE_EQ(s2(2, j), (sc / 2 + 1) * s1(2, j));
  // fact brings the filtered waveform back to the rms of the input. Both sums run over the same sc
  // samples, so the count cancels. The input is rounded to float first, as the filter reads it.
  double r2 = 0, o2 = 0;
  for (int j = 1; j <= sc; ++j) {
    r2 += std::pow(static_cast<double>(static_cast<float>(in(2, j))), 2);
    o2 += out(2, j) * out(2, j);
  }
  EXPECT_NEAR(fact(2) * std::sqrt(o2), std::sqrt(r2), 1e-9 * std::sqrt(r2));
}

TEST(WaveFilters, NoiseLevelOfTheFirstThirtySamples) {
  rt::RowArray2<double> wave;
  wave.allocate(3, 40);
  // The 100.0 from sample 31 on would swamp the result if more than thirty samples were used.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 40; ++j) wave(i, j) = j <= 30 ? 0.5 * i : 100.0;
  rt::Array1<double> noise;
  noise.allocate(3);
  zupelbox::noise_level(wave, noise, 40, 3);
  // The sum 30 * 0.5 = 15 sits in one of the 30 / 2 + 1 = 16 bins, and their mean is 0.9375.
  EXPECT_NEAR(noise(1), 30 * 0.5 / 16, 1e-12);  // a constant: the 0 Hz bin alone
  EXPECT_NEAR(noise(2), 30 * 1.0 / 16, 1e-12);
  // The last waveform gets 0 rather than 30 * 1.5 / 16. With a count of one, the only waveform is
  // the last, and its old value 7 is overwritten.
  EXPECT_EQ(noise(3), 0.0);
  rt::Array1<double> one;
  one.allocate(1);
  one(1) = 7.0;
  zupelbox::noise_level(wave, one, 40, 1);
  EXPECT_EQ(one(1), 0.0);
}

// f(k) = k makes the expected frequency the bin number, and -1 means the entry was not written.
// The search starts at the maximum itself: the low first bin of the first case is ignored, while a
// maximum of 0.05 already qualifies.
TEST(WaveFilters, GetFmax) {
  struct Case {
    const char* what;
    std::vector<double> amp;
    double expected;
  } cases[] = {
      {"first bin below 0.1 after the maximum", {0.05, 2.0, 0.5, 0.09, 0.01}, 4.0},
      {"a maximum below 0.1 is its own bin", {0.01, 0.05, 0.02, 0.01, 0.0}, 2.0},
      {"not-a-number bins are passed over", {kNaN, 1.0, 0.5, 0.05, kNaN}, 4.0},
      {"nothing below 0.1: unchanged", {0.5, 2.0, 0.5, 0.5, 0.5}, -1.0},
      {"no number at all: unchanged", {kNaN, kNaN, kNaN, kNaN, kNaN}, -1.0},
  };
  for (const auto& c : cases) {
    const int sc = 8, nb = sc / 2 + 1;
    rt::RowArray2<double> s;
    s.allocate(1, nb);
    rt::Array1<double> f, h;
    f.allocate(nb);
    h.allocate(1);
    h(1) = -1.0;
    for (int k = 1; k <= nb; ++k) {
      s(1, k) = c.amp[static_cast<std::size_t>(k - 1)];
      f(k) = k;
    }
    zupelbox::get_fmax(h, 1, sc, 1, f, s, 0.0);
    EXPECT_EQ(h(1), c.expected) << c.what;
  }
}

TEST(WaveFilters, SubProgressShowsTenthsOnly) {
  kit::use_headless(true);
  kit::test::reset();
  const int form = kit::wgini("FORM");
  const int bar = kit::wgpbar(form, 0, 100, 1);
  EXPECT_TRUE(zupelbox::sub_progress(bar, 1, 10, 0.0));
  EXPECT_DOUBLE_EQ(kit::test::value(bar), 10.0);
  // 1 of 3 is 33.3 %, not a whole tenth, so the bar stays at 10.
  EXPECT_FALSE(zupelbox::sub_progress(bar, 1, 3, 0.0));
  EXPECT_DOUBLE_EQ(kit::test::value(bar), 10.0);
  EXPECT_TRUE(zupelbox::sub_progress(bar, 1, 2, 20.0));
  // The offset squeezes the remaining range: 20 + 80 / 2 = 60, not 50 + 20.
  EXPECT_DOUBLE_EQ(kit::test::value(bar), 60.0);
}

// Amplitude of a sine of frequency fr (Hz) in y(from..to) sampled at fs, by
// projection.
double amplitude(const rt::Array1<double>& y, int from, int to, double fr, double fs) {
  double c = 0, s = 0;
  for (int i = from; i <= to; ++i) {
    c += y(i) * std::cos(2 * M_PI * fr * (i - 1) / fs);
    s += y(i) * std::sin(2 * M_PI * fr * (i - 1) / fs);
  }
  // A sine projected on itself averages one half, hence the factor 2. hypot() makes the result
  // independent of phase, so a delay added by the filter does not matter.
  return 2.0 * std::hypot(c, s) / (to - from + 1);
}

TEST(WaveFilters, BandpassfiltKeepsTheBandAndCutsBothSides) {
  kolva_test::TempTree tree;
  const int l = 4096;
  const double fs = 100e6;
  rt::Array1<double> x, y, xf, yf;
  x.allocate(l);
  y.allocate(l);
  for (int i = 1; i <= l; ++i) {
    // The axis is in us while fs and the band limits are in Hz.
    x(i) = (i - 1) / fs * 1e6;
    const double tt = (i - 1) / fs;
    y(i) = std::sin(2 * M_PI * 2e6 * tt) + std::sin(2 * M_PI * 10e6 * tt) + std::sin(2 * M_PI * 30e6 * tt);
  }
  ASSERT_TRUE(zupelbox::bandpassfilt(x, y, xf, yf, l, fs, 5e6, 20e6));
  EXPECT_DOUBLE_EQ(xf(l), x(l));
  // Only samples 3073 to 4096 are measured, away from the start of the record. They hold 102.4
  // periods of 10 MHz, not a whole number, so the projection is slightly off and the limits are
  // loose.
  const int from = 3 * l / 4 + 1;
  EXPECT_NEAR(amplitude(yf, from, l, 10e6, fs), 1.0, 0.05);
  EXPECT_LT(amplitude(yf, from, l, 2e6, fs), 0.1);
  EXPECT_LT(amplitude(yf, from, l, 30e6, fs), 0.1);
  const std::string script = tree.read("Zupel/analysis/Waveform_fft/oct_filtering.m");
  // Pins the number layout of the script as well as the values.
  EXPECT_NE(script.find("Fs =  0.10000000E+09;\nL =   4096;\n"), std::string::npos) << script;
  EXPECT_NE(script.find("b =  fir1(NFFT,[LB/(Fs/2),HB/(Fs/2)]);\n"), std::string::npos);
}

TEST(WaveFilters, BandpassfiltWithoutOctaveSaysSo) {
  kolva_test::TempTree tree;
  // Copied into a string because setenv() may invalidate the pointer getenv() returned.
  const std::string old = std::getenv("PATH");
  setenv("PATH", (tree.path() / "nothing").c_str(), 1);
  rt::Array1<double> x, y, xf, yf;
  x.allocate(4);
  y.allocate(4);
  for (int i = 1; i <= 4; ++i) x(i) = y(i) = i;
  bool ok = true;
  const std::string out =
      kolva_test::run_fed("", [&] { ok = zupelbox::bandpassfilt(x, y, xf, yf, 4, 100e6, 5e6, 20e6); });
  // PATH belongs to the whole process, so it is put back before the checks and before any later
  // test needs a program.
  setenv("PATH", old.c_str(), 1);
  EXPECT_FALSE(ok);
  EXPECT_NE(out.find("?? octave cannot be started"), std::string::npos) << out;
}

}  // namespace

namespace {

TEST(WaveFilters, DispWave1WritesTheWaveformThenItsSpectrum) {
  kolva_test::TempTree tree;
  kolva_test::NoDisplay no_display;  // the window fails at once; the file stays
  const int sc = 64, nwf = 2;
  rt::RowArray2<double> wave, twi;
  wave.allocate(nwf, sc);
  twi.allocate(nwf, sc);
  for (int j = 1; j <= sc; ++j) {
    twi(2, j) = j * 0.01;
    // 25 MHz is exactly 16 times the bin spacing of 100 / 64 = 1.5625 MHz, so the line does not
    // leak into its neighbours.
    wave(2, j) = std::cos(2 * M_PI * 25.0 * twi(2, j));
  }
  rt::Array1<double> t, ti, f;
  (void)kolva_test::run_fed("", [&] { zupelbox::disp_wave1(wave, t, ti, twi, f, nwf, sc, 100, 2); });
  const auto lines = kolva_test::split_lines(tree.read("Zupel/analysis/Waveform_fft/example/tmp.txt"));
  // 64 waveform lines, two separator lines and 33 spectrum lines make 99.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(sc + 2 + sc / 2 + 1));
  const auto first = kolva_test::numbers(lines[0]);
  ASSERT_EQ(first.size(), 4u);
  EXPECT_FLOAT_EQ(first[0], 0.01f);
  EXPECT_FLOAT_EQ(first[2], 0.01f / 1e6f);
  EXPECT_EQ(lines[sc], "");
  // The 25 MHz line of a 100 MHz record of 64 samples is bin 17.
  double best = 0;
  int at = 0;
  for (int k = 0; k <= sc / 2; ++k) {
    const auto v = kolva_test::numbers(lines[static_cast<std::size_t>(sc + 2 + k)]);
    ASSERT_EQ(v.size(), 2u);
    if (v[1] > best) {
      best = v[1];
      at = k;
    }
  }
  // k counts from 0, so index 16 is the 17th bin.
  EXPECT_EQ(at, 16);
}

}  // namespace
