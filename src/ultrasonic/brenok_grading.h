// brenok: grading of analysed waveforms. Every criterion is a number from 0
// (failed) to 1 (fully met) stored in the grading record of the shared state
// (scan row mm_scan, waveform); the confidence grade is derived from the
// signal-to-noise and fit criteria.
#pragma once

namespace brenok {

// Ramp of a measured value x against its threshold th with severity s:
// (x/th - 1)/(s - 1), cut to 1 above 1 and to 0 at 0 or below. A value that
// is not a number passes both cuts and is returned unchanged.
double grade_ramp(double x, double th, double severity);

// Grades the displayed waveform wf into fresh one-row criterion arrays
// (nwf columns, all 0), mm_scan = 1. Does nothing while a complete scan runs.
void gives_grades();

// Grades waveforms wstart..wend into row mm_scan (the caller allocates the
// criterion arrays, d_confidence and frac_freq to cover them), withdraws
// grain sizes outside the calibration, sets frac_freq(mm_scan) and writes
// the per-waveform tables of the report figures under
// reporting/source/content/ (temp.txt, temp1.txt, temp_append.txt). idd is
// the calling widget, not used. Afterwards wf = wend.
void gives_grades2(int idd);

}  // namespace brenok
