// kavros: the outlier rejections of the LIBS kit. The band rule keeps a
// value v when mean - tolerance*sigma < v < mean + tolerance*sigma (strict;
// sigma the sample deviation, divisor n - 1; a comparison with NaN fails).
#pragma once

#include <span>

#include "core/array.h"

namespace kavros {

// The band rule over array(1..n) for the shots of one site: mean and sigma
// of the n values, the kept values packed from newarray(1) in their order
// and zeros in newarray(new_dim+1..n). With n <= 0: new_dim 0, mean NaN,
// sigma 0, newarray untouched. newarray must hold at least n places.
void rejection(std::span<const double> array, std::span<double> newarray, int n, int& new_dim, double& mean,
               double& sigma, double tolerance);

// The band rule for the sites of one sample: newarray made afresh with
// exactly the kept values; ind_site_reject(p) = 0 for a kept value, p for a
// rejected one (left untouched when n <= 0; ind_site_reject must hold n).
void rejection_site(std::span<const double> array, rt::Array1<double>& newarray, int n, int& new_dim,
                    std::span<int> ind_site_reject, double tolerance);

// The interquartile rule: array(1..n) is sorted in place, the values strictly
// between Q1 - 1.5 IQR and Q3 + 1.5 IQR (Q1 at position ceiling(n/4), Q3 at
// floor(3n/4)) go ascending into newarray, made afresh. With n < 2 there are
// no quartiles: nothing is kept.
void interquartile_rejection(std::span<double> array, rt::Array1<double>& newarray, int n, int& new_dim);

}  // namespace kavros
