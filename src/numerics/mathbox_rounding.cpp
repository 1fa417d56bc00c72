#include "numerics/mathbox_rounding.h"

#include <cmath>

namespace mathbox {

namespace {

// Bands of the span: each includes its upper limit. The reciprocal of the
// step is held as its own constant (q = val1 * (1/step)).
struct Band {
  double above;  // the span lies above this limit
  double step;
  double inverse;
};
constexpr Band bands[] = {
    {1e7, 1e6, 1e-6},    {1e6, 1e5, 1e-5},  {1e5, 1e4, 1e-4},  {1e4, 1000.0, 1e-3}, {1000.0, 100.0, 1e-2},
    {100.0, 10.0, 1e-1}, {10.0, 1.0, 1.0},  {1.0, 0.1, 10.0},  {0.1, 0.01, 100.0},  {0.01, 0.001, 1000.0},
    {0.001, 1e-4, 1e4},  {1e-4, 1e-5, 1e5}, {1e-5, 1e-6, 1e6}, {1e-6, 1e-7, 1e7},   {1e-7, 1e-8, 1e8},
};

}  // namespace

void rounding(double& val1, double val2) {
  const double span = std::fabs(val1 - val2);
  for (const Band& b : bands) {
    if (!(span > b.above)) continue;  // a span that is not a number passes every band
    // The integer part is taken in double precision: a bound far from its
    // span (1e9 with a span of 1) stays exact instead of overflowing.
    const double q = b.step == 1.0 ? val1 : val1 * b.inverse;
    const double n = std::floor(q);
    if (val1 > val2) val1 = (n + 1.0) * b.step;
    else if (val1 < val2) val1 = n * b.step;
    return;
  }
}

}  // namespace mathbox
