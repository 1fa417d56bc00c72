// map: carbon in austenite and ferrite of low-alloy steels after the
// quasichemical model: the alloy-dependent carbon-carbon interaction energy
// and temperature shifts, the free-energy change of iron from austenite to
// ferrite, the carbon activity of austenite and its slope, the iron activity
// term, the carbon of ferrite, the lever rule, and the carbon diffusivity in
// austenite that follows from the activity.
//
// Temperatures in K (diffc: C), energies J/mol, carbon as mole fractions.
// Compositions are eight doubles (1-based) in the order C, Si, Mn, Ni, Mo,
// Cr, V, Fe. The coefficients that the laws carry in single precision are
// float literals widened to double. Only map_steel_omega writes to an
// argument; the rest are pure.
#pragma once

#include "core/array.h"

namespace map {

// Interaction energy w (J/mol), carbon mole fraction xbar cut to four
// decimals, temperature shifts t10, t20. c: wt% (j != 1) or atom amounts
// (j == 1); it leaves as mole fractions. k is not used. A plain carbon
// steel (no alloying element) gives w = 8054.
void map_steel_omega(rt::Array1<double>& c, const rt::Array1<double>& k, double& w, double& xbar, double& t10,
                     double& t20, int j);
// Free-energy change of iron from austenite to ferrite at t (K).
double map_steel_energy(double t, double t10, double t20);
// ln of the carbon activity of austenite; ln(1e-10) for x <= 1e-10.
double map_steel_cg(double x, double t, double w);
// d map_steel_cg / dx.
double map_steel_dcg(double x, double t, double w);
// Iron activity term of austenite for the site-exclusion parameter aj.
double map_steel_afeg(double xeq, double aj);
// Its slope, with the term of the denominator 2J(2x - 1) entering with a
// plus sign (the law as the thermodynamic routines use it): the exact
// derivative of map_steel_afeg plus 24/(2x - 1).
double map_steel_dafeg(double xeq, double aj);
// Carbon mole fraction of ferrite at t (K).
double map_steel_xalph(double t);
// Lever rule (xto - xbar) / (xto - xalph(t)).
double map_steel_mv(double t, double xto, double xbar);

// Carbon diffusivity in austenite (m^2/s) at carbon mole fraction x, t (K),
// interaction energy w.
void map_steel_diffus(double& dif, double x, double t, double w);
// The same for t in C and a composition in wt% (left as it is).
double diffc(double t, const rt::Array1<double>& cwt, double c0);
// w of a composition in wt% (map_steel_omega on a copy): what diffc uses,
// for callers that ask the diffusivity many times of one steel.
double omega_w(const rt::Array1<double>& cwt);
// diffc for the w of omega_w(cwt): the same value.
double diffc_w(double t, double w, double c0);

}  // namespace map
