// metmod: the heat-affected-zone microstructure of a microalloyed linepipe
// steel from a weld thermal cycle: austenite grain size and niobium left in
// solution under precipitate pinning, ferrite and bainite start on cooling,
// the final ferrite, degenerate upper bainite, upper bainite and M/A
// fractions with the transformed-fraction curve. Micro 1 runs it on a
// cycle file, Micro 2 and Micro 3 at 100 distances across single- and
// dual-torch welds; the start maps tabulate start temperatures against
// cooling rate on linear cooling cycles.
#pragma once

#include <string>

#include "core/array.h"

namespace metmod {

inline constexpr const char* kMicroDir = "./MAP_VAPH/vaph/micro/";
// Line 1 text, line 2 the eight wt% values (C Si Mn Ni Mo Cr V Fe; the read
// goes on over the next lines when fewer stand there), line 3 text, line 4
// two numbers that are not used, line 5 text, lines 6 to the end one point
// each: time s, temperature C.
inline constexpr const char* kMicroInput = "./MAP_VAPH/vaph/micro/input.txt";

// The precipitate state that one distance hands from a pass to the next.
struct PrecipitateState {
  double fnbc1 = 0, fnbc2 = 0, rnbc1 = 0, rnbc2 = 0, ftin = 0, rtin = 0;
};

// What the chain gives for one cycle.
struct HazResult {
  double gs = 0, cnb = 0;      // limiting grain size m, Nb in solution (atom fraction)
  double tsf = 0, tsb = 0;     // ferrite and bainite start, C
  double ts = 0, ma = 0;       // start of the first phase, M/A fraction
  double tfb = 0;              // ferrite-to-bainite transition, C (0: none)
  double tef = 0, fef = 0;     // transition point: temperature C, fraction
  double ferrite = 0, dub = 0, ub = 0;  // final fractions
  bool ferrite_first = false;
  int k = 0;                   // transition point index
  rt::Array1<double> t;        // the cycle in C
  rt::Array1<double> fa, fb, ft;
  std::string gname;           // the grain-growth table
};

// The chain for the cycle ti (s), tk (K) of n points; the grain growth sees
// its first n_grain points, start mode s and the state st (updated). m is
// the limiting index handed to the grain growth and back. messages: the
// console lines of Micro 1; grain_table: the grain-growth table written.
// Returns false (nothing more computed) when the grain growth or a start
// search refuses its input.
bool haz_chain(const rt::Array1<double>& ti, const rt::Array1<double>& tk, int n, int n_grain,
               const rt::Array1<double>& cwt, PrecipitateState& st, int& m, int s, bool messages, HazResult& r,
               bool grain_table = true);

// The two chain files of the micro folder for a cycle ti of n points and its
// result: the transition point and the fraction table. false when one
// cannot be written (named on the console).
bool write_chain_files(const rt::Array1<double>& ti, int n, const HazResult& r);

// Writes text as the file name, whole or not at all; false with a
// "?? cannot write" line naming it.
bool write_named(const std::string& name, const std::string& text);

// The composition of kMicroInput (cwt allocated to 8) and, when points is
// set, its cycle (ti, t in C, n). show: the composition block on the
// console. false with a "?? " line naming the file and line.
bool read_micro_input(rt::Array1<double>& cwt, bool points, rt::Array1<double>& ti, rt::Array1<double>& t, int& n,
                      bool show);

void micro();
void micro2();
void micro3();

// Start maps.
void micro_bainstart();
void micro_ferstart();
void ferstart_withoutnb();
// Ferrite start (C) of the niobium-free steel at cooling rate cr (C/s) by
// the carbon-diffusion criterion; halvings: the bisection steps taken.
double ferstart_withoutnb_search(double cr, int& halvings);
// The linear cooling cycle t(i) = 800 - cr i / pts at ti(i) = i / pts up to
// the first point below stop (included).
void linear_cycle(double cr, double pts, double stop, rt::Array1<double>& ti, rt::Array1<double>& t, int& n);

}  // namespace metmod
