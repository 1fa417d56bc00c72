/*
 * Turns nucleation and growth data into transformation times and rates. One routine sweeps cooling
 * curves across a TTT curve, summing the share of the start time used up in each interval, and
 * records a CCT point where the sum reaches 1. Another inverts map_steel_wkinetic, which
 * integrates map_steel_yb or map_steel_ybb, for the time to a given fraction. The last two give
 * the barrier and the rates of nucleation at grain boundaries. The routines share no state;
 * results return through reference arguments beside an int status.
 */
#include "models/mapex_kinetics.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/console.h"
#include "models/map_terms.h"

namespace {

using map::f;
using map::kPi;

// Weld cooling family: the time of a curve of parameter e from ta down to tb
// is e (P(ta) - P(tb)) / kCoolDen with P(T) = (T - 20)^n.
constexpr double kCoolN = -2.0850000381469727;
// Negative, as is P(ta) - P(tb) for ta > tb because P rises as T falls towards 20 C, so a positive
// e gives a positive time.
constexpr double kCoolDen = -0.12943680236816407;
double pcool(double t) { return std::pow(t - 20.0, kCoolN); }

void ensure(rt::Array1<double>& a, long n) {
  if (!a.allocated()) a.allocate(n);
}

}  // namespace

namespace map {

double map_steel_yb(double s, double t, double tc, double x) {
  const double q = tc * (1.0 - x);
  // At t = tc this equals the argument in map_steel_ybb, so the fraction does not jump when the
  // caller changes over. Beyond 173 the exponential is far below the rounding of 1, so the cap
  // does not alter the result.
  const double arg = s * (std::sqrt(q) * (t - tc) + (2.0 / 3.0) * std::pow(q, 1.5));
  return arg > 173.0 ? 1.0 : 1.0 - std::exp(-arg);
}

double map_steel_ybb(double s, double t, double /*tc*/, double x) {
  const double arg = (2.0 / 3.0) * s * std::pow((1.0 - x) * t, 1.5);
  return arg > 173.0 ? 1.0 : 1.0 - std::exp(-arg);
}

double map_steel_wkinetic(double nuc, double t, double g, double rho, double vm, double sv) {
  const double tc = 2.0 / (sv * g);
  const double s = 2.0 * nuc * std::sqrt(2.0 * rho) * std::sqrt(g) * sv;
  constexpr int kIntervals = 51;
  const double h = 1.0 / kIntervals;
  const bool after = t > tc;
  double sum = 0;
  for (int i = 0; i <= kIntervals; ++i) {
    const double x = i * h;
    const double y = after ? map_steel_yb(s, t, tc, x) : map_steel_ybb(s, t, tc, x);
    sum += (i == 0 || i == kIntervals) ? 0.5 * y : y;
  }
  const double integral = sum * h;
  // The thickness u stops growing at tc, where sv * u is 2. The integral cannot exceed 1, so the
  // result stays within vm (1 - exp(-2 / vm)): about 0.865 for vm = 1 and 0.491 for vm = 0.5.
  const double u = std::min(t, tc) * g;
  const double e = sv * u * integral / vm;
  return e > 173.0 ? vm : vm * (1.0 - std::exp(-e));
}

}  // namespace map

namespace mapex {

int map_steel_ttt_to_cct(int iinform, int ipairs, double thequ, double pae3, double ms, int iswitch,
                         rt::Array1<double>& tittt, rt::Array1<double>& tmttt, int& itttpt, rt::Array1<double>& ttime,
                         rt::Array1<double>& ttemp, int& icctpt, rt::Array1<double>& ticct,
                         rt::Array1<double>& tmcct) {
  for (auto* a : {&tittt, &tmttt, &ttime, &ttemp}) ensure(*a, 1000);
  ensure(ticct, 300);
  ensure(tmcct, 300);
  if (iinform == 1 && (ipairs < 2 || ipairs > 50 || ipairs > static_cast<long>(tittt.size()))) {
    rt::outl("?? TTT to CCT: " + std::to_string(ipairs) + " points refused (2 to 50 points 20 C apart)");
    return 1;
  }
  if (iinform == 2 && (ipairs < 1 || ipairs > 1000 || ipairs > static_cast<long>(tittt.size()))) {
    rt::outl("?? TTT to CCT: " + std::to_string(ipairs) + " points refused (1 to 1000)");
    return 1;
  }
  if (iswitch == 1)
    for (auto* a : {&tittt, &tmttt, &ttime, &ttemp, &ticct, &tmcct})
      for (long i = 1; i <= static_cast<long>(a->size()); ++i) (*a)(i) = 0;
  if (iinform == 1) {
    for (int k = 1; k < ipairs; ++k)
      if (tmttt(k) - tmttt(k + 1) != 20.0) {
        rt::outl("?? TTT to CCT: points " + rt::list(tmttt(k)) + " and" + rt::list(tmttt(k + 1)) +
                 " C are not 20 C apart; nothing converted");
        return 1;
      }
  }

  if (iinform == 1) {
    for (int k = 1; k < ipairs; ++k) {
      const double tk = tmttt(k), tk1 = tmttt(k + 1), dk = tk - tk1;
      for (int j = 0; j < 20; ++j) {
        const int i = 20 * (k - 1) + j + 1;
        ttemp(i) = tk - j;
        // Fills each 20 C gap in 1 C steps with time linear in temperature: between 700 C at 10 s
        // and 680 C at 6 s, j = 5 gives 695 C and 6 + 4 * 15 / 20 = 9 s.
        ttime(i) = tittt(k + 1) + (tittt(k) - tittt(k + 1)) * (dk - j) / dk;
      }
    }
    // The last given point closes the curve. 50 points make 981 entries, which fit the 1000
    // allocated here; 51 would make 1001.
    itttpt = 20 * (ipairs - 1) + 1;
    ttemp(itttpt) = tmttt(ipairs);
    ttime(itttpt) = tittt(ipairs);
  } else if (iinform == 2) {
    for (int i = 1; i <= ipairs; ++i) {
      ttemp(i) = tmttt(i);
      ttime(i) = tittt(i);
    }
    itttpt = ipairs;
  } else {
    rt::outl("ERROR - INPUT TTT FORMAT NOT SPECIFIED !");
  }
  if (itttpt < 1 || itttpt > static_cast<long>(ttemp.size())) {
    rt::outl("?? TTT to CCT: working curve of " + std::to_string(itttpt) + " points refused (1 to " +
             std::to_string(static_cast<long>(ttemp.size())) + ")");
    return 1;
  }
  // The cooling law has its origin at 20 C: the curve, the temperature from
  // which time counts and the ten degrees below pae3 must lie above it.
  double coldest = std::min(thequ, pae3 - 10.0);
  for (int i = 1; i <= itttpt; ++i) coldest = std::min(coldest, ttemp(i));
  // At 20 C the negative power in pcool is infinite, and below it a negative base with a
  // fractional exponent gives NaN.
  if (!(coldest > 20.0)) {
    rt::outl("?? TTT to CCT: temperature" + rt::list(coldest) + " C refused (the curve, thequ and pae3 - 10 above 20 C)");
    return 1;
  }

  icctpt = 0;
  int i0 = itttpt;
  if (ttemp(1) < thequ) {
    i0 = 1;
  } else {
    for (int i = 1; i <= itttpt; ++i)
      if (ttemp(i) < thequ) {
        i0 = i;
        break;
      }
  }
  // The powers do not depend on e, so they are computed once and each trial curve just scales
  // their differences.
  std::vector<double> pw(itttpt + 1);
  for (int i = 1; i <= itttpt; ++i) pw[i] = pcool(ttemp(i));
  const double pae3f = static_cast<double>(static_cast<float>(pae3));
  const double p_pae3f = pcool(pae3f);
  const double sum0_p = thequ > ttemp(1) ? (pcool(thequ) - pw[1]) : 0.0;

  // One curve of parameter e: false when it never reaches sum 1, else its
  // start temperature in ts.
  auto start_of = [&](double e, double& ts) {
    double sum = thequ > ttemp(1) ? sum0_p * e / kCoolDen / ttime(1) : 0.0;
    double mprev = 0;
    for (int i = i0 + 1; i <= itttpt; ++i) {
      const double sprev = sum;
      sum += e * (pw[i - 1] - pw[i]) / kCoolDen / (0.5 * (ttime(i - 1) + ttime(i)));
      const double m = 0.5 * (ttemp(i - 1) + ttemp(i));
      if (sum >= 1.0) {
        // Interpolates between interval midpoints to the temperature where the sum is exactly 1:
        // sums 0.8 at 650.5 C and 1.2 at 649.5 C give 650 C. The first interval has no earlier
        // midpoint and uses its own.
        ts = (i - 1 == i0) ? m : mprev - (mprev - m) * (1.0 - sprev) / (sum - sprev);
        return true;
      }
      mprev = m;
    }
    return false;
  };
  // Adds the CCT point of curve e starting at ts; false when ts is below ms.
  auto add_point = [&](double e, double ts) {
    // A start within 5 C of the top of the curve is passed over without a point, and the sweep
    // goes on to faster cooling.
    if (ts > ttemp(1) - 5.0) return true;
    // Smaller e means faster cooling and a lower start, so the first start below ms ends the whole
    // conversion.
    if (ts < ms) return false;
    if (icctpt >= static_cast<long>(ticct.size())) {
      rt::outl("ERROR - CCT ARRAY TOO SMALL !");
      return true;
    }
    ++icctpt;
    tmcct(icctpt) = ts;
    ticct(icctpt) = e * (p_pae3f - pcool(ts)) / kCoolDen;
    return true;
  };

  // sweep[0] is the value before the sweep's first (for the first sweep its
  // first value), so that "two places before the last tried" always exists.
  const double e0 = -6.4718401184082035 / (pcool(pae3) - pcool(pae3 - 10.0));
  std::vector<double> sweep(152);
  for (int k = 0; k <= 150; ++k) {
    const float ex = 0.12666667f * static_cast<float>(k);
    sweep[k + 1] = e0 / static_cast<double>(std::pow(2.0f, ex));
  }
  sweep[0] = sweep[1];
  for (int further = 0;; ++further) {
    int last = 0;
    for (int k = 1; k < static_cast<int>(sweep.size()); ++k) {
      last = k;
      double ts = 0;
      if (!start_of(sweep[k], ts)) break;
      if (!add_point(sweep[k], ts)) return 0;
    }
    if (further == 100) return 0;
    // After a curve fails to reach 1, the limit lies between it and the one before. The next sweep
    // starts two places back and ends on the failed curve in 30 equal steps, closing in on the
    // slowest-starting curves.
    const double ea = sweep[std::max(last - 2, 0)], eb = sweep[last];
    sweep.assign(31, 0.0);
    sweep[0] = ea;
    for (int k = 0; k < 30; ++k) sweep[k + 1] = ea - (ea - eb) * (k + 1) / 30.0;
  }
}

int map_steel_cctsolve(double gbn, double v, double g, double radius, double vm, double sv, double tprev,
                       double& tnew, int& imax, int& iuse, int& ifail) {
  imax = 40;
  if (!(tprev > 0)) {
    rt::outl("?? time to a fraction: guess " + rt::list(tprev) + " s refused (above 0)");
    return 3;
  }
  iuse = 0;
  ifail = 0;
  if (v > vm) {
    ifail = 1;
  } else if (v <= 1e-4) {
    tnew = 0;
    return 0;
  }
  const double tol = (v > 0.65 || v < 0.05) ? f(0.025f) : f(0.05f);
  auto fr = [&](double t) { return map::map_steel_wkinetic(gbn, t, g, radius, vm, sv) - v; };
  auto capped = [&](double last) {
    tnew = last;
    ifail = 2;
    rt::outl("?? time to a fraction " + rt::list(v) + " (largest" + rt::list(vm) + "): no time found in " +
             std::to_string(imax) + " steps; last value" + rt::list(last) + " s kept");
    return 2;
  };
  double t1 = 0.4 * tprev, t2 = 4.0 * tprev;
  for (;;) {
    // One counter serves both the bracketing and the bisection, so a poor guess leaves fewer steps
    // for the second loop.
    if (++iuse > imax) return capped(t2);
    // A guess of 10 s brackets 4 to 40 s. The upper end doubles until its fraction reaches v, then
    // the lower end halves until its fraction no longer exceeds v.
    if (fr(t2) < 0) {
      t2 *= 2.0;
    } else if (fr(t1) > 0) {
      t1 /= 2.0;
    } else {
      break;
    }
  }
  double tm = t2;
  for (;;) {
    if (++iuse > imax) return capped(tm);
    tm = 0.5 * (t1 + t2);
    const double fm = fr(tm);
    // The tolerance is relative to v: with tol 0.05 a target of 0.4 accepts 0.38 to 0.42.
    if (std::fabs(fm / v) <= tol) break;
    if (fr(t1) * fm < 0) {
      t2 = tm;
    } else {
      t1 = tm;
    }
  }
  tnew = tm;
  return 0;
}

int map_steel_gb_potency(double gbgmax1vol, double gmax1vol, double ufafenergy, double fafenergy, double agbenergy,
                         double& gbaeb, double& aebhomog, double& gbfrachomaeb) {
  if (!(gbgmax1vol < 0) || !(gmax1vol < 0)) {
    rt::outl("?? grain-boundary nucleation: driving forces" + rt::list(gbgmax1vol) + " and" + rt::list(gmax1vol) +
             " J/m3 refused (below 0)");
    return 1;
  }
  const double su = ufafenergy, sf = fafenergy, sb = agbenergy, dg = gbgmax1vol;
  // The homogeneous barrier, 16 pi / 3 times su^3 / dg^2, uses gmax1vol, while the boundary
  // nucleus below uses gbgmax1vol.
  aebhomog = 16.755160819145562 * su * su * su / (gmax1vol * gmax1vol);
  if (su < sf) {
    rt::outl("ERROR - INTERFACIAL ENERGY (1) !");
    return 2;
  }
  const double thf = std::acos(sf / su);
  const double x = sb / (2.0 * su);
  // x is the cosine of the contact angle; above 1 the boundary energy exceeds that of two
  // interfaces and no such angle exists.
  if (x > 1.0 || x < 0.0) {
    rt::outl("ERROR - INTERFACIAL ENERGY (2) !");
    return 2;
  }
  const double r = -2.0 * su / dg;
  const double thb = std::acos(x);
  const double cb = std::cos(thb), cf = std::cos(thf);
  const double r2 = r * r;
  const double vol = 1.0471975511965976 * r2 * r;
  const double acap = 2.0 * kPi * r2 * (1.0 - cb);
  const double adisc = kPi * r2 * (1.0 - cb * cb);
  const double vcap = vol * (2.0 - 3.0 * cb + cb * cb * cb);
  // With the smaller angle thf the facet cuts a cap off one side of the lens. Otherwise that whole
  // side is gone and one cap stands on a flat face of area adisc. Either way adisc * sb is the
  // boundary energy the nucleus removes.
  if (thf < thb) {
    gbaeb = su * (2.0 * acap - 2.0 * kPi * r2 * (1.0 - cf)) + (2.0 * vcap - vol * (2.0 - 3.0 * cf + cf * cf * cf)) * dg +
            kPi * r2 * (1.0 - cf * cf) * sf - adisc * sb;
  } else {
    gbaeb = vcap * dg + acap * su + adisc * sf - adisc * sb;
  }
  gbfrachomaeb = gbaeb / aebhomog;
  return 0;
}

int map_steel_nuc(double site, double& gstar, double ktemp, double gv, double& bi, double& biface, double& biedge,
                  double& bicorn, double sigma, double lineal) {
  if (!(ktemp > 0) || !(lineal > 0)) {
    rt::outl("?? nucleation rates: temperature" + rt::list(ktemp) + " K and lineal intercept" + rt::list(lineal) +
             " um must be above 0");
    return 1;
  }
  constexpr double kB = 1.3806488e-23, kH = 6.62606957e-34, kQ = 3.985293079590542e-19;
  gstar = sigma * sigma * sigma / (gv * gv);
  const double kt = kB * ktemp;
  const double nu = kt / kH;
  const double l = lineal * 1e-6;
  // Going from face to edge to corner multiplies the site density by 2.5e-10 / l each time but
  // lowers the barrier by a tenth of gstar. For l = 50 um the density factor is 5e-6, so edges
  // outpace faces once gstar exceeds about 122 kT.
  biface = (site / 6.25e-20) * nu * std::exp(-(f(0.3f) * gstar + kQ) / kt);
  biedge = (site * 2.5e-10 / (l * 6.25e-20)) * nu * std::exp(-(f(0.2f) * gstar + kQ) / kt);
  bicorn = (site * 2.5e-10 * 2.5e-10 / (l * 6.25e-20 * l)) * nu * std::exp(-(f(0.1f) * gstar + kQ) / kt);
  bi = biface + biedge + bicorn;
  return 0;
}

}  // namespace mapex
