// The catalogue of seventeen fit models of the multi-file window's Fitting
// calculation, and the script that fits one of them to a window of rows of
// "./bin/tmp/temp.txt", logs the fit and samples the fitted curve.
#pragma once

#include <span>
#include <string_view>

#include "plots/gnuplot_script.h"

namespace gnuplot {

// One model of the catalogue. Parameters are a, b, c, d; their initial values
// come from the window's four parameter fields (a from the first, ...).
struct FitModel {
  std::string_view list_text;      // text of the model list, e.g. "Parabola (3)"
  int parameters;                  // number of fitted parameters
  std::string_view function_line;  // gnuplot definition of y(x), exactly as written
  std::string_view init_order;     // letters of the initial-value lines, in written order
  std::string_view via;            // "via" list, exactly as written (ends with a blank)
};

// The catalogue; element reglin - 1 is model reglin (1 to 17).
std::span<const FitModel> fit_models();

// Writes ./bin/gnu_scr/plotcalcul94.sh, which fits model reglin to rows wf1
// to wf (counted from 1) of columns xaxis:yaxis of ./bin/tmp/temp.txt, with
// the initial values d_c1..d_c4 for a..d, logs the fit to outputname(1) and
// samples the fitted curve at intfac points over [xmin, xmax] into the table
// outputname(2); removes both result files, runs the script with rungplot3
// and calls closegplot. Returns the runner's status; a model number outside
// 1 to 17 writes an empty script, runs nothing and returns run_not_written.
// The fit is read back with read_fitlog, the curve with read_table.
// The same script for a data file, fit log and table of the caller's
// (written as file literals) into s, to be run by the caller; the log and
// the table are removed first. False, with nothing composed, for a model
// outside the catalogue.
bool fit_script94(Script& s, std::string_view data, std::string_view log, std::string_view table, int xaxis,
                  int yaxis, int wf1, int wf, double d_c1, double d_c2, double d_c3, double d_c4, int reglin,
                  int intfac, double xmin, double xmax);
[[nodiscard]] int gnuconfig94(Names outputname, int xaxis, int yaxis, int wf1, int wf, double d_c1,
                              double d_c2, double d_c3, double d_c4, int reglin, int intfac, double xmin,
                              double xmax);

}  // namespace gnuplot
