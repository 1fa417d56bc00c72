// Phase fractions over a whole test: the dilatation lever rule on the example
// heat-and-cool cycle (known expansion coefficients and austenite fraction),
// the velocity lever rule on the generator's velocity series, the
// recrystallised fraction of a velocity rise of known shape, and the
// transformation reports byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/format.h"
#include "core/scratch.h"
#include "example_data/example_data.h"
#include "measurement/zupelbox_fractions.h"
#include "measurement/zupelbox_simulator.h"
#include "example_folders.h"
#include "small_helpers.h"

namespace {

namespace fs = std::filesystem;
namespace ex = example_data;
using zupelbox::FileTable;
using zupelbox::Four;
using zupelbox::NameTable;

using example_folders::kHeatCool;

using measurement_test::array_of;

// ---------------------------------------------------------------------------
// Dilatation.

struct Dilatation {
  int nwf = 0, coldil = 0, coltim = 0, tgle = 0, err = 0, tc = 0;
  rt::Array1<double> timeg, temp, dill, ftrans;
};

Dilatation read_cycle(const std::string& sim, const std::string& trig) {
  Dilatation d;
  FileTable fil;
  zupelbox::defgleeblecol2(NameTable{}, sim, trig, d.nwf, d.timeg, d.temp, d.dill, d.ftrans, fil, d.coldil,
                           d.coltim, d.tgle, 0, d.err, d.tc);
  return d;
}

struct FracRun {
  int qw = 0;
  Four clem{-9, -9, -9, -9}, absi{-9, -9, -9, -9}, tg{-9, -9, -9, -9};
  std::string console;
};

FracRun run_frac(Dilatation& d, const std::array<double, 8>& s, double eid = 0.010) {
  FracRun r;
  FileTable fil;
  fil(13) = "must stay";
  kolva_test::CaptureStdout cap;
  zupelbox::frac_trans4(fil, d.dill, d.timeg, d.temp, d.ftrans, d.nwf, d.coldil, d.coltim, d.tgle, r.qw, eid,
                        r.clem, r.absi, 0, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], r.tg);
  r.console = cap.finish();
  EXPECT_EQ(fil(14), rt::scratch("tmp/temp.txt"));
  EXPECT_EQ(fil(13), "must stay");
  return r;
}

constexpr std::array<double, 8> kWindows{200, 600, 900, 980, 200, 500, 750, 950};

// Known low-temperature-phase fraction of row i of the simulator table.
double known_ferrite(const Dilatation& d, int i) {
  const double t = d.timeg(i);
  return 1.0 - ex::austenite_fraction(ex::cycle_temperature(t), ex::cycle_phase(t));
}

void expect_cycle_mode1(Dilatation& d, const char* what) {
  FracRun r = run_frac(d, kWindows);
  ASSERT_EQ(r.qw, 1) << what;
  const double want[4] = {ex::kExpFerrite, ex::kExpAustenite, ex::kExpFerrite, ex::kExpAustenite};
  for (int k = 1; k <= 4; ++k)
    EXPECT_NEAR(r.clem(k), want[k - 1], 0.02 * want[k - 1]) << what << " clem " << k;
  ASSERT_EQ(d.ftrans.extent(1), d.nwf);
  double worst = 0;
  for (int i = 1; i <= d.nwf; ++i) worst = std::max(worst, std::abs(d.ftrans(i) - known_ferrite(d, i)));
  EXPECT_LT(worst, 0.02) << what;
  const double events[4] = {736, 844, 695, 605};
  for (int k = 1; k <= 4; ++k) EXPECT_NEAR(r.tg(k) - 273.0, events[k - 1], 2.0) << what << " event " << k;
  EXPECT_NE(r.console.find(">> Phase stability domains :"), std::string::npos) << r.console;
}

TEST(FractionFromDilatation, ExampleCycleInMillimetresAndMicrometres) {
  Dilatation mm = read_cycle((kHeatCool / "HeatCool.d01").string(), (kHeatCool / "HeatCool.dt01").string());
  ASSERT_EQ(mm.err, 0);
  kolva_test::TempTree tree;
  expect_cycle_mode1(mm, "mm");

  // The same cycle with the dilatation in micrometres (and a non-zero length
  // at the reference row, which the reader takes off).
  std::string sim = "Time(sec) TC1(C) Dil(um)\n(s) (C) (um)\n";
  for (long k = 0; k <= std::lround(ex::kSimEnd / ex::kSimPeriod); ++k) {
    const double t = k * ex::kSimPeriod, tc = ex::cycle_temperature(t);
    const double r = ex::strain(tc, ex::austenite_fraction(tc, ex::cycle_phase(t)));
    sim += rt::fmt("(F8.2, 2X, F9.3, 2X, F12.5)", t, tc, 40.0 + r * ex::kWidthMm * 1000.0);
  }
  tree.write("um.d01", sim);
  fs::copy_file(kHeatCool / "HeatCool.dt01", tree.path() / "um.dt01");
  Dilatation um = read_cycle("um.d01", "um.dt01");
  ASSERT_EQ(um.err, 0);
  expect_cycle_mode1(um, "um");
}

TEST(FractionFromDilatation, BranchModesAndRefusals) {
  kolva_test::TempTree tree;
  Dilatation d = read_cycle((kHeatCool / "HeatCool.d01").string(), (kHeatCool / "HeatCool.dt01").string());
  // Heating only.
  auto s = kWindows;
  s[4] = 0;
  FracRun r = run_frac(d, s);
  EXPECT_EQ(r.qw, 2);
  EXPECT_NEAR(r.clem(1), ex::kExpFerrite, 0.02 * ex::kExpFerrite);
  EXPECT_NEAR(r.clem(2), ex::kExpAustenite, 0.02 * ex::kExpAustenite);
  EXPECT_EQ(r.clem(3), 0.0);
  EXPECT_EQ(r.absi(4), 0.0);
  EXPECT_NEAR(r.tg(1) - 273.0, 736, 2.0);
  EXPECT_NEAR(r.tg(2) - 273.0, 844, 2.0);
  EXPECT_EQ(r.tg(3), d.temp(d.nwf - 1));
  EXPECT_EQ(d.ftrans(d.nwf), 0.0);  // after the heating window: austenite
  // Cooling only: searched from the peak; 0 before, 1 after the windows.
  s = kWindows;
  s[0] = 0;
  r = run_frac(d, s);
  EXPECT_EQ(r.qw, 3);
  EXPECT_EQ(r.clem(1), 0.0);
  EXPECT_NEAR(r.clem(3), ex::kExpFerrite, 0.02 * ex::kExpFerrite);
  EXPECT_NEAR(r.clem(4), ex::kExpAustenite, 0.02 * ex::kExpAustenite);
  EXPECT_EQ(d.ftrans(1), 0.0);
  EXPECT_EQ(d.ftrans(d.nwf), 1.0);
  EXPECT_EQ(r.tg(1), 273.0);
  EXPECT_NEAR(r.tg(3) - 273.0, 695, 2.0);
  EXPECT_NEAR(r.tg(4) - 273.0, 605, 2.0);
  // None: every fraction 1, nothing fitted, nothing printed.
  s = kWindows;
  s[0] = s[4] = 0;
  r = run_frac(d, s);
  EXPECT_EQ(r.qw, 4);
  EXPECT_EQ(r.console, "");
  EXPECT_EQ(r.clem(1), -9.0);
  for (int i = 1; i <= d.nwf; ++i) ASSERT_EQ(d.ftrans(i), 1.0);
  // A threshold never crossed (H4 above the peak): a "?? " line naming the
  // window; fractions and lines untouched.
  s = kWindows;
  s[3] = 1100;
  r = run_frac(d, s);
  EXPECT_EQ(r.console, "?? Fraction from dilatation: no waveform above H4 = 1100.0 C (window H3-H4)\n");
  EXPECT_EQ(r.clem(2), -9.0);
  for (int i = 1; i <= d.nwf; ++i) ASSERT_EQ(d.ftrans(i), 1.0);
  // A threshold reached exactly is not crossed (20 C at the start).
  s = kWindows;
  s[4] = 20;
  r = run_frac(d, s);
  EXPECT_NE(r.console.find("no waveform below C1 =   20.0 C (window C1-C2)"), std::string::npos) << r.console;
}

// ---------------------------------------------------------------------------
// Velocity.

struct VelocitySeries {
  int nwf = ex::kHeatCoolShots;
  rt::Array1<double> t, ti, ve;
  std::vector<double> known;  // transformed fraction (1 - austenite) per shot
  std::vector<bool> cooling;
};

VelocitySeries generator_series() {
  VelocitySeries s;
  std::vector<double> t, ti, ve;
  for (int i = 1; i <= s.nwf; ++i) {
    const double time = i * ex::kShotPeriod, tc = ex::cycle_temperature(time);
    const auto ph = ex::cycle_phase(time);
    ti.push_back(time);
    t.push_back(tc);
    ve.push_back(ex::shot_state(tc, ph).velocity);
    s.known.push_back(1.0 - ex::austenite_fraction(tc, ph));
    s.cooling.push_back(ph == ex::Phase::Cooling);
  }
  s.t = array_of(t);
  s.ti = array_of(ti);
  s.ve = array_of(ve);
  return s;
}

TEST(FractionFromVelocity, GeneratorSeriesWithTheDialogProposals) {
  kolva_test::TempTree tree;
  VelocitySeries s = generator_series();
  const double c1 = s.t(20), c2 = s.t(s.nwf - 20), c3 = 800, c4 = 900;
  rt::Array1<double> hvel = array_of(std::vector<double>(s.nwf, -1.0));
  FileTable fil;
  int ind = 1, error = -1;
  zupelbox::offsetvelo3(fil, s.t, s.ve, hvel, s.nwf, 1, c1, c2, 1, ind, s.nwf, error);
  ASSERT_EQ(error, 1);
  EXPECT_EQ(ind, 1);
  // The series is the model itself: the offsets are (nearly) zero.
  for (int i = 1; i <= s.nwf; ++i) ASSERT_NEAR(hvel(i), s.ve(i), 0.01) << i;

  rt::Array1<double> fve = array_of(std::vector<double>(s.nwf, -5.0)), fhve = fve, valp = fve;
  Four par{-7, -7, -7, -7};
  int ifv = 0;
  kolva_test::CaptureStdout cap;
  zupelbox::fracvel4(NameTable{}, fil, s.ti, s.t, hvel, hvel, s.ti, s.nwf, fve, fhve, ifv, c3, c4, c2, c1, 1,
                     par, valp);
  const std::string console = cap.finish();
  EXPECT_EQ(console, "");
  EXPECT_EQ(ifv, 1);
  EXPECT_EQ(fil(19), rt::scratch("tmp/velocity_fractTrans.txt"));
  EXPECT_EQ(fil(14), rt::scratch("tmp/velocity_fractTrans_fit.txt"));
  EXPECT_FALSE(fs::exists(rt::scratch("tmp/velocity_fractTrans_fit.txt")));
  EXPECT_EQ(par(4), -7.0);
  // The austenite line: the model velocity near 850 C.
  EXPECT_NEAR(par(2) + par(1) * 850.0, ex::austenite_velocity(850.0) / 1000.0, 0.01);
  const int peak = static_cast<int>(ex::heat_end_time() / ex::kShotPeriod);  // first shot at 1000 C
  int checked = 0;
  for (int i = 1; i <= s.nwf; ++i) {
    // 0.08: the cooling branch is re-aligned at the first waveforms past C2
    // (170 C on heating, 152.5 C on cooling), which shifts it by about 7 m/s
    // against the heating branch.
    if (i < peak) {
      ASSERT_EQ(fve(i), -5.0) << i;  // before the peak: the caller's values
      continue;
    }
    if (s.t(i) <= c1) EXPECT_EQ(fve(i), 1.0) << i;
    else if (s.t(i) >= 850.0) EXPECT_EQ(fve(i), 0.0) << i;
    else {
      EXPECT_NEAR(fve(i), s.known[i - 1], 0.08) << i << " at " << s.t(i);
      ++checked;
    }
  }
  EXPECT_GT(checked, 40);
  EXPECT_NEAR(valp(1), ex::ferrite_velocity(s.t(1)) / 1000.0, 1e-9);

  // The table: one header and rows p + 10 .. n - 3, "1I4" and ten E15.8.
  const auto lines = kolva_test::split_lines(tree.read(rt::scratch("tmp/velocity_fractTrans.txt")));
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(lines[0], " nwf Temp(K) temperature Va Vaexp Vamod Vg HVEC VEC HVG VG");
  const int p = std::stoi(lines[1].substr(0, 4)) - 10;
  EXPECT_EQ(static_cast<int>(lines.size()) - 1, (s.nwf - 1 - 3) - (p + 10) + 1);
  const std::string row = lines[1];
  ASSERT_EQ(row.size(), 4u + 10 * 16);
  EXPECT_EQ(row.substr(4, 16), rt::fmt("(1X,E15.8,$)", s.t(p + 10) + 273.0));
  EXPECT_EQ(row.substr(4 + 2 * 16, 16), rt::fmt("(1X,E15.8,$)", ex::ferrite_velocity(s.t(p + 10)) / 1000.0));
}

TEST(FractionFromVelocity, Refusals) {
  kolva_test::TempTree tree;
  VelocitySeries s = generator_series();
  struct Case {
    const char* what;
    double c1, c2;
    int wf1, wf;
  } cases[] = {
      {"C2 zero", 120, 0, 1, 260},
      {"first waveform hotter than C1", 120, 160, 30, 260},
      {"last waveform hotter than C2", 120, 160, 1, 200},
      {"never below C2 after the peak", 0, 20, 1, 260},
  };
  for (const auto& c : cases) {
    rt::Array1<double> hvel = array_of(std::vector<double>(s.nwf, -1.0));
    int ind = 1, error = -1;
    zupelbox::offsetvelo3(FileTable{}, s.t, s.ve, hvel, c.wf, c.wf1, c.c1, c.c2, 1, ind, s.nwf, error);
    EXPECT_EQ(error, 0) << c.what;
    EXPECT_EQ(ind, 0) << c.what;
    for (int i = 1; i <= s.nwf; ++i) ASSERT_EQ(hvel(i), -1.0) << c.what;
  }
  // fracvel4: C2 = 0 sets the names only; an empty fit window (C3 and C4
  // above every cooling waveform) refuses with the message.
  struct FCase {
    const char* what;
    double c3, c4, c2;
    const char* console;
  } fcases[] = {
      {"C2 zero", 800, 900, 0, ""},
      {"empty fit window", 1050, 1100, 160, " Lever rule on velocity not applied\n"},
  };
  for (const auto& c : fcases) {
    rt::Array1<double> hvel = s.ve, ve = s.ve, fve = array_of(std::vector<double>(s.nwf, -5.0)), fhve = fve,
                       valp = fve;
    Four par{-7, -7, -7, -7};
    FileTable fil;
    int ifv = 0;
    kolva_test::CaptureStdout cap;
    zupelbox::fracvel4(NameTable{}, fil, s.ti, s.t, hvel, ve, s.ti, s.nwf, fve, fhve, ifv, c.c3, c.c4, c.c2,
                       120, 1, par, valp);
    EXPECT_EQ(cap.finish(), c.console) << c.what;
    EXPECT_EQ(ifv, 1);
    EXPECT_EQ(fil(19), rt::scratch("tmp/velocity_fractTrans.txt")) << c.what;
    EXPECT_EQ(par(1), -7.0) << c.what;
    for (int i = 1; i <= s.nwf; ++i) {
      ASSERT_EQ(fve(i), -5.0) << c.what;
      ASSERT_EQ(hvel(i), s.ve(i)) << c.what;
    }
  }
}

// ---------------------------------------------------------------------------
// Recrystallised fraction.

// Velocity rise of known shape: flat, then v0 + dv*(1 - (1 - s)^2) for
// s = (t - 10)/40 in [0, 1], then flat.
double rise(double t) {
  const double s = std::clamp((t - 10.0) / 40.0, 0.0, 1.0);
  return 5.9 + 0.05 * (1.0 - (1.0 - s) * (1.0 - s));
}

struct RecRun {
  std::vector<double> ti;
  rt::Array1<double> rfrac, intv2;
  double t0, tmin, intercept = -3, slope = -3, i2 = -3, i3 = -3;
  std::string console;
};

RecRun run_rec(double t0, double tmin, double t1, double t2) {
  RecRun r;
  std::vector<double> ti, t, v;
  for (int i = 1; i <= 200; ++i) {
    ti.push_back(0.5 * i);
    t.push_back(900.0 - 0.5 * i);
    v.push_back(rise(0.5 * i));
  }
  r.ti = ti;
  r.rfrac = array_of(std::vector<double>(200, -5.0));
  r.intv2 = r.rfrac;
  r.t0 = t0;
  r.tmin = tmin;
  FileTable fil;
  kolva_test::CaptureStdout cap;
  zupelbox::recfrac2(NameTable{}, fil, array_of(ti), array_of(t), r.rfrac, array_of(v), 200, r.t0, r.tmin, t1,
                     t2, r.intercept, r.slope, r.i2, r.i3, r.intv2);
  r.console = cap.finish();
  EXPECT_EQ(fil(19), rt::scratch("tmp/temp_velocity.txt"));
  EXPECT_EQ(fil(14), rt::scratch("tmp/temp.txt"));
  return r;
}

TEST(RecrystallisedFraction, KnownRiseAgainstTrapezoid) {
  kolva_test::TempTree tree;
  RecRun r = run_rec(10.0, 10.0, 40.0, 80.0);
  EXPECT_EQ(r.console, "");
  EXPECT_NEAR(r.t0, 10.0, 1e-9);
  EXPECT_NEAR(r.tmin, 10.5, 1e-6);
  EXPECT_NEAR(r.slope, 0.0, 1e-4);
  // Independent evaluation on the waveform times: VNORM = 1 at the first
  // sample, (v - vmin)/(vrec - vmin) up to (C3 + C4)/2 = 60 s, then 1;
  // the deficit of the trapezoid integral normalised by its final value.
  std::vector<double> tk, vn;
  for (double t = 10.0; t <= 80.0 + 1e-9; t += 0.5) {
    tk.push_back(t);
    const double vmin = rise(10.5), vrec = rise(60.5);
    vn.push_back(t < 10.25 ? 1.0 : t < 60.25 ? (rise(t) - vmin) / (vrec - vmin) : 1.0);
  }
  std::vector<double> deficit(tk.size(), 0.0);
  for (std::size_t k = 1; k < tk.size(); ++k)
    deficit[k] = deficit[k - 1] + 0.5 * (tk[k] - tk[k - 1]) * ((1 - vn[k]) + (1 - vn[k - 1]));
  for (int i = 1; i <= 200; ++i) {
    const double t = r.ti[i - 1];
    if (t < 10.0) EXPECT_EQ(r.rfrac(i), 0.0) << i;
    else if (t > 80.0) EXPECT_EQ(r.rfrac(i), 1.0) << i;
    else {
      const auto k = static_cast<std::size_t>(std::lround((t - 10.0) / 0.5));
      EXPECT_NEAR(r.rfrac(i), deficit[k] / deficit.back(), 0.02) << "t = " << t;
    }
  }
  EXPECT_NEAR(r.i2, -deficit.back(), 0.03 * deficit.back());
  EXPECT_NEAR(r.i3, 1.0, 1e-3);
}

TEST(RecrystallisedFraction, FitFailures) {
  kolva_test::TempTree tree;
  // No sample after (C3 + C4)/2 but the last: the drift fit has no point; it
  // is reported and the calculation goes on.
  RecRun r = run_rec(10.0, 10.0, 79.8, 80.0);
  EXPECT_EQ(r.console, "  Problem during fit for recrystallized fraction\n");
  EXPECT_EQ(r.intercept, 0.0);
  EXPECT_EQ(r.slope, 0.0);
  for (int i = 1; i <= 200; ++i) ASSERT_TRUE(std::isfinite(r.rfrac(i))) << i;
  // C2 after the interval: no normalisation level; nothing is mapped back.
  r = run_rec(10.0, 90.0, 40.0, 80.0);
  EXPECT_EQ(r.console, "  Problem during fit for recrystallized fraction\n");
  for (int i = 1; i <= 200; ++i) {
    ASSERT_EQ(r.rfrac(i), -5.0);
    ASSERT_EQ(r.intv2(i), -5.0);
  }
  // An interval holding no waveform.
  r = run_rec(200.0, 201.0, 202.0, 203.0);
  EXPECT_EQ(r.console, "  Problem during fit for recrystallized fraction\n");
  EXPECT_EQ(r.rfrac(1), -5.0);
}

// ---------------------------------------------------------------------------
// Transformation start and end.

struct Events {
  rt::Array1<double> ti, t, f;
};

// 100 waveforms: temperature 300 K rising to 1300 K at waveform 50, then
// falling; the fraction leaves 1 at 10..14 and comes back at 80..84.
Events events_fixture() {
  std::vector<double> ti, t, f;
  for (int i = 1; i <= 100; ++i) {
    ti.push_back(0.3 * i);
    t.push_back(i <= 50 ? 300.0 + 20.0 * i : 1300.0 - 19.0 * (i - 50));
    double x = 0.0;
    if (i < 10) x = 1.0;
    else if (i <= 14) x = 1.0 - 0.25 * (i - 10);
    else if (i >= 80 && i <= 84) x = 0.25 * (i - 80) + 0.01;
    else if (i > 84) x = 1.0;
    f.push_back(std::min(x, 1.0));
  }
  f[45] = 0.5;  // a dip before the peak is ignored on cooling
  return {array_of(ti), array_of(t), array_of(f)};
}

TEST(TransformationReport, InitzupelBytes) {
  Events e = events_fixture();
  const std::string dash = " -----------------------------------------------------\n";
  const std::string heat = " T_start =  247.0 C at t =    3.3 sec\n T_end   =  307.0 C at t =    4.2 sec\n";
  const std::string cool = " T_start =  438.0 C at t =   24.3 sec\n T_end   =  381.0 C at t =   25.2 sec";
  struct Case {
    int qw;
    std::string want;
  } cases[] = {
      {1, "  \n" + dash + "\x1b[1;33m>> Phase stability domains :\n Transformation on Heating: \n" + heat +
              "\n Transformation on Cooling\n" + cool + "\x1b[0m\n" + dash},
      {2, "  \n" + dash + ">> Phase stability domains :\n Austenite formation: \n" + heat + dash},
      {3, "  \n" + dash +
              ">> Phase stability domains :\n Austenite formation: \n Austenite decomposition \n" +
              " T_start =   47.0 C at t =    0.3 sec\n T_end   =   87.0 C at t =    0.9 sec\n" + dash},
      {4, ""},
  };
  for (const auto& c : cases) {
    Four tg{-1, -1, -1, -1}, tig{-1, -1, -1, -1};
    kolva_test::CaptureStdout cap;
    zupelbox::initzupel1(tg, tig, 100, e.ti, e.t, e.f, c.qw, Four{});
    EXPECT_EQ(cap.finish(), c.want) << c.qw;
    if (c.qw == 2) {
      EXPECT_EQ(tg(3), e.t(99));
      EXPECT_EQ(tig(4), e.ti(99));
    }
    if (c.qw == 4) {
      EXPECT_EQ(tg(1), -1.0);
    }
  }
}

TEST(TransformationReport, TtempaustBytesAndMissingCrossing) {
  Events e = events_fixture();
  const Four clem{14.5e-6, 23.0e-6, 14.6e-6, 123456.0e-6};
  const std::string dash = " -----------------------------------------------------\n";
  const std::string heat = " T_start =  247.0 C at t =    3.3 sec\n T_end   =  307.0 C at t =    4.2 sec\n";
  const std::string cool = " T_start =  438.0 C at t =   24.3 sec\n T_end   =  381.0 C at t =   25.2 sec\n";
  const std::string exp = ">> Coefficient of Linear Expansion (*1e-6):\n";
  struct Case {
    int qw;
    std::string want;
  } cases[] = {
      {1, dash + "\n\x1b[1;33m>> Phase stability domains :\n Austenite formation: \n" + heat +
              " Austenite decomposition \n" + cool + "\n" + exp +
              " Low temperature phase on heating =  14.5000 C-1\n"
              " Low temperature phase on Cooling =  14.6000 C-1\n\n"
              " High temperature phase on heating =  23.0000 C-1\n"
              " High temperature phase on Cooling = ******** C-1\x1b[0m\n\n"},
      {2, dash + "\n>> Phase stability domains :\n Austenite formation: \n" + heat + "\n" + exp +
              " Low temperature phase on heating =  14.5000 C-1\n"
              " High temperature phase on heating =  23.0000 C-1\n\n"},
      {3, dash + "\n>> Phase stability domains :\n Austenite formation: \n Austenite decomposition \n" +
              " T_start =   47.0 C at t =    0.3 sec\n T_end   =   87.0 C at t =    0.9 sec\n\n" + exp +
              " Low temperature phase on Cooling =  14.6000 C-1\n\n"
              " High temperature phase on Cooling = ******** C-1\n\n"},
      {4, dash},
  };
  for (const auto& c : cases) {
    Four tg, tig;
    kolva_test::CaptureStdout cap;
    zupelbox::ttempaust(100, tg, tig, e.ti, e.t, e.f, c.qw, clem);
    EXPECT_EQ(cap.finish(), c.want) << c.qw;
  }
  // A fraction that never comes back on cooling: events 3 and 4 are NaN.
  for (int i = 51; i <= 100; ++i) e.f(i) = 0.0;
  Four tg, tig;
  zupelbox::timetemp(100, tg, tig, e.ti, e.t, e.f, 1);
  EXPECT_EQ(tg(2), e.t(14));
  EXPECT_TRUE(std::isnan(tg(3)) && std::isnan(tig(4)));
}

}  // namespace
