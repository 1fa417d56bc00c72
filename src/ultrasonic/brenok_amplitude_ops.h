// brenok: the amplitude operations of the Process menu on the waveforms of
// the loaded dataset in memory (the data files are never changed):
// Normalize / De-Normalize divide / multiply every waveform of the range
// wstart..wend by its maximum echo amplitude and the reference waveform wfr
// by its own; Rectify / De-Rectify replace every sample of the range by its
// absolute value and restore the copy taken. The callbacks
// (normalize_waveform, denormalize_waveform, rectify_waveform,
// derectify_waveform) are declared with the other menu callbacks in
// brenok_menus.h; each does nothing without a usable dataset, while a run is
// in progress or while a SUBMIT scan runs.
//
// State they keep: wave_norm(i) 1 while waveform i is divided by
// max_amplitude_echo_temp(i) (the product of the divisors of repeated
// Normalize presses), max_amplitude_echo_ref_temp(1) the divisor in force
// on the reference rows (0: not divided), wave_rec_held(i) 1 when
// wave_rec(i, :) holds the copy of the last Rectify, i_rectify 1 after
// Rectify. A copy held follows Normalize and De-Normalize, so De-Rectify
// restores the waveform at the scale in force.
#pragma once

#include "ultrasonic/brenok_menus.h"

namespace brenok {

// Amplitudes at or below this value (the single-precision 1e-4) are not
// divided.
inline constexpr double kSmallestAmplitude = static_cast<double>(1.0e-4f);

}  // namespace brenok
