// Attenuation-spectrum fit figures: animations with one frame per waveform
// (the measured attenuation spectrum as points, the fitted law as a line,
// frames marked ACCEPTED or REJECTED from the relative errors of the law's
// parameters), the law parameters with their error bands against time or
// temperature, and the attenuation overview of one measurement. Each script
// is run with rungplot2 and closegplot before the next is written; the
// procedures return the status of their last run (run_not_written when
// nothing was written). Name tables and per-waveform arrays are 1-based.
#pragma once

#include <string>
#include <string_view>

#include "plots/gnuplot_figure_kit.h"
#include "plots/gnuplot_script.h"

namespace gnuplot {

// Verdict of the law fitted to waveform i: accepted when b > 0,
// bd/b < cri and ad/a < cri (quotients with their signs; a NaN rejects).
bool fit_accepted(double a, double b, double ad, double bd, double cri);

// How a frame's key entry ends and whether a verdict is drawn.
enum class FrameKind {
  plain,         // "WF    i t=...s T=...C " as open circles
  verdict,       // "... C , ACCEPTED" (open circles) or "... C , REJECTED" (crosses, colour 3)
  bare_verdict,  // "... C " when accepted, "... C , REJECTED" when rejected
};

// One animation frame: the plot command drawing data set i - 1 of gname
// (columns 1:2 measured, 1:3 fitted) with the key entry naming waveform i,
// its time ti (s) and temperature t (K, shown as t - 273 C).
std::string fit_frame(std::string_view gname, int i, double ti, double t, FrameKind kind, bool accepted);

// ./bin/gnu_scr/plotcalcul72.sh: gif
// ./Zupel/analysis/3D_spectrum/<fil(16)>/DataFitTEVRO_<fil(17)>.gif, frames
// for waveforms 1..nwf-1 with verdicts, y range ymin..ymax.
int gnuconfig72(Names fil, std::string_view gname, int nwf, Values t, Values ti, Values a, Values b,
                Values ad, Values bd, double cri, double ymin, double ymax);
// ./bin/gnu_scr/plotcalcul72b.sh: the same as DataFitHALVORN_<fil(17)>.gif.
int gnuconfig72b(Names fil, std::string_view gname, int nwf, Values t, Values ti, Values a, Values b,
                 Values ad, Values bd, double cri, double ymin, double ymax);
// ./bin/gnu_scr/plotcalcul72.sh: DataFitEmpirical_<fil(17)>.gif, no verdict
// and no y range (a, b, ad, bd, cri, ymin, ymax are not used).
int gnuconfig73(Names fil, std::string_view gname, int nwf, Values t, Values ti, Values a, Values b,
                Values ad, Values bd, double cri, double ymin, double ymax);

// Parameter plots of the table fname(3) (columns 2 time, 3 temperature, 4 a,
// 5 b, 6 and 7 their errors, 8 grain size or exponent, 9 its error): the
// console question time (1) or temperature (2), then three windows (a, b,
// grain size). Another answer, or none, writes nothing and returns
// run_not_written.
// Law "EMPIRICAL": ./bin/gnu_scr/plotcalcul70a.sh, 70b.sh, 70d.sh.
int gnuconfig70(Names fil, Names fname);
// Law "Austenite2": ./bin/gnu_scr/plotcalcul69a.sh, 69b.sh, 69c.sh.
int gnuconfig69(Names fil, Names fname);
// Law a + b*f^2: ./bin/gnu_scr/plotcalcul71a.sh, 71b.sh, 71c.sh.
int gnuconfig71(Names fil, Names fname);
// Law a + b*f**n (third figure the exponent n): the scripts of gnuconfig70.
int gnuconfig70b(Names fil, Names fname);

// ./bin/gnu_scr/plotcalcul68b.sh: mean attenuation of fil(7) (column 12
// against 3) with its standard-deviation band (column 13); then
// ./bin/gnu_scr/plotcalcul68.sh: the attenuation at the four frequencies ff
// (Hz; columns 5, 7, 9, 11). Unless dsi is 0 or 2, both also draw the
// dilation curve of fil(15) (column 4 against 1) on a second axis 0..1.
int gnuconfig68(Names fil, Values ff, int dsi);

}  // namespace gnuplot
