// Machine constants derived from the integer table without any intermediate
// overflow or underflow.
#include "numerics/needed.h"

namespace needed {

int ipmpar(int i) {
  static constexpr int imach[10] = {2, 31, 2147483647, 2, 24, -125, 128, 53, -1021, 1024};
  if (i < 1 || i > 10) return 0;
  return imach[i - 1];
}

namespace {
// b^k for an integer k, by repeated multiplication (exact for the powers used).
double ipow(double b, int k) {
  double r = 1.0;
  if (k >= 0) {
    for (int j = 0; j < k; ++j) r *= b;
  } else {
    for (int j = 0; j < -k; ++j) r /= b;
  }
  return r;
}
}  // namespace

double dpmpar(int i) {
  const double b = ipmpar(4);
  const int m = ipmpar(8);
  if (i <= 1) return ipow(b, 1 - m);
  if (i == 2) {
    const int emin = ipmpar(9);
    // b^(emin-1) formed as b^(emin+2) divided by b three times.
    double w = ipow(b, emin + 2);
    return ((w / b) / b) / b;
  }
  const int emax = ipmpar(10);
  double z = ipow(b, m - 1);
  double w = ((z - 1.0) * b + (b - 1.0)) / (b * z);
  z = ipow(b, emax - 2);
  return ((w * z) * b) * b;
}

}  // namespace needed
