// Weld-deposit ferrite: the parabolic thickening constant of allotriomorphic
// ferrite (exact planar solution, a second form, a fitted polynomial), its
// fraction on the grain surfaces, the carbon and lattice parameter of the
// remaining austenite; the weld cooling law and the allotriomorphic,
// Widmanstatten and acicular ferrite of a deposit.
//
// Carbon contents in one unit per call, D in m^2/s, thickening constants in
// m/s^0.5 (an2 takes them in cm/s^0.5); weld temperatures in C, times in s,
// grain lengths in um. Refused input gives a "?? " line and a status.
#pragma once

#include "core/array.h"

namespace map {

// Cooling rate of the weld law at t: (t - tint)^c2 c1 speed / (curr volt eff).
// 0 and a "?? " line when t <= tint or the heat input is not above 0.
double map_steel_culrat(double t, double tint, double c1, double c2, double curr, double volt, double eff,
                        double speed);

}  // namespace map

namespace mapex {

// Thickening constant from the exact planar-growth solution (Newton, then a
// damped Newton and a line through its last three points when Newton runs
// away). dum1: the residual at the result.
void map_steel_alll(double xgag, double xbar, double xaga, double diff, double& alpha, double& dum1);
// The same from the second form; "SMALLER DX3 USED" when 30 Newton steps do
// not settle and 30 half steps follow.
void map_steel_all3(double xgag, double xbar, double xaga, double diff, double& alpha3, double& dum3);
// The same from a fitted polynomial in the supersaturation (cc 1-based, six
// coefficients); ifail = 1 (set only then) for a supersaturation above 0.985.
void map_steel_allsol(double xmax, double xgcur, double& xalpha, double dcoeffa, double tcc, double& alpha,
                      const rt::Array1<double>& cc, double cc0, int& ifail);
// Allotriomorphic ferrite on the grain surfaces after time.
void map_steel_avolf(double& area, double& ans, double& vf, double sv, double bi, double time, double eta,
                     double alp1, double& zeta, double xbar, double xaga, double xgag);
// Carbon xg and lattice parameter agtx of the austenite left beside the
// ferrite fraction va. Returns 0; 1 for va outside [0, 1) (outputs
// untouched); 2 when 10000 steps do not settle (the warning block, the last
// values kept).
int map_steel_param2(double& agtx, double agt, double aat, double va, double xbar, double xalpha, double& xg,
                     double exg, double t, double rtemp);

// Cooling time of the weld law from hight down to lowt. Returns 0, or 1
// (time untouched) for c2 = 1, lowt <= tint, hight <= lowt or a heat input
// or speed not above 0.
int map_steel_tim(double c1, double c2, double& time, double hight, double lowt, double curr, double volt,
                  double eff, double veloc, double tint);
// Allotriomorphic (volfra), Widmanstatten (volw) and acicular (vacic) ferrite
// of a weld deposit. x, y: six temperatures and thickening constants
// (y leaves as the fitted values); vmax leaves in um/s. Returns 0, or 1 for
// refused input (nothing changed).
int map_steel_an2(rt::Array1<double>& x, rt::Array1<double>& y, double hight, double lowt, double l, double& vmax,
                  double c1, double c2, double tint, double curr, double volt, double eff, double veloc, int ji3,
                  double& vacic, double& volw, double& volfra, double& q, double& timc, double ppmbsl, int jbor,
                  double fborw);

}  // namespace mapex
