// Residual sums of the grain-size fit: 200 trial sizes x 1,000 spectrum
// points against the 3,984-row finite-element table, the model row found by a
// binary search on the x column (it never falls) against the linear scan from
// the first row. Both must give bit-identical sums.
//   grain_residual_bench [installation tree] [repeats]  (default build/tree, 20)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ultrasonic/dialogs/brenok_grain_estimation.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const fs::path tree = argc > 1 ? argv[1] : "build/tree";
  const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  brenok::MasterCurve table;
  std::string msg;
  if (!brenok::read_master_curve(tree / "lib/calib/fem_attenuation_FCC_iron_1000C_fit.txt", 0, 3984, table,
                                 msg)) {
    std::fprintf(stderr, "%s\n", msg.c_str());
    return 1;
  }
  if (!table.never_falls) {
    std::fprintf(stderr, "the table's x column falls: only the linear scan applies\n");
    return 1;
  }
  // 1,000 points from 1 to 40 MHz, all inside the band, a rising attenuation.
  std::vector<double> f(1000), mean(1000);
  for (int i = 0; i < 1000; ++i) {
    f[i] = 1.0 + 39.0 * i / 999.0;
    mean[i] = 0.002 * f[i] * f[i] + 0.01 * f[i];
  }
  using clock = std::chrono::steady_clock;
  auto time = [&](bool binary, std::vector<double>& r) {
    double best = 1e300;
    for (int k = 0; k < repeats; ++k) {
      const auto t0 = clock::now();
      r = brenok::grain_residuals(f, mean, 0.0, 100.0, 5750.0, table, binary);
      best = std::min(best, std::chrono::duration<double>(clock::now() - t0).count());
    }
    return best;
  };
  std::vector<double> r_lin, r_bin;
  const double t_lin = time(false, r_lin);
  const double t_bin = time(true, r_bin);
  const bool same = r_lin.size() == r_bin.size() &&
                    std::memcmp(r_lin.data(), r_bin.data(), r_lin.size() * sizeof(double)) == 0;
  std::printf("linear scan   %10.3f ms\nbinary search %10.3f ms\nratio         %10.1f x\nsums %s\n",
              t_lin * 1e3, t_bin * 1e3, t_lin / t_bin, same ? "identical" : "DIFFER");
  return same ? 0 : 1;
}
