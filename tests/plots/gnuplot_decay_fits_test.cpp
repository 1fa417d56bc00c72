// Echo-decay fits with real gnuplot on echo tables of known decay constant
// and echo spacing: the single fit with its curve, the batch fits matched to
// their waveforms by block index (also when one block stops gnuplot), and the
// echo-count and display switches.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/array.h"
#include "core/format.h"
#include "core/scratch.h"
#include "plots/gnuplot_decay_fits.h"
#include "plots/gnuplot_readback.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::TempTree;

// One waveform's echoes: n echoes spaced dt us from dt on, amplitudes
// normalised to the first echo decaying with tau us.
struct Echoes {
  int n;
  double dt, tau;
  double time(int k) const { return k * dt; }
  double ratio(int k) const { return std::exp(-(time(k) - time(1)) / tau); }
};

// Rows " wf k t ratio" as the echo-gate kernel writes them, then the two
// blank lines that end a block. degenerate: every number 0 (the fits stop
// gnuplot on a singular matrix).
std::string block(int wf, const Echoes& e, bool degenerate = false) {
  std::string s;
  for (int k = 1; k <= e.n; ++k) {
    if (degenerate) s += rt::list(wf, 0, 0.0, 0.0) + "\n";
    else s += rt::list(wf, k, e.time(k), e.ratio(k)) + "\n";
  }
  return s + "  \n  \n";
}

struct State {
  rt::Array1<double> t1, t2, t1e, t2e, dd, amp, xfit, yfit, x, y;
  rt::Array1<int> n;
  explicit State(int nwf) {
    for (auto* a : {&t1, &t2, &t1e, &t2e, &dd, &amp}) a->allocate(nwf), a->fill(-7.0);
    n.allocate(nwf);
    xfit.allocate(100), yfit.allocate(100), x.allocate(10), y.allocate(10);
    xfit.fill(-7.0), yfit.fill(-7.0);
  }
};

TEST(DecayFits, SingleFitGivesDecayConstantSpacingAndCurve) {
  TempTree tree;
  const Echoes e{6, 1.017, 4.0};
  const std::string table = rt::scratch("tmp/exp_decay_single.txt");
  tree.write(table, block(3, e));
  State s(4);
  s.n(3) = e.n;
  for (int k = 1; k <= e.n; ++k) s.x(k) = e.time(k), s.y(k) = -0.2 * e.ratio(k);
  gnuplot::gnu_fit_decay_single(table, 3, s.t1, s.t2, s.n, s.t1e, s.t2e, s.xfit, s.yfit, s.x, s.amp, s.dd,
                                s.y, 1);
  EXPECT_NEAR(s.t2(3), 4.0, 0.04);
  EXPECT_NEAR(s.dd(3), 1.017, 0.01017);
  // a4 = exp(t1/tau): the fitted curve passes through the first echo.
  EXPECT_NEAR(s.t1(3), std::exp(1.017 / 4.0), 0.01 * std::exp(1.017 / 4.0));
  EXPECT_GE(s.t1e(3), 0.0);
  EXPECT_NEAR(s.xfit(1), e.time(1) + 5 * 1.017 / 100, 1e-12);
  EXPECT_NEAR(s.xfit(100), e.time(6), 1e-12);
  for (int i : {1, 50, 100})
    EXPECT_NEAR(s.yfit(i), 0.2 * std::exp(-(s.xfit(i) - e.time(1)) / 4.0), 0.002) << i;
  EXPECT_EQ(s.t1(1), -7.0);  // other waveforms untouched
}

TEST(DecayFits, EchoCountAndDisplaySwitch) {
  TempTree tree;
  const std::string table = rt::scratch("tmp/exp_decay_single.txt");
  State s(1);
  s.x(1) = 1.0, s.y(1) = 0.3;
  // Three echoes: fitted, but the curve needs four.
  const Echoes three{3, 1.017, 4.0};
  tree.write(table, block(1, three));
  s.n(1) = 3;
  gnuplot::gnu_fit_decay_single(table, 1, s.t1, s.t2, s.n, s.t1e, s.t2e, s.xfit, s.yfit, s.x, s.amp, s.dd,
                                s.y, 1);
  EXPECT_NEAR(s.t2(1), 4.0, 0.04);
  EXPECT_NEAR(s.dd(1), 1.017, 0.01);
  EXPECT_EQ(s.xfit(1), -7.0);
  EXPECT_EQ(s.yfit(100), -7.0);
  // Two echoes: no fit, zeros; the errors keep their values.
  s.n(1) = 2;
  s.t1e(1) = -3.0;
  gnuplot::gnu_fit_decay_single(table, 1, s.t1, s.t2, s.n, s.t1e, s.t2e, s.xfit, s.yfit, s.x, s.amp, s.dd,
                                s.y, 1);
  EXPECT_EQ(s.t1(1), 0.0);
  EXPECT_EQ(s.t2(1), 0.0);
  EXPECT_EQ(s.dd(1), 0.0);
  EXPECT_EQ(s.t1e(1), -3.0);
  // Display off: zeros, and no script is written.
  fs::remove(gnuplot::decay_single_script);
  s.n(1) = 3;
  s.t1(1) = s.t2(1) = s.dd(1) = 5.0;
  gnuplot::gnu_fit_decay_single(table, 1, s.t1, s.t2, s.n, s.t1e, s.t2e, s.xfit, s.yfit, s.x, s.amp, s.dd,
                                s.y, 0);
  EXPECT_EQ(s.t1(1) + s.t2(1) + s.dd(1), 0.0);
  EXPECT_FALSE(fs::exists(gnuplot::decay_single_script));

  // Batch: waveform 2 has three echoes (spacing only), waveform 3 two (no
  // fit); display off zeroes the range without running.
  const Echoes four{4, 0.9, 2.5};
  tree.write(rt::scratch("tmp/exp_decay_batch.txt"),
             block(1, four) + block(2, three) + block(3, {2, 1.0, 1.0}));
  State b(3);
  b.n(1) = 4, b.n(2) = 3, b.n(3) = 2;
  gnuplot::gnu_fit_decay(rt::scratch("tmp/exp_decay_batch.txt"), 1, 3, b.t1, b.t2, b.n, b.t1e, b.t2e, b.amp,
                         b.dd, b.y, 1);
  EXPECT_NEAR(b.t2(1), 2.5, 0.025);
  EXPECT_NEAR(b.dd(1), 0.9, 0.009);
  EXPECT_EQ(b.t1(2), 0.0);
  EXPECT_EQ(b.t2(2), 0.0);
  EXPECT_NEAR(b.dd(2), 1.017, 0.01);
  EXPECT_EQ(b.t1(3) + b.t2(3) + b.dd(3), 0.0);
  gnuplot::gnu_fit_decay(rt::scratch("tmp/exp_decay_batch.txt"), 1, 3, b.t1, b.t2, b.n, b.t1e, b.t2e, b.amp,
                         b.dd, b.y, 0);
  EXPECT_EQ(b.t1(1) + b.t2(1) + b.dd(1) + b.dd(2), 0.0);
}

TEST(DecayFits, BatchBlockThatStopsGnuplotCostsOnlyItsOwnWaveform) {
  TempTree tree;
  // Waveforms 5..9; waveform 7's block is all zeros, on which both fits stop
  // gnuplot. Its earlier results must not survive either: the result files
  // hold lines for block 2 from an earlier run.
  const std::vector<Echoes> e = {{6, 1.017, 4.0}, {5, 1.2, 3.0}, {6, 1.0, 1.0}, {4, 0.8, 6.0}, {7, 1.5, 9.0}};
  std::string text;
  for (int k = 0; k < 5; ++k) text += block(5 + k, e[k], k == 2);
  const std::string table = rt::scratch("tmp/exp_decay_batch.txt");
  tree.write(table, text);
  tree.write(table + ".out", " 9 9 9 9 2\n");
  tree.write(table + ".out2", " 9 9 2\n");
  State s(10);
  for (int k = 0; k < 5; ++k) s.n(5 + k) = e[k].n;
  gnuplot::gnu_fit_decay(table, 5, 9, s.t1, s.t2, s.n, s.t1e, s.t2e, s.amp, s.dd, s.y, 1);
  for (int k : {0, 1, 3, 4}) {
    const int wf = 5 + k;
    EXPECT_NEAR(s.t2(wf), e[k].tau, 0.01 * e[k].tau) << wf;
    EXPECT_NEAR(s.t1(wf), std::exp(e[k].dt / e[k].tau), 0.01 * std::exp(e[k].dt / e[k].tau)) << wf;
    EXPECT_NEAR(s.dd(wf), e[k].dt, 0.01 * e[k].dt) << wf;
  }
  EXPECT_EQ(s.t1(7), 0.0);
  EXPECT_EQ(s.t2(7), 0.0);
  EXPECT_EQ(s.dd(7), 0.0);
  EXPECT_EQ(s.t1(4), -7.0);  // outside the range
  EXPECT_EQ(s.t1(10), -7.0);
  // Every fitted block's line, with its index last.
  const gnuplot::PrintFile out = gnuplot::read_print_file(table + ".out");
  ASSERT_EQ(out.lines.size(), 4u);
  std::vector<double> idx;
  for (const auto& l : out.lines) idx.push_back(l.back());
  EXPECT_EQ(idx, (std::vector<double>{0, 1, 3, 4}));
  EXPECT_EQ(gnuplot::read_print_file(table + ".out2").lines.size(), 4u);
}

}  // namespace
