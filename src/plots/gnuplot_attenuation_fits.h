// Spectral fit scripts: log-normal fits of amplitude spectra, the cubic law
// y = a + b*x**3, a power law fitted as a straight line in logarithms, an
// exponential decay with a straight line, and gaussian fits of a
// cross-correlation peak. Each writes its script, removes the result file it
// names (print file or fit log, so that a failed run cannot leave an earlier
// result to be read as new), runs it with rungplot3, calls closegplot and
// returns the runner's status (run_not_written when its arguments are
// refused). Name tables are 1-based: fil(k) is fil[k - 1].
#pragma once

#include "plots/gnuplot_figure_kit.h"
#include "plots/gnuplot_script.h"

namespace gnuplot {

// ./bin/gnu_scr/plotcalcul92g.sh: columns 2:3 of fil(2) smoothed with cubic
// splines into a 50-point table fil(4); the log-normal peak
// y = a/(sqrt(2*pi)*w*x)*exp(-(log(x/xc))**2/(2*w**2)) fitted to that table
// from its fifth point on, starting at a = 10 * max(out1(1..n3)), w = 0.5,
// xc = 8; one line "a w xc" printed into fil(1). n3 must be at least 1.
int gnuconfig92g(Names fil, Values out1, int n3);

// ./bin/gnu_scr/plotcalcul92h.sh: y = a*x + b fitted to log(column 3)
// against log(column 1) of fil(2); logged to fil(3).
int gnuconfig92h(Names fil);

// ./bin/gnu_scr/plotcalcul92f.sh: y = a + b*x**3 fitted to columns 1:2 of
// fil(2); logged to fil(3).
int gnuconfig92f(Names fil);

// ./bin/gnu_scr/plotcalcul92e.sh: y = a + b*x**3 fitted to columns 1:2 of
// fil(2) from a = 0.4, b = 1e-5; one line "a b" printed into fil(1).
int gnuconfig92e(Names fil);

// ./bin/gnu_scr/plotcalcul92c.sh: log-normal fits of columns 2 and 3 of
// fil(4) against column 1 over points 0..m-1 (a from ten times the largest of
// out1, resp. out2, over 1..n3), then the gaussian
// z = aa*sqrt(2/pi)/ww*exp(-2*((x-xxc)/ww)**2) fitted twice to columns 4:5
// over points 0..n6-1 from xxc = gxc. fil(1) receives four lines: a w xc of
// column 2, of column 3, aa ww xxc, and aa ww xxc of the second peak fit.
// t, a, delay, e and met are not used.
int gnuconfig92c(Names fil, Values out1, Values out2, double t, int n3, Values a, double delay, double e,
                 int n6, int m, int met, double gxc);

// ./bin/gnu_scr/plotcalcul92b.sh: y = exp(k*x + y0) fitted to columns 2:3 of
// fil(3) and z = a + b*x to columns 1:2 of fil(2); one line "k y0 a b"
// printed into fil(1). The script is written at every call (the same text
// for every waveform pp of a series that starts at wstart), so that a run
// never uses a script another series left behind.
int gnuconfig92b(Names fil, int wstart, int pp);

// ./bin/gnu_scr/plotcalcul92.sh: the gaussian
// y = a*sqrt(2/pi)/s*exp(-2*((x-m)/s)**2) fitted to columns 1:2 of fil(16),
// logged to fil(15); s = 1 also draws the data and the curve titled fil(1)
// (the window closes when gnuplot ends), s = 2 fits only, any other s writes
// only the opening lines.
int gnuconfig92(Names fil, int s);

}  // namespace gnuplot
