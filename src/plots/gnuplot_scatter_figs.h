// Figures of the ultrasonic scattering and grain-growth calculations of the
// console: normalised attenuation against normalised frequency, expected
// attenuation spectra of one or two grain sizes or of a size distribution,
// attenuation against grain size and over grain size and frequency, a
// simulated transformation and austenite grain growth (with an animated gif
// of the spectrum of every step).
//
// gnuconfig1, 2, 11 and 11bis run their own script (1 and 2 with rungplot3,
// 11 and 11bis with rungplot2) and return the runner's status; the others
// write the script and return run_ok (run_not_written when it cannot be
// written or an argument has no meaning), their caller running it. Grain
// diameters are in metres, frequencies in Hz; tables are the callers'.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/array.h"
#include "plots/gnuplot_script.h"

namespace gnuplot {

// ./bin/gnu_scr/plotcalcul1.sh: columns 2..5 of file1(2) against column 1 on
// log-log axes, jpeg "<file1(2)>.jpeg".
int gnuconfig1(Names file1);
// ./bin/gnu_scr/plotcalcul9.sh: ./Data/SIMUL/Numeric_sol/Long_waves_Attenuation.txt
// columns 2 and 3; window, then ./bin/gnu_scr/normatt_normfreq.jpeg.
int gnuconfig9();
// ./bin/gnu_scr/plotcalcul2.sh: column 3 of namefile(1) against column 1,
// titled with the diameter diagra; png "<namefile(1)>.png", 2000 by 750.
int gnuconfig2(double diagra, Names namefile);
// ./bin/gnu_scr/plotcalcul12.sh: columns 2..8 of namefile from point 29 on,
// log-log; window, then "<namefile>.jpeg".
int gnuconfig12(double diagra, std::string_view namefile);
// ./bin/gnu_scr/plotcalcul3.sh: namefile(1) (grain size, attenuation) at the
// frequency f; window, then ./bin/gnu_scr/att_vs_grainsize_<F3.0 MHz>MHz.jpeg.
int gnuconfig3(double f, Names namefile);
// ./bin/gnu_scr/plotcalcul4.sh: the points of namefile(1) (grain size,
// frequency, attenuation) coloured by attenuation; window, then
// ./bin/gnu_scr/att_surface.jpeg.
int gnuconfig4(Names namefile);
// ./bin/gnu_scr/plotcalcul10.sh: columns 2, 3 (grain sizes dg(1), dg(2),
// volume fractions fv, grains per m3 n) and 4 (bimodal mixture) of
// namefile(1); window, then "<namefile(1)>.jpeg". fn is not used.
int gnuconfig10(std::span<const double> dg, std::span<const double> fv, std::span<const double> fn,
                std::span<const double> n, Names namefile);
// ./bin/gnu_scr/plotcalcul7.sh: the four tables of ./Data/SIMUL/transg2a/ in
// a 2x2 window (waits for a key), then ./bin/gnu_scr/trasg2a.jpeg.
int gnuconfig7();
// ./bin/gnu_scr/plotcalcul8bis.sh: grain size and attenuation at five
// frequencies of ./Data/SIMUL/grngro/ in a window (waits for a key), then
// ./Data/SIMUL/grngro/grngro.jpeg.
int gnuconfig8bis();
// ./bin/gnu_scr/plotcalcul8.sh: the spectrum of every step p = 1..timeend,
// grngro_spectrum_name(p) (first line: the time of the step in s), in a window and as the
// frames of ./Data/SIMUL/grngro/attspectrum.gif. A missing file or one whose
// first line holds no number is named on the console and its step left out
// of both. timeend above 999 (no file name for it): an error line and
// run_not_written.
int gnuconfig8(int timeend);
// The spectrum file of grain-growth step p: "./Data/SIMUL/grngro/Attspectrum_("
// and the editbox::numfile label, cut to 35 characters up to step 99
// ("..._(7)", "..._(42"), whole from step 100 on ("..._(100).txt").
std::string grngro_spectrum_name(int p);
// ./bin/gnu_scr/plotcalcul11.sh: the three distribution tables namefile(2..4)
// (probability density, number density, volume fraction; from point 23 on)
// in a 500 by 600 window of three panels. dist 1 shows dg(1), sd(1) unscaled,
// 2 dg(1) and w(1) in um; norm(1,1..3) the sums shown. nmod is not used.
int gnuconfig11(std::span<const double> dg, std::span<const double> sd, std::span<const double> w, int dist,
                int nmod, const rt::Array2<double>& norm, Names namefile);
// ./bin/gnu_scr/plotcalcul11bis.sh: columns 2 (distribution) and 3
// (homogeneous grain size) of namefile(2) in gnuplot's default window.
int gnuconfig11bis(std::span<const double> dg, std::span<const double> sd, std::span<const double> w,
                   int dist, Names namefile);

}  // namespace gnuplot
