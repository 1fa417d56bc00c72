// zupelbox: new data tables made from every loaded file of the multi-file
// window: every column resampled on N evenly spaced points by one of
// gnuplot's smoothing curves ("<base>_inter<N>.txt"), or replaced by its
// moving average over W lines ("<base>_smooth<W>.txt").
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"
#include "multifile/kernels/zupelbox_daskor_matrix.h"
#include "multifile/kernels/zupelbox_daskor_output.h"

namespace zupelbox {

// Number of interpolation points of list position sf (1 to 15: 10, 20, 50,
// 100, 200, 400, 600, 800, 1000, 1500, 2000, 4000, 8000, 16000, 32000); 0 for
// any other position.
int daskor_interpolation_points(int sf);
// Smoothing window of list position mafac (1 to 19: 2, 4, 6, 8, 10, 15, 20,
// 25, 35, 50, 75, 100, 150, 200, 300, 400, 500, 750, 1000); any other value is
// the window itself.
int daskor_smoothing_window(int mafac);

// What the graph asks of the interpolated tables.
struct InterfileOptions {
  int sf = 0;      // list position of the number of points (daskor_interpolation_points)
  int a_fitm = 0;  // curve kind, 1 to 4
  int inde = 0;    // graph 1 to 4 of tflow_fmatrix
  int nflow = 0;   // not read
  int method = 0;  // the graph's calculation: 5 and 6 resample the loaded data
};

// For every file i = 1 to multi_n writes "<jname>/<base>_inter<N>.txt" (N from sf,
// base daskor_base_name(fname2(i))): the header line of multfil(i) (gethead) and
// "\r", then N free-form lines of the nc_m3 samples of every column, " \r" at
// their end. Column j is the curve (a_fitm: 1 acsplines, 2 csplines, 3 bezier,
// 4 sbezier, every point weighted 1) through the points (k, value of line k),
// k = 1 to nlinef(i), sampled by gnuplot at N points evenly spaced from 1 to
// nlinef(i); the sample abscissae are dropped. The values are the loaded data
// fmatrix(k, j, i) when the graph's calculation (method) is Fitting (5) or
// Interpolate (6), the graph's data tflow_fmatrix(k, j, i, inde) otherwise.
// The scratch files ./bin/gnu_scr/interpolation.txt, interpolation1.txt and
// plotcalcul_int.sh (below the current directory) are replaced for every
// column. A failed gnuplot run or a table of fewer than N samples leaves that
// file's table unwritten, with a console line naming the file and the column;
// the other files are written; the table counts as failed. Returns the tables
// written and failed. sf outside 1 to 15 or a_fitm outside 1 to 4:
// a console line, nothing written. nflow is not read. A console progress bar
// is drawn every 100 lines and at the last.
DaskorWritten interfile_daskor(const DaskorTables& t, const DaskorFiles& files,
                               const rt::Array4<double>& tflow_fmatrix, const InterfileOptions& o);

// What the graph asks of the moving-average tables.
struct SmoothfileOptions {
  int mafac = 0;  // list position of the window (daskor_smoothing_window)
  int inde = 0;   // graph 1 to 4 of tflow_fmatrix
};

// For every file i = 1 to multi_n writes "<jname>/<base>_smooth<W>.txt" (W from
// mafac): the header line of multfil(i) and "\r", then M = nlinef(i) - W + 1 lines
// (none when M < 1) whose value in column j is the mean of the graph's data
// tflow_fmatrix(k..k+W-1, j, i, inde) (mathbox::smooth), as single-precision
// free-form values with " \r" at the end. fmatrix is not read. A window below
// 1: a console line, nothing written. A file that cannot be written is
// reported on the console and skipped. Returns the tables written and those
// that could not be. A console progress bar is drawn every
// 100 lines and at the last.
DaskorWritten smoothfile_daskor(const DaskorTables& t, const DaskorFiles& files,
                                const rt::Array4<double>& tflow_fmatrix, const SmoothfileOptions& o);

}  // namespace zupelbox
