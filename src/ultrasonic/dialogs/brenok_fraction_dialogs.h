// brenok: the two fraction dialogs of the Process menu. "Fraction Transformed
// from Velocity" shifts the measured velocity onto the model velocity of iron
// at two temperatures (C1, C2, in C) and applies the lever rule between the
// model velocities of both phases (C3, C4: lower and upper temperature);
// "Recrystallized fraction from Velocity" integrates the normalised velocity
// over time between four times (C1 to C4, in s). Results go to the shared
// state (fve, fhve, hvel / rfrac_m2) and the main window is redrawn.
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"

namespace brenok {

// Process > Fraction Transformed: opens the dialog (idd is passed to the
// schematic). Without a usable dataset logs "?? Load dataset to access
// calculation box."; while it is open a second call shows "?? Already opened,
// locate window on your desktop".
void tune_fracvelo(int idd);
// Calculate of that dialog: reads C1 to C4 (a text that is not a number keeps
// the previous value), then the offset and the lever rule. Does nothing
// without a usable dataset or during a run.
void velo_fract(int idd);

// Process > Recrystallized Fraction: opens the dialog. Without a usable
// dataset shows "Load dataset to access calculation box." in a box.
void tune_fracrec(int idd);
// Calculate of that dialog: reads the four times and runs the recrystallised
// fraction; a zero time is refused with ">> Error: Rec. parameters cannot be 0".
void velo_fract_rec(int idd);

// Default C1 and C2 of the velocity dialog: the temperatures of waveforms 20
// and nwf - 20, each index brought into 1 .. size of t (datasets of fewer
// than 21 waveforms), written "(F7.1)".
void fracvelo_default_texts(const rt::Array1<double>& t, int nwf, std::string& c1, std::string& c2);

// The number a field text holds, read free-format into v. The text must hold
// exactly one number (blanks around it allowed): "1,6", "2*3", "5/", "" or a
// text that is no number leave v unchanged and give false.
bool read_field_number(std::string_view text, double& v);
bool read_field_number(std::string_view text, int& v);

}  // namespace brenok
