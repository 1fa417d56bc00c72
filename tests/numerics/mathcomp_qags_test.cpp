// Adaptive integration (QAGS): integrals with closed forms, an end-point
// singularity resolved by extrapolation, the validation of sizes and
// tolerances, and the stop at a subinterval below resolution.
#include "numerics/mathcomp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "numerics/needed.h"

namespace {

TEST(Needed, MachineConstants) {
  EXPECT_EQ(needed::ipmpar(3), 2147483647);
  EXPECT_EQ(needed::ipmpar(8), 53);
  EXPECT_EQ(needed::ipmpar(10), 1024);
  EXPECT_EQ(needed::dpmpar(1), std::numeric_limits<double>::epsilon());
  EXPECT_EQ(needed::dpmpar(0), std::numeric_limits<double>::epsilon());
  EXPECT_EQ(needed::dpmpar(2), 2.2250738585072014e-308);
  EXPECT_EQ(needed::dpmpar(3), 1.7976931348623157e308);
  EXPECT_EQ(needed::dpmpar(7), std::numeric_limits<double>::max());
}

TEST(Qk21, KronrodRuleIsExactUpToDegree31) {
  // Independent check of the nodes and weights: the 21-point Kronrod rule
  // integrates x^k over [-1, 1] exactly (2/(k+1), even k) up to k = 30.
  const double eps = needed::dpmpar(1), uflow = needed::dpmpar(2);
  for (int k : {0, 2, 10, 20, 30}) {
    double r = 0, e = 0, ra = 0, rs = 0;
    int isig = -1;
    mathcomp::dqk21([k](double x) { return std::pow(x, k); }, -1.0, 1.0, r, e, ra, rs, eps, uflow, isig);
    EXPECT_EQ(isig, 0);
    EXPECT_NEAR(r, 2.0 / (k + 1), 1e-15) << "k = " << k;
  }
  // Below resolution: nothing evaluated, nothing written.
  int calls = 0;
  double r = 42, e = 42, ra = 42, rs = 42;
  int isig = -1;
  mathcomp::dqk21([&](double) { return ++calls; }, 1.0, std::nextafter(1.0, 2.0), r, e, ra, rs, eps, uflow,
                  isig);
  EXPECT_EQ(isig, 5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(r, 42.0);
}

struct Case {
  const char* name;
  double (*f)(double);
  double a, b, epsabs, epsrel, exact, tol;
};

TEST(Qags, ClosedFormIntegrals) {
  const Case cases[] = {
      {"x^3", [](double x) { return x * x * x; }, 0, 1, 1e-8, 1e-8, 0.25, 1e-15},
      {"exp", [](double x) { return std::exp(x); }, 0, 2, 1e-10, 1e-10, 6.38905609893065, 1e-12},
      {"sin", [](double x) { return std::sin(x); }, 0, M_PI, 0, 1e-10, 2.0, 1e-12},
      {"1/sqrt(x)", [](double x) { return 1.0 / std::sqrt(x); }, 0, 1, 0, 1e-8, 2.0, 1e-8},
      {"ln(x)", [](double x) { return std::log(x); }, 0, 1, 0, 1e-8, -1.0, 1e-8},
      {"x^-0.9", [](double x) { return std::pow(x, -0.9); }, 0, 1, 0, 1e-6, 10.0, 1e-5},
      {"1/(1+x^2)", [](double x) { return 1.0 / (1.0 + x * x); }, -50, 50, 1e-9, 1e-9, 2 * std::atan(50.0),
       1e-9},
  };
  for (const Case& c : cases) {
    double result = 0, abserr = -1;
    mathcomp::dqags(c.f, c.a, c.b, c.epsabs, c.epsrel, result, abserr, 1000, 4000);
    EXPECT_NEAR(result, c.exact, c.tol) << c.name;
    EXPECT_GE(abserr, 0.0) << c.name;
    EXPECT_LE(std::fabs(result - c.exact), std::max(abserr, 1e-15) * 10)
        << c.name << ": error estimate too small";
    // Exchanging the limits changes the sign of the result only.
    double r2 = 0, e2 = 0;
    mathcomp::dqags(c.f, c.b, c.a, c.epsabs, c.epsrel, r2, e2, 1000, 4000);
    EXPECT_NEAR(r2, -result, 1e-14 * std::fabs(result)) << c.name;
    EXPECT_NEAR(e2, abserr, 1e-6 * abserr + 1e-300) << c.name;
  }
}

struct Lists {
  rt::Array1<double> alist, blist, rlist, elist;
  rt::Array1<int> iord;
  explicit Lists(int limit) {
    for (auto* l : {&alist, &blist, &rlist, &elist}) {
      l->allocate(limit);
      l->fill(std::numeric_limits<double>::quiet_NaN());
    }
    iord.allocate(limit);
  }
};

TEST(Qags, EndPointSingularityConvergesThroughExtrapolation) {
  Lists l(1000);
  double result = 0, abserr = 0;
  int neval = 0, ier = -1, last = 0;
  mathcomp::dqagse([](double x) { return 1.0 / std::sqrt(x); }, 0.0, 1.0, 0.0, 1e-8, 1000, result, abserr,
                   neval, ier, l.alist, l.blist, l.rlist, l.elist, l.iord, last);
  EXPECT_EQ(ier, 0);
  EXPECT_NEAR(result, 2.0, 1e-10);
  // Extrapolation reaches the tolerance with few subintervals; plain
  // bisection would need about 50.
  EXPECT_LT(last, 20);
  EXPECT_EQ(neval, 42 * last - 21);
}

TEST(Qags, CubicIsBisectedOnceAndSummed) {
  Lists l(1000);
  double result = 0, abserr = 0;
  int neval = 0, ier = -1, last = 0;
  mathcomp::dqagse([](double x) { return x * x * x - 2 * x; }, 0.0, 1.0, 1e-8, 1e-8, 1000, result, abserr,
                   neval, ier, l.alist, l.blist, l.rlist, l.elist, l.iord, last);
  EXPECT_EQ(ier, 0);
  EXPECT_EQ(neval, 63);
  EXPECT_EQ(last, 2);
  EXPECT_EQ(result, l.rlist(1) + l.rlist(2));
  EXPECT_NEAR(result, -0.75, 1e-15);
  EXPECT_TRUE(std::isnan(l.rlist(3))) << "entries beyond the partition stay untouched";
}

TEST(Qags, EqualLimitsGiveZeroWithoutEvaluation) {
  int calls = 0;
  double result = 1, abserr = 1;
  mathcomp::dqags(
      [&](double x) {
        ++calls;
        return x;
      },
      0.7, 0.7, 1e-8, 1e-8, result, abserr, 100, 400);
  EXPECT_EQ(result, 0.0);
  EXPECT_EQ(abserr, 0.0);
  EXPECT_EQ(calls, 0);
}

TEST(Qags, SizesAndTolerancesAreValidated) {
  auto f = [](double x) { return std::exp(-x); };
  const double exact = 1.0 - std::exp(-3.0);
  struct V {
    double epsabs, epsrel;
    int limit, lenw;
    bool computed;
  } cases[] = {
      {1e-8, 1e-8, 1000, 3999, false},
      {1e-8, 1e-8, 1000, 4000, true},
      {1e-8, 1e-8, 0, 100, false},
      {-1.0, 1e-3, 1000, 4000, false},
      {1e-8, -1e-3, 1000, 4000, false},
      {0.0, 0.0, 1000, 4000, true},  // zero tolerance: relative 50*eps in use
      {std::numeric_limits<double>::quiet_NaN(), 1e-10, 1000, 4000, true},
  };
  for (const V& v : cases) {
    double result = 9, abserr = 9;
    mathcomp::dqags(f, 0.0, 3.0, v.epsabs, v.epsrel, result, abserr, v.limit, v.lenw);
    if (v.computed) {
      EXPECT_NEAR(result, exact, 1e-13) << v.limit << " " << v.lenw << " " << v.epsabs;
      EXPECT_LT(abserr, 1e-12);
    } else {
      EXPECT_EQ(result, 0.0);
      EXPECT_EQ(abserr, 0.0);
    }
  }
  // The status of the integrator proper for a negative tolerance.
  Lists l(10);
  double result = 0, abserr = 0;
  int neval = -1, ier = -1, last = -1;
  mathcomp::dqagse(f, 0.0, 3.0, -1.0, 1e-3, 10, result, abserr, neval, ier, l.alist, l.blist, l.rlist,
                   l.elist, l.iord, last);
  EXPECT_EQ(ier, 6);
  EXPECT_EQ(neval, 0);
  // limit 1: the first rule only, status 1.
  mathcomp::dqagse(f, 0.0, 3.0, 1e-8, 1e-8, 1, result, abserr, neval, ier, l.alist, l.blist, l.rlist, l.elist,
                   l.iord, last);
  EXPECT_EQ(ier, 1);
  EXPECT_EQ(neval, 21);
  EXPECT_NEAR(result, exact, 1e-12);
}

TEST(Qags, SubdivisionStopsBelowResolution) {
  // An interval a few units of the last place wide with a jump inside: the
  // first rule still resolves it, its halves do not. The bisection ends
  // before any list entry is written, and the partition reached (the whole
  // interval) gives the result, with status 4.
  const double a = 1.0, b = 1.0 + 2e-15, mid = 1.0 + 1e-15;
  auto step = [mid](double x) { return x < mid ? 0.0 : 1.0; };
  Lists l(1000);
  double result = 0, abserr = 0;
  int neval = 0, ier = -1, last = 0;
  mathcomp::dqagse(step, a, b, 0.0, 1e-12, 1000, result, abserr, neval, ier, l.alist, l.blist, l.rlist,
                   l.elist, l.iord, last);
  EXPECT_EQ(ier, 4);
  EXPECT_EQ(last, 1);
  EXPECT_EQ(neval, 21);
  EXPECT_EQ(result, l.rlist(1));
  EXPECT_EQ(abserr, l.elist(1));
  EXPECT_GT(result, 0.0);
  EXPECT_LT(result, b - a);
  for (int k = 2; k <= 1000; ++k) ASSERT_TRUE(std::isnan(l.rlist(k)) && std::isnan(l.alist(k))) << k;
  double r2 = 0, e2 = 0;
  mathcomp::dqags(step, a, b, 0.0, 1e-12, r2, e2, 1000, 4000);
  EXPECT_EQ(r2, result);
}

}  // namespace
