#include "multifile/kernels/zupelbox_daskor_calculus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/console.h"
#include "multifile/kernels/zupelbox_daskor_matrix.h"

namespace zupelbox {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

using Kernel = void (*)(std::span<const double>, std::span<const double>, std::span<double>, int);

void apply(const rt::Array3<double>& in, rt::Array3<double>& out, const rt::Array1<int>& nlinef, int multi_n,
           int step, int xaxis, int yaxis, Kernel kernel, const char* what) {
  if (step < 1) {
    daskor_copy_lines(in, out, nlinef, multi_n);
    rt::outln(std::string(">> ") + what +
              ": the window must be at least 1 line; the data are shown unchanged");
    return;
  }
  // The X column keeps the input X when it is the Y column too.
  const int skip = yaxis == xaxis ? 0 : yaxis;
  for (int i = 1; i <= multi_n; ++i) {
    const int n = daskor_lines(nlinef, i);
    daskor_copy_file(in, out, n, i, skip);
    if (skip != 0)
      kernel(daskor_column(in, n, xaxis, i), daskor_column(in, n, yaxis, i), daskor_column(out, n, yaxis, i),
             step);
  }
}

}  // namespace

void central_difference(std::span<const double> x, std::span<const double> y, std::span<double> out,
                        int step) {
  const std::size_t n = x.size();
  const std::size_t s = static_cast<std::size_t>(step);
  // Lines without a central difference hold no value (NaN): they are not
  // drawn, exported or taken into a range as a derivative.
  if (n <= 2 * s) {
    std::fill(out.begin(), out.end(), nan);
    return;
  }
  const double* xp = x.data();
  const double* yp = y.data();
  double* o = out.data();
  std::fill(o, o + s, nan);
  for (std::size_t j = s; j < n - s; ++j) o[j] = (yp[j + s] - yp[j - s]) / (xp[j + s] - xp[j - s]);
  std::fill(o + (n - s), o + n, nan);
}

void running_trapezoid(std::span<const double> x, std::span<const double> y, std::span<double> out,
                       int step) {
  const std::size_t n = x.size();
  const std::size_t s = static_cast<std::size_t>(step);
  const std::size_t head = std::min(n, s);
  std::fill(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(head), nan);
  const double* xp = x.data();
  const double* yp = y.data();
  double* o = out.data();
  const double ds = static_cast<double>(step);
  // A trapezoid with an end that holds no finite value (the lines a
  // derivative has no value for, in a chain) adds nothing, and a line whose
  // own Y has no value has no integral; every other line past the first s
  // has one.
  double sum = 0.0;
  for (std::size_t j = s; j < n; ++j) {
    const double a = xp[j] - xp[j - s], b = 0.5 * (yp[j] + yp[j - s]);
    if (std::isfinite(a) && std::isfinite(b)) sum += a * b;
    o[j] = std::isfinite(yp[j]) ? sum / ds : nan;
  }
}

void derivative(const DaskorTables& t, const CalculusOptions& o, rt::Array3<double>& dfmatrix) {
  apply(t.fmatrix, dfmatrix, t.nlinef, t.multi_n, o.step, o.xaxis, o.yaxis, central_difference, "Derivate");
}

void integrate(const DaskorTables& t, const CalculusOptions& o, rt::Array3<double>& dfmatrix) {
  apply(t.fmatrix, dfmatrix, t.nlinef, t.multi_n, o.step, o.xaxis, o.yaxis, running_trapezoid, "Integrate");
}

}  // namespace zupelbox
