// Spectrum procedures of the console chain: the amplitude spectrum of a
// vector (its point count and normalisation), the attenuation between two
// echo windows, echo ratios in dB/mm, the spectrum table and the
// attenuation at four frequencies.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "core/format.h"
#include "measurement/zupelbox_attfreq.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::split_lines;
using zupelbox::FileTable;
using zupelbox::Four;

constexpr double kPi = 3.141592653589793;

TEST(AttenuationSpectra, AmplitudeSpectrumPointsAndScale) {
  kolva_test::TempTree tree;
  // A unit sine on bin 8: |X| = n1/2, shown as 2|X|/nfft with nfft the
  // power of two the single-precision exponent gives (512 for 256 samples).
  struct Case {
    int n1, n2;
    double peak;
  } cases[] = {{1024, 513, 1.0}, {256, 129, 0.5}, {5, 4, -1}, {1000, 501, 1000.0 / 1024}};
  for (const auto& c : cases) {
    rt::Array1<double> y, fx, fy;
    y.allocate(c.n1);
    for (int i = 1; i <= c.n1; ++i) y(i) = std::sin(2 * kPi * 8 * (i - 1) / c.n1);
    int n2 = 0;
    zupelbox::fftvec(1e8, y, fx, fy, c.n1, n2);
    EXPECT_EQ(n2, c.n2) << c.n1;
    ASSERT_EQ(fx.size(), static_cast<std::size_t>(c.n2));
    EXPECT_DOUBLE_EQ(fx(2), 0.5 * 1e8 / c.n2 * static_cast<double>(1e-6f)) << c.n1;
    if (c.peak > 0) EXPECT_NEAR(fy(9), c.peak, 1e-9) << c.n1;
    else EXPECT_EQ(fy(c.n2), 0.0);  // odd length: the last point lies beyond n1/2 + 1
    EXPECT_EQ(split_lines(tree.read(zupelbox::fftvec_table)).size(), static_cast<std::size_t>(c.n2));
  }
}

TEST(AttenuationSpectra, AttenuationBetweenTwoEchoes) {
  kolva_test::TempTree tree;
  FileTable fil;
  const int n = 2048;
  const double sr = 1e8;
  rt::Array1<double> ti, amp;
  ti.allocate(n);
  amp.allocate(n);
  // Two echoes of one wavelet, the second at half the amplitude.
  auto wavelet = [](double t) { return std::exp(-std::pow(t / 0.08, 2)) * std::cos(2 * kPi * 10 * t); };
  for (int i = 1; i <= n; ++i) {
    ti(i) = (i - 1) / sr * 1e6;  // us
    amp(i) = wavelet(ti(i) - 4.0) + 0.5 * wavelet(ti(i) - 12.0);
  }
  const Four lb{2.0, 10.0, 0, 0}, hb{6.0, 14.0, 0, 0};
  // The installation ships the scratch folder: without it nothing is written.
  fs::remove_all(tree.path() / "Data/SIMUL/FEM/tmp");
  std::string out = kolva_test::run_fed("", [&] { zupelbox::attenuation2(fil, ti, amp, lb, hb, n, sr); });
  EXPECT_EQ(out.find("?? The folder ./Data/SIMUL/FEM/tmp"), 0u) << out;
  EXPECT_EQ(fil(18), zupelbox::attenuation12_table);

  fs::create_directories(tree.path() / "Data/SIMUL/FEM/tmp");
  zupelbox::attenuation2(fil, ti, amp, lb, hb, n, sr);
  const auto lines = split_lines(tree.read(zupelbox::attenuation12_table));
  ASSERT_EQ(lines.size(), 1025u);
  double peak = 0;
  for (const auto& l : lines) {
    float f, y1, y2, att;
    ASSERT_EQ(rt::readl_str(l, f, y1, y2, att), 0) << l;
    peak = std::max(peak, double(y1));
  }
  int checked = 0;
  for (const auto& l : lines) {
    float f, y1, y2, att;
    ASSERT_EQ(rt::readl_str(l, f, y1, y2, att), 0);
    if (y1 < 0.01 * peak) continue;
    EXPECT_NEAR(att / 1.50515, 1.0, 0.01) << l;
    ++checked;
  }
  EXPECT_GT(checked, 50);

  // Window edges: a sample at lb belongs to the window, one at hb does not.
  rt::Array1<double> t10, ones;
  t10.allocate(10);
  ones.allocate(10);
  for (int i = 1; i <= 10; ++i) {
    t10(i) = i - 1;
    ones(i) = 1.0;
  }
  zupelbox::attenuation2(fil, t10, ones, Four{2, 5, 0, 0}, Four{5, 9, 0, 0}, 10, 10.0);
  float f, y1, y2, att;
  ASSERT_EQ(rt::readl_str(split_lines(tree.read(zupelbox::attenuation12_table))[0], f, y1, y2, att), 0);
  EXPECT_FLOAT_EQ(y1, 2 * 3 / 16.0f);  // samples at 2, 3, 4
  EXPECT_FLOAT_EQ(y2, 2 * 4 / 16.0f);  // samples at 5 .. 8
}

TEST(AttenuationSpectra, TablesAndFourFrequencies) {
  kolva_test::TempTree tree;
  const int nwf = 3, ndim = 6;
  rt::Array2<double> f, att, di;
  rt::Array1<double> ti, t, none;
  rt::Array1<int> bw;
  f.allocate(nwf, ndim);
  att.allocate(nwf, ndim);
  di.allocate(nwf, ndim);
  for (auto* v : {&ti, &t, &none}) v->allocate(nwf);
  bw.allocate(nwf);
  // Points at 2, 3, ..., 7 MHz; row 3 has none from 5 MHz on.
  for (int i = 1; i <= nwf; ++i) {
    ti(i) = i;
    t(i) = 1273;
    bw(i) = 10 + i;
    for (int j = 1; j <= ndim; ++j) {
      f(i, j) = (j + 1) * 1e6 + (i == 3 && j >= 4 ? 20e6 : 0.0);
      att(i, j) = 0.5;
      di(i, j) = 1e-5 * i;
    }
  }
  // amptoatt: a ratio of 0.5 over a 3 mm plate's round trip.
  zupelbox::amptoatt(f, att, [] {
    rt::Array1<double> e;
    e.allocate(3);
    e.fill(0.003);
    return e;
  }(), ndim, nwf);
  EXPECT_NEAR(att(2, 3), -20.0 / 6.0 * std::log10(0.5), 1e-12);
  for (int i = 1; i <= nwf; ++i)
    for (int j = 1; j <= ndim; ++j) att(i, j) = 10 * i + j;

  FileTable fil;
  fil(7) = "Zupel/analysis/SP_test.txt";
  const Four ph{3e6, 6e6, 0, 0};
  const std::string out = kolva_test::run_fed("", [&] { zupelbox::zupelspec(fil, ti, t, att, di, f, nwf, ndim, ph, bw); });
  EXPECT_EQ(out, "\n>> Create spectrum file Zupel/analysis/SP_test.txt\n");
  const auto lines = split_lines(tree.read("Zupel/analysis/SP_test.txt"));
  // Rows 1 and 2: 3, 4, 5, 6 MHz (both ends kept); row 3: 3 and 4 MHz.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], " Waveform, Temperature(C), Time(s), Frequency(MHz) Attenuation(dBmm), Grainsize(um), n(df)");
  int i = 0, n = 0;
  double tc, tim, fm, a, d;
  ASSERT_EQ(rt::readl_str(lines[4], i, tc, tim, fm, a, d, n), 0);
  EXPECT_EQ(i, 1);
  EXPECT_DOUBLE_EQ(tc, 1000.0);
  EXPECT_DOUBLE_EQ(fm, 6.0);
  EXPECT_DOUBLE_EQ(a, 15.0);
  EXPECT_NEAR(d, 10.0, 1e-9);
  EXPECT_EQ(n, 11);

  // Four frequencies 3, 4, 5, 6 MHz over [ff, ff + 1 MHz): the point at
  // 4 MHz belongs to the second only.
  Four ff;
  rt::Array1<double> a1, a2, a3, a4;
  a1.allocate(1);
  zupelbox::zupelspec2(fil, ti, t, none, att, f, nwf, ndim, ph, ff, none, none, none, none, 0, 0.1, 0, a1, a2, a3,
                       a4);
  EXPECT_DOUBLE_EQ(ff(1), 3e6);
  EXPECT_DOUBLE_EQ(ff(4), 6e6);
  ASSERT_EQ(a4.size(), 3u);
  EXPECT_EQ(a1(1), 12.0);
  EXPECT_EQ(a2(1), 13.0);
  EXPECT_EQ(a4(2), 25.0);
  EXPECT_EQ(a2(3), 33.0);
  EXPECT_TRUE(std::isnan(a3(3)));  // row 3 has no point at 5 MHz
  const std::string refused = kolva_test::run_fed("", [&] {
    zupelbox::zupelspec2(fil, ti, t, none, att, f, nwf, ndim, ph, ff, none, none, none, none, 2, 0.1, 0, a1, a2, a3,
                         a4);
  });
  EXPECT_EQ(refused.rfind("?? ", 0), 0u);
  EXPECT_EQ(a1.size(), 3u);
}

}  // namespace
