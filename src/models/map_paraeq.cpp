/*
 * Finds the carbon at which austenite and ferrite of one composition have equal free energy, the
 * largest driving force, and the bainite and martensite starts. map_steel_axto iterates on carbon
 * with map_steel_fto1 as residual and map_steel_g91 as slope. map_steel_mucg does this for one
 * temperature after map_steel_gmaax; map_steel_bsms instead scans temperature at fixed carbon,
 * fits lines for the starts and then solves for carbon along a temperature grid. The martensite
 * fraction is a separate calculation from a given start. Iterations have step caps and report them
 * through their return values.
 */
#include "models/map_paraeq.h"

#include <cmath>
#include <string>

#include "core/console.h"
#include "models/map_carbon.h"
#include "models/map_terms.h"
#include "models/map_util.h"

namespace map {

namespace {

// Returns the square root itself, 3 at x = 0. It is the ferrite counterpart of delta, with aj1
// from w1; map_steel_gmaax writes out the same expression for its c.
double gsq(double x, double aj1) {
  return std::sqrt(9.0 - 6.0 * x * (3.0 + 2.0 * aj1) + x * x * (9.0 + 16.0 * aj1));
}

// Zener ordering fits of L = T / (ordering temperature of ferrite).
double pfit(double l) {
  const double l2 = l * l, l3 = l2 * l, l4 = l3 * l, l5 = l4 * l, l6 = l5 * l;
  return f(45.6337f) * l - f(2.6702f) - f(225.3965f) * l2 + f(567.7112f) * l3 - f(771.6466f) * l4 +
         f(538.1778f) * l5 - f(151.3818f) * l6;
}
double qfit(double l) {
  const double l2 = l * l, l3 = l2 * l, l4 = l3 * l, l5 = l4 * l, l6 = l5 * l;
  return f(42.7974f) * l + f(0.2307f) - f(233.8631f) * l2 + f(645.4485f) * l3 - f(954.3995f) * l4 +
         f(711.8095f) * l5 - f(211.5136f) * l6;
}
// Falls as carbon rises. At 600 K, x = 0.02 gives 588/561.6 = 1.05 and x = 0.03 gives 582/842.4 =
// 0.69, so only the second gets an ordering term where l <= 1 is tested.
double zener_l(double t, double x) { return t * (1.0 - x) / (28080.0 * x); }

// Ferrite enthalpy and entropy of carbon solution; the switch sits at
// 1000 K, on the high side for the start scans, on the low side for mucg.
void ferrite_hs(double t, bool high_at_1000, double& h1, double& s1) {
  const bool high = high_at_1000 ? t >= 1000.0 : t > 1000.0;
  h1 = high ? 105525.0 : 111918.0;
  s1 = high ? f(45.34521f) : f(51.44f);
}

// The same 38575 and 13.48 are written out in map_steel_cg; activity and To agree only while both
// places hold equal values.
constexpr double kH = 38575.0;
constexpr double kS = f(13.48f);
constexpr double kW1 = 48570.0;
constexpr int kGmaaxCap = 1000;
constexpr int kMartCap = 1000;

}  // namespace

double map_steel_fto1(double h, double s, double x, double t, double w, double w1, double h1, double s1, double fe,
                      double aj, double aj1) {
  // The sum is the free energy of ferrite less that of austenite at the same carbon x, in J/mol;
  // its zero is the To carbon. x must lie above 0 and below 0.5, or the logarithms have no value.
  const double rt = kR * t;
  const double d = delta(x, aj);
  const double g = gsq(x, aj1);
  double sum = x * (h1 - h - t * (s1 - s) + 4.0 * w1 - 6.0 * w);
  sum += x * rt * std::log(x * x) - (1.0 - x) * rt * std::log(std::pow(1.0 - x, 4)) +
         5.0 * rt * (1.0 - 2.0 * x) * std::log(1.0 - 2.0 * x);
  sum += -6.0 * x * rt * std::log((3.0 * x - 1.0 + d) / (1.0 + d - 3.0 * x)) -
         6.0 * (1.0 - x) * rt *
             std::log((x * (4.0 * aj - 1.0) + 1.0 - 2.0 * aj - d) / (2.0 * aj * (2.0 * x - 1.0)));
  sum += 3.0 * rt * x * std::log(3.0 - 4.0 * x) + 4.0 * x * rt * std::log((5.0 * x - 3.0 + g) / (3.0 + g - 5.0 * x)) +
         (1.0 - x) * fe;
  const double l = zener_l(t, x);
  if (l <= 1.0) {
    const double p = l > 0.25 ? 1.0 : pfit(l);
    const double q = l > 0.25 ? f(3.295f) : qfit(l);
    sum += f(4.187f) * (-f(50898.56f) * (x * p) * (x * p) / (1.0 - x) + f(0.6623741f) * x * t * q);
  }
  return sum;
}

double map_steel_g91(double x, double t, double w, double w1, double h1, double s1, double fe, double h, double s,
                     double aj, double aj1) {
  // Slope of map_steel_fto1 in x. map_steel_axto accepts a root by the residual alone, so this
  // slope steers the steps and is no part of the acceptance test.
  const double rt = kR * t;
  const double d = delta(x, aj);
  const double g = gsq(x, aj1);
  const double m = 3.0 * x + d - 1.0;
  const double n = d + 1.0 - 3.0 * x;
  const double rr = x * (4.0 * aj - 1.0) + 1.0 - 2.0 * aj - d;
  const double sr = rr / (2.0 * aj * (2.0 * x - 1.0));
  const double a5 = 5.0 * x + g - 3.0;
  // dx and gx are the x slopes of d and g with the common factor 2 cancelled; dx equals
  // delta_prime in map_carbon.cpp.
  const double dx = (x - 1.0 - 2.0 * aj + 8.0 * aj * x) / d;
  const double gx = (9.0 * x - 9.0 - 6.0 * aj1 + 16.0 * aj1 * x) / g;
  const double gp = g + 3.0 - 5.0 * x;
  double br = 4.0 * std::log(a5 / gp) + std::log(x * x) + std::log(std::pow(1.0 - x, 4)) - 4.0 -
              10.0 * std::log(1.0 - 2.0 * x) - 6.0 * std::log(m / n) - 6.0 * (x / m) * (m * (3.0 - dx) / n + dx + 3.0) +
              6.0 * std::log(sr) - 6.0 * ((1.0 - x) / rr) * ((1.0 - sr) * 4.0 * aj - dx) +
              3.0 * (std::log(3.0 - 4.0 * x) - 4.0 * x / (3.0 - 4.0 * x)) +
              4.0 * (x / a5) * ((a5 / gp) * (5.0 - gx) + gx + 5.0);
  double sum = rt * br + h1 - h - t * (s1 - s) - 6.0 * w + 4.0 * w1 - fe;
  const double l = zener_l(t, x);
  if (l <= 1.0) {
    const double p = l < 0.25 ? 1.0 : pfit(l);
    const double q = l < 0.25 ? f(3.295f) : qfit(l);
    const double om = 1.0 - x;
    const double c = f(0.6623741f);
    sum += 50898.0 * x * x * p * p / (om * om) -
           (50898.0 / om) * (2.0 * p * x * x * t * (f(13.6112f) * l - f(3.3948f) - f(13.4376f) * l * l) /
                                 (28080.0 * om * om) +
                             2.0 * x * p * p) +
           c * t * q + c * x * t * t * (f(15.7462f) * l - f(3.3118f) - f(23.2449f) * l * l) / (28080.0 * om * om);
  }
  return sum;
}

int map_steel_axto(double h, double s, double h1, double s1, double& xto, double t, double w, double w1, double fe,
                   double aj, double aj1, double store, int& jn, int& j) {
  // jn hands the step cap back to the caller, and j the number of residuals evaluated.
  jn = 10000000;
  j = 0;
  for (int i = 1;; ++i) {
    // xto is the start on entry and the root on return. A stored energy moves the target: with
    // store = 400 the search ends once map_steel_fto1 lies between -410 and -390.
    const double r = map_steel_fto1(h, s, xto, t, w, w1, h1, s1, fe, aj, aj1) + store;
    j = i;
    // Tested before a step is taken, so a start that already fits comes back unchanged with j = 1.
    // A residual that is not a number never passes and runs on to the cap.
    if (std::fabs(r) <= 10.0) return 0;
    if (i == jn) {
      say("?? To carbon at " + std::to_string(t) + " K (stored energy " + std::to_string(store) +
          " J/mol): no root in " + std::to_string(jn) + " steps");
      return 1;
    }
    xto = xto - r / map_steel_g91(xto, t, w, w1, h1, s1, fe, h, s, aj, aj1);
    // Carbon that drops to nothing counts as an answer, not a failure: xto is exactly 0 with
    // status 0, and callers compare with 0. Going on would take the logarithm of zero or of a
    // negative number.
    if (xto <= 1e-12) {
      xto = 0;
      return 0;
    }
  }
}

int map_steel_gmaax(double& a1, double a, double w1, double fe, double t, double& x, double afe, double h1,
                    double s1) {
  const double rt = kR * t;
  // The start grows linearly with temperature inside fixed bounds: 1.45e-4 at 700 K, 1e-13 at 400
  // K where the line is negative, and 0.00032 from about 973 K up.
  double v = 6.3998e-7 * t - 0.0003027;
  if (v <= 0) v = 1e-13;
  if (v > 0.00032) v = 0.00032;
  x = v;
  const double aj1 = 1.0 - std::exp(-w1 / rt);
  const double h0 = (h1 - t * s1 + 4.0 * w1) / rt;
  for (int step = 1;; ++step) {
    const double c = std::sqrt(9.0 - 6.0 * v * (2.0 * aj1 + 3.0) + v * v * (16.0 * aj1 + 9.0));
    const double cp = (-6.0 * (2.0 * aj1 + 3.0) + 2.0 * v * (16.0 * aj1 + 9.0)) / (2.0 * c);
    const double num = c - 3.0 + 5.0 * v, den = c + 3.0 - 5.0 * v;
    a1 = 3.0 * std::log((3.0 - 4.0 * v) / v) + 4.0 * std::log(num / den) + h0;
    const double lam = v > 1e-8 ? std::log(1.0 - v) : v;
    // The search ends when iron and carbon change their chemical potential by the same amount
    // between austenite and a ferrite of carbon v, the parallel tangent condition. The tolerance
    // is 10 J/mol.
    const double r = fe + rt * (lam - afe) - rt * (a1 - a);
    if (std::fabs(r) <= 10.0) return 0;
    if (step == kGmaaxCap) {
      rt::outl("?? largest driving force at " + std::to_string(t) + " K: no convergence in " +
               std::to_string(kGmaaxCap) + " steps; last value kept");
      return 1;
    }
    const double dlam = v > 1e-8 ? -1.0 / (1.0 - v) : 1.0;
    const double da1 = -12.0 / (3.0 - 4.0 * v) - 3.0 / v + 4.0 * (cp + 5.0) / num - 4.0 * (cp - 5.0) / den;
    const double dd = r / (rt * dlam - rt * da1);
    // A step that would carry v below zero is replaced by a cut of 30 percent, as the logarithm of
    // (3 - 4v)/v needs v above 0. With v = 1e-4 and dd = 3e-4 the next v is 7e-5.
    v = v < dd ? std::fabs(v - 0.3 * v) : std::fabs(v - dd);
    // x follows v, so on either return x and a1 belong to the same carbon.
    x = v;
  }
}

void map_steel_tttt(double t, double gmax, double& sheart, double& difft) {
  const double lt = std::log(t);
  // The result falls with the fifth power of |gmax|, difft with the fourth: doubling gmax divides
  // them by 32 and 16. The sign of gmax is dropped, and gmax = 0 gives infinite values.
  sheart = std::exp(243200.0 / (kR * t) - 135.0 + 20.0 * lt - 5.0 * std::log(std::fabs(gmax)));
  difft = std::exp(603100.0 / (kR * t) - 190.5 + 20.0 * lt - 4.0 * std::log(std::fabs(gmax)));
}

int map_steel_mucg(rt::Array1<double>& c, const rt::Array1<double>& k, double t, int /*nd*/, double& gmax,
                   double& xto400, double& xto, double& xbar) {
  // map_steel_omega overwrites its argument, so the wt% in k go into c, which leaves as mole
  // fractions.
  for (int i = 1; i <= 8; ++i) c(i) = k(i);
  double w = 0, t10 = 0, t20 = 0;
  map_steel_omega(c, k, w, xbar, t10, t20, 0);
  // The activities use the full carbon fraction; xbar, cut to four decimals, is only handed back.
  const double x = c(1);
  double h1 = 0, s1 = 0;
  ferrite_hs(t, false, h1, s1);
  const double fe = map_steel_energy(t, t10, t20);
  const double aj = 1.0 - std::exp(-w / (kR * t));
  const double aj1 = 1.0 - std::exp(-kW1 / (kR * t));
  const double a = map_steel_cg(x, t, w);
  const double afe = map_steel_afeg(x, aj);
  double a1 = 0, x1 = 0;
  int capped = map_steel_gmaax(a1, a, kW1, fe, t, x1, afe, h1, s1);
  // Negative when carbon activity falls from the austenite to the ferrite nucleus. It needs the a1
  // that map_steel_gmaax has just set.
  gmax = (a1 - a) * kR * t;
  int jn = 0, j = 0;
  // Both unknowns are also start values, so they must be set before each solve. The return value
  // counts the searches that hit their cap, from 0 to 3.
  xto400 = 0.06;
  capped += map_steel_axto(kH, kS, h1, s1, xto400, t, w, kW1, fe, aj, aj1, 400.0, jn, j);
  xto = 0.07;
  capped += map_steel_axto(kH, kS, h1, s1, xto, t, w, kW1, fe, aj, aj1, 0.0, jn, j);
  return capped;
}

namespace {

// One scan of fto1 at jtlow, jtlow + jt, ... <= jthigh and its straight
// line in C; bs and ms from the line. Returns the fit status.
int bsms_scan(double t10, double t20, double w, double w1, int jtlow, int jthigh, int jt, double x1, double& bs,
              double& ms) {
  // The 100 places are enough only because scan_ok has checked the count before each scan.
  rt::Array1<double> tc, dg;
  tc.allocate(100);
  dg.allocate(100);
  int n = 0;
  for (int t = jtlow; t <= jthigh; t += jt) {
    ++n;
    double h1 = 0, s1 = 0;
    ferrite_hs(t, true, h1, s1);
    const double fe = map_steel_energy(t, t10, t20);
    const double aj = 1.0 - std::exp(-w / (kR * t));
    const double aj1 = 1.0 - std::exp(-w1 / (kR * t));
    // The scan runs in K but the line is fitted in C, so both starts come out in C.
    tc(n) = t - 273;
    dg(n) = map_steel_fto1(kH, kS, x1, t, w, w1, h1, s1, fe, aj, aj1);
  }
  double cnst = 0, slope = 0, corr = 0;
  if (map_util_analy(n, 0, cnst, slope, corr, tc, dg, 0) != 0 || slope == 0) return 1;
  // Bs is where the line reaches -400, the same 400 J/mol that the To' searches use. With cnst =
  // -1500 and slope = 2 this gives 550 C.
  bs = (-400.0 - cnst) / slope;
  // Above 0.0594 the level is held at the value the polynomial has there, which avoids a jump. At
  // x1 = 0.02 it is -1238.7, so the line of the example above gives Ms = 130.7 C.
  const double gn = x1 > 0.0594 ? -1281.9023811732477
                                : 2941.8 * x1 - 1086.9 - 960160.0 * x1 * x1 + 2.5382e7 * x1 * x1 * x1 -
                                      1.8488e8 * x1 * x1 * x1 * x1;
  ms = (gn - cnst) / slope;
  return 0;
}

// Both ends count: 473 to 1173 in steps of 20 gives 36. jt must not be zero, which scan_ok tests
// first.
int scan_count(int jtlow, int jthigh, int jt) { return jthigh < jtlow ? 0 : (jthigh - jtlow) / jt + 1; }

bool scan_ok(int jtlow, int jthigh, int jt) {
  if (jt <= 0) {
    rt::outl("?? bainite start: temperature step " + std::to_string(jt) + " K refused (above 0)");
    return false;
  }
  const int n = scan_count(jtlow, jthigh, jt);
  // A line needs two points, and the arrays of bsms_scan hold 100.
  if (n < 2 || n > 100) {
    rt::outl("?? bainite start: the scan " + std::to_string(jtlow) + " to " + std::to_string(jthigh) + " K step " +
             std::to_string(jt) + " K gives " + std::to_string(n) + " temperatures (2 to 100)");
    return false;
  }
  return true;
}

// The first multiple of 20 C above bs, in K, at least five steps above jtlow.
int upper_limit(double bs, int jtlow, int jt) {
  // bs = 487 gives 480 + 20 + 273 = 773 K. With jtlow = 700 and jt = 20 that is only 3 steps, so
  // the limit becomes 800. bs must be finite for the conversion to int.
  int tup = static_cast<int>(std::trunc(bs / 20.0)) * 20 + 20 + 273;
  if ((tup - jtlow) / jt <= 4) tup = jtlow + 5 * jt;
  return tup;
}

}  // namespace

int map_steel_bsms(double t10, double t20, double w, double w1, int jtlow, int jthigh, int jt, double& bs,
                   double& ms, double x1, double& xtosl, double& xtocn, double& xtosl2, double& xtocn2) {
  if (!scan_ok(jtlow, jthigh, jt)) return 1;
  // Both scans write to local values, so bs and ms keep what the caller had until the second scan
  // has succeeded.
  double b = 0, m = 0;
  // A start that is not a number is no start (a carbon content the laws do
  // not hold for); the first scan's Bs also sets the second scan's top.
  const auto not_finite = [&] {
    if (std::isfinite(b) && std::isfinite(m)) return false;
    rt::outl("?? bainite and martensite start for a carbon mole fraction of" + rt::list(x1) +
             ": not finite numbers; no Bs and no Ms");
    return true;
  };
  if (bsms_scan(t10, t20, w, w1, jtlow, jthigh, jt, x1, b, m) != 0) return 3;
  if (not_finite()) return 3;
  // The second scan ends just above the first Bs, so its line is fitted to the range where the
  // starts are read. The new top changes the number of temperatures, hence the second scan_ok.
  const int tup = upper_limit(b, jtlow, jt);
  if (!scan_ok(jtlow, tup, jt)) return 1;
  if (bsms_scan(t10, t20, w, w1, jtlow, tup, jt, x1, b, m) != 0) return 3;
  if (not_finite()) return 3;
  bs = b;
  ms = m;

  // To and To' carbon at 40 C, 60 C, ..., each solve starting from the last
  // root found. A search that ends at its step cap found no To there (the
  // jump of fto1 at L = 1 can keep it from settling): that temperature is
  // left out of the laws, and its last iterate is no start for the next.
  double tt[31], to[31], to2[31];
  int npts = 0;
  double xto = 0.07, xto400 = 0.07;
  // Thirty temperatures from 313 to 893 K fill places 1 to 30 of the arrays.
  for (int j = 1; j <= 30; ++j) {
    const int t = 313 + 20 * (j - 1);
    double h1 = 0, s1 = 0;
    ferrite_hs(t, true, h1, s1);
    const double fe = map_steel_energy(t, t10, t20);
    const double aj = 1.0 - std::exp(-w / (kR * t));
    const double aj1 = 1.0 - std::exp(-w1 / (kR * t));
    int jn = 0, it = 0;
    double x0 = xto, x400 = xto400;
    const bool found0 = map_steel_axto(kH, kS, h1, s1, x0, t, w, w1, fe, aj, aj1, 0.0, jn, it) == 0;
    const bool found400 = map_steel_axto(kH, kS, h1, s1, x400, t, w, w1, fe, aj, aj1, 400.0, jn, it) == 0;
    if (found0) xto = x0;
    if (found400) xto400 = x400;
    if (found0 && found400) {
      ++npts;
      tt[npts] = t;
      to[npts] = xto;
      to2[npts] = xto400;
    }
    // Once To' carbon is 0 the scan ends, because 0 cannot start the next solve. That point itself
    // is kept if To was found too.
    if (found400 && xto400 == 0) break;
  }
  // The window is compared in K: bs = 500 gives 693 to 833 K, which holds 8 of the grid
  // temperatures if all were solved.
  const int lo = static_cast<int>(std::trunc(bs - 80.0 + 273.0));
  const int hi = static_cast<int>(std::trunc(bs + 60.0 + 273.0));
  rt::Array1<double> xs, ys, ys2;
  xs.allocate(100);
  ys.allocate(100);
  ys2.allocate(100);
  int nsel = 0;
  for (int j = 1; j <= npts; ++j) {
    if (tt[j] < lo || tt[j] > hi) continue;
    ++nsel;
    // Temperatures go back to C, so the intercepts and slopes returned hold for C.
    xs(nsel) = tt[j] - 273.0;
    ys(nsel) = to[j];
    ys2(nsel) = to2[j];
  }
  // bs and ms are already set at this point, so they stay usable when status 2 says that the To
  // laws are missing.
  if (nsel < 2) {
    rt::outl("?? bainite start " + std::to_string(bs) + " C: " + std::to_string(nsel) +
             " To points within 80 C below to 60 C above it (at least 2); no To laws");
    return 2;
  }
  double corr = 0;
  if (map_util_analy(nsel, 0, xtocn, xtosl, corr, xs, ys, 0) != 0) return 3;
  if (map_util_analy(nsel, 0, xtocn2, xtosl2, corr, xs, ys2, 0) != 0) return 3;
  return 0;
}

// Residual whose zero is the transformed fraction v; it needs v strictly between 0 and 1. For tq
// above ms it has no zero there.
double map_steel_gmart(double v, double ms, double tq) { return -std::log(1.0 - v) / v - 0.0029 * (ms - tq) - 1.0; }

// Exact derivative of map_steel_gmart in v; the temperature term drops out.
double map_steel_gmdash(double v) { return 1.0 / (v * (1.0 - v)) + std::log(1.0 - v) / (v * v); }

int map_steel_mart(double ms, double tq, double vaust, double& vmart, double& vaustr) {
  // The larger undercooling starts nearer its larger root. For ms - tq = 200 the steps go 0.5,
  // 0.658, 0.632, where the residual is within 0.01.
  double v = ms - tq > 70 ? 0.5 : 0.05;
  int status = 0;
  for (int step = 1;; ++step) {
    const double g = map_steel_gmart(v, ms, tq);
    if (std::fabs(g) <= 0.01) break;
    if (step == kMartCap) {
      rt::outl("?? martensite fraction from " + std::to_string(ms) + " to " + std::to_string(tq) +
               ": no convergence in " + std::to_string(kMartCap) + " steps; last value kept");
      status = 1;
      break;
    }
    // The absolute value turns a step below zero back into the valid range, and the next line
    // keeps the logarithm of 1 - v finite.
    v = std::fabs(v - g / map_steel_gmdash(v));
    if (v >= 1.0) v = 0.99;
  }
  // v is a share of the austenite present, so it is scaled by vaust; the two results add up to
  // vaust, also after a capped search.
  vmart = v * vaust;
  vaustr = vaust - vmart;
  return status;
}

void map_steel_mart2(double ms, double tq, double vaust, double& vmart, double& vaustr) {
  // Closed form in place of the iteration: an undercooling of 100 transforms 1 - exp(-1.1) = 0.667
  // of vaust. tq above ms would give a negative fraction.
  vmart = vaust * (1.0 - std::exp(-f(0.011f) * (ms - tq)));
  vaustr = vaust - vmart;
}

}  // namespace map
