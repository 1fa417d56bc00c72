// Allotriomorphic ferrite in weld deposits, the weld cooling law and the
// deposit microstructure; roots checked against gen_transform_expected.py.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/array.h"
#include "models/map_carbon.h"
#include "models/mapex_weld.h"
#include "models_test_support.h"

namespace {

using models_test::mentions;
using models_test::array_of;

// Scans the whole fixture as name, argument, value triples and keeps those whose name matches, in
// file order. A name with no rows gives an empty vector, so a loop over the result would then
// check nothing.
std::vector<std::pair<double, double>> ref_pairs(const std::string& name) {
  std::istringstream in(kolva_test::fixture_text("transform_expected.txt"));
  std::vector<std::pair<double, double>> out;
  std::string n;
  double a = 0, v = 0;
  while (in >> n >> a >> v)
    if (n == name) out.emplace_back(a, v);
  return out;
}

TEST(AllotriomorphicFerrite, ThickeningConstants) {
  // The supersaturations (xgag - xbar) / (xgag - xaga) are about 0.690, 0.256 and 0.932. The
  // highest one is the case where map_steel_all3 is expected to report a smaller step.
  const struct {
    double xgag, xbar, xaga, d, alpha, alpha3;
    bool smaller;
  } cases[] = {{0.03, 0.01, 0.001, 1e-11, 4.99517e-6, 1.04471e-5, false},
               {0.02, 0.015, 0.0005, 2e-12, 4.92875e-7, 1.55529e-6, false},
               {0.06, 0.005, 0.001, 1e-11, 1.55439e-5, 2.809e-5, true}};
  for (const auto& k : cases) {
    double alpha = 0, dum = 0, alpha3 = 0, dum3 = 0;
    mapex::map_steel_alll(k.xgag, k.xbar, k.xaga, k.d, alpha, dum);
    EXPECT_NEAR(alpha, k.alpha, 6e-6 * k.alpha) << k.xgag;
    kolva_test::CaptureStdout cap;
    mapex::map_steel_all3(k.xgag, k.xbar, k.xaga, k.d, alpha3, dum3);
    const std::string out = cap.finish();
    // The tolerances follow the digits of the table: 2.809e-5 has four figures, so rounding alone
    // can shift it by 1.8e-4 of its value, while the six-figure entries allow 6e-6.
    EXPECT_NEAR(alpha3, k.alpha3, (k.smaller ? 2e-4 : 6e-6) * k.alpha3) << k.xgag;
    // Comparing with the flag checks both ways: the message has to appear in the third case and
    // stay absent in the other two.
    EXPECT_EQ(mentions(out, "SMALLER DX3 USED"), k.smaller) << out;
  }
}

// The roots against brentq on the same residuals with erfc.
TEST(AllotriomorphicFerrite, RootsAgainstBrentq) {
  for (auto [w, p] : ref_pairs("alll")) {
    double alpha = 0, dum = 0;
    // xgag 1, xaga 0: the supersaturation is 1 - xbar.
    mapex::map_steel_alll(1.0, 1.0 - w, 0.0, 0.25, alpha, dum);
    EXPECT_NEAR(alpha, p, 1e-9 * p) << w;  // 2 p sqrt(0.25) = p
    EXPECT_LT(std::fabs(dum), 1e-12);
  }
  for (auto [w, p] : ref_pairs("all3")) {
    double alpha = 0, dum = 0;
    mapex::map_steel_all3(1.0, 1.0 - w, 0.0, 0.25, alpha, dum);
    EXPECT_NEAR(alpha, p, 1e-5 * p) << w;
  }
}

TEST(AllotriomorphicFerrite, PolynomialFractionAndEnrichment) {
  // These are the coefficients of om to the powers 1 to 6; the constant term, -5, is a separate
  // argument. The fourth and fifth are zero, which is why the sum for s below goes from the cube
  // straight to the sixth power.
  auto cc = array_of({0.1, -0.2, 0.3, 0, 0, 0.05});
  double xal = 0, alpha = 0;
  int ifail = 0;
  mapex::map_steel_allsol(0.03, 0.01, xal, 1e-11, 900, alpha, cc, -5.0, ifail);
  EXPECT_EQ(xal, map::map_steel_xalph(900));
  const double om = (0.03 - 0.01) / (0.03 - xal);
  const double s = -5 + 0.1 * om - 0.2 * om * om + 0.3 * std::pow(om, 3) + 0.05 * std::pow(om, 6);
  // The polynomial gives the base-10 logarithm of the root, and 2 sqrt(D) turns that into the
  // thickening constant.
  EXPECT_NEAR(alpha, 2 * std::sqrt(1e-11) * std::pow(10.0, s), 1e-15 * alpha);
  EXPECT_EQ(ifail, 0);
  // With xbar at 0 the ratio is 0.03 / (0.03 - xal), above 1 for a positive xal below 0.03. ifail
  // flags this, yet alpha is still computed, so a caller has to look at ifail and not at alpha.
  mapex::map_steel_allsol(0.03, 0.0, xal, 1e-11, 900, alpha, cc, -5.0, ifail);
  EXPECT_EQ(ifail, 1);
  EXPECT_GT(alpha, 0);

  double area = 0, ans = 0, vf = 0, zeta = 0;
  mapex::map_steel_avolf(area, ans, vf, 1e6, 2, 0.5, 2e-6, 0.3, zeta, 0.02, 0.005, 0.03);
  EXPECT_NEAR(area, 2.82774e-13, 6e-19);
  EXPECT_NEAR(ans, 2.26160e-13, 6e-19);
  // The expected vf is 0.4 of the expected zeta, the same ratio as (0.03 - 0.02) / (0.03 - 0.005)
  // from the last three arguments.
  EXPECT_NEAR(vf, 9.59516e-8, 6e-14);
  EXPECT_NEAR(zeta, 2.39879e-7, 6e-13);

  const auto fixed = ref_pairs("param2");
  // The fixture rows are matched to the cases by position, so both must keep the same order; the
  // size is asserted before fixed[i] is read.
  ASSERT_EQ(fixed.size(), 2u);
  const struct {
    double agt, aat, va, xbar, xal, exg, t, rt, xg, agtx;
  } cases[] = {{3.578, 2.8664, 0.5, 0.1, 0.02, 2e-5, 500, 25, 0.177968, 3.580597},
               {3.6, 2.87, 0.8, 0.2, 0.01, 2.2e-5, 700, 20, 0.966124, 3.625660}};
  for (int i = 0; i < 2; ++i) {
    const auto& k = cases[i];
    double agtx = 0, xg = 0;
    EXPECT_EQ(mapex::map_steel_param2(agtx, k.agt, k.aat, k.va, k.xbar, k.xal, xg, k.exg, k.t, k.rt), 0);
    // xg and agtx depend on each other. The expected pairs satisfy xg = xbar + va / (1 - va) *
    // (xbar - xal) * agtx^3 / (2 aat^3); for the first case that is 0.1 + 1 * 0.08 * 45.906 /
    // 47.102 = 0.17797.
    EXPECT_NEAR(xg, k.xg, 6e-7);
    EXPECT_NEAR(agtx, k.agtx, 6e-7);
    EXPECT_NEAR(agtx, fixed[i].second, 1e-9);
  }
}

TEST(AllotriomorphicFerrite, EnrichmentRefusalAndCap) {
  // A fraction of exactly 1 leaves no austenite to enrich and would make 1 - va a zero divisor.
  // NaN is in the list because it fails every ordered comparison, so a range check has to be
  // written to catch it.
  for (double va : {1.0, -0.1, 1.5, std::nan("")}) {
    double agtx = -1, xg = -1;
    kolva_test::CaptureStdout cap;
    EXPECT_EQ(mapex::map_steel_param2(agtx, 3.578, 2.8664, va, 0.1, 0.02, xg, 2e-5, 500, 25), 1);
    EXPECT_TRUE(mentions(cap.finish(), "?? austenite enrichment"));
    EXPECT_EQ(agtx + xg, -2);
  }
  // A fixed point that keeps oscillating, and one that runs away: the block,
  // a failure, the last finite values kept.
  const struct {
    // Here va / (1 - va) is 9, against 1 and 4 in the cases that converge, and xal lies far above
    // xbar, so the enrichment term is large and negative.
    double va, xbar, xal;
  } cases[] = {{0.9, 0.0, 10.0}, {0.9, 0.0, 20.0}};
  for (const auto& k : cases) {
    double agtx = -1, xg = -1;
    kolva_test::CaptureStdout cap;
    // Status 2 means the iteration did not settle, as opposed to 1 for refused input. Unlike a
    // refusal, it does overwrite the outputs.
    EXPECT_EQ(mapex::map_steel_param2(agtx, 3.578, 2.8664, k.va, k.xbar, k.xal, xg, 2e-5, 500, 25), 2);
    const std::string out = cap.finish();
    EXPECT_TRUE(mentions(out, " *****************************\n\n\n  TOO MANY ITERATION STEPS, Check DATA \n\n\n"
                              " ******************************************\n"))
        << out;
    EXPECT_TRUE(std::isfinite(agtx) && std::isfinite(xg)) << k.xal;
    EXPECT_NE(agtx, -1);
  }
}

TEST(WeldCooling, TimeAndRate) {
  double tau = 0;
  ASSERT_EQ(mapex::map_steel_tim(1325, 1.6, tau, 722, 621, 180, 34, 0.775, 0.004, 200), 0);
  EXPECT_NEAR(tau, 4.80841, 6e-6);
  // Closed form, and the slope of the law against the cooling rate: the time
  // to cool a little further grows by dT / rate.
  const double q = 180 * 34 * 0.775 / 0.004;
  // This is the integral of dT / rate with rate = c1 (T - tint)^c2 / q. The exponent -0.6 is 1 -
  // c2, and 421 and 522 are 621 and 722 less the 200 of tint. The form divides by c2 - 1 and
  // diverges as the low temperature reaches tint, two of the inputs refused in the next test.
  EXPECT_NEAR(tau, q / (0.6 * 1325) * (std::pow(421.0, -0.6) - std::pow(522.0, -0.6)), 1e-12 * tau);
  for (double t : {650.0, 500.0, 300.0}) {
    double t1 = 0, t2 = 0;
    // Both calls start from 800, so that part cancels and t2 - t1 is just the time spent crossing
    // the 0.02 degrees centred on t.
    mapex::map_steel_tim(1325, 1.6, t1, 800, t + 0.01, 180, 34, 0.775, 0.004, 200);
    mapex::map_steel_tim(1325, 1.6, t2, 800, t - 0.01, 180, 34, 0.775, 0.004, 200);
    EXPECT_NEAR(0.02 / (t2 - t1), map::map_steel_culrat(t, 200, 1325, 1.6, 180, 34, 0.775, 0.004), 1e-6 * t) << t;
  }
}

TEST(WeldCooling, RefusedLaws) {
  // Each row breaks one condition and leaves the others valid, so the expected text identifies the
  // check that fired. Equal temperatures count as refused at both limits: low equal to tint, and
  // high equal to low.
  const struct {
    double c2, hight, lowt, tint, curr, veloc;
    const char* says;
  } cases[] = {{1.0, 722, 621, 200, 180, 0.004, "exponent c2 = 1"},
               {1.6, 722, 200, 200, 180, 0.004, "low temperature"},
               {1.6, 621, 621, 200, 180, 0.004, "high temperature"},
               {1.6, 722, 621, 200, 0, 0.004, "heat input"},
               {1.6, 722, 621, 200, 180, 0, "welding speed"}};
  for (const auto& k : cases) {
    double tau = -1;
    kolva_test::CaptureStdout cap;
    // The comparison yields 0 or 1, so the current passed is either 180 or 0; zero current makes
    // the heat input zero.
    EXPECT_EQ(mapex::map_steel_tim(1325, k.c2, tau, k.hight, k.lowt, 180 * (k.curr > 0), 34, 0.775, k.veloc, k.tint),
              1);
    const std::string out = cap.finish();
    EXPECT_TRUE(mentions(out, "?? weld cooling time")) << out;
    EXPECT_TRUE(mentions(out, k.says)) << out;
    EXPECT_EQ(tau, -1);
  }
  kolva_test::CaptureStdout cap;
  // map_steel_culrat returns the rate itself and has no status, so below tint a refusal shows only
  // as 0 together with the printed line.
  EXPECT_EQ(map::map_steel_culrat(150, 200, 1325, 1.6, 180, 34, 0.775, 0.004), 0);
  EXPECT_TRUE(mentions(cap.finish(), "?? weld cooling rate"));
}

TEST(WeldDeposit, Microstructure) {
  // volfra_in matters for ji3 = 5: the last two cases differ only in ji3 and volfra_in, and with 5
  // the given 0.3 comes back as volfra, while with 1 it is computed.
  struct Case {
    std::initializer_list<double> x, y;
    double hight, lowt, l, vmax, c1, c2, tint, curr, volt, eff, veloc;
    int ji3;
    double volfra_in, ppm, fborw;
    double volfra, volw, vacic, q, timc, vmax_out;
  };
  const Case cases[] = {
      {{640, 680, 720, 760, 800, 840}, {3.02e-4, 3.32e-4, 3.32e-4, 3.06e-4, 2.22e-4, 5.54e-5}, 722, 621, 168, 1.98e-4,
       1325, 1.6, 200, 180, 34, 0.775, 0.004, 0, 0, 1, 5, 0.337567, 0.0800857, 0.582347, 13.5381, 0.211197871, 198},
      {{900, 850, 800, 750, 700, 650}, {1e-6, 2e-6, 3e-6, 3.5e-6, 3.8e-6, 4e-6}, 800, 500, 100, 5e-5, 0.5, 1.5, 100,
       200, 25, 0.8, 0.005, 1, 0, 10, 0.1, 0.52834, 0.089936, 0.381724, 13.56305, 0.211197871, 50},
      {{900, 850, 800, 750, 700, 650}, {1e-6, 2e-6, 3e-6, 3.5e-6, 3.8e-6, 4e-6}, 800, 500, 100, 5e-5, 0.5, 1.5, 100,
       200, 25, 0.8, 0.005, 5, 0.3, 10, 0.1, 0.3, 0.109564, 0.590436, 7.07283, 0.211197871, 50}};
  for (const Case& k : cases) {
    auto x = array_of(k.x), y = array_of(k.y);
    // vmax and volfra are passed in and also written back, so each case works on fresh copies.
    double vmax = k.vmax, vacic = 0, volw = 0, volfra = k.volfra_in, q = 0, timc = 0;
    ASSERT_EQ(mapex::map_steel_an2(x, y, k.hight, k.lowt, k.l, vmax, k.c1, k.c2, k.tint, k.curr, k.volt, k.eff,
                                   k.veloc, k.ji3, vacic, volw, volfra, q, timc, k.ppm, 1, k.fborw),
              0);
    EXPECT_NEAR(volfra, k.volfra, 6e-6) << k.ji3;
    EXPECT_NEAR(volw, k.volw, 6e-7) << k.ji3;
    EXPECT_NEAR(vacic, k.vacic, 6e-6) << k.ji3;
    EXPECT_NEAR(q, k.q, 6e-5) << k.ji3;
    EXPECT_EQ(timc, k.timc);
    // vmax comes back a million times larger, 1.98e-4 as 198, which puts it in the same unit as
    // the grain width l. A further call needs the original value again.
    EXPECT_NEAR(vmax, k.vmax_out, 1e-9);
    // The three fractions share out the whole deposit: in the last case 0.3 + 0.109564 + 0.590436
    // = 1.
    EXPECT_NEAR(volfra + volw + vacic, 1, 1e-12);
    EXPECT_EQ(x(1), *k.x.begin());  // the temperatures come back as given
  }
}

TEST(WeldDeposit, RefusedInputChangesNothing) {
  const struct {
    double l, vmax, c2;
    const char* says;
  } cases[] = {{0, 1.98e-4, 1.6, "grain width"}, {168, -1e-4, 1.6, "grain width"}, {168, 1.98e-4, 1.0, "c2 = 1"}};
  for (const auto& k : cases) {
    auto x = array_of({640, 680, 720, 760, 800, 840});
    auto y = array_of({3.02e-4, 3.32e-4, 3.32e-4, 3.06e-4, 2.22e-4, 5.54e-5});
    double vmax = k.vmax, vacic = -1, volw = -1, volfra = -1, q = -1, timc = -1;
    kolva_test::CaptureStdout cap;
    EXPECT_EQ(mapex::map_steel_an2(x, y, 722, 621, k.l, vmax, 1325, k.c2, 200, 180, 34, 0.775, 0.004, 0, vacic, volw,
                                   volfra, q, timc, 1, 1, 5),
              1);
    const std::string out = cap.finish();
    EXPECT_TRUE(mentions(out, "?? weld deposit")) << out;
    EXPECT_TRUE(mentions(out, k.says)) << out;
    // As a successful call rescales vmax, an unchanged value shows that the refusal came before
    // any conversion, and the caller can correct the input and call again.
    EXPECT_EQ(vmax, k.vmax);
    EXPECT_EQ(y(1), 3.02e-4);
    // Five outputs preset to -1 add up to -5 when none of them has been written.
    EXPECT_EQ(vacic + volw + volfra + q + timc, -5);
  }
}

}  // namespace
