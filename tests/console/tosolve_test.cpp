// The dispersion function and its companion against a double-precision
// evaluation of the same formulas, and the root searches' starts, stop tests,
// caps, messages and statuses.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <string>

#include "common/test_tree.h"
#include "console/tosolve.h"

namespace {

using cd = std::complex<double>;
using tosolve::cfloat;
using tosolve::Status;

// The capture is started before f runs and closed by finish, so the returned text holds just what
// f printed. The root searches report trouble on the console, and this is how the table test gets
// hold of those lines.
std::string captured(const std::function<void()>& f) {
  kolva_test::CaptureStdout cap;
  f();
  return cap.finish();
}

// The formulas once more, in double precision throughout.
cd arctan_term(cd xl, double c) {
  // The factor (2 - ic) / (c^2 + 4) equals 1 / (2 + ic), so w is xl / (2 + ic) and the function
  // returns arctan(w), built from the argument and modulus of r. The plain atan of a quotient
  // gives the principal branch only while r has a positive real part, that is |w| < 1. The largest
  // case here, a = 6 with c = a, gives about 0.96.
  const cd w = xl * cd(2, -c) / (c * c + 4);
  const double d = (1 - w.imag()) * (1 - w.imag()) + w.real() * w.real();
  const cd r((1 - std::norm(w)) / d, 2 * w.real() / d);
  return cd(0.5 * std::atan(r.imag() / r.real()), 0.5 * std::log(std::abs(r)));
}

// Fills f and g for one wavenumber. xl must not be zero, because both results divide by its
// powers.
void reference(cd xl, double ca, double lame, double a, double b, cd& f, cd& g) {
  const double k = -ca * ca / (525 * lame * lame * a * a);
  // x is the square of xl, while x3 and x4 are the third and fourth powers of xl itself, not of x.
  const cd x = xl * xl, x3 = x * xl, x4 = x3 * xl;
  const double a2 = a * a, b2 = b * b;
  // The minus sign sits in t2 here, so the b part is later added, not subtracted, in both f and g.
  const cd t1 = arctan_term(xl, a), t2 = -arctan_term(xl, b);
  const cd c3 = x3 + (15 * a2 + 12) * xl + (15 * a2 * a2 + 72 * a2 + 48) / xl + std::pow(a2 + 4, 3) / x3;
  const cd c4 = x3 + (12 - 9 * b2) * xl + (48 - 24 * b2 - 9 * b2 * b2) / xl + std::pow(b2 + 4, 3) / x3;
  const cd t5 = -16 * a2 * x * (x + 4.0) / (x + 4.0 - a2), t6 = -20 * b2 * x * (x + 4.0) / (x + 4.0 - b2);
  const cd t7 = cd(0, a - b) * x;
  const cd t8(-16 * (2 * a2 + b2), 8 * (a - b) + (2.0 / 3.0) * (23 * a2 * a + 13 * b2 * b));
  const cd n9(-16 * (a2 - b2) - 2 * (a2 * a2 - b2 * b2), 16 * (a - b) + 8 * (a2 * a - b2 * b) + std::pow(a, 5) - std::pow(b, 5));
  f = a2 - x + k * (t1 * c3 + t2 * c4 + t5 + t6 + t7 + t8 + n9 / x);
  const cd da1 = (4 - a2) / (2.0 * (xl + 4.0 - a2)), da2 = (4 - b2) / (2.0 * (xl + 4.0 - b2));
  // c3p and c4p are c3 and c4 differentiated by xl term by term: xl^3 gives 3 xl^2, and 1 / xl^3
  // gives -3 / xl^4. A change to a coefficient above has to be repeated here.
  const cd c3p = 3.0 * x + (15 * a2 + 12) - (15 * a2 * a2 + 72 * a2 + 48) / x - 3 * std::pow(a2 + 4, 3) / x4;
  const cd c4p = 3.0 * x + (12 - 9 * b2) - (48 - 24 * b2 - 9 * b2 * b2) / x - 3 * std::pow(b2 + 4, 3) / x4;
  const double dA = x.real() + 4 - a2, dB = x.real() + 4 - b2;
  const cd d5 = -16 * a2 * (dA * (3.0 * x + 4.0) - 14.0 * x3) / (dA * dA);
  const cd d6 = -20 * b2 * (dB * (3.0 * x + 4.0) - 14.0 * x3) / (dB * dB);
  g = -2.0 * xl + k * (da1 * c3 + t1 * c3p + da2 * c4 + t2 * c4p + d5 + d6 + cd(0, 2 * (a - b)) * xl - 2.0 * n9 / x3);
}

// Aluminium-like aggregate: ca and lame in Pa, shear frequency 2.06 x0l.
constexpr double kCa = -2.5e10, kLame = 1.1e11, kRatio = 2.06;

TEST(DispersionFunction, SinglePrecisionAgreesWithDouble) {
  for (double a : {0.3, 1.5, 6.0}) {
    const double b = kRatio * a;
    const cfloat xl(static_cast<float>(a * 1.01), static_cast<float>(-0.02 * a));
    cd f, g;
    // The reference gets the wavenumber after its rounding to float, so both sides start from the
    // same input and the difference shows the arithmetic alone.
    reference(cd(xl.real(), xl.imag()), kCa, kLame, a, b, f, g);
    const cfloat fs = tosolve::anislong(xl, kCa, kLame, a, b);
    const cfloat gs = tosolve::devanislong(xl, kCa, kLame, a, b);
    // Single precision against the size of the terms that make the value.
    const double scale = a * a + std::norm(cd(xl.real(), xl.imag()));
    // The bound grows with the terms: about 1.8e-6 at a = 0.3 and 7.3e-4 at a = 6.
    EXPECT_NEAR(fs.real(), f.real(), 1e-5 * scale) << a;
    EXPECT_NEAR(fs.imag(), f.imag(), 1e-5 * scale) << a;
    // Adding a keeps the bound from collapsing where g itself is small.
    EXPECT_NEAR(gs.real(), g.real(), 1e-5 * (std::abs(g) + a)) << a;
    EXPECT_NEAR(gs.imag(), g.imag(), 1e-5 * (std::abs(g) + a)) << a;
    cfloat fv, dv;
    // Only the third average of each set is filled, so exact equality shows that funcd works from
    // that entry and agrees bit for bit with the two separate calls.
    tosolve::funcd(xl, fv, dv, {0.0, 0.0, kCa}, {0.0, 0.0, kLame}, a, b);
    EXPECT_EQ(fv, fs);
    EXPECT_EQ(dv, gs);
  }
}

TEST(DispersionFunction, PolynomialAndIsotropicCase) {
  EXPECT_NEAR(tosolve::func(cfloat(0, 0)).real(), 5.589F, 1e-6);
  EXPECT_NEAR(tosolve::funcder(cfloat(0, 0)).real(), 4.352F, 1e-6);
  const cfloat x(1.3F, -0.2F);
  // A central difference with step 1e-3 checks the derivative. Dividing by 2e-3 magnifies the
  // single-precision rounding of func 500 times, hence the loose bound of 1e-2.
  EXPECT_NEAR(std::abs(tosolve::funcder(x) - (tosolve::func(x + 1e-3F) - tosolve::func(x - 1e-3F)) / 2e-3F), 0.0, 1e-2);
  // ca = 0: F = a^2 - xl^2, G = -2 xl.
  EXPECT_NEAR(std::abs(tosolve::anislong(x, 0.0, kLame, 1.2, 2.4) - (1.44F - x * x)), 0.0, 1e-6);
  EXPECT_NEAR(std::abs(tosolve::devanislong(x, 0.0, kLame, 1.2, 2.4) + 2.0F * x), 0.0, 1e-6);
}

struct Case {
  const char* what;
  std::function<Status(cfloat&)> run;
  Status status;
  std::string messages;  // the console lines, in order
  cfloat root;           // expected result
  // Zero demands the exact root; a negative value means the root is not compared.
  double tol;
};

TEST(RootSearches, StartsStopsCapsAndMessages) {
  // With the third ca at zero the function is a^2 - xl^2, whose positive root is a itself, so la
  // below is the known answer. The aniso set serves the two cases that must run into the iteration
  // cap.
  const tosolve::Avg3 iso{0.0, 0.0, 0.0}, lame{0.0, 0.0, kLame}, aniso{0.0, 0.0, kCa};
  const double a = 1.2, b = 2.4;
  const cfloat la(1.2F, 0.0F);
  // In the one-step Newton case the expected value starts from the midpoint 1.5 of the two
  // guesses: the function is -0.81, the slope -3, so the step ends at 1.23. That is short of the
  // root 1.2, and the search still reports convergence.
  const Case cases[] = {
      // Real guesses, ca = 0: the first Newton step has no imaginary part.
      {"newton one step", [&](cfloat& r) { return tosolve::rtnewton({1.0F, 0}, {2.0F, 0}, 1e-6, r, iso, lame, a, b); },
       Status::converged, "", cfloat(1.5F - (1.44F - 2.25F) / -3.0F, 0), 1e-6},
      {"newton cap", [&](cfloat& r) { return tosolve::rtnewton({1.0F, -0.1F}, {1.5F, -0.1F}, 0.0, r, aniso, lame, a, b); },
       Status::max_iterations, " rtnewt exceeded maximum iterations\n", cfloat(), -1},
      {"secant either side", [&](cfloat& r) { return tosolve::rtsecmeth(r, {0.5F, 0}, {2.0F, 0}, 1e-6, iso, lame, a, b); },
       Status::converged, "", la, 1e-5},
      {"secant cap", [&](cfloat& r) { return tosolve::rtsecmeth(r, {1.0F, -0.1F}, {1.5F, -0.1F}, -1.0, aniso, lame, a, b); },
       Status::max_iterations, " RTSEC EXCEED MAXIMUM ITERATIONS\n", cfloat(), -1},
      {"safe at x1", [&](cfloat& r) { return tosolve::rtsafeneuton(la, {2.0F, 0}, 1e-6, r, iso, lame, a, b); },
       Status::converged, "", la, 0.0},
      {"safe unbracketed", [&](cfloat& r) { return tosolve::rtsafeneuton({0.5F, 0}, {1.7F, 0}, 1e-6, r, iso, lame, a, b); },
       Status::converged, " ROOT MUST BE BRACKETED IN RTSAFE\n", la, 1e-5},
      // No step is ever small enough: the search ends when the estimate no
      // longer moves, at the root.
      {"safe stands still", [&](cfloat& r) { return tosolve::rtsafeneuton({0.5F, 0}, {1.7F, 0}, -1.0, r, iso, lame, a, b); },
       Status::converged, " ROOT MUST BE BRACKETED IN RTSAFE\n", la, 1e-5},
  };
  for (const Case& c : cases) {
    // A value no search should produce, so a result left unassigned is noticed below.
    cfloat r(99.0F, 99.0F);
    Status st = Status::converged;
    const std::string out = captured([&] { st = c.run(r); });
    EXPECT_EQ(st, c.status) << c.what;
    // The whole output is compared, so an extra or repeated message fails as well as a missing
    // one.
    EXPECT_EQ(out, c.messages) << c.what;
    // At the cap the last estimate is in the result, never the caller's value.
    EXPECT_NE(r, cfloat(99.0F, 99.0F)) << c.what;
    if (c.tol >= 0) {
      // The comparison admits equality, which the case with a zero tolerance needs.
      EXPECT_LE(std::abs(r - c.root), c.tol) << c.what;
    }
  }
}

}  // namespace
