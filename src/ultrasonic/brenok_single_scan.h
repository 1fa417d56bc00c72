// brenok: the batch drivers of the ultrasonic window: the single scan over
// the selected range (attenuation laws and grain sizes of every waveform),
// the zero-crossing synchronisation of all waveforms, the guarded entry of
// the synchronisation pass and the per-waveform analysis over a typed range.
// Each takes the callback's widget identifier. The entries act only on a
// usable dataset (brenok::dataset_usable) and while no batch runs
// (i_flag_batch = 0); a refused start is silent. While they run, the window's
// run-in-progress rule holds (brenok::RunGuard): only STOP and view-only
// redraws act.
#pragma once

#include "ultrasonic/brenok_batch_passes.h"

namespace brenok {

// Single-waveform analysis and redraw for wf = wstart .. wend - 1, wstart and
// wend read from the texts cswn and cewn (free format; a text that is not a
// number leaves its number).
void batch_calc(int idd);
// The single scan: removes ./bin/tmp/status_file_batch.txt (every call), then
// prepares the waveforms (unless a complete scan runs), runs the measuring
// pass, the spectral band ratio and, unless STOP was pressed, the spectral
// fits with the grain sizes ("Calculation completed", bar at 100); redraws.
void batch_calc2_m1(int idd);
// Guarded entry of the synchronisation pass (body: batch_calc2_m2_body).
void batch_calc2_m2(int idd);
// Synchronises the zero crossings of all waveforms on the reference waveform.
void batch_calc2_m3(int idd);
// Body of batch_calc2_m3, run directly by the synchronisation optimum: aligns
// every waveform on wf_ref_temp = wf_ref (nwf - 2 when wf_ref exceeds nwf,
// at least 1) and logs ">> Synchronizing zeroes for current file...".
void batch_calc2_m3_body(int idd);
// Spectral band ratio over the range: ratio_freq_spec(wf) = sum of
// fftwav2(wf, 1 .. sc/2 + 1), ratio_freq_spec1(wf) = the share of it whose
// frequency f lies strictly between f_low_pitch and f_high_pitch (MHz).
void bravimetron(int idd);

}  // namespace brenok
