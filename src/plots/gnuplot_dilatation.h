// Dilatation scripts: straight lines fitted to the parent- and product-phase
// branches of a dilatation-temperature curve (the lever rule of the
// transformed fraction), on heating, on cooling or both, drawn with the curve
// or only handed back as coefficients; and the dilatation curve alone.
//
// The fitted y is the relative change in length, dilatation column * 1e-6 /
// eid (eid: initial specimen length in the unit that makes the product
// dimensionless); figures of the 39a family and the 38 pair show per cent.
// Lines and their parameters: yah = a1 + b1*x (heating, parent, points
// iahl..iahh), ygh = c1 + d1*x (heating, product, ighl..ighh), yac = a2 + b2*x
// (cooling, parent, iach..iacl), ygc = c2 + d2*x (cooling, product,
// igch..igcl); point numbers count from 0 (a text header line is point 0).
//
// Files by s: 1 uses fil(14) as result (fit log or print file) and fil(13) as
// data, 2 uses fil(18) and fil(17); any other s writes only the settings
// lines. fil holds at least 18 names. All write ./bin/gnu_scr/plotcalcul39.sh
// (the 38 pair ./bin/gnu_scr/plotcalcul38a.sh), remove the result file, run,
// call closegplot and return the runner's status.
#pragma once

#include <span>

#include "plots/gnuplot_script.h"

namespace gnuplot {

// The 20 column numbers of a simulator data file: par(1) dilatation,
// par(8)..par(11) thermocouples 1 to 4, par(12) time, par(14) second
// dilatation. Element k is par[k - 1].
using Columns = std::span<const int>;

// True for a thermocouple 1 to 4; otherwise writes
// ">> Error : thermocouple <tc> is not one of 1 to 4" and returns false.
bool thermocouple_ok(int tc);

// The grey background of a figure (object 100, "#666666", solid 0.15, behind
// the plot): two lines and an empty line.
void background(Script& sc);

// All four lines logged to the result file, and the figure of the curve and
// the lines in per cent. Temperature column par(7 + tc), tc 1 to 4 (another
// tc writes no script, removes the earlier result all the same and returns
// run_not_written; so do gnuconfig39b, 39c and 39).
[[nodiscard]] int gnuconfig39a(Names fil, Columns par, int tc, int iahl, int iahh, int ighl, int ighh,
                               int iacl, int iach, int igcl, int igch, double eid, int s);
// Heating lines yah, ygh logged, figure on the relative scale.
[[nodiscard]] int gnuconfig39b(Names fil, Columns par, int tc, int iahl, int iahh, int ighl, int ighh,
                               int iacl, int iach, int igcl, int igch, double eid, int s);
// Cooling lines yac, ygc logged, figure on the relative scale; the script
// ends with "pause -1" (gnuplot waits for the user in the console).
[[nodiscard]] int gnuconfig39c(Names fil, Columns par, int tc, int iahl, int iahh, int ighl, int ighh,
                               int iacl, int iach, int igcl, int igch, double eid, int s);
// All four lines on the raw columns of fil(17), logged to fil(18), drawn
// with gnuplot's key titles.
[[nodiscard]] int gnuconfig39(Names fil, Columns par, int tc, int iahl, int iahh, int ighl, int ighh,
                              int iacl, int iach, int igcl, int igch);

// Columns given directly (dil: dilatation, tgle: temperature; tigle unused),
// no figure. ap: all four lines, one line "a1 b1 c1 d1 a2 b2 c2 d2" printed
// into the result file. bp: heating lines logged (read_line_fits: yah, ygh).
// cp: cooling lines logged (yac, ygc).
[[nodiscard]] int gnuconfig39ap(Names fil, int dil, int tigle, int tgle, int iahl, int iahh, int ighl,
                                int ighh, int iacl, int iach, int igcl, int igch, double eid, int s);
[[nodiscard]] int gnuconfig39bp(Names fil, int dil, int tigle, int tgle, int iahl, int iahh, int ighl,
                                int ighh, int iacl, int iach, int igcl, int igch, double eid, int s);
[[nodiscard]] int gnuconfig39cp(Names fil, int dil, int tigle, int tgle, int iahl, int iahh, int ighl,
                                int ighh, int iacl, int iach, int igcl, int igch, double eid, int s);

// Asks on the console whether x is the time (1) or the temperature (2) and
// draws the per-cent dilatation of fil(12) (from point 2 on) in a persistent
// window titled fil(11); dilatation column par(14) when jj is 1, else par(1).
// Another answer draws nothing. s is not used.
[[nodiscard]] int gnuconfig38(Names fil, Columns par, int tc, int s, int jj, double eid);
// The same against temperature for fil(13), without asking; when s is 1 the
// figure is also written to
// ./Zupel/analysis/Figures/<fil(16)>/<fil(11)>_Dilation_gleeble.jpeg.
[[nodiscard]] int gnuconfig38a(Names fil, Columns par, int tc, int s, int jj, double eid);

}  // namespace gnuplot
