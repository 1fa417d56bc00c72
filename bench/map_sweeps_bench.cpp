// The table sweeps of three MAP items, from the routine calls to the written
// table: item 13 (carbon diffusivity of the X80 steel at 1100 temperatures),
// item 8 (driving force and To' carbon at 240 temperatures) and item 3 (1D
// and 3D thickening constants at 400 temperatures, the composition reset at
// each). Each table goes to a file in a temporary folder, whole.
// bench/map_sweeps_bench.py runs it and the same sweeps in numpy/scipy.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/array.h"
#include "core/files.h"
#include "models/map_carbon.h"
#include "models/map_steel.h"
#include "models/metmod_map_run.h"
#include "models/metmod_map_sweeps.h"

namespace {

namespace fs = std::filesystem;

fs::path scratch() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("kolva_map_sweeps_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

template <class Rows>
void table(const char* name, const char* header, Rows rows) {
  rt::AtomicWriter w(scratch() / name);
  w.list(header);
  rows(w);
  if (!w.commit()) std::abort();
}

void BM_Item13Diffusivity(benchmark::State& state) {
  const rt::Array1<double> k = metmod::mapitem::x80();
  rt::Array1<double> cat;
  map::wt_to_at(k, cat);
  const double w = map::omega_w(k), x = cat(1) / 100;
  for (auto _ : state)
    table("carbon_diff_austenite.txt", "Temperature(C) DIF(m2.s-1) DIFmilit(m2.s-1)",
          [&](rt::AtomicWriter& out) { metmod::mapitem::diffusivity_rows(out, x, w); });
}
BENCHMARK(BM_Item13Diffusivity)->Unit(benchmark::kMillisecond);

void BM_Item8DrivingForce(benchmark::State& state) {
  const rt::Array1<double> k = metmod::mapitem::x80();
  for (auto _ : state)
    table("Critical_DF_bainite.txt", "Temperature GMAX XTO400",
          [&](rt::AtomicWriter& out) { metmod::mapitem::driving_force_rows(out, k, false); });
}
BENCHMARK(BM_Item8DrivingForce)->Unit(benchmark::kMillisecond);

void BM_Item3Thickening(benchmark::State& state) {
  for (auto _ : state)
    table("thickening_rate.txt", "Temperature 1D err1d 3D err3d",
          [&](rt::AtomicWriter& out) { metmod::mapitem::thickening_rows(out, 0.008, 0.001); });
}
BENCHMARK(BM_Item3Thickening)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(scratch(), ec);
  return 0;
}
