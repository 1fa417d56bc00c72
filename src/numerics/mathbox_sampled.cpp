// Trapezoidal integrals, central differences, moving averages and decimation
// of sampled curves, and the small numeric helpers.
#include "numerics/mathbox_sampled.h"

#include <cmath>
#include <limits>

#include "core/console.h"
#include "core/format.h"

namespace mathbox {

void num_int(const rt::Array1<double>& x, const rt::Array1<double>& y, double& ans, int ndim) {
  ans = 0.0;
  // Every panel uses its own width, so uneven spacing needs no special case; a descending x gives
  // negative widths and turns the sign of the result.
  for (int i = 2; i <= ndim; ++i) ans += (x(i) - x(i - 1)) * 0.5 * (y(i) + y(i - 1));
}

void num_int2(const rt::Array1<double>& x, const rt::Array1<double>& y, double& ans, int ndim, int step) {
  ans = 0.0;
  if (ndim < step + 1) return;
  // With x = 1, 2, 3, 4, y = 1 everywhere and step = 2, the terms are (3-1) and (4-2), so ans is 4
  // where num_int gives 3.
  for (int i = step + 1; i <= ndim; ++i) ans += 0.5 * (x(i) - x(i - step)) * (y(i) + y(i - step));
}

void num_int_matarea(const rt::Array1<double>& x, const rt::Array1<double>& y, rt::Array1<double>& z,
                     int ndim) {
  double sum = 0.0;
  for (int i = 2; i <= ndim; ++i) {
    sum += (x(i) - x(i - 1)) * 0.5 * (y(i) + y(i - 1));
    // Holds the sum up to and including this panel, so z(ndim) equals the ans of num_int on the
    // same data.
    z(i) = sum;
  }
}

void num_int_matarea2(const rt::Array1<double>& x, const rt::Array1<double>& y, rt::Array1<double>& z,
                      int ndim, int step) {
  if (ndim < step + 1) return;
  double sum = 0.0;
  for (int i = step + 1; i <= ndim; ++i) {
    sum += (x(i) - x(i - step)) * 0.5 * (y(i) + y(i - step));
    z(i) = sum;
  }
}

void symdiv(const rt::Array1<double>& x, const rt::Array1<double>& y, rt::Array1<double>& yp, int ndim,
            int step) {
  // These limits keep i-step at or above 1 and i+step at or below ndim; with ndim <= 2*step the
  // loop does not run and yp is untouched.
  for (int i = step + 1; i <= ndim - step; ++i)
    yp(i) = (y(i + step) - y(i - step)) / (x(i + step) - x(i - step));
}

namespace {
// Average of the window v(i..i+sf-1), the reciprocal of sf formed once by the caller.
double window_average(const rt::Array1<double>& v, int i, int sf, double rsf) {
  double s = 0.0;
  // Each window is summed afresh, so rounding errors do not carry from one average to the next.
  // The caller must keep i+sf-1 within v.
  for (int k = i; k < i + sf; ++k) s += v(k);
  return s * rsf;
}
}  // namespace

void smooth(int sf, const rt::Array1<double>& v, rt::Array1<double>& f, int vdim, int& fdim) {
  fdim = vdim - (sf - 1);
  // fdim is already set here, so a caller can tell from a value of 0 or less that f was left
  // unallocated.
  if (fdim <= 0) return;
  f.allocate(fdim);
  smooth2(sf, v, f, vdim, fdim);
}

void smooth2(int sf, const rt::Array1<double>& v, rt::Array1<double>& f, int vdim, int& fdim) {
  fdim = vdim - (sf - 1);
  const double rsf = 1.0 / sf;
  for (int i = 1; i <= fdim; ++i) f(i) = window_average(v, i, sf, rsf);
}

void smooth4(int sf, const rt::Array1<double>& v, rt::Array1<double>& f, int vdim, int fdim) {
  if (vdim <= 2 || fdim <= 0) return;
  const double rsf = 1.0 / sf;
  for (int i = 1; i <= fdim; ++i) {
    // With vdim = 10, sf = 3 and fdim = 9, f(1..8) are filled; i = 9 would need v(11), so f(9)
    // keeps its old value.
    if (i + sf - 1 > vdim) {
      rt::outl("error smoothing data", vdim, fdim, sf);
      return;
    }
    f(i) = window_average(v, i, sf, rsf);
  }
}

void smooth5(int sf, rt::Array1<double>& v, int vdim) {
  const int fdim = vdim - (sf - 1);
  if (vdim <= 0) return;
  rt::Array1<double> work;
  work.allocate(vdim);
  const double rsf = 1.0 / sf;
  for (int i = 1; i <= fdim; ++i) work(i) = window_average(v, i, sf, rsf);
  // A window longer than the data makes fdim zero or negative (vdim = 3, sf = 5 gives -1); the
  // clamp starts the zero fill at 1, and all of v becomes 0.
  for (int i = std::max(fdim, 0) + 1; i <= vdim; ++i) work(i) = 0.0;
  for (int i = 1; i <= vdim; ++i) v(i) = work(i);
}

void interpolate(int sf, const rt::Array1<double>& v, rt::Array1<double>& f, int vdim, int& snwf) {
  // A block length below 1 has no samples to keep (and must not divide by 0).
  snwf = sf >= 1 ? vdim / sf : 0;
  f.allocate(snwf);
  int k = 0;
  int count = 0;
  // Samples after the last full block are dropped: vdim = 10 and sf = 3 keep v(3), v(6) and v(9),
  // and the loop ends before v(10).
  for (int i = 1; i <= vdim && k < snwf; ++i) {
    ++count;
    if (count == sf) {  // the last sample of each block of sf
      f(++k) = v(i);
      count = 0;
    }
  }
}

void map_util_odd(float a, int& jodd) {
  // For a = 3 the halves 1.5 and 2.0 truncate to 1 and 2, which differ; for a = 4 the halves 2.0
  // and 2.5 both give 2.
  const int ih2 = static_cast<int>(a * 0.5f);
  const int ih3 = static_cast<int>((a + 1.0f) * 0.5f);
  jodd = ih2 != ih3 ? 1 : 0;
}

double xpower_10(int k) {
  double r = 1.0;
  if (k > 0) {
    for (int j = 0; j < k; ++j) r *= 10.0;
  } else {
    // k = 0 also comes here, makes no pass and returns 1.
    for (int j = 0; j < -k; ++j) r /= 10.0;
  }
  return r;
}

double d_log_10(double x) {
  // The logarithm of 0 would be minus infinity; this keeps the result finite.
  if (x == 0.0) return -std::numeric_limits<double>::max();
  return std::log10(std::fabs(x));
}

}  // namespace mathbox
