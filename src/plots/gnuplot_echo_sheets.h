// Several views of one sensor measurement on one figure: the echo sheet of a
// waveform (waveform with its echo gates, spectrum, echo spectra and the
// attenuation between echoes), numbered A-scan images, the echo sheet with
// log-normal fits of the echo spectra, waveform and spectrum side by side,
// and colour maps of the spectral amplitude. gnuconfig44bis, gnuconfig75 and
// gnuconfig49 run their scripts with rungplot2 and closegplot and return the
// last runner status; gnuconfig45, gnuconfig44 and gnuconfig50 write their
// script for the caller to run and return run_ok (run_not_written when the
// script cannot be written or the arguments are refused). Name tables and
// arrays are 1-based.
#pragma once

#include <string>

#include "plots/gnuplot_figure_kit.h"
#include "plots/gnuplot_script.h"

namespace gnuplot {

// Name of the numbered image of a png series: "<gap>.png" with all the
// digits of gap.
std::string numbered_png(int gap);

// ./bin/gnu_scr/plotcalcul44bis.sh: the echo sheet of waveform wfn (time ti
// in s, temperature t in C, velocity vel in m/s, C33 in Pa) from fil7(3),
// fil7(4), fil7(6), fil7(7), fil6(8), fil6(9), fil5(1..3), fil5(10), gates
// lb(i)..rb(i), i = 1..3 (us), titled fil7(12). s = 0: a window, then the
// spectrum (./bin/gnu_scr/plotcalcul44c.sh) and the waveform
// (./bin/gnu_scr/plotcalcul44b.sh) alone in two more windows; s = 1: gap is
// advanced by one and the sheet goes to the 1500 x 1200 image
// numbered_png(gap); another s: gnuplot's default terminal. fl and ei are not
// used.
int gnuconfig44bis(double ti, double t, Names fil7, Names fil5, Names fil6, Values lb, Values rb, double fl,
                   int wfn, int s, int& gap, double vel, double c33, double ei);
// ./bin/gnu_scr/plotcalcul75.sh: the waveform panel of the sheet as the image
// numbered_png(gap) (gap unchanged). s, fl, vel, c33 and ei are not used.
int gnuconfig75(double ti, double t, Names fil7, Names fil5, Names fil6, Values lb, Values rb, double fl,
                int wfn, int s, int gap, double vel, double c33, double ei);
// ./bin/gnu_scr/plotcalcul49.sh: amplitude (dB, column 4 of fil(14)) over
// time (column 1) and frequency (column 3, Hz), window 1400 x 700.
int gnuconfig49(Names fil);
// ./bin/gnu_scr/plotcalcul45.sh (not run): the echo sheet with log-normal
// fits of the echo spectra fil2(1..3) and their attenuation curves, first
// into "./<fil(4)>.ps" with the fit log "./<fil(4)>_fitlog.txt" (removed
// here, since gnuplot appends to it), then in an 800 x 800 window. Gates
// lb(i)..rb(i), i = 1..3; r (the entries of lb and rb) must be at least 3.
int gnuconfig45(Names fil, Names fil2, Values lb, Values rb, int r);
// ./bin/gnu_scr/plotcalcul44.sh (not run): waveform fil(5) and spectrum
// fil(4) with its points fil(6), fil(7) side by side, window 1100 x 500.
int gnuconfig44(Names fil);
// ./bin/gnu_scr/plotcalcul50.sh (not run): the amplitude of fil(7) over time
// and frequency, and over temperature and frequency, window 700 x 600.
int gnuconfig50(Names fil);

}  // namespace gnuplot
