// brenok: the redraw of the ultrasonic window's two draw areas. One call
// brings the analysis of the current waveform up to date (unless co2 says
// only the view changed: 2 view scales, 1 the analysis loop has just
// analysed it), refreshes the grading and the quality-flag tables, and draws
// the panel chosen in the left graph list into the upper area icwa (or the
// enlarged area imug_temp while its blow flag is 1): Current Waveform (1),
// Reference Waveform (2), Delay Amplitude (3) here, the spectrum panels
// (4 .. 6, brenok_frequency_panels.h), and the result graph chosen in the
// right list into the lower area iatt (brenok_result_graphs.h).
#pragma once

#include <string>
#include <vector>

#include "core/array.h"

namespace brenok {

// Window state of the redraw.
inline std::string title, title1, title2, title3, title4;  // annotation work texts
inline double txw1 = 0, txw2 = 0, tyw1 = 0, tyw2 = 0;      // data range of the last panel
inline int fl_sat_amplitude = 0, fl_sat_amplitude_r = 0;   // clipped inside the gates
inline int i_blo0 = 0;           // set by the enlarged-plot procedures, cleared by the redraw
inline int imug_temp = 0;        // enlarged draw area (0 while none exists)
inline int twf = 0;              // waveforms from the start of the range to the current one
inline int i_rectify = 0;        // 1: the waveforms are rectified (ordinate from 0)
inline int iplo = 0;             // abscissa list of the Setting window (0 while it does not exist)
inline double ahl = 0, gcl = 0;  // dilatometry fraction constants (0: not computed)

// The redraw (callback form; idd is passed on).
void doplot(int idd);

// Clipping scan of row `row` of `wave` (times in `twi`) over samples 3 .. n:
// sample i is clipped when |w(i)|, |w(i-1)|, |w(i-2)| are equal in single
// precision and |w(i)| > 1 V. Returns the clipped points (time, value);
// `in_gate` becomes true when one lies in (lb(g), rb(g)] for g in g1 .. g2.
struct ClipScan {
  std::vector<double> x, y;
  bool in_gate = false;
};
ClipScan clip_scan(const rt::RowArray2<double>& wave, const rt::RowArray2<double>& twi, int row, int n, int g1,
                   int g2);

}  // namespace brenok
