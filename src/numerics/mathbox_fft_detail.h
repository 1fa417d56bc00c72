// Internal helpers of the transform procedures (not for other modules).
#pragma once

#include <complex>
#include <cstddef>

namespace mathbox::detail {

// Stops the program when an array (bounds lbound..ubound) cannot hold len
// elements from index 1.
void need(long lbound, long ubound, long len, const char* what);
// Unnormalised forward transform of in[0..n-1] into out[0..n/2] with the kept
// plan of n and the two arrays' alignment; in is not changed. Any alignment of
// a double is accepted.
void forward(const double* in, std::complex<double>* out, int n);
// Backward transform of in[0..n/2] into out[0..n-1], divided by n, with the
// kept plan; in is consumed (overwritten by the transform).
void backward(std::complex<double>* in, double* out, int n);
// mag[i] = |z[i]| and pha[i] = atan2(z[i].imag, z[i].real), i = 0..n-1, two
// at a time (the library's hypot and atan2 one at a time cost several times
// more): mag as the C library's hypot computes it (within 1 unit in the last
// place of any correctly rounded value), pha within 2 units in the last place
// of the library's atan2 and equal to it at zeros, infinities and NaN.
void magnitude_phase(const std::complex<double>* z, double* mag, double* pha, int n);
// mag[i] = |z[i]|, i = 0..n-1, several at a time: the values of the C
// library's hypot (std::abs of each), bit for bit.
void magnitude(const std::complex<double>* z, double* mag, int n);
// x^k for k >= 0 by repeated squaring (as an integer power is evaluated).
double powi(double x, int k);

// Work array of one call: SIMD-aligned storage from FFTW, not initialised.
// Blocks up to 16 MiB go back to a small pool of the calling thread when the
// call ends and serve the next call (a fresh block of that size costs more in
// page faults than the transform itself); larger ones are released.
template <class T>
class Buffer {
 public:
  explicit Buffer(std::size_t n);
  ~Buffer();
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  T* data() { return p_; }
  T& operator[](std::size_t i) { return p_[i]; }

 private:
  T* p_;
  int slot_;  // pool slot, or -1
};
extern template class Buffer<double>;
extern template class Buffer<std::complex<double>>;

}  // namespace mathbox::detail
