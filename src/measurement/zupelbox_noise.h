// zupelbox: noise figures of one waveform: the spectrum of the pre-trigger
// noise and, in the pitch-catch configuration, the echo-to-background ratio.
// Waveform conventions as in zupelbox_bang.h.
#pragma once

#include "core/array.h"

namespace zupelbox {

// Noise spectrum of the leading samples of row wf earlier than -2/sr us
// (the rest zero), high-passed at fc (MHz): fftwavnoise(wf, i) = |X(i)|
// (unnormalised), i = 1..sc/2+1, and mean_noise_f(wf) = 0.5*RMS of the lines
// above fc (frequency and fc compared in single precision); not-a-number when
// no line lies above fc. h is accepted and not used.
void noise_level2(const rt::RowArray2<double>& twi, const rt::RowArray2<double>& wave,
                  rt::RowArray2<double>& fftwavnoise, int sc, int nwf, int wf, int h, double fc, int sr,
                  rt::Array1<double>& mean_noise_f);

// rms_back_noise(wf) = RMS of row wf over pitch_windleft < t < pitch_windleft
// + ws divided by its RMS over 1 < t < pitch_windleft (us, strict bounds).
// Not-a-number when a window holds no sample, infinity for a silent
// background. i_pitch is accepted and not used.
void get_rms_back_noise(const rt::RowArray2<double>& wave, const rt::RowArray2<double>& twi, int i_pitch,
                        rt::Array1<double>& rms_back_noise, double pitch_windleft, double ws, int sc, int wf);

}  // namespace zupelbox
