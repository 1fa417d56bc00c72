// map: paraequilibrium To and To' carbon (austenite and ferrite of the same
// composition at equal free energy, or ferrite 400 J/mol less stable), the
// largest driving force for ferrite nucleation, the shear and diffusional
// C-curve times, the bainite and martensite start temperatures and the
// martensite formed on quenching.
//
// Temperatures in K unless stated, energies J/mol, carbon mole fractions.
// The iterations keep their own start values, steps and stop tests; where
// they stop at a cap they say so in a "?? " line, return a non-zero status
// and leave their last iterate in the outputs.
#pragma once

#include "core/array.h"

namespace map {

// Free-energy change from austenite to ferrite of the same carbon x at t.
double map_steel_fto1(double h, double s, double x, double t, double w, double w1, double h1, double s1, double f,
                      double aj, double aj1);
// The slope that the Newton steps of map_steel_axto divide by (not the
// exact derivative of map_steel_fto1; its ordering part switches laws at
// the other side of L = 0.25).
double map_steel_g91(double xto, double t, double w, double w1, double h1, double s1, double f, double h, double s,
                     double aj, double aj1);
// Solves fto1 + store = 0 for xto (in: start, out: root; 0 once it falls to
// 1e-12). jn: the cap 10000000; j: steps used. Returns 1 at the cap.
int map_steel_axto(double h, double s, double h1, double s1, double& xto, double t, double w, double w1, double f,
                   double aj, double aj1, double store, int& jn, int& j);
// Ferrite carbon x of the largest driving force and the ln activity a1 of
// its carbon, for austenite of ln carbon activity a and iron term afe.
// Returns 1 when 1000 steps did not meet the 10 J/mol test.
int map_steel_gmaax(double& a1, double a, double w1, double f, double t, double& x, double afe, double h1,
                    double s1);
// Shear and diffusional C-curve times at t for the driving force gmax.
void map_steel_tttt(double t, double gmax, double& sheart, double& difft);
// gmax, To' and To carbon and the cut alloy carbon of a steel k (wt%, eight
// entries) at t; c receives its mole fractions; nd is not used. Returns the
// number of iterations that stopped at their cap (0 normally).
int map_steel_mucg(rt::Array1<double>& c, const rt::Array1<double>& k, double t, int nd, double& gmax,
                   double& xto400, double& xto, double& xbar);

// Bs and Ms (C) from a scan of fto1 over jtlow..jthigh step jt (K, at most
// 100 temperatures), and the To and To' carbon as straight lines in C
// (slope, intercept) over 80 C below to 60 C above Bs; a temperature whose
// To or To' search ends at its cap has no To and is left out of the laws.
// Returns 0; 1 when the scan is refused (outputs untouched); 2 when fewer
// than two To points lie near Bs (Bs and Ms set, the laws untouched); 3 when
// a fit failed or Bs or Ms is not a finite number (both untouched).
int map_steel_bsms(double t10, double t20, double w, double w1, int jtlow, int jthigh, int jt, double& bs,
                   double& ms, double x1, double& xtosl, double& xtocn, double& xtosl2, double& xtocn2);
// Martensite vmart formed from vaust on quenching from ms to tq, retained
// austenite vaustr. Returns 1 when 1000 Newton steps missed the stop test.
int map_steel_mart(double ms, double tq, double vaust, double& vmart, double& vaustr);
// The same with the exponential law.
void map_steel_mart2(double ms, double tq, double vaust, double& vmart, double& vaustr);
double map_steel_gmart(double vmart, double ms, double tq);
double map_steel_gmdash(double vmart);

}  // namespace map
