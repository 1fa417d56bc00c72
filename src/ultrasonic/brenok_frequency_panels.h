// brenok: the frequency-domain step of the ultrasonic window's redraw. On
// every redraw of a loaded dataset it prepares the current waveform's
// spectra in decibels, writes the three spectrum tables under ./bin/tmp/
// (measured amplitude spectra above the lower band frequency, measured
// attenuation from it on, and the 100-point attenuation law) or, for the two
// scattering grain-size methods (gsmet 9 and 10), reads the normalised model
// and measured attenuation tables; and it draws the panel chosen in the left
// graph list when that is Echo Amplitude (4), Waveform Spectrum (5) or
// Attenuation spectrum (6), into icwa or, while its blow flag is set, into
// the enlarged area. Frequencies in MHz, amplitudes in dB, attenuation in
// dB/mm.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/scratch.h"
#include "ultrasonic/brenok_pair_table.h"

namespace brenok {

// Tables the step writes (under the installation directory).
inline const std::string amplitude_spectrum_table = rt::scratch("tmp/Amplitude_spect_exp.txt");
inline const std::string attenuation_fit_table = rt::scratch("tmp/attenuation_fit.txt");
inline const std::string attenuation_exp_table = rt::scratch("tmp/attenuation_exp.txt");

// Names of the normalised attenuation tables read for gsmet 9 and 10 (the
// scattering model, the measurement, the calibration), rows of the measured
// table, and the number of in-band attenuation points of the last redraw.
inline std::string c_expat9, c_expat11, c_expat12;
inline int n_temp = 0;
inline int indm2 = 0;

// Step 10 of the redraw: preparation, tables and the chosen spectrum panel.
// A missing or short table read here gives the panel what was read and one
// "?? " line naming the file.
void spectrum_panels(int idd);

}  // namespace brenok
