// Random numbers of the suite: a seeded minimal-standard generator whose seed
// the caller holds (reproducible sequences) with a normal generator on top,
// and fill routines on a library generator that is reseeded from fresh
// entropy on every call (new draws each time).
#pragma once

#include <cstdint>

#include "core/array.h"

namespace mathbox {

// Park-Miller step seed <- 16807*seed mod 2147483647 (Schrage's method, no
// overflow) and r = seed*4.656612875e-10 in (0, 1). Valid seeds: 1..2147483646.
void r8_uniform_01(double& r, std::int32_t& seed);
// array(1..n) = a + b*sqrt(-2 ln r1) cos(2 pi r2), two uniforms of
// r8_uniform_01 per value (seed advanced 2n times). n <= 0 writes nothing.
void r8_normal_ab(double a, double b, std::int32_t& seed, rt::Array1<double>& array, int n);

// Number of 32-bit words in the seed of the library generator.
int random_seed_size();
// Reseeds the library generator with a seed array of random_seed_size()
// words taken from the system's entropy source (the clock when none is there).
void init_random_seed();
// Reseeds, then array(1..n) = uniform doubles in [0, 1).
void rand_double_generator(int n, rt::Array1<double>& array);
// Reseeds, then rand_i(1..n) = floor(max_val*r) with r uniform single
// precision in [0, 1): integers 0..max_val-1 for max_val >= 1.
void rand_number_generator(int n, int max_val, rt::Array1<int>& rand_i);
// Reseeds, then myperm(1..num) = a random permutation of 1..num (rank of
// uniform single-precision draws, equal draws ranked by position).
void randperm(int num, rt::Array1<int>& myperm);

}  // namespace mathbox
