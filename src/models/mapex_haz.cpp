/*
 * Follows a weld thermal cycle down its cooling branch and derives transformation start
 * temperatures and phase fractions. The start searches first reduce the cycle to a CycleRates
 * object, then sum growth or incubation in 1 C steps, dividing by the cooling rate to turn time
 * into temperature. The growth routines instead march over the cycle's own points with a rate-form
 * Avrami step and take the start temperature as an argument, so a start search comes before them.
 * fer_trans reads the fractions that fer_grw wrote and expects the same cycle and ma.
 */
#include "models/mapex_haz.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/console.h"
#include "core/format.h"
#include "models/map_carbon.h"
#include "numerics/mathbox_sampled.h"

namespace map {

namespace {

// The rates of step one and the first falling point; p = 0 when there is
// none. icr is 1-based (icr[0] unused), zero where symdiv writes nothing.
void rates_and_peak(const rt::Array1<double>& ti, const rt::Array1<double>& t, int ndim, std::vector<double>& icr,
                    int& p, int& m) {
  icr.assign(static_cast<std::size_t>(std::max(ndim, 0)) + 1, 0.0);
  for (int i = 3; i <= ndim - 2; ++i)
    icr[static_cast<std::size_t>(i)] = (t(i + 2) - t(i - 2)) / (ti(i + 2) - ti(i - 2));
  // The central difference reads two points on either side, so the rates end at ndim - 2 and the
  // search for a falling point ends there too.
  m = ndim - 2;
  p = 0;
  // The leading hold is skipped by an absolute and then a relative tolerance, so that rounding
  // noise in it is not taken for cooling. At 500 C the relative test still counts a change of 5e-5
  // C as no motion.
  int i = 2;
  while (i <= m && std::abs(t(i - 1) - t(i)) <= 1e-7) icr[static_cast<std::size_t>(i++)] = 0;
  while (i <= m && std::abs(1.0 - t(i - 1) / t(i)) <= 1e-7) icr[static_cast<std::size_t>(i++)] = 0;
  if (i > m) return;
  const int n = i;
  if (t(n) < t(n - 1)) {
    p = n;
    return;
  }
  for (int j = n + 1; j <= m; ++j)
    if (t(j) < t(j - 1)) {
      p = j;
      return;
    }
}

}  // namespace

double fcr(const rt::Array1<double>& ti, const rt::Array1<double>& t, int ndim, double tt) {
  std::vector<double> icr;
  int p = 0, m = 0;
  rates_and_peak(ti, t, ndim, icr, p, m);
  if (p == 0) return kNoRate;
  if (t(p) < tt) return -icr[static_cast<std::size_t>(p)];
  for (int k = p + 1; k <= m; ++k)
    if (t(k) < tt) return -icr[static_cast<std::size_t>(k)];
  return kNoRate;
}

void fcr1(const rt::Array1<double>& ti, const rt::Array1<double>& t, int ndim, double /*tt*/) {
  rt::Array1<double> icr;
  icr.allocate(std::max(ndim, 0));
  mathbox::symdiv(ti, t, icr, ndim, 2);
  for (int i = 1; i <= ndim; ++i) rt::outl(icr(i));
}

CycleRates::CycleRates(const rt::Array1<double>& ti, const rt::Array1<double>& t, int ndim) : t_(t) {
  rates_and_peak(ti, t, ndim, icr_, p_, m_);
  if (p_ == 0) return;
  double lo = HUGE_VAL;
  // A reheat after the peak would defeat a binary search on t itself, but its running minimum
  // never rises. For 900, 880, 890, 850 it holds 900, 880, 880, 850, and tt = 885 finds the second
  // entry, the point a linear scan finds.
  for (int k = p_ + 1; k <= m_; ++k) {
    lo = std::min(lo, t(k));
    runmin_.push_back(lo);
  }
}

double CycleRates::fcr(double tt) const {
  if (p_ == 0) return kNoRate;
  if (t_(p_) < tt) return -icr_[static_cast<std::size_t>(p_)];
  // The first k after p with t(k) < tt is the first whose running minimum is.
  const auto it = std::partition_point(runmin_.begin(), runmin_.end(), [tt](double v) { return !(v < tt); });
  if (it == runmin_.end()) return kNoRate;
  return -icr_[static_cast<std::size_t>(p_ + 1 + (it - runmin_.begin()))];
}

// Levels off at 0.960 for low temperatures, is about 0.922 at 700 C and crosses zero near 794.5 C.
// It is not clipped, so hotter arguments give a negative limit.
double fpa(double t) { return 24.26335 / (std::exp((t - 886.84) / 28.945) + 1.0) - 23.303; }
double cg(double t) {
  return 0.43884 - 0.0016768 * t + 4.2095e-6 * t * t - 5.8936e-9 * t * t * t + 2.9956e-12 * t * t * t * t;
}
double ca(double t) {
  return 0.0035536 - 3.3394e-5 * t + 1.1658e-7 * t * t - 1.5453e-10 * t * t * t + 6.7555e-14 * t * t * t * t;
}
double star(double t, double c0, double cs) { return (cs - c0) / (cg(t) - c0); }
// At 698 C cg is about 0.0262 and ca about 0.0005, so c0 = 0.00278 gives about 0.91; the value
// reaches 0 where cg(t) equals c0.
double supsat(double t, double c0) { return (cg(t) - c0) / (cg(t) - ca(t)); }

}  // namespace map

namespace mapex {

namespace {

constexpr double kC0 = 0.00278;  // carbon of the start searches, mole fraction

bool refuse_size(double gs, double cnb, const char* who) {
  if (gs > 0 && cnb >= 0) return false;
  rt::outl("?? " + std::string(who) + ": grain size " + rt::list(gs) + " m (above 0) or niobium " + rt::list(cnb) +
           " (0 or more) refused");
  return true;
}

void ensure_size(rt::Array1<double>& a, int n) {
  // Growing an array drops its contents, while one already long enough keeps its extent and its
  // old values.
  if (!a.allocated() || a.extent(1) < n) {
    a.release();
    a.allocate(std::max(n, 0));
  }
}

// The ferrite size grown from 698 C down to 700 - n in 1 C steps, each
// step's size kept so that every trial of a search reads the same
// recurrence instead of growing it again.
class FerriteGrowth {
 public:
  FerriteGrowth(const map::CycleRates& rates, const rt::Array1<double>& cwt, double cnb)
      : rates_(rates), w_(map::omega_w(cwt)), cnb_(cnb) {
    r_.push_back(1e-10);
  }
  // r_[k] is the size after k steps, so a smaller n reads a kept value and a larger one extends
  // the list. n = 13 needs twelve steps, 698 to 687 C; n of 1 or less gives the seed 1e-10.
  double size(int n) {
    const int steps = std::max(n - 1, 0);  // T = 698 .. 700 - n
    while (static_cast<int>(r_.size()) <= steps) {
      const double temp = 698.0 - static_cast<double>(r_.size() - 1);
      const double d = map::diffc_w(temp, w_, kC0);
      const double om = map::supsat(temp, kC0);
      const double cr = rates_.fcr(temp);
      const double r = r_.back();
      // Dividing by the rate turns growth per second into growth per degree. The present size in
      // the denominator slows growth as the ferrite thickens, and the seed keeps the bracket above
      // zero when cnb is 0.
      r_.push_back(r + d * om / ((d * 4.3e10 * cnb_ + r) * cr));
    }
    return r_[static_cast<std::size_t>(steps)];
  }

 private:
  const map::CycleRates& rates_;
  double w_, cnb_;
  std::vector<double> r_;
};

double critical_size(double tx, double gs) {
  const double rf = 0.00278 * (1.738095 + 6.809524 / (gs * 1e6));
  return map::star(tx, kC0, rf) * gs / 1.4142135623730951;
}

// One Avrami step of exponent 1.1 in rate form; a fraction at 1 stays there.
double avrami_step(double f, double k, double dt) {
  if (!(f < 1.0)) return 1.0;
  // The time derivative of f = 1 - exp(-k t^1.1) with t eliminated, so k may change from point to
  // point. The logarithm is 0 at f = 0, so a zero fraction would never grow; callers therefore
  // start from 0.05 or from e of the calibration.
  const double g = f + 1.1 * std::pow(k, 10.0 / 11.0) * std::pow(std::log(1.0 / (1.0 - f)), 1.0 / 11.0) * (1.0 - f) * dt;
  return std::min(g, 1.0);
}

}  // namespace

void coolingrate(const rt::Array1<double>& ti, const rt::Array1<double>& t, int nwf, rt::Array1<double>& icr) {
  rt::outl(nwf);
  ensure_size(icr, nwf);
  const map::CycleRates rates(ti, t, nwf);
  for (int i = 1; i <= nwf; ++i) icr(i) = rates.fcr(t(i));
}

bool fer_start(const rt::Array1<double>& ti, const rt::Array1<double>& t, double gs, double cnb, int ndim,
               const rt::Array1<double>& cwt, double& tsf) {
  if (refuse_size(gs, cnb, "ferrite start")) return false;
  const map::CycleRates rates(ti, t, ndim);
  FerriteGrowth growth(rates, cwt, cnb);
  double tt = 450, da = 250;
  for (int j = 2;; ++j) {
    // The first trial is 450 + 125 = 575 C. A trial where the ferrite outgrew the critical size
    // becomes the new lower end; otherwise just the step halves, so the search closes on the upper
    // limit of such temperatures.
    da = da / 2;
    const double tx = tt + da;
    const double dx = critical_size(tx, gs);
    if (rates.fcr(tx) < 0) {
      tsf = 450;
      return true;
    }
    const double r = growth.size(static_cast<int>(std::trunc(703.0 - tx)));
    if (r > dx) {
      // Closed upwards: the top of the bracket (700 when every trial grew
      // past the critical size).
      if (j == 251) {
        tsf = tx;
        return true;
      }
      tt = tx;
    } else {
      // The step drops below 0.001 at the 18th halving (250 / 262144); from then on the first
      // trial short of the critical size is the answer.
      if (std::abs(da) < 0.001) {
        tsf = tx;
        return true;
      }
      if (j == 251) {
        rt::outl("Error : Max. Iteration");
        tsf = 0;
        return true;
      }
    }
  }
}

bool fer_start1(const rt::Array1<double>& ti, const rt::Array1<double>& t, double gs, double cnb, int ndim,
                const rt::Array1<double>& cwt, double& tsf) {
  if (refuse_size(gs, cnb, "ferrite start")) return false;
  const map::CycleRates rates(ti, t, ndim);
  FerriteGrowth growth(rates, cwt, cnb);
  for (int j = 1; j <= 199; ++j) {
    const double tx = 700.0 - j;
    const double dx = critical_size(tx, gs);
    if (rates.fcr(tx) < 0) break;
    if (growth.size(static_cast<int>(std::trunc(703.0 - tx))) > dx) {
      tsf = tx;
      return true;
    }
  }
  tsf = 500;
  return true;
}

bool fer_grw(const rt::Array1<double>& ti, const rt::Array1<double>& t, double ts, double gs, double cnb, int ndim,
             double ma, rt::Array1<double>& fat) {
  if (refuse_size(gs, cnb, "ferrite growth")) return false;
  ensure_size(fat, ndim);
  const double g = gs * 1e6;
  const double top = 0.05 * map::fpa(ts);
  // The Avrami fraction before the first cooling point: as above ts.
  double prev = 0.05;
  for (int i = 2; i <= ndim; ++i) {
    if (!(t(i) < t(i - 1))) continue;
    double fa = 0;
    if (t(i) > ts) {
      fa = 0.05;
      fat(i) = top;
    } else {
      const double k =
          std::exp(t(i) * (52.712 * cnb - 0.035853) + (24.915 - 46448 * cnb) / std::pow(g, 197.1 * cnb + 0.059792));
      fa = avrami_step(prev, k, ti(i) - ti(i - 1));
      fat(i) = map::fpa(t(i)) * fa;
      // This point is already written and later entries keep what they held. fer_trans, given the
      // same ma, goes no further than this point either.
      if (1.0 - ma - fat(i) < 0) break;
    }
    prev = fa;
  }
  return true;
}

void fer_trans(const rt::Array1<double>& /*ti*/, const rt::Array1<double>& t, const rt::Array1<double>& fa, double ma,
               int ndim, double tsf, double& tfb) {
  for (int i = 2; i <= ndim; ++i) {
    if (!(t(i) < t(i - 1))) continue;
    if (t(i) < tsf) {
      const double f = fa(i);
      // The bainite line is 620.93 C without ferrite and about 608.9 C at f = 0.5; the test after
      // it amounts to t(i) < tl.
      const double tl = 620.93 - 6.0503 * f - 95.426 * f * f + 227.27 * f * f * f - 217.45 * f * f * f * f;
      if (1.0 - tl / t(i) < 0) {
        tfb = t(i);
        return;
      }
    }
    // Tested after the bainite line, so a point that meets both conditions reports its temperature
    // and not 0.
    if (i < ndim && fa(i) > 1.0 - ma) {
      tfb = 0;
      return;
    }
  }
}

bool bai_start(const rt::Array1<double>& ti, const rt::Array1<double>& t, int ndim, double cnb, double& tsb) {
  if (cnb < 0) {
    rt::outl("?? bainite start: niobium " + rt::list(cnb) + " (0 or more) refused");
    return false;
  }
  const map::CycleRates rates(ti, t, ndim);
  // The index of a trial is the previous trial's with the new steps added in
  // the same order.
  double carried = 1e-10;
  int done = 1;
  for (int j = 1; j <= 600; ++j) {
    const double tx = 640.0 - 0.5 * j;
    // Two trials share one whole-degree n: j = 4 and j = 5 both give 2 and hold the single term at
    // 638 C. Trials before j = 4 have a sum of 0.
    const int n = static_cast<int>(std::trunc(640.0 - tx));
    double sum = 0;
    if (n >= 2) {
      while (done < n) {
        ++done;
        const double temp = 640.0 - done;
        carried += (87.0 - 0.132 * temp) / (rates.fcr(temp) * (2.1e6 * cnb + 1.0));
      }
      sum = carried;
    }
    if (sum > 0.05) {
      tsb = tx;
      return true;
    }
  }
  tsb = 340;
  rt::outln();
  rt::outf("(A,F5.1,A)", ">> MAX ITERATION, Bainite start temperature < ", 340.0, " C");
  rt::outln(">> **** NO BAINITE START FOUND ****");
  return true;
}

bool bai_grw(const rt::Array1<double>& ti, const rt::Array1<double>& t, double ts, double gs, double cnb, int ndim,
             int l, rt::Array1<double>& fb) {
  if (l != 1 && l != 2) {
    rt::outl("?? bainite growth: calibration " + std::to_string(l) + " refused (1 or 2)");
    return false;
  }
  if (refuse_size(gs, cnb, "bainite growth")) return false;
  struct Coef {
    double b, c, d, e, f, g, h;
  };
  // In the second row c and d are 0, so the grain size enters as a power of 0 and drops out of
  // that calibration.
  static constexpr Coef kCoef[2] = {{-0.023403, 0.11754, -239.88, 0.001, 6.8755, 17.984, -24675},
                                    {-0.023558, 0, 0, 0.05, 7.6394, 12.544, -12223}};
  const Coef& c = kCoef[l - 1];
  ensure_size(fb, ndim);
  const double big_g = gs * 1e6;
  const double jj = cnb * c.f + c.b;
  const double ll = (cnb * c.h + c.g) / std::pow(big_g, cnb * c.d + c.c);
  int i0 = 3;
  for (int i = 3; i <= ndim; ++i)
    if (t(i) < t(i - 1)) {
      i0 = i;
      break;
    }
  // The fraction before the first cooling point: as above ts.
  double prev = c.e;
  // From i0 on rising points are stepped as well, unlike in fer_grw, which skips them.
  for (int i = i0; i <= ndim; ++i) {
    if (t(i) > ts)
      fb(i) = c.e;
    else
      fb(i) = avrami_step(prev, std::exp(jj * t(i) + ll), ti(i) - ti(i - 1));
    prev = fb(i);
  }
  return true;
}

double ma_frac(double ts) {
  // The sum is in percent: at 586 C it is 10.66 + 2 + 0.07 = 12.73, a fraction of 0.127. Far below
  // that peak it tends to 2 %, far above to 5 %.
  return (10.660624270727174 * std::exp(-(ts - 586) * (ts - 586) / 648) + 2 + 3 / (std::exp(85.82 - 0.14 * ts) + 1)) /
         100;
}

}  // namespace mapex
