// Carbon thermodynamics and diffusivity of austenite, and the ferrite and
// bainite routines of a weld thermal cycle: worked values on a reference
// cycle, slopes against finite differences, growth against closed forms and
// an ODE solver, the cached rate search against the direct form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "common/arrays.h"
#include "common/test_tree.h"
#include "core/array.h"
#include "models/map_carbon.h"
#include "models/map_steel.h"
#include "models/mapex_haz.h"

namespace {

using kolva_test::numbers;

using kolva_test::array_of;

const std::vector<double> kX80 = {0.06, 0.11, 1.65, 0.4, 0.24, 0.07, 0.004, 97.466};

// 20 -> 1300 C at 256 C/s, held 1 s, cooled at 10 C/s to 100 C; 0.5 s points.
struct RefCycle {
  rt::Array1<double> ti, t;
  int n = 0;
  RefCycle() {
    std::vector<double> a, b;
    for (int i = 0; i <= 10; ++i) a.push_back(0.5 * i), b.push_back(20 + 128.0 * i);
    a.push_back(5.5), b.push_back(1300);
    a.push_back(6.0), b.push_back(1300);
    for (int k = 1; 1300 - 5.0 * k >= 100; ++k) a.push_back(6.0 + 0.5 * k), b.push_back(1300 - 5.0 * k);
    ti = array_of(a);
    t = array_of(b);
    n = static_cast<int>(a.size());
  }
  int at(double temp) const {
    for (int i = 12; i <= n; ++i)
      if (t(i) == temp) return i;
    return 0;
  }
};

TEST(CarbonThermo, WorkedValues) {
  rt::Array1<double> c = array_of(kX80), k = array_of(std::vector<double>(8, 0));
  double w = 0, xbar = 0, t10 = 0, t20 = 0;
  map::map_steel_omega(c, k, w, xbar, t10, t20, 0);
  EXPECT_NEAR(w, 8346.5, 0.1);
  EXPECT_EQ(xbar, 0.0027);
  EXPECT_NEAR(t10, 0.0603, 5e-5);
  EXPECT_NEAR(t20, -0.7293, 5e-5);
  EXPECT_NEAR(c(1), 0.0027826, 5e-8);
  EXPECT_NEAR(c(8), 0.97232, 5e-6);
  double sum = 0;
  for (int i = 1; i <= 8; ++i) sum += c(i);
  EXPECT_NEAR(sum, 1.0, 1e-15);
  // Fe-C alone, in wt% and as atom amounts.
  for (int j : {0, 1}) {
    rt::Array1<double> fec = array_of({0.2, 0, 0, 0, 0, 0, 0, 99.8});
    map::map_steel_omega(fec, k, w, xbar, t10, t20, j);
    EXPECT_EQ(w, 8054) << j;
    EXPECT_EQ(t10, 0) << j;
  }
  EXPECT_NEAR(map::map_steel_energy(1000, 0.01, 0.02), -316.27, 0.005);
  EXPECT_NEAR(map::map_steel_energy(250, 0.01, 0.02), -4837.45, 0.005);
  for (double temp : {300.0, 1000.0, 1500.0}) {
    EXPECT_EQ(map::map_steel_cg(1e-11, temp, 8054), -23.025850929940457);
    EXPECT_EQ(map::map_steel_cg(1e-10, temp, 8054), -23.025850929940457);
    EXPECT_NE(map::map_steel_cg(2e-10, temp, 8054), -23.025850929940457);
  }
  EXPECT_NEAR(map::map_steel_xalph(773.15), 0.00071129, 5e-9);
  EXPECT_NEAR(map::map_steel_mv(773.15, 0.02, 0.01), 0.01 / (0.02 - map::map_steel_xalph(773.15)), 1e-15);
}

// The slopes against central differences of the functions they belong to;
// the iron term's slope carries its plus sign: exact slope + 24/(2x - 1).
TEST(CarbonThermo, SlopesAgainstFiniteDifferences) {
  for (double x : {0.005, 0.02, 0.04, 0.08})
    for (double temp : {900.0, 1100.0, 1300.0})
      for (double w : {8054.0, 8346.5}) {
        const double h = 1e-5 * x;
        const double fd = (map::map_steel_cg(x + h, temp, w) - map::map_steel_cg(x - h, temp, w)) / (2 * h);
        EXPECT_NEAR(map::map_steel_dcg(x, temp, w), fd, 1e-6 * std::abs(fd)) << x << " " << temp;
        const double aj = 1 - std::exp(-w / (map::R * temp));
        const double fa = (map::map_steel_afeg(x + h, aj) - map::map_steel_afeg(x - h, aj)) / (2 * h);
        EXPECT_NEAR(map::map_steel_dafeg(x, aj) - 24 / (2 * x - 1), fa, 1e-6 * (1 + std::abs(fa))) << x << " " << temp;
      }
}

TEST(CarbonDiffusivity, WorkedValuesAndDiffcLeavesTheComposition) {
  struct Case {
    double x, t, want;
  };
  for (const Case& c : {Case{0.005, 1000, 4.4437e-13}, Case{0.02, 1200, 1.27334e-11}, Case{0.04, 1200, 2.16403e-11}}) {
    double d = 0;
    map::map_steel_diffus(d, c.x, c.t, 8054);
    EXPECT_NEAR(d, c.want, c.want * 5e-5) << c.x << " " << c.t;
  }
  const rt::Array1<double> cwt = array_of(kX80);
  const double a = map::diffc(727, cwt, 0.00278);
  EXPECT_EQ(map::diffc(727, cwt, 0.00278), a);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(cwt(i), kX80[static_cast<std::size_t>(i - 1)]);
  double d = 0;
  map::map_steel_diffus(d, 0.00278, 1000, map::omega_w(cwt));
  EXPECT_EQ(a, d);
  EXPECT_EQ(map::diffc_w(727, map::omega_w(cwt), 0.00278), a);
}

TEST(CoolingRate, ReferenceCycleAndPhaseBoundaries) {
  const RefCycle c;
  EXPECT_EQ(map::fcr(c.ti, c.t, c.n, 800), 10);
  EXPECT_EQ(map::fcr(c.ti, c.t, c.n, 600), 10);
  EXPECT_EQ(map::fcr(c.ti, c.t, c.n, 1400), 7.5);
  // Below the end of the cooling branch there is no rate.
  EXPECT_EQ(map::fcr(c.ti, c.t, c.n, 50), map::kNoRate);
  EXPECT_NEAR(map::fpa(886.84), 24.26335 / 2 - 23.303, 1e-12);
  EXPECT_NEAR(map::fpa(700), 0.9223, 5e-5);
  EXPECT_NEAR(map::cg(700), 0.025474, 5e-7);
  EXPECT_NEAR(map::ca(700), 0.000518, 5e-7);
  EXPECT_NEAR(map::star(700, 0.00278, 0.01), (0.01 - 0.00278) / (map::cg(700) - 0.00278), 1e-15);
  EXPECT_NEAR(map::supsat(700, 0.00278), (map::cg(700) - 0.00278) / (map::cg(700) - map::ca(700)), 1e-15);
  // Heating only, and a flat cycle: no rate anywhere, and the searches take
  // their no-cooling branch.
  for (const auto& [a, b] : {std::pair{std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7},
                                       std::vector<double>{20, 100, 200, 300, 400, 500, 600, 700}},
                             std::pair{std::vector<double>{0, 1, 2, 3, 4, 5}, std::vector<double>(6, 900.0)}}) {
    const rt::Array1<double> ti = array_of(a), t = array_of(b);
    const int n = static_cast<int>(a.size());
    EXPECT_EQ(map::fcr(ti, t, n, 600), map::kNoRate);
    EXPECT_FALSE(map::CycleRates(ti, t, n).cools());
    double tsf = -1, tsb = -1;
    ASSERT_TRUE(mapex::fer_start(ti, t, 50e-6, 0, n, array_of(kX80), tsf));
    EXPECT_EQ(tsf, 450);
    ASSERT_TRUE(mapex::fer_start1(ti, t, 50e-6, 0, n, array_of(kX80), tsf));
    EXPECT_EQ(tsf, 500);
    kolva_test::CaptureStdout cap;
    ASSERT_TRUE(mapex::bai_start(ti, t, n, 0, tsb));
    EXPECT_EQ(tsb, 340);
    EXPECT_NE(cap.finish().find("NO BAINITE START FOUND"), std::string::npos);
  }
}

// Direct forms of the start searches, as written step by step, calling
// map::fcr and map::diffc at every step.
double direct_fer_size(const rt::Array1<double>& ti, const rt::Array1<double>& t, int ndim, double cnb,
                       const rt::Array1<double>& cwt, int n) {
  double r = 1e-10;
  for (int temp = 698; temp >= 700 - n; --temp) {
    const double d = map::diffc(temp, cwt, 0.00278);
    const double om = map::supsat(temp, 0.00278);
    const double cr = map::fcr(ti, t, ndim, temp);
    r = r + d * om / ((d * 4.3e10 * cnb + r) * cr);
  }
  return r;
}

double direct_fer_start(const rt::Array1<double>& ti, const rt::Array1<double>& t, double gs, double cnb, int ndim,
                        const rt::Array1<double>& cwt) {
  double tt = 450, da = 250;
  for (int j = 2;; ++j) {
    da /= 2;
    const double tx = tt + da;
    const double rf = 0.00278 * (1.738095 + 6.809524 / (gs * 1e6));
    const double dx = map::star(tx, 0.00278, rf) * gs / 1.4142135623730951;
    if (map::fcr(ti, t, ndim, tx) < 0) return 450;
    const double r = direct_fer_size(ti, t, ndim, cnb, cwt, static_cast<int>(std::trunc(703 - tx)));
    if (r > dx) {
      if (j == 251) return tx;
      tt = tx;
    } else {
      if (std::abs(da) < 0.001) return tx;
      if (j == 251) return 0;
    }
  }
}

double direct_bai_start(const rt::Array1<double>& ti, const rt::Array1<double>& t, int ndim, double cnb) {
  for (int j = 1; j <= 600; ++j) {
    const double tx = 640 - 0.5 * j;
    const int n = static_cast<int>(std::trunc(640 - tx));
    double sum = 0;
    if (n >= 2) {
      sum = 1e-10;
      for (int i = 2; i <= n; ++i) {
        const double temp = 640 - i;
        sum += (87 - 0.132 * temp) / (map::fcr(ti, t, ndim, temp) * (2.1e6 * cnb + 1));
      }
    }
    if (sum > 0.05) return tx;
  }
  return 340;
}

// Random cycles: noisy heating, a hold, cooling at a random rate with steps
// of random length and flat stretches. Every cached value equals the
// direct one exactly.
TEST(CycleRates, CachedSearchesEqualTheDirectForms) {
  std::mt19937 gen(20261218);
  std::uniform_real_distribution<double> u(0, 1);
  const rt::Array1<double> cwt = array_of(kX80);
  for (int round = 0; round < 6; ++round) {
    std::vector<double> a{0}, b{20 + 30 * u(gen)};
    const double peak = 900 + 500 * u(gen), rate = 2 + 60 * u(gen);
    while (b.back() < peak) a.push_back(a.back() + 0.1 + 0.2 * u(gen)), b.push_back(b.back() + 80 + 50 * u(gen));
    for (int h = 0; h < 3; ++h) a.push_back(a.back() + 0.3), b.push_back(b.back());
    while (b.back() > 250) {
      const double dt = 0.05 + 0.4 * u(gen);
      a.push_back(a.back() + dt);
      b.push_back(u(gen) < 0.1 ? b.back() : b.back() - rate * dt * (0.5 + u(gen)));
    }
    const rt::Array1<double> ti = array_of(a), t = array_of(b);
    const int n = static_cast<int>(a.size());
    const map::CycleRates rates(ti, t, n);
    for (double tt = 200; tt <= 1600; tt += 0.37) {
      const double want = map::fcr(ti, t, n, tt);
      ASSERT_EQ(rates.fcr(tt), want) << round << " " << tt;
    }
    const double cnb = round % 2 ? 0 : 4e-5 * u(gen);
    const double gs = (5 + 100 * u(gen)) * 1e-6;
    double tsf = -1, tsb = -1;
    ASSERT_TRUE(mapex::fer_start(ti, t, gs, cnb, n, cwt, tsf));
    EXPECT_EQ(tsf, direct_fer_start(ti, t, gs, cnb, n, cwt)) << round;
    kolva_test::CaptureStdout cap;
    ASSERT_TRUE(mapex::bai_start(ti, t, n, cnb, tsb));
    cap.finish();
    EXPECT_EQ(tsb, direct_bai_start(ti, t, n, cnb)) << round;
  }
}

TEST(FerriteStart, ScanBisectionAndRefusals) {
  const RefCycle c;
  const rt::Array1<double> cwt = array_of(kX80);
  double tsf = 0;
  ASSERT_TRUE(mapex::fer_start1(c.ti, c.t, 50e-6, 0, c.n, cwt, tsf));
  EXPECT_EQ(tsf, 699);
  // Ferrite past its critical size at every trial: the top of the search.
  ASSERT_TRUE(mapex::fer_start(c.ti, c.t, 50e-6, 0, c.n, cwt, tsf));
  EXPECT_EQ(tsf, 700);
  // Niobium slows the growth: a start inside the bracket, closed to 0.001 C.
  ASSERT_TRUE(mapex::fer_start(c.ti, c.t, 20e-6, 2e-4, c.n, cwt, tsf));
  EXPECT_GT(tsf, 450);
  EXPECT_LT(tsf, 700);
  for (const auto& [gs, cnb] : {std::pair{0.0, 0.0}, std::pair{-1e-6, 0.0}, std::pair{50e-6, -1e-6}}) {
    double keep = 123;
    kolva_test::CaptureStdout cap;
    EXPECT_FALSE(mapex::fer_start(c.ti, c.t, gs, cnb, c.n, cwt, keep));
    EXPECT_FALSE(mapex::fer_start1(c.ti, c.t, gs, cnb, c.n, cwt, keep));
    rt::Array1<double> f;
    EXPECT_FALSE(mapex::fer_grw(c.ti, c.t, 700, gs, cnb, c.n, 0.05, f));
    EXPECT_FALSE(mapex::bai_grw(c.ti, c.t, 550, gs, cnb, c.n, 1, f));
    EXPECT_EQ(keep, 123);
    EXPECT_NE(cap.finish().find("?? "), std::string::npos);
  }
  double keep = 1;
  kolva_test::CaptureStdout cap;
  EXPECT_FALSE(mapex::bai_start(c.ti, c.t, c.n, -1e-6, keep));
  rt::Array1<double> f;
  EXPECT_FALSE(mapex::bai_grw(c.ti, c.t, 550, 50e-6, 0, c.n, 3, f));
  cap.finish();
}

TEST(FerriteGrowth, SeriesOnTheReferenceCycle) {
  const RefCycle c;
  rt::Array1<double> fat;
  fat.allocate(c.n);
  fat.fill(-1);
  ASSERT_TRUE(mapex::fer_grw(c.ti, c.t, 700, 50e-6, 0, c.n, 0.05, fat));
  for (int i = 1; i <= 13; ++i) EXPECT_EQ(fat(i), -1) << i;  // heating and hold: not written
  for (int i = c.at(1295); i < c.at(700); ++i) EXPECT_NEAR(fat(i), 0.04611, 5e-6) << c.t(i);
  struct Pt {
    double t, f;
  };
  for (const Pt& p : {Pt{700, 0.04888}, Pt{680, 0.06726}, Pt{640, 0.16694}, Pt{600, 0.47669}, Pt{560, 0.91509}})
    EXPECT_NEAR(fat(c.at(p.t)), p.f, 5e-6) << p.t;
  // Stopped before 540 C: the point after the stop is not written.
  EXPECT_EQ(fat(c.at(540)), -1);
}

// A start above the peak: the first cooling point already lies below it
// and grows from 0.05; with no M/A the fraction reaches 1 and stays (no NaN).
TEST(FerriteGrowth, StartAboveThePeakAndTheCapAtOne) {
  const RefCycle c;
  rt::Array1<double> fat;
  ASSERT_TRUE(mapex::fer_grw(c.ti, c.t, 1400, 50e-6, 0, c.n, 0.0, fat));
  EXPECT_GT(fat(14) / map::fpa(c.t(14)), 0.05);
  for (int i = 14; i <= c.n; ++i) {
    ASSERT_TRUE(std::isfinite(fat(i))) << i;
    EXPECT_LE(fat(i) / map::fpa(c.t(i)), 1.0 + 1e-15);
  }
  EXPECT_NEAR(fat(c.n) / map::fpa(c.t(c.n)), 1.0, 1e-12);
}

// Linear cooling at 10 C/s on a 0.005 s grid against an accurate solution of
// the same rate law.
TEST(FerriteGrowth, LinearCoolingAgainstAnOdeSolution) {
  std::vector<double> a, b;
  for (int i = 1; 800 - i / 20.0 >= 500; ++i) a.push_back(i / 200.0), b.push_back(800 - i / 20.0);
  const rt::Array1<double> ti = array_of(a), t = array_of(b);
  const int n = static_cast<int>(a.size());
  rt::Array1<double> fat;
  ASSERT_TRUE(mapex::fer_grw(ti, t, 700, 50e-6, 0, n, 0.0, fat));
  const std::vector<std::string> lines = kolva_test::split_lines(kolva_test::fixture_text("fer_grw_linear_expected.txt"));
  ASSERT_EQ(lines.size(), 7u);
  for (const std::string& l : lines) {
    const std::vector<double> v = numbers(l);
    const int i = static_cast<int>(std::lround((800 - v[0]) * 20));
    ASSERT_EQ(t(i), v[0]);
    EXPECT_NEAR(fat(i) / map::fpa(v[0]), v[1], 1e-3 * v[1]) << v[0];
  }
}

TEST(FerriteTransition, EndOfTheFerriteReaction) {
  // A fraction rising linearly from 0 at 700 C to 1 at 400 C, 1 C points.
  std::vector<double> a, b, f;
  for (int i = 0; i <= 10; ++i) a.push_back(i), b.push_back(600 + 100.0 * i), f.push_back(0);
  for (int temp = 1599; temp >= 300; --temp) {
    a.push_back(a.back() + 0.1), b.push_back(temp);
    f.push_back(std::clamp((700.0 - temp) / 300.0, 0.0, 1.0));
  }
  const rt::Array1<double> ti = array_of(a), t = array_of(b), fa = array_of(f);
  const int n = static_cast<int>(a.size());
  struct Case {
    double tsf, ma, want;
  };
  for (const Case& c : {Case{700, 0.05, 615}, Case{650, 0.3, 615}, Case{600, 0.9, 0}}) {
    double tfb = -1;
    mapex::fer_trans(ti, t, fa, c.ma, n, c.tsf, tfb);
    EXPECT_EQ(tfb, c.want) << c.tsf << " " << c.ma;
  }
  // Neither: tfb stays.
  double tfb = -1;
  mapex::fer_trans(ti, t, fa, 0.0, n, 300, tfb);
  EXPECT_EQ(tfb, -1);
}

TEST(Bainite, MaFractionStartsAndGrowthSeries) {
  EXPECT_NEAR(mapex::ma_frac(450), 0.02, 5e-7);
  EXPECT_NEAR(mapex::ma_frac(586), 0.127276, 5e-7);
  EXPECT_NEAR(mapex::ma_frac(650), 0.050024, 5e-7);
  const RefCycle c;
  double tsb = 0;
  ASSERT_TRUE(mapex::bai_start(c.ti, c.t, c.n, 0, tsb));
  EXPECT_EQ(tsb, 638);
  ASSERT_TRUE(mapex::bai_start(c.ti, c.t, c.n, 1e-4, tsb));
  EXPECT_EQ(tsb, 614);
  struct Pt {
    double t, f;
  };
  struct Series {
    int l;
    double cnb, e;
    std::vector<Pt> pts;
  };
  const std::vector<Series> all = {
      {1, 0, 0.001, {{550, 0.074867}, {540, 0.308574}, {520, 0.741493}, {500, 0.958861}, {480, 0.999072}}},
      {2, 0, 0.05, {{550, 0.324032}, {540, 0.777075}, {520, 0.998100}}},
      {1, 1e-4, 0.001, {{550, 0.061701}, {500, 0.909788}}}};
  for (const Series& s : all) {
    rt::Array1<double> fb;
    fb.allocate(c.n);
    fb.fill(-1);
    ASSERT_TRUE(mapex::bai_grw(c.ti, c.t, 550, 50e-6, s.cnb, c.n, s.l, fb));
    EXPECT_EQ(fb(13), -1);  // before the first cooling point
    for (int i = 14; i < c.at(550); ++i) EXPECT_EQ(fb(i), s.e) << c.t(i);
    for (const Pt& p : s.pts) EXPECT_NEAR(fb(c.at(p.t)), p.f, 5e-7) << s.l << " " << p.t;
    for (int i = 14; i <= c.n; ++i) ASSERT_LE(fb(i), 1.0);
  }
  // A start above the peak: growth from e at the first cooling point.
  rt::Array1<double> fb;
  ASSERT_TRUE(mapex::bai_grw(c.ti, c.t, 1400, 50e-6, 0, c.n, 2, fb));
  EXPECT_GT(fb(14), 0.05);
  EXPECT_EQ(fb(c.n), 1.0);
}

// Cooling to a hold at exactly the start: the rate law integrates
// f = 1 - exp(-k t^1.1) from the start fraction, and the error of the
// stepped fraction falls with the step.
TEST(Bainite, IsothermalHoldAgainstTheAvramiLaw) {
  const double ts = 520, gs = 30e-6, hold = 3.0;
  const double big_g = gs * 1e6;
  const double k = std::exp(-0.023403 * ts + 17.984 / std::pow(big_g, 0.11754));
  const double tau0 = std::pow(-std::log(1 - 0.001) / k, 1 / 1.1);
  const double want = 1 - std::exp(-k * std::pow(hold + tau0, 1.1));
  double last_err = 1;
  for (double dt : {0.02, 0.005, 0.00125}) {
    std::vector<double> a{0, dt, 2 * dt}, b{900, 900, ts + 1};
    const int steps = static_cast<int>(std::lround(hold / dt));
    for (int i = 1; i <= steps; ++i) a.push_back(2 * dt + i * dt), b.push_back(ts);
    const rt::Array1<double> ti = array_of(a), t = array_of(b);
    const int n = static_cast<int>(a.size());
    rt::Array1<double> fb;
    ASSERT_TRUE(mapex::bai_grw(ti, t, ts, gs, 0, n, 1, fb));
    EXPECT_EQ(fb(3), 0.001);
    const double err = std::abs(fb(n) - want);
    EXPECT_LT(err, last_err) << dt;
    last_err = err;
  }
  EXPECT_LT(last_err, 2e-3);
}

}  // namespace
