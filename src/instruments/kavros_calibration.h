// kavros: the calibration stage of the LIBS kit run. The pot samples come
// first (1 .. number_of_pot_samples), the reference samples after them. The
// Al law (sel_al) and the Fe law (sel_fe), 1 linear c = slope x + intercept
// or 2 power c = intercept x^slope, are fitted by gnuplot to the reference
// samples flagged in the settings (Calibal.txt, Calibfe.txt), the pot
// samples' contents predicted and compared with those the settings give,
// the summary written to the console and the result file, and the tables
// SamplePotOnCalib.txt, Allsample1.txt and Allsample2.txt written.
#pragma once

namespace kavros {

// Known contents and use flags cover samples 1 to 6: a later sample has a
// NaN content and is no fit point (one "?? " line per stage). A fit that
// fails (fewer points than the law needs) leaves the four coefficients and
// the predictions NaN with a "?? " line naming the calibration files; the
// tables and summaries are written all the same.
void calibration_stage();

}  // namespace kavros
