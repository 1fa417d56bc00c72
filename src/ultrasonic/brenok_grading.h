// brenok: grading of analysed waveforms. Every criterion is a number from 0
// (failed) to 1 (fully met) stored in the grading record of the shared state
// (scan row mm_scan, waveform); the confidence grade is derived from the
// signal-to-noise and fit criteria.
#pragma once

#include <string>
#include <vector>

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

// Why the waveforms gives_grades2 graded since the last reset were
// rejected (a waveform may fail several tests): signal-to-noise grade 0,
// fit error beyond d_th_err, fit band beyond the measured band, and grain
// size withdrawn because the calibration does not apply.
struct Rejections {
  long graded = 0;
  long low_signal = 0;
  long fit_error = 0;
  long band = 0;
  long calibration = 0;
};
Rejections& rejections();
void reset_rejections();
// One ">> " line per reason that holds waveforms, e.g.
// ">> Rejected: 58 of 58 with a fit error above 50.0 %"; none when all passed.
std::vector<std::string> rejection_lines(const Rejections& r);

}  // namespace brenok
