// zupelbox: the "Fitting" calculation of the multi-file window: one model of
// the seventeen-model catalogue (gnuplot::fit_models) fitted by gnuplot to
// every loaded file, the fitted curves sampled into a result matrix and the
// parameters of all files written to "fitting_parameters.txt".
#pragma once

#include <functional>
#include <string_view>

#include "core/array.h"
#include "core/scratch.h"
#include "multifile/kernels/zupelbox_daskor_matrix.h"

namespace zupelbox {

// Scratch files of one fit: gnuplot's log and the sampled curve.
inline const std::string daskor_fit_log = rt::scratch("tmp/temp_1.txt");
inline const std::string daskor_fit_table = rt::scratch("tmp/temp_2.txt");

// What the graph row asks of Fitting.
struct FitOptions {
  int xaxis = 0, yaxis = 0;                               // columns X and Y
  int wf1 = 0, wf = 0;                                    // first and last data line of the fit
  double d_c1 = 0.0, d_c2 = 0.0, d_c3 = 0.0, d_c4 = 0.0;  // initial values of a..d
  int reglin = 0;                                         // the model, 1 to 17
  int intfac = 0;                                         // samples of the fitted curve
  int countfit = 0;                                       // not used
  std::string_view jname;                                 // dataset folder of fitting_parameters.txt
  // Called after each file with the file's number and multi_n (none: no call).
  std::function<void(int file, int files)> progress = nullptr;
};

// The fit of every file, entry i for file i.
struct FitResults {
  rt::Fixed1<double, 10> d_a_v1, d_a_v2, d_a_v3, d_a_v4;          // parameters a..d
  rt::Fixed1<double, 10> d_a_ase1, d_a_ase2, d_a_ase3, d_a_ase4;  // their asymptotic standard errors
  rt::Fixed1<double, 10> d_a_pc1, d_a_pc2, d_a_pc3, d_a_pc4;      // |ase/v * 100|
  rt::Fixed1<double, 10> d_rcs, d_rms;                            // reduced chi-square, rms of the residuals
  rt::Fixed1<int, 10> i_ndf;                                      // points less parameters
  rt::Fixed1<int, 10> error2;                                     // 0 fitted, i when file i was not
  bool parameters_written = false;                                // fitting_parameters.txt written
};

// Fits model reglin (1..17) with the initial values d_c1..d_c4 (a..d) to
// Y = column yaxis against X = column xaxis of the data lines wf1..wf
// (counted from 1) of every file i = 1..multi_n, and samples the fitted curve
// at intfac points over the X range of lines 1..nlinef(i) (values that are
// not numbers passed over) into hfmatrix(j, xaxis, i), hfmatrix(j, yaxis, i),
// j = 1..intfac (hfmatrix holds at least intfac lines).
// Per file, on success: r.d_a_v1..d_a_vn(i) the parameters a..d of the
// model's n, d_a_ase1..n(i) their asymptotic standard errors, d_a_pc1..n(i)
// = |ase/v * 100|, i_ndf(i) points less parameters, d_rms(i) the rms of the
// residuals, d_rcs(i) the reduced chi-square, error2(i) = 0; the entries for
// k > n are 0. A fit that gnuplot does not finish, or whose curve or log
// cannot be read, gives error2(i) = i, a console line naming the file, and
// every result entry of the file 0: nothing of an earlier fit is left to be
// shown or written as this one's. Entries of files above multi_n keep what
// they held. The caller zeroes hfmatrix first.
// Writes <jname>/fitting_parameters.txt anew: the header
// " File# a  b  c  d  Err(a)  Err(b)  Err(c)  Err(d)", then one free-format
// line per file (fitted or not): i, a, b, c, d, Err(a)..Err(d) in single
// precision, complete or not at all. A blank jname writes no parameter file
// (console line); r.parameters_written tells whether the file was written.
// nc_m3 is not used.
void gnuplot_fitting(const DaskorTables& t, const FitOptions& o, rt::Array3<double>& hfmatrix, FitResults& r);

// The value at x of model reglin (1..17) of the catalogue with the
// parameters a, b, c, d, as the model's gnuplot line defines it (log is the
// natural logarithm); NaN for a model outside the catalogue. Where the line
// has no real value (the logarithm or a fractional power of a negative
// number, a division by zero) the result is not finite.
double fit_model_value(int reglin, double a, double b, double c, double d, double x);

// A graph's fit as its curve stands: the model, the columns it was fitted
// to, and the parameters a..d that the fit of each file i = 1..files gave
// (fitted(i) = 0: the fit of file i failed, it has no curve).
struct FitCurve {
  int reglin = 0, xaxis = 0, yaxis = 0, files = 0;
  rt::Fixed1<double, 10> a, b, c, d;
  rt::Fixed1<int, 10> fitted;
};

// The fit that gnuplot_fitting made with o and left in r, for files 1..files.
FitCurve fit_curve(const FitOptions& o, const FitResults& r, int files);

}  // namespace zupelbox
