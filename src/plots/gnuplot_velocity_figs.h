// Figures of the console analyses that derive metallurgy from a sensor
// measurement: velocity against the model velocities of iron, the lever rule
// on velocity and the fraction transformed from it beside the fraction from
// dilatation, raw and corrected dilatation, the derivative of the echo delay,
// the recrystallised fraction and its histories, the attenuation at 10 MHz,
// K(T) with the grain sizes of two growth models, and the cross-correlation
// of two echoes with a gaussian fit of its peak. Each writes its script(s)
// (a second script only after the first has run), runs each with rungplot2
// (persistent window) and closegplot, and returns the status of its last
// run. Name tables are 1-based: fil(k) is fil[k - 1].
#pragma once

#include <string_view>

#include "plots/gnuplot_script.h"

namespace gnuplot {

// Key title of the first grain-size curve of gnuconfig58 (column 7 of the
// K(T) table, the first growth model).
inline constexpr std::string_view first_growth_model = "Growth model 1";

// ./bin/gnu_scr/plotcalcul54.sh: velocity (columns 6, 9, 11 of fil(19))
// against temperature (column 3), axis 4.8 to 5.8 mm/us, titled fil(2).
int gnuconfig54(Names fil);
// ./bin/gnu_scr/plotcalcul56.sh: fraction from velocity (fil(19) column 15
// against 3) beside the fraction from dilatation (fil(15) column 4 against 2).
int gnuconfig56(Names fil);
// ./bin/gnu_scr/plotcalcul52b.sh: six velocity curves of fil(19) (columns 4
// to 9 against 3); then ./bin/gnu_scr/plotcalcul52.sh: the three fractions
// (columns 10 to 12) and the fraction from dilatation of fil(15).
int gnuconfig52(Names fil);
// ./bin/gnu_scr/plotcalcul66.sh: attenuation at 10 MHz, column 5 against 2
// of fname(6).
int gnuconfig66(Names fname);
// ./bin/gnu_scr/plotcalcul60.sh: raw (column 4) and corrected (column 3)
// dilatation of fname against temperature (column 2), every fifth point.
int gnuconfig60(std::string_view fname);
// ./bin/gnu_scr/plotcalcul59.sh: raw dilatation (column 3 against 2).
int gnuconfig59(std::string_view fname);
// ./bin/gnu_scr/plotcalcul61.sh: derivative of the delay (column 5 against
// time, column 2) on a logarithmic y axis.
int gnuconfig61(std::string_view fname);
// ./bin/gnu_scr/plotcalcul62b.sh: temperature (column 2 of fil(4)) against
// time; then ./bin/gnu_scr/plotcalcul62a.sh: velocity (column 7); both on
// gnuplot's default terminal, titled fil(2).
int gnuconfig62(Names fil);
// ./bin/gnu_scr/plotcalcul65.sh: recrystallised fraction (column 7 of
// fname(3)) against time (column 2).
int gnuconfig65(Names fname);
// ./bin/gnu_scr/plotcalcul58a.sh: K(T) (column 6 of fname(3)) against
// temperature (column 3); then ./bin/gnu_scr/plotcalcul58b.sh: the grain
// sizes of columns 7 and 9 against time.
int gnuconfig58(Names fname);
// ./bin/gnu_scr/plotcalcul53.sh: the gaussian
// y = a*sqrt(2/3.14159)/s*exp(-2*((x-m)/s)**2) fitted to columns 1:2 of
// fil1(8), logged (iteration blocks included) to "./<fil1(8)>_fitlog.txt",
// which is removed first; s = 0 also draws fil1(9), fil1(8) and the curve,
// s = 1 fits only, another s writes only the opening lines.
int gnuconfig53(Names fil1, int s);

// Path of the fit log of gnuconfig53 for the data file name.
std::string gnuconfig53_log(std::string_view data);

}  // namespace gnuplot
