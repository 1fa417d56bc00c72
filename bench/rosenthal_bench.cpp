// The Rosenthal core (grids, zones, 100 positions' cycles and rates over
// 10,000 times) alone and with its two cycle tables written to a file, and
// the grain-growth history with both precipitate routines over 10^6 points.
// bench/rosenthal_bench.py runs it and the same work in numpy.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/array.h"
#include "core/files.h"
#include "models/metmod_grain_growth.h"
#include "models/metmod_rosenthal.h"

namespace {

constexpr int kTimes = 10000, kPositions = 100;

struct Core {
  rt::Array1<double> radius, ti, y, tpr;
  rt::Array2<double> tt, rate;
  metmod::RosenthalRun run;
  Core() {
    radius.allocate(kTimes);
    ti.allocate(kTimes);
    tt.allocate(kTimes, kPositions);
    rate.allocate(kTimes, kPositions);
  }
  void compute() {
    metmod::rosenthal_core(metmod::WeldHeat{}, {}, kPositions, radius, ti, tt, rate, y, tpr, run);
  }
};

void BM_RosenthalCore(benchmark::State& state) {
  Core c;
  for (auto _ : state) {
    c.compute();
    benchmark::DoNotOptimize(c.rate(5000, 50));
  }
}
BENCHMARK(BM_RosenthalCore)->Unit(benchmark::kMillisecond);

void BM_RosenthalCoreAndTables(benchmark::State& state) {
  Core c;
  const auto dir = std::filesystem::temp_directory_path();
  const auto a = dir / ("rosenthal_bench_T_" + std::to_string(::getpid()) + ".txt");
  const auto b = dir / ("rosenthal_bench_R_" + std::to_string(::getpid()) + ".txt");
  for (auto _ : state) {
    c.compute();
    std::string tab, rtab;
    metmod::rosenthal_cycle_tables(c.ti, c.tt, c.rate, c.y, kTimes, kPositions, false, tab, rtab);
    if (!rt::write_file(a, tab) || !rt::write_file(b, rtab)) state.SkipWithError("cannot write");
  }
  std::filesystem::remove(a);
  std::filesystem::remove(b);
}
BENCHMARK(BM_RosenthalCoreAndTables)->Unit(benchmark::kMillisecond);

void BM_GrainHistory(benchmark::State& state) {
  const int n = 1000000;
  rt::Array1<double> ti, t;
  ti.allocate(n);
  t.allocate(n);
  for (int i = 1; i <= n; ++i) {
    ti(i) = (i - 1) * 1e-4;
    t(i) = 1073 + 500 * (i - 1) / double(n);
  }
  for (auto _ : state) {
    metmod::GrainHistory h;
    metmod::grain_history(ti, t, n, 1, 0, 0, 0, 0, 0, 0, h);
    benchmark::DoNotOptimize(h.d(n));
  }
}
BENCHMARK(BM_GrainHistory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
