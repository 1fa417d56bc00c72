// The per-waveform fit script with real gnuplot on a data table of known
// content: two exponentially decaying spectra whose ratio follows
// a + b*f**3 over the path, and a Gaussian correlation peak. A table of the
// switch combinations checks what each section gives back, including the
// results when a fit stops gnuplot.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "common/test_tree.h"
#include "core/array.h"
#include "core/format.h"
#include "core/scratch.h"
#include "plots/gnuplot_waveform_fit.h"

namespace {

using kolva_test::TempTree;

constexpr double kA = 0.02, kB = 1.5e-4;              // law of the spectral ratio, dB/mm and dB/mm/MHz^3
constexpr double kAmp = 3.0, kDecay = 8.0;            // first spectrum 3 exp(-f/8)
constexpr double kGain = 1.25;                        // gfunc
constexpr double kPa = 0.05, kPw = 0.1, kPc = 1.013;  // Gaussian peak aa, ww, xxc (us)
constexpr double kThick = 0.003;                      // m

double spectrum1(double f) { return kAmp * std::exp(-f / kDecay); }
// Second spectrum such that gfunc*A2/A1 loses a + b f^3 dB per mm of path.
double spectrum2(double f, double path_mm) {
  return spectrum1(f) * std::pow(10.0, -(kA + kB * f * f * f) * path_mm / 20.0) / kGain;
}
double peak(double t) {
  return kPa * std::sqrt(2 / std::numbers::pi) / kPw * std::exp(-2 * std::pow((t - kPc) / kPw, 2));
}

// Interpol5 layout: f A1 A2 t corr; 10 band rows (5..14 MHz), 9 peak samples
// (flat: all far from the start centre, where the model and its derivatives
// vanish and the peak fit stops gnuplot on a singular matrix).
void write_table(const TempTree& tree, double path_mm, bool flat_peak) {
  std::string s;
  for (int r = 0; r < 10; ++r) {
    const double f = 5.0 + r, t = flat_peak ? 5.0 : 0.93 + 0.02 * r;
    s += rt::list(f, spectrum1(f), spectrum2(f, path_mm), t, flat_peak ? 0.0 : peak(t)) + "\n";
  }
  tree.write(rt::scratch("tmp/Interpol5.txt"), s);
}

struct Fit {
  gnuplot::FitFiles ff;
  rt::Array1<double> out5, hcut, de1, de2, de4, thick, dec, out1, out2, delay, gaux, fa, amprat, vel, bp,
      bp_c, bp_err, delay_err, lcut_2;
  rt::Array2<double> p3, sout1, sout2;
  gnuplot::Triple w, x, a, y;
  double gxc = 1.0;
  Fit() {
    ff(5) = rt::scratch("tmp/fitlog2.txt");
    ff(6) = rt::scratch("tmp/Interpol5.txt");
    ff(8) = rt::scratch("tmp/fitlog7.txt");
    for (auto* v : {&out5, &hcut, &de1, &de2, &de4, &thick, &dec, &out1, &out2, &delay, &fa, &vel, &bp, &bp_c,
                    &bp_err, &delay_err, &lcut_2})
      v->allocate(2), v->fill(-7.0);
    gaux.allocate(9), gaux.fill(-7.0);
    amprat.allocate(33), amprat.fill(-7.0);
    p3.allocate(2, 3), sout1.allocate(100, 2), sout2.allocate(100, 2);
    p3.fill(-7.0), sout1.fill(-7.0), sout2.fill(-7.0);
    hcut(2) = 14.0, thick(2) = kThick;
  }
  void run(int n8, int n6, int imet, int i_fit9, double max_amp_rat) {
    gnuplot::gnuconfig92z(ff, out5, 5.0, hcut, 1, 2, 2, de1, de2, de4, p3, thick, dec, 64, out1, out2, n8, n6,
                          delay, w, x, gaux, a, fa, amprat, y, imet, 2, vel, gxc, bp, bp_c, "", 2.0, sout1,
                          sout2, bp_err, delay_err, lcut_2, i_fit9, max_amp_rat, kGain, 0.5, 0.0);
  }
};

struct Case {
  const char* what;
  int n8, n6, imet, i_fit9;
  double max_amp_rat;
  bool flat_peak;
  enum { Fitted, Start, Zero, Lost } decays, peak_fit, law;
};

TEST(WaveformFitScript, SectionsGiveTheirResults) {
  const Case cases[] = {
      {"decays, peak and law, two echoes", 10, 9, 1, 1, 1.0, false, Case::Fitted, Case::Fitted, Case::Fitted},
      {"no decay fits, reference method", 10, 9, 2, 0, 1.0, false, Case::Start, Case::Fitted, Case::Fitted},
      {"decays with too few peak samples", 10, 5, 1, 1, 1.0, false, Case::Fitted, Case::Start, Case::Fitted},
      {"no fits at all", 10, 1, 1, 0, 1.0, false, Case::Start, Case::Start, Case::Fitted},
      {"no band rows", 0, 9, 1, 1, 1.0, false, Case::Zero, Case::Zero, Case::Zero},
      {"no attenuation normaliser", 10, 9, 1, 0, 0.0, false, Case::Start, Case::Fitted, Case::Zero},
      {"peak fit stops gnuplot", 10, 9, 1, 1, 1.0, true, Case::Lost, Case::Lost, Case::Lost},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempTree tree;
    const double path_mm = c.imet == 2 ? 2 * 2 * kThick * 1e3 : 2 * kThick * 1e3;
    write_table(tree, path_mm, c.flat_peak);
    // Results of an earlier waveform that must not be read as this one's.
    tree.write(rt::scratch("tmp/fitlog2.txt"), " 1 1 1\n 1 1 1\n 1 1 1 1\n");
    tree.write(rt::scratch("tmp/fitlog7.txt"), " 1 1 1 1\n");
    tree.write(rt::scratch("tmp/tmp_ampspec1.txt"), " 1 1\n");
    Fit r;
    // A start near the peak for the fits; elsewhere one raised to 0.001.
    const bool raised = c.peak_fit == Case::Start || c.peak_fit == Case::Zero;
    r.gxc = raised ? -0.0005 : 1.0;
    r.run(c.n8, c.n6, c.imet, c.i_fit9, c.max_amp_rat);
    EXPECT_EQ(r.gxc, raised ? 0.001 : 1.0);
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(std::isnan(r.p3(2, k)));
    EXPECT_TRUE(std::isnan(r.de1(2)) && std::isnan(r.de2(2)) && std::isnan(r.de4(2)) && std::isnan(r.dec(2)));

    switch (c.decays) {
      case Case::Fitted:
        EXPECT_NEAR(r.w(1), kAmp, 1e-3);
        EXPECT_NEAR(r.w(2), kDecay, 1e-3);
        EXPECT_EQ(r.w(3), 10.0);
        // The second spectrum is no pure exponential: only that it was fitted.
        EXPECT_EQ(r.x(3), 10.0);
        EXPECT_NE(r.x(2), 10.0);
        break;
      case Case::Start:
        EXPECT_EQ(r.w(1), 2.0);
        EXPECT_EQ(r.w(2), 10.0);
        EXPECT_EQ(r.x(1), 2.0);
        EXPECT_EQ(r.x(2), 10.0);
        break;
      case Case::Zero:
        EXPECT_EQ(r.w(1) + r.w(2) + r.w(3), 0.0);
        EXPECT_EQ(r.x(1), 10.0);
        EXPECT_EQ(r.x(2) + r.x(3), 0.0);
        break;
      case Case::Lost: EXPECT_TRUE(std::isnan(r.w(1)) && std::isnan(r.x(2))); break;
    }
    if (c.n8 > 0) {  // the tables come before the peak fit
      // Spline of the first spectrum over the band 5..14 MHz.
      EXPECT_NEAR(r.sout1(1, 1), 5.0, 1e-6);
      EXPECT_NEAR(r.sout1(100, 1), 14.0, 1e-6);
      EXPECT_NEAR(r.sout1(50, 2), spectrum1(r.sout1(50, 1)), 1e-3);
      EXPECT_NEAR(r.sout2(100, 2), kGain * spectrum2(14.0, path_mm), 1e-3);
    } else {
      EXPECT_EQ(r.sout1(1, 1), 0.0);  // no table written: 0, not an earlier table
    }

    switch (c.peak_fit) {
      case Case::Fitted:
        EXPECT_NEAR(r.delay(2), kPc, 1e-4);
        EXPECT_NEAR(r.a(1), kPa, 1e-4);
        EXPECT_NEAR(r.a(2), kPw, 1e-4);
        EXPECT_GE(r.delay_err(2), 0.0);
        EXPECT_LT(r.delay_err(2), 1e-4);
        break;
      case Case::Start:
        EXPECT_EQ(r.delay(2), 0.001);
        EXPECT_EQ(r.delay_err(2), 0.0);
        EXPECT_EQ(r.a(1), 0.03);
        EXPECT_EQ(r.a(2), 0.08);
        break;
      case Case::Zero:
        EXPECT_EQ(r.delay(2), 0.0);
        EXPECT_EQ(r.delay_err(2), 0.0);
        EXPECT_EQ(r.a(1) + r.a(2), 0.0);
        break;
      case Case::Lost:
        EXPECT_TRUE(std::isnan(r.delay(2)) && std::isnan(r.a(1)) && std::isnan(r.a(2)));
        EXPECT_EQ(r.delay_err(2), -7.0);  // kept
        EXPECT_TRUE(std::isnan(r.amprat(1)) && std::isnan(r.amprat(33)));
        EXPECT_TRUE(std::isnan(r.gaux(1)) && std::isnan(r.gaux(9)));
        break;
    }
    if (c.peak_fit != Case::Lost) {
      EXPECT_EQ(r.amprat(1), -7.0);
    }

    switch (c.law) {
      case Case::Fitted:
        EXPECT_NEAR(r.y(1), kA, 1e-6);
        EXPECT_NEAR(r.bp(2), kB, 1e-9);
        EXPECT_NEAR(r.bp_c(2), kB + 0.5, 1e-9);
        EXPECT_LT(std::fabs(r.bp_err(2)), 1e-9);
        break;
      case Case::Zero:
        EXPECT_EQ(r.bp(2), 0.0);
        EXPECT_EQ(r.bp_c(2), 0.5);
        EXPECT_EQ(r.bp_err(2), 0.0);
        break;
      default:
        EXPECT_TRUE(std::isnan(r.y(1)) && std::isnan(r.bp(2)) && std::isnan(r.bp_c(2)) &&
                    std::isnan(r.bp_err(2)));
        break;
    }
  }
}

}  // namespace
