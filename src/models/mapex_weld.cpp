/*
 * Two models of ferrite growth share this code: parabolic thickening of a layer, with the
 * austenite left beside it, and a weld deposit that cools by a power law. The thickening routines
 * turn a supersaturation into a dimensionless root p and return 2 p sqrt(D). The weld part first
 * checks the cooling law, gets the cooling time by its closed form, then integrates the thickening
 * rate along that curve and shares the deposit out among three kinds of ferrite. Results leave
 * through reference arguments, and no state is kept between calls.
 */
#include "models/mapex_weld.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/console.h"
#include "models/map_carbon.h"
#include "models/map_terms.h"
#include "models/map_util.h"
#include "numerics/mathbox_sampled.h"

namespace {

using map::f;
using map::kPi;

// Checks of the weld cooling law shared by its users.
bool weld_law_ok(const char* who, double c2, double hight, double lowt, double tint, double curr, double volt,
                 double eff, double veloc) {
  // The tests are written as !(a > b) so that a NaN is refused too. Only the first failure is
  // named. With temperatures in the order tint < lowt < hight, the powers of differences used
  // later have positive bases.
  std::string why;
  if (c2 == 1.0) why = "exponent c2 = 1";
  else if (!(lowt > tint)) why = "low temperature" + rt::list(lowt) + " C not above the interpass" + rt::list(tint) + " C";
  else if (!(hight > lowt)) why = "high temperature" + rt::list(hight) + " C not above the low" + rt::list(lowt) + " C";
  else if (!(curr * volt * eff > 0)) why = "heat input (current, voltage, efficiency) not above 0";
  else if (!(veloc > 0)) why = "welding speed" + rt::list(veloc) + " m/s not above 0";
  if (why.empty()) return true;
  rt::outl("?? " + std::string(who) + ": " + why + "; refused");
  return false;
}

}  // namespace

namespace map {

double map_steel_culrat(double t, double tint, double c1, double c2, double curr, double volt, double eff,
                        double speed) {
  if (!(t > tint) || !(curr * volt * eff > 0)) {
    rt::outl("?? weld cooling rate: temperature" + rt::list(t) + " C must lie above the interpass" + rt::list(tint) +
             " C with a heat input above 0; rate 0");
    return 0;
  }
  return std::pow(t - tint, c2) * c1 * speed / (curr * volt * eff);
}

}  // namespace map

namespace mapex {

namespace {

double omega_of(double xgag, double xbar, double xaga) { return (xgag - xbar) / (xgag - xaga); }

}  // namespace

// Solves p exp(p^2) erfc(p) = om / sqrt(pi). The left side tends to 1 / sqrt(pi) for large p, so
// the root runs to infinity as om nears 1, which is where plain Newton has trouble.
void map_steel_alll(double xgag, double xbar, double xaga, double diff, double& alpha, double& dum1) {
  constexpr double kSqrtPi = 1.7724538509055159;
  const double om = omega_of(xgag, xbar, xaga);
  auto res = [&](double p) { return p * std::exp(p * p) * (1.0 - map::map_util_daerf(p)) - om / kSqrtPi; };
  auto slope = [&](double p) {
    return (2.0 * p * p + 1.0) * std::exp(p * p) * (1.0 - map::map_util_daerf(p)) - 2.0 * p / kSqrtPi;
  };
  const double p0 = f(0.51466f);
  std::vector<double> p1, r1;  // the Newton points
  double p = p0;
  for (int i = 1; i <= 21; ++i) {
    const double r = res(p);
    p1.push_back(p);
    r1.push_back(r);
    const double pn = p - r / slope(p);
    // Only an exact repeat ends plain Newton. A run that flips between two neighbouring doubles
    // goes on to the damped stage, and its best point still competes in the final choice.
    if (pn == p) {
      alpha = 2.0 * p * std::sqrt(diff);
      dum1 = r;
      return;
    }
    if (pn > 12.0) break;
    p = pn;
  }
  // Damped Newton; the line through its last three points before |R| grows.
  std::vector<double> pd, rd;
  p = p0;
  int first = 56;  // points 57 to 59 when |R| never grows
  for (int i = 1; i <= 59; ++i) {
    const double r = res(p);
    pd.push_back(p);
    rd.push_back(r);
    // rd[i - 2] is the previous residual. Growth at i = 5 gives first = 2, hence points 3, 4 and 5
    // with the grown one included; growth at i = 2 gives first = -1 and no line is drawn.
    if (i > 1 && std::fabs(r) > std::fabs(rd[i - 2])) {
      first = i - 3;
      break;
    }
    p = p - 0.5 * r / slope(p);
  }
  double best = 0, rbest = 0;
  bool have = false;
  if (first >= 0) {
    rt::Array1<double> xs, ys;
    xs.allocate(3);
    ys.allocate(3);
    for (int k = 1; k <= 3; ++k) {
      xs(k) = pd[first + k - 1];
      ys(k) = rd[first + k - 1];
    }
    // Three equal points (the damped steps settled on one double) make no
    // line: that point is the candidate then.
    if (xs(1) == xs(2) && xs(2) == xs(3)) {
      best = xs(3);
      rbest = ys(3);
      have = true;
    } else {
      double a = 0, b = 0, corr = 0;
      if (map::map_util_analy(3, 0, a, b, corr, xs, ys, 0) == 0 && b != 0) {
        // The zero of the fitted line a + b p is the candidate, and its residual is computed
        // afresh because the line only approximates the curve there.
        best = -a / b;
        rbest = res(best);
        have = std::isfinite(rbest);
      }
    }
  }
  // A Newton point with a smaller residual wins (with fewer than three damped
  // points, the best Newton point is the answer).
  for (std::size_t i = 0; i < p1.size(); ++i)
    if (!have || std::fabs(r1[i]) < std::fabs(rbest)) {
      best = p1[i];
      rbest = r1[i];
      have = true;
    }
  alpha = 2.0 * best * std::sqrt(diff);
  dum1 = rbest;
}

void map_steel_all3(double xgag, double xbar, double xaga, double diff, double& alpha3, double& dum3) {
  const double sp = f(1.772453f);
  const double sp2 = 3.5449062046829956;
  const double om = omega_of(xgag, xbar, xaga);
  const double p0 = f(0.51466f);
  // Each pass restarts from p0, so the half-step pass inherits nothing from a failed full-step
  // one. r belongs to the point before the last step, and dum3 therefore does too.
  auto pass = [&](double damp, double& p, double& r) {
    p = p0;
    for (int i = 1; i <= 30; ++i) {
      const double e = std::exp(p * p), c = 1.0 - map::map_util_daerf(p);
      r = (1.0 - sp * p * e * c) * 2.0 * p * p - om;
      const double d = 4.0 * p * (p * p + 1.0) - (2.0 * p * p + 3.0) * c * sp2 * p * p * e;
      const double step = damp * r / d;
      p -= step;
      if (std::fabs(step) < 1e-6) return true;
    }
    return false;
  };
  double p = 0, r = 0;
  if (!pass(1.0, p, r)) {
    rt::outl("SMALLER DX3 USED");
    pass(0.5, p, r);
  }
  alpha3 = 2.0 * p * std::sqrt(diff);
  dum3 = r;
}

void map_steel_allsol(double xmax, double xgcur, double& xalpha, double dcoeffa, double tcc, double& alpha,
                      const rt::Array1<double>& cc, double cc0, int& ifail) {
  xalpha = map::map_steel_xalph(tcc);
  const double om = (xmax - xgcur) / (xmax - xalpha);
  // The flag does not stop the calculation, and it is not cleared here: the caller must set ifail
  // to 0 beforehand.
  if (om > 0.985) ifail = 1;
  // The polynomial gives log10 of the root p: s = cc0 + cc(1) om + ... + cc(6) om^6, and 10^s
  // takes the place of a solved p.
  double s = cc0, pw = 1.0;
  for (int i = 1; i <= 6; ++i) {
    pw *= om;
    s += cc(i) * pw;
  }
  alpha = 2.0 * std::sqrt(dcoeffa) * std::pow(10.0, s);
}

void map_steel_avolf(double& area, double& ans, double& vf, double sv, double bi, double time, double eta,
                     double alp1, double& zeta, double xbar, double xaga, double xgag) {
  const double phi = bi * (kPi / 2.0) * (eta * alp1) * (eta * alp1) * time * time;
  rt::Array1<double> th, fv;
  th.allocate(51);
  fv.allocate(51);
  // fv is the covered share at relative height th, from 0 at the boundary to 1, where it falls to
  // 0. The 51 points in steps of 0.02 give the mean cover ans, and fv(1) is the cover of the
  // boundary itself.
  for (int i = 1; i <= 51; ++i) {
    th(i) = 0.02 * (i - 1);
    const double t4 = th(i) * th(i) * th(i) * th(i);
    fv(i) = 1.0 - std::exp(-phi * (1.0 - t4));
  }
  mathbox::num_int(th, fv, ans, 51);
  area = fv(1);
  const double q = omega_of(xgag, xbar, xaga);
  // zeta is the transformed share of the largest possible fraction q, so vf rises towards q and
  // cannot pass it.
  const double w = std::exp(-std::sqrt(time) * 2.0 * sv * ans * alp1 / q);
  zeta = 1.0 - w;
  vf = (1.0 - w) * q;
}

int map_steel_param2(double& agtx, double agt, double aat, double va, double xbar, double xalpha, double& xg,
                     double exg, double t, double rtemp) {
  // va = 1 would divide by zero in the carbon balance, as no austenite would be left to hold the
  // carbon.
  if (!(va >= 0.0 && va < 1.0)) {
    rt::outl("?? austenite enrichment: ferrite fraction" + rt::list(va) + " refused (0 to below 1)");
    return 1;
  }
  constexpr double kAvogadro30 = 6.02214179e23 * 1e-30;
  const double rho_a = 111.694 / (aat * aat * aat * kAvogadro30);
  const double c = va * rho_a * (xbar - xalpha);
  const double e = (t - rtemp) * exg + 1.0;
  double a = agt;
  // Fixed-point iteration: the carbon x depends on the austenite density, the density on the
  // lattice parameter a, and a on x. With va = 0 nothing is rejected, x stays at xbar and the
  // first step settles at agt.
  for (int step = 1; step <= 10000; ++step) {
    const double rho_g = 223.388 / (a * a * a * kAvogadro30);
    const double x = ((1.0 - va) * xbar * rho_g + c) / ((1.0 - va) * rho_g);
    const double an = agt + (x - xbar) * f(0.033f) * e;
    // A run-away iteration stops at its last finite values.
    if (!std::isfinite(x) || !std::isfinite(an)) break;
    xg = x;
    agtx = an;
    if (std::fabs((a - an) / a) <= 1e-10) return 0;
    a = an;
  }
  rt::outln(" *****************************");
  rt::outln("");
  rt::outln("");
  rt::outln("  TOO MANY ITERATION STEPS, Check DATA ");
  rt::outln("");
  rt::outln("");
  rt::outln(" ******************************************");
  return 2;
}

int map_steel_tim(double c1, double c2, double& time, double hight, double lowt, double curr, double volt,
                  double eff, double veloc, double tint) {
  if (!weld_law_ok("weld cooling time", c2, hight, lowt, tint, curr, volt, eff, veloc)) return 1;
  const double q = curr * volt * eff / veloc;
  // This is the cooling rate integrated from hight to lowt. Both factors change sign together at
  // c2 = 1, so the time is positive on either side for c1 above 0. With c2 = 2 and differences of
  // 100 and 200 C the bracket is 1/100 - 1/200 = 0.005.
  time = q / ((c2 - 1.0) * c1) * (std::pow(lowt - tint, 1.0 - c2) - std::pow(hight - tint, 1.0 - c2));
  return 0;
}

int map_steel_an2(rt::Array1<double>& x, rt::Array1<double>& y, double hight, double lowt, double l, double& vmax,
                  double c1, double c2, double tint, double curr, double volt, double eff, double veloc, int ji3,
                  double& vacic, double& volw, double& volfra, double& q, double& timc, double ppmbsl, int jbor,
                  double fborw) {
  if (!weld_law_ok("weld deposit", c2, hight, lowt, tint, curr, volt, eff, veloc)) return 1;
  if (!(l > 0) || !(vmax > 0)) {
    rt::outl("?? weld deposit: grain width" + rt::list(l) + " um and lengthening rate" + rt::list(vmax) +
             " m/s must be above 0; refused");
    return 1;
  }
  const double c0 = ji3 == 5 ? 0.0 : 0.034729;
  const double p0 = ji3 == 5 ? 1.0 : 2.041511;
  const double h = x(6);
  rt::Array1<double> xs, ys, a;
  xs.allocate(6);
  ys.allocate(6);
  a.allocate(3);
  for (int i = 1; i <= 6; ++i) {
    ys(i) = y(i) / 0.001;
    xs(i) = x(i) / h;
  }
  if (map::map_util_poly(xs, ys, 6, a) != 0) return 1;
  // Scaled only after the last refusal, so a refused call leaves vmax and y alone. A second call
  // needs fresh values, since both are overwritten in other units.
  vmax = vmax * 1e6;
  for (int i = 1; i <= 6; ++i) y(i) = a(1) + a(2) * xs(i) + a(3) * xs(i) * xs(i);

  double tau = 0;
  map_steel_tim(c1, c2, tau, hight, lowt, curr, volt, eff, veloc, tint);
  const double qh = curr * volt * eff / veloc;
  const double kk = (c2 - 1.0) * c1 / qh;
  const double top = std::pow(hight - tint, 1.0 - c2);
  rt::Array1<double> ts, rate;
  ts.allocate(21);
  rate.allocate(21);
  int n = 0;
  // The start lies above 0 because the rate divides by sqrt(t). The factor 1.0001 keeps the 20th
  // point, at tau, when the summed steps overshoot it by rounding.
  for (double t = 0.05 * tau; t <= 1.0001 * tau && n < 21; t += 0.05 * tau) {
    ++n;
    // The inverse of the closed form in map_steel_tim: t = 0 gives hight and t = tau gives lowt.
    const double temp = std::pow(kk * t + top, 1.0 / (1.0 - c2)) + tint;
    const double u = temp / h;
    ts(n) = t;
    rate(n) = (a(1) + a(2) * u + a(3) * u * u) / (2.0 * std::sqrt(t));
  }
  double integral = 0;
  mathbox::num_int(ts, rate, integral, n);
  // The fitted constants are in 1e-3 cm/s^0.5, and 1e-3 cm is 10 um, so o is a thickness in um
  // like l.
  const double o = 10.0 * integral;

  double g = 6.871754682;
  if (jbor == 1) {
    g -= ppmbsl * fborw;
    if (g < 0) g = 0;
  }
  double e = volfra;
  if (ji3 != 5) {
    e = (l - 1.15470054 * o) * 4.61880216 * o / (l * l) * p0 + c0;
    // A value outside 0 to 1 is replaced by 0.999, which keeps the square root below real and
    // leaves some width for the plates.
    if (e < 0 || e > 1) e = 0.999;
    volfra = e;
  }
  // Solves the area relation above for the thickness that gives e. With l = 100 and e = 0.36 the
  // root is 80, so q = 20 / 2.3094 = 8.66 um and lp = 80 um.
  q = (l - std::sqrt(l * l - l * l * e)) / 2.3094;
  const double ucross = (0.8660254 * l - 2.0 * q) / vmax;
  const double lp = l - 2.3094 * q;
  // Plates lengthen until the time limit or until they cross the grain. For l = 100 and q = 8.66
  // the path is 69.3 um: at 100 um/s crossing takes 0.69 s and the limit holds, at 400 um/s it
  // takes 0.17 s and crossing ends growth.
  if (ucross > 0.211197871) {
    timc = 0.211197871;
    volw = g * vmax * 0.211197871 * 0.211197871 * lp / (l * l);
  } else {
    timc = ucross;
    volw = lp * ucross * ucross * g * vmax / (l * l);
  }
  // The three fractions add up to 1: acicular ferrite gets the rest, and when nothing is left volw
  // is cut back instead.
  if (e + volw < 1.0) {
    vacic = 1.0 - e - volw;
  } else {
    volw = 1.0 - e;
    vacic = 0;
  }
  return 0;
}

}  // namespace mapex
