// brenok: the light view preparation after a dataset load. Applies the stored
// settings (last_used_parameters.txt) without the Setting window: converts
// the setting texts into numbers, corrects values out of range (the
// corrected text goes back into its text variable and the file), chooses the
// reference waveform, prepares the waveforms, computes the reference gain
// and redraws. It reads no widget of the Setting window and writes none of
// its cells.
#pragma once

#include <string>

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

// The reference grain size of a manual reference (a reference file, or a
// reference waveform by number) is set to 0 (but for the cobalt material and
// calibrations 2 and 3), and the datasets opened after it keep that value
// through the stored settings. An open while the SETTINGS window is open
// reads that window back first, whose reference choice (time, temperature or
// number) then stands, so its reference file sets nothing: the value in force
// stays. The preparation and the read-back tell it
// here when they set it; the line below says which value is in force and
// where it came from.
void note_grain_size_zeroed();
// A dataset being opened: a zeroing told before (an UPDATE's) is not this
// dataset's.
void forget_grain_size_zeroed();
// ">> Reference grain size at T_0: <value> um, " and where it came from: set
// for this dataset's manual reference, kept from an earlier dataset's, the
// factory value or the parameters last used, with the way back to the
// factory value when it is not in force. Forgets a zeroing of this dataset
// (the next call tells of it as kept).
std::string reference_grain_line();

}  // namespace brenok
