// map and mapex: ferrite and bainite along a weld thermal cycle of the
// heat-affected zone: the cooling rate of a cycle when it passes a
// temperature, the phase-boundary carbon of austenite and ferrite, the
// ferrite and bainite start temperatures on cooling, their growth along the
// cooling branch, the end of the ferrite reaction and the fraction of
// martensite-austenite constituent.
//
// A cycle is ti (s) and t (C), 1-based, ndim points, heating to a peak and
// cooling after it. Grain sizes gs in m, niobium in solution cnb as an atom
// fraction, compositions eight doubles in wt% (C, Si, Mn, Ni, Mo, Cr, V, Fe).
#pragma once

#include <cmath>
#include <vector>

#include "core/array.h"

namespace map {

// What fcr gives when the cycle has no rate at the asked temperature: no
// falling point after its start of motion within its first ndim - 2 points,
// or no fall below the temperature after the first falling point. Negative,
// so every caller's "rate < 0" test (heating, no cooling branch) takes it,
// and a sum of terms divided by it gains nothing.
inline constexpr double kNoRate = -HUGE_VAL;

// Cooling rate (C/s, positive when cooling) of the cycle when its cooling
// branch passes tt: minus the central difference of half-width 2 at the
// first point after the first falling point p that lies below tt; when the
// cycle never reaches tt (t(p) < tt), the rate at p. kNoRate as said above.
double fcr(const rt::Array1<double>& ti, const rt::Array1<double>& t, int ndim, double tt);
// The rate list fcr starts from, written to standard output one value a line.
void fcr1(const rt::Array1<double>& ti, const rt::Array1<double>& t, int ndim, double tt);

// fcr of one cycle asked many times: the rates, the first falling point and a
// running minimum of the points after it are kept, and a rate is found by a
// binary search. Gives fcr's values exactly. The cycle must outlive it.
class CycleRates {
 public:
  CycleRates(const rt::Array1<double>& ti, const rt::Array1<double>& t, int ndim);
  double fcr(double tt) const;
  // True when the cycle has a falling point (a cooling branch) within its
  // first ndim - 2 points.
  bool cools() const { return p_ > 0; }

 private:
  const rt::Array1<double>& t_;
  std::vector<double> icr_;     // 1-based rates as fcr computes them
  std::vector<double> runmin_;  // runmin_[k - p_ - 1] = min of t(p+1..k)
  int p_ = 0, m_ = 0;
};

// Equilibrium limit of the ferrite fraction at t (C).
double fpa(double t);
// Carbon (mole fraction) of austenite and of ferrite on their boundary at t (C).
double cg(double t);
double ca(double t);
// (cs - c0) / (cg(t) - c0).
double star(double t, double c0, double cs);
// (cg(t) - c0) / (cg(t) - ca(t)).
double supsat(double t, double c0);

}  // namespace map

namespace mapex {

// nwf on standard output, then icr(i) = map::fcr(ti, t, nwf, t(i)), i = 1..nwf
// (icr allocated here when it is not).
void coolingrate(const rt::Array1<double>& ti, const rt::Array1<double>& t, int nwf, rt::Array1<double>& icr);

// Ferrite start (C) by bisection between 450 and 700 C: 450 when the cycle
// does not cool at a trial temperature, the top of the bracket (700 when the
// ferrite passes its critical size at every trial) when the 250 trials close
// upwards, 0 with "Error : Max. Iteration" when they close otherwise. false
// (a "?? " line, tsf unchanged) for gs <= 0 or cnb < 0.
bool fer_start(const rt::Array1<double>& ti, const rt::Array1<double>& t, double gs, double cnb, int ndim,
               const rt::Array1<double>& cwt, double& tsf);
// The same by scanning down from 699 C in 1 C steps (500 when none is found
// or the cycle does not cool).
bool fer_start1(const rt::Array1<double>& ti, const rt::Array1<double>& t, double gs, double cnb, int ndim,
                const rt::Array1<double>& cwt, double& tsf);
// Ferrite fraction fat (the Avrami fraction times the equilibrium limit) on
// the cooling points from the start ts on, until it passes 1 - ma. Points
// above ts hold 0.05 fpa(ts); heating points are not written. A first
// cooling point already below ts grows from 0.05; the fraction stops at 1.
// fat is allocated to ndim when it holds fewer. false for gs <= 0, cnb < 0.
bool fer_grw(const rt::Array1<double>& ti, const rt::Array1<double>& t, double ts, double gs, double cnb, int ndim,
             double ma, rt::Array1<double>& fat);
// Temperature at which the ferrite reaction ends: the first cooling point
// below tsf where the cycle falls below the bainite line of the fraction
// reached; 0 when the fraction passes 1 - ma first (before the last point);
// tfb unchanged when neither happens.
void fer_trans(const rt::Array1<double>& ti, const rt::Array1<double>& t, const rt::Array1<double>& fa, double ma,
               int ndim, double tsf, double& tfb);

// Bainite start (C): the first trial 640 - j/2 (j = 1..600) at which the
// bainite index passes 0.05; 340 with the console message when none does.
// false for cnb < 0.
bool bai_start(const rt::Array1<double>& ti, const rt::Array1<double>& t, int ndim, double cnb, double& tsb);
// Bainite fraction fb from the first cooling point (i >= 3) on, calibration
// l = 1 or 2: the start fraction e (0.001 or 0.05) above ts, Avrami growth
// at and below it; a first point already below ts grows from e; the fraction
// stops at 1. fb allocated to ndim when it holds fewer. false for l other
// than 1 or 2, gs <= 0 or cnb < 0.
bool bai_grw(const rt::Array1<double>& ti, const rt::Array1<double>& t, double ts, double gs, double cnb, int ndim,
             int l, rt::Array1<double>& fb);
// Fraction of martensite-austenite constituent for the start ts (C).
double ma_frac(double ts);

}  // namespace mapex
