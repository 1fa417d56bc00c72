// Fits of the LIBS calibration kit: the two calibration laws (content in wt%
// as a function of the Al/Zn and Fe/Zn intensity ratios), the straight
// calibration lines in the other direction with their residuals and error
// band, and the quadratic backgrounds of one shot's spectrum. gnuplot fits
// and prints its results to a file that the procedure reads back; each
// result file is removed before its script runs, so that a failed run never
// leaves an earlier result to be read as new.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace gnuplot {

// Result file of the calibration lines and of the background fits (folder
// user/libs of the installation).
inline constexpr std::string_view libs_calib_fit = "./user/libs/calib_fit.txt";
inline constexpr std::string_view libs_bgrd_fit = "./user/libs/bgrd_fit.txt";

// ./bin/gnu_scr/plotcalculLibsCali.sh: fits the Al law to columns 1:2 (ratio,
// content) of calibname_al and the Fe law to those of calibname_fe, each
// linear (choice 1: y = intercept + slope x) or a power law (choice 2:
// y = intercept x^slope) as sel_al and sel_fe choose, prints the four
// coefficients into fit_values and reads them back. Returns run_ok with the
// coefficients set; otherwise they are unchanged and the status is
// run_not_written (a choice other than 1 or 2: nothing run), gnuplot's
// status, or run_no_result (the result file missing or short), each with a
// console line.
[[nodiscard]] int gnuconfiglibscalib(double& cali_al_intercept, double& cali_al_slope,
                                     double& cali_fe_intercept, double& cali_fe_slope,
                                     std::string_view calibname_al, std::string_view calibname_fe, int sel_al,
                                     int sel_fe, std::string_view fit_values);

// Reads the reference samples of an allsample table: line 1 a header, then
// one line of six finite numbers for each of the n samples (Al ratio, its
// error, Al content, Fe ratio, its error, Fe content; a line's numbers are
// never taken from the next one). "" when read, else a message naming the
// file and the sample's line ("<file> : reference table missing or empty",
// "<file> : reference sample <i> (line <k>) does not hold six numbers"),
// samples then left as they were.
[[nodiscard]] std::string read_reference_samples(std::string_view text, std::string_view file, int n,
                                                 std::vector<std::array<double, 6>>& samples);

// Calibration lines ratio = m content + b of number_of_reference (1 to 6)
// reference samples: ./bin/gnu_scr/gnu_error_libs1.sh fits the Al line to
// allsample2 (columns 3:1) and the Fe line to allsample (6:4) and prints
// m_al, b_al, m_fe, b_fe into user/libs/calib_fit.txt; the reference lines of
// allsample2 (header line, then Al ratio, its error, Al content, Fe ratio,
// its error, Fe content) give the residuals, written with the lines to
// allsample_error (18 numbers per sample) and their spread to allsample3;
// ./bin/gnu_scr/gnu_error_libs2.sh draws <foldername>calib_plot_all.png, the
// lines with the band between the smallest and largest residual. Returns
// run_ok; run_not_written for a count outside 1..6; gnuplot's status;
// run_no_result when the fit result or the reference table cannot be read
// (nothing written after it), each with a console line.
[[nodiscard]] int gnu_error_libs(std::string_view foldername, std::string_view allsample,
                                 std::string_view allsample_error, std::string_view allsample2,
                                 std::string_view allsample3, int number_of_reference);

// ./bin/gnu_scr/plotcalculbgd.sh: fits y = a1 + b1 x + c1 x^2 to the counts in
// thousands of blocks 0 to 3 of fitbgd_file_libs and prints one line per
// block "a1 b1 c1 a1_err b1_err c1_err" into user/libs/bgrd_fit.txt. Returns
// the runner's status.
[[nodiscard]] int gnu_fit_background(std::string_view fitbgd_file_libs);

}  // namespace gnuplot
