// Figures of elastic quantities against direction and of simulated
// attenuation spectra: slowness surfaces of the three waves in the three
// sample planes, a polar plot of Young's and shear modulus, a line plot of the
// moduli and an anisotropy factor, and the spectra and grain sizes of a set of
// simulated grain-size distributions.
#pragma once

#include <string_view>

#include "plots/gnuplot_script.h"

namespace gnuplot {

// ./bin/gnu_scr/plotcalcul113.sh: slownesses (columns 5, 6, 7: P, S1, S2 in
// us/mm, radius 0..0.7) against the angle in column 1 (degrees) of the plane
// files dum1 (XZ), dum2 (XY), dum3 (YZ); png dum4, 1500 by 600. Runs it with
// rungplot3 and returns the runner's status.
int gnuconfig113(std::string_view dum1, std::string_view dum2, std::string_view dum3, std::string_view dum4);
// ./bin/gnu_scr/plotcalcul99.sh: Young's and shear modulus (columns 2, 3, GPa)
// of ./user/Vel_sing/Vel_HCP.txt against the angle (column 1, degrees) in
// polar wxt window 1; runs it with rungplot2.
int gnuconfig99();
// ./bin/gnu_scr/plotcalcul14.sh: column 3 against column 1 of namefile(1..3)
// (Young's modulus, shear modulus, anisotropy factor) in gnuplot's default
// window, then ./user/Vel_sing/Modulus.jpeg. Written, not run (run_ok).
int gnuconfig14(Names namefile);
// ./bin/gnu_scr/plotcalcul13.sh: "spectra (<p>).txt" and "grainsi (<p>).txt",
// p = 1..i (editbox::numfile labels), of ./Data/SIMUL/Distrib_atte/ in
// gnuplot's default window and again into
// ./Data/SIMUL/Distrib_atte/grainsize_spectrum.jpeg. i outside 1..999: an
// error line and run_not_written. Written, not run.
int gnuconfig13(int i);

}  // namespace gnuplot
