// zupelbox: preparation of one laser-ultrasonic waveform for echo analysis:
// removal of the generation bang and the band-pass filter.
//
// Conventions of the waveform kernels: wave(wf, j) is sample j (1..sc) of
// waveform wf (1..nwf) in volts, twi(wf, j) its time in us (time 0 at the
// generating pulse after synchronisation); sr is the sampling rate in MHz.
// Only row wf of an output array is written. Spectra have sc/2 + 1 lines
// (integer division), line i at (i - 1)*sr/sc MHz. An odd sc is filtered
// over its first sc - 1 samples (the transforms need an even length); the
// last sample of the filtered row is then 0.
#pragma once

#include "core/array.h"

namespace zupelbox {

// Copies row wf of wave into waveout (same sample extent), zeroes it up to
// the end of the bang, tapers the 33 samples ending at the bang end with the
// rising half of a 64-point Blackman window and the last 31 samples of the
// record with its falling half (from wave). The bang lasts nb = up*sr samples
// (up in us, computed in single precision, rounded half away from zero) after
// the sample before the first positive time from sample 34 on. A bang end
// beyond sc is taken as sc.
void rem_bang_sing(const rt::RowArray2<double>& wave, rt::RowArray2<double>& waveout, const rt::RowArray2<double>& twi,
                   int wf, int nwf, int sc, double up, int sr);

// Band-pass (low pass at hcut, then high pass at fcut, MHz) of row wf of
// wavein, taken in single precision, into row wf of waveout1. f(1..sc/2+1)
// receives the frequency axis (MHz), fftwav1(wf, i) the filtered amplitude
// spectrum |Y(i)|/(sc/2 + 1) and fftwav2(wf, i) the same times sc/2 + 1;
// fact_hpfil(wf) = energy ratio sqrt(sum wavein^2 / sum filtered^2) (full
// precision input). h and up are accepted and not used.
void hpfilt_sing(const rt::RowArray2<double>& wavein, rt::RowArray2<double>& waveout1, rt::Array1<double>& f,
                 rt::RowArray2<double>& fftwav1, rt::RowArray2<double>& fftwav2, double fcut, double hcut, int wf,
                 int nwf, int sc, int sr, int h, double up, rt::Array1<double>& fact_hpfil);

}  // namespace zupelbox
