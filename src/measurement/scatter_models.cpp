#include "measurement/scatter_models.h"

#include <cmath>

#include "materials/matprop_waves.h"
#include "services/editbox_services.h"

namespace scatter {

namespace {

double conv(double anp) {
  double adb = 0.0;
  editbox::convatt(anp, adb);
  return adb;
}

// Logarithm term of the Born forms: w = (1 - z)/(1 + z) and
// ln|w| + i*atan(Im w / Re w). The arc tangent of the quotient (not the
// four-quadrant angle) is the form the closed integrals were derived with.
cfloat lg(cfloat z) {
  const cfloat one(1.0F, 0.0F);
  const cfloat w = (one - z) / (one + z);
  return {std::log(std::abs(w)), std::atan(w.imag() / w.real())};
}

cfloat cf(double re, double im) { return {static_cast<float>(re), static_cast<float>(im)}; }

// Phase term of the shear Born form: K = xs + S/(2xs) of the seven-term
// closed form, in single precision (its attenuation part is not used).
cfloat born_shear_k(double kappa, double xl, double xs) {
  const double x = xs, y = xl;
  const double x2 = x * x, x3 = x2 * x, x4 = x2 * x2, x5 = x4 * x, x6 = x3 * x3;
  const double y2 = y * y, y4 = y2 * y2, y6 = y4 * y2;
  const double l2 = xl * xl, l3 = l2 * xl, l4 = l2 * l2, l5 = l4 * xl;
  const double s2 = xs * xs, s3 = s2 * xs, s4 = s2 * s2, s5 = s4 * xs;

  const double c1 =
      (15 * x4 + 72 * x2 + 48) / x3 + (15 * x2 + 12) / x + x + (x6 + 12 * x4 + 48 * x2 + 64) / x5;
  const double c2 = (48 - 24 * y2 - 9 * y4) / x3 + (12 - 9 * y2) / x + x + (y6 + 12 * y4 + 48 * y2 + 64) / x5;
  const cfloat c3 = cf(-(16 * x2 + 20 * x4) / (x2 + 1), 4 * x5 / (x2 + 1));
  const cfloat c7 =
      cf((-16 * (l2 - s2) - 2 * (l4 - s4)) / x4, ((l5 - s5) + 16 * (xl - xs) + 8 * (l3 - s3)) / x4);
  const double g = 8 * s2 + 8 * l2 + 16 + l4 - 2 * l2 * s2 + s4;
  const cfloat half_i(0.0F, 0.5F);
  const cfloat t1 = -half_i * lg(cf(s2 / (s2 + 4), 4 * xs / (s2 + 4)));
  const cfloat t2 = half_i * lg(cf(xs * xl / (l2 + 4), 2 * xs / (l2 + 4)));
  const cfloat c4 = cf(-(20 * l2 * s4 + 240 * l4 + 320 * l2 + 160 * l2 * s2 - 20 * l4 * s2) / g, 80 * l5 / g);
  const cfloat c6 = cf(-4 * (5 * s2 + 4 * l2) / s2, (8 * (xl - xs) + (13 * l3 + 14 * s3) / 3) / s2);
  const cfloat sum =
      static_cast<float>(c1) * t1 + static_cast<float>(c2) * t2 + c3 + c4 + cf(0.0, xl - xs) + c6 + c7;
  const cfloat s = -static_cast<float>(kappa) * sum;
  return cf(x, 0.0) + s / cf(2 * x, 0.0);
}

using cdouble = std::complex<double>;

// Double-precision logarithm term, the same atan-of-quotient form.
cdouble lgd(cdouble z) {
  const cdouble w = (1.0 - z) / (1.0 + z);
  return {std::log(std::abs(w)), std::atan(w.imag() / w.real())};
}

// Gauss-Legendre rule on [-1, 1], nodes by Newton iteration on P_n.
constexpr int kGaussN = 48;
struct GaussRule {
  double t[kGaussN], w[kGaussN];
};
const GaussRule& gauss_rule() {
  static const GaussRule rule = [] {
    GaussRule r{};
    const int n = kGaussN;
    for (int i = 0; i < n; ++i) {
      double t = std::cos(M_PI * (i + 0.75) / (n + 0.5));
      double dp = 0;
      for (int it = 0; it < 100; ++it) {
        double p0 = 1, p1 = t;
        for (int k = 2; k <= n; ++k) {
          const double p2 = ((2 * k - 1) * t * p1 - (k - 1) * p0) / k;
          p0 = p1;
          p1 = p2;
        }
        dp = n * (t * p1 - p0) / (t * t - 1);
        const double dt = p1 / dp;
        t -= dt;
        if (std::abs(dt) < 1e-16) break;
      }
      r.t[i] = t;
      r.w[i] = 2 / ((1 - t * t) * dp * dp);
    }
    return r;
  }();
  return rule;
}

// Mode-converted angular integral, the same for a longitudinal wave
// scattered into shear waves and the reverse (exponential grain
// correlation, a, b the two normalised frequencies):
//   I_LT = int_-1^1 (15 + 6t^2 - t^4) / (1 + (a^2 + b^2 - 2abt)/4)^2 dt.
// Its poles lie at t = (4 + a^2 + b^2)/(2ab), well beyond 1 for wave speeds
// of a solid (b/a >= sqrt 2), so a fixed Gauss rule reaches double accuracy.
double cross_integral(double a, double b) {
  const GaussRule& g = gauss_rule();
  double sum = 0;
  for (int i = 0; i < kGaussN; ++i) {
    const double t = g.t[i], t2 = t * t;
    const double q = 1 + (a * a + b * b - 2 * a * b * t) / 4;
    sum += g.w[i] * (15 + 6 * t2 - t2 * t2) / (q * q);
  }
  return sum;
}

// Shear-to-shear angular integral at normalised frequency x:
//   I_TT = int_-1^1 (24 + 3t^2 + t^4) / (1 + x^2 (1 - t)/2)^2 dt,
// in closed form; below x = 0.1 the closed form cancels, and the expansion
// in powers of x^2 (each term an exact moment of the polynomial) is used.
double tt_integral(double x) {
  const double x2 = x * x;
  if (x >= 0.1) {
    const double x4 = x2 * x2, x6 = x4 * x2, x8 = x4 * x4, x10 = x8 * x2;
    const double num = 21 * x10 + 34 * x8 + 82 * x6 + 96 * x4 + 48 * x2 -
                       (15 * x8 + 69 * x6 + 126 * x4 + 120 * x2 + 48) * std::log1p(x2);
    return 8 * num / (3 * x10 * (1 + x2));
  }
  // With s = 1 - t: 24 + 3t^2 + t^4 = 28 - 10s + 9s^2 - 4s^3 + s^4, and
  // 1/(1 + u)^2 = sum (n + 1)(-u)^n, u = x^2 s/2.
  static constexpr double p[5] = {28, -10, 9, -4, 1};
  double sum = 0, un = 1;  // un = (-x^2/2)^n
  for (int n = 0; n < 14; ++n) {
    double moment = 0;  // int_0^2 s^n (28 - 10s + ...) ds
    for (int j = 0; j < 5; ++j) moment += p[j] * std::ldexp(1.0, n + j + 1) / (n + j + 1);
    sum += (n + 1) * un * moment;
    un *= -x2 / 2;
  }
  return sum;
}

// Longitudinal-to-longitudinal angular integral, the same construction with
// 9 + 6t^2 + t^4; used below x = 0.1 only, by its expansion.
double ll_integral_series(double x) {
  // 9 + 6t^2 + t^4 with t = 1 - s: 16 - 16s + 12s^2 - 4s^3 + s^4.
  static constexpr double p[5] = {16, -16, 12, -4, 1};
  const double x2 = x * x;
  double sum = 0, un = 1;
  for (int n = 0; n < 14; ++n) {
    double moment = 0;
    for (int j = 0; j < 5; ++j) moment += p[j] * std::ldexp(1.0, n + j + 1) / (n + j + 1);
    sum += (n + 1) * un * moment;
    un *= -x2 / 2;
  }
  return sum;
}

// Sum of the seven terms of the longitudinal Born form (K = x + S/(2x),
// S = -kappa*sum), in double precision. From x = 0.1 up the closed form;
// below it the closed form loses its digits (terms of order 1/x^3 cancel to
// a result of order x^5), and the sum is taken from its expansion instead:
// the imaginary part is the angular integrals, exactly
//   Im = (x/8) (x^4 I_LL(x) + (y^5/x) I_LT(x, y)),
// the real part the Taylor series, to relative 1e-6 for y/x up to 2.5.
cdouble born_long_sum(double xl, double xs) {
  const double x = xl, y = xs;
  const double x2 = x * x, y2 = y * y;
  if (x < 0.1) {
    const double x4 = x2 * x2, x6 = x4 * x2, x8 = x4 * x4;
    const double y4 = y2 * y2, y6 = y4 * y2, y8 = y4 * y4;
    const double re = -28.0 / 5 * (3 * y2 + 2 * x2) - (147 * y4 + 6 * x2 * y2 + 106 * x4) / 35 +
                      (1323 * y6 + 423 * x2 * y4 + 8 * x4 * y2 + 1162 * x6) / 420 -
                      (4851 * y8 + 9900 * x2 * y6 + 913 * x4 * y4 + 10 * x6 * y2 + 10550 * x8) / 3696;
    const double im = x / 8 * (x4 * ll_integral_series(x) + std::pow(y, 5) / x * cross_integral(x, y));
    return {re, im};
  }
  const double x3 = x2 * x, x4 = x2 * x2, x5 = x4 * x, x6 = x3 * x3;
  const double y3 = y2 * y, y4 = y2 * y2, y5 = y4 * y, y6 = y4 * y2;
  const cdouble i(0, 1);
  const double c1 =
      (15 * x4 + 72 * x2 + 48) / x3 + (15 * x2 + 12) / x + x + (x6 + 12 * x4 + 48 * x2 + 64) / x5;
  const double c2 = (48 - 24 * y2 - 9 * y4) / x3 + (12 - 9 * y2) / x + x + (y6 + 12 * y4 + 48 * y2 + 64) / x5;
  const cdouble c3 = cdouble(-(16 * x2 + 20 * x4), 4 * x5) / (x2 + 1);
  const cdouble c7 = cdouble(-16 * (x2 - y2) - 2 * (x4 - y4), (x5 - y5) + 16 * (x - y) + 8 * (x3 - y3)) / x4;
  const double g = 8 * y2 + 8 * x2 + 16 + x4 - 2 * x2 * y2 + y4;
  const cdouble t1 = 0.5 * i * lgd(cdouble(x2, 2 * x) / (x2 + 4));
  const cdouble t2 = -0.5 * i * lgd(cdouble(x * y, 2 * x) / (y2 + 4));
  const cdouble c4 =
      cdouble(-(20 * x4 * y2 + 240 * y4 + 320 * y2 + 160 * x2 * y2 - 20 * y4 * x2), 80 * y5) / g;
  const cdouble c6 = cdouble(-16 * (2 * x2 + y2), 8 * (x - y) + (2.0 / 3.0) * (23 * x3 + 13 * y3)) / x2;
  return c1 * t1 + c2 * t2 + c3 + c4 + i * (x - y) + c6 + c7;
}

}  // namespace

void rokhlin(double k0l, double k0s, int /*geo*/, double diagra, const Avg3& lame, const Avg3& ca,
             double& atr) {
  const double c = ca(3), l = lame(3);
  const double u = 2 * k0s * diagra;
  const double w = 0.007619047619047619 * (c / l) * (c / l) * k0l * diagra / 2.8284271247461903;
  atr = conv((k0l / (k0s * diagra)) * (1 - std::sin(w) / w) * (1 - std::sin(u) / u));
}

void bathia(double diagra, const Avg3& ca, const Avg3& lame, double k0l, double v0l, double v0s,
            double& atb) {
  // Convention: diagra enters as a radius (V = 4/3 pi D^3), so the value is
  // 8 times the Rayleigh law of hirsekorn on the same D.
  const double v = (4.0 / 3.0) * M_PI * diagra * diagra * diagra;
  const double r = ca(3) / lame(3);
  atb = (1 + 1.5 * std::pow(v0l / v0s, 5)) * r * r * std::pow(k0l, 4) * v / 1178.0972450961724;
}

void papadakis(const Avg3& ca, double dens, double f, double diagra, double v0l, double& atp) {
  double dbar = 0.0;
  matprop::freepath(diagra, dbar, 1);
  const double c = ca(3);
  // Convention: 52500 = 525*100, so the value is 0.04 of the standard
  // stochastic law 16 pi^2 f^2 c^2 dbar/(525 rho^2 vl^6).
  atp = conv(157.91367041742973 * f * f * c * c * dbar / (52500 * dens * dens * std::pow(v0l, 6)));
}

void lifshits(const Avg3& ca, const Avg3& lame, double k0l, double diagra, int geo, double& atli) {
  if (geo != 0 && geo != 1) return;
  double dbar = 0.0;
  matprop::freepath(diagra, dbar, geo);
  const double r = ca(3) / lame(3);
  atli = 0.5 * 0.007619047619047619 * r * r * k0l * k0l * dbar;
}

void merkulov(const Avg3& ca, double dens, double f, double diagra, double v0l, double v0s, double& atm) {
  // 248.05021344239853 = 8 pi^3.
  const double v = M_PI * diagra * diagra * diagra / 6;
  const double c = ca(3);
  atm = conv(248.05021344239853 * std::pow(f, 4) * c * c * v / (375 * dens * dens * v0l * v0l * v0l) *
             (2 / std::pow(v0l, 5) + 3 / std::pow(v0s, 5)));
}

void hirsekorn(const Avg3& ca, double dens, const rt::Fixed1<double, 4>& prop, double diagra, double v0l,
               double& vlp, double& vlg, double& asl) {
  const double kl = prop(1);
  const double r = prop(2) / prop(1);
  const double x = kl * diagra / 2;
  const double e = ca(3) / (2 * dens * v0l * v0l);
  const double ee = 2 * e * e / 2625;
  const double q = 21 * r * r + 14;
  const double pp = 21 * std::pow(r, 4) + 0.8571428571428571 * r * r + 15.142857142857142;
  vlp = v0l / (1 + (0.4 * pp * x * x + q) * ee);
  vlg = v0l / (1 + (1.2 * pp * x * x + q) * ee);
  const double g = ca(3) / (dens * v0l * v0l);
  asl = conv((2 + 3 * std::pow(r, 5)) * x * x * x * 2 * kl * g * g / 1125);
}

void scalar(double x0l, double lame, double ca, double& atbsca, double& atgsca) {
  const double eps = std::sqrt(0.007619047619047619 * ca * ca / (lame * lame));
  const float x = static_cast<float>(x0l);
  const cfloat z = cfloat(x * x * x, 0.0F) / cfloat(1.0F, x);
  atbsca = static_cast<float>(-(eps * eps / 2) * z.imag());
  atgsca = static_cast<float>(1 - 1.25 * eps + 0.75 * eps * eps);
}

void anislim(double x0l, double x0s, double ca, double lame, double mulame, double v0l, double v0s,
             double& atrldbar, double& atrsdbar, double& atsldbar, double& atssdbar, double& atgldbar,
             double& atgsdbar, double& betarl, double& betasl, double& betagl, cfloat& xrl, cfloat& xgl) {
  const double a = v0l, b = v0s, xl = x0l, xs = x0s;
  const double cl2 = ca * ca / (lame * lame), cm2 = ca * ca / (mulame * mulame);
  // Rayleigh. The phase shift is proportional to the normalised frequency:
  // Re K = x (1 + eps1 (2 + 3 a^2/b^2)), the low-frequency limit of the Born
  // form (a and b are velocities, only their ratio enters).
  const double e1 = 0.005333333333333333 * cl2;
  xrl = cf(xl + e1 * (2 + 3 * a * a / (b * b)) * xl, -e1 * std::pow(xl, 4) * (2 + 3 * std::pow(a / b, 5)) / 4);
  atrldbar = -xrl.imag();
  betarl = xrl.real();
  atrsdbar = 0.004 * cm2 * std::pow(xs, 4) * (3 + 2 * std::pow(b / a, 5)) / 4;
  // Stochastic; 4/525 here is the single-precision constant of the results.
  const double e2 = static_cast<double>(0.0076190475F) * cl2;
  atsldbar = e2 * xl * xl / 2;
  // Its phase shift is proportional to x, like the Born form's at large x.
  betasl = xl + e2 * 2.5 * xl / (1 - a * a / (b * b));
  atssdbar = 0.006666666666666667 * cm2 * xs * xs / 2;
  // Geometric.
  betagl = xl - std::sqrt(0.007619047619047619 * cl2) * xl;
  xgl = cf(betagl, -1.0);
  atgldbar = 1.0;
  atgsdbar = 1.0;
}

void anisbornlong(double ca, double lame, double x0l, double x0s, double& unifl, double& betal, cfloat& xl) {
  const double kappa = ca * ca / (lame * lame) * 0.0019047619047619048;
  // Evaluated in double and stored as the single-precision K: in single
  // precision the closed form cancels to a few per cent (and to nothing near
  // x = 0.18), which broke the rise of the master curve.
  const cdouble sum = born_long_sum(x0l, x0s);
  const cdouble k = x0l - kappa * sum / (2 * x0l);
  xl = cf(k.real(), k.imag());
  unifl = -xl.imag();
  betal = xl.real();
}

void anisbornshear(double ca, double mulame, double x0l, double x0s, double& unifs, double& betas) {
  const double kappa = ca * ca / (mulame * mulame) * 0.0009523809523809524;
  // Attenuation: shear-to-shear and shear-to-longitudinal scattering over
  // the angle, alpha_T dbar = (kappa/16) (xs^4 I_TT(xs) + (xl^5/xs) I_LT).
  // Its Rayleigh limit is 0.001 (c/M)^2 xs^4 (3 + 2 (vs/vl)^5).
  const double xs = x0s, xl = x0l;
  unifs = static_cast<float>(
      kappa / 16 * (std::pow(xs, 4) * tt_integral(xs) + std::pow(xl, 5) / xs * cross_integral(xl, xs)));
  // The phase term keeps the seven-term closed form.
  betas = born_shear_k(kappa, x0l, x0s).real();
}

void directscat(const Avg3& lame, const Avg3& mulame, const Avg3& ca, double dens, double /*t*/, int geo,
                double diagra, double f, double& atl, double& atlr, double& atls, double& x0l, double& x0s,
                cfloat& xl) {
  if (geo != 0 && geo != 1) return;
  // Convention: the Hill average (element 3) is the reference medium and
  // dbar = 2D for geo 1; the grain-size calibrations use the Voigt average.
  double v0l = 0, v0s = 0, k0l = 0, k0s = 0;
  rt::Fixed1<double, 4> prop;
  matprop::propa(3, lame, mulame, dens, f, v0l, v0s, k0l, k0s, prop);
  matprop::normfreq(geo, k0l, k0s, x0l, x0s, diagra);
  double b = 0, betab = 0;
  cfloat kb;
  anisbornlong(ca(3), lame(3), x0l, x0s, b, betab, kb);
  double r = 0, rs = 0, s = 0, ss = 0, g = 0, gs = 0, br = 0, bs = 0, bg = 0;
  cfloat xrl, xgl;
  anislim(x0l, x0s, ca(3), lame(3), mulame(3), v0l, v0s, r, rs, s, ss, g, gs, br, bs, bg, xrl, xgl);
  double atb = 0, atli = 0;
  bathia(diagra, ca, lame, k0l, v0l, v0s, atb);
  lifshits(ca, lame, k0l, diagra, geo, atli);
  const double lim = static_cast<double>(-0.1F);
  double value = g;
  if (r <= s) {
    value = r;
    xl = xrl;
  } else if (s - g <= lim) {
    value = b;
    xl = kb;
  } else if (!std::isnan(s - g)) {
    xl = xgl;
  }
  atl = value / (geo == 0 ? 0.75 * diagra : 2 * diagra);
  atls = conv(atli);
  atl = conv(atl);
  atlr = conv(atb);
}

}  // namespace scatter
