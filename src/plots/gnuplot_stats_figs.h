// Figures of the grain-size distribution statistics: histograms of a
// distribution table with the fitted lognormal density, cumulative fractions
// and the histogram of a LIBS ratio with its smoothed peak and Gaussian
// centre. Every procedure writes its script, removes the result files of an
// earlier run, runs it and returns the runner's status; numbers come back
// through the print files named below.
//
// fil is the caller's table of names (at least 8, or 18 for gnuconfig88 with
// s = 2): fil(4) the distribution table (header line, then one row per bin:
// 1 bin centre or lower bound, 4 relative frequency / density, 5 number
// fraction, 6 cumulative number fraction, 9 volume fraction, 10 cumulative
// volume fraction), fil(6) the print file, fil(8) the png; fil(14), fil(16),
// fil(18) the same for the filtered list.
#pragma once

#include <string_view>

#include "plots/gnuplot_script.h"

namespace gnuplot {

// A script ran but the file it should have written back is missing, empty or
// unreadable (the file is named on the console).
inline constexpr int run_no_result = -3;

// ./bin/gnu_scr/plotcalcul88c.sh: 2x2 sheet of fil(4) titled fname (lognormal
// density fitted to column 4 at the bin centre + bin/2, cumulative number and
// volume fractions, number and volume fraction boxes) as the png fil(8), 1500
// by 1500, then the same sheet in a persistent window. binning 0: linear x,
// 1: logarithmic x; any other value writes only "reset" (still run). The print
// file fil(6) receives three lines: "m s" of the lognormal
// 1/(sqrt(2 pi) s x) exp(-(ln x - m)^2 / (2 s^2)), then "m1 s1" and "m2 s2" of
// the cumulative forms 1 - exp(-m1 x^s1) fitted to column 6 and
// 1 - exp(-m2 x^s2) fitted to column 10 (fitted after the png is complete).
// ">> Image created in :" and fil(8) follow when the png exists. col and
// ope_system are not used.
int gnuconfig881(Names fil, int col, double bin, int ope_system, int binning, std::string_view fname);

// Same script name: relative-frequency and number-fraction boxes of fil(4)
// in a 900 by 500 persistent window; binning 1 gives a logarithmic x axis,
// 0 the automatic x range.
int gnuconfig882(Names fil, int col, double bin, int ope_system, int binning);

// The histogram of a LIBS ratio (filename: the frequency table, column 1 bin
// lower bound, column 4 relative frequency). First script
// ./bin/gnu_scr/plotcalcul882_bis1.sh tabulates the Bezier-smoothed column 4
// into bin/tmp/temp_libs.txt; max_sm = the x of its first largest value.
// Second script ./bin/gnu_scr/plotcalcul882_bis2.sh fits the Gaussian
// sqrt(2/pi)/s exp(-2((x-m)/s)^2) to column 4 (m = 0.5, s = 1 to start),
// prints "m s" into bin/tmp/temp_libs1.txt and draws "<filename>.png" (900 by
// 600) with marker lines at ave, mean, max_sm, max_90 and m; max_gau = m.
// element 1 labels x "Ratio Al/Zn", 2 "Ratio Fe/Zn", others none. A smoothing
// table or print file that is missing or holds no number is named on the
// console, leaves max_sm (and max_gau) unchanged and gives run_no_result;
// a failed run gives the runner's status with the outputs unchanged.
int gnuconfig882_bis(std::string_view filename, double ave, double& max_sm, double max_90, double& max_gau,
                     double mean, int element);

// Same script name as gnuconfig881: 1x3 png sheet, 2000 by 750, of the
// whole list (s = 1: fil(4), print file fil(6), png fil(8)) or the filtered
// list (s = 2: fil(14), fil(16), fil(18)): lognormal fitted to column 4 at
// the bin centres ("m s" printed), number and volume fraction boxes. Any
// other s writes only "reset" (still run). ">> Image created in :" and the
// png name follow when the png exists.
int gnuconfig88(Names fil, int col, double bin, int ope_system, int s);

}  // namespace gnuplot
