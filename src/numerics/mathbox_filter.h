// Frequency-domain operations on real signals built on the transforms of
// mathbox_fft.h: low-pass and high-pass filters and the circular
// cross-correlation. Index base, bin layout and normalisation as stated there.
#pragma once

#include "core/array.h"

namespace mathbox {

// Low-pass filter of y(1..n1) in place with cut-off fc (unit of sr, fc > 0):
// the spectrum is weighted by 1/(1 + (f/fc)^40). The working copy's last
// sample is set to 0 before the transform. fx(i) = (i-1)*(sr/2)/(n1/2+1) and
// amp(i) = |filtered bin| (unnormalised), i = 1..n1/2+1.
void lp_filter(int sr, rt::Array1<double>& y, rt::Array1<double>& fx, rt::Array1<double>& amp, double fc,
               int n1);
// High-pass filter of y(1..n1) in place with cut-off fc: bins below fc - 1 are
// removed, bins from fc - 1 to fc + 1 weighted by the parabola
// 1 - ((f - fc - 1)/2)^2, bins above fc + 1 kept. The working copy's last
// sample is set to 0 before the transform. fx(i) = (i-1)*(sr/2)/(n1/2) and
// amp(i) = |filtered bin| / (n1/2 + 1), i = 1..n1/2+1.
void hp_filter(int sr, rt::Array1<double>& y, rt::Array1<double>& fx, rt::Array1<double>& amp, double fc,
               int n1);
// The same two filters for a caller that has no use for amp: y and fx as
// above, the amplitudes not computed.
void lp_filter(int sr, rt::Array1<double>& y, rt::Array1<double>& fx, double fc, int n1);
void hp_filter(int sr, rt::Array1<double>& y, rt::Array1<double>& fx, double fc, int n1);

// Band-limited circular cross-correlation of in1 and in2 (n samples each,
// unchanged) into xcros(1..n). Index k holds the circular lag k - 1 (k = 1
// lag 0, k = 2..n/2+1 the positive lags, k = n/2+2..n the negative lags
// k - 1 - n); in1 delayed by d samples against in2 peaks at d + 1. Without
// the band limit xcros(k) = sum_j in1(j+k-1) in2(j) (indices modulo n; no factor 1/n);
// the spectrum is weighted by a high pass at 4 MHz (order 20) and a low pass
// at 25 MHz (order 40), with sr the sampling rate in MHz. mag and pha
// (1..n/2+1) receive the magnitude and phase (radians, atan2) of the raw
// cross-spectrum X1 conj(X2).
void xcros_real1d(const rt::Array1<double>& in1, const rt::Array1<double>& in2, rt::Array1<double>& xcros,
                  int n, rt::Array1<double>& mag, rt::Array1<double>& pha, int sr);
// The same band-limited correlation for a caller that has no use for mag
// and pha (not computed).
void xcros_real1d(const rt::Array1<double>& in1, const rt::Array1<double>& in2, rt::Array1<double>& xcros,
                  int n, int sr);
// The same correlation without band limit and without mag/pha (a correlation,
// in spite of the name: the second spectrum enters conjugated).
void convolution_real1d(const rt::Array1<double>& in1, const rt::Array1<double>& in2,
                        rt::Array1<double>& xcros, int n);

}  // namespace mathbox
