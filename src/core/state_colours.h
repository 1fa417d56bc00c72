// Colours of both analysis windows: the widget kit's colour indices for
// backgrounds and curves, the RGB palette of the curves, the point types and
// gnuplot colour codes of the scan report plots, the marker symbols and
// colour names of the loaded files. Every variable starts zero or empty.
#pragma once

#include <string>

#include "core/array.h"

namespace state_variables {

// Colour indices of the widget kit's colour table.
inline int nclr_background = 0, nclr_background1 = 0, nclr_grey2 = 0, nclr_grey = 0, nclr_green = 0,
           nclr_red = 0, nclr_yellow = 0, nclr_black = 0, nclr_black1 = 0, nclr_white = 0;

// Curve palette: red, green and blue fractions (0 to 1) of curve colour i.
inline rt::Fixed1<double, 20> pr, pg, pb;

// Scan report plots: gnuplot point type and colour code ("\"#RRGGBB\"", [9]).
inline rt::Fixed1<int, 10> pt_ind;
inline rt::Fixed1<std::string, 10> col_ind;

// Per loaded file: the kit's marker symbol and a colour name ([255]).
inline rt::Fixed1<int, 10> point_aspect;
inline rt::Fixed1<std::string, 10> colorcode;

}  // namespace state_variables
