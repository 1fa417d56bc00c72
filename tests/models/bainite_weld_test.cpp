// Displacive ferrite on cooling, the bainite C-curve and bainite in weld
// deposits, the weld-metal Ae3 and strength: worked values of an X80-type
// steel (C 0.06, Si 0.11, Mn 1.65, Ni 0.4, Mo 0.24, Cr 0.07, V 0.004 wt%).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "core/array.h"
#include "models/map_carbon.h"
#include "models/map_displacive.h"
#include "models/map_paraeq.h"
#include "models/map_util.h"
#include "models/mapex_bainite.h"
#include "models/metmod_map_items.h"
#include "numpy_reference.h"
#include "models_test_support.h"

namespace {

using models_test::mentions;
using models_test::array_of;
using models_test::x80;

// Runs the steel kinetics and weld models on fixed compositions and compares the results with
// worked figures, with sibling models called directly, or with a numpy reference. The models hand
// results back through reference arguments and return a status, 0 for an accepted run and 1 or 2
// for a refused one. Refusals are told on the console, so a test starts a capture before the call
// and reads it with finish() afterwards. Outputs are often preset to -1, which shows whether a
// call wrote them.
TEST(DisplaciveFerrite, OverallKinetics) {
  auto cd = array_of({1e-3, 50, 2000, 10});
  const struct {
    double t, gm0, psi, theta, nd, xb, time, u;
  } cases[] = {{773, -1500, 0.2, 0.6, 1e12, 0.003, 1.80707e15, 2.704e-8},
               {823, -800, 0.5, 0.4, 5e11, 0.004, 1.14563e15, 3.2425e-8}};
  for (const auto& k : cases) {
    double u = 0;
    EXPECT_NEAR(map::map_steel_newf2(k.t, k.gm0, k.psi, k.theta, k.nd, cd, k.xb, u), k.time, 6e-6 * k.time);
    EXPECT_NEAR(u, k.u, 1e-14);
    // Nothing formed takes no time; a growth below 0.05 uses the floor rate.
    EXPECT_EQ(map::map_steel_newf2(k.t, k.gm0, 0, k.theta, k.nd, cd, k.xb, u), 0);
  }
  // At 500 K the growth falls under the limit, so u must come back as the floor itself. The floor
  // is a single-precision constant, hence the widened 5e-9f: under exact equality the double
  // literal 5e-9 would not match.
  double u = 0;
  map::map_steel_newf2(500, -1500, 0.2, 0.6, 1e12, cd, 0.003, u);
  EXPECT_EQ(u, static_cast<double>(5e-9f));
}

TEST(DisplaciveFerrite, LinearCoolingSteps) {
  auto cnt = array_of({5.7919e-07, 147.5, 20980.0, 30.327});
  rt::Array1<double> v, temp;
  v.allocate(50);
  temp.allocate(50);
  kolva_test::CaptureStdout cap;
  ASSERT_EQ(mapex::map_steel_cool(x80(), 30, cnt, 0.9, 50, 763, 843, 8, v, temp), 0);
  const std::string out = cap.finish();
  // The range of 80 K is split into 50 steps of 80 / 50 = 1.6 K. The first point sits at 843 K and
  // the last at 843 - 49 * 1.6 = 764.6 K, one step short of the lower limit 763.
  for (int j = 1; j <= 50; ++j) {
    EXPECT_NEAR(temp(j), 843 - 1.6 * (j - 1), 1e-9) << j;
    EXPECT_NEAR(v(j), 0.00009 * j, 1e-12) << j;
  }
  EXPECT_NEAR(v(50), 0.0045, 1e-12);
  // The console shows Celsius while the arrays hold kelvin: 843 - 273 = 570.
  EXPECT_TRUE(mentions(out, ">> | Temp.  570C | DGM ")) << out.substr(0, 300);
  EXPECT_TRUE(mentions(out, " | VOL = 0.00 | \n")) << out.substr(0, 300);

  // Above the To' temperature nothing forms and nothing is reported.
  rt::Array1<double> v2, t2;
  v2.allocate(50);
  t2.allocate(50);
  // The preset -1 makes the zeros checked below proof that the call wrote them. Three steps over
  // 1178 - 758 = 420 K are 140 K each, so point 3 lies at 1178 - 280 = 898 K.
  for (int j = 1; j <= 50; ++j) v2(j) = -1;
  kolva_test::CaptureStdout c2;
  ASSERT_EQ(mapex::map_steel_cool(x80(), 30, cnt, 0.9, 3, 758, 1178, 8, v2, t2), 0);
  const std::string o2 = c2.finish();
  EXPECT_EQ(t2(1), 1178);
  EXPECT_EQ(v2(1), 0);
  EXPECT_EQ(t2(3), 898);
  EXPECT_EQ(v2(3), 0);
  EXPECT_EQ(o2, "");
}

TEST(DisplaciveFerrite, RefusedSteps) {
  auto cnt = array_of({5.7919e-07, 147.5, 20980.0, 30.327});
  // Both sides of the step limit are covered: 51 is refused although the arrays hold 60, while 50
  // is accepted in the test above. A zero or negative cooling time is refused as well.
  for (auto [n, time] : {std::pair{0, 8.0}, {51, 8.0}, {-3, 8.0}, {10, 0.0}, {10, -1.0}}) {
    rt::Array1<double> v, temp;
    v.allocate(60);
    temp.allocate(60);
    kolva_test::CaptureStdout cap;
    EXPECT_EQ(mapex::map_steel_cool(x80(), 30, cnt, 0.9, n, 763, 843, time, v, temp), 1);
    EXPECT_TRUE(mentions(cap.finish(), "?? displacive ferrite on cooling"));
    // A run that was accepted would have put the start temperature, 843, here.
    EXPECT_EQ(temp(1), 0);
  }
}

TEST(BainiteCCurve, ShearStartTimes) {
  rt::Array1<double> kt, sh, ac;
  double t10 = 0, t20 = 0, w = 0;
  int jn = -1;
  // The upper temperature is passed before the lower one, yet the points come back rising from 473
  // K. With both ends included, 400 / 40 + 1 = 11 points.
  ASSERT_EQ(mapex::map_steel_baintt(kt, sh, x80(), ac, 40, 873, 473, t10, t20, w, 48570, jn), 0);
  ASSERT_EQ(jn, 11);
  // Each point is the shear time of mucg's largest driving force there.
  for (int i : {1, 6, 11}) {
    EXPECT_EQ(kt(i), 473 + 40 * (i - 1));
    rt::Array1<double> c;
    c.allocate(8);
    double gmax = 0, x4 = 0, x0 = 0, xb = 0;
    map::map_steel_mucg(c, x80(), kt(i), 0, gmax, x4, x0, xb);
    double s = 0, d = 0;
    map::map_steel_tttt(kt(i), gmax, s, d);
    EXPECT_NEAR(sh(i), s, 1e-12 * s) << kt(i);
  }
  EXPECT_NEAR(ac(1), 0.0027826, 1e-7);
  // An upper limit below the lower one is an empty scan and not an error: status 0 and a count of
  // 0. The preset -1 tells that written 0 from the refusals below, which leave the count alone.
  jn = -1;
  EXPECT_EQ(mapex::map_steel_baintt(kt, sh, x80(), ac, 40, 400, 473, t10, t20, w, 48570, jn), 0);
  EXPECT_EQ(jn, 0);
  // The last pair has a valid step but asks for too many points: (2000 - 473) / 1 + 1 = 1528.
  for (auto [step, high] : {std::pair{0, 873}, {-40, 873}, {1, 2000}}) {
    jn = -1;
    kolva_test::CaptureStdout cap;
    EXPECT_EQ(mapex::map_steel_baintt(kt, sh, x80(), ac, step, high, 473, t10, t20, w, 48570, jn), 1);
    EXPECT_TRUE(mentions(cap.finish(), "?? bainite C-curve"));
    EXPECT_EQ(jn, -1);
  }
}

std::size_t times(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // The search resumes one character after each match, so overlapping matches count too: "aa"
  // occurs twice in "aaa".
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

struct Weld {
  double tint = 200, c1 = 1324.8, c2 = 1.6, curr = 180, volt = 34, eff = 0.775, speed = 0.004;
};

TEST(WeldBainite, EnrichedAusteniteSteps) {
  // The eighth entry is the balance to 100 wt%: the first seven add up to 2.38, leaving 97.62.
  auto cc = array_of({0.07, 0.3, 1.2, 0.5, 0.2, 0.1, 0.01, 97.62});
  Weld wd;
  double b = 0, m = 0, a = 0, m2 = 0, a2 = 0;
  kolva_test::CaptureStdout cap;
  ASSERT_EQ(mapex::map_steel_bainca(cc, wd.tint, wd.c1, wd.c2, wd.curr, wd.volt, wd.eff, wd.speed, b, m, a, m2, a2,
                                    0.3, 0.1, 48570, 1),
            0);
  const std::string out = cap.finish();
  EXPECT_NEAR(b, 0.5039, 6e-5);
  EXPECT_NEAR(m, 0.06208, 6e-6);
  EXPECT_NEAR(a, 0.03406, 6e-6);
  EXPECT_NEAR(m2, 0.08639, 6e-6);
  EXPECT_NEAR(a2, 0.00975, 6e-6);
  // The fractions share what the two ferrite fractions leave, 1 - 0.3 - 0.1 = 0.6. The pairs m, a
  // and m2, a2 are two alternative splits of the same rest after b, so they must not be added
  // together.
  EXPECT_NEAR(b + m + a, 0.6, 1e-12);
  EXPECT_FALSE(mentions(out, "WARNING")) << out;

  // Ferrite of 0.6 + 0.39 leaves only 0.01 austenite. That is accepted with status 0, and the
  // outputs are set to zero instead of keeping the -1.
  b = m = a = m2 = a2 = -1;
  ASSERT_EQ(mapex::map_steel_bainca(cc, wd.tint, wd.c1, wd.c2, wd.curr, wd.volt, wd.eff, wd.speed, b, m, a, m2, a2,
                                    0.6, 0.39, 48570, 1),
            0);
  EXPECT_EQ(b + m + a + m2 + a2, 0);
}

// A fast weld (little time at each temperature): the first step does not
// reach its C-curve, so all remaining austenite goes to the martensite laws
// at the Ms of the first step.
TEST(WeldBainite, FirstStepMissesTheCCurve) {
  auto cc = array_of({0.07, 0.3, 1.2, 0.5, 0.2, 0.1, 0.01, 97.62});
  Weld wd;
  double b = -1, m = 0, a = 0, m2 = 0, a2 = 0;
  kolva_test::CaptureStdout cap;
  // The speed of 4.0 is a thousand times the default 0.004; the other weld values stay the same.
  ASSERT_EQ(mapex::map_steel_bainca(cc, wd.tint, wd.c1, wd.c2, wd.curr, wd.volt, wd.eff, 4.0, b, m, a, m2, a2, 0.3,
                                    0.1, 48570, 1),
            0);
  cap.finish();
  EXPECT_EQ(b, 0);
  EXPECT_NEAR(m + a, 0.6, 1e-12);
  // The expected value is the exponential martensite law with Ms 453.1 and end temperature 20:
  // 0.011 * 433.1 = 4.764, exp(-4.764) = 0.0085, so about 0.595 of the 0.6 transforms. The
  // coefficient is widened from single precision.
  EXPECT_NEAR(m2, 0.6 * (1 - std::exp(-static_cast<double>(0.011f) * (453.1 - 20))), 2e-3);
}

// Ordinary C-Mn weld metal, whose To search at 773 K does not settle: every
// fraction lies within 0..1 and each law's three add up to the austenite
// left by the ferrite.
TEST(WeldBainite, CarbonManganeseWeldMetalGivesFractionsThatAddUp) {
  auto cc = array_of({0.08, 0.3, 1.5, 0, 0, 0, 0, 98.12});
  Weld wd;
  double b = -1, m = -1, a = -1, m2 = -1, a2 = -1;
  kolva_test::CaptureStdout cap;
  ASSERT_EQ(mapex::map_steel_bainca(cc, wd.tint, wd.c1, wd.c2, wd.curr, wd.volt, wd.eff, wd.speed, b, m, a,
                                    m2, a2, 0.3, 0.1, 48570, 1),
            0);
  const std::string out = cap.finish();
  for (double v : {b, m, a, m2, a2}) {
    EXPECT_GE(v, 0.0);
    EXPECT_LE(v, 0.6);
  }
  EXPECT_GT(b, 0.3);  // the enriched austenite still reaches its C-curve
  EXPECT_NEAR(b + m + a, 0.6, 1e-12);
  EXPECT_NEAR(b + m2 + a2, 0.6, 1e-12);
  EXPECT_FALSE(mentions(out, "WARNING")) << out;
  // The To search fails at 773 K at every carbon step: said once, counted.
  const std::string line = "?? To carbon at 773.000000 K (stored energy 0.000000 J/mol): no root in 10000000 steps";
  // The full line may appear once only, however many carbon steps fail. The next check wants " ("
  // right after it, where the count follows.
  EXPECT_EQ(times(out, line), 1u) << out;
  EXPECT_NE(out.find(line + " ("), std::string::npos) << out;
}

// Weld metal with almost no carbon through the item as it is typed: the
// ferrite would take more carbon than there is, refused where the enriched
// austenite is computed (no fractions, no NaN).
TEST(WeldBainite, LowCarbonWeldMetalThroughItsItem) {
  kolva_test::TempTree tree;
  // The typed order differs from the argument order of map_steel_bainca: the efficiency 0.775 ends
  // the first line here, but follows the voltage in the call.
  const std::string weld = "200 1324.8 1.6 0.775\n180 34 0.004\n";
  std::string out =
      kolva_test::run_fed("0.005 0.3 1.5 0 0 0 0 0\n" + weld + "0.3 0.1\n", metmod::steel_bainca);
  EXPECT_NE(out.find("?? weld bainite: the ferrite fractions"), std::string::npos) << out;
  EXPECT_NE(out.find("wt% C, below 0; no fractions"), std::string::npos) << out;
  EXPECT_EQ(out.find("Volume fraction"), std::string::npos) << out;
  EXPECT_EQ(out.find("nan"), std::string::npos) << out;
}

TEST(WeldBainite, RefusedHeatInput) {
  auto cc = array_of({0.07, 0.3, 1.2, 0.5, 0.2, 0.1, 0.01, 97.62});
  for (auto [curr, speed] : {std::pair{0.0, 0.004}, {180.0, 0.0}, {-5.0, 0.004}}) {
    double b = -1, m = -1, a = -1, m2 = -1, a2 = -1;
    kolva_test::CaptureStdout cap;
    EXPECT_EQ(mapex::map_steel_bainca(cc, 200, 1324.8, 1.6, curr, 34, 0.775, speed, b, m, a, m2, a2, 0.3, 0.1, 48570, 1),
              1);
    EXPECT_TRUE(mentions(cap.finish(), "?? weld bainite"));
    // Five outputs still at -1 add up to -5, so a refused heat input has changed none of them.
    EXPECT_EQ(b + m + a + m2 + a2, -5);
  }
}

TEST(WeldMetal, Ae3) {
  double ae3 = 0;
  // The three integers are both input and output. They go in as the coarse scan, 873 to 1173 K by
  // 30, and return as the fine second pass, 1029 to 1047 K by 3. The Ae3 itself is in Celsius:
  // 775.367 + 273 is about 1048.4 K.
  int i1 = 873, i2 = 1173, i3 = 30;
  ASSERT_EQ(mapex::map_steel_aa3(x80(), ae3, i1, i2, i3), 0);
  EXPECT_NEAR(ae3, 775.367, 6e-4);
  EXPECT_EQ(i1, 1029);
  EXPECT_EQ(i2, 1047);
  EXPECT_EQ(i3, 3);
}

// Both passes against numpy (steel_numpy_reference.py, the line by
// numpy.polyfit): the second pass's bounds and the Ae3.
TEST(WeldMetal, Ae3LineAgreesWithNumpyPolyfit) {
  const struct {
    std::vector<double> wt;
    int i1, i2, i3;
  } cases[] = {{{0.06, 0.11, 1.65, 0.4, 0.24, 0.07, 0.004, 97.466}, 873, 1173, 30},
               {{0.06, 0.11, 1.65, 0.4, 0.24, 0.07, 0.004, 97.466}, 900, 1200, 20},
               {{0.15, 0.3, 1.2, 0.5, 0.1, 0.5, 0.02, 97.23}, 873, 1173, 30}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.wt[0]) + " C, scan " + std::to_string(k.i1) + " step " + std::to_string(k.i3));
    rt::Array1<double> c;
    c.allocate(8);
    for (int i = 1; i <= 8; ++i) c(i) = k.wt[i - 1];
    double ae3 = 0;
    // Fresh copies are needed because the call overwrites its bounds, while the reference run
    // below must get the original ones.
    int i1 = k.i1, i2 = k.i2, i3 = k.i3;
    ASSERT_EQ(mapex::map_steel_aa3(c, ae3, i1, i2, i3), 0);
    std::vector<std::string> args{"aa3", std::to_string(k.i1), std::to_string(k.i2), std::to_string(k.i3)};
    for (double v : k.wt) args.push_back(steel_reference::exact(v));
    const auto ref = steel_reference::run(args);
    // The reference must answer with one row of four numbers, the Ae3 and then the three
    // second-pass bounds. The sizes are asserted first because the lines below index into them.
    ASSERT_EQ(ref.size(), 1u);
    ASSERT_EQ(ref[0].size(), 4u);
    EXPECT_NEAR(ae3, ref[0][0], 1e-9 * ref[0][0]);
    EXPECT_EQ(i1, ref[0][1]);
    EXPECT_EQ(i2, ref[0][2]);
    EXPECT_EQ(i3, ref[0][3]);
  }
}

TEST(WeldMetal, Ae3RefusedScans) {
  const struct {
    int i1, i2, i3, status;
    const char* says;
  } cases[] = {{873, 1173, 0, 1, "step 0 K refused"},
               {873, 1173, -30, 1, "step -30 K refused"},
               {100, 1173, 10, 1, "108 temperatures"},
               {1100, 1173, 30, 2, "kept 0 points"}};
  for (const auto& k : cases) {
    double ae3 = -1;
    int i1 = k.i1, i2 = k.i2, i3 = k.i3;
    kolva_test::CaptureStdout cap;
    EXPECT_EQ(mapex::map_steel_aa3(x80(), ae3, i1, i2, i3), k.status);
    const std::string out = cap.finish();
    EXPECT_TRUE(mentions(out, "?? Ae3")) << out;
    EXPECT_TRUE(mentions(out, k.says)) << out;
    EXPECT_EQ(ae3, -1);
    EXPECT_EQ(i1, k.i1);
  }
}

TEST(WeldMetal, Strength) {
  double vp = 0, vs = 0, sigp = 0, sigs = 0, sigy = 0, uts = 0, ae3 = 0, ratio = 0, entr = 0;
  rt::Array1<double> st;
  ASSERT_EQ(mapex::map_steel_stren(x80(), 80, 0.2, 0.6, vp, vs, sigp, sigs, sigy, uts, ae3, ratio, entr, st), 0);
  EXPECT_NEAR(vp, 0.444142, 6e-7);
  EXPECT_NEAR(vs, 1 - vp, 1e-15);
  EXPECT_NEAR(sigp, 785.198, 6e-4);
  EXPECT_NEAR(sigs, 509.398, 6e-4);
  // The yield strength is the mean of the two parts weighted by volume: 0.444142 * 785.198 +
  // 0.555858 * 509.398 = 631.892. The ratio checked below is yield over tensile strength, 631.892
  // / 690.771 = 0.91476.
  EXPECT_NEAR(sigy, 631.892, 6e-4);
  EXPECT_NEAR(uts, 690.771, 6e-4);
  EXPECT_NEAR(ratio, 0.914764, 6e-7);
  // This matches the mixing entropy of the three fractions 0.2, 0.6 and the remaining 0.2, divided
  // by ln 3: 0.9503 / 1.0986 is about 0.865.
  EXPECT_NEAR(entr, 0.864971, 6e-7);
  const double parts[12] = {2.39837, 107.127, 43.1706, 34.24, 67.32, 10.395, 13.28, 96.62, 0.525, 0.018, 219, 37.7983};
  // The tolerance is relative for large terms and absolute below 1, so that small terms such as
  // 0.018 are not held to more digits than they are written with.
  for (int i = 1; i <= 12; ++i) EXPECT_NEAR(st(i), parts[i - 1], 6e-6 * std::max(1.0, parts[i - 1])) << i;

  // In these cases one fraction is 1 and the others are 0. The entropy must then be exactly 0,
  // although x ln x evaluated directly at 0 gives NaN.
  for (auto [f, a] : {std::pair{0.0, 1.0}, {1.0, 0.0}, {0.0, 0.0}}) {
    ASSERT_EQ(mapex::map_steel_stren(x80(), 80, f, a, vp, vs, sigp, sigs, sigy, uts, ae3, ratio, entr, st), 0);
    EXPECT_EQ(entr, 0) << f << " " << a;
  }
  // Molybdenum steel below 0.05 C: the carbon term grows with carbon.
  auto lowc = x80();
  lowc(1) = 0.04;
  ASSERT_EQ(mapex::map_steel_stren(lowc, 80, 0.2, 0.6, vp, vs, sigp, sigs, sigy, uts, ae3, ratio, entr, st), 0);
  // At 0.04 C the term is 35.52 + 4700 * 0.003 = 49.62. The 96.62 expected above for 0.06 C equals
  // 35.52 + 4700 * 0.013, which is the carbon term held at 0.05 C.
  EXPECT_NEAR(st(8), 148 * 0.24 + 4700 * (0.04 - static_cast<double>(0.037f)), 1e-9);
}

}  // namespace
