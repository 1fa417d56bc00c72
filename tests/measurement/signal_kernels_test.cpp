// Waveform kernels on small hand-made records: bang removal, filter and
// noise figures, synchronisation, echo gates and the decay table. Expected
// values are worked out by hand from the kernels' contracts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/test_tree.h"
#include "core/array.h"
#include "core/scratch.h"
#include "measurement/zupelbox_bang.h"
#include "measurement/zupelbox_gates.h"
#include "measurement/zupelbox_noise.h"
#include "measurement/zupelbox_sync.h"

namespace {

constexpr int kSr = 100;  // MHz

// One waveform (nwf rows, all alike) of sc samples with a uniform time row
// j/sr - shift us.
struct Rec {
  int nwf, sc;
  rt::RowArray2<double> wave, twi;
  Rec(int n, int s, double shift = 0.0) : nwf(n), sc(s) {
    wave.allocate(n, s);
    twi.allocate(n, s);
    wave.fill(0.0);
    for (int w = 1; w <= n; ++w)
      for (int j = 1; j <= s; ++j) twi(w, j) = static_cast<double>(j) / kSr - shift;
  }
};

double blackman64(int k) {
  const double x = 2.0 * M_PI * k / 64.0;
  return 0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2.0 * x);
}

TEST(BangRemoval, WorkedExampleZeroesTapersAndKeeps) {
  // Times turn positive at sample 500: nb = 25, z = 499, e = 524.
  Rec r(2, 2000, 4.995);
  for (int j = 1; j <= r.sc; ++j) r.wave(2, j) = 1.0 + 0.001 * j;
  rt::RowArray2<double> out;
  out.allocate(2, r.sc);
  out.fill(-9.0);
  zupelbox::rem_bang_sing(r.wave, out, r.twi, 2, 2, r.sc, 0.25, kSr);
  for (int j = 1; j <= 491; ++j) ASSERT_EQ(out(2, j), 0.0) << j;
  for (int j = 492; j <= 524; ++j) EXPECT_NEAR(out(2, j), r.wave(2, j) * blackman64(j - 491), 1e-15) << j;
  for (int j = 525; j <= r.sc - 31; ++j) ASSERT_EQ(out(2, j), r.wave(2, j)) << j;
  for (int j = r.sc - 30; j <= r.sc; ++j)
    EXPECT_NEAR(out(2, j), r.wave(2, j) * blackman64(j - (r.sc - 30) + 34), 1e-15) << j;
  EXPECT_NEAR(out(2, r.sc), 0.0, 1e-15);
  EXPECT_EQ(out(1, 1), -9.0);  // other rows untouched
}

TEST(BangRemoval, BangLengthIsRoundedInSinglePrecision) {
  // 0.125 us at 100 MHz: exactly 12.5 samples in single precision (rounded
  // away from zero to 13), just below 12.5 in double precision (12). The
  // last zeroed sample tells which.
  const float x = 0.125f * 1.0e-6f * 100.0f * 1.0e6f;
  ASSERT_EQ(std::lround(x), 13);
  ASSERT_EQ(std::lround(0.125 * 1.0e-6 * 100 * 1.0e6), 12);
  Rec r(1, 2000, 4.995);
  for (int j = 1; j <= r.sc; ++j) r.wave(1, j) = 1.0;
  rt::RowArray2<double> out;
  out.allocate(1, r.sc);
  zupelbox::rem_bang_sing(r.wave, out, r.twi, 1, 1, r.sc, 0.125, kSr);
  // e = 499 + 13 = 512: samples up to 479 zero, 480 tapered with B(1).
  EXPECT_EQ(out(1, 479), 0.0);
  EXPECT_NEAR(out(1, 480), blackman64(1), 1e-15);
}

TEST(BangRemoval, EdgeCasesOfTheTimeZeroAndALongBang) {
  struct Case {
    double shift, up;
    int sc, last_zero;
  };
  // Times positive from sample 34 (z = 33, e = 58); sc - nb <= 34 (z = 0,
  // e = nb = 25... clamped); never positive (e = sc - 2); a bang longer than
  // the record (e clamped to sc).
  const Case cases[] = {{0.0, 0.25, 2000, 58 - 33},
                        {0.0, 0.25, 59, 25 - 33},
                        {100.0, 0.25, 2000, 2000 - 2 - 33},
                        {0.0, 30.0, 2000, 2000 - 33}};
  for (const auto& c : cases) {
    Rec r(1, c.sc, c.shift);
    for (int j = 1; j <= r.sc; ++j) r.wave(1, j) = 1.0;
    rt::RowArray2<double> out;
    out.allocate(1, r.sc);
    zupelbox::rem_bang_sing(r.wave, out, r.twi, 1, 1, r.sc, c.up, kSr);
    if (c.last_zero >= 1) {
      EXPECT_EQ(out(1, c.last_zero), 0.0) << c.sc << " " << c.shift;
      if (c.last_zero + 1 <= c.sc - 31) {
        EXPECT_NEAR(out(1, c.last_zero + 1), blackman64(1), 1e-15) << c.shift;
      }
    } else {
      EXPECT_NEAR(out(1, 1), blackman64(1 - c.last_zero), 1e-15);
    }
  }
}

TEST(Filter, InBandSignalKeepsItsEnergyAndSpectraScale) {
  Rec r(1, 1024);
  for (int j = 1; j <= r.sc; ++j) {
    const double t = (j - 512) / 100.0;
    r.wave(1, j) = std::exp(-t * t / 0.02) * std::cos(2 * M_PI * 10.0 * t);
  }
  rt::RowArray2<double> out, s1, s2;
  rt::Array1<double> f, fact;
  out.allocate(1, r.sc);
  s1.allocate(1, r.sc / 2 + 1);
  s2.allocate(1, r.sc / 2 + 1);
  f.allocate(r.sc / 2 + 1);
  fact.allocate(1);
  zupelbox::hpfilt_sing(r.wave, out, f, s1, s2, 2.0, 30.0, 1, 1, r.sc, kSr, 0, 0.25, fact);
  EXPECT_NEAR(fact(1), 1.0, 1e-3);
  EXPECT_NEAR(f(r.sc / 2 + 1), 50.0, 1e-12);
  for (int i = 1; i <= r.sc / 2 + 1; ++i) EXPECT_DOUBLE_EQ(s2(1, i), s1(1, i) * (r.sc / 2 + 1));
  EXPECT_NEAR(out(1, 512), 1.0, 2e-3);
}

TEST(Filter, OddCountLeavesTheLastSampleOut) {
  Rec r(1, 1025);
  for (int j = 1; j <= r.sc; ++j) r.wave(1, j) = std::sin(2 * M_PI * 10.0 * j / 100.0);
  rt::RowArray2<double> out, s1, s2;
  rt::Array1<double> f, fact;
  out.allocate(1, r.sc);
  s1.allocate(1, 513);
  s2.allocate(1, 513);
  f.allocate(513);
  fact.allocate(1);
  zupelbox::hpfilt_sing(r.wave, out, f, s1, s2, 5.0, 15.0, 1, 1, r.sc, kSr, 0, 0.25, fact);
  EXPECT_EQ(out(1, r.sc), 0.0);
  EXPECT_TRUE(std::isfinite(fact(1)));
}

TEST(Noise, MeanNoiseAndTheEmptyCases) {
  // Pre-trigger white-ish noise over the first 1000 samples.
  Rec r(1, 2048, 12.0);
  unsigned s = 1;
  for (int j = 1; j <= 1000; ++j) {
    s = s * 1103515245u + 12345u;
    r.wave(1, j) = ((s >> 8) % 2001 - 1000) * 1e-5;
  }
  rt::RowArray2<double> spectrum_bins;
  rt::Array1<double> mnf;
  spectrum_bins.allocate(1, 1025);
  mnf.allocate(1);
  zupelbox::noise_level2(r.twi, r.wave, spectrum_bins, r.sc, 1, 1, 0, 5.0, kSr, mnf);
  EXPECT_GT(mnf(1), 0.0);
  // Cut at or above half the rate: no line above it.
  zupelbox::noise_level2(r.twi, r.wave, spectrum_bins, r.sc, 1, 1, 0, 50.0, kSr, mnf);
  EXPECT_TRUE(std::isnan(mnf(1)));
  // First time already above -2/sr: nothing taken, all zero.
  Rec late(1, 2048, -1.0);
  late.wave = r.wave;
  zupelbox::noise_level2(late.twi, late.wave, spectrum_bins, late.sc, 1, 1, 0, 5.0, kSr, mnf);
  EXPECT_EQ(mnf(1), 0.0);
}

TEST(Noise, PitchCatchRatio) {
  Rec r(1, 1000);  // times 0.01 .. 10 us
  for (int j = 1; j <= r.sc; ++j) r.wave(1, j) = r.twi(1, j) > 5.0 && r.twi(1, j) < 7.0 ? 0.3 : 0.1;
  rt::Array1<double> ratio;
  ratio.allocate(1);
  zupelbox::get_rms_back_noise(r.wave, r.twi, 1, ratio, 5.0, 2.0, r.sc, 1);
  EXPECT_NEAR(ratio(1), 3.0, 1e-12);
  zupelbox::get_rms_back_noise(r.wave, r.twi, 1, ratio, 1.0, 2.0, r.sc, 1);
  EXPECT_TRUE(std::isnan(ratio(1)));
  for (int j = 1; j <= r.sc; ++j) r.wave(1, j) = r.twi(1, j) < 5.0 ? 0.0 : 0.2;
  zupelbox::get_rms_back_noise(r.wave, r.twi, 1, ratio, 5.0, 2.0, r.sc, 1);
  EXPECT_TRUE(std::isinf(ratio(1)));
}

TEST(Sync, WorkedCrossingOnBothSides) {
  // A crossing between samples 99 (a) and 100 (b), nlevel 0.1 V: tau =
  // (0.1 - 0.05)/(0.25 - 0.05)/100 = 0.0025 us; on the negative side the
  // same magnitudes interpolate to -nlevel.
  for (double sign : {1.0, -1.0}) {
    Rec r(1, 1000);
    r.wave(1, 99) = 0.05 * sign;
    r.wave(1, 100) = 0.25 * sign;
    zupelbox::syncwav3r(r.wave, r.twi, 1, 1, 1, r.sc, kSr, 0.1);
    EXPECT_NEAR(r.twi(1, 99), -0.0025, 1e-12) << sign;
    EXPECT_NEAR(r.twi(1, 100), 0.0075, 1e-12) << sign;
  }
}

TEST(Sync, DefaultIndexFlatPairAndSinglePrecisionThreshold) {
  // No crossing in the first 600 samples: time 0 at sample 450; a flat pair
  // there gives no sub-sample shift (and no infinity).
  Rec r(1, 1000);
  zupelbox::syncwav3r(r.wave, r.twi, 1, 1, 1, r.sc, kSr, 0.1);
  EXPECT_NEAR(r.twi(1, 450), 0.0, 1e-12);
  // A sample equal to nlevel in double precision but just below its single
  // precision value: syncwav3r compares the sample in double with the
  // threshold in single, syncwav3 both in single.
  const double nl = 0.1;
  const double v = std::nextafter(static_cast<double>(static_cast<float>(nl)), 0.0);
  ASSERT_GE(v, nl);  // reaches the threshold in double precision
  Rec a(1, 1000), b(1, 1000);
  a.wave(1, 200) = v;
  b.wave(1, 200) = v;
  zupelbox::syncwav3r(a.wave, a.twi, 1, 1, 1, a.sc, kSr, nl);
  EXPECT_NEAR(a.twi(1, 450), 0.0, 1e-12);  // not reached: single threshold
  rt::Array1<double> death2, n_sync, rms;
  death2.allocate(1);
  n_sync.allocate(1);
  rms.allocate(1);
  zupelbox::syncwav3(b.wave, b.twi, 1, 1, b.sc, kSr, death2, nl, n_sync, rms, 1);
  EXPECT_NEAR(b.twi(1, 199), 0.0, 0.011);  // reached: both in single
}

TEST(Sync, Syncwav3DeathTimeAndLaserNoise) {
  Rec r(2, 1000);
  for (int j = 1; j <= 310; ++j) r.wave(2, j) = (j % 2 ? 0.01 : -0.01);
  for (int j = 1; j <= 300; ++j) r.wave(1, j) = r.wave(2, j);
  for (int j = 301; j <= 1000; ++j) r.wave(1, j) = 0.5;
  for (int j = 311; j <= 1000; ++j) r.wave(2, j) = 0.5;  // the reference crosses 10 samples later
  rt::Array1<double> death2, n_sync, rms;
  death2.allocate(2);
  n_sync.allocate(2);
  rms.allocate(2);
  death2(1) = -7.0;
  zupelbox::syncwav3(r.wave, r.twi, 1, 2, r.sc, kSr, death2, 0.1, n_sync, rms, 2);
  // Time 0 where the line 0.01 -> 0.5 meets 0.1 between samples 300 and 301.
  const double tau = (0.1 - -0.01) / (0.5 - -0.01) / kSr;
  EXPECT_NEAR(r.twi(1, 300), -tau, 1e-12);
  EXPECT_NEAR(death2(1), 0.1, 1e-12);
  EXPECT_NEAR(rms(1), 0.01, 1e-12);
  EXPECT_NEAR(n_sync(1), 1.0, 1e-12);
  // Same waveform as its own reference: death2 = 0; no samples before -5/sr: zeros.
  Rec z(1, 1000, 100.0);
  for (int j = 1; j <= 1000; ++j) z.wave(1, j) = j > 500 ? 1.0 : 0.0;
  zupelbox::syncwav3(z.wave, z.twi, 1, 1, z.sc, kSr, death2, 0.1, n_sync, rms, 1);
  EXPECT_NEAR(death2(1), 0.0, 1e-12);
  EXPECT_EQ(n_sync(1), 0.0);  // leading samples all zero
  EXPECT_EQ(rms(1), 0.0);
}

TEST(Sync, Syncwav4NoiseWindowAndBounds) {
  rt::Array1<double> rms, n_sync;
  rms.allocate(1);
  n_sync.allocate(1);
  int error = -1;
  {
    Rec r(1, 100);
    for (int j = 1; j <= 20; ++j) r.wave(1, j) = 0.02;
    r.wave(1, 21) = 1.0;
    r.wave(1, 22) = 1.0;
    zupelbox::syncwav4(r.wave, r.twi, 1, r.sc, 0.5, rms, n_sync, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(r.wave(1, 1), 0.0);
    // Samples 1..16 (sample 1 zeroed): 15 * 0.0004 over 11.
    EXPECT_NEAR(rms(1), std::sqrt(15 * 0.0004 / 11.0), 1e-15);
    EXPECT_NEAR(n_sync(1), std::sqrt((4 * 0.0004 + 2.0) / 6.0) / rms(1), 1e-12);
  }
  {
    Rec r(1, 30);
    for (int j = 1; j <= 29; ++j) r.wave(1, j) = 0.02;
    r.wave(1, 30) = 1.0;  // the crossing on the last sample: window bounded
    zupelbox::syncwav4(r.wave, r.twi, 1, r.sc, 0.5, rms, n_sync, error);
    EXPECT_EQ(error, 0);
    EXPECT_NEAR(n_sync(1), std::sqrt((4 * 0.0004 + 1.0) / 5.0) / rms(1), 1e-12);
  }
  {
    Rec r(1, 100);
    r.wave(1, 5) = 3.0;  // only within the first 20 samples
    rms(1) = 42.0;
    zupelbox::syncwav4(r.wave, r.twi, 1, r.sc, 0.5, rms, n_sync, error);
    EXPECT_EQ(error, 1);
    EXPECT_EQ(n_sync(1), 0.0);
    EXPECT_EQ(rms(1), 42.0);
  }
}

// Material 11 with lame(3)/dens = v^2 and thick chosen so that del = 1 us.
struct Gates {
  Rec r{1, 1000};
  rt::Array1<double> t, thick, lb, rb, amp, amp_t;
  matprop::Avg3 lame;
  double dens = 1.0, del = 0.0;
  Gates() {
    t.allocate(1);
    thick.allocate(1);
    lb.allocate(2);
    rb.allocate(2);
    amp.allocate(1);
    amp_t.allocate(1);
    t(1) = 20.0;
    thick(1) = 5000.0 / 2.0e6;
    lame(3) = 2.5e7;
    lb.fill(-1.0);
    rb.fill(-1.0);
  }
  // Waveform wf of sc samples, gate width 0.9 us, the material as given (mat 11).
  zupelbox::GateWaveform in(int wf, int echo, int sc = -1) const {
    return {.wave = r.wave,
            .t = t,
            .twi = r.twi,
            .thick = thick,
            .sc = sc < 0 ? r.sc : sc,
            .wf = wf,
            .ws = 0.9,
            .echo = echo,
            .mat = 11};
  }
  zupelbox::GateMaterial material() { return {lame, dens, del}; }
  void centre(int cent) {
    EXPECT_TRUE(zupelbox::window_center(in(1, 2), cent, 3, 0.0, material(), {lb, rb}, {amp, amp_t}));
  }
};

TEST(Gates, WorkedExampleOnTheMinimum) {
  Gates g;
  g.r.wave(1, 202) = -0.3;  // 2.02 us
  g.r.wave(1, 205) = 0.2;
  g.r.wave(1, 303) = -0.2;  // 3.03 us, in the second window 2.52 .. 3.52
  g.centre(1);
  EXPECT_DOUBLE_EQ(g.del, 1.0);
  EXPECT_NEAR(g.lb(1), 1.57, 1e-12);
  EXPECT_NEAR(g.rb(1), 2.47, 1e-12);
  EXPECT_NEAR(g.lb(2), 3.03 - 0.45, 1e-12);
  EXPECT_NEAR(g.amp(1), 0.3, 1e-15);
  EXPECT_NEAR(g.amp_t(1), 2.02, 1e-12);
}

// A waveform the arrays do not hold, or no samples: every gate routine
// refuses and leaves its gates as they were.
TEST(Gates, AWaveformThatIsNotThereIsRefused) {
  for (int sc : {1000, 0}) {
    Gates g;
    const int wf = sc == 0 ? 1 : 2;
    int cent = 3;
    rt::Array2<double> lbr, rbr;
    lbr.allocate(2, 1);
    rbr.allocate(2, 1);
    lbr.fill(-1.0);
    rt::Array1<double> ref, x, y;
    ref.allocate(1);
    x.allocate(10);
    y.allocate(10);
    rt::Array1<int> n;
    n.allocate(1);
    n.fill(7);
    EXPECT_FALSE(
        zupelbox::window_center(g.in(wf, 2, sc), 3, 3, 0.0, g.material(), {g.lb, g.rb}, {g.amp, g.amp_t}));
    EXPECT_FALSE(zupelbox::window_center_cur(g.in(wf, 2, sc), 3, 0, 4.0, g.material(), {g.lb, g.rb},
                                             {g.amp, g.amp_t}));
    EXPECT_FALSE(zupelbox::window_center_ref(g.in(wf, 2, sc), 3, 2, g.material(), lbr, rbr, ref));
    EXPECT_FALSE(zupelbox::window_center_checkcent(g.in(wf, 2, sc), 3, 0, g.material(), cent, {g.lb, g.rb}));
    EXPECT_FALSE(zupelbox::window_center_decay(g.in(wf, 1, sc), 1, g.material(), n, x, y));
    EXPECT_EQ(g.lb(1), -1.0) << sc;
    EXPECT_EQ(g.lb(2), -1.0) << sc;
    EXPECT_EQ(lbr(2, 1), -1.0) << sc;
    EXPECT_EQ(cent, 3) << sc;
    EXPECT_EQ(n(1), 7) << sc;
    EXPECT_EQ(g.del, 0.0) << sc;
  }
}

TEST(Gates, WindowOfPositiveSamplesStaysInTheWindow) {
  // After bang removal the record starts with zeros: a window whose samples
  // are all positive centres on its own smallest sample, not on the record's
  // first zero.
  Gates g;
  for (int j = 150; j <= 250; ++j) g.r.wave(1, j) = 0.5 + 0.001 * std::abs(j - 210);
  for (int j = 251; j <= 400; ++j) g.r.wave(1, j) = 0.1;
  g.centre(1);
  EXPECT_NEAR(g.lb(1), 2.10 - 0.45, 1e-12);
  // An empty window places no gate.
  Gates e;
  e.r = Rec(1, 100);  // record ends at 1 us, before every window
  e.centre(2);
  EXPECT_EQ(e.lb(1), -1.0);
  EXPECT_EQ(e.lb(2), -1.0);
}

TEST(Gates, PitchCatchAndReferenceGates) {
  Gates g;
  g.r.wave(1, 190) = 0.4;
  g.r.wave(1, 210) = -0.3;
  EXPECT_TRUE(
      zupelbox::window_center_cur(g.in(1, 2), 3, 1, 4.0, g.material(), {g.lb, g.rb}, {g.amp, g.amp_t}));
  EXPECT_EQ(g.lb(1), 4.0);
  EXPECT_EQ(g.lb(2), 4.0);
  EXPECT_NEAR(g.rb(2), 4.9, 1e-15);
  // cent 3: current gate on the minimum, reference gate on the maximum.
  EXPECT_TRUE(
      zupelbox::window_center_cur(g.in(1, 2), 3, 0, 4.0, g.material(), {g.lb, g.rb}, {g.amp, g.amp_t}));
  EXPECT_NEAR(g.lb(2), 2.10 - 0.45, 1e-12);
  rt::Array2<double> lbr, rbr;
  lbr.allocate(2, 1);
  rbr.allocate(2, 1);
  rt::Array1<double> ref;
  ref.allocate(1);
  EXPECT_TRUE(zupelbox::window_center_ref(g.in(1, 2), 3, 2, g.material(), lbr, rbr, ref));
  EXPECT_NEAR(lbr(2, 1), 1.90 - 0.45, 1e-12);
  EXPECT_NEAR(ref(1), 0.4, 1e-15);
}

TEST(Gates, CheckcentVotes) {
  struct Case {
    double sign_pos, sign_neg;
    int auto_flag, cent;
  };
  // Echo pairs at 2 and 3 us with a positive and a negative lobe.
  const Case cases[] = {{0.2, -0.4, 0, 1}, {0.4, -0.2, 0, 2}, {0.4, -0.2, 1, 7}};
  for (const auto& c : cases) {
    Gates g;
    for (int k : {200, 300}) {
      g.r.wave(1, k) = c.sign_pos;
      g.r.wave(1, k + 3) = c.sign_neg;
    }
    int cent = 7;
    g.del = -5.0;
    EXPECT_TRUE(
        zupelbox::window_center_checkcent(g.in(1, 2), 3, c.auto_flag, g.material(), cent, {g.lb, g.rb}));
    EXPECT_EQ(cent, c.cent) << c.sign_pos;
    if (c.auto_flag == 1) {
      EXPECT_EQ(g.del, -5.0);
    } else {
      // Gates of the maxima pass: gate 1 on the maximum of the second
      // window (3.00 us); the third window (3.5 to 4.5 us) holds only zeros,
      // so gate 2 goes to its first sample (3.5 us).
      EXPECT_NEAR(g.lb(1), 3.0 - 0.45, 1e-12);
      EXPECT_NEAR(g.lb(2), 3.5 - 0.45, 1e-12);
    }
  }
}

TEST(DecayTable, RecordBytesAndBlock) {
  EXPECT_EQ(zupelbox::decay_record(3, 2, 1.25, 0.5),
            "           3           2   1.2500000000000000       0.50000000000000000     \n");
  EXPECT_EQ(zupelbox::decay_block_end(), "  \n  \n");
}

TEST(DecayTable, AcceptsDecayingEchoesAndAppends) {
  kolva_test::TempTree tree;
  Gates g;
  // Echoes at 1, 2, 3, 4 us with peaks 0.4, 0.2, 0.133, 0.03 V: the last
  // lies below a tenth of the first and is not recorded.
  const double peaks[] = {0.4, -0.2, 0.133, 0.03};
  for (int k = 1; k <= 4; ++k) g.r.wave(1, 100 * k) = peaks[k - 1];
  rt::Array1<int> n_decay;
  n_decay.allocate(1);
  rt::Array1<double> x, y;
  x.allocate(10);
  y.allocate(10);
  for (int call = 0; call < 2; ++call)
    EXPECT_TRUE(zupelbox::window_center_decay(g.in(1, 1), 1, g.material(), n_decay, x, y));
  EXPECT_EQ(n_decay(1), 3);
  EXPECT_NEAR(x(2), 2.0, 1e-12);
  EXPECT_EQ(y(2), -0.2);
  const std::string text = tree.read(rt::scratch("tmp/exp_decay_single.txt"));
  const std::string block = zupelbox::decay_record(1, 1, 1.0, static_cast<double>(0.4f) / 0.4) +
                            zupelbox::decay_record(1, 2, 2.0, static_cast<double>(0.2f) / 0.4) +
                            zupelbox::decay_record(1, 3, 3.0, static_cast<double>(0.133f) / 0.4) +
                            zupelbox::decay_block_end();
  EXPECT_EQ(text, block + block);
}

}  // namespace
