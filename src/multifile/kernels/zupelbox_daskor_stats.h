// zupelbox: the statistics export of the multi-file window: per column and
// per loaded file the size, extremes, sum, mean, standard deviation, variance,
// skewness and kurtosis of a graph's data over the window of lines chosen on
// the panel, in one table "stat/<base>_Stats.txt" beside the data.
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"
#include "multifile/kernels/zupelbox_daskor_matrix.h"
#include "multifile/kernels/zupelbox_daskor_output.h"

namespace zupelbox {

// The statistics of one column over its window of lines.
struct DaskorColumnStats {
  int size = 0;  // number of values
  double min = 0, max = 0, sum = 0, mean = 0, adev = 0, sdev = 0, var = 0, skew = 0, curt = 0;
};

// Statistics of v[0..size): mean, deviations, variance (divisor size - 1),
// skewness and excess kurtosis as mathbox::moment gives them; min and max
// pass over values that are not numbers unless all are; no value gives size
// 0 and every other field not a number; one value gives a variance, standard
// deviation, skewness and kurtosis that are not numbers.
DaskorColumnStats daskor_column_stats(const double* v, int size);

// What the statistics panel asks: the window of lines and the graph.
struct StatsOptions {
  int wf1 = 0, wf = 0;  // first and last line of the window
  int inde = 0;         // graph 1 to 4 of tflow_fmatrix
};

// Writes "<jname>/stat/<base>_Stats.txt", base from fname2(1) (the first file
// names the table of all files); the folder "stat" is created when missing.
// For file i the window is its lines wf1 (at least 1) to min(wf, nlinef(i)) of
// the graph's data tflow_fmatrix(k, j, i, inde); Size is their number (0 when
// the window holds none of the file's lines). Layout:
//   " Statistics from line" I8 " to" I8, an empty line,
//   "File" I3 " " path, one line per file, then a free-form line of one blank
//   text; these lines carry no carriage return. Then per column j:
//   "Column : <title j>\r", the column heading line with "\r", per file the
//   row (I3,4X,I6,8(2X,E15.8)) with "\r" (Min, Max, Sum, Mean,
//   Standard_Deviation, Variance, Skewness, Kurtosis; NaN for values that are
//   not numbers), then "  \r". The titles are those of the last file
//   (gethead of every multfil(i) in turn). A folder or file that cannot be made is
//   reported on the console, nothing is written and the returned status names
//   it as failed; otherwise it names the table written.
// fmatrix is not read.
DaskorWritten stats_daskor(const DaskorTables& t, const DaskorFiles& files,
                           const rt::Array4<double>& tflow_fmatrix, const StatsOptions& o);

}  // namespace zupelbox
