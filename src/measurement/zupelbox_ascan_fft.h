// zupelbox: spectra of the aligned waveforms of the conversion tool and the
// resonance velocity. octave computes the normalised amplitude spectrum (dB)
// of every waveform of the ASCII_ table at the data's own sampling rate; each
// spectrum is smoothed, its resonance peaks between 5.5 and 10 MHz are found
// and every peak, read as the n-th thickness resonance f = n v / (2 e), gives
// a velocity; their mean per waveform goes to the velocity_ table.
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"
#include "measurement/zupelbox_binascii.h"
#include "plots/gnuplot_figure_kit.h"

namespace zupelbox {

inline constexpr const char* kFftScript = "./Zupel/analysis/Waveform_fft/oct_fft.m";

// Text of the octave script for the sample table `ascii` and the spectrum
// table `fft` (names quoted for octave), nwf and sc as in the tables.
std::string oct_fft_script(std::string_view ascii, std::string_view fft, int nwf, int sc);

// The resonance peaks of one smoothed spectrum d(1..m) over fs(1..m) (Hz):
// the lines "(F15.8,F15.8)" of frequency (MHz) and amplitude (dB) of the
// maxima of the twelve-sample windows where the slope turns from rising to
// falling between 5.5 and 10 MHz, until more than 30 lines were written.
std::string resonance_peaks(const rt::Array1<double>& fs, const rt::Array1<double>& d, int m);

// The mean velocity (m/s) of a block of peak lines (at most the first 30
// are used; blank lines end the block) for the thickness ei (m) and the
// reference velocity vr (m/s); mintemp receives the lines used (frequency,
// amplitude, number). A peak whose resonance order (2 ei f / vr, rounded)
// is 0, not a number or beyond a long's range gives none. Not a number when
// no peak gives a finite velocity.
double resonance_velocity(std::string_view block, double ei, double vr, std::string& mintemp);

// Menu entry 3 of the tool: the octave spectra of fil(5) into fil(14), the
// tables FFT_ascan_ (rewritten), FFT_waveform_, maxFFT_waveform_, mintemp_
// and velocity_; trig (when given) is shown beside each velocity. False,
// with a "?? " line, when octave is missing or wrote no spectrum table.
// The spectrum table octave writes for dft_ascan (named name): nf non-blank
// rows of the frequency then ncol amplitudes, each the numbers at the start
// of its line as strtod reads them, further numbers passed over. ff (nf) and
// tabfft (ncol x nf) are allocated anew. "" when read; else the "?? " line
// naming the file and the row that is missing or short.
std::string spectrum_table_text(std::string_view text, std::string_view name, int nf, int ncol, rt::Array1<double>& ff,
                                rt::Array2<double>& tabfft);

[[nodiscard]] bool dft_ascan(const NameList& fil, int nwf, int sc, const rt::Array1<double>& ti,
                             const rt::Array1<double>& t, double ei, gnuplot::Values trig = {});

}  // namespace zupelbox
