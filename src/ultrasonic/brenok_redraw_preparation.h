// brenok: the light view preparation after a dataset load. Applies the stored
// settings (last_used_parameters.txt) without the Setting window: converts
// the setting texts into numbers, corrects values out of range (the
// corrected text goes back into its text variable and the file), chooses the
// reference waveform, prepares the waveforms, computes the reference gain
// and redraws. It reads no widget of the Setting window and writes none of
// its cells.
#pragma once

namespace brenok {

// Setting numbers this preparation converts that no other part of the
// window keeps yet: frequency range of the complete scan (MHz), the A-scan
// length last applied (us) and the echo chosen for the scan.
inline double d_fminscan = 0.0, d_fmaxscan = 0.0, max_twi_temp = 0.0;
inline int i_select_echo = 0;

// Set to 1 by the Setting window's read-back once it has converted the
// material, synchronisation, pitch-catch, velocity and averaging settings.
// Until then the preparation converts them itself, so that the first load of
// a run follows the stored settings too.
inline int readback_done = 0;

// The preparation (idd: the calling callback's widget, passed on).
void readwindowing_light(int idd);

}  // namespace brenok
