/*
 * Estimates the bainite, martensite and retained austenite of a cooling weld, and the Ae3
 * temperature and strength from composition. map_steel_bainca raises the austenite carbon step by
 * step, takes the C-curve from map_steel_baintt and the start temperatures from map_steel_bsms,
 * and looks for the step where cooling no longer reaches the curve. map_steel_stren builds on
 * map_steel_aa3, which runs a coarse scan and then a fine one round its result. A non-zero return
 * marks refused or failed work, though some such returns still come with results.
 */
#include "models/mapex_bainite.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/console.h"
#include "models/map_carbon.h"
#include "models/map_paraeq.h"
#include "models/map_terms.h"
#include "models/map_util.h"
#include "models/mapex_weld.h"

namespace {

using map::f;
using map::kR;

}  // namespace

namespace mapex {

int map_steel_baintt(rt::Array1<double>& ktemp, rt::Array1<double>& sheart, const rt::Array1<double>& c,
                     rt::Array1<double>& ac, int jt, int jthigh, int jtlow, double& t10, double& t20, double& w,
                     double w1, int& jn) {
  if (jt <= 0) {
    rt::outl("?? bainite C-curve: temperature step " + std::to_string(jt) + " K refused (above 0)");
    return 1;
  }
  // 473 to 873 K in steps of 40 gives 11. Arrays the caller has already allocated are kept as they
  // are, so they need room for count entries.
  const long count = jthigh < jtlow ? 0 : (static_cast<long>(jthigh) - jtlow) / jt + 1;
  if (count > 1000) {
    rt::outl("?? bainite C-curve: " + std::to_string(jtlow) + " to " + std::to_string(jthigh) + " K step " +
             std::to_string(jt) + " K gives " + std::to_string(count) + " temperatures (at most 1000)");
    return 1;
  }
  if (!ktemp.allocated()) ktemp.allocate(1000);
  if (!sheart.allocated()) sheart.allocate(1000);
  if (!ac.allocated()) ac.allocate(8);
  for (int i = 1; i <= 7; ++i) ac(i) = c(i);
  double xbar = 0;
  map::map_steel_omega(ac, c, w, xbar, t10, t20, 0);
  const double x = ac(1);
  int status = 0;
  jn = 0;
  for (long i = 1; i <= count; ++i) {
    const double t = jtlow + (i - 1) * static_cast<double>(jt);
    const bool high = t >= 1000.0;
    const double h1 = high ? 105525.0 : 111918.0;
    const double s1 = high ? f(45.34521f) : f(51.44f);
    const double fe = map::map_steel_energy(t, t10, t20);
    const double aj = 1.0 - std::exp(-w / (kR * t));
    const double a = map::map_steel_cg(x, t, w);
    const double afe = map::map_steel_afeg(x, aj);
    double a1 = 0, x1 = 0;
    if (map::map_steel_gmaax(a1, a, w1, fe, t, x1, afe, h1, s1) != 0) status = 2;
    const double gmax = (a1 - a) * kR * t;
    double difft = 0;
    map::map_steel_tttt(t, gmax, sheart(i), difft);
    ktemp(i) = t;
    jn = static_cast<int>(i);
  }
  return status;
}

int map_steel_bainca(const rt::Array1<double>& cc, double tint, double c1, double c2, double curr, double volt,
                     double eff, double speed, double& avolb, double& vmart, double& vaustr, double& vmart2,
                     double& vaust2, double volfra, double volw, double w1, int jrich) {
  // Written as negated comparisons so that NaN is refused too.
  if (!(curr * volt * eff > 0) || !(speed > 0)) {
    rt::outl("?? weld bainite: heat input" + rt::list(curr * volt * eff) + " W and speed" + rt::list(speed) +
             " m/s must be above 0; refused");
    return 1;
  }
  if (volfra + volw >= 0.99) {
    avolb = vmart = vaustr = vmart2 = vaust2 = 0;
    return 0;
  }
  constexpr int kSteps = 40, kLow = 473, kHigh = 873, kStep = 40;
  rt::Array1<double> work;
  work.allocate(8);
  for (int i = 1; i <= 8; ++i) work(i) = cc(i);
  if (jrich == 1) {
    // Carbon balance: if the ferrite held 0.02 at a total of 0.10 and made up half the metal, the
    // austenite would have (0.10 - 0.5 * 0.02) / 0.5 = 0.18.
    work(1) = (work(1) - (volfra + volw) * 20.0 * map::map_steel_xalph(873)) / (1.0 - volfra - volw);
    // The ferrite takes more carbon than the weld metal holds: no austenite
    // of that make-up exists.
    if (work(1) < 0) {
      rt::outl("?? weld bainite: the ferrite fractions" + rt::list(volfra, volw) + " leave the austenite" +
               rt::list(work(1)) + " wt% C, below 0; no fractions");
      return 2;
    }
  }
  // The same To search may fail at every carbon step: said once, counted.
  map::LineTally tally;

  // Per carbon step: Ms, the bainite limit and the C-curve points between
  // Ms + 20 C and Bs; all empty at every call.
  double msj[kSteps + 1] = {}, lj[kSteps + 1] = {}, sj[kSteps + 1] = {};
  double ptemp[kSteps + 1][11] = {}, ptime[kSteps + 1][11] = {};
  int npt[kSteps + 1] = {};
  rt::Array1<double> ktemp, sheart, ac;
  double xfirst = 0;
  int last = 0;  // the last step with an Ms (its own or the one that ended)
  for (int j = 1; j <= kSteps; ++j) {
    if (j > 1) work(1) += 0.05;
    double t10 = 0, t20 = 0, w = 0;
    int jn = 0;
    map_steel_baintt(ktemp, sheart, work, ac, kStep, kHigh, kLow, t10, t20, w, w1, jn);
    if (j == 1) xfirst = ac(1);
    double bs = 0, ms = 0, sl = 0, cn = 0, sl2 = 0, cn2 = 0;
    const int st = map::map_steel_bsms(t10, t20, w, w1, kLow, kHigh, kStep, bs, ms, ac(1), sl, cn, sl2, cn2);
    // Status 1 and 3 leave ms unset, so the step is not recorded; status 2 has an Ms but no To
    // lines, so its Ms is stored before the search ends.
    if (st == 1 || st == 3) break;
    msj[j] = ms;
    last = j;
    if (ms < 30.0 || ms < tint + 20.0 || st == 2) break;
    const double xto = sl2 * bs + cn2;
    // Lever rule: the bainite fraction at which austenite that began at xfirst is enriched to the
    // To' carbon at Bs. With xto 0.03, xfirst 0.01 and 0.001 in the ferrite it is 0.02 / 0.029 =
    // 0.69.
    lj[j] = (xto - xfirst) / (xto - map::map_steel_xalph(bs + 273.0));
    for (int i = 1; i <= 10 && i <= jn; ++i) {
      if (ktemp(i) <= bs + 273.0 && ktemp(i) >= ms + 293.0) {
        ++npt[j];
        ptemp[j][npt[j]] = ktemp(i) - 273.0;
        ptime[j][npt[j]] = sheart(i);
      }
    }
  }
  // Each point adds the time spent in its 40 K interval over its C-curve time; the 40 must follow
  // kStep. At 20 C/s the interval takes 2 s, and against 8 s it adds 0.25. A step without points
  // keeps 0, so the one that ended the loop counts as below 1.
  for (int j = 1; j <= kSteps; ++j)
    for (int i = 1; i <= npt[j]; ++i)
      sj[j] += 40.0 / (map::map_steel_culrat(ptemp[j][i], tint, c1, c2, curr, volt, eff, speed) * ptime[j][i]);

  int i = 0;
  for (int j = 1; j <= kSteps; ++j)
    if (sj[j] < 1.0) {
      i = j;
      break;
    }
  // Every step still reaches the C-curve: the line through the last two.
  if (i == 0) i = kSteps;
  // With sums 1.4 and 0.8 and limits 0.5 and 0.3, the value at sum 1 is 0.5 - 0.2 * 0.4 / 0.6 =
  // 0.37. Equal sums would divide by 0.
  auto at_one = [&](int a, int b) {
    if (sj[b] == sj[a]) return lj[b];
    return lj[a] + (lj[b] - lj[a]) * (1.0 - sj[a]) / (sj[b] - sj[a]);
  };
  // Without an Ms of the first carbon step nothing below can be said: no
  // martensite start is not 0 C.
  if (last == 0) {
    rt::outl("?? weld bainite: no Bs and Ms for the austenite of" + rt::list(work(1)) +
             " wt% C; no fractions");
    return 2;
  }
  double bainite = 0;
  if (i > 1) {
    // A step that ended the loop has neither limit nor sum, so the line through the two steps
    // before it is extended instead; step 2 has only one step before it and uses its own values.
    if (lj[i] <= 0 || sj[i] <= 0)
      bainite = i == 2 ? at_one(1, 2) : at_one(i - 2, i - 1);
    else
      bainite = at_one(i - 1, i);
    // A fraction of the austenite: the line through two steps may leave 0..1.
    bainite = std::clamp(bainite, 0.0, 1.0);
  }
  const double rest = 1.0 - bainite;
  // Step i can lie one past last when the search broke off without an Ms; the Ms of the step
  // before is then used.
  const double msi = i <= last ? msj[i] : msj[last];
  constexpr double kQuench = 20.0;  // C
  if (msi > kQuench) {
    map::map_steel_mart(msi, kQuench, rest, vmart, vaustr);
    map::map_steel_mart2(msi, kQuench, rest, vmart2, vaust2);
  } else {
    // Ms at or below the quench: no martensite forms, all stays austenite.
    vmart = vmart2 = 0;
    vaustr = vaust2 = rest;
  }
  const double share = 1.0 - volfra - volw;
  avolb = bainite * share;
  vmart *= share;
  vaustr *= share;
  vmart2 *= share;
  vaust2 *= share;
  // The C-curve scan starts at kLow, 200 C. With a lower Ms, whatever lies above Ms + 20 C but
  // under 200 C adds nothing to the sums.
  if (msi < kLow - 273) {
    const std::string pad(20, ' ');
    rt::outln("");
    rt::outln("");
    rt::outln(pad + " **********      WARNING     *************");
    rt::outln("");
    rt::outln(pad + " Ms of retained austenite less than  JTLOW ");
    rt::outln("");
    rt::outln(pad + " Volume fraction of bainite underestimated");
    rt::outln("");
  }
  return 0;
}

namespace {

// One scan of the boundary carbon; the line x = a + b Tc gives the Ae3.
int aa3_scan(double w, double t10, double t20, double xbar, int i1, int i2, int i3, double& ae3t) {
  rt::Array1<double> tc, xs;
  tc.allocate(100);
  xs.allocate(100);
  int n = 0, status = 0;
  double x = f(0.1f);
  for (int t = i1; t <= i2; t += i3) {
    const double fe = map::map_steel_energy(t, t10, t20);
    const double aj = 1.0 - std::exp(-w / (kR * t));
    const double rt = kR * t;
    for (int step = 1;; ++step) {
      const double g = map::map_steel_afeg(x, aj) * rt - fe;
      if (std::fabs(g) < 1.0) break;
      if (step == 1000) {
        rt::outl("?? Ae3 at " + std::to_string(t) + " K: no boundary carbon in 1000 steps; last value kept");
        status = 3;
        break;
      }
      // Newton step on the energy balance in J/mol. x is not reset between temperatures, so each
      // search starts from the carbon found at the one before.
      x = x - g / (map::map_steel_dafeg(x, aj) * rt);
    }
    if (x < 0.001) break;
    ++n;
    tc(n) = t - 273;
    xs(n) = x;
  }
  double a = 0, b = 0, corr = 0;
  if (n < 2 || map::map_util_analy(n, 0, a, b, corr, tc, xs, 0) != 0 || b == 0) {
    if (n < 2)
      rt::outl("?? Ae3: the scan " + std::to_string(i1) + " to " + std::to_string(i2) + " K kept " +
               std::to_string(n) + " points (at least 2)");
    return 2;
  }
  // With a = 0.1, b = -0.0001 and xbar = 0.02 this gives 800 C.
  ae3t = (xbar - a) / b;
  return status;
}

bool aa3_scan_ok(int i1, int i2, int i3) {
  if (i3 <= 0) {
    rt::outl("?? Ae3: temperature step " + std::to_string(i3) + " K refused (above 0)");
    return false;
  }
  const long n = i2 < i1 ? 0 : (static_cast<long>(i2) - i1) / i3 + 1;
  if (n > 100) {
    rt::outl("?? Ae3: " + std::to_string(i1) + " to " + std::to_string(i2) + " K step " + std::to_string(i3) +
             " K gives " + std::to_string(n) + " temperatures (at most 100)");
    return false;
  }
  return true;
}

}  // namespace

int map_steel_aa3(const rt::Array1<double>& ac, double& ae3t, int& i1, int& i2, int& i3) {
  if (!aa3_scan_ok(i1, i2, i3)) return 1;
  rt::Array1<double> c;
  c.allocate(8);
  for (int i = 1; i <= 8; ++i) c(i) = ac(i);
  double w = 0, xcut = 0, t10 = 0, t20 = 0;
  map::map_steel_omega(c, ac, w, xcut, t10, t20, 0);
  const double xbar = c(1);
  double first = 0;
  int status = aa3_scan(w, t10, t20, xbar, i1, i2, i3, first);
  if (status == 2) return 2;
  // The new limits are 9 K either side of the first result: 812.6 C is scanned again from 1076 to
  // 1094 K, seven points. The caller's i1, i2 and i3 are overwritten and must be set anew before
  // another call.
  i3 = 3;
  i1 = static_cast<int>(std::trunc(first)) + 264;
  i2 = static_cast<int>(std::trunc(first)) + 282;
  const int s2 = aa3_scan(w, t10, t20, xbar, i1, i2, i3, ae3t);
  if (s2 == 2) return 2;
  return status != 0 ? status : s2;
}

int map_steel_stren(const rt::Array1<double>& comp, double nitppm, double volfra, double vacic, double& vp,
                    double& vs, double& sigp, double& sigs, double& sigy, double& uts, double& ae3, double& ratio,
                    double& entr, rt::Array1<double>& st) {
  int i1 = 873, i2 = 1173, i3 = 30;
  const int status = map_steel_aa3(comp, ae3, i1, i2, i3);
  // Status 3 still comes with an Ae3, so the strength is computed and the 3 returned with it.
  if (status == 1 || status == 2) return status;
  if (!st.allocated()) st.allocate(12);
  // At an Ae3 of 800 C vp is 0.353, vs 0.647 and st(12) 44.0; below about 625 C vp is held at 1.
  vp = f(3.313f) - f(0.0037f) * ae3;
  if (vp > 1) {
    vp = 1;
    vs = 0;
    st(12) = 0;
  } else {
    vs = 1 - vp;
    st(12) = 68.0 * vs;
  }
  const double c = comp(1), si = comp(2), mn = comp(3), ni = comp(4), mo = comp(5), cr = comp(6), v = comp(7);
  st(4) = f(42.8f) * nitppm / 100.0;
  st(5) = f(40.8f) * mn;
  st(6) = 94.5 * si;
  st(7) = f(33.2f) * ni;
  st(8) = 148.0 * mo;
  // The extra term climbs from 0 at 0.037 carbon to 4700 * 0.013 = 61.1 at 0.05 and is constant
  // beyond, so it has no jump in carbon; 0.045 gives 37.6.
  if (c >= f(0.037f) && mo >= 0.1) st(8) += c >= f(0.05f) ? f(61.1f) : 4700.0 * (c - f(0.037f));
  st(9) = 7.5 * cr;
  st(10) = 4.5 * v;
  st(11) = 219.0;
  const double wid = 1.0 - volfra - vacic;
  const double m1 = 27.0 * volfra, m2 = 402.0 * vacic, m3 = 486.0 * wid;
  double solid = 0;
  for (int i = 4; i <= 11; ++i) solid += st(i);
  sigs = solid + 68.0;
  sigp = m1 + m2 + m3 + solid;
  sigy = sigs * vs + vp * sigp;
  // With these weights st(1) to st(12) add up to sigy: vp + vs = 1, so the solid terms enter
  // whole, and st(12) already carries vs.
  st(1) = vp * m1;
  st(2) = vp * m2;
  st(3) = vp * m3;
  uts = f(0.9153f) * sigy + f(112.4f);
  ratio = sigy / uts;
  // Entropy of the three fractions over ln 3: about 1 for equal thirds, 0 for a single
  // constituent. The 1e-6 keeps the logarithm finite at fraction 0, and this branch makes the
  // single case exactly 0.
  if (volfra == 1.0 || vacic == 1.0 || wid == 1.0)
    entr = 0;
  else
    entr = (volfra * std::log(volfra + 1e-6) + vacic * std::log(vacic + 1e-6) + wid * std::log(wid + 1e-6)) /
           (-1.0986122886681098);
  return status;
}

}  // namespace mapex
