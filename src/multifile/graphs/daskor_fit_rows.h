// daskor: the Fitting and Interpolate rows of the multi-file window: their
// blocks of the calculation run (the fit of one of seventeen models to every
// loaded file with its message box and parameter file; the resampling of
// every column onto the graph's number of points with gnuplot's splines,
// with its bounds box) and their drawings over the graph frame (each file's
// data with its fitted curve in red; each file's measured points in grey
// under its interpolated curve). Each graph keeps its own curves
// (hfmatrix_g, gfmatrix_g), so two Fitting or Interpolate graphs each draw
// their own.
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"
#include "multifile/kernels/zupelbox_daskor_fits.h"

namespace daskor {

// ---------------------------------------------------------------- calculation blocks
// Fitting block of graph g (Individual mode only).
void fit_case(int graph);
// Interpolate block of graph g (Individual and Continuous modes).
void interpolate_case(int graph);

// Graph g's last fit (its model, columns and each file's parameters) when it
// was made of the data loaded now; none before a fit of this load.
const zupelbox::FitCurve* graph_fit(int graph);

// The box after a fit: SUCCESS, or ERROR with the ten entries of error2 in
// four columns each (0 as four blanks); both name <folder>/fitting_parameters.txt,
// as saved or, when `saved` is false, as a file that could not be written.
std::string fit_message(const rt::Fixed1<int, 10>& error2, std::string_view folder, bool saved = true);
// The box that tells the interpolation bounds of both axis modes (i_cursor2
// 2: AXIS:MANUAL is the mode in force).
std::string bounds_message(int i_cursor2, int wf1, int wf, double xmin, double xmax);
// The box of a factor lowered to fit the lines in the Continuous mode.
std::string factor_message(int factor);

// ---------------------------------------------------------------- drawings
// Fitting graph graph_num: data of the window, fitted curve in red.
void plot_gnu_fit(int xaxis, int yaxis, int imug, int plotm, int psize, int lwidth, int intfac, int axtype);
// Interpolate graph graph_num: measured points in grey, the interpolated
// curve in the file's colour; intfac2 returns the number of samples drawn.
void plot_smooth(int xaxis, int yaxis, int imug, int plotm, int psize, int lwidth, int& intfac2, int axtype);
// Releases stx(1..10), sty(1..10).
void checkallocstx(int id);

}  // namespace daskor
