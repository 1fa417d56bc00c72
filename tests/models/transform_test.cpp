// Numerical tools, paraequilibrium To / Gmax, Bs / Ms and martensite of the
// steel transformation routines: worked values of the X80-type steel
// (C 0.06, Si 0.11, Mn 1.65, Ni 0.4, Mo 0.24, Cr 0.07, V 0.004 wt%), and
// references written by gen_transform_expected.py (fixtures/).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/array.h"
#include "models/map_carbon.h"
#include "models/map_paraeq.h"
#include "models/map_util.h"
#include "numpy_reference.h"
#include "models_test_support.h"

namespace {

using models_test::mentions;
using models_test::array_of;
using models_test::x80;

struct Ref {
  std::string name;
  double arg, value;
};

std::vector<Ref> refs(const std::string& name) {
  std::istringstream in(kolva_test::fixture_text("transform_expected.txt"));
  std::vector<Ref> out;
  Ref r;
  while (in >> r.name >> r.arg >> r.value)
    if (r.name == name) out.push_back(r);
  return out;
}

TEST(SteelNumericTools, ParabolaAndLineFits) {
  auto x = array_of({-1, 0.5, 2, 3});
  auto y = array_of({0, 0, 0, 0});
  for (int i = 1; i <= 4; ++i) y(i) = 2 + 3 * x(i) - x(i) * x(i);
  rt::Array1<double> a;
  a.allocate(3);
  for (int n : {3, 4}) {
    ASSERT_EQ(map::map_util_poly(x, y, n, a), 0);
    EXPECT_NEAR(a(1), 2, 1e-12);
    EXPECT_NEAR(a(2), 3, 1e-12);
    EXPECT_NEAR(a(3), -1, 1e-12);
  }
  // Lines: rising and falling, j9 leaving out trailing points that are off
  // the line, n = 1 the same as n = 0, any other n leaving the outputs.
  auto lx = array_of({1, 2, 4, 7, 9});
  for (double s : {2.5, -0.75}) {
    auto ly = array_of({0, 0, 0, 100, -50});
    for (int i = 1; i <= 3; ++i) ly(i) = 1.5 + s * lx(i);
    for (int n : {0, 1}) {
      double c = 0, sl = 0, corr = 0;
      ASSERT_EQ(map::map_util_analy(5, 2, c, sl, corr, lx, ly, n), 0);
      EXPECT_NEAR(c, 1.5, 1e-12);
      EXPECT_NEAR(sl, s, 1e-12);
      EXPECT_NEAR(corr, s > 0 ? 1 : -1, 1e-12);
    }
    double c = 7, sl = 8, corr = 9;
    EXPECT_EQ(map::map_util_analy(5, 2, c, sl, corr, lx, ly, 2), 0);
    EXPECT_EQ(c + sl + corr, 24);
  }
}

TEST(SteelNumericTools, FitsRefuseAZeroDenominator) {
  auto x = array_of({2, 2, 2, 5});
  auto y = array_of({1, 2, 3, 4});
  rt::Array1<double> a;
  a.allocate(3);
  a(1) = a(2) = a(3) = 42;
  double c = 7, sl = 8, corr = 9;
  kolva_test::CaptureStdout cap;
  EXPECT_NE(map::map_util_poly(x, y, 3, a), 0);
  EXPECT_NE(map::map_util_poly(x, y, 4, a), 0);  // two distinct x
  EXPECT_NE(map::map_util_analy(3, 0, c, sl, corr, x, y, 0), 0);
  EXPECT_NE(map::map_util_analy(4, 3, c, sl, corr, x, y, 0), 0);
  const std::string out = cap.finish();
  EXPECT_EQ(a(1) + a(2) + a(3), 126);
  EXPECT_EQ(c + sl + corr, 24);
  EXPECT_TRUE(mentions(out, "?? least-squares parabola")) << out;
  EXPECT_TRUE(mentions(out, "?? least-squares line")) << out;
}

TEST(SteelNumericTools, FactorialSeriesAndErrorFunction) {
  EXPECT_EQ(map::map_util_fact(0), 1);
  EXPECT_EQ(map::map_util_fact(-3), 1);
  EXPECT_EQ(map::map_util_fact(5), 120);
  EXPECT_EQ(map::map_util_fact(20), 2432902008176640000.0);
  for (const Ref& r : refs("funct")) EXPECT_NEAR(map::map_util_funct(r.arg), r.value, 1e-11 * r.value) << r.arg;
  EXPECT_EQ(map::map_util_daerf(0), 0);
  for (double y : {5.6875, 6.0, 40.0}) {
    EXPECT_EQ(map::map_util_daerf(y), 1.0);
    EXPECT_EQ(map::map_util_daerf(-y), -1.0);
  }
  const auto e = refs("erf");
  ASSERT_EQ(e.size(), 10u);
  for (const Ref& r : e) EXPECT_NEAR(map::map_util_daerf(r.arg), r.value, 1e-7 * std::max(1e-9, std::fabs(r.value)));
}

TEST(Paraequilibrium, MucgWorkedValues) {
  struct Case {
    double t, gmax, xto400, xto;
  };
  const Case cases[] = {{773.15, -910.76, 0.014168, 0.024868},
                        {873.15, -465.85, 0.0028938, 0.015093},
                        {1073.15, 28.13, 0.0, 0.00017413}};
  for (const Case& k : cases) {
    rt::Array1<double> c;
    c.allocate(8);
    double gmax = 0, xto400 = 0, xto = 0, xbar = 0;
    EXPECT_EQ(map::map_steel_mucg(c, x80(), k.t, 0, gmax, xto400, xto, xbar), 0);
    EXPECT_NEAR(gmax, k.gmax, 0.006) << k.t;
    EXPECT_NEAR(xto400, k.xto400, 6e-5 * k.xto400) << k.t;
    EXPECT_NEAR(xto, k.xto, 6e-5 * k.xto) << k.t;
    EXPECT_EQ(xbar, 0.0027);
    EXPECT_NEAR(c(1), 0.0027826, 1e-7);
  }
}

// The To root: fto1 + store within the 10 J/mol stop, and the C-curve times
// as their closed forms.
TEST(Paraequilibrium, ToRootsAndCCurveTimes) {
  auto c = x80();
  double w = 0, xbar = 0, t10 = 0, t20 = 0;
  map::map_steel_omega(c, c, w, xbar, t10, t20, 0);
  const double r = 8.314462835793352, t = 823.0;
  const double fe = map::map_steel_energy(t, t10, t20);
  const double aj = 1 - std::exp(-w / (r * t)), aj1 = 1 - std::exp(-48570 / (r * t));
  for (double store : {0.0, 400.0}) {
    double x = 0.07;
    int jn = 0, j = 0;
    ASSERT_EQ(map::map_steel_axto(38575, 13.47999954223632812, 111918, 51.43999862670898438, x, t, w, 48570, fe, aj,
                                  aj1, store, jn, j),
              0);
    EXPECT_EQ(jn, 10000000);
    EXPECT_GT(j, 1);
    EXPECT_LE(std::fabs(map::map_steel_fto1(38575, 13.47999954223632812, x, t, w, 48570, 111918,
                                            51.43999862670898438, fe, aj, aj1) +
                        store),
              10.0);
  }
  double sh = 0, df = 0;
  map::map_steel_tttt(800, -500, sh, df);
  EXPECT_NEAR(std::log(sh), 243200 / (r * 800) - 135 + 20 * std::log(800.0) - 5 * std::log(500.0), 1e-9);
  EXPECT_NEAR(std::log(df), 603100 / (r * 800) - 190.5 + 20 * std::log(800.0) - 4 * std::log(500.0), 1e-9);
}

// At 755.5 K the To steps of the X80 steel straddle L = 1, where the
// ordering term of fto1 switches off: the residual jumps by some 24 J/mol and
// the steps circle without meeting the 10 J/mol stop until the cap of 10^7
// steps (a few seconds). The last value comes back with the status.
TEST(Paraequilibrium, ToStepsThatCircleEndAtTheCap) {
  auto c = x80();
  double w = 0, xbar = 0, t10 = 0, t20 = 0;
  map::map_steel_omega(c, c, w, xbar, t10, t20, 0);
  const double r = 8.314462835793352, t = 755.5;
  const double fe = map::map_steel_energy(t, t10, t20);
  const double aj = 1 - std::exp(-w / (r * t)), aj1 = 1 - std::exp(-48570 / (r * t));
  double x = 0.07;
  int jn = 0, j = 0;
  kolva_test::CaptureStdout cap;
  EXPECT_EQ(map::map_steel_axto(38575, 13.47999954223632812, 111918, 51.43999862670898438, x, t, w, 48570, fe, aj,
                                aj1, 0.0, jn, j),
            1);
  const std::string out = cap.finish();
  EXPECT_EQ(jn, 10000000);
  EXPECT_EQ(j, 10000000);
  EXPECT_TRUE(mentions(out, "?? To carbon at 755.5")) << out;
  EXPECT_TRUE(mentions(out, "no root in 10000000 steps")) << out;
  EXPECT_TRUE(x > 0 && x < 0.25) << x;
  EXPECT_GT(std::fabs(map::map_steel_fto1(38575, 13.47999954223632812, x, t, w, 48570, 111918, 51.43999862670898438,
                                          fe, aj, aj1)),
            10.0);
}

// The largest-force steps have no cap in the routine's own terms; at 1000
// steps they stop with a status and a "?? " line. A free-energy change far
// beyond any ferrite carbon sends the steps out of the logarithms' domain,
// where only the cap ends them.
TEST(Paraequilibrium, LargestForceStepsEndAtTheirCap) {
  double a1 = 0, x = 0;
  kolva_test::CaptureStdout cap;
  EXPECT_EQ(map::map_steel_gmaax(a1, 0.0, 48570, 1e6, 773.15, x, 0.0, 111918, 51.43999862670898438), 1);
  const std::string out = cap.finish();
  EXPECT_TRUE(mentions(out, "?? largest driving force at 773.15")) << out;
  EXPECT_TRUE(mentions(out, "no convergence in 1000 steps")) << out;
  // Ordinary input stops on the 10 J/mol test in a handful of steps.
  kolva_test::CaptureStdout quiet;
  EXPECT_EQ(map::map_steel_gmaax(a1, 0.0, 48570, 1e4, 773.15, x, 0.0, 111918, 51.43999862670898438), 0);
  EXPECT_EQ(quiet.finish(), "");
  EXPECT_GT(x, 0.0);
}

TEST(BainiteMartensiteStart, BsMsAndToLaws) {
  auto c = x80();
  double w = 0, xbar = 0, t10 = 0, t20 = 0;
  map::map_steel_omega(c, c, w, xbar, t10, t20, 0);
  double bs = 0, ms = 0, sl = 0, cn = 0, sl2 = 0, cn2 = 0;
  ASSERT_EQ(map::map_steel_bsms(t10, t20, w, 48570, 473, 1073, 20, bs, ms, 0.0027, sl, cn, sl2, cn2), 0);
  EXPECT_NEAR(bs, 584.52, 0.006);
  EXPECT_NEAR(ms, 460.93, 0.006);
  EXPECT_NEAR(cn, 0.071617, 1e-6);
  EXPECT_NEAR(sl, -9.5452e-5, 1e-9);
  EXPECT_NEAR(cn2, 0.069675, 1e-6);
  EXPECT_NEAR(sl2, -1.12675e-4, 1e-9);

  // Above 0.0594 carbon the critical martensite force is a constant: Ms
  // moves by the difference of the two forces over the same line.
  double bsa = 0, msa = 0, bsb = 0, msb = 0;
  map::map_steel_bsms(t10, t20, w, 48570, 473, 1073, 20, bsa, msa, 0.0594, sl, cn, sl2, cn2);
  map::map_steel_bsms(t10, t20, w, 48570, 473, 1073, 20, bsb, msb, 0.05940001, sl, cn, sl2, cn2);
  const double x = 0.0594;
  const double gn = 2941.8 * x - 1086.9 - 960160.0 * x * x + 2.5382e7 * x * x * x - 1.8488e8 * x * x * x * x;
  EXPECT_NEAR((msb - bsb) / (msa - bsa), (-1281.9023811732477 + 400) / (gn + 400), 1e-3);

  // A negative carbon fraction gives no number: a failed start, said, with
  // both starts left as they were.
  bs = ms = -7;
  kolva_test::CaptureStdout cap;
  EXPECT_EQ(map::map_steel_bsms(t10, t20, w, 48570, 473, 1073, 20, bs, ms, -0.001, sl, cn, sl2, cn2), 3);
  EXPECT_TRUE(mentions(cap.finish(), ": not finite numbers; no Bs and no Ms"));
  EXPECT_EQ(bs, -7);
  EXPECT_EQ(ms, -7);
}

// Both scans, Bs and Ms from the first line's successor and the To and To'
// lines of the points near Bs, against numpy (steel_numpy_reference.py, the
// lines by numpy.polyfit), for two steels and two scans.
TEST(BainiteMartensiteStart, LinesAgreeWithNumpyPolyfit) {
  const struct {
    std::vector<double> wt;
    int lo, hi, step;
  } cases[] = {{{0.06, 0.11, 1.65, 0.4, 0.24, 0.07, 0.004, 97.466}, 473, 1073, 20},
               {{0.06, 0.11, 1.65, 0.4, 0.24, 0.07, 0.004, 97.466}, 573, 973, 25},
               {{0.15, 0.3, 1.2, 0.5, 0.1, 0.5, 0.02, 97.23}, 473, 1073, 20},
               // A C-Mn weld metal on the weld bainite's scan: the To search
               // at 773 K does not settle and that point is left out.
               {{0.08, 0.3, 1.5, 0, 0, 0, 0, 98.12}, 473, 873, 40}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.wt[0]) + " C, scan " + std::to_string(k.lo) + " step " + std::to_string(k.step));
    kolva_test::CaptureStdout cap;  // the search without a root is named
    rt::Array1<double> c;
    c.allocate(8);
    for (int i = 1; i <= 8; ++i) c(i) = k.wt[i - 1];
    double w = 0, xbar = 0, t10 = 0, t20 = 0;
    map::map_steel_omega(c, c, w, xbar, t10, t20, 0);
    double got[6] = {};  // bs, ms, xtosl, xtocn, xtosl2, xtocn2
    ASSERT_EQ(map::map_steel_bsms(t10, t20, w, 48570, k.lo, k.hi, k.step, got[0], got[1], xbar, got[2], got[3],
                                  got[4], got[5]),
              0);
    std::vector<std::string> args{"bsms", steel_reference::exact(xbar), std::to_string(k.lo), std::to_string(k.hi),
                                  std::to_string(k.step)};
    for (double v : k.wt) args.push_back(steel_reference::exact(v));
    const auto ref = steel_reference::run(args);
    ASSERT_EQ(ref.size(), 1u);
    ASSERT_EQ(ref[0].size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], ref[0][i], 1e-9 * std::fabs(ref[0][i])) << i;
    (void)cap.finish();
  }
}

TEST(BainiteMartensiteStart, RefusedScansLeaveTheOutputs) {
  auto c = x80();
  double w = 0, xbar = 0, t10 = 0, t20 = 0;
  map::map_steel_omega(c, c, w, xbar, t10, t20, 0);
  struct Case {
    int lo, hi, step;
    const char* says;
  };
  const Case cases[] = {{473, 1073, 0, "step 0 K refused"},
                        {473, 1073, -20, "step -20 K refused"},
                        {300, 1400, 5, "221 temperatures"},
                        {473, 473, 20, "1 temperatures"}};
  for (const Case& k : cases) {
    double bs = -1, ms = -1, sl = -1, cn = -1, sl2 = -1, cn2 = -1;
    kolva_test::CaptureStdout cap;
    EXPECT_EQ(map::map_steel_bsms(t10, t20, w, 48570, k.lo, k.hi, k.step, bs, ms, 0.0027, sl, cn, sl2, cn2), 1);
    const std::string out = cap.finish();
    EXPECT_TRUE(mentions(out, "?? bainite start")) << out;
    EXPECT_TRUE(mentions(out, k.says)) << out;
    EXPECT_EQ(bs + ms + sl + cn + sl2 + cn2, -6);
  }
}

TEST(BainiteMartensiteStart, NoToPointsNearBsGivesNoLaws) {
  // A high-carbon, low-Bs composition: the To' carbon reaches 0 well before
  // the window around Bs, or Bs falls below the first To point.
  auto c = array_of({1.2, 0.2, 2.0, 3.0, 0.5, 1.5, 0.0, 91.6});
  double w = 0, xbar = 0, t10 = 0, t20 = 0;
  map::map_steel_omega(c, c, w, xbar, t10, t20, 0);
  double bs = 0, ms = 0, sl = -1, cn = -1, sl2 = -1, cn2 = -1;
  kolva_test::CaptureStdout cap;
  const int st = map::map_steel_bsms(t10, t20, w, 48570, 173, 473, 20, bs, ms, c(1), sl, cn, sl2, cn2);
  const std::string out = cap.finish();
  if (bs - 80 + 273 > 313 + 20 * 29 || bs + 60 + 273 < 313) {
    EXPECT_EQ(st, 2) << bs;
    EXPECT_TRUE(mentions(out, "To points within 80 C below to 60 C above")) << out;
    EXPECT_EQ(sl + cn + sl2 + cn2, -4);
  } else {
    GTEST_SKIP() << "Bs " << bs << " C has To points near it";
  }
}

TEST(Martensite, FractionOnQuenching) {
  double vm = 0, va = 0;
  EXPECT_EQ(map::map_steel_mart(375, 0, 1, vm, va), 0);
  EXPECT_NEAR(vm, 0.8191, 5e-5);
  EXPECT_DOUBLE_EQ(va, 1 - vm);
  map::map_steel_mart2(375, 0, 1, vm, va);
  EXPECT_NEAR(vm, 0.98384, 5e-6);
  map::map_steel_mart2(500, 125, 0.6, vm, va);
  EXPECT_NEAR(vm, 0.6 * 0.98384, 5e-6);
  EXPECT_DOUBLE_EQ(va, 0.6 - vm);
  // Against brentq on gmart, within what its 0.01 stop allows.
  const auto roots = refs("mart");
  ASSERT_EQ(roots.size(), 4u);
  for (const Ref& r : roots) {
    EXPECT_EQ(map::map_steel_mart(r.arg + 20, 20, 0.5, vm, va), 0);
    EXPECT_LE(std::fabs(map::map_steel_gmart(2 * vm, r.arg + 20, 20)), 0.01) << r.arg;
    EXPECT_NEAR(2 * vm, r.value, 0.012 / map::map_steel_gmdash(r.value)) << r.arg;
    EXPECT_DOUBLE_EQ(vm + va, 0.5);
  }
  // Far below Ms the root lies above the 0.99 that a step to 1 or more is
  // sent back to: the Newton steps circle there until the cap.
  kolva_test::CaptureStdout cap;
  EXPECT_EQ(map::map_steel_mart(5000, 0, 1, vm, va), 1);
  const std::string out = cap.finish();
  EXPECT_TRUE(mentions(out, "?? martensite fraction from")) << out;
  EXPECT_TRUE(std::isfinite(vm) && vm > 0 && vm < 1) << vm;
  EXPECT_DOUBLE_EQ(va, 1 - vm);
  // gmdash is the slope of gmart.
  for (double v : {0.1, 0.5, 0.9}) {
    const double h = 1e-6;
    EXPECT_NEAR(map::map_steel_gmdash(v),
                (map::map_steel_gmart(v + h, 300, 0) - map::map_steel_gmart(v - h, 300, 0)) / (2 * h), 1e-5);
  }
}

}  // namespace
