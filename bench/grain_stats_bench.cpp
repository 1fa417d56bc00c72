// Timing of the grain-size histograms on 100,000 lognormal grain diameters
// (ln d ~ N(ln 20 um, 0.35)): binsize1 on 200 linear bins and on 50
// logarithmic bins, and binsize (the 499-width cost scan and the histogram of
// 1 um bins). Run through bench/grain_stats_bench.py, which times
// numpy.histogram on the same edges and prints the ratios.
//
// `grain_stats_bench --data FILE` writes the diameters as raw native doubles
// and `grain_stats_bench --counts` prints the counts of the two binsize1
// histograms (one "linear c1 c2 ..." and one "log ..." line), so that the
// script bins the same values and checks it counts the same.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

#include "core/array.h"
#include "core/console.h"
#include "models/metmod_binning.h"

namespace {

constexpr int grains = 100000;

const rt::Array1<double>& diameters() {
  static rt::Array1<double> d = [] {
    rt::Array1<double> a;
    a.allocate(grains);
    std::mt19937_64 rng(20240611);
    std::normal_distribution<double> g(std::log(20.0), 0.35);
    for (int i = 1; i <= grains; ++i) a(i) = std::exp(g(rng));
    return a;
  }();
  return d;
}

// The width giving 200 linear bins over the data: n = nint(span/w) + 1.
double linear_width() {
  const auto& d = diameters();
  double lo = d(1), hi = d(1);
  for (double v : d.flat()) lo = std::min(lo, v), hi = std::max(hi, v);
  return (hi - lo) / 199;
}

struct Hist {
  int n = 0;
  rt::Array1<double> mbin, indf, lbin, hbin;
};

void run1(Hist& h, int binning) {
  h = Hist{};
  metmod::binsize1(diameters(), h.n, h.mbin, h.indf, linear_width(), binning, 50, h.lbin, h.hbin, 0, 0, 1);
}

void BM_binsize1_linear(benchmark::State& st) {
  Hist h;
  for (auto _ : st) {
    run1(h, 0);
    benchmark::DoNotOptimize(h.indf.data());
  }
}
void BM_binsize1_log(benchmark::State& st) {
  Hist h;
  for (auto _ : st) {
    run1(h, 1);
    benchmark::DoNotOptimize(h.indf.data());
  }
}
void BM_binsize(benchmark::State& st) {
  for (auto _ : st) {
    double bin = 0;
    int binmax = 0, n = 0;
    rt::Array1<double> cs, b, mbin, indf;
    metmod::binsize(diameters(), bin, cs, binmax, b, n, mbin, indf, 1.0);
    benchmark::DoNotOptimize(cs.data());
  }
}
BENCHMARK(BM_binsize1_linear)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_binsize1_log)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_binsize)->Unit(benchmark::kMillisecond)->UseRealTime();

int write_data(const char* path) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(diameters().data()), static_cast<std::streamsize>(grains * sizeof(double)));
  return out ? 0 : 1;
}

int counts() {
  Hist h;
  for (int binning : {0, 1}) {
    run1(h, binning);
    std::printf("%s", binning == 0 ? "linear" : "log");
    for (double c : h.indf.flat()) std::printf(" %.0f", c);
    std::printf("\n");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--data") == 0) return write_data(argv[2]);
  if (argc == 2 && std::strcmp(argv[1], "--counts") == 0) return counts();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
