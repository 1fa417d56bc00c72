// Transformation kinetics of the steel routines: the start curve of an
// isothermal diagram turned into a continuous-cooling curve for weld-type
// cooling (additivity sums), the fraction of grain-boundary nucleated plates
// after a time and its inverse, and grain-boundary nucleation potency and
// nucleation rates.
//
// Temperatures in C for the diagrams, K for the nucleation rates; SI units
// otherwise. Refused input gives a "?? " line naming the value and its range
// and a non-zero status; nothing stops the program.
#pragma once

#include "core/array.h"

namespace map {

// Fraction formed at time t by plates nucleated on the grain boundaries at
// the rate nuc and growing at g with tip radius rho; vm the largest
// fraction, sv the boundary area per volume.
double map_steel_wkinetic(double nuc, double t, double g, double rho, double vm, double sv);
// Impingement functions after (yb) and before (ybb) the crossing time tc.
double map_steel_yb(double s, double t, double tc, double x);
double map_steel_ybb(double s, double t, double tc, double x);

}  // namespace map

namespace mapex {

// CCT start curve of a TTT start curve. iinform 1: points every 20 C
// (at most 50), each gap filled at every degree; 2: the points as they are
// (at most 1000); other: the working curve passed in. iswitch = 1 clears all
// arrays first. Arrays are allocated here when they are not (1000 entries,
// the CCT curve 300). Returns 0, or 1 when the input is refused.
int map_steel_ttt_to_cct(int iinform, int ipairs, double thequ, double pae3, double ms, int iswitch,
                         rt::Array1<double>& tittt, rt::Array1<double>& tmttt, int& itttpt, rt::Array1<double>& ttime,
                         rt::Array1<double>& ttemp, int& icctpt, rt::Array1<double>& ticct,
                         rt::Array1<double>& tmcct);

// Time tnew to form the fraction v (map::map_steel_wkinetic inverted by
// bracketing and bisection from the guess tprev). ifail 0, 1 (v above vm,
// the search still runs) or 2 (more than imax = 40 steps, the last
// midpoint kept, a "?? " line). Returns ifail == 2 ? 2 : 0, and 3 when tprev
// <= 0 is refused (tnew and ifail untouched).
int map_steel_cctsolve(double gbn, double v, double g, double radius, double vm, double sv, double tprev,
                       double& tnew, int& imax, int& iuse, int& ifail);

// Activation energies of a grain-boundary nucleus bounded by an unfaceted
// and a faceted interface and of a homogeneous nucleus, and their ratio.
// Driving forces per volume must be below 0 (returns 1 otherwise, outputs
// untouched); the two interface-energy messages return 2 with only aebhomog
// set.
int map_steel_gb_potency(double gbgmax1vol, double gmax1vol, double ufafenergy, double fafenergy, double agbenergy,
                         double& gbaeb, double& aebhomog, double& gbfrachomaeb);
// Nucleation rates on grain faces, edges and corners and their sum; lineal
// intercept in um. Returns 1 (outputs untouched) for ktemp or lineal <= 0.
int map_steel_nuc(double site, double& gstar, double ktemp, double gv, double& bi, double& biface, double& biedge,
                  double& bicorn, double sigma, double lineal);

}  // namespace mapex
