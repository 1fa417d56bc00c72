// The two result maps of the waveform spectrum tool: attenuation and
// velocity over the plane of a frequency band's lowest and highest
// frequency, as 330 x 450 png images beside the data.
#pragma once

#include <string_view>

namespace gnuplot {

// ./bin/gnu_scr/gnu_gorlex.sh: reads "<vname1>.gorlex" (column 1 turned into
// the lowest frequency 23.29*exp(-c1/0.26)+2.63 MHz, column 2 the highest
// frequency, 3 velocity, 4 attenuation; "NaN" values are skipped) and writes
// "<vname1>att.png" (colour range zmin_att..zmax_att) and "<vname1>vel.png"
// (zmin_vel..zmax_vel). Runs it with rungplot3 and closegplot and returns
// the runner's status.
int gnu_gorlex(std::string_view vname1, double zmin_vel, double zmax_vel, double zmin_att, double zmax_att);

}  // namespace gnuplot
