/*
 * Fits least-squares lines and parabolas, evaluates a few special functions, and gathers repeated
 * report lines. The LineTally objects form a stack through current_tally: say() hands a line to
 * the innermost living one, and a tally that ends passes its lines to the one outside it or to the
 * console.
 */
#include "models/map_util.h"

#include <cmath>

#include "core/console.h"

namespace map {

namespace {
LineTally* current_tally = nullptr;
}  // namespace

LineTally::LineTally() : outer_(current_tally) { current_tally = this; }

LineTally::~LineTally() {
  // The outer tally must be current again before the lines go out; otherwise say() would add them
  // to the very list being walked here. Tallies must end in the reverse order of their making.
  current_tally = outer_;
  for (const auto& [line, n] : lines_)
    say(n == 1 ? line : line + " (" + std::to_string(n) + " times)");
}

void LineTally::add(const std::string& line) {
  for (auto& [l, n] : lines_)
    if (l == line) {
      ++n;
      return;
    }
  lines_.emplace_back(line, 1);
}

void say(const std::string& line) {
  if (current_tally) current_tally->add(line);
  else rt::outl(line);
}

int map_util_poly(const rt::Array1<double>& x, const rt::Array1<double>& y, int npnt, rt::Array1<double>& a) {
  double sx = 0, sy = 0, sx2 = 0, sx3 = 0, sx4 = 0, sxy = 0, sx2y = 0;
  for (int i = 1; i <= npnt; ++i) {
    const double xi = x(i), yi = y(i), x2 = xi * xi;
    sx += xi;
    sy += yi;
    sx2 += x2;
    sx3 += x2 * xi;
    sx4 += x2 * x2;
    sxy += xi * yi;
    sx2y += x2 * yi;
  }
  const double n = npnt;
  // v, w and aa are sums about the means, which removes a(1) from the system. For (1,1), (2,4),
  // (3,9) they are 8, 8 and 2, den is 1/12, and a becomes 0, 0, 1.
  const double v = sxy - sx * sy / n;
  const double w = sx3 - sx * sx2 / n;
  const double aa = sx2 - sx * sx / n;
  const double den = npnt > 0 && w != 0 && aa != 0 ? (sx4 - sx2 * sx2 / n) / w - w / aa : 0.0;
  if (den == 0 || !std::isfinite(den)) {
    rt::outl("?? least-squares parabola: the " + std::to_string(npnt) +
             " points need three distinct abscissae; nothing fitted");
    return 1;
  }
  a(3) = ((sx2y - sx2 * sy / n) / w - v / aa) / den;
  a(2) = (v - w * a(3)) / aa;
  a(1) = sy / n - a(2) * sx / n - a(3) * sx2 / n;
  return 0;
}

int map_util_analy(int j8, int j9, double& cnst, double& slope, double& corr, const rt::Array1<double>& x,
                   const rt::Array1<double>& y, int n) {
  if (n != 0 && n != 1) return 0;
  // n = 1 works on a copy of the first j8 points: the sums are the same.
  const int m = j8 - j9;
  double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (int i = 1; i <= m; ++i) {
    sx += x(i);
    sy += y(i);
    sxx += x(i) * x(i);
    syy += y(i) * y(i);
    sxy += x(i) * y(i);
  }
  const double d = m * sxx - sx * sx;
  if (m < 2 || d == 0) {
    rt::outl("?? least-squares line: the " + std::to_string(m < 0 ? 0 : m) +
             " points need two distinct abscissae; nothing fitted");
    return 1;
  }
  cnst = (sy * sxx - sx * sxy) / d;
  slope = (m * sxy - sx * sy) / d;
  const double e = d * (m * syy - sy * sy);
  if (e > 0) corr = (m * sxy - sx * sy) / std::sqrt(e);
  return 0;
}

double map_util_fact(int n) {
  double p = 1;
  for (int i = 2; i <= n; ++i) p *= i;
  return p;
}

double map_util_funct(double x) {
  double s = 0;
  // At x = 1 the sum is about 1.3179. Twenty terms suit small |x|; at x = 10 the last one is still
  // about 2.
  for (int i = 1; i <= 20; ++i) s += std::pow(x, i) / (i * map_util_fact(i));
  return s;
}

double map_util_daerf(double y) {
  // The library error function is within 1e-16 of erf; the saturation at
  // 5.6875 keeps the exact +-1 that the tail of the rational form gives.
  if (std::fabs(y) >= 5.6875) return y > 0 ? 1.0 : -1.0;
  return std::erf(y);
}

}  // namespace map
