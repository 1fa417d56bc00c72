// Analysis of one waveform: spectrum and its maxima, the three back-wall
// echoes with their windows, spectra and attenuation, the delay between
// echoes with velocity and modulus, and the figures (octave and gnuplot).
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/closing_windows.h"
#include "common/console_run.h"
#include "common/path_first.h"
#include "common/test_tree.h"
#include "materials/texture_average.h"
#include "measurement/zupelbox_binascii.h"
#include "measurement/zupelbox_echo_windows.h"
#include "plots/gnuplot_velocity_figs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSc = 4096;
constexpr int kSr = 100;         // MHz
constexpr double kE = 3.0;       // mm at 20 C
constexpr double kA = 0.02;      // dB/mm
constexpr double kB = 1.5e-4;    // dB/mm/MHz^3
constexpr double kBang = 3.00;   // us

double alpha(double f) { return kA + kB * f * f * f; }

double velocity() {
  matprop::Avg3 lame, mulame, ca;
  double dens = 0.0;
  texture::dirmatprop(1, 293.0, lame, mulame, ca, dens);
  return std::sqrt(lame(3) / dens) * 1e-3;  // mm/us
}

double echo_time(int k) { return kBang + k * 2.0 * kE / velocity(); }

// A shot on a 3 mm steel plate: negative broadband echoes attenuated by
// a + b f^3 over the path 2 k e, the generation bang removed up to 3.5 us,
// Gaussian noise of 0.5 mV.
std::vector<double> plate_shot() {
  std::vector<double> x(kSc, 0.0);
  const int nb = kSc / 2;
  for (int m = 1; m < nb; ++m) {
    const double f = m * double(kSr) / kSc;
    const double w = (1.0 - std::exp(-std::pow(f / 3.0, 2))) * std::exp(-std::pow(f / 30.0, 2));
    for (int k = 1; k <= 4; ++k) {
      const double a = w * std::pow(10.0, -alpha(f) * 2.0 * k * kE / 20.0);
      const double step = 2 * M_PI * f / kSr, phase0 = -2 * M_PI * f * echo_time(k);
      const std::complex<double> rot(std::cos(step), std::sin(step));
      std::complex<double> z(std::cos(phase0), std::sin(phase0));
      for (int i = 0; i < kSc; ++i) {
        x[i] -= a * z.real();
        z *= rot;
      }
    }
  }
  double peak = 0.0;
  for (double v : x) peak = std::max(peak, std::abs(v));
  std::mt19937 gen(7);
  std::normal_distribution<double> noise(0.0, 0.0005);
  for (int i = 0; i < kSc; ++i) {
    const double t = double(i) / kSr;
    x[i] = (t < 3.5 ? 0.0 : 0.4 * x[i] / peak) + noise(gen);
  }
  return x;
}

std::vector<std::vector<double>> rows_of(const fs::path& p) {
  std::vector<std::vector<double>> out;
  std::ifstream in(p);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::vector<double> v;
    double x;
    while (l >> x) v.push_back(x);
    if (!v.empty()) out.push_back(v);
  }
  return out;
}

std::pair<int, int> png_size(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), 24);
  auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
  return {be(16), be(20)};
}

struct Shot {
  zupelbox::AsciiNames n;
  rt::Array2<double> wave, tti2;
  rt::Array1<double> tiu;
  int nwf = 10, wave_numb = 10;
  Shot() {
    zupelbox::ascii_names("Plate_01.ascan", "Plate.dt01", n);
    wave.allocate(nwf, kSc);
    tti2.allocate(nwf, kSc);
    const auto x = plate_shot();
    for (int r = 1; r <= nwf; ++r)
      for (int i = 1; i <= kSc; ++i) {
        wave(r, i) = x[i - 1];
        tti2(r, i) = (i - 1.0) / kSr;
      }
  }
};

TEST(EchoWindows, ThreeEchoesTheirSpectraAttenuationDelayAndTheSheet) {
  kolva_test::TempTree tree;
  Shot s;
  const double ph[2] = {5e6, 15e6};
  int gap = 0, gap1 = 0;
  double vel = -1.0, c33 = -1.0;
  kolva_test::CaptureStdout out;
  zupelbox::fft_ascan1(12.5, 293.0, s.n.fil1, s.n.fil2, s.n.fil3, s.n.fil4, s.tiu, s.wave, s.nwf, s.wave_numb, 0.4,
                       1, gap, kSc, gap1, 0.003, vel, c33, 1, s.tti2, ph);
  const std::string console = out.finish();
  ASSERT_EQ(console.find("?? "), std::string::npos) << console;

  // The echoes, each within one 10 MHz period of the plate's.
  const auto echoes = rows_of(s.n.fil3(9));
  ASSERT_EQ(echoes.size(), 3u) << console;  // the header holds no number
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(echoes[k - 1][0], echo_time(k), 0.1) << k;
    EXPECT_LT(echoes[k - 1][1], 0.0);
  }
  EXPECT_EQ(rows_of(s.n.fil3(11)).size(), 3u);

  // Every echo spectrum made with its own window's sample count.
  std::vector<std::vector<std::vector<double>>> spectra;
  for (int k = 1; k <= 3; ++k) {
    const auto window = rows_of(s.n.fil1(k));
    ASSERT_GE(window.size(), 2u);
    for (const auto& r : window) {
      EXPECT_GT(r[0], echoes[k - 1][0] - 0.2);
      EXPECT_LT(r[0], echoes[k - 1][0] + 0.2);
    }
    int nfft = 1;
    while (nfft < static_cast<int>(window.size())) nfft *= 2;
    spectra.push_back(rows_of(s.n.fil4(k)));
    EXPECT_EQ(spectra.back().size(), static_cast<std::size_t>(nfft / 2 + 1)) << k;
  }

  // The attenuation between echoes 1 and 2 where both spectra are strong.
  const auto att = rows_of(s.n.fil4(10));
  ASSERT_FALSE(att.empty());
  double top1 = 0, top2 = 0;
  for (std::size_t j = 0; j < att.size(); ++j) {
    top1 = std::max(top1, spectra[0][j][1]);
    top2 = std::max(top2, spectra[1][j][1]);
  }
  int checked = 0;
  for (std::size_t j = 0; j < att.size(); ++j) {
    // Inside the band-pass and where both echoes carry energy.
    const double f = att[j][0] * 1e-6;
    if (f < 5.0 || f > 15.0) continue;
    if (spectra[0][j][1] < 0.1 * top1 || spectra[1][j][1] < 0.1 * top2) continue;
    EXPECT_NEAR(att[j][1], alpha(f), 0.1) << f << " MHz";
    ++checked;
  }
  EXPECT_GE(checked, 5);

  // Delay, velocity and modulus, printed and returned.
  EXPECT_GT(vel, 0.0);
  EXPECT_TRUE(std::isfinite(c33));
  EXPECT_NE(console.find(" Velocity (mm/us) : "), std::string::npos);
  EXPECT_FALSE(fs::exists(gnuplot::gnuconfig53_log(s.n.fil1(8))));
  EXPECT_EQ(gap, 1);
  EXPECT_EQ(gap1, 1);
  ASSERT_TRUE(fs::exists("1.png"));
  EXPECT_EQ(png_size("1.png"), std::make_pair(1500, 1200));
}

// A filtered waveform of Gaussian dips and bumps (3 samples wide, centred
// 0.3 sample after the grid time they are given at, so that the extremum is
// found on that sample), on the axis (i - 1)/100 - 0.5 us.
struct Trace {
  int sc = 600;
  rt::Array1<double> ti, amp;
  explicit Trace(const std::vector<std::pair<double, double>>& bumps) {
    ti.allocate(sc);
    amp.allocate(sc);
    for (int i = 1; i <= sc; ++i) {
      ti(i) = (i - 1) * 0.01 - 0.5;
      double v = 0.0;
      for (const auto& [t, a] : bumps) {
        const double centre = (t + 0.5) / 0.01 + 1.0 + 0.3;
        v += a * std::exp(-0.5 * std::pow((i - centre) / 3.0, 2));
      }
      amp(i) = v;
    }
  }
};

TEST(EchoWindows, EchoScanPicksTheFirstThreeDeepNegativeExtrema) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> bumps;  // time (us), amplitude
    std::vector<double> echoes;                    // empty: fewer than three
    const char* message;
  } cases[] = {
      {"plain", {{1.0, -1}, {2.0, -0.9}, {3.0, -0.8}, {4.0, -0.7}}, {1.0, 2.0, 3.0}, ""},
      {"second within 0.3 us replaces the first",
       {{1.0, -1}, {1.2, -0.9}, {2.0, -0.9}, {3.0, -0.8}}, {1.2, 2.0, 3.0}, "Error identification echo 2"},
      {"third within 0.3 us is dropped",
       {{1.0, -1}, {2.0, -0.9}, {2.2, -0.9}, {3.0, -0.8}}, {1.0, 2.0, 3.0}, "Error identification echo 3"},
      {"positive and shallow extrema are no echoes",
       {{1.0, -1}, {1.5, 1.0}, {1.8, -0.2}, {2.3, -0.9}, {3.0, -0.8}}, {1.0, 2.3, 3.0}, ""},
      {"no echo before time 0", {{-0.2, -1}, {1.0, -1}, {2.0, -0.9}, {3.0, -0.8}}, {1.0, 2.0, 3.0}, ""},
      {"two echoes only", {{1.0, -1}, {2.0, -0.9}}, {}, "Error : Number of echoes found lower than 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kolva_test::TempTree tree;
    Shot s;
    Trace tr(c.bumps);
    double lb[3] = {}, rb[3] = {}, fm[3] = {}, am[3] = {};
    kolva_test::CaptureStdout out;
    const bool ok = zupelbox::echo_scan(s.n.fil3, 0.4, tr.ti, tr.amp, tr.sc, lb, rb, fm, am);
    const std::string console = out.finish();
    EXPECT_NE(console.find(c.message), std::string::npos) << console;
    ASSERT_EQ(ok, !c.echoes.empty());
    const auto echoes = rows_of(s.n.fil3(9));
    const auto windows = rows_of(s.n.fil3(11));
    if (!ok) {
      EXPECT_TRUE(echoes.empty());
      EXPECT_TRUE(windows.empty());
      continue;
    }
    ASSERT_EQ(echoes.size(), 3u);
    ASSERT_EQ(windows.size(), 3u);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(fm[k], c.echoes[k], 1e-9) << k;
      EXPECT_NEAR(echoes[k][0], c.echoes[k], 1e-9);
      EXPECT_NEAR(lb[k], c.echoes[k] - 0.2, 1e-9);
      EXPECT_NEAR(rb[k], c.echoes[k] + 0.2, 1e-9);
      EXPECT_NEAR(windows[k][1], c.echoes[k] - 0.2, 1e-9);
      EXPECT_LT(am[k], 0.0);
    }
    EXPECT_GE(rows_of(s.n.fil3(8)).size(), 3u);
  }
}

TEST(EchoWindows, FewerThanThreeEchoesLeaveVelocityAndModulusAlone) {
  kolva_test::TempTree tree;
  Shot s;
  Trace tr({{1.0, -1}, {2.0, -0.9}});
  double lb[3] = {}, rb[3] = {}, vel = 11.0, cle = 0.0, c33 = 22.0;
  int sflag = 5;
  kolva_test::CaptureStdout out;
  EXPECT_FALSE(zupelbox::fft_echo2(s.n.fil1, s.n.fil3, s.n.fil4, 0.4, tr.ti, tr.amp, tr.sc, lb, rb, sflag, 0.003,
                                   vel, cle, 293.0, 1, c33));
  out.finish();
  EXPECT_EQ(sflag, 0);
  EXPECT_EQ(vel, 11.0);
  EXPECT_EQ(c33, 22.0);
  EXPECT_FALSE(fs::exists(s.n.fil1(1)));
}


TEST(EchoWindows, AFailedOrSilentOctaveIsNamedAndChangesNothing) {
  struct Case {
    const char* stub;   // body of the octave that is found first
    const char* named;  // in the "?? " line
  } cases[] = {
      {"exit 3", "oct_fft.m: octave failed"},
      {"exit 0", "FFT_Plate_01.ascan.txt is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stub);
    kolva_test::TempTree tree;
    tree.write("stub/octave", std::string("#!/bin/sh\n") + c.stub + "\n");
    fs::permissions(tree.path() / "stub/octave", fs::perms::owner_all);
    kolva_test::PathFirst first(tree.path() / "stub");
    Shot s;
    const double ph[2] = {5e6, 15e6};
    int gap = 0, gap1 = 0;
    double vel = 11.0, c33 = 22.0;
    kolva_test::CaptureStdout out;
    zupelbox::fft_ascan1(12.5, 293.0, s.n.fil1, s.n.fil2, s.n.fil3, s.n.fil4, s.tiu, s.wave, s.nwf, s.wave_numb,
                         0.4, 1, gap, kSc, gap1, 0.003, vel, c33, 1, s.tti2, ph);
    const std::string console = out.finish();
    EXPECT_NE(console.find("?? "), std::string::npos) << console;
    EXPECT_NE(console.find(c.named), std::string::npos) << console;
    EXPECT_EQ(vel, 11.0);
    EXPECT_EQ(c33, 22.0);
    EXPECT_EQ(gap, 0);
    EXPECT_FALSE(fs::exists("1.png"));
  }
}

TEST(EchoWindows, WindowingOnlyDrawsTheWaveformWithItsWindows) {
  kolva_test::TempTree tree;
  Shot s;
  const double ph[2] = {5e6, 15e6};
  int gap = 10, gap1 = 0;
  double vel = 11.0, c33 = 22.0;
  kolva_test::CaptureStdout out;
  zupelbox::win_ascan(12.5, 293.0, s.n.fil1, s.n.fil2, s.n.fil3, s.n.fil4, s.tiu, s.wave, s.nwf, s.wave_numb, 0.4,
                      1, gap, kSc, gap1, 0.003, vel, c33, 1, s.tti2, ph);
  const std::string console = out.finish();
  EXPECT_EQ(console.find("?? "), std::string::npos) << console;
  EXPECT_EQ(rows_of(s.n.fil3(9)).size(), 3u);
  EXPECT_EQ(rows_of(s.n.fil3(11)).size(), 3u);
  EXPECT_GE(rows_of(s.n.fil3(8)).size(), 3u);
  EXPECT_FALSE(fs::exists(s.n.fil1(1)));  // no echo windows, no echo spectra
  EXPECT_FALSE(fs::exists(s.n.fil4(1)));
  EXPECT_TRUE(fs::exists("10.png"));
  EXPECT_EQ(vel, 11.0);
  EXPECT_EQ(c33, 22.0);
}

TEST(EchoSheetWindows, OnScreenTheSheetAndTheFitDrawWithoutImages) {
  kolva_test::TempTree tree;
  figure_test::ClosingWindows guard{tree.path() / "gnuplot"};
  Shot s;
  const double ph[2] = {5e6, 15e6};
  int gap = 0, gap1 = 0;
  double vel = -1.0, c33 = -1.0;
  const std::string console = kolva_test::run_fed("", [&] {
    zupelbox::fft_ascan1(12.5, 293.0, s.n.fil1, s.n.fil2, s.n.fil3, s.n.fil4, s.tiu, s.wave, s.nwf, s.wave_numb,
                         0.4, 0, gap, kSc, gap1, 0.003, vel, c33, 1, s.tti2, ph);
  });
  EXPECT_EQ(console.find("?? "), std::string::npos) << console;
  EXPECT_GT(vel, 0.0);
  EXPECT_EQ(gap, 0);
  EXPECT_FALSE(fs::exists("1.png"));
  EXPECT_FALSE(fs::exists(gnuplot::gnuconfig53_log(s.n.fil1(8))));
}

}  // namespace
