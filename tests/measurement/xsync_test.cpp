// Alignment of waveform time axes: on a reference by the fitted peak of the
// cross-correlation (gnuplot), and on a noise threshold.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/path_first.h"
#include "common/test_tree.h"
#include "measurement/zupelbox_xsync.h"

namespace {

constexpr int kSc = 1024;
constexpr int kRateMHz = 100;  // MHz: 0.01 us per sample

// Rows of a 10 MHz tone burst centred at 3 us plus shift samples, on the
// time axis (k - 1)/sr.
struct Rows {
  rt::RowArray2<double> wave, twi;
  explicit Rows(const std::vector<int>& shifts) {
    const int n = static_cast<int>(shifts.size());
    wave.allocate(n, kSc);
    twi.allocate(n, kSc);
    for (int r = 1; r <= n; ++r)
      for (int k = 1; k <= kSc; ++k) {
        const double t = (k - 1.0) / kRateMHz, c = 3.0 + shifts[r - 1] / double(kRateMHz);
        wave(r, k) = std::exp(-std::pow((t - c) / 0.15, 2)) * std::sin(2 * M_PI * 10.0 * (t - c) + 0.4);
        twi(r, k) = t;
      }
  }
  bool row_unchanged(int r) const {
    for (int k = 1; k <= kSc; ++k)
      if (twi(r, k) != (k - 1.0) / kRateMHz) return false;
    return true;
  }
};

TEST(CrossCorrelationSync, OneWaveformOnItsReference) {
  kolva_test::TempTree tree;
  Rows w({0, 7});
  rt::Array1<double> death2;
  death2.allocate(2);
  death2.fill(0.0);
  int sy = 5;
  zupelbox::syncwav5(w.wave, w.twi, 1, 2, 1, 2, kSc, kRateMHz, sy, death2);
  EXPECT_EQ(sy, 0);
  EXPECT_NEAR(death2(2), -0.07, 0.002);
  for (int k : {1, 500, kSc}) EXPECT_DOUBLE_EQ(w.twi(2, k), (k - 1.0) / kRateMHz + death2(2));
  EXPECT_TRUE(w.row_unchanged(1));
  EXPECT_FALSE(tree.read("test.txt").empty());
  EXPECT_FALSE(tree.read("Data/SIMUL/FEM/tmp/Interpol1.txt").empty());
}

TEST(CrossCorrelationSync, APeakNearTheStartOfTheLagsIsRefused) {
  kolva_test::TempTree tree;
  Rows w({0, 480});  // lag -4.8 us: the peak lies within 40 lags of the first
  rt::Array1<double> death2;
  death2.allocate(2);
  death2.fill(0.5);
  int sy = 0;
  kolva_test::CaptureStdout out;
  zupelbox::syncwav5(w.wave, w.twi, 1, 2, 1, 2, kSc, kRateMHz, sy, death2);
  EXPECT_NE(out.finish().find(" Problem during synchronization, Modify value for Wfm. Ave. "), std::string::npos);
  EXPECT_EQ(sy, 1);
  EXPECT_EQ(death2(2), 0.5);
  EXPECT_TRUE(w.row_unchanged(2));
}

TEST(CrossCorrelationSync, ARunOnItsFirstRow) {
  kolva_test::TempTree tree;
  // Row 2 is never moved; a shift above 0.2 us (row 6 arrives 25 samples
  // early) is not applied.
  const std::vector<int> shifts{0, 3, -2, 5, 4, -25};
  Rows w(shifts);
  zupelbox::syncwav(w.wave, w.twi, 1, 6, 6, kSc, kRateMHz, 0);
  EXPECT_TRUE(w.row_unchanged(1));
  EXPECT_TRUE(w.row_unchanged(2));
  for (int r = 3; r <= 5; ++r) EXPECT_NEAR(w.twi(r, 1), -shifts[r - 1] / double(kRateMHz), 0.002) << r;
  EXPECT_TRUE(w.row_unchanged(6));
}

TEST(ThresholdSync, TimeZeroAtTheCrossing) {
  struct Case {
    const char* what;
    std::vector<double> head;  // samples from 300 on; zero before
    double zero;               // expected time 0 on the old axis (us); NaN: no shift
    int sy;
  } cases[] = {
      {"rising through the level", {0.02, 0.04, 0.06, 0.08}, 3.005, 0},        // m = 301, q = 0.5
      {"falling through the level", {-0.01, -0.04, -0.08}, 3.0025, 0},         // m = 301, q = 0.25
      {"exactly at the level: no refinement", {0.01, 0.05, 0.09}, 2.99, 0},     // m = 300
      {"never at the level", {0.01, 0.02, -0.03}, std::nan(""), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rt::RowArray2<double> wave, twi;
    wave.allocate(4, kSc);
    twi.allocate(4, kSc);
    wave.fill(0.0);
    for (int r = 1; r <= 4; ++r)
      for (int k = 1; k <= kSc; ++k) twi(r, k) = (k - 1.0) / kRateMHz;
    for (std::size_t i = 0; i < c.head.size(); ++i) wave(3, 300 + static_cast<int>(i)) = c.head[i];
    wave(3, 3) = 1.0;  // before sample 10: never the crossing
    int wf = -1, sy = 7;
    kolva_test::CaptureStdout out;
    zupelbox::syncwavref(wave, twi, wf, 1, 4, kSc, kRateMHz, sy, 0.05);
    out.finish();
    EXPECT_EQ(wf, 3);
    EXPECT_EQ(sy, c.sy);
    for (int k : {1, 400, kSc}) {
      const double old = (k - 1.0) / kRateMHz;
      EXPECT_NEAR(twi(3, k), std::isnan(c.zero) ? old : old - c.zero, 1e-12);
      EXPECT_EQ(twi(2, k), old);
    }
  }
}

TEST(CrossCorrelationSync, NoFitResultMovesNothing) {
  kolva_test::TempTree tree;
  tree.write("stub/gnuplot", "#!/bin/sh\nexit 1\n");
  std::filesystem::permissions(tree.path() / "stub/gnuplot", std::filesystem::perms::owner_all);
  kolva_test::PathFirst first(tree.path() / "stub");
  Rows w({0, 7, 3});
  rt::Array1<double> death2;
  death2.allocate(3);
  death2.fill(0.5);
  int sy = 0;
  kolva_test::CaptureStdout out;
  zupelbox::syncwav5(w.wave, w.twi, 1, 2, 1, 3, kSc, kRateMHz, sy, death2);
  zupelbox::syncwav(w.wave, w.twi, 1, 3, 3, kSc, kRateMHz, 0);
  const std::string console = out.finish();
  EXPECT_EQ(sy, 1);
  EXPECT_EQ(death2(2), 0.5);
  for (int r = 1; r <= 3; ++r) EXPECT_TRUE(w.row_unchanged(r)) << r;
  EXPECT_NE(console.find("?? ./Data/SIMUL/FEM/tmp/fitlog.txt"), std::string::npos) << console;
  EXPECT_NE(console.find(" Waveform 3 left unshifted"), std::string::npos) << console;
}

}  // namespace
