/*
 * Evaluates a complex dispersion function F and its companion G, and looks for a root of F by
 * three iterations. F and G both start from terms(), which prepares the powers, arctangents and
 * coefficients they share. funcd pairs them for the two Newton searches, while the secant search
 * needs F alone. No state is kept between calls: the estimate comes back through a reference and
 * the outcome as a Status.
 */
#include "console/tosolve.h"

#include <cmath>

#include "core/console.h"

namespace tosolve {

namespace {

using cdouble = std::complex<double>;

// Coefficients are worked out in double and rounded to single here, since std::complex<float>
// arithmetic takes no double operand.
cfloat f(double v) { return cfloat(static_cast<float>(v), 0.0F); }

// |z| in single precision.
float modulus(cfloat z) { return std::sqrt(z.real() * z.real() + z.imag() * z.imag()); }

// arctan(xl / (2 + i c)) through R = (1 + i conj(w)) / (1 - i conj(w)): the
// real part is half the one-argument arctangent of Im R / Re R (principal
// value), the imaginary part half the logarithm of |R|.
cfloat arctan_term(cfloat xl, double c) {
  // This is w = xl / (2 + i c) with the denominator made real. For xl = 1 and c = 0, w = 0.5, d =
  // 1.25, rr = 0.6 and ri = 0.8, so the result is 0.5 atan(4/3) = 0.4636, the arctangent of 0.5;
  // its imaginary part is 0 because mod is 1.
  const cfloat w = xl * cfloat(2.0F, static_cast<float>(-c)) / static_cast<float>(c * c + 4.0);
  const float re = w.real(), im = w.imag();
  const float d = (1.0F - im) * (1.0F - im) + re * re;
  const float rr = (1.0F - re * re - im * im) / d;
  const float ri = 2.0F * re / d;
  const float mod = std::sqrt(rr * rr + ri * ri);
  return cfloat(0.5F * std::atan(ri / rr), 0.5F * std::log(mod));
}

// Everything F and G share.
struct Terms {
  double a, b, k;
  cfloat x2, x3, x4;   // xl^2, xl^3, xl^4
  cfloat t1, t2;       // the two arctangent terms
  cfloat c3, c4, n9;
};

Terms terms(cfloat xl, double ca, double lame, double x0l, double x0s) {
  Terms t{};
  const double a = x0l, b = x0s;
  t.a = a;
  t.b = b;
  // The decimal factor is 1/525. With ca = 0, k vanishes and, for a finite sum, F is x0l^2 - xl^2
  // with roots at plus and minus x0l.
  t.k = -(ca * ca) * 0.0019047619047619048 / (lame * lame * a * a);
  t.x2 = xl * xl;
  t.x3 = t.x2 * xl;
  t.x4 = t.x3 * xl;
  t.t1 = arctan_term(xl, a);
  t.t2 = -arctan_term(xl, b);
  const double a2 = a * a, b2 = b * b;
  t.c3 = t.x3 + f(15 * a2 + 12) * xl + f(15 * a2 * a2 + 72 * a2 + 48) / xl + f(std::pow(a2 + 4, 3)) / t.x3;
  t.c4 = t.x3 + f(12 - 9 * b2) * xl + f(48 - 24 * b2 - 9 * b2 * b2) / xl + f(std::pow(b2 + 4, 3)) / t.x3;
  t.n9 = cfloat(static_cast<float>(-16 * (a2 - b2) - 2 * (a2 * a2 - b2 * b2)),
                static_cast<float>(16 * (a - b) + 8 * (a2 * a - b2 * b) + std::pow(a, 5) - std::pow(b, 5)));
  return t;
}

}  // namespace

cfloat anislong(cfloat xl, double ca, double lame, double x0l, double x0s) {
  const Terms t = terms(xl, ca, lame, x0l, x0s);
  const double a = t.a, b = t.b, a2 = a * a, b2 = b * b;
  const cdouble xd(t.x2);
  // This term and the next have poles at xl^2 = a^2 - 4 and b^2 - 4 (5 for a = 3). They are formed
  // in double so that the small denominator near a pole is not rounded to single first.
  const cdouble t5d = -16 * a2 * xd * (xd + 4.0) / (xd + 4.0 - a2);
  const cdouble t6d = -20 * b2 * xd * (xd + 4.0) / (xd + 4.0 - b2);
  const cfloat t5(static_cast<float>(t5d.real()), static_cast<float>(t5d.imag()));
  const cfloat t6(static_cast<float>(t6d.real()), static_cast<float>(t6d.imag()));
  const cfloat t7 = cfloat(0.0F, static_cast<float>(a - b)) * t.x2;
  // Widening keeps the single-precision value; writing 2.0 / 3.0 would shift the last digits of F.
  const double two_thirds = static_cast<double>(0.6666667F);
  const cfloat t8(static_cast<float>(-16 * (2 * a2 + b2)),
                  static_cast<float>(8 * (a - b) + two_thirds * (23 * a2 * a + 13 * b2 * b)));
  const cfloat t9 = t.n9 / t.x2;
  const cfloat s = t.t1 * t.c3 + t.t2 * t.c4 + t5 + t6 + t7 + t8 + t9;
  return f(a2) - t.x2 + static_cast<float>(t.k) * s;
}

cfloat devanislong(cfloat xl, double ca, double lame, double x0l, double x0s) {
  const Terms t = terms(xl, ca, lame, x0l, x0s);
  const double a = t.a, b = t.b, a2 = a * a, b2 = b * b;
  const cfloat da1 = f(4 - a2) / (2.0F * (xl + f(4 - a2)));
  const cfloat da2 = f(4 - b2) / (2.0F * (xl + f(4 - b2)));
  // c3p and c4p are c3 and c4 differentiated term by term, used beside them as in the product
  // rule. t8 of F holds no xl, so it has no counterpart here.
  const cfloat c3p = 3.0F * t.x2 + f(15 * a2 + 12) - f(15 * a2 * a2 + 72 * a2 + 48) / t.x2 -
                     3.0F * f(std::pow(a2 + 4, 3)) / t.x4;
  const cfloat c4p = 3.0F * t.x2 + f(12 - 9 * b2) - f(48 - 24 * b2 - 9 * b2 * b2) / t.x2 -
                     3.0F * f(std::pow(b2 + 4, 3)) / t.x4;
  // The pole terms in double: only the real part of xl^2 enters Da and Db.
  const cdouble xd(t.x2), x3d(t.x3);
  const double da = xd.real() + 4 - a2, db = xd.real() + 4 - b2;
  const cdouble d5d = -16 * a2 * (da * (3.0 * xd + 4.0) - 14.0 * x3d) / (da * da);
  const cdouble d6d = -20 * b2 * (db * (3.0 * xd + 4.0) - 14.0 * x3d) / (db * db);
  const cfloat d5(static_cast<float>(d5d.real()), static_cast<float>(d5d.imag()));
  const cfloat d6(static_cast<float>(d6d.real()), static_cast<float>(d6d.imag()));
  const cfloat d7 = cfloat(0.0F, static_cast<float>(2 * (a - b))) * xl;
  const cfloat d9 = -2.0F * t.n9 / t.x3;
  return -2.0F * xl + static_cast<float>(t.k) * (da1 * t.c3 + t.t1 * c3p + da2 * t.c4 + t.t2 * c4p + d5 + d6 + d7 + d9);
}

void funcd(cfloat x, cfloat& fval, cfloat& fderiv, const Avg3& ca, const Avg3& lame, double x0l, double x0s) {
  fval = anislong(x, ca(3), lame(3), x0l, x0s);
  fderiv = devanislong(x, ca(3), lame(3), x0l, x0s);
}

cfloat func(cfloat x) {
  return 5.12F * x * x * x * x + x * x * x + 1.2415F * x * x + 4.352F * x + 5.589F;
}

// The coefficients follow from func term by term, 4 * 5.12 = 20.48 and 2 * 1.2415 = 2.483, so the
// two must change together.
cfloat funcder(cfloat x) { return 20.48F * x * x * x + 3.0F * x * x + 2.483F * x + 4.352F; }

Status rtnewton(cfloat x1, cfloat x2, double xacc, cfloat& rtnewt, const Avg3& ca, const Avg3& lame, double x0l,
                double x0s) {
  rtnewt = (x1 + x2) / 2.0F;
  for (int j = 1; j <= 100; ++j) {
    cfloat fv, dv;
    funcd(rtnewt, fv, dv, ca, lame, x0l, x0s);
    const cfloat dx = fv / dv;
    rtnewt -= dx;
    if (((x1 - rtnewt) * (rtnewt - x2)).imag() < 0.0F) rt::outl("rtnewt:values jumped out of brackets");
    if (std::abs(dx.imag()) < xacc) return Status::converged;
  }
  rt::outl("rtnewt exceeded maximum iterations");
  return Status::max_iterations;
}

Status rtsafeneuton(cfloat x1, cfloat x2, double xacc, cfloat& rtsafe, const Avg3& ca, const Avg3& lame,
                    double x0l, double x0s) {
  auto F = [&](cfloat z) { return anislong(z, ca(3), lame(3), x0l, x0s); };
  const cfloat fl = F(x1), fh = F(x2);
  if (modulus(fl) > 0.0F && modulus(fh) > 0.0F) rt::outl("ROOT MUST BE BRACKETED IN RTSAFE");
  if (fl == cfloat(0.0F, 0.0F)) {
    rtsafe = x1;
    return Status::converged;
  }
  if (fh == cfloat(0.0F, 0.0F)) {
    rtsafe = x2;
    return Status::converged;
  }
  // Complex values have no sign to bracket a root with. The search keeps two
  // ends, the better one (smaller |F|) and the worse; it takes the Newton
  // step while the new estimate stays within the circle on the two ends and
  // the step is at most half the step before last, and bisects otherwise.
  // Each new estimate replaces the worse end.
  cfloat xl = x1, xh = x2;
  float ml = modulus(fl), mh = modulus(fh);
  rtsafe = (x1 + x2) / 2.0F;
  cfloat dxold = x2 - x1;
  cfloat dx = dxold;
  cfloat fv, dv;
  funcd(rtsafe, fv, dv, ca, lame, x0l, x0s);
  for (int j = 1; j <= 100; ++j) {
    const cfloat newton = rtsafe - fv / dv;
    const cfloat mid = (xl + xh) / 2.0F;
    // Comparing 2|F| with |dxold * dv| tests whether the Newton step exceeds half of dxold without
    // dividing. dxold is read before it is shifted below, so it still holds the step before last.
    const double twof = std::abs(std::complex<double>(fv) * 2.0);
    // With ends 1 and 3 the circle has centre 2 and radius 1: a Newton estimate of 2.5 passes this
    // test, one of 3.5 forces a bisection.
    const bool inside = modulus(newton - mid) <= modulus(xh - xl) / 2.0F;
    const bool bisect = !inside || twof > modulus(dxold * dv) || dv == cfloat(0.0F, 0.0F);
    dxold = dx;
    if (bisect) {
      dx = (xl - xh) / 2.0F;
      rtsafe = xh + dx;
      if (modulus(xh) == modulus(rtsafe)) return Status::converged;
    } else {
      dx = fv / dv;
      const cfloat before = rtsafe;
      rtsafe -= dx;
      if (modulus(before) == modulus(rtsafe)) return Status::converged;
    }
    if (modulus(dx) < xacc) return Status::converged;
    funcd(rtsafe, fv, dv, ca, lame, x0l, x0s);
    const float m = modulus(fv);
    // The worse end gives way even if the new estimate is worse still; on equal moduli xh goes.
    // With ml = 4, mh = 1 and m = 2, xl moves and ml becomes 2, so the stored moduli keep matching
    // their ends.
    if (ml > mh) {
      xl = rtsafe;
      ml = m;
    } else {
      xh = rtsafe;
      mh = m;
    }
  }
  rt::outl("RTSAFE:EXCEEDED MAXIMUM ITERATIONS");
  return Status::max_iterations;
}

Status rtsecmeth(cfloat& rtsec, cfloat x1, cfloat x2, double xacc, const Avg3& ca, const Avg3& lame, double x0l,
                 double x0s) {
  auto F = [&](cfloat z) { return anislong(z, ca(3), lame(3), x0l, x0s); };
  cfloat fl = F(x1), fv = F(x2);
  cfloat xl;
  // The search starts at the better guess; the swap keeps fv paired with rtsec and fl with xl.
  if (modulus(fl) < modulus(fv)) {
    rtsec = x1;
    xl = x2;
    std::swap(fl, fv);
  } else {
    xl = x1;
    rtsec = x2;
  }
  for (int j = 1; j <= 1000; ++j) {
    // The step leads to the zero of the straight line through the last two points: with F = 4 at
    // xl = 1 and F = 2 at rtsec = 2, dx = (-1) * 2 / (-2) = 1 and the next estimate is 3.
    const cfloat dx = (xl - rtsec) * fv / (fv - fl);
    xl = rtsec;
    fl = fv;
    rtsec += dx;
    fv = F(rtsec);
    if (modulus(dx) < xacc || fv == cfloat(0.0F, 0.0F)) return Status::converged;
  }
  rt::outl("RTSEC EXCEED MAXIMUM ITERATIONS");
  return Status::max_iterations;
}

}  // namespace tosolve
