// zupelbox: measurement data as sound, made by sox and lame. sound1 writes a
// run of waveforms as one sampled signal, converts it to a wav file and an
// mp3 copy and has the spectrogram of a further sound file drawn; sound
// writes a shell script that synthesises one tone per waveform from three
// series (pitch, a second tone, length). Every name from a caller reaches a
// program as one argument or, in a script, as a quoted shell word.
#pragma once

#include <string>

#include "core/array.h"
#include "plots/gnuplot_script.h"

namespace zupelbox {

inline constexpr const char* kSoundScript = "./Zupel/analysis/Waveform_fft/sound.sh";
inline constexpr int kSoundRate = 10400;  // samples per second of the sample text file

// The preamble both scripts share: configuration, the plot and next_file
// functions, the sox version and its options, the frequency list.
std::string sound_preamble();

// fname(16): sample text file of rows wstart..wend-1 of wave1 (first
// sc/2 + 1 samples each), made into the wav file fname(17) (then moved into
// ./Zupel/analysis/Waveform_fft/) and the mp3 file fname(15); the
// spectrogram of a copy of fname(14) goes to fname(21). fname(16) and the
// first path of fname(17) are removed at the end; fname(14) is kept.
void sound1(gnuplot::Names fname, const rt::RowArray2<double>& wave1, int wstart, int wend, int sc);

// Writes the tone script fname(1) (not run) for the series x (tone spacing),
// y and z (pitches) of nwf waveforms; the sound files are named after
// fname(2). A constant series gives its lowest note.
void sound(const rt::Array1<double>& x, const rt::Array1<double>& y, const rt::Array1<double>& z, int nwf,
           gnuplot::Names fname);

}  // namespace zupelbox
