/*
 * Follows displacive ferrite through a stepped cooling by adding up equivalent times. At each
 * temperature map_steel_newf2 gives the time in which the fraction so far would have formed there;
 * the step length is added, and map_steel_rough with map_steel_fine looks for the fraction that
 * belongs to the new time. That fraction, vol, is the state carried from step to step, so the
 * steps must run in order.
 */
#include "models/map_displacive.h"

#include <cmath>
#include <string>

#include "core/console.h"
#include "core/format.h"
#include "models/map_carbon.h"
#include "models/map_paraeq.h"
#include "models/map_terms.h"
#include "models/map_util.h"

namespace {
using map::f;
using map::kR;
}  // namespace

namespace map {

double map_steel_newf2(double tk, double gm0, double psi, double theta, double nd, const rt::Array1<double>& cd,
                       double xb, double& u) {
  const double c1 = cd(1), c2 = cd(2), c3 = cd(3), c4 = cd(4);
  const double g = (tk - 273.0) * 0.001077 - 0.2681;
  // The two branches meet at 5e-9, so u is continuous. At 673 K g = 0.4308 - 0.2681 = 0.1627 and u
  // = 1.627e-8.
  u = g < f(0.05f) ? f(5e-9f) : g * 1e-7;
  constexpr double k2540r = 21118.735602915112;
  const double b = c3 * (gm0 - (f(3.636f) * (tk - f(273.15f)) - 2540.0)) / (k2540r * tk);
  double c = (1.0 - c4 * xb) * c2;
  // c is a divisor below; a negative value is replaced before theta scales it.
  if (c < 0) c = 0.0001;
  c *= theta;
  const double d = std::exp(c3 / (kR * tk) + c3 * gm0 / (k2540r * tk));
  const double r = d / ((c + 1.0) * u / (c1 * theta * nd));
  const double first = (std::log(std::fabs(1.0 + c * psi)) + map_util_funct(-b * (psi + 1.0 / c)) -
                        map_util_funct(-b / c)) *
                       std::exp(b / c);
  const double second =
      std::exp(-b) * (std::log(1.0 - psi) + map_util_funct((1.0 - psi) * b) - map_util_funct(b));
  // At psi = 0 both brackets cancel apart from rounding, so the time starts at 0. psi must stay
  // below 1 for the logarithm of 1 - psi.
  return r * (first - second);
}

void map_steel_fine(double temp, double dgm, double maxvol, double nd, const rt::Array1<double>& cnt, double xbar,
                    double ttime, double vhigh, double& vol) {
  double va = vhigh;
  for (int i = 1; i <= 100; ++i) {
    // For vhigh = 0.35 the trials run from 0.3401 to 0.35, the interval below the coarse hit.
    va = (vhigh - 0.01) + 0.0001 * i;
    double u = 0;
    if (map_steel_newf2(temp, dgm, va / maxvol, maxvol, nd, cnt, xbar, u) > ttime) break;
  }
  vol = va;
}

void map_steel_rough(double temp, double dgm, double maxvol, double nd, const rt::Array1<double>& cnt, double xbar,
                     double ttime, double& vol) {
  for (int i = 1;; ++i) {
    const double va = 0.01 * i;
    // Stopping below maxvol keeps psi under 1 in map_steel_newf2.
    if (va >= maxvol) return;
    double u = 0;
    if (map_steel_newf2(temp, dgm, va / maxvol, maxvol, nd, cnt, xbar, u) > ttime || i == 100) {
      map_steel_fine(temp, dgm, maxvol, nd, cnt, xbar, ttime, va, vol);
      return;
    }
  }
}

}  // namespace map

namespace mapex {

int map_steel_cool(const rt::Array1<double>& k, double nd, const rt::Array1<double>& cnt, double ff, int icalc,
                   double ft, double st, double time, rt::Array1<double>& v, rt::Array1<double>& temp) {
  // The limit of 50 matches the arrays allocated below; arrays passed in already allocated must
  // hold icalc elements.
  if (icalc < 1 || icalc > 50) {
    rt::outl("?? displacive ferrite on cooling: " + std::to_string(icalc) + " steps refused (1 to 50)");
    return 1;
  }
  // Written as a negation so that a time that is not a number is refused too.
  if (!(time > 0)) {
    rt::outl("?? displacive ferrite on cooling: time" + rt::list(time) + " s refused (above 0)");
    return 1;
  }
  if (!v.allocated()) v.allocate(50);
  if (!temp.allocated()) temp.allocate(50);
  const double dt = time / icalc;
  const double dtemp = (st - ft) / icalc;
  double vol = 0;  // the fraction so far
  rt::Array1<double> c;
  c.allocate(8);
  for (int j = 1; j <= icalc; ++j) {
    // The first step is at st and the last one step short of ft: 800 to 600 K in 4 steps gives
    // 800, 750, 700, 650.
    const double t = st - (j - 1) * dtemp;
    temp(j) = t;
    if (t == 756.0 || t == 758.0) continue;
    double gmax = 0, xto400 = 0, xto = 0, xbar = 0;
    map::map_steel_mucg(c, k, t, static_cast<int>(nd), gmax, xto400, xto, xbar);
    // A To' carbon of 0 is how map_steel_axto reports that there is none; the lever rule would
    // have no meaning. vol is kept for later steps.
    if (xto400 == 0) {
      v(j) = 0;
      continue;
    }
    const double maxvol = map::map_steel_mv(t, xto400, xbar);
    // maxvol changes with temperature, so the old fraction is rescaled before its equivalent time
    // is asked for.
    const double psi = vol / maxvol;
    double u = 0;
    const double tpsi = map::map_steel_newf2(t, gmax, psi, maxvol, nd, cnt, xbar, u);
    map::map_steel_rough(t, gmax, maxvol, nd, cnt, xbar, tpsi + dt, vol);
    // Only the output is scaled by ff; vol stays unscaled because the next step's psi needs it so.
    v(j) = vol * ff;
    rt::outln(rt::fmt("('>> | Temp. ',I4,'C | DGM ',F8.1,' J/mol | XT0 ',F8.6,' | MAXVOL = ',F4.2,' | PSI = ',F4.2,"
                      "' | PTIME = ',F7.1,' | VOL = ',F4.2,' | ')",
                      static_cast<int>(std::trunc(t - 273.0)), gmax, xto, maxvol, psi, tpsi, v(j)));
  }
  return 0;
}

}  // namespace mapex
