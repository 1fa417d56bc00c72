// The fit step of the analysis of one waveform: a gnuplot script that fits a
// Gaussian to the cross-correlation peak (the time of flight), optionally the
// exponential decay in frequency of the two gate spectra with their spline
// tables for display, and the attenuation law a + b*f**3 to the attenuation
// spectrum per millimetre of path; then the printed results read back into
// the waveform's state.
//
// Files: the script ./bin/gnu_scr/plotcalcul92z.sh; the data table
// fit_file(6) (five columns per row: frequency MHz, first and second
// amplitude spectrum, time of a correlation-peak sample in us, correlation
// level; the first n8 rows hold the analysis band, the first n6 rows the peak
// samples); the print files fit_file(5) (three lines: first spectrum
// "a4 w4 xc4", second spectrum "a5 w5 xc5", peak "aa ww xxc err(xxc)") and
// fit_file(8) ("a b err(a) err(b)"); the spline tables
// ./bin/tmp/tmp_ampspec1.txt and ./bin/tmp/tmp_ampspec2.txt. The print files
// and the spline tables are removed before the run, so that a fit that fails
// gives its not-a-number (or 0) results, never the previous waveform's.
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"
#include "core/scratch.h"

namespace gnuplot {

using FitFiles = rt::Fixed1<std::string, 20>;
using Triple = rt::Fixed1<double, 3>;

inline const std::string waveform_fit_script = rt::scratch("gnu_scr/plotcalcul92z.sh");
inline const std::string ampspec1_table = rt::scratch("tmp/tmp_ampspec1.txt");
inline const std::string ampspec2_table = rt::scratch("tmp/tmp_ampspec2.txt");

// Fit script of waveform wf (1..nwf), arguments in the order of the analysis
// window's call; out5, out1, out2, fa, vel, kolva_direc, lcut_2 and dspec0
// are not used, harm is always 1 (no spectrum-shape fit).
//
// In: fcut and hcut(wf) the band of the decay fits (MHz); thick(wf) in m;
// n3 the FFT length (amprat has n3/2 + 1 lines); n8 the band rows of the
// table (0: no fits, all results zero); n6 the peak samples; imet 1 (path
// 2*thick) or 2 (path 2*echo*thick) selects the attenuation fit; dfit the
// start amplitude of the decay fits; i_fit9 1 fits the two decays;
// max_amp_rat the gain normalisation of the spectral ratio (0: no
// attenuation fit); gfunc the gain of the second spectrum; gain_b the
// correction added to b. gxc (in and out): start value of the peak centre,
// raised to 0.001 when its magnitude is below 0.001.
//
// Out: delay(wf) and delay_err(wf) the fitted peak centre and its error (us);
// a(1), a(2) the peak height and width; w and x the values printed for the
// two spectra (amplitude, decay constant, 10); y(1), y(2) the law's a and b;
// bp(wf) = b, bp_c(wf) = b + gain_b, bp_err(wf) the error of b; sout1 and
// sout2 (100 x 2: frequency, amplitude) the spline tables, 0 where a table
// gives no row; de1, de2, de4, dec and p3(wf, 1:3) not-a-number. When the
// peak line cannot be read, a(1:2), delay(wf), w, x, amprat(1..n3/2 + 1) and
// all of gaux are not-a-number (delay_err(wf) keeps its value); when the
// attenuation line cannot be read, y(1), y(2), bp(wf), bp_c(wf) and
// bp_err(wf) are not-a-number.
//
// With the decay fits on and fewer than six peak samples, the script fits
// both decays and prints the start values of the peak ("aa ww xxc 0"), so
// that the print file always holds this waveform's three lines.
void gnuconfig92z(const FitFiles& fit_file, rt::Array1<double>& out5, double fcut,
                  const rt::Array1<double>& hcut, int harm, int wf, int nwf, rt::Array1<double>& de1,
                  rt::Array1<double>& de2, rt::Array1<double>& de4, rt::Array2<double>& p3,
                  const rt::Array1<double>& thick, rt::Array1<double>& dec, int n3, rt::Array1<double>& out1,
                  rt::Array1<double>& out2, int n8, int n6, rt::Array1<double>& delay, Triple& w, Triple& x,
                  rt::Array1<double>& gaux, Triple& a, rt::Array1<double>& fa, rt::Array1<double>& amprat,
                  Triple& y, int imet, int echo, rt::Array1<double>& vel, double& gxc, rt::Array1<double>& bp,
                  rt::Array1<double>& bp_c, std::string_view kolva_direc, double dfit,
                  rt::Array2<double>& sout1, rt::Array2<double>& sout2, rt::Array1<double>& bp_err,
                  rt::Array1<double>& delay_err, rt::Array1<double>& lcut_2, int i_fit9, double max_amp_rat,
                  double gfunc, double gain_b, double dspec0);

}  // namespace gnuplot
