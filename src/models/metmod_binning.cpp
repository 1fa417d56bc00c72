#include "models/metmod_binning.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/constants.h"
#include "numerics/mathbox_sampled.h"

namespace metmod {

namespace {

using rt::kNaN;

// Whole number nearest to x, halves away from zero.
double nint(double x) { return std::round(x); }

void degenerate(std::string_view why, int& n, rt::Array1<double>& a, rt::Array1<double>& b,
                rt::Array1<double>& c, rt::Array1<double>& d) {
  rt::outln(" >> No histogram: " + std::string(why));
  n = 0;
  a.allocate(0);
  b.allocate(0);
  c.allocate(0);
  d.allocate(0);
}

// Smallest and largest value, not-a-numbers passed over; false without any.
bool value_range(const rt::Array1<double>& l, double& lo, double& hi) {
  bool any = false;
  for (double v : l.flat()) {
    if (std::isnan(v)) continue;
    if (!any || v < lo) lo = v;
    if (!any || v > hi) hi = v;
    any = true;
  }
  return any;
}

// Position k (0..n+1) of x among the non-decreasing float edges e[0..n]:
// e[k-1] <= x < e[k] for 1 <= k <= n; 0 below e[0]; n + 1 at or above e[n]
// and for a not-a-number. The guess from the linear position is settled
// against the edges themselves, so the result is the one of a full search.
long locate(const std::vector<float>& e, float x, long guess) {
  const long n = static_cast<long>(e.size()) - 1;
  if (!(x >= e[0])) return x < e[0] ? 0 : n + 1;  // below, or NaN
  if (!(x < e[n])) return n + 1;
  long k = std::clamp(guess, 1L, n);
  // Invariant sought: e[k-1] <= x < e[k].
  if (x < e[k - 1] || !(x < e[k])) {
    // Far guesses (uneven edges) fall back to a binary search.
    if (k > 1 && x < e[k - 1] && !(x < e[k - 2])) {
      --k;
    } else if (k < n && !(x < e[k]) && x < e[k + 1]) {
      ++k;
    } else {
      k = static_cast<long>(std::upper_bound(e.begin(), e.end(), x) - e.begin());
    }
  }
  return k;
}

// Asks for a new smallest value until the answer is positive; false at the
// end of input.
bool ask_log_minimum(double& lmin) {
  for (;;) {
    rt::outf("(/,A,A,A,$)", " Minimum cannot be zero when logscale ", "binning is chosen.",
             "Indicate Min value for the distribution : ");
    double v = 0;
    const int st = rt::ask(v);
    rt::outln();
    if (st < 0) return false;
    if (st == 0 && v > 0) {
      lmin = v;
      return true;
    }
  }
}

void linear(const rt::Array1<double>& l, int& n, rt::Array1<double>& mbin, rt::Array1<double>& indf, double bin1,
            rt::Array1<double>& lbin, rt::Array1<double>& hbin, double minrange, double maxrange, int crit) {
  double lmin = minrange, lmax = maxrange;
  if (crit != 0 && !value_range(l, lmin, lmax))
    return degenerate("no value to take the range from", n, indf, mbin, lbin, hbin);
  if (!(bin1 > 0)) return degenerate("the bin width " + rt::list(bin1) + " is not positive", n, indf, mbin, lbin, hbin);
  const double q = nint((lmax - lmin) / bin1);
  if (!std::isfinite(q) || q + 1 > static_cast<double>(max_bins))
    return degenerate("the range " + rt::list(lmin, lmax) + " gives too many bins of width " + rt::list(bin1), n,
                      indf, mbin, lbin, hbin);
  if (q + 1 < 1)
    return degenerate("the range " + rt::list(lmin, lmax) + " ends below its start", n, indf, mbin, lbin, hbin);
  n = static_cast<int>(q) + 1;
  indf.allocate(n);
  mbin.allocate(n);
  lbin.allocate(n);
  hbin.allocate(n);
  // e[k] is the edge lmin + k bin1: the upper edge of bin k and the lower
  // one of bin k + 1, compared as a float.
  std::vector<float> e(static_cast<std::size_t>(n) + 1);
  for (int k = 0; k <= n; ++k) e[static_cast<std::size_t>(k)] = static_cast<float>(lmin + k * bin1);
  for (double v : l.flat()) {
    const double g = std::floor((v - lmin) / bin1) + 1;
    const long guess = std::isfinite(g) ? static_cast<long>(std::clamp(g, 0.0, n + 1.0)) : 1;
    const long k = locate(e, static_cast<float>(v), guess);
    if (k >= 1 && k <= n) indf(k) += 1;
  }
  for (int j = 1; j <= n; ++j) {
    lbin(j) = lmin + (j - 1) * bin1;
    hbin(j) = lmin + j * bin1;
    mbin(j) = (lbin(j) + hbin(j)) * 0.5;
  }
}

void logarithmic(const rt::Array1<double>& l, int& n, rt::Array1<double>& mbin, rt::Array1<double>& indf,
                 int nbin, rt::Array1<double>& lbin, rt::Array1<double>& hbin) {
  double lmin = 0, lmax = 0;
  if (!value_range(l, lmin, lmax)) return degenerate("no value to bin", n, lbin, hbin, indf, mbin);
  if (nbin < 1 || nbin > max_bins)
    return degenerate("the number of bins " + rt::list(nbin) + " is not from 1 to " + rt::list(max_bins), n, lbin,
                      hbin, indf, mbin);
  if (lmin == 0 && !ask_log_minimum(lmin))
    return degenerate("no positive minimum for the logarithmic scale", n, lbin, hbin, indf, mbin);
  if (!(lmin > 0))
    return degenerate("the smallest value " + rt::list(lmin) + " is not positive on the logarithmic scale", n,
                      lbin, hbin, indf, mbin);
  n = nbin;
  lbin.allocate(n);
  hbin.allocate(n);
  indf.allocate(n);
  mbin.allocate(n);
  const double d = std::log10(lmax) - std::log10(lmin);
  std::vector<float> e(static_cast<std::size_t>(n) + 1);
  for (int k = 0; k <= n; ++k)
    e[static_cast<std::size_t>(k)] = static_cast<float>(std::pow(10.0, std::log10(lmin) + d * k / n));
  long i = 0;
  for (double v : l.flat()) {
    ++i;
    const float x = static_cast<float>(v);
    long k = locate(e, x, 1);
    if (k == n + 1 && n >= 2 && x == e[static_cast<std::size_t>(n)]) k = n;  // the last bin is closed
    if (k == 0) rt::outf("('Value ', E15.8, '  ignored at line' ,1I10)", v, i);
    if (k >= 1 && k <= n) indf(k) += 1;
  }
  for (int j = 1; j <= n; ++j) {
    lbin(j) = e[static_cast<std::size_t>(j - 1)];
    hbin(j) = e[static_cast<std::size_t>(j)];
    mbin(j) = (lbin(j) + hbin(j)) * 0.5;
  }
}

}  // namespace

void binsize1(const rt::Array1<double>& l, int& n, rt::Array1<double>& mbin, rt::Array1<double>& indf,
              double bin1, int binning, int nbin, rt::Array1<double>& lbin, rt::Array1<double>& hbin,
              double minrange, double maxrange, int crit) {
  if (binning == 0) linear(l, n, mbin, indf, bin1, lbin, hbin, minrange, maxrange, crit);
  else if (binning == 1) logarithmic(l, n, mbin, indf, nbin, lbin, hbin);
}

void binsize(const rt::Array1<double>& l, double& bin, rt::Array1<double>& cs, int& binmax,
             rt::Array1<double>& b, int& n, rt::Array1<double>& mbin, rt::Array1<double>& indf, double bin1) {
  binmax = 500;
  b.release();
  cs.release();
  b.allocate(binmax);
  cs.allocate(binmax);
  b.fill(kNaN);
  cs.fill(kNaN);
  bin = bin1;
  double lo = 0, hi = 0;
  const bool any = value_range(l, lo, hi);
  const double lmax = hi + 0.0001;
  if (!any) {
    rt::outln(" >> No histogram: no grain diameter to bin");
    n = 0;
    mbin.allocate(0);
    indf.allocate(0);
    return;
  }
  if (!(lmax > 0) || !(bin1 > 0) || lmax / bin1 + 1 > static_cast<double>(max_bins)) {
    rt::outln(" >> No histogram: bin width " + rt::list(bin1) + " and largest diameter " + rt::list(hi) +
              " give no bins from 0");
    n = 0;
    mbin.allocate(0);
    indf.allocate(0);
    return;
  }

  // Cost scan. A value's bin index is guessed from v/delta and settled
  // against the edges (j-1) delta and j delta as they are computed.
  rt::Array1<double> c;
  c.allocate(binmax);
  c.fill(kNaN);
  std::vector<double> t;
  for (int k = 2; k <= binmax; ++k) {
    const double delta = lmax / k;
    b(k) = delta;
    const long nk = static_cast<long>(lmax / delta);
    t.assign(static_cast<std::size_t>(nk), 0.0);
    for (double v : l.flat()) {
      if (!(v >= 0)) continue;
      long j = static_cast<long>(std::min(v / delta, static_cast<double>(nk))) + 1;
      while (j > 1 && v < (j - 1) * delta) --j;
      while (j <= nk && !(v < j * delta)) ++j;
      if (j >= 1 && j <= nk && (j - 1) * delta <= v && v < j * delta) t[static_cast<std::size_t>(j - 1)] += 1;
    }
    double sum = 0;
    for (double x : t) sum += x;
    const double m = sum / static_cast<double>(nk);
    double s = 0;
    for (double x : t) s += (x - m) * (x - m);
    s /= static_cast<double>(nk);
    c(k) = (2 * m - s) / (delta * delta);
  }
  int fdim = 0;
  mathbox::smooth2(6, c, cs, binmax, fdim);
  for (int k = 496; k <= binmax; ++k) cs(k) = kNaN;

  // The histogram: the smallest n with n bin1 > lmax.
  long nn = static_cast<long>(std::floor(lmax / bin1));
  while (!(nn * bin1 > lmax)) ++nn;
  while (nn > 1 && (nn - 1) * bin1 > lmax) --nn;
  n = static_cast<int>(nn);
  mbin.allocate(n);
  indf.allocate(n);
  for (double v : l.flat()) {
    if (!(v >= 0)) continue;
    long j = static_cast<long>(std::min(v / bin1, static_cast<double>(n))) + 1;
    while (j > 1 && v < (j - 1) * bin1) --j;
    while (j <= n && !(v < j * bin1)) ++j;
    if (j >= 1 && j <= n && (j - 1) * bin1 <= v && v < j * bin1) indf(j) += 1;
  }
  for (int j = 1; j <= n; ++j) mbin(j) = (j - 1) * bin1 + bin1 / 2;
}

}  // namespace metmod
