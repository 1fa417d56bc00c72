// Report figures of one sensor measurement: grain size with its deviation
// bands or error bars over the shaded phase domains of the heat cycle,
// grain size with velocity, bandwidth, attenuation and grain-size spectra,
// overlays of several files, velocity against the model velocities of iron,
// elastic moduli, density, P-wave modulus, fraction transformed and
// temperature profiles. Each writes its script(s), runs each with rungplot2
// and closegplot and returns the status of the last run; run_not_written
// when nothing was written (the console question got no answer or
// "3 - No plot", or arguments were refused with a ">> Error : ..." line).
// Figures that also write an image name it on the console once it exists.
//
// fil is the table of 20 names of one measurement (fil(k) is fil[k - 1]):
// fil(1) folder, fil(2) name, fil(4) "IN_", fil(5) "GS_", fil(6) "GS_SF_",
// fil(7) "SP_", fil(8) "VTH_" stem of the model tables, fil(9) "GSLN_",
// fil(10) "BW_", fil(11) simulator base name, fil(12) simulator record,
// fil(15) "Fraction_GI_", fil(16) analysis folder, fil(20)
// "ElasticConstant_". Boundaries tg are in kelvin (shown as tg - 273 C),
// tig in seconds.
#pragma once

#include <string>
#include <string_view>

#include "plots/gnuplot_dilatation.h"
#include "plots/gnuplot_figure_kit.h"
#include "plots/gnuplot_script.h"

namespace gnuplot {

// Grain size of "GS_" with its bands (i = 0) or of "GSLN_" with error bars
// (i = 1) over the ferrite, transformation and austenite domains of four
// boundaries; ./bin/gnu_scr/plotcalcul34.sh, image under
// ./Zupel/analysis/Figures/<fil(16)>/.
int gnuconfig34(Names fil, Values tg, Values tig, int i);
// The same with two boundaries, image under ./<fil(1)>/analysis/Figures/.
int gnuconfig15a(Names fil, Values tg, Values tig, int i);
// Smoothed grain size of "GS_SF_" (smoothing factor sf in the title), four
// boundaries; ./bin/gnu_scr/plotcalcul35.sh, image under
// ./Zupel/analysis/Figures/<fil(16)>/.
int gnuconfig35(Names fil, Values tg, Values tig, int sf);
// The same with two boundaries, image under ./<fil(1)>/analysis/Figures/.
int gnuconfig15f(Names fil, Values tg, Values tig, int sf);
// Grain size and velocity; ./bin/gnu_scr/plotcalcul36.sh, image under
// ./Zupel/analysis/Figures/<fil(16)>/. tg and tig are not used.
int gnuconfig36(Names fil, Values tg, Values tig);
// The same from the thermocouple layout of "IN_" (velocity column 13 against
// time column 8 or thermocouple column tc); ./bin/gnu_scr/plotcalcul15b.sh,
// image under ./<fil(1)>/analysis/Figures/.
int gnuconfig15b(Names fil, Values tg, Values tig, int tc);

// Bandwidth with its frequency bounds against time (window only);
// ./bin/gnu_scr/plotcalcul33.sh.
int gnuconfig33(Names fil);
// Bandwidth against time or temperature, window then image;
// ./bin/gnu_scr/plotcalcul15g.sh.
int gnuconfig15g(Names fil);
// Attenuation spectrum of "SP_" as a coloured point cloud, window then image
// (se = 1: under ./Zupel/analysis/Figures/<fil(16)>/, else under
// ./<fil(1)>/analysis/Figures/); ./bin/gnu_scr/plotcalcul15c.sh.
int gnuconfig15c(Names fil, int se);
// Grain-size spectrum of "SP_", likewise.
int gnuconfig15d(Names fil, int se);
// One spectrum table fil1 (frequency column 4, value column 5) as a point
// cloud against time (s = 1, "Amplitude Reference", column 3) or temperature
// (s = 2, "Amplitude Waveform", column 2); ./bin/gnu_scr/plotcalcul16.sh. The
// ratio (s = 3) and attenuation (s = 4) tables have no columns of their own
// in this layout and are refused, as is any other s.
int gnuconfig17(std::string_view fil1, int s);
// Column yaxis against xaxis of the files fil2 (k = 0) or fil3 (k = 1),
// 1..n, keyed fil1(j); ./bin/gnu_scr/plotcalcul16.sh.
int gnuconfig16(Names fil1, Names fil2, Names fil3, int n, Names c, int xaxis, int yaxis, int k);

// Velocity of "IN_" against the model velocities of "<fil(8)>_Model.dat"
// (./bin/gnu_scr/plotcalcul32e.sh), then the velocities of the two thickness
// corrections (./bin/gnu_scr/plotcalcul32f.sh); against temperature (32) or
// time (32b).
int gnuconfig32(Names fil);
int gnuconfig32b(Names fil);
// Elastic moduli of fil(20) (./bin/gnu_scr/plotcalcul32a.sh), density of
// "<fil(8)>_Exp_thick.dat" (./bin/gnu_scr/plotcalcul32c.sh), P-wave modulus
// against its model bounds (./bin/gnu_scr/plotcalcul32d.sh); against
// temperature (32c) or time (32d).
int gnuconfig32c(Names fil);
int gnuconfig32d(Names fil);
// Fraction transformed of fil(15) (./bin/gnu_scr/plotcalcul32b.sh) against
// temperature (32e) or time (32f).
int gnuconfig32e(Names fil);
int gnuconfig32f(Names fil);
// Measured velocity and velocity from the delay against thermocouple tc,
// window then ./<fil(1)>/analysis/Figures/Velocity_<fil(2)>.jpeg;
// ./bin/gnu_scr/plotcalcul15e.sh.
int gnuconfig15e(Names fil, int tc);
// Rate of temperature change of
// ./Zupel/analysis/Gle_input/<fil(16)>/DT_<fil(2)>
// (./bin/gnu_scr/plotcalcul30b.sh), then the simulator thermocouple tc
// (columns par(12) and par(7 + tc) of fil(12)) beside the temperature of
// "IN_" (./bin/gnu_scr/plotcalcul30.sh).
int gnuconfig30(Names fil, Columns par, int tc);
// Temperature of thermocouple tc of "IN_" against its time (column 8),
// window then ./<fil(1)>/analysis/Figures/Tprofile_IN_<fil(2)>_Tprofile.jpeg;
// ./bin/gnu_scr/plotcalcul15.sh.
int gnuconfig15(Names fil, int tc);

// The velocity figure shared by the report and the console views: measured
// velocity of the table measured (column 6) and the model velocities of the
// table model over the x column x (1 time, 2 temperature), titled name.
void velocity_models(Script& sc, std::string_view name, const std::string& model, const std::string& measured,
                     int x);

}  // namespace gnuplot
