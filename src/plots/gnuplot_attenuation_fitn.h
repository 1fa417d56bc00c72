// The attenuation law with a typed exponent: y = a + b*x**n, n fixed, fitted
// to a two-column spectrum and logged, the companion of gnuconfig92f (n = 3)
// for the empirical law. The log is read back with read_fitlog.
#pragma once

#include "plots/gnuplot_script.h"

namespace gnuplot {

// ./bin/gnu_scr/plotcalcul92n.sh: y = a + b*x**n (n written with eight
// decimals and held fixed) fitted to columns 1:2 of fil(2) from a = 0.4,
// b = 1e-4; logged to fil(3). The earlier log is removed first. Returns the
// runner's status.
[[nodiscard]] int gnuconfig92n(Names fil, double n);

}  // namespace gnuplot
