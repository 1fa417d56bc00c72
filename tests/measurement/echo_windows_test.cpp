// Analysis of one waveform: spectrum and its maxima, the three back-wall
// echoes with their windows, amplitudes and attenuation, the delay between
// echoes with velocity and modulus, and the figures (octave and gnuplot).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/closing_windows.h"
#include "common/console_run.h"
#include "common/path_first.h"
#include "common/test_tree.h"
#include "core/format.h"
#include "core/process.h"
#include "measurement/zupelbox_binascii.h"
#include "measurement/zupelbox_echo_windows.h"
#include "plate_echo_fixture.h"
#include "plots/gnuplot_velocity_figs.h"

namespace {

namespace fs = std::filesystem;
using plate_echo::rows_of;

std::pair<int, int> png_size(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), 24);
  auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
  return {be(16), be(20)};
}

using Shot = plate_echo::Plate01;

TEST(EchoWindows, ThreeEchoesTheirSpectraAttenuationDelayAndTheSheet) {
  kolva_test::TempTree tree;
  Shot s;
  const double ph[2] = {5e6, 15e6};
  int gap = 0, gap1 = 0;
  double vel = -1.0, c33 = -1.0;
  kolva_test::CaptureStdout out;
  zupelbox::fft_ascan1(12.5, 293.0, s.n.fil1, s.n.fil2, s.n.fil3, s.n.fil4, s.tiu, s.wave, s.nwf, s.wave_numb, 0.4,
                       1, gap, s.sc, gap1, 0.003, vel, c33, 1, s.tti2, ph);
  const std::string console = out.finish();
  ASSERT_EQ(console.find("?? "), std::string::npos) << console;

  // The echoes, each within one 10 MHz period of the plate's.
  const auto echoes = rows_of(s.n.fil3(9));
  ASSERT_EQ(echoes.size(), 3u) << console;  // the header holds no number
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(echoes[k - 1][0], plate_echo::echo_time(k), 0.1) << k;
    EXPECT_LT(echoes[k - 1][1], 0.0);
  }
  EXPECT_EQ(rows_of(s.n.fil3(11)).size(), 3u);

  // Every echo spectrum made with its own window's sample count.
  std::vector<std::vector<std::vector<double>>> amplitudes;
  for (int k = 1; k <= 3; ++k) {
    const auto window = rows_of(s.n.fil1(k));
    ASSERT_GE(window.size(), 2u);
    for (const auto& r : window) {
      EXPECT_GT(r[0], echoes[k - 1][0] - 0.2);
      EXPECT_LT(r[0], echoes[k - 1][0] + 0.2);
    }
    int nfft = 1;
    while (nfft < static_cast<int>(window.size())) nfft *= 2;
    amplitudes.push_back(rows_of(s.n.fil4(k)));
    EXPECT_EQ(amplitudes.back().size(), static_cast<std::size_t>(nfft / 2 + 1)) << k;
  }

  // The attenuation between echoes 2 and 3 where both echoes are strong.
  // (Between echoes 1 and 2 it is off by more: on this shot the scan's merge
  // rule keeps the later lobe for echo 1 and the earlier lobe for echoes 2
  // and 3, "Error identification echo 2/3", so window 1 sits one lobe late.)
  const auto att = rows_of(s.n.fil4(10));
  ASSERT_FALSE(att.empty());
  double top2 = 0, top3 = 0;
  for (std::size_t j = 0; j < att.size(); ++j) {
    top2 = std::max(top2, amplitudes[1][j][1]);
    top3 = std::max(top3, amplitudes[2][j][1]);
  }
  int checked = 0;
  for (std::size_t j = 0; j < att.size(); ++j) {
    // Inside the band-pass and where both echoes carry energy.
    const double f = att[j][0] * 1e-6;
    if (f < 5.0 || f > 15.0) continue;
    if (amplitudes[1][j][1] < 0.1 * top2 || amplitudes[2][j][1] < 0.1 * top3) continue;
    EXPECT_NEAR(att[j][2], plate_echo::attenuation(f), 0.1) << f << " MHz";
    ++checked;
  }
  EXPECT_GE(checked, 5);

  // The correlation of echoes 2 and 3, its maxima and their Gaussian fit as
  // numpy and scipy give them from the two windows (echo_delay_reference.py),
  // on the signed lag axis: the windows are centred on their echoes, so the
  // lag is small and the delay is the echoes' offset plus it.
  int status = -1;
  const std::string ref = rt::run_capture({"/usr/bin/python3", KOLVA_SOURCE_DIR "/tests/measurement/echo_delay_reference.py",
                                           s.n.fil1(2), s.n.fil1(3)},
                                          &status);
  ASSERT_EQ(status, 0) << ref;
  std::vector<std::vector<double>> want;
  for (const auto& line : kolva_test::split_lines(ref)) want.push_back(kolva_test::numbers(line));
  const auto maxima = rows_of(s.n.fil1(8));
  ASSERT_GE(maxima.size(), 3u);
  ASSERT_EQ(maxima.size() + 1, want.size());
  for (std::size_t i = 0; i < maxima.size(); ++i) {
    EXPECT_NEAR(maxima[i][0], want[i + 1][0], 1e-6) << i;
    EXPECT_NEAR(maxima[i][1], want[i + 1][1], 1e-6) << i;
  }
  const double lag = want[0][0];  // us
  EXPECT_LT(std::fabs(lag), 0.2);
  const double delay = echoes[2][0] - echoes[1][0] + lag;  // us
  EXPECT_NEAR(delay, 2 * plate_echo::kThicknessMm / plate_echo::dirmatprop_velocity(), 0.01);

  // Delay, velocity and modulus, printed and returned: the plate's own
  // velocity, the delay as scipy's fit gives it.
  EXPECT_NEAR(vel * 1e-3, 2 * plate_echo::kThicknessMm / delay, 2e-3 * vel * 1e-3);
  EXPECT_NEAR(vel * 1e-3, plate_echo::dirmatprop_velocity(), 0.01 * vel * 1e-3);
  EXPECT_TRUE(std::isfinite(c33));
  EXPECT_NE(console.find(" Delay (us) : " + rt::fmt("(F15.8)", delay).substr(0, 10)), std::string::npos)
      << console;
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

// Waveform 10 of Plate_01 analysed (harm the resonance order) with the
// program `program` replaced by the stub script `body` found first on PATH.
struct StubbedRun {
  std::string console;
  double vel = 11.0, c33 = 22.0;
  int gap = 0;
};
StubbedRun analyse_with_stub(const kolva_test::TempTree& tree, const std::string& program,
                             const std::string& body, int harm) {
  tree.write("stub/" + program, body);
  fs::permissions(tree.path() / "stub" / program, fs::perms::owner_all);
  kolva_test::PathFirst first(tree.path() / "stub");
  Shot s;
  const double ph[2] = {5e6, 15e6};
  int gap1 = 0;
  StubbedRun r;
  kolva_test::CaptureStdout out;
  zupelbox::fft_ascan1(12.5, 293.0, s.n.fil1, s.n.fil2, s.n.fil3, s.n.fil4, s.tiu, s.wave, s.nwf, s.wave_numb,
                       0.4, 1, r.gap, s.sc, gap1, 0.003, r.vel, r.c33, harm, s.tti2, ph);
  r.console = out.finish();
  return r;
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
    const StubbedRun r = analyse_with_stub(tree, "octave", std::string("#!/bin/sh\n") + c.stub + "\n", 1);
    EXPECT_NE(r.console.find("?? "), std::string::npos) << r.console;
    EXPECT_NE(r.console.find(c.named), std::string::npos) << r.console;
    EXPECT_EQ(r.vel, 11.0);
    EXPECT_EQ(r.c33, 22.0);
    EXPECT_EQ(r.gap, 0);
    EXPECT_FALSE(fs::exists("1.png"));
  }
}

// A Gaussian fit whose centre lies outside the lags of the correlation (here
// a gnuplot that logs the centre 118 us) is a failed fit: named, and neither
// velocity nor modulus is changed.
TEST(EchoWindows, AFitCentredOutsideItsLagRangeIsAFailedFit) {
  kolva_test::TempTree tree;
  // harm 0: no resonance estimate, so c33 could only change by the delay.
  const StubbedRun r = analyse_with_stub(tree, "gnuplot", R"(#!/bin/sh
for a in "$@"; do script="$a"; done
log=$(sed -n -E "s/^set fit logfile ['\"](.*)['\"]$/\1/p" "$script")
[ -n "$log" ] || exit 0
cat > "$log" <<EOF
*******************************************************************************
FIT:    data read from 'maxima' us 1:2
        #datapoints = 9
After 7 iterations the fit converged.
final sum of squares of residuals : 0.01

Final set of parameters            Asymptotic Standard Error
=======================            ==========================
a               = 0.9              +/- 0.1          (11%)
m               = 118              +/- 1506         (1276%)
s               = 3                +/- 0.1          (3%)
EOF
)",
                                         0);
  EXPECT_NE(r.console.find("has its centre at   118.00000000000000      us, outside the lag range"),
            std::string::npos)
      << r.console;
  EXPECT_NE(r.console.find("a failed fit, no delay"), std::string::npos) << r.console;
  EXPECT_EQ(r.console.find(" Velocity (mm/us) : "), std::string::npos) << r.console;
  EXPECT_EQ(r.vel, 11.0);
  EXPECT_EQ(r.c33, 22.0);
}

TEST(EchoWindows, WindowingOnlyDrawsTheWaveformWithItsWindows) {
  kolva_test::TempTree tree;
  Shot s;
  const double ph[2] = {5e6, 15e6};
  int gap = 10, gap1 = 0;
  double vel = 11.0, c33 = 22.0;
  kolva_test::CaptureStdout out;
  zupelbox::win_ascan(12.5, 293.0, s.n.fil1, s.n.fil2, s.n.fil3, s.n.fil4, s.tiu, s.wave, s.nwf, s.wave_numb, 0.4,
                      1, gap, s.sc, gap1, 0.003, vel, c33, 1, s.tti2, ph);
  const std::string console = out.finish();
  EXPECT_EQ(console.find("?? "), std::string::npos) << console;
  EXPECT_EQ(rows_of(s.n.fil3(9)).size(), 3u);
  EXPECT_EQ(rows_of(s.n.fil3(11)).size(), 3u);
  EXPECT_GE(rows_of(s.n.fil3(8)).size(), 3u);
  EXPECT_FALSE(fs::exists(s.n.fil1(1)));  // no echo windows, no echo amplitudes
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
                         0.4, 0, gap, s.sc, gap1, 0.003, vel, c33, 1, s.tti2, ph);
  });
  EXPECT_EQ(console.find("?? "), std::string::npos) << console;
  EXPECT_GT(vel, 0.0);
  EXPECT_EQ(gap, 0);
  EXPECT_FALSE(fs::exists("1.png"));
  EXPECT_FALSE(fs::exists(gnuplot::gnuconfig53_log(s.n.fil1(8))));
}

}  // namespace
