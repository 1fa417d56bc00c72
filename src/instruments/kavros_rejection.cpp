/*
 * Drops outlying values by comparing each with an open interval computed once from all the values;
 * the interval is not recomputed after a value is dropped. rejection and rejection_site take it
 * from mean and deviation through band_of, interquartile_rejection from two sorted positions.
 * Nothing is kept between calls.
 */
#include "instruments/kavros_rejection.h"

#include <cmath>
#include <limits>
#include <vector>

#include "numerics/mathbox_sort.h"

namespace kavros {

namespace {

// Both ends are excluded, so a band of zero width keeps nothing: equal values have sigma 0 and are
// all rejected.
struct Band {
  double low, high;
  bool keeps(double v) const { return low < v && v < high; }
};

// Mean and sample deviation of the first n values, the band around them.
Band band_of(std::span<const double> a, int n, double tolerance, double* mean_out = nullptr,
             double* sigma_out = nullptr) {
  double sum = 0;
  for (int p = 0; p < n; ++p) sum += a[static_cast<std::size_t>(p)];
  const double mean = sum / n;
  double sq = 0;
  for (int p = 0; p < n; ++p) {
    const double d = a[static_cast<std::size_t>(p)] - mean;
    sq += d * d;
  }
  // With n = 1 this is 0/0, so the band is NaN and the single value is rejected. For 1, 2, 3, 4,
  // 10 the mean is 4 and sigma about 3.54; tolerance 1 keeps values between 0.46 and 7.54 and
  // drops 10.
  const double sigma = std::sqrt(sq / (n - 1));
  if (mean_out) *mean_out = mean;
  if (sigma_out) *sigma_out = sigma;
  return {mean - tolerance * sigma, mean + tolerance * sigma};
}

void fill_from(rt::Array1<double>& out, const std::vector<double>& kept) {
  out.release();
  out.allocate(static_cast<long>(kept.size()));
  for (std::size_t p = 0; p < kept.size(); ++p) out(static_cast<long>(p + 1)) = kept[p];
}

}  // namespace

void rejection(std::span<const double> array, std::span<double> newarray, int n, int& new_dim, double& mean,
               double& sigma, double tolerance) {
  new_dim = 0;
  if (n <= 0) {
    mean = std::numeric_limits<double>::quiet_NaN();
    sigma = 0;
    return;
  }
  const Band b = band_of(array, n, tolerance, &mean, &sigma);
  // Cleared before array is read again, so the two spans must not overlap.
  for (int p = 0; p < n; ++p) newarray[static_cast<std::size_t>(p)] = 0;
  for (int p = 0; p < n; ++p) {
    const double v = array[static_cast<std::size_t>(p)];
    if (b.keeps(v)) newarray[static_cast<std::size_t>(new_dim++)] = v;
  }
}

void rejection_site(std::span<const double> array, rt::Array1<double>& newarray, int n, int& new_dim,
                    std::span<int> ind_site_reject, double tolerance) {
  new_dim = 0;
  std::vector<double> kept;
  if (n > 0) {
    const Band b = band_of(array, n, tolerance);
    for (int p = 1; p <= n; ++p) {
      const double v = array[static_cast<std::size_t>(p - 1)];
      if (b.keeps(v)) {
        kept.push_back(v);
        ind_site_reject[static_cast<std::size_t>(p - 1)] = 0;
      } else {
        // Numbers start at 1 so that 0 is free to mean kept.
        ind_site_reject[static_cast<std::size_t>(p - 1)] = p;
      }
    }
  }
  new_dim = static_cast<int>(kept.size());
  fill_from(newarray, kept);
}

void interquartile_rejection(std::span<double> array, rt::Array1<double>& newarray, int n, int& new_dim) {
  std::vector<double> kept;
  if (n >= 2) {
    // Quartiles are read by position, hence the sort; the caller's order is lost. For 1, 2, 3, 4,
    // 5, 6, 7, 30 the positions are 2 and 6, the quartiles 2 and 6, and the band -4 to 12 drops
    // 30. With n = 2 both positions are 1, the band is empty and nothing is kept.
    mathbox::qsortc(array.first(static_cast<std::size_t>(n)));
    const int q1 = static_cast<int>(std::ceil(0.25 * n)), q3 = static_cast<int>(std::floor(0.75 * n));
    const double v1 = array[static_cast<std::size_t>(q1 - 1)], v3 = array[static_cast<std::size_t>(q3 - 1)];
    const double iqr = v3 - v1;
    const Band b{v1 - 1.5 * iqr, v3 + 1.5 * iqr};
    for (int p = 0; p < n; ++p)
      if (b.keeps(array[static_cast<std::size_t>(p)])) kept.push_back(array[static_cast<std::size_t>(p)]);
  }
  new_dim = static_cast<int>(kept.size());
  fill_from(newarray, kept);
}

}  // namespace kavros
