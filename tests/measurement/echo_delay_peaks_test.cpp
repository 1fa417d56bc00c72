// Local maxima, strongest point in a band and resonance peaks of waveform
// spectra.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/units.h"
#include "measurement/zupelbox_resonance_peaks.h"
#include "plate_echo_fixture.h"
#include "core/constants.h"

namespace {

using rt::kNaN;

// A spectrum of Gaussian peaks centred between samples (a centre on a sample
// gives a zero slope there and no sign change).
struct Peak {
  double centre;  // in points
  double height;
};

struct Spectra {
  int sc, nf, nwf;
  rt::Array1<double> f;
  rt::RowArray2<double> fftwav;
  rt::Array2<double> fh, ffth;
  rt::Array1<double> de1, de2, de4, dec, thick, t;
  rt::Array2<double> p3;
  Spectra(int sc_, int nwf_, double df) : sc(sc_), nf(sc_ / 2 + 1), nwf(nwf_) {
    f.allocate(nf);
    for (int j = 1; j <= nf; ++j) f(j) = (j - 1) * df;
    fftwav.allocate(nwf, nf);
    fftwav.fill(0.0);
    fh.allocate(nwf, 50);
    ffth.allocate(nwf, 50);
    for (auto* a : {&de1, &de2, &de4, &dec, &thick, &t}) {
      a->allocate(nwf);
      a->fill(7.0);
    }
    p3.allocate(nwf, 3);
  }
  void row(int wf, const std::vector<Peak>& peaks, double width = 1.5) {
    for (int j = 1; j <= nf; ++j) {
      double v = 0.0;
      for (const auto& p : peaks) v += p.height * std::exp(-0.5 * std::pow((j - p.centre) / width, 2));
      fftwav(wf, j) = v;
    }
  }
};

TEST(SpectralDelay, LocalMaximaPerRowAndTheResetOfTheDelays) {
  Spectra s(256, 5, 0.25);  // 129 points, 0 .. 32 MHz
  s.row(1, {{40.3, 1.0}, {60.3, 0.5}});   // 10 and 15 MHz
  // row 2 flat: no maximum
  s.row(3, {{100.3, 1.0}});               // first peak at 25 MHz
  s.row(4, {{6.3, 2.0}, {50.3, 1.0}});    // the first lies within 10 points of the start
  s.fh.fill(9.0);
  s.ffth.fill(9.0);
  kolva_test::TempTree tree;
  ASSERT_TRUE(zupelbox::delay_spec(s.f, s.fftwav, s.fh, s.ffth, s.sc, 1, 4, s.nwf, s.de1, s.de2, s.de4, s.thick,
                                   s.t, s.p3));
  EXPECT_DOUBLE_EQ(s.fh(1, 1), 10.0);
  EXPECT_DOUBLE_EQ(s.fh(1, 2), 15.0);
  EXPECT_DOUBLE_EQ(s.fh(1, 3), 0.0);
  EXPECT_DOUBLE_EQ(s.ffth(1, 1), s.fftwav(1, 41));
  EXPECT_DOUBLE_EQ(s.fh(4, 1), 12.5);  // no neighbour 10 places before the first peak: no maximum there
  EXPECT_DOUBLE_EQ(s.fh(3, 1), 25.0);
  // Row 5 lies outside the range: cleared, its de1 kept.
  EXPECT_DOUBLE_EQ(s.fh(5, 1), 0.0);
  EXPECT_DOUBLE_EQ(s.ffth(5, 7), 0.0);
  struct Case {
    int row;
    bool reset;  // de1, de2, de4 become -0.0
  } cases[] = {{1, false}, {2, true}, {3, true}, {4, false}, {5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    if (c.reset) {
      for (double d : {s.de1(c.row), s.de2(c.row), s.de4(c.row)}) {
        EXPECT_EQ(d, 0.0);
        EXPECT_TRUE(std::signbit(d));
      }
    } else {
      EXPECT_DOUBLE_EQ(s.de1(c.row), 7.0);
      EXPECT_EQ(s.de2(c.row), 0.0);
      EXPECT_FALSE(std::signbit(s.de2(c.row)));
      EXPECT_EQ(s.de4(c.row), 0.0);
    }
  }
  EXPECT_TRUE(std::filesystem::exists(tree.path() / "Data/SIMUL/FEM/tmp/Interpol.txt"));
}

TEST(SpectralDelay, LocalMaximaWithoutTheScratchFolderSayWhyAndStop) {
  Spectra s(256, 2, 0.25);
  s.row(1, {{40.3, 1.0}});
  kolva_test::TempTree tree;
  std::filesystem::remove_all(tree.path() / "Data/SIMUL/FEM/tmp");
  kolva_test::CaptureStdout out;
  EXPECT_FALSE(zupelbox::delay_spec(s.f, s.fftwav, s.fh, s.ffth, s.sc, 1, 2, s.nwf, s.de1, s.de2, s.de4, s.thick,
                                    s.t, s.p3));
  EXPECT_NE(out.finish().find("?? ./Data/SIMUL/FEM/tmp/Interpol.txt"), std::string::npos);
}

TEST(SpectralDelay, StrongestPointOfABand) {
  Spectra s(80, 2, 0.25);  // 41 points, f(j) = (j - 1)/4
  for (int j = 1; j <= s.nf; ++j) s.fftwav(2, j) = -5.0;
  s.fftwav(2, 10) = 3.0;   // 2.25 MHz
  s.fftwav(2, 20) = 4.0;   // 4.75 MHz
  s.fftwav(2, 30) = 4.0;   // 7.25 MHz, a tie
  s.fftwav(2, 25) = kNaN;  // 6.00 MHz
  struct Case {
    double minf, maxf, fondl, famp;
  } cases[] = {
      {2.0, 3.0, 2.25, 3.0},     // one positive point
      {2.25, 2.25, 2.25, 3.0},   // both bounds belong to the band
      {0.0, 10.0, 4.75, 4.0},    // the first of a tie; the NaN never wins
      {3.0, 4.0, 0.0, 0.0},      // all negative: a zero of the tail wins
      {100.0, 200.0, 0.0, 0.0},  // empty band
  };
  std::vector<std::string> names(20);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minf);
    rt::Array1<double> fondl, famp, out5;
    fondl.allocate(2);
    famp.allocate(2);
    out5.allocate(50);
    fondl.fill(-1.0);
    famp.fill(-1.0);
    zupelbox::delay_spec1(s.f, s.fftwav, s.sc, 1, 2, s.nwf, s.de1, s.de2, s.de4, s.dec, s.thick, s.t, s.p3, 2, 1, 1,
                          0.0, 0.0, names, out5, std::string(200, ' '), fondl, famp, c.minf, c.maxf);
    EXPECT_DOUBLE_EQ(fondl(2), c.fondl);
    EXPECT_DOUBLE_EQ(famp(2), c.famp);
    EXPECT_DOUBLE_EQ(fondl(1), -1.0);
  }
}

// The numbers of every line of a text; an empty line gives no numbers.
std::vector<std::vector<double>> numbers_of_lines(const std::string& text) {
  std::vector<std::vector<double>> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::vector<double> v;
    double x;
    while (l >> x) v.push_back(x);
    out.push_back(v);
  }
  return out;
}

TEST(SpectralDelay, ResonanceCombKeepsThePeaksFromTheSecondOnAndExtrapolatesShortSeries) {
  // The thickness resonances n v/(2e) of 3 mm steel at 20 C, in MHz.
  const double f0 = plate_echo::dirmatprop_velocity() / (2.0 * plate_echo::kThicknessMm);
  const double df = 0.05;
  Spectra s(1024, 3, df);  // 0 .. 25.6 MHz
  std::vector<Peak> comb;
  for (int n = 1; n <= 12; ++n) comb.push_back({n * f0 / df + 1.0 + 0.3, 1.0 / n});
  s.row(2, comb, 2.0);
  s.thick.fill(0.003);
  s.t.fill(20.0);
  struct Case {
    double fcut, hcut;
    int retained;              // peaks kept by the spacing filter (from the second found on)
    int peak_lines, extra;     // lines of retained peaks, extrapolated lines
  } cases[] = {
      {0.5, 9.5, 8, 7, 0},  // peaks 1..9 found, 2..9 kept
      {0.5, 3.5, 2, 1, 2},  // peaks 1..3: one written, two extrapolated
      {0.5, 2.5, 1, 0, 0},  // peaks 1..2: one kept, nothing written
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hcut);
    kolva_test::TempTree tree;
    s.fh.fill(0.0);
    s.ffth.fill(0.0);
    rt::Array1<double> out5;
    out5.allocate(50);
    std::vector<std::string> names(20);
    ASSERT_TRUE(rt::open_unit(31, tree.path() / "peaks.txt"));
    zupelbox::delay_spec2(s.f, s.fftwav, s.fh, s.ffth, s.sc, 1, 3, s.nwf, s.de1, s.de2, s.de4, s.dec, s.thick, s.t,
                          s.p3, 2, 1, 1, c.fcut, c.hcut, names, out5, 31);
    rt::close_unit(31);
    const int found = static_cast<int>(std::floor(c.hcut / f0));
    for (int n = 1; n <= found; ++n) EXPECT_NEAR(s.fh(2, n), n * f0, 1.5 * df) << n;  // the turn of a two-point slope
    EXPECT_EQ(s.fh(2, found + 1), 0.0);
    for (int k = 1; k <= c.retained; ++k) EXPECT_DOUBLE_EQ(out5(k), s.ffth(2, k + 1)) << k;
    EXPECT_EQ(out5(c.retained + 1), 0.0);
    const auto lines = numbers_of_lines(tree.read("peaks.txt"));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.peak_lines + c.extra + 2));
    for (int i = 0; i < c.peak_lines; ++i) {
      ASSERT_EQ(lines[i].size(), 3u);
      EXPECT_EQ(lines[i][0], i + 2);
      EXPECT_NEAR(lines[i][1], s.fh(2, i + 3), 1e-5);
    }
    if (c.extra == 2) {
      const float p = static_cast<float>(s.fh(2, 3)) * 0.0001f;
      EXPECT_EQ(lines[1][0], 3);
      EXPECT_NEAR(lines[1][1], 3.0f * p, 1e-7);
      EXPECT_EQ(lines[2][0], 4);
      EXPECT_NEAR(lines[2][2], s.ffth(2, 3), 1e-6);
    }
    EXPECT_TRUE(lines[lines.size() - 1].empty());
    EXPECT_TRUE(lines[lines.size() - 2].empty());
  }
}

}  // namespace
