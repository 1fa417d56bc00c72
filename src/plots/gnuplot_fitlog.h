// Reader of gnuplot's fit log ("set fit logfile"): the fitted parameters
// with their errors and the residual statistics of every fit of one script
// run, found by their text and not by line numbers, so that the layout of the
// gnuplot in use (with or without "set fit quiet", with or without the
// statistics block) does not matter. A fit that gnuplot did not finish yields
// a failure status, never numbers.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gnuplot {

// One fitted parameter: "name = value +/- error" of the final set.
struct FitParameter {
  std::string name;
  double value = 0.0;
  double error = 0.0;  // asymptotic standard error; 0 where gnuplot gives none
};

// One finished fit of a log.
struct FitReport {
  std::vector<FitParameter> parameters;  // in the order of the log (the via list)
  int datapoints = 0;                    // number of points fitted
  int ndf = 0;                           // degrees of freedom (FIT_NDF)
  double wssr = 0.0;                     // final sum of squares of residuals
  double rms_residuals = 0.0;            // FIT_STDFIT = sqrt(WSSR/ndf)
  double variance_residuals = 0.0;       // reduced chi-square = WSSR/ndf
  // False when gnuplot wrote no statistics block (zero residuals, or as many
  // points as parameters): ndf is then the number of points less the number
  // of parameters, and the residual figures follow from WSSR (0 when ndf is 0).
  bool statistics_written = false;
  // False when the fit stopped at the iteration limit (FIT_MAXITER) instead
  // of converging; its parameters are still the final set gnuplot reports.
  bool converged = true;

  // The parameter of that name, or nullptr.
  const FitParameter* find(std::string_view name) const;
};

// What a fit log holds.
struct FitLog {
  // 0: the log holds at least one fit and every fit in it finished;
  // -1: no fit at all (file missing or empty, the script failed before its
  // first fit); k > 0: fit number k (1-based, in log order) did not finish
  // (gnuplot broke off, or its final set cannot be read); fits then holds
  // the k - 1 fits before it.
  int status = -1;
  std::string message;          // names the file and the fit that failed; empty when status is 0
  std::vector<FitReport> fits;  // the finished fits, in log order
};

// Reads the text of a fit log; label names the file in messages.
FitLog parse_fitlog(std::string_view text, std::string_view label);
// Reads a fit log file (a missing file gives status -1; it is not created).
FitLog read_fitlog(const std::filesystem::path& path);

// A straight line fitted as "intercept + slope*x": the first and the second
// parameter of a fit.
struct LineFit {
  double intercept = 0.0;
  double slope = 0.0;
};

// The lines of the first lines.size() fits of a log of consecutive
// straight-line fits (the lever-rule logs: the first fit's line, then the
// second's). Returns 0 and fills lines when the log holds that many finished
// fits of at least two parameters each, the first two finite. Otherwise
// lines are left unchanged and the result is -1 when the log holds no fit,
// or the number (1-based) of the first fit that is missing, unfinished, has
// fewer than two parameters or a first or second one that is NaN or
// infinite; the reason goes to *message when wanted.
[[nodiscard]] int read_line_fits(const std::filesystem::path& path, std::span<LineFit> lines,
                                 std::string* message = nullptr);
// The same over a log already read; label names its file in messages.
[[nodiscard]] int line_fits(const FitLog& log, std::string_view label, std::span<LineFit> lines,
                            std::string* message = nullptr);

}  // namespace gnuplot
