// Displacive ferrite (bainite or Widmanstatten ferrite, bounded by the To'
// carbon) while a steel cools linearly in equal steps: the overall kinetics
// (time to a fraction of the largest fraction) and the coarse and fine
// searches of the fraction reached after a time. Temperatures in K.
#pragma once

#include "core/array.h"

namespace map {

// Time to reach psi * theta at tk with driving force gm0 (J/mol), alloy
// carbon xb, nucleation factor nd and the constants cd(1..4); u: growth rate.
double map_steel_newf2(double tk, double gm0, double psi, double theta, double nd, const rt::Array1<double>& cd,
                       double xb, double& u);
// Fraction reached at ttime in steps of 0.01, refined by map_steel_fine;
// vol is left as it was when 0.01 i reaches maxvol first.
void map_steel_rough(double temp, double dgm, double maxvol, double nd, const rt::Array1<double>& cnt, double xbar,
                     double ttime, double& vol);
// Steps of 0.0001 from vhigh - 0.01: vol = the first fraction whose time
// exceeds ttime (or the last of the 100).
void map_steel_fine(double temp, double dgm, double maxvol, double nd, const rt::Array1<double>& cnt, double xbar,
                    double ttime, double vhigh, double& vol);

}  // namespace map

namespace mapex {

// icalc (1..50) steps from st down to ft (K) in time (s): temp(j) and the
// fractions v(j) (times ff), one console line per step below the To'
// temperature. k: composition in wt%. Returns 0, or 1 for a refused step
// count or time (nothing changed).
int map_steel_cool(const rt::Array1<double>& k, double nd, const rt::Array1<double>& cnt, double ff, int icalc,
                   double ft, double st, double time, rt::Array1<double>& v, rt::Array1<double>& temp);

}  // namespace mapex
