// Times the textured-aggregate sums of the console (calcbox::AggregateSum)
// over N orientations and prints, as one JSON line, the best time of 5 runs,
// the orientation formula's N and the two sums (Pa and 1/Pa), for
// bench/aggregate_bench.py to compare with numpy.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "bench_timing.h"
#include "console/calcbox_aggregate.h"
#include "materials/matprop_single.h"
#include "materials/texture_average.h"

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 500000;
  // The same orientations as orientations() in aggregate_bench.py.
  rt::Array1<double> p1, p, p2, vf;
  p1.allocate(n), p.allocate(n), p2.allocate(n), vf.allocate(n);
  for (int i = 1; i <= n; ++i) {
    p1(i) = 2 * std::numbers::pi * std::fmod(i * 0.6180339887498949, 1.0);
    p(i) = std::numbers::pi * std::fmod(i * 0.7548776662466927, 1.0);
    p2(i) = 2 * std::numbers::pi * std::fmod(i * 0.5698402909980532, 1.0);
    vf(i) = 1.0 / n;
  }
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, d = 0, bv = 0, vm = 0, cle = 0, lp = 0, nn = 0, ca = 0;
  matprop::Err6 err;
  matprop::singel(1, 293.0, cs11, cs44, cs12, cs13, cs33, d, bv, vm, cle, lp, nn, err, ca);
  calcbox::Mat6 stif;
  texture::stiffness(cs11, cs12, cs44, cs13, cs33, stif, 1);
  calcbox::Mat6 voigt, reuss;
  const double t = bench::best_of(5, [&] {
    calcbox::AggregateSum sum(stif);
    sum.add(p1, p, p2, vf, 1, n);
    voigt = sum.voigt();
    reuss = sum.reuss_compliance();
  });
  std::printf("{\"n\": %d, \"seconds\": %.6f, \"stif\": [", n, t);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) std::printf("%s%.17g", (i + j > 2) ? ", " : "", stif(i, j));
  std::printf("], \"voigt\": [");
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) std::printf("%s%.17g", (i + j > 2) ? ", " : "", voigt(i, j));
  std::printf("], \"reuss\": [");
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) std::printf("%s%.17g", (i + j > 2) ? ", " : "", reuss(i, j));
  std::printf("]}\n");
  return 0;
}
