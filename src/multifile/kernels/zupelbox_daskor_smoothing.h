// zupelbox: the two smoothing calculations of the multi-file window, applied
// to every column of every loaded file: "Interpolate" (gnuplot's splines or
// Bezier curves sampled at a chosen number of points) and "Adj. Aver." (the
// mean of each run of sf consecutive lines).
#pragma once

#include <span>

#include "core/array.h"

namespace zupelbox {

// Tables of the per-column curves of gnuplot_smoothing: "./bin/tmp/temp_<k>.txt".
inline constexpr const char* daskor_smoothing_table_folder = "./bin/tmp/";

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
void gnuplot_smoothing(const rt::Array3<double>& fmatrix, rt::Array3<double>& gfmatrix,
                       const rt::Array1<int>& nlinef, int nc_m3, int multi_n, int intfac, int xaxis, int wf1,
                       int wf, int fitmod, double xmin_xy, double xmax_xy, int i_cursor2);

// Adjacent average: snlinef(i) = nlinef(i) - sf + 1 and, for every column
// k = 1..nc_n3 and j = 1..snlinef(i), sfmatrix(j, k, i) = the mean of lines
// j..j+sf-1 of column k of file i (the X column too). A file with
// snlinef(i) <= 0 gets no line; lines above snlinef(i) are not written. An
// sf below 1 averages nothing: snlinef(i) = 0 (console line). id_progress is
// not used.
void smoothnfiles2(const rt::Array3<double>& fmatrix, rt::Array3<double>& sfmatrix,
                   const rt::Array1<int>& nlinef, rt::Array1<int>& snlinef, int nc_n3, int multi_n, int sf,
                   int id_progress);

// The moving mean of smoothnfiles2 on one run: f[j] = (v[j] + ... +
// v[j+sf-1]) * (1/sf) for j = 0..v.size()-sf (f holds at least that many).
// A running sum, summed afresh every running_mean_resum outputs and after a
// value that is not finite, so it stays within rounding of mathbox::smooth
// (equal to it on every freshly summed window) at a cost that does not grow
// with sf.
inline constexpr int running_mean_resum = 2048;
void running_mean(std::span<const double> v, int sf, std::span<double> f);

}  // namespace zupelbox
