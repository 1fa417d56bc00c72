// Scripts that compute tables and numbers rather than figures: the smoothing
// and interpolation tables of the multi-file and ultrasonic windows, the
// gaussian fit of a cross-correlation peak and the statistics of one column.
// Each writes its script, removes its result files, runs the script with
// rungplot3, calls closegplot and returns the runner's status; the callers
// read the results back (read_table, read_print_file).
#pragma once

#include <string_view>

#include "plots/gnuplot_script.h"

namespace gnuplot {

// ./bin/gnu_scr/plotcalcul93.sh: for every column i = 1..nc_m3 of
// ./bin/tmp/temp.txt, the column smoothed against column xaxis into the table
// outputname(i), intfac samples, with the smoothing keyword method (fitm 1:
// every point weighted 1, as acsplines wants). When i_cursor2 is 2 and
// xmin_xy and xmax_xy both differ from 0 the x range is [xmin_xy, xmax_xy],
// otherwise the points are those of "every::wf1::wf" (point numbers from 0,
// written as given). nc_m3 below 1, or a method that is not a gnuplot
// smoothing keyword (letters only), writes an empty script, runs nothing and
// returns run_not_written; the earlier tables are removed in every case.
[[nodiscard]] int gnuconfig93(Names outputname, int nc_m3, int xaxis, int wf1, int wf, int intfac,
                              std::string_view method, int fitm, double xmin_xy, double xmax_xy,
                              int i_cursor2);

// ./bin/gnu_scr/plotcalcul93b.sh: columns 2 and 3 of
// ./bin/tmp/temp_velocity.txt smoothed as Bezier curves against column 1
// into ./bin/tmp/temp_velocity_smooth.txt: two data sets of aa points.
[[nodiscard]] int gnuconfig93b(int aa);

// ./bin/gnu_scr/plotcalcul_int.sh: ./bin/gnu_scr/interpolation.txt (x, y)
// smoothed into ./bin/gnu_scr/interpolation1.txt with sf samples; a_fitm 1
// acsplines, 2 csplines, 3 bezier, 4 sbezier. Another a_fitm writes an empty
// script, runs nothing and returns run_not_written.
[[nodiscard]] int gnu_interpolation(int sf, int a_fitm);
// The same script for points and samples files of the caller's (written as
// file literals), to be run by the caller; the samples file is removed
// first. False, with nothing composed, for a kind outside 1 to 4.
bool interpolation_script(Script& s, int sf, int a_fitm, std::string_view points, std::string_view samples);

// ./bin/gnu_scr/plotcalcul92i.sh: fits the gaussian
// z(x) = aa*sqrt(2/pi)/ww*exp(-2*((x-xxc)/ww)**2) (area aa, centre xxc, ww
// twice the standard deviation) to columns 1:2 of fil(4) and prints
// "aa ww xxc" as one line into fil(1). fil holds at least 4 names.
[[nodiscard]] int gnuconfig92i(Names fil);

// ./bin/gnu_scr/plotcalcul_stat.sh: mean, minimum and maximum of column 2 of
// ./bin/gnu_scr/stat.txt (the mean as the fit of a constant), printed as one
// line "mean min max" into ./bin/gnu_scr/stat1.txt.
[[nodiscard]] int gnu_stats();

}  // namespace gnuplot
