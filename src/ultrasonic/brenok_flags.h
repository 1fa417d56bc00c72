// brenok: the two quality-flag tables of the ultrasonic window. Row 2 of the
// 2 x 6 table (i_table_flag: Waveform, Time(s), Temp(C), S/N, Fmax(MHz),
// Fit(%)) and of the 2 x 4 table (i_table_flag1: Thickness, Velocity,
// GrainVar, GrainSize) show one waveform; the criterion cells are painted
// green (criterion met) or red (failed).
#pragma once

#include <string>

namespace brenok {

// Cell texts of the last filling (120 characters each at most).
inline std::string wave_table, time_table, temp_table, thick_table, velo_table, bparam_table, grain_table;

// Shows waveform k = wf - ifl1: its values in row ifl2 of the six-column
// table and in row 2 of the four-column table, and the colours of the
// criterion cells. A comparison with a not-a-number value leaves the S/N,
// Fmax and Fit cells' colour as it was; Velocity then turns red. k outside
// 1 .. nwf changes nothing.
void set_flag(int ifl1, int ifl2);

// The tables for the current waveform (row 2); called by every redraw.
void flag_cri_flag(int idd);

}  // namespace brenok
