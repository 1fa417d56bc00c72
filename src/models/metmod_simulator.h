// metmod: tools for the thermomechanical simulator laboratory.
// - quicksim / quicksim2 / quicksim3: simulator command scripts (.gsl) from a
//   computed thermal cycle, fixed sample-and-hold heating steps, and ramps
//   from a fixed time-temperature file;
// - stressflow: true and engineering flow curves of a compression or tension
//   record;
// - interphase: transformation time, strain and fraction of an isothermal hold;
// - frac_trans (with its reader defgleeblecol3): the transformed fraction of a
//   dilatometry record by the lever rule between lines fitted by gnuplot.
// All work in folders of the installation directory (the current directory)
// and talk on the console. Names typed or picked there are plain names inside
// their folder; a refused input gives a "?? " line naming file, line or bound
// and writes no result and no partial script.
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"
#include "measurement/zupelbox_simulator.h"

namespace metmod {

// The complete script <cycle>.gsl and the rate table UNI_<cycle> of a cycle
// file of MAP_VAPH/vaph/QUICKSIM (with three header lines: a weld cycle whose
// peak row is quenched), and figure 29 of the rate.
void quicksim();
// MAP_VAPH/vaph/QUICKSIM/partial_gsl.txt: 834 heating steps of 6 s at
// 0.03 C/s from 850 C with the acquisition switched on and off.
void quicksim2();
// MAP_VAPH/vaph/QUICKSIM/output_step3.txt: one ramp per row of the 200 rows
// (ramp duration s, temperature C) of temp_prof.txt, also on the console.
void quicksim3();
// SS_<test> beside a test file picked under Zupel/analysis/StressFlow/.
void stressflow();
// UNI_<record> beside a simulator record picked in
// MAP_VAPH/vaph/interphase/data.
void interphase();
// GI_, Ftrans_ (and the removed fitlog_) tables of a simulator file picked in
// Zupel/analysis/DilationCurves, under its frac_trans/ folder.
void frac_trans();

// The 14 column names the reader knows (param), 1-based.
inline constexpr int kGleebleNames = 14;
std::string_view gleeble_column_name(int k);

// Reads a simulator file: header = the words of its first line (at most 20;
// a word beginning with "0" ends it), then nwf sample lines of nc numbers.
// par(k) = the column of known name k (0 when absent); jj = 1 when the
// "Dilatometer(mm)" column is there (unchanged otherwise). col = the names of
// the columns (a known name, or the word itself). timeg (s), temp (K, the
// thermocouple tc column + 273) and dill (m, the dilatometer column relative to
// the first sample: par(14) scaled by 1e-3 when jj is 1, else par(1) by 1e-6)
// are allocated with nwf entries. s = 1 or 2 writes the copy (first line the
// names, then every sample in single precision with the dilatometer column in
// micrometres relative to the first sample) to fil(13) or fil(17); another s
// writes none. False, with a "?? " line, for a file that cannot be read, a
// short or unreadable sample line, or a missing time, thermocouple or
// dilatometer column.
[[nodiscard]] bool defgleeblecol3(zupelbox::FileTable& fil, std::string_view fil2, int& nc, int nwf,
                                  rt::Fixed1<int, 20>& par, rt::Array1<std::string>& col,
                                  rt::Array1<double>& temp, rt::Array1<double>& dill, rt::Array1<double>& timeg,
                                  int tc, int s, int& jj);

}  // namespace metmod
