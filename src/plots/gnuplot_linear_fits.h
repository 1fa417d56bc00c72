// Straight-line and lever-rule fit scripts: two lines through the parent- and
// product-phase ranges of a dilatation or velocity curve, a line through a
// window of the smoothed or integrated velocity, the echo trigger line, the
// attenuation laws of spectra and a column statistics printout. Each writes
// its script, removes the result file it names (fit log or print file), runs
// the script with rungplot3, calls closegplot and returns the runner's status.
//
// Point windows "every::first::last" count the points of a data block from 0,
// and a text header line of a data file counts as point 0: callers pass point
// numbers that account for the header of the file they wrote.
#pragma once

#include <string_view>

#include "core/scratch.h"
#include "plots/gnuplot_script.h"

namespace gnuplot {

// Fixed fit log of the two lever-rule lines of the multi-file data.
inline const std::string lever_rule_fitlog = rt::scratch("gnu_scr/fitlog.txt");

// ./bin/gnu_scr/plotcalcul83b.sh: lines yac (a2 + b2*x) over points iach..iacl
// and ygc (c2 + d2*x) over points igch..igcl of columns 1:2 of
// ./bin/tmp/temp.txt, logged in that order to ./bin/gnu_scr/fitlog.txt
// (read_line_fits with two lines). Nothing is drawn.
[[nodiscard]] int gnuconfig83b(int iacl, int iach, int igcl, int igch);

// ./bin/gnu_scr/plotcalcul83.sh: the same two lines over points iacl..iach and
// igcl..igch of columns xaxis:yaxis of fil2, logged to ./bin/gnu_scr/fitlog.txt,
// and a window with the curve (black) and both lines (colour 2).
[[nodiscard]] int gnuconfig83(std::string_view fil2, int iacl, int iach, int igcl, int igch, int xaxis,
                              int yaxis);

// ./bin/gnu_scr/plotcalcul55.sh: lever rule on velocity: lines yac through
// columns 3:8 and ygc through columns 3:9 of fil(19), both over points
// igch..igcl; one line "a2 b2 c2 d2" printed into fil(14).
[[nodiscard]] int gnuconfig55(Names fil, int igcl, int igch);

// ./bin/gnu_scr/plotcalcul63.sh: line z1 = a1 + b1*x through columns 1:3 of
// ./bin/tmp/temp_velocity_smooth.txt over points c..d; "a1 b1" printed into
// fname(2). fil is not used.
[[nodiscard]] int gnuconfig63(Names fname, Names fil, int c, int d);

// ./bin/gnu_scr/plotcalcul64b.sh: line z2 = a1 + b1*x through columns 2:6 of
// fname(3) from point nwf2 - 50 to the last point (a start below 0 means the
// first point); "a1 b1" printed into fname(4).
[[nodiscard]] int gnuconfig64(Names fname, int nwf2);

// ./bin/gnu_scr/plotcalcul80.sh: echo trigger line y = a*x + b through
// column 1 against column 3 of fil(12), logged to fil(11) (b: the trigger
// time, with its error). fil is a table of 50 names.
[[nodiscard]] int gnuconfig80(Names fil);

// ./bin/gnu_scr/plotcalcul80b.sh: line y = a*x + b through columns 1:2 of
// fil(14) (peak frequency against index), logged to fil(15), drawn with the
// points on gnuplot's default terminal under the title fil(1).
[[nodiscard]] int gnuconfig80b(Names fil);

// ./bin/gnu_scr/plotcalcul57.sh: attenuation law z1 = a1 + b1*f**2 fitted to
// columns 1:2 of fname(1), logged to fname(2).
[[nodiscard]] int gnuconfig57c(Names fname);

// ./bin/gnu_scr/plotcalcul57b.sh: attenuation law z1 = a1 + b1*f**C(cc) with
// the exponent C(cc) = (4-2)/pi*(atan(cc)+pi/2)+2 held inside (2, 4), fitted
// to columns 1:2 of fname(1), logged to fname(2) (parameters a1, b1, cc).
[[nodiscard]] int gnuconfig57b(Names fname);

// Script fname(3): for each waveform i = wstart2..wend2 the law
// y = a + b*x**n fitted to data block i - wstart2 of fname(1) (blocks
// separated by two blank lines), one line "a b" per waveform printed into
// fname(2) in waveform order. A script name that is blank or names the data
// or the print file is refused (message, nothing run, run_not_written) after
// the earlier print file has been removed.
[[nodiscard]] int gnuconfig57(Names fname, double n, int wstart2, int wend2);

// ./bin/gnu_scr/plotcalcul87.sh: gnuplot's statistics of column col of
// fil(3), printed by gnuplot; nothing is read back.
[[nodiscard]] int gnuconfig87(Names fil, int col);

}  // namespace gnuplot
