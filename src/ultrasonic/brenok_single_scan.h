// brenok: the batch drivers of the ultrasonic window: the single scan over
// the selected range (attenuation laws and grain sizes of every waveform),
// the zero-crossing synchronisation of all waveforms, the guarded entry of
// the synchronisation pass and the per-waveform analysis over a typed range.
// Each takes the callback's widget identifier.
#pragma once

namespace brenok {

// Single-waveform analysis and redraw over a range given as text.
void batch_calc(int idd);
// The single scan.
void batch_calc2_m1(int idd);
// Guarded entry of the synchronisation pass.
void batch_calc2_m2(int idd);
// Synchronises the zero crossings of all waveforms on the reference waveform.
void batch_calc2_m3(int idd);

}  // namespace brenok
