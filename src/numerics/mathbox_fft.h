// One-dimensional discrete Fourier transforms of real signals (FFTW, double
// precision), the amplitude spectrum, window functions and a power-of-two
// exponent. The filters and correlations built on the transforms are in
// mathbox_filter.h.
//
// Conventions: signals are real arrays x(1..n), index 1 at time 0. A half
// spectrum holds the n/2 + 1 bins k = 0..n/2 (integer division) at indices
// k + 1. The forward transform is unnormalised, the backward transform
// divides by n, so forward then backward returns the signal. The transform
// length is always the signal length (no zero padding). The transforms run
// through FFTW plans (one thread, FFTW_ESTIMATE) that the process keeps, one
// per length, direction and alignment of the two arrays, and executes on the
// caller's arrays; the results are bit for bit those of a plan made for the
// call. The procedures may be called from several threads at once (plan
// making is serialised). Arrays must have at least the lengths stated (the
// run-time check stops the program otherwise).
#pragma once

#include <complex>

#include "core/array.h"

namespace mathbox {

// out(1..m) = 0, then out(1..n/2+1) = forward DFT of in(1..n). in is not
// changed. Requires m >= n/2 + 1.
void dft_real1d_forward(const rt::Array1<double>& in, rt::Array1<std::complex<double>>& out, int n, int m);
// in(1..n) = backward DFT of the n/2 + 1 bins of out, divided by n. Here in
// is the OUTPUT and out the INPUT; the contents of out are consumed
// (unspecified afterwards). m is accepted and not used. The imaginary parts of
// bin 1 and (even n) bin n/2 + 1 do not enter the result.
void dft_real1d_backward(rt::Array1<double>& in, rt::Array1<std::complex<double>>& out, int n, int m);

// mag[i] = |z[i]| for i = 0..n-1, several bins at a time, bit for bit the
// values std::abs (the C library's hypot) gives one at a time.
void magnitudes(const std::complex<double>* z, double* mag, int n);

// Amplitude spectrum of y(1..n1) (n1 >= 2): for i = 1..n1/2+1,
// fx(i) = (i-1)*(sr/2)/(n1/2) (ending exactly at sr/2) and amp(i) = |X(i-1)|,
// unnormalised. y is not changed.
void rapidfft(int sr, const rt::Array1<double>& y, rt::Array1<double>& fx, rt::Array1<double>& amp, int n1);

// Windows of m points (i = 1..m, phase 2*pi*i/m, so the last value is 0):
// Blackman 0.42 - 0.5 cos + 0.08 cos(2x), Hanning 0.5 - 0.5 cos. m = 1 gives
// 1; m <= 0 writes nothing.
void blackman_wind(rt::Array1<double>& black, int m);
void hanning_wind(rt::Array1<double>& hann, int m);

// Exponent p = floor(log10|x| / log10 2) + 1 (logarithms in single
// precision): 2^(p-1) < |x| < 2^p for |x| from 3 to 2^21 that is not a power
// of two. The caller divides an amplitude spectrum of |x| samples by 2^p.
int nextpow2(int x);

}  // namespace mathbox
