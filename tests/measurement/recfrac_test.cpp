// Recrystallised fraction of a synthetic isothermal hold against an
// independent numpy trapezoid of the same integral, its result table and
// refusals; the cleaning of jumps from the delay series.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/path_first.h"
#include "common/test_tree.h"
#include "core/format.h"
#include "core/process.h"
#include "heat_cool_measurement.h"
#include "measurement/zupelbox_recfrac.h"

namespace {

namespace fs = std::filesystem;
using zupelbox::FileTable;

// 200 waveforms every 0.5 s at 900 C: 5800 m/s, falling to 5780 m/s over
// 10..20 s, rising to 5830 m/s over 20..60 s, then a slow drift.
double hold_velocity(double s) {
  // The pieces meet at their joints, so the series has no step of its own: both sides give 5800 at
  // 10 s and 5780 at 20 s, and 5780 + 1.25 * 40 = 5830 at 60 s.
  if (s <= 10) return 5800.0;
  if (s <= 20) return 5800.0 - 2.0 * (s - 10);
  if (s <= 60) return 5780.0 + 1.25 * (s - 20);
  return 5830.0 + 0.02 * (s - 60);
}

// Everything recfrac takes from memory and from disk for that hold. rfrac starts at -5, a value no
// fraction can have, so a test can tell whether it was written. The file names in fil are relative
// to the tree, which is built before them and removed after them.
struct Hold {
  kolva_test::TempTree tree;
  FileTable fil;
  rt::Array1<double> ti, t, hve, rfrac, wf;
  Hold() {
    for (auto* a : {&ti, &t, &hve, &rfrac, &wf}) a->allocate(200);
    for (int i = 1; i <= 200; ++i) {
      // Waveform i is at 0.5 * i s, so the last one, 200, is at 100 s. The arrays hold kelvin and
      // m/s, while the table written below holds Celsius and mm/us (5800 becomes 5.8).
      ti(i) = 0.5 * i, t(i) = 900.0 + 273.0, hve(i) = hold_velocity(ti(i)), rfrac(i) = -5.0, wf(i) = i;
    }
    fil(2) = "hold.txt";
    fil(4) = "Zupel/analysis/ascan/hold/IN_hold.txt";
    fil(16) = "hold";
    std::string in = "Time Temperature(C) Waveform# Delay(us) Amplitude Velocity(mm_us) HVE(mm_us)\n";
    for (int i = 1; i <= 200; ++i)
      in += rt::list(ti(i), 900.0, i, 1.0, 1.0, hve(i) / 1000, hve(i) / 1000) + "\n";
    tree.write(fil(4), in);
    tree.write("Zupel/analysis/ascan/hold/Recfracinput.txt", "notes\n");
    fs::create_directories(tree.path() / "Zupel/analysis/Zupel_init/hold");
    tree.write("stub/kate", "#!/bin/sh\nexit 0\n");
    fs::permissions(tree.path() / "stub/kate", fs::perms::owner_all);
  }
};

// Cumulative trapezoid of 1 - vnorm over the times, by numpy, normalised by
// its final value; empty when no python with numpy is found.
std::vector<double> numpy_deficit(const std::vector<double>& time, const std::vector<double>& vnorm) {
  // The values go into the program text with 18 significant digits, enough for numpy to read back
  // the same doubles. The comma left after the last value is legal in a Python list.
  std::string prog = "import numpy as np\nt=np.array([";
  for (double x : time) prog += rt::fmt("(ES25.17E3,',',$)", x);
  prog += "])\nv=np.array([";
  for (double x : vnorm) prog += rt::fmt("(ES25.17E3,',',$)", x);
  prog +=
      "])\nd=np.array([np.trapz(1-v[:k+1],t[:k+1]) for k in range(len(t))])\n"
      "print(' '.join(repr(float(x)) for x in d/d[-1]))\n";
  // A nonzero exit status, as from a failed numpy import, moves on to the next interpreter; only
  // if both fail is the result empty.
  for (const char* py : {"python3", "/usr/bin/python3"}) {
    int st = 0;
    const std::string out = rt::run_capture({py, "-c", prog}, &st);
    if (st == 0) return kolva_test::numbers(out.substr(0, out.find('\n')));
  }
  return {};
}

TEST(RecrystallisedFractionConsole, SyntheticHoldAgainstNumpy) {
  Hold h;
  kolva_test::PathFirst stub(h.tree.path() / "stub");
  const std::string rec = "Zupel/analysis/Zupel_init/hold/REC_FRAC_hold.txt";
  heat_cool::Figures fig(h.tree.path() / "gp", (h.tree.path() / rec).string(), "plotcalcul64");
  bool ok = false;
  // The answers are T0, TMIN, T1 and T2 in seconds. Each picks the first waveform strictly later
  // than it: waveform 20 is at exactly 10.0 s, so T0 = 10 gives 21, and in the same way 95 gives
  // 191.
  const std::string out = kolva_test::run_fed(
      "10 20 65 95\n", [&] { ok = zupelbox::recfrac(h.fil, h.ti, h.t, h.rfrac, h.hve, 200, h.wf); });
  ASSERT_TRUE(ok) << out;
  EXPECT_NE(out.find(" T0   TMIN    T1   T2 "), std::string::npos);
  // a = 21 (10.5 s), b = 41, c = 131, d = 191: 170 rows.
  const int a = 21, b = 41, c = 131, d = 191;
  // The table is written twice. The first writing already has the full header, but its rows hold
  // six numbers; the seventh, the fraction, is there only in the final file read below.
  const auto first = kolva_test::split_lines(fig.snap(0));
  ASSERT_EQ(first.size(), 171u) << "the first writing, before the end fit";
  EXPECT_EQ(first[0], " WAVEFORM  TIME  TEMPERATURE  VEL VNORM INT FRACTION");
  EXPECT_EQ(kolva_test::numbers(first[1]).size(), 6u);
  const auto lines = kolva_test::split_lines(h.tree.read(rec));
  ASSERT_EQ(lines.size(), 171u);
  EXPECT_EQ(lines[0], first[0]);
  std::vector<double> time, vnorm, frac;
  for (int k = 1; k <= d - a; ++k) {
    const auto v = kolva_test::numbers(lines[static_cast<std::size_t>(k)]);
    ASSERT_EQ(v.size(), 7u) << k;
    // The number in the first column is one above the index of the data beside it: row 1 says 22
    // and holds time 0, temperature and velocity of waveform 21.
    ASSERT_EQ(v[0], a + k) << k;
    const int i = a + k - 1;
    ASSERT_NEAR(v[1], h.ti(i) - h.ti(a), 1e-12);
    ASSERT_NEAR(v[2], 900.0, 1e-9);
    ASSERT_EQ(v[3], h.hve(i));
    time.push_back(v[1]);
    frac.push_back(v[6]);
    // The normalisation with the true drift line instead of the fitted one.
    const double vmin = h.hve(b), v0 = h.hve(a), v1 = h.hve(c);
    // Falls from 1 at a to 0 at b, climbs back to 1 at c, then stays near 1 as the ratio to the
    // drift line. Waveform 31 (15.5 s, 5789 m/s) gives (5789 - 5780.625) / (5799 - 5780.625) =
    // 0.456. The tolerance below leaves room for the fitted line differing from the true one.
    vnorm.push_back(i < b   ? (h.hve(i) - vmin) / (v0 - vmin)
                    : i < c ? (h.hve(i) - vmin) / (v1 - vmin)
                            : h.hve(i) / hold_velocity(h.ti(i)));
    ASSERT_NEAR(v[4], vnorm.back(), 2e-4) << k;
  }
  const std::vector<double> want = numpy_deficit(time, vnorm);
  // The skip leaves the test here, so without numpy the rfrac rule further down is not checked
  // either.
  if (want.empty()) GTEST_SKIP() << "no python with numpy";
  ASSERT_EQ(want.size(), frac.size());
  for (std::size_t k = 0; k < frac.size(); ++k) EXPECT_NEAR(frac[k], want[k], 0.02) << "row " << k + 1;
  // rfrac by the rule: 0 up to a, the fraction of row i - a before d, 1 from d.
  for (int i = 1; i <= 200; ++i) {
    // Waveform 22 takes frac[0], the row computed from the data of waveform 21. Waveform 190 takes
    // frac[168], and the last row, frac[169], is not used because rfrac is 1 from d on.
    if (i <= a) ASSERT_EQ(h.rfrac(i), 0.0) << i;
    else if (i < d) ASSERT_EQ(h.rfrac(i), frac[static_cast<std::size_t>(i - a - 1)]) << i;
    else ASSERT_EQ(h.rfrac(i), 1.0) << i;
  }
}

// Each refusal must print its own line, return false, leave rfrac as it was and create no result
// file. In the first case T2 = 100 s equals the time of waveform 200, and equal is not later.
TEST(RecrystallisedFractionConsole, RefusalsWriteNothing) {
  struct Case {
    const char* what;
    const char* input;
    bool folder;
    const char* line;
  } cases[] = {
      {"T2 at the last waveform", "10 20 65 100\n", true, " ?? No waveform later than T2 =     100.000 s"},
      {"end of input", "", true, " End of input: no recrystallized fraction"},
      {"no result folder", "10 20 65 95\n", false,
       " ?? The result folder ./Zupel/analysis/Zupel_init/hold does not exist"},
  };
  for (const auto& c : cases) {
    Hold h;
    kolva_test::PathFirst stub(h.tree.path() / "stub");
    heat_cool::Figures fig(h.tree.path() / "gp");
    // Hold has just made this folder, so it has to be taken away after the fixture is built and
    // before recfrac runs.
    if (!c.folder) fs::remove_all(h.tree.path() / "Zupel/analysis/Zupel_init/hold");
    bool ok = true;
    const std::string out = kolva_test::run_fed(
        c.input, [&] { ok = zupelbox::recfrac(h.fil, h.ti, h.t, h.rfrac, h.hve, 200, h.wf); });
    EXPECT_FALSE(ok) << c.what;
    EXPECT_NE(out.find(c.line), std::string::npos) << c.what << "\n" << out;
    for (int i = 1; i <= 200; ++i) ASSERT_EQ(h.rfrac(i), -5.0) << c.what;
    EXPECT_FALSE(fs::exists(h.tree.path() / "Zupel/analysis/Zupel_init/hold/REC_FRAC_hold.txt")) << c.what;
  }
}

TEST(DelayCleaning, TwoJumpsReplaced) {
  kolva_test::TempTree tree;
  heat_cool::Figures fig(tree.path() / "gp");
  rt::Array1<double> ti, t, de;
  for (auto* a : {&ti, &t, &de}) a->allocate(40);
  // The clean delays rise by 1e-4 per 2 s, a quotient of 5e-5, far below the limit of 0.01 typed
  // later.
  for (int i = 1; i <= 40; ++i) ti(i) = 2.0 * i, t(i) = 1000.0 + i, de(i) = 1.0 + 1e-4 * i;
  // The centred quotient at 12 does not contain de(12) and stays at 5e-5; the jump shows at its
  // neighbours 11 and 13, as about 0.5 / 4 = 0.125. The one at 30 gives about 0.075 in the same
  // way.
  de(12) += 0.5;
  de(30) -= 0.3;
  const rt::Array1<double> raw = de;
  const std::string out = kolva_test::run_fed("0.01\n", [&] { zupelbox::cleaningvel(ti, t, de, 40); });
  EXPECT_NE(out.find(" >> Indicate limiting differential value on delay \n  about 1e-3 < F < 1e-2\n"),
            std::string::npos)
      << out;
  for (int i = 1; i <= 40; ++i) {
    // A jump is replaced by the delay of the waveform before it, and the neighbours whose
    // quotients it disturbed must stay untouched.
    if (i == 12) EXPECT_EQ(de(i), raw(11));
    else if (i == 30) EXPECT_EQ(de(i), raw(29));
    else EXPECT_EQ(de(i), raw(i)) << i;
  }
  // Rows of waveforms 2 .. 39 with the centred quotient of the raw delays.
  const auto lines = kolva_test::split_lines(tree.read("Zupel/analysis/BandWidth/Clean_temp.txt"));
  // The file has no header and starts at waveform 2, so waveform i is on lines[i - 2]. The two end
  // waveforms lack a neighbour and have no row.
  ASSERT_EQ(lines.size(), 38u);
  EXPECT_EQ(lines[10],
            rt::list(12, ti(12), t(12), raw(12), std::abs((raw(13) - raw(11)) / (ti(13) - ti(11)))));
  EXPECT_EQ(lines[0], rt::list(2, ti(2), t(2), raw(2), std::abs((raw(3) - raw(1)) / (ti(3) - ti(1)))));

  // A quotient equal to the limit keeps the delay; end of input keeps all.
  for (auto* a : {&ti, &de}) a->fill(0.0);
  // Only the first 5 of the 40 elements are used from here on. 0.5 / 2 = 0.25 is exact in binary,
  // so the comparison with the typed 0.25 is a true equality and not a matter of rounding.
  for (int i = 1; i <= 5; ++i) ti(i) = i, de(i) = 0.0;
  de(3) = 0.5;  // quotient (de(3) - de(1)) / 2 = 0.25
  (void)kolva_test::run_fed("0.25\n", [&] { zupelbox::cleaningvel(ti, t, de, 5); });
  EXPECT_EQ(de(3), 0.5);
  const std::string end = kolva_test::run_fed("", [&] { zupelbox::cleaningvel(ti, t, de, 5); });
  EXPECT_NE(end.find(" End of input: the delays are left as they are"), std::string::npos);
  EXPECT_EQ(de(3), 0.5);
}

}  // namespace
