// zupelbox: the export of a graph's calculation in the multi-file window: for
// every loaded file a table of all its loaded columns followed by the graph's
// computed x and y, named after the calculation ("<base>_adav.txt", ...).
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"
#include "multifile/kernels/zupelbox_daskor_fits.h"
#include "multifile/kernels/zupelbox_daskor_matrix.h"
#include "multifile/kernels/zupelbox_daskor_output.h"

namespace zupelbox {

// Calculation numbers of a graph (position in its calculation list).
enum DaskorMethod : int {
  daskor_not_used = 1,
  daskor_plot_xy = 2,
  daskor_plot_xyz = 3,
  daskor_adj_aver = 4,
  daskor_fitting = 5,
  daskor_interpolate = 6,
  daskor_derivate = 7,
  daskor_integrate = 8,
  daskor_fft_filter = 9,
  daskor_functions = 10,
  daskor_operations = 11,
};

// Display mode 1: each graph on the loaded data (Individual).
inline constexpr int daskor_individual = 1;

// What the graph asks of its export.
struct ExportOptions {
  int xaxis = 0, yaxis = 0;  // the graph's x and y columns
  int method = 0;            // the graph's calculation (DaskorMethod)
  int inde = 0;              // graph 1 to 4 of tflow_fmatrix
  int intfac = 0;            // interpolation samples
  int nflow = 0;             // display mode (daskor_individual, ...)
  int reglin = 0;            // Fitting: the graph's fit model as its list shows it
  const FitCurve* fit = nullptr;  // Fitting: the graph's fit of the data loaded now (none: not fitted)
};

// What an export did: the suffix of its tables and the tables written or not.
struct ExportResult {
  std::string extension = "*.txt";
  DaskorWritten status;
};

// True when the calculation has an export table (methods 4 to 8, 10, 11).
bool daskor_method_exports(int method);

// For every file i = 1 to multi_n writes "<jname>/<base><ext>" (base:
// daskor_base_name(fname2(i)); ext by method: 4 "_adav.txt", 5 "_fit.txt",
// 6 "_inter.txt", 7 "_deriv.txt", 8 "_integ.txt", 10 "_func.txt",
// 11 "_ope.txt") and returns ext with the tables written and failed; any
// other method writes nothing and returns "*.txt" (as does a refusal before
// the first file). The console shows " export file in <path>".
// Header line: the file's header (gethead of multfil(i)), two blanks, the x
// title "x_<kind>(<title of column xaxis>)", two blanks, the y title, "\r".
// Data lines k = 1 to nlinef(i): fmatrix(k, 1..nc_m3, i), then
// tflow_fmatrix(k, xaxis, i, inde) and tflow_fmatrix(k, yaxis, i, inde) as
// single-precision free-form values with " \r" at the end. For Interpolate in
// Individual mode (method 6, nflow 1) lines nlinef(i) + 1 to intfac follow,
// each the loaded values of line nlinef(i) beside the graph's x and y of line
// k. Lines that fmatrix or the graph matrix do not hold, and lines whose
// graph x or y is not finite (no derived value there), are not written. A
// file that cannot be written is reported on the console, skipped and listed
// among the failed tables.
// Fitting (method 5) writes the fitted curve at each line's X instead of the
// graph matrix: x = fmatrix(k, xaxis, i) and y = the fit's model with file
// i's own parameters at that x (fit_model_value); a line where the model has
// no value is left out and counted on the console. Nothing is written, with
// the reason in status.refusal (and on the console), when o.fit is none or
// holds another number of files, when its model or columns are not the
// graph's now (changed since the fit), or when the fit of a file failed.
ExportResult export_daskor(const DaskorTables& t, const DaskorFiles& files,
                           const rt::Array4<double>& tflow_fmatrix, const ExportOptions& o);

}  // namespace zupelbox
