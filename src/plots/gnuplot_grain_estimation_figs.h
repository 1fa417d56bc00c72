// Figures of the grain-size estimation and of the C-scan tables: the
// three-panel result of the grain-size estimation dialog (measured
// attenuation spectrum; normalised attenuation against normalised frequency
// with the two model curves and the measured points at the two estimated
// grain sizes; residuals of both models against grain size), the fourteen
// maps of a C-scan table, and a density map of normalised attenuation.
// Texts are used with trailing blanks removed. Each procedure writes its
// script under ./bin/gnu_scr/, runs it with rungplot3 and closegplot and
// returns the runner's status (run_not_written when an image path longer
// than 255 characters was refused with a message and nothing was run).
#pragma once

#include <string>
#include <string_view>

namespace gnuplot {

// ./bin/gnu_scr/plotcalcul100.sh: png figure_pre1 = fname + ".png" (980 by
// 370; set in every case). Tables: fname the accepted points of the
// attenuation spectrum and ./bin/tmp/Att_exp_temp.txt the rejected ones
// (frequency MHz, attenuation dB/mm, error); c_expat13 the calibrated
// normalised attenuation with its bounds (x, y, low, high); c_expat12 the
// calibrated curve and c_expat9 the Stanke-Kino curve (x, y); c_expat11 and
// c_expat15 the measured normalised attenuation at the Stanke-Kino and at the
// calibrated grain size (x, y, error); c_expat10 and c_expat14 the mean square
// residuals against grain size in um. d_res, d_res2: the two grain sizes in m
// (shown in um truncated toward zero); res, res2: their residuals.
// ope_system 1 (Windows) activates the encoding lines and titles the
// calibrated points "Vemrod-fem"; 2 (Linux) "Vemrod_fem"; another value
// writes an empty script.
[[nodiscard]] int gnuconfig100(std::string_view fname, std::string& figure_pre1, std::string_view c_expat9,
                               std::string_view c_expat10, std::string_view c_expat11,
                               std::string_view c_expat12, std::string_view c_expat13,
                               std::string_view c_expat14, std::string_view c_expat15, double d_res,
                               double res, double d_res2, double res2, int ope_system);

// ./bin/gnu_scr/plotcalcul101.sh: fourteen png maps of 6500 by 3000 of the
// C-scan table cscan_file (columns 1 X mm, 2 Y mm, 3 temperature, 4-7
// attenuations 1-4, 8 velocity, 9 signal to noise, 10-16 the standard
// deviations of 3-9), each quantity as "<cscan_file>_<name>.png" (average,
// coloured squares) and "<cscan_file>_<name>_err.png" (deviation printed at
// each point), names temperature, Attenuation1..4, Velocity, snr; every map
// in the fixed window X -5..20 mm, Y -2..8 mm.
[[nodiscard]] int gnuconfig101(std::string_view cscan_file);

// ./bin/gnu_scr/plotcalcul114.sh: density map of the histogram
// "<dum1>.histogram" (gnuplot grid layout: log x0L, log(alpha d), density)
// into "<dum1>Normatt.png" (700 by 900), then copied to the report image
// folder as "<dum2>_Normatt.png".
[[nodiscard]] int gnuconfig114(std::string_view dum1, std::string_view dum2);

}  // namespace gnuplot
