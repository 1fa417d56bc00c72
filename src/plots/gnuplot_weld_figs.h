// Figures of the weld and thermomechanical process models: Rosenthal heat
// flow (temperature map, peak temperatures, thermal cycles and their
// derivatives), the weld microstructure sheet across the heat-affected zone,
// austenite grain growth with precipitate pinning, fraction transformed on
// cooling, the start temperature of the ferrite reaction of an X80 steel and
// the thermal cycle of a simulator script.
//
// gnuconfig40 and gnuconfig51 run their script with rungplot2 and return the
// runner's status; the others write the script and return run_ok
// (run_not_written when it cannot be written or an argument has no meaning),
// their caller running it. Tables are the models'; temperatures in C unless
// said, lengths in metres where an argument says so.
#pragma once

#include <span>
#include <string_view>

#include "plots/gnuplot_script.h"

namespace gnuplot {

// ./bin/gnu_scr/plotcalcul67.sh: the Rosenthal 3-D table jname (distance from
// the fusion line mm, time s, temperature) as a map of coloured points.
int gnuconfig67(std::string_view jname);
// ./bin/gnu_scr/plotcalcul41.sh: three windows: peak temperature (column 2)
// against distance (3) of fname; columns 2, 15, 29 against time of gname
// (temperature) and hname (dT/dt).
int gnuconfig41(std::string_view fname, std::string_view gname, std::string_view hname);
// ./bin/gnu_scr/plotcalcul42.sh: the weld microstructure sheet of lname
// (postscript "<lname>.ps", then the same sheet in a window that waits for a
// key) with the peak temperatures of hname. heat_input kJ/mm, ti8_5 s, t0 K,
// mz, haz, intreg m. gname is not used.
int gnuconfig42(std::string_view lname, std::string_view gname, std::string_view hname, double heat_input,
                double ti8_5, double t0, double mz, double haz, double intreg);
// The same script path: the postscript sheet alone, without intreg.
int gnuconfig43(std::string_view lname, std::string_view gname, std::string_view hname, double heat_input,
                double ti8_5, double t0, double mz, double haz);
// ./bin/gnu_scr/plotcalcul37.sh: temperature and cooling rate, and fraction
// transformed with the transition point, of the two tables of
// ./MAP_VAPH/vaph/micro/; waits for a key.
int gnuconfig37();
// ./bin/gnu_scr/plotcalcul40.sh: six panels of the grain-growth table fil
// (lines 2..m but in the first), s = 1 adds the window of gnuconfig37; waits
// for a key. Runs it.
int gnuconfig40(std::string_view fil, int m, int s);
// ./bin/gnu_scr/plotcalcul51.sh: fraction transformed (column 4) against
// temperature (column 2) of fil in a window titled fil. Runs it.
int gnuconfig51(std::string_view fil);
// ./bin/gnu_scr/plotcalcul29.sh: temperature and dT/dt of fil(5) against
// time from point step on (0..99; another step: an error line and
// run_not_written); waits for a key.
int gnuconfig29(Names fil, int step);
// ./bin/gnu_scr/plotcalcul26.sh: TAe3 - Ts against D of the eight tables
// ./MAP_VAPH/vaph/DeltaT_<F4.0 cnb(i)>ppm<F3.0 cr(j)>Cs.txt (cnb: 2 Nb
// contents ppm, cr: 4 cooling rates C/s); waits for a key, then
// ./MAP_VAPH/vaph/Start_temp_ferr_react_X80.jpeg.
int gnuconfig26(std::span<const double> cnb, std::span<const double> cr);

}  // namespace gnuplot
