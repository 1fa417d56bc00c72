// metmod: austenite grain growth along a thermal cycle while TiN and two
// Nb(C,N) populations dissolve and pin the boundaries (Zener pinning), with
// the limiting grain size of a cycle; the cycle of a file (austegg) and the
// comparison of five heating ramps (contheat).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"

namespace metmod {

// The result table of every grain-growth run (header and 17 columns).
inline constexpr const char* kGrainTable = "./MAP_VAPH/vaph/GG_DISS/GS_PRECIP_output.txt";
// The cycle austegg reads: time s, temperature C, one point a line, no header.
inline constexpr const char* kGrainCycle = "./MAP_VAPH/vaph/GG_DISS/temp_prof.txt";

// The text of a thermal cycle file named name: every line a time (s) and a
// temperature (C), two finite numbers, the times rising, two lines or more.
// "" with the points appended to tv and temp; else the "?? " line naming the
// file (and the line), tv and temp as they were.
std::string grain_cycle_text(std::string_view text, std::string_view name, std::vector<double>& tv,
                             std::vector<double>& temp);

// The whole history of one cycle: precipitates, solutes and grain size.
struct GrainHistory {
  rt::Array1<double> ftin, rtin, fnbc1, rnbc1, fnbc2, rnbc2, wmti, wmn, wmnb, wmc, wrti, wrnb1, wrnb2, d, dddt;
};

// Fills h along the cycle ti (s), t (K) of n points: d(1) = 5 um; a step
// grows the size by the previous rate when that rate is not negative and
// keeps it otherwise (a rate that is not a number keeps it too). s and the
// _f values are the precipitates' start (map::fractin, map::fracnbc).
// Returns 0, or 1 when the start mode is refused.
int grain_history(const rt::Array1<double>& ti, const rt::Array1<double>& t, int n, int s, double ftin_f,
                  double rtin_f, double fnbc1_f, double fnbc2_f, double rnbc1_f, double rnbc2_f, GrainHistory& h);

// Grain growth with pinning along one cycle; writes kGrainTable whole (its
// name into gname). Limiting point: m <- first j >= 2 with t(j) > 1173 K
// (else m as passed); when m + 10 <= n, m <- first k >= m + 10 with
// t(k) < 1073 K, else n. Results at m - 1: daust (m), the _f precipitate
// state, wnbmat (Nb in solution, atom fraction, at least 8e-6).
// Returns 0; 1 for a start mode other than 1 or 2 or n < 1 (the console
// names it, nothing written, outputs unchanged); 2 when the table cannot be
// written (named on the console, the results still returned).
// write_table false: the table is neither built nor written (gname still
// named), for callers that run many cycles and keep only the last one's.
int limaustegg(const rt::Array1<double>& ti, const rt::Array1<double>& t, int ndim, double& daust, double& wnbmat,
               double& fnbc1_f, double& fnbc2_f, double& rnbc1_f, double& rnbc2_f, double& ftin_f, double& rtin_f,
               std::string& gname, int& m, int s, bool write_table = true);

// VAPH item 7: the cycle kGrainCycle (all of its lines; C + 273), the table,
// the limiting size and niobium on the console and the history figure.
// ti, t (K) and d (m) come back filled with ndim points (released first when
// held); a refused file (missing, a line without two numbers, times not
// rising, fewer than two points) is named with its line, no table, ndim = 0.
void austegg(rt::Array1<double>& ti, rt::Array1<double>& t, rt::Array1<double>& d, int& ndim);

// VAPH item 8: heating at 0.5, 1, 10, 100 and 1000 K/s from 1073 K to just
// above 1223 K, each ramp from the initial precipitate state: one line per
// rate (rate, limiting size um, Nb in solution at.ppm).
void contheat();

}  // namespace metmod
