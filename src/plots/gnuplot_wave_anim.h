// Views of one sensor measurement piece by piece: waveform, spectrum and
// cross-correlation windows, animated gifs with one frame per waveform (the
// frame of waveform i draws data set i - 1 of its file), the velocity against
// the model velocities of iron, smoothing of a column into a table, and
// several files in one window. Every procedure but gnuconfig46 runs its
// script with rungplot2 and closegplot and returns the runner's status;
// gnuconfig46 writes its script for the caller to run. Refused arguments
// give a ">> Error : ..." line and run_not_written. Name tables and
// per-waveform arrays are 1-based.
#pragma once

#include <string_view>

#include "plots/gnuplot_figure_kit.h"
#include "plots/gnuplot_script.h"

namespace gnuplot {

// ./bin/gnu_scr/plotcalcul46.sh (not run): gif "./<fil(5)>.gif", frames
// i = 1..nwf drawing column i + 1 against column 1 of fil(5).
int gnuconfig46(Names fil, int nwf);
// ./bin/gnu_scr/plotcalcul78.sh: gif "<fil(10)>.gif" (delay 2), frames for
// waveforms 1..nwf-4: filtered waveform of fil(6) and echo minima of
// fil(13), scaled by 2**-13; titled with fil(2), ti(i) (s), t(i) (C).
int gnuconfig78(Names fil, int nwf, Values t, Values ti);
// ./bin/gnu_scr/plotcalcul81.sh: gif "<fil(15)>.gif", the spectra of
// fil(15) with the maxima of fil(16), frames as gnuconfig78.
int gnuconfig81(Names fil, int nwf, Values t, Values ti);
// ./bin/gnu_scr/plotcalcul74.sh: gif
// ./Zupel/analysis/3D_spectrum/<fil(16)>/DataFitStochastic_<fil(2)>.gif
// (delay 8), frames for waveforms 1..nwf-1 of gname with the verdict of the
// fitted law (t in kelvin).
int gnuconfig74(Names fil, std::string_view gname, int nwf, Values t, Values ti, Values a, Values b,
                Values ad, Values bd, double cri, double ymin, double ymax);
// ./bin/gnu_scr/plotcalcul77.sh: gif ./test/illustration1.gif of data sets
// 1..19 of ./test/illust.txt.
int gnuconfig77();
// ./bin/gnu_scr/plotcalcul79.sh: waveform (columns 1:2 of fil).
int gnuconfig79(std::string_view fil);
// ./bin/gnu_scr/plotcalcul79b.sh: spectrum (columns 3:4 of fil).
int gnuconfig79b(std::string_view fil);
// ./bin/gnu_scr/plotcalcul82.sh: velocity of fil(17) (column 4, m/s, shown
// in mm/us) against temperature (column 3), titled fil(2).
int gnuconfig82(Names fil);
// ./bin/gnu_scr/plotcalcul84.sh: measured velocity of fil(4) (column 6
// against 2) over the model velocities of "<fil(8)>_Model.dat".
int gnuconfig84(Names fil);
// ./bin/gnu_scr/plotcalcul86.sh: column yaxis against xaxis of fil smoothed
// by method (unique, acsplines, csplines, bezier or sbezier; another is
// refused) into the table fname (removed first), then a window with the
// data and the smoothed curve.
int gnuconfig86(std::string_view fil, std::string_view fname, int xaxis, int yaxis, std::string_view method);
// ./bin/gnu_scr/plotcalcul85.sh: points a..b of columns xaxis:yaxis of the
// n files fil2 (k = 0) or fil3 (k = 1), keyed fil1(j), axes labelled
// c(xaxis) and c(yaxis). n < 1 or k other than 0 and 1 is refused.
int gnuconfig85(Names fil1, Names fil2, Names fil3, int n, Names c, int xaxis, int yaxis, int k, int a,
                int b);
// ./bin/gnu_scr/plotcalcul89.sh: waveform fil(2) with the points of fil(3)
// and four gates lb(i)..hb(i) (us), titled fil(1).
int gnuconfig89(Names fil, Values lb, Values hb);
// ./bin/gnu_scr/plotcalcul90.sh: cross-correlation fil(8), titled fil(1).
int gnuconfig90(Names fil);
// ./bin/gnu_scr/plotcalcul91.sh: spectrum fil(12) with the points of fil(14),
// titled fil(1).
int gnuconfig91(Names fil);
// ./bin/gnu_scr/plotcalcul47.sh: time (column 1) and temperature (column 2)
// of the trigger file fil against the waveform number, from point 2 on.
int gnuconfig47(std::string_view fil);

// The overlay of several files in one window shared with the report
// figures: script path, files(1..n) drawn as lines of columns xaxis:yaxis
// keyed keys(j); with every_points, only points a..b of each file. Refuses
// n < 1, k not 0/1 and columns beyond c or their fields.
int files_overlay(std::string_view path, Names keys, Names fil2, Names fil3, int n, Names c, int xaxis,
                  int yaxis, int k, bool every_points, int a, int b);

}  // namespace gnuplot
