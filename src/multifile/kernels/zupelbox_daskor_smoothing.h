// zupelbox: the two smoothing calculations of the multi-file window, applied
// to every column of every loaded file: "Interpolate" (gnuplot's splines or
// Bezier curves sampled at a chosen number of points) and "Adj. Aver." (the
// mean of each run of sf consecutive lines).
#pragma once

#include <functional>
#include <span>

#include "core/array.h"
#include "core/scratch.h"
#include "multifile/kernels/zupelbox_daskor_matrix.h"

namespace zupelbox {

// Tables of the per-column curves of gnuplot_smoothing: "./bin/tmp/temp_<k>.txt".
inline const std::string daskor_smoothing_table_folder = rt::scratch("tmp/");

// What the graph row asks of Interpolate.
struct SmoothingOptions {
  int intfac = 0;                       // number of samples
  int xaxis = 0;                        // column X
  int wf1 = 0, wf = 0;                  // first and last data point (counted from 0)
  int fitmod = 0;                       // curve kind, 1 to 4
  double xmin_xy = 0.0, xmax_xy = 0.0;  // X range of the cursor
  int i_cursor2 = 0;                    // 2: the cursor range is used
  // Called after each file with the file's number and multi_n (none: no call).
  std::function<void(int file, int files)> progress = nullptr;
};

// For each file i = 1..multi_n: lines 1..nlinef(i) go to the scratch table,
// gnuconfig93 smooths every column k = 1..nc_m3 against column xaxis with
// kind fitmod (1 "acsplines", every point weighted 1; 2 "csplines";
// 3 "bezier"; 4 "sbezier") at intfac samples, over [xmin_xy, xmax_xy] when
// i_cursor2 is 2 and both bounds differ from 0, otherwise over the data
// lines wf1 + 1 to wf + 1 (points wf1..wf counted from 0); then sample j of
// column k goes to gfmatrix(j, k, i) and its abscissa to gfmatrix(j, xaxis, i)
// (so the last table read sets the X column). A table that cannot be read
// gives the console line " PROBLEM DURING GNUPLOT SMOOTHING" and abandons
// the file (the rest of its entries keep what they held). The tables are
// removed at the end. gfmatrix holds at least intfac lines. Another fitmod
// runs nothing (console line).
void gnuplot_smoothing(const DaskorTables& t, const SmoothingOptions& o, rt::Array3<double>& gfmatrix);

// What the graph row asks of Adj. Aver.
struct AverageOptions {
  int sf = 0;           // number of lines averaged
  int id_progress = 0;  // not used
};

// Adjacent average: snlinef(i) = nlinef(i) - sf + 1 and, for every column
// k = 1..nc_m3 and j = 1..snlinef(i), sfmatrix(j, k, i) = the mean of lines
// j..j+sf-1 of column k of file i (the X column too). A file with
// snlinef(i) <= 0 gets no line; lines above snlinef(i) are not written. An
// sf below 1 averages nothing: snlinef(i) = 0 (console line).
void smoothnfiles2(const DaskorTables& t, const AverageOptions& o, rt::Array3<double>& sfmatrix,
                   rt::Array1<int>& snlinef);

// The moving mean of smoothnfiles2 on one run: f[j] = (v[j] + ... +
// v[j+sf-1]) * (1/sf) for j = 0..v.size()-sf (f holds at least that many).
// A running sum, summed afresh every running_mean_resum outputs and after a
// value that is not finite, so it stays within rounding of mathbox::smooth
// (equal to it on every freshly summed window) at a cost that does not grow
// with sf.
inline constexpr int running_mean_resum = 2048;
void running_mean(std::span<const double> v, int sf, std::span<double> f);

}  // namespace zupelbox
