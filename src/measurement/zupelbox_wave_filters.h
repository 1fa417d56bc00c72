// zupelbox: waveform kernels of the console chain over whole ranges of
// waveforms: three bang removals, the high-pass filter with spectra and the
// amplitude factor, the noise level, the octave band-pass filter, the display
// of one waveform, the highest usable frequency of a spectrum and the
// progress-bar update. wave(nwf, sc) is waveform first, sample second;
// twi(nwf, sc) the sample times (us); sr the sampling rate in MHz. (The
// kernels of one waveform of the window are in zupelbox_bang.h.)
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"

namespace zupelbox {

// Blackman-tapered blanking of waveforms wstart..min(wend, nwf) into
// waveout: zero up to the bang end M + P - 32, the rising half of a 64-point
// window up to M + P, the falling half over the last 32 samples, where M is
// the sample before the first positive time (4096 when none is positive) and
// P = up (us) * sr samples with a single-precision 1e-6 (truncated).
void rem_bang(const rt::RowArray2<double>& wave, rt::RowArray2<double>& waveout, const rt::RowArray2<double>& twi, int wstart,
              int wend, int nwf, int sc, double up, int sr);
// Smooth time gate of waveforms wstart..wend: the single-precision sample
// times 1 - 1/(1 + (twi/up)^30). death is not used.
void rem_bang1(const rt::RowArray2<double>& wave, rt::RowArray2<double>& waveout, const rt::RowArray2<double>& twi,
               int wstart, int wend, int nwf, int sc, double up, double death);
void rem_bang3(const rt::RowArray2<double>& wave, rt::RowArray2<double>& waveout, const rt::RowArray2<double>& twi,
               int wstart, int wend, int nwf, int sc, double up);

// Waveforms wstart..min(wend, nwf): low pass at 40, high pass at fcut (units
// of sr), gated for twi >= 0 as rem_bang1 and zero before time 0, into
// waveout1; fftwav1(i, 1..sc/2) the high-pass amplitude spectrum and
// fftwav2 the same times sc/2 + 1; fact_hpfil(i) the factor restoring the
// root-mean-square amplitude of the unfiltered waveform. f receives the
// frequency axis. hcut, h and id_progress are not used.
void hpfilt(const rt::RowArray2<double>& wavein, rt::RowArray2<double>& waveout1, rt::Array1<double>& f,
            rt::RowArray2<double>& fftwav1, rt::RowArray2<double>& fftwav2, double fcut, double hcut, int wstart,
            int wend, int nwf, int sc, int sr, int h, double up, const rt::RowArray2<double>& twi, int id_progress,
            rt::Array1<double>& fact_hpfil);

// noise(i) = mean magnitude of the 16 bins of the transform of the first 30
// samples of waveform i, i = 1..nwf-1; noise(nwf) = 0.
void noise_level(const rt::RowArray2<double>& wave, rt::Array1<double>& noise, int sc, int nwf);

// The l pairs x, y through octave's FIR band pass (order the next power of
// two of l, band lb..hb in the units of fs) into xf, yf (allocated here).
// False, with a "?? " line, when octave failed or wrote fewer than l pairs.
// The pairs octave writes back for bandpassfilt (named name): l free-format
// records of x and y into xf and yf (allocated anew), taken as read. "" when
// read; else the "?? " line naming the file and the pairs found.
std::string filtered_pairs_text(std::string_view text, std::string_view name, int l, rt::Array1<double>& xf,
                                rt::Array1<double>& yf);

[[nodiscard]] bool bandpassfilt(const rt::Array1<double>& x, const rt::Array1<double>& y, rt::Array1<double>& xf,
                                rt::Array1<double>& yf, int l, double fs, double lb, double hb);

// Waveform wf into ./Zupel/analysis/Waveform_fft/example/tmp.txt (time us,
// amplitude, time s, amplitude; then frequency and spectrum amplitude) and a
// window with it. t, ti and f are not used.
void disp_wave1(const rt::RowArray2<double>& wave, const rt::Array1<double>& t, const rt::Array1<double>& ti,
                const rt::RowArray2<double>& twi, const rt::Array1<double>& f, int nwf, int sc, int sr, int wf);

// hcut_2(wf) = f(k) of the first bin k from the (first) largest amplitude of
// fftwav2(wf, 1..sc/2+1) on whose amplitude is below 0.1 (-20 dB); unchanged
// when there is none or no amplitude is a number.
void get_fmax(rt::Array1<double>& hcut_2, int wf, int sc, int nwf, const rt::Array1<double>& f,
              const rt::RowArray2<double>& fftwav2, double mean_noise);

// Sets the progress bar id to of + k/n (100 - of) when its integer part is a
// multiple of 10; returns whether it did.
bool sub_progress(int id, int k, int n, double of);

}  // namespace zupelbox
