// zupelbox: the "Operations" calculation of the multi-file window: an offset
// or a factor on the graph's X and/or Y column for one file or all, and the
// synchronisation of all files onto a reference along X (at the first
// crossing of a level) or along Y (at the onset line of the windowing).
#pragma once

#include <vector>

#include "core/array.h"
#include "multifile/kernels/zupelbox_daskor_matrix.h"

namespace zupelbox {

// Operation codes: positions in the graph's operation list.
enum DaskorOperation : int {
  offset_x = 1,   // "Offset X (Value,File#)": X + v
  offset_y = 2,   // "Offset Y (Value,File#)": Y + v
  offset_xy = 3,  // "Offset XY (Value,File#)": both
  factor_x = 4,   // "Factor X (Value,File#)": X * v
  factor_y = 5,   // "Factor Y (Value,File#)": Y * v
  factor_xy = 6,  // "Factor XY (Value,File#)": both
  sync_x = 7,     // "Sync X (Slope,Value)"
  sync_y = 8,     // "Sync Y (File#)"
};

// A file number typed as a real value: its integer part, truncated toward
// zero (2.9 gives 2, -0.7 gives 0); a value that is not finite or lies
// beyond any file count gives -1 (names no file).
int daskor_file_number(double v);

// What a synchronisation along X could not do, for the caller to tell.
struct OperationReport {
  bool reference_unreached = false;  // file 1 never reaches the level: no file moved
  std::vector<int> unmoved;          // files that never cross it: not moved
};

// What the graph row asks of Operations.
struct OperationOptions {
  int xaxis = 0, yaxis = 0;               // columns X and Y
  int wf1_m3 = 0;                         // onset line of the windowing (Sync Y)
  int wf_m3 = 0;                          // not used
  double d_bc1_m3 = 0.0;                  // value, slope or reference file of the operation
  double d_bc2_m3 = 0.0;                  // file number or level
  double d_bc3_m3 = 0.0, d_bc4_m3 = 0.0;  // not used
  int a_opera = 0;                        // the operation (DaskorOperation)
};

// Applies operation a_opera to files 1..multi_n of fmatrix (read only) into
// ofmatrix (same shape): first lines 1..nlinef(i) of every column are copied,
// then X = column xaxis and Y = column yaxis of the target files change:
// - codes 1-6: v = d_bc1_m3 on the files named by d_bc2_m3 (0: every file;
//   a number naming no loaded file: none);
// - code 7: s = d_bc1_m3, L = d_bc2_m3; file 1's X and Y are copied over
//   all lines of the matrix; the reference abscissa is the X of file 1's
//   first line with Y >= L (for both slopes); when s is exactly 1 (-1) every
//   file's X, file 1's included, is shifted on its lines 1..nlinef(i) so that
//   its first line with Y >= L (Y <= L) lies at the reference abscissa (with
//   s = 1 file 1 stays where it is); a file without such a line keeps its
//   copy, and none moves when file 1 never reaches L (a console line says
//   which, and the report when one is given);
// - code 8: every file but n = file number of d_bc1_m3 gets
//   Y(j) + Y(w, n) - Y(w, i), w = wf1_m3, so all curves pass through file n's
//   value at line w; a number naming no loaded file, or an onset line
//   outside the matrix, changes nothing (console line);
// - any other code: the copy.
// Results depend on fmatrix only. nc_m3 is not used. No result.
void gnuplot_operation(const DaskorTables& t, const OperationOptions& o, rt::Array3<double>& ofmatrix,
                       OperationReport* report = nullptr);

}  // namespace zupelbox
