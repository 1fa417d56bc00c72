// zupelbox: the exclusion export of the multi-file window: for every loaded
// file, the lines of a graph's data whose x and y lie inside the graph's
// current axis ranges, written beside the data as "<base>_exclu.txt".
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"
#include "multifile/kernels/zupelbox_daskor_matrix.h"
#include "multifile/kernels/zupelbox_daskor_output.h"

namespace zupelbox {

// What the graph asks of the exclusion export: its axis ranges as drawn,
// its x and y columns and the graph number.
struct ExcluOptions {
  std::string_view c_xmin, c_xmax, c_ymin, c_ymax;
  int xaxis = 0, yaxis = 0;
  int inde = 0;  // graph 1 to 4 of tflow_fmatrix
};

// Writes "<jname>/<base>_exclu.txt" for every file i = 1 to multi_n (base:
// the file's name fname2(i) through daskor_base_name): the file's header line
// (gethead of multfil(i)) as a free-form line ended by "\r", then every line k =
// 1 to nlinef(i) of the graph's data tflow_fmatrix(k, 1..nc_m3, i, inde) whose
// x = column xaxis and y = column yaxis satisfy xmin <= x <= xmax and
// ymin <= y <= ymax (bounds included, a value that is not a number fails),
// as a free-form data line of single-precision values. Lines beyond the
// graph matrix's line extent are not there to be written.
// The bounds are the range texts of the graph, each one finite number (as
// the axis drawing leaves them, e.g. "    12.500" or "0.12500E+05"). A text
// that is not ("1,5", "nan", "1e400") writes nothing: the status's refusal
// names the bound and the text, and so does a console line with the graph.
// fmatrix is not read. A file that cannot be written is reported on the
// console and skipped. Returns the tables written and those that could not
// be.
DaskorWritten exclu_daskor(const DaskorTables& t, const DaskorFiles& files,
                           const rt::Array4<double>& tflow_fmatrix, const ExcluOptions& o);

}  // namespace zupelbox
