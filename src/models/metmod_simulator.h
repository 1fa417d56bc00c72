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

#include <array>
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
// (ramp duration s, temperature C) of temp_prof.txt, also on the console. A
// row short of its two numbers or with one that does not fit the script's
// F10.4 field (NaN and infinities included): a "?? " line naming the line, no
// script.
void quicksim3();
// SS_<test> beside a test file picked under Zupel/analysis/StressFlow/.
void stressflow();
// UNI_<record> beside a simulator record picked in
// MAP_VAPH/vaph/interphase/data.
void interphase();
// GI_, Ftrans_ (and the removed fitlog_) tables of a simulator file picked in
// Zupel/analysis/DilationCurves, under its frac_trans/ folder.
void frac_trans();

// A thermal cycle of quicksim as read from its file.
struct Cycle {
  rt::Array1<double> t, temp;
  int n = 0;  // the rows to read
  bool weld = false;
  double hi = 0, t0 = 0, v = 0, t85 = 0, haz = 0, tp = 0;
};

// The text of a cycle file named path: nl header lines (three: the weld
// header, five finite weld values then the peak temperature in F5.0 and the
// column titles), then c.n rows of time and temperature, each a finite
// number, the times rising and every temperature within the script's F9.4
// field. "" when read; else the "?? " line naming the file and the line.
std::string cycle_text(std::string_view text, std::string_view path, int nl, Cycle& c);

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
// short or unreadable sample line or one with a value that is not a finite
// number, or a missing time, thermocouple or dilatometer column.
[[nodiscard]] bool defgleeblecol3(zupelbox::FileTable& fil, std::string_view fil2, int& nc, int nwf,
                                  rt::Fixed1<int, 20>& par, rt::Array1<std::string>& col,
                                  rt::Array1<double>& temp, rt::Array1<double>& dill, rt::Array1<double>& timeg,
                                  int tc, int s, int& jj);

// The computing cores of the tools, apart from their dialogues.

// A flow test: its title line and rows of nc values.
struct FlowTest {
  std::string title;
  rt::Array2<double> val;
  int rows = 0, nc = 0;
  // The first data line read otherwise than it seems (decimal commas, more
  // than nc numbers) and what was read: "line <n>: ..."; "" when none.
  std::string misread;
};
// Reads the title and nl - 1 rows of nc numbers (free format). False with a
// "?? " line naming the line that cannot be read; a misread line is said on
// a "?? " line of its own.
[[nodiscard]] bool read_flow_test(const std::string& path, int nl, int nc, FlowTest& t);
// Geometry 1: cylindrical (l0, d0 mm; tl0, td0 um before the test);
// 2: flat (l0 mm, a0 mm2, tl0 mm).
struct FlowSample {
  int geometry = 1;
  double l0 = 0, d0 = 0, a0 = 0, tl0 = 0, td0 = 0;
};
// The seven flow-curve columns of the test (force column f, diameter change
// dd, length change dl) written with the scaled test columns to result.
// False, with a "?? " line, for a length, diameter or area not above 0 or a
// result that cannot be written.
[[nodiscard]] bool write_flow_curves(FlowTest& t, int f, int dd, int dl, const FlowSample& s,
                                     const std::string& result);
// The hold of a record of n rows at tiso (C): the row TI0 where it starts,
// and the table of times, strains and fractions from it; 0 (nothing written)
// with a "?? " line when there is no hold or a row cannot be read (fewer
// than 12 numbers, or one that is not a finite number).
int interphase_table(const std::string& path, int n, double tiso, const std::string& result);

// The lever rule of one fraction table: the case qw (1 heating and cooling, 2
// heating, 3 cooling, 4 none), the bound samples iahl, iahh, ighl, ighh,
// igch, igcl, iach, iacl and the lines alpha a1 + b1 T, gamma c1 + d1 T on
// heating, a2 + b2 T, c2 + d2 T on cooling (relative change in length, T C).
struct Lever {
  int qw = 4;
  std::array<int, 8> ix{};
  double a1 = 0, b1 = 0, c1 = 0, d1 = 0, a2 = 0, b2 = 0, c2 = 0, d2 = 0;
};
// ftrans of the n samples (timeg s, temp K, dill m) and the fraction table
// (with its header unless qw is 4); false when it cannot be written.
[[nodiscard]] bool write_fraction_table(const std::string& table, const Lever& lever,
                                        const rt::Array1<double>& timeg, const rt::Array1<double>& temp,
                                        const rt::Array1<double>& dill, int n, double l0,
                                        rt::Array1<double>& ftrans);

}  // namespace metmod
