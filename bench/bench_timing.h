// Wall-clock timing shared by the benchmark programs that time whole steps
// themselves (outside Google Benchmark).
#pragma once

#include <algorithm>
#include <chrono>

namespace bench {

// The shortest of n runs of f, in seconds.
template <class F>
double best_of(int n, F f) {
  double best = 1e300;
  for (int i = 0; i < n; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

}  // namespace bench
