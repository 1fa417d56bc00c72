// brenok: the synchronisation threshold nlevel (V) of the batch
// synchronisation. The automatic search tries twenty thresholds from 0.02 V
// to 0.21 V, rates each by the share of waveforms that synchronise and keeps
// the best; the manual mode takes the typed threshold. Either way the
// analysis is re-run with it, the waveforms are graded, the noise tables and
// figures of the report are written and the window is redrawn.
#pragma once

#include <array>

namespace brenok {

// Threshold of trial k (1 .. 20), V: 0.02 + 0.01 (k - 1) computed in single
// precision.
double sync_trial_level(int k);
// Rating in percent of a mean synchronisation criterion: 100 mean to the
// nearest whole number, halves away from zero.
int sync_rating(double mean);

struct SyncChoice {
  double nlevel = 0;  // V
  int trial = 0;      // trial whose rating the log line shows
};
// The choice among twenty ratings: 0.17 V when the last rating is above
// 100 (nwf - 2) / nwf (the rating of its trial, 16, is shown), else the
// threshold of the highest rating, the lowest threshold among equals.
SyncChoice choose_sync_level(const std::array<double, 20>& ratings, int nwf);

// The search (idd: the calling widget, handed on to the status line, the
// log, the redraw and the histogram figure). Keeps the window live between
// trials (kit::poll).
void optim_sync_level(int idd);

}  // namespace brenok
