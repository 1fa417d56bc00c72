// Internal helpers of the transform procedures (not for other modules).
#pragma once

#include <complex>

namespace mathbox::detail {

// Stops the program when an array (bounds lbound..ubound) cannot hold len
// elements from index 1.
void need(long lbound, long ubound, long len, const char* what);
// Unnormalised forward transform of in[0..n-1] into out[0..n/2] (own plan).
void forward(const double* in, std::complex<double>* out, int n);
// Backward transform of in[0..n/2] into out[0..n-1], divided by n; in is consumed.
void backward(std::complex<double>* in, double* out, int n);
// x^k for k >= 0 by repeated squaring (as an integer power is evaluated).
double powi(double x, int k);

}  // namespace mathbox::detail
