// metmod: weld thermal cycles of a thick plate from the Rosenthal solution
// for a moving point source: t8/5, peak temperature against the distance
// from the centre line, the molten-zone half-width, the HAZ and
// intercritical widths, and the cycles and cooling rates of points spread
// across the HAZ; one torch (rosenthal, rosenthal2) or two passes 22.5 s
// apart (rosenthal3).
//
// Inside: K, m, s, W; heat input kJ/mm. Tables under
// ./MAP_VAPH/vaph/Rosenthal/ in C (T - 273) and mm.
#pragma once

#include <string>

#include "core/array.h"

namespace metmod {

// The model's parameters for one torch.
struct WeldHeat {
  double p = 10800;                      // power, W
  double hi = 1.3499999965915777;        // heat input, kJ/mm
  double t0 = 503;                       // preheat, K
  double teta_1 = 513;                   // cooling parameter, K
  double ti8_5 = 6.9804799601708485;     // cooling time 800 -> 500 C, s
  // From heat input (kJ/mm) and preheat (K).
  static WeldHeat from(double heat_input, double t0_k);
  double q() const { return ti8_5 * teta_1; }
};

// Cycle of a point with peak tp (K): T0 + (Q/t) exp(-Q / (e t (tp - T0))).
double rosenthal_cycle(const WeldHeat& w, double tp, double t);
// Peak temperature at r (m) from the centre line, not capped.
double rosenthal_peak(const WeldHeat& w, double r);

// The grid of a one-torch run.
struct RosenthalGrid {
  int n = 10000;          // time and distance points
  double dr = 2e-6;       // first distance and step, m
};

// What the core computes for one torch; y, tpr hold ndim2 positions.
struct RosenthalRun {
  rt::Array1<double> tp, temp;
  int fusion = 0, haz_end = 0, ic_end = 0;  // grid indices n, k, m
  double mz = 0, haz = 0, intreg = 0;
};

// Core of rosenthal and rosenthal2: fills radius, ti (g.n), tp and the
// fusion-boundary cycle, the zones, y and tpr (allocated to ndim2), tt
// (rows 2..n, K) and rate (rows 3..n-2; rows n-1, n zero, K/s). An empty
// text when all went well, else the "?? " reason (a zone or a position
// beyond the grid); then nothing after the fault is computed.
std::string rosenthal_core(const WeldHeat& w, const RosenthalGrid& g, int ndim2, rt::Array1<double>& radius,
                           rt::Array1<double>& ti, rt::Array2<double>& tt, rt::Array2<double>& rate,
                           rt::Array1<double>& y, rt::Array1<double>& tpr, RosenthalRun& run);

// The temperature (C) and rate tables of rows 4..n: headers of 20000
// characters ("TI(s)" and " T(<I4 of y in 1e-5 m>)" per position), then the
// free-format rows of time and the ndim2 values. progress draws the bar
// before each row.
void rosenthal_cycle_tables(const rt::Array1<double>& ti, const rt::Array2<double>& tt,
                            const rt::Array2<double>& rate, const rt::Array1<double>& y, int n, int ndim2,
                            bool progress, std::string& tab, std::string& rtab);

// VAPH item 9 (s = 0) and the heat-flow step of micro2 (s = 1): the
// parameter dialogue, tables, console tables, plots (s = 0). radius and ti
// must hold 10000 values and tt 10000 x ndim2 (allocated here when not
// held). tt comes back in C. y and tpr are allocated here (released first
// when held) and released again at the end of an s = 0 run. The caller's
// heat_inp, ti8_5, t0 are replaced by the run's values.
void rosenthal(rt::Array1<double>& radius, rt::Array2<double>& tt, rt::Array1<double>& ti, int ndim2,
               rt::Array1<double>& y, rt::Array1<double>& tpr, int s, double& heat_inp, double& ti8_5, double& t0,
               double& mz, double& haz, double& intreg, std::string& gname, std::string& fname);

// One torch without dialogue on the 5000-point grid (10 um steps): heat_inp
// (kJ/mm) and t0 (K) in; radius, ti 5000 values, tt 5000 x ndim2.
void rosenthal2(rt::Array1<double>& radius, rt::Array2<double>& tt, rt::Array1<double>& ti, int ndim2,
                rt::Array1<double>& y, rt::Array1<double>& tpr, int s, double& heat_inp, double& ti8_5, double& t0,
                double& mz, double& haz, double& intreg, std::string& gname, std::string& fname);

// VAPH item 12: two passes with the presets, the second 22.5 s after the
// first from the temperature each point has then. y3 (ndim2), t3 (ndim x
// ndim2, K), ti3 (ndim), tpr, tpr2 (ndim2) allocated here (released first
// when held); positions 1..ndim2-1 simulated; sel = first index of the
// second pass (its point takes the second preheat). The 3D table and plot.
void rosenthal3(rt::Array1<double>& y3, rt::Array2<double>& t3, rt::Array1<double>& ti3, int ndim, int ndim2,
                int& sel, rt::Array1<double>& tpr, rt::Array1<double>& tpr2);

}  // namespace metmod
