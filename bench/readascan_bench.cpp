// Speed of the A-scan analysis kernel: readascan on 5,000 shots with a
// simulator series of 500,000 rows (rising times) against the row-by-row
// double loop that ties shots to simulator rows (nearest row for the
// temperature, first later row for dilatation and fraction) run on the same
// series. Before timing, the program checks that both give identical t,
// dil1, eii and ftrans1 and stops otherwise. The target is a ratio of at
// least 50 (time of the row-by-row loop over time of the whole kernel).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/files.h"
#include "core/format.h"
#include "measurement/zupelbox_ascan_load.h"

namespace fs = std::filesystem;

namespace {

constexpr int kShots = 5000;
constexpr int kRows = 500000;
constexpr int kPoints = 60;

struct Setup {
  fs::path dir;
  zupelbox::FileTable fil;
  rt::Array1<double> timeg, temp, dill, ftrans;
  Setup() {
    dir = fs::temp_directory_path() / ("readascan_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Simulator: 0.001 s apart from 0, a heat-and-cool cycle.
    for (auto* a : {&timeg, &temp, &dill, &ftrans}) a->allocate(kRows);
    for (int j = 1; j <= kRows; ++j) {
      const double t = (j - 1) * 0.001;
      const double tc = 20.0 + 900.0 * std::sin(M_PI * t / (kRows * 0.001));
      timeg(j) = t;
      temp(j) = tc + 273.0;
      dill(j) = 1.4e-5 * (tc - 20.0) * 0.01;
      ftrans(j) = tc > 800 ? 0.0 : 1.0;
    }
    // Shots 0.0997 s apart, between simulator rows and on them.
    std::string table = "Time Temp WF Delay Amp Vel Other Fmin Fmax F0 DF Att\n";
    for (int i = 1; i <= kShots; ++i) {
      const double t = i * 0.0997;
      table += rt::fmt("(F12.5,F10.3,I6,F12.7,3F8.3,4F7.2,$)", t, 20.0, i, 1.0, 0.3, 5.9, 0.0, 4.0, 25.0, 1.0, 0.5);
      for (int k = 1; k <= kPoints; ++k) table += rt::fmt("(F10.5,$)", 0.02 + 1e-5 * k * k * k);
      table += "\n";
    }
    if (!rt::write_file(dir / "table.txt", table)) std::abort();
    fil(3) = (dir / "table.txt").string();
  }
  ~Setup() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

Setup& setup() {
  static Setup s;
  return s;
}

struct Result {
  rt::Array2<double> f, at, di;
  rt::Array1<double> ve, t, ti, wf, hve, de, am, eii, ftrans1, lambda, mu, dens1, dil1;
  zupelbox::Four tg, tig, ph;
  double ddf = 0;
};

void kernel(Result& r) {
  Setup& s = setup();
  r.ftrans1.release();
  r.ftrans1.allocate(kShots);
  if (!zupelbox::readascan(s.fil, r.f, r.at, r.ve, r.di, kShots, kPoints, r.t, r.ti, r.wf, 0.003, 1, r.tg, r.tig, r.ph,
                           r.hve, r.de, r.am, s.timeg, s.dill, r.eii, s.ftrans, r.ftrans1, kRows, 0,
                           zupelbox::Four{}, r.lambda, r.mu, r.dens1, 2, 0.0, 1, 0, 0.01, r.ddf, r.dil1, s.temp, 1))
    std::abort();
}

// The same steps row by row on the arrays the kernel read.
void literal(const Result& r, rt::Array1<double>& t, rt::Array1<double>& dil1, rt::Array1<double>& eii,
             rt::Array1<double>& ftrans1) {
  Setup& s = setup();
  rt::Array1<double> row_time = r.ti;
  row_time(1) = 0.0997;  // the table's own time of shot 1 (ti(1) is that of shot 2)
  for (int i = 1; i <= kShots; ++i) t(i) = 20.0 + 273.0;
  zupelbox::match_simulator(kShots, r.ti, row_time, t, kRows, s.timeg, s.temp, s.dill, s.ftrans, 0.003, 0.01, dil1,
                            eii, ftrans1, true);
}

bool same(const rt::Array1<double>& a, const rt::Array1<double>& b) {
  for (int i = 1; i <= kShots; ++i)
    if (!(a(i) == b(i))) return false;
  return true;
}

void check() {
  Result r;
  kernel(r);
  rt::Array1<double> t, dil1, eii, ftrans1;
  for (auto* a : {&t, &dil1, &eii, &ftrans1}) a->allocate(kShots);
  literal(r, t, dil1, eii, ftrans1);
  if (!same(t, r.t) || !same(dil1, r.dil1) || !same(eii, r.eii) || !same(ftrans1, r.ftrans1)) {
    std::fprintf(stderr, "readascan_bench: the kernel and the row-by-row loop differ\n");
    std::exit(1);
  }
}

void BM_readascan(benchmark::State& state) {
  Result r;
  for (auto _ : state) {
    kernel(r);
    benchmark::DoNotOptimize(r.t.data());
  }
}

void BM_row_by_row(benchmark::State& state) {
  Result r;
  kernel(r);
  rt::Array1<double> t, dil1, eii, ftrans1;
  for (auto* a : {&t, &dil1, &eii, &ftrans1}) a->allocate(kShots);
  for (auto _ : state) {
    literal(r, t, dil1, eii, ftrans1);
    benchmark::DoNotOptimize(t.data());
  }
}

BENCHMARK(BM_readascan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_row_by_row)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  check();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
