// The steel transformation routines at the sizes the front-ends use them:
// mucg of the X80 steel at 240 temperatures (474.3 K in 2.5 K steps, a sweep
// where no To solve cycles to its 10^7 cap), the TTT-to-CCT conversion of a
// 1000-point C-curve given point by point through the whole sweep control,
// and the plate kinetics at 10^4 times.
// bench/steel_routines_bench.py runs it and the same work in numpy.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/array.h"
#include "models/map_paraeq.h"
#include "models/mapex_kinetics.h"

namespace {

rt::Array1<double> x80() {
  rt::Array1<double> c;
  c.allocate(8);
  const double v[8] = {0.06, 0.11, 1.65, 0.4, 0.24, 0.07, 0.004, 97.466};
  for (int i = 1; i <= 8; ++i) c(i) = v[i - 1];
  return c;
}

void BM_Mucg(benchmark::State& state) {
  const rt::Array1<double> k = x80();
  rt::Array1<double> c;
  c.allocate(8);
  for (auto _ : state)
    for (int i = 0; i < 240; ++i) {
      double gmax = 0, x4 = 0, x0 = 0, xb = 0;
      map::map_steel_mucg(c, k, 474.3 + 2.5 * i, 0, gmax, x4, x0, xb);
      benchmark::DoNotOptimize(gmax + x4 + x0);
    }
}
BENCHMARK(BM_Mucg)->Unit(benchmark::kMillisecond);

// C-curve with its nose at 550 C: 1000 points from 800 C down in 0.5 C.
void BM_TttToCct(benchmark::State& state) {
  rt::Array1<double> ti, tm, tt, tp, tc, tcm;
  for (auto* a : {&ti, &tm, &tt, &tp}) a->allocate(1000);
  tc.allocate(300);
  tcm.allocate(300);
  for (int i = 1; i <= 1000; ++i) {
    tm(i) = 800.0 - 0.5 * (i - 1);
    const double r = (tm(i) - 550.0) / 250.0;
    ti(i) = 1.0 + 100.0 * r * r;
  }
  for (auto _ : state) {
    int itttpt = 0, icctpt = 0;
    mapex::map_steel_ttt_to_cct(2, 1000, 813.9, 813.9, 350, 0, ti, tm, itttpt, tt, tp, icctpt, tc, tcm);
    benchmark::DoNotOptimize(icctpt);
  }
}
BENCHMARK(BM_TttToCct)->Unit(benchmark::kMillisecond);

void BM_Wkinetic(benchmark::State& state) {
  for (auto _ : state) {
    double s = 0;
    for (int i = 1; i <= 10000; ++i) s += map::map_steel_wkinetic(1e10, 0.001 * i, 1e-6, 1e-7, 0.8, 1e5);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_Wkinetic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
