// The caller-seeded minimal-standard generator and the fill routines on the
// reseeded library generator.
#include "numerics/mathbox_random.h"

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace mathbox {

void r8_uniform_01(double& r, std::int32_t& seed) {
  const std::int32_t k = seed / 127773;
  seed = 16807 * (seed - k * 127773) - k * 2836;
  if (seed < 0) seed += 2147483647;
  // This decimal constant, a little above 1/2147483647, keeps r below 1.
  r = static_cast<double>(seed) * 4.656612875e-10;
}

void r8_normal_ab(double a, double b, std::int32_t& seed, rt::Array1<double>& array, int n) {
  constexpr double two_pi = 6.283185307179586;
  for (int i = 1; i <= n; ++i) {
    double r1 = 0.0, r2 = 0.0;
    r8_uniform_01(r1, seed);
    r8_uniform_01(r2, seed);
    const double x = std::sqrt(-2.0 * std::log(r1)) * std::cos(two_pi * r2);
    array(i) = a + b * x;
  }
}

namespace {
// The library generator: global state of the program, reseeded by every
// fill routine.
std::mt19937_64& library_generator() {
  static std::mt19937_64 g;
  return g;
}

constexpr int seed_words = 8;

// Uniform double in [0, 1) with 53 random bits.
double next_double() { return static_cast<double>(library_generator()() >> 11) * 0x1.0p-53; }
// Uniform single in [0, 1) with 24 random bits.
float next_single() { return static_cast<float>(library_generator()() >> 40) * 0x1.0p-24f; }
}  // namespace

int random_seed_size() { return seed_words; }

void init_random_seed() {
  // The seed comes from the system's entropy source, mixed with the clock so
  // that a missing source still gives a fresh seed on every call.
  std::vector<std::uint32_t> seed(static_cast<std::size_t>(random_seed_size()));
  const auto ticks =
      static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  static std::uint64_t calls = 0;
  ++calls;
  bool have_device = true;
  std::random_device* dev = nullptr;
  try {
    static std::random_device device;
    dev = &device;
  } catch (...) {
    have_device = false;
  }
  for (std::size_t i = 0; i < seed.size(); ++i) {
    std::uint32_t v =
        static_cast<std::uint32_t>((ticks >> (8 * (i % 4))) ^ (calls * 0x9E3779B9u) ^ (i * 0x85EBCA6Bu));
    if (have_device) {
      try {
        v ^= (*dev)();
      } catch (...) {
        have_device = false;
      }
    }
    seed[i] = v;
  }
  std::seed_seq seq(seed.begin(), seed.end());
  library_generator().seed(seq);
}

void rand_double_generator(int n, rt::Array1<double>& array) {
  if (n <= 0) return;
  std::vector<double> r(static_cast<std::size_t>(n));
  init_random_seed();
  for (auto& v : r) v = next_double();
  for (int i = 1; i <= n; ++i) array(i) = r[static_cast<std::size_t>(i - 1)];
}

void rand_number_generator(int n, int max_val, rt::Array1<int>& rand_i) {
  if (n <= 0) return;
  std::vector<float> r(static_cast<std::size_t>(n));
  init_random_seed();
  for (auto& v : r) v = next_single();
  for (int i = 1; i <= n; ++i) {
    // The product of a 31-bit integer and a 24-bit fraction is exact in
    // extended precision, so the floor never reaches max_val.
    const long double p =
        static_cast<long double>(max_val) * static_cast<long double>(r[static_cast<std::size_t>(i - 1)]);
    rand_i(i) = static_cast<int>(std::floor(p));
  }
}

void randperm(int num, rt::Array1<int>& myperm) {
  if (num <= 0) return;
  std::vector<float> rand2(static_cast<std::size_t>(num));
  init_random_seed();
  for (auto& v : rand2) v = next_single();
  for (int i = 0; i < num; ++i) {
    int rank = 1;
    for (int j = 0; j < num; ++j)
      if (rand2[j] < rand2[i]) ++rank;
    for (int j = 0; j < i; ++j)
      if (rand2[j] == rand2[i]) ++rank;  // equal draws ranked by position
    myperm(i + 1) = rank;
  }
}

}  // namespace mathbox
