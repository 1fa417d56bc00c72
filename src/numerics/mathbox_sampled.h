// Routines on sampled curves x(1..ndim), y(1..ndim) (x need not be evenly
// spaced): trapezoidal integrals, a central-difference derivative, moving
// averages, a decimation, and three small numeric helpers.
#pragma once

#include "core/array.h"

namespace mathbox {

// ans = trapezoidal integral of y over x(1..ndim); 0 when ndim <= 1.
void num_int(const rt::Array1<double>& x, const rt::Array1<double>& y, double& ans, int ndim);
// ans = sum over i = step+1..ndim of 0.5 (x(i) - x(i-step)) (y(i) + y(i-step));
// 0 when ndim < step + 1. For step > 1 the trapezoids overlap (about step
// times the integral).
void num_int2(const rt::Array1<double>& x, const rt::Array1<double>& y, double& ans, int ndim, int step);
// z(i) = integral from x(1) to x(i), i = 2..ndim (z(1) not written).
void num_int_matarea(const rt::Array1<double>& x, const rt::Array1<double>& y, rt::Array1<double>& z,
                     int ndim);
// z(i) = running sum of the step-wide trapezoids, i = step+1..ndim
// (z(1..step) not written).
void num_int_matarea2(const rt::Array1<double>& x, const rt::Array1<double>& y, rt::Array1<double>& z,
                      int ndim, int step);
// yp(i) = (y(i+step) - y(i-step)) / (x(i+step) - x(i-step)) for
// step < i <= ndim - step; the other yp keep their values. step >= 1.
void symdiv(const rt::Array1<double>& x, const rt::Array1<double>& y, rt::Array1<double>& yp, int ndim,
            int step);

// Moving averages f(i) = (v(i) + ... + v(i+sf-1))/sf (window starting at i).
// smooth: fdim = vdim - sf + 1; allocates f(1..fdim) (passed unallocated;
// nothing allocated when fdim <= 0).
void smooth(int sf, const rt::Array1<double>& v, rt::Array1<double>& f, int vdim, int& fdim);
// smooth2: as smooth into the caller's f (at least fdim elements).
void smooth2(int sf, const rt::Array1<double>& v, rt::Array1<double>& f, int vdim, int& fdim);
// smooth4: fdim is given; nothing when vdim <= 2 or fdim <= 0; at the first
// window that would pass vdim, the console line "error smoothing data" with
// vdim, fdim and sf, and a return with the averages made so far.
void smooth4(int sf, const rt::Array1<double>& v, rt::Array1<double>& f, int vdim, int fdim);
// smooth5: the averages in place, v(fdim+1..vdim) = 0.
void smooth5(int sf, rt::Array1<double>& v, int vdim);
// snwf = vdim/sf; allocates f(1..snwf) (passed unallocated) with
// f(k) = v(k*sf), the last sample of each block of sf. sf < 1 gives snwf = 0.
void interpolate(int sf, const rt::Array1<double>& v, rt::Array1<double>& f, int vdim, int& snwf);

// jodd = 1 when int(a/2) != int((a+1)/2) (truncation toward zero), else 0:
// 1 exactly for odd whole non-negative a.
void map_util_odd(float a, int& jodd);
// 10^k by repeated multiplication (k >= 0) or division (k < 0).
double xpower_10(int k);
// log10(|x|), or the most negative finite double for x = 0.
double d_log_10(double x);

}  // namespace mathbox
