// brenok: enlarged views of the ultrasonic window. The current-waveform
// window draws the current waveform with its gates into a window of its own
// on demand ("+"); the twelve blow procedures send one panel of the main
// window (flag N: 1 Current Waveform, 2 Delay Amplitude, 3 Waveform
// Spectrum, 4 Reference Waveform, 5 Echo Amplitude, 6 Attenuation spectrum,
// 7 Temperature Time, 8 Velocity, 9 Attenuation, 10 Thickness, 11 the
// fraction group, 12 the grain graphs) to a large draw area over the main
// window until unblow_bre returns to the normal view. Entry points of the
// window module; no menu reaches them.
#pragma once

namespace brenok {

inline int icwa2 = 0;   // draw area of the current-waveform window
inline int i_bcf = 0;   // its "+" button
inline int i_quit = 0;  // its OK button

// Opens the "Current Waveform" window and runs its loop until it closes.
void blow_curwf(int idd);
// Draws the current waveform, its gates and its number into icwa2 (nothing
// without a loaded dataset).
void blow_curwf2(int idd);
// Panel N enlarged: flag i_bloN = 1, a new enlarged draw area imug_temp over
// the main form, the two normal areas inactive, i_blo0 = 1, redraw.
void blow1_curwf(int idd);
void blow2_curwf(int idd);
void blow3_curwf(int idd);
void blow4_curwf(int idd);
void blow5_curwf(int idd);
void blow6_curwf(int idd);
void blow7_curwf(int idd);
void blow8_curwf(int idd);
void blow9_curwf(int idd);
void blow10_curwf(int idd);
void blow11_curwf(int idd);
void blow12_curwf(int idd);
// Makes the two normal draw areas inactive.
void inact_blow();
// Back to the normal view: with a blow flag set, the normal areas active, the
// enlarged area hidden, the first set flag (in the order 1 .. 12) cleared
// and a redraw; nothing otherwise.
void unblow_bre(int idd);
// Background (rr1, gg1, bb1) for the next widgets, then the form's event loop.
void goback(int idd);

// Blow flag N (1 .. 12) of the global state.
int& blow_flag(int n);

}  // namespace brenok
