// The ferrite and bainite routines of the heat-affected-zone chain on the
// 100 linear cooling cycles of the start maps (1 to 100 C/s, 100 points a
// second): bainite start, ferrite start of the X80 steel, ferrite and
// bainite growth; and one Micro 2 pass of 100 distances (the Rosenthal
// cycles of the presets through the whole chain, without its files).
// bench/haz_chain_bench.py runs it and the same equations in numpy.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "core/array.h"
#include "models/mapex_haz.h"
#include "models/metmod_haz.h"
#include "models/metmod_rosenthal.h"

namespace {

constexpr double kCnb = 7.31e-5, kGs = 26e-6;

struct Cycles {
  std::vector<rt::Array1<double>> ti, t;
  std::vector<int> n;
  explicit Cycles(double stop) : ti(100), t(100), n(100) {
    for (int cr = 1; cr <= 100; ++cr) metmod::linear_cycle(cr, 100, stop, ti[cr - 1], t[cr - 1], n[cr - 1]);
  }
};

rt::Array1<double> x80() {
  rt::Array1<double> c;
  c.allocate(8);
  const double v[8] = {0.06, 0.11, 1.65, 0.4, 0.24, 0.07, 0.004, 97.466};
  for (int i = 1; i <= 8; ++i) c(i) = v[i - 1];
  return c;
}

void BM_BaiStart(benchmark::State& state) {
  const Cycles c(400);
  for (auto _ : state)
    for (int i = 0; i < 100; ++i) {
      double tsb = 0;
      mapex::bai_start(c.ti[i], c.t[i], c.n[i], kCnb, tsb);
      benchmark::DoNotOptimize(tsb);
    }
}
BENCHMARK(BM_BaiStart)->Unit(benchmark::kMillisecond);

void BM_FerStart(benchmark::State& state) {
  const Cycles c(450);
  const rt::Array1<double> cwt = x80();
  for (auto _ : state)
    for (int i = 0; i < 100; ++i) {
      double tsf = 0;
      mapex::fer_start(c.ti[i], c.t[i], kGs, kCnb, c.n[i], cwt, tsf);
      benchmark::DoNotOptimize(tsf);
    }
}
BENCHMARK(BM_FerStart)->Unit(benchmark::kMillisecond);

void BM_FerGrw(benchmark::State& state) {
  const Cycles c(450);
  rt::Array1<double> fat;
  for (auto _ : state)
    for (int i = 0; i < 100; ++i) {
      fat.release();
      mapex::fer_grw(c.ti[i], c.t[i], 650, kGs, kCnb, c.n[i], 0.05, fat);
      benchmark::DoNotOptimize(fat(c.n[i]));
    }
}
BENCHMARK(BM_FerGrw)->Unit(benchmark::kMillisecond);

void BM_BaiGrw(benchmark::State& state) {
  const Cycles c(400);
  rt::Array1<double> fb;
  for (auto _ : state)
    for (int i = 0; i < 100; ++i) {
      fb.release();
      mapex::bai_grw(c.ti[i], c.t[i], 550, kGs, kCnb, c.n[i], 1, fb);
      benchmark::DoNotOptimize(fb(c.n[i]));
    }
}
BENCHMARK(BM_BaiGrw)->Unit(benchmark::kMillisecond);

// One pass of Micro 2 on the presets: the 100 distances' cycles of 9997
// points through grain growth, starts and growth.
void BM_Micro2Pass(benchmark::State& state) {
  const int n = 10000, nd = 100;
  rt::Array1<double> radius, ti, y, tpr;
  rt::Array2<double> tt, rate;
  radius.allocate(n);
  ti.allocate(n);
  tt.allocate(n, nd);
  rate.allocate(n, nd);
  metmod::RosenthalRun run;
  metmod::rosenthal_core(metmod::WeldHeat{}, {}, nd, radius, ti, tt, rate, y, tpr, run);
  const rt::Array1<double> cwt = x80();
  const int m9 = 9997;
  rt::Array1<double> tic, tk;
  tic.allocate(m9);
  tk.allocate(m9);
  for (auto _ : state) {
    std::vector<metmod::PrecipitateState> st(nd + 1);
    int m = m9;
    for (int p = 1; p <= nd; ++p) {
      for (int k = 1; k <= m9; ++k) {
        tic(k) = ti(k);
        tk(k) = tt(k + 1, p);  // the core's table is in K
      }
      metmod::HazResult r;
      metmod::haz_chain(tic, tk, m9, m9, cwt, st[p], m, 1, false, r, false);
      benchmark::DoNotOptimize(r.ts);
    }
  }
}
BENCHMARK(BM_Micro2Pass)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
