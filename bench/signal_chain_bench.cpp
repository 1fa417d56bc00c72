// Speed of the scan pass of the waveform signal chain: per waveform
// syncwav3, rem_bang_sing, hpfilt_sing, noise_level2, window_center and
// delay_meas2 (into an open unit), over 2,000 waveforms of 4,096 samples
// tiled from the example dataset's plate file; against a bare FFTW loop in
// the same process doing the same transforms per waveform (six forward and
// four backward of 4,096 points, two forward of n3) with plans made once.
// Prints the ratio of the two and the time of each kernel. Target: <= 3.
#include <benchmark/benchmark.h>
#include <fftw3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "core/array.h"
#include "core/units.h"
#include "example_data/example_tiled.h"
#include "example_data/plate_scan_pass.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWaveforms = 2000;
constexpr int kSamples = 4096;
constexpr int kN3 = example_data::PlateScanPass::kN3;
constexpr int kUnit = 8051;

// The dataset: rows 2..60 of the plate file repeated to 2,000 rows.
struct Data {
  rt::RowArray2<double> wave, twi0;
  Data() {
    const std::string file =
        (fs::path(KOLVA_TREE_DIR) / "examples/TRASKEL/steel_plate/Plate_01.ascan").string();
    example_data::TiledShots d = example_data::tiled_shots(file, kWaveforms, 2);
    if (!d.ok || d.samples != kSamples) {
      std::fprintf(stderr, "signal_chain_bench: cannot read %s\n", file.c_str());
      std::exit(1);
    }
    wave = std::move(d.wave);
    twi0 = std::move(d.twi);
  }
};
const Data& data() {
  static const Data d;
  return d;
}

// One scan pass over the dataset.
struct Pass : example_data::PlateScanPass {
  Pass() : PlateScanPass(data().wave, data().twi0, kUnit) {}
};

// The bare FFTW reference: the same transforms per waveform, plans made once.
struct Bare {
  double* in;
  fftw_complex* spectrum_bins;
  double* in3;
  fftw_complex* spec3;
  fftw_plan fwd, bwd, fwd3;
  Bare() {
    in = fftw_alloc_real(kSamples);
    spectrum_bins = fftw_alloc_complex(kSamples / 2 + 1);
    in3 = fftw_alloc_real(kN3);
    spec3 = fftw_alloc_complex(kN3 / 2 + 1);
    fwd = fftw_plan_dft_r2c_1d(kSamples, in, spectrum_bins, FFTW_ESTIMATE);
    bwd = fftw_plan_dft_c2r_1d(kSamples, spectrum_bins, in, FFTW_ESTIMATE);
    fwd3 = fftw_plan_dft_r2c_1d(kN3, in3, spec3, FFTW_ESTIMATE);
  }
  ~Bare() {
    fftw_destroy_plan(fwd);
    fftw_destroy_plan(bwd);
    fftw_destroy_plan(fwd3);
    fftw_free(in);
    fftw_free(spectrum_bins);
    fftw_free(in3);
    fftw_free(spec3);
  }
  void waveform(int wf) {
    const auto row = data().wave.row(wf);
    std::copy(row.begin(), row.end(), in);
    for (int k = 0; k < 6; ++k) fftw_execute(fwd);
    for (int k = 0; k < 4; ++k) fftw_execute(bwd);
    for (int j = 0; j < kN3; ++j) in3[j] = in[j];
    fftw_execute(fwd3);
    fftw_execute(fwd3);
    benchmark::DoNotOptimize(spec3[0][0]);
  }
};

std::string unit_file() {
  return (fs::temp_directory_path() / ("kolva_chain_bench_" + std::to_string(getpid()) + ".txt")).string();
}

void BM_bare_fftw(benchmark::State& state) {
  Bare b;
  for (auto _ : state)
    for (int wf = 1; wf <= kWaveforms; ++wf) b.waveform(wf);
}

void BM_scan_pass(benchmark::State& state) {
  Pass p;
  const std::string file = unit_file();
  (void)rt::open_unit(kUnit, file);
  for (auto _ : state) {
    state.PauseTiming();
    p.twi = data().twi0;
    state.ResumeTiming();
    for (int wf = 1; wf <= kWaveforms; ++wf) p.waveform(wf);
  }
  rt::close_unit(kUnit);
  std::error_code ec;
  fs::remove(file, ec);
}

BENCHMARK(BM_bare_fftw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_scan_pass)->Unit(benchmark::kMillisecond);

// FNV-1a over the bytes of what the pass produced, so that a change to the
// kernels can be checked to leave every result bit for bit as it was. The
// elements go in column-major order whatever the layout of the array, so
// the digest does not change with the storage order.
struct Digest {
  std::uint64_t h = 1469598103934665603ull;
  void add(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class A>
  void array(const A& a) {
    if constexpr (A::rank == 2 && A::layout == rt::Layout::row) {
      for (long j = a.lbound(2); j <= a.ubound(2); ++j)
        for (long i = a.lbound(1); i <= a.ubound(1); ++i) add(&a(i, j), sizeof a(i, j));
    } else {
      add(a.data(), a.size() * sizeof(*a.data()));
    }
  }
};

std::uint64_t digest(const Pass& p, const std::string& unit_text) {
  Digest d;
  for (const auto* a : p.shot_arrays()) d.array(*a);
  for (const auto* v : p.vectors()) d.array(*v);
  for (double v : p.values()) d.add(&v, sizeof v);
  for (int v : {p.n8, p.n6}) d.add(&v, sizeof v);
  d.add(unit_text.data(), unit_text.size());
  return d.h;
}

double seconds(const std::function<void()>& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// One timed pass of each, kernel by kernel, and the ratio.
void report() {
  Pass p;
  Bare b;
  const std::string file = unit_file();
  (void)rt::open_unit(kUnit, file);
  double k[6] = {0, 0, 0, 0, 0, 0};
  const double bare = seconds([&] {
    for (int wf = 1; wf <= kWaveforms; ++wf) b.waveform(wf);
  });
  for (int wf = 1; wf <= kWaveforms; ++wf) {
    k[0] += seconds([&] { p.sync(wf); });
    k[1] += seconds([&] { p.bang(wf); });
    k[2] += seconds([&] { p.filter(wf); });
    k[3] += seconds([&] { p.noise(wf); });
    k[4] += seconds([&] { p.gates(wf); });
    k[5] += seconds([&] { p.delay(wf); });
  }
  rt::close_unit(kUnit);
  std::string unit_text;
  {
    std::ifstream in(file, std::ios::binary);
    unit_text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::error_code ec;
  fs::remove(file, ec);
  const char* names[6] = {"syncwav3",     "rem_bang_sing", "hpfilt_sing",
                          "noise_level2", "window_center", "delay_meas2"};
  double total = 0;
  for (double v : k) total += v;
  std::printf("scan pass %.1f ms, bare FFTW %.1f ms, ratio %.2f (target <= 3)\n", total * 1e3, bare * 1e3,
              total / bare);
  for (int i = 0; i < 6; ++i)
    std::printf("  %-14s %8.1f ms  %5.1f %%\n", names[i], k[i] * 1e3, 100 * k[i] / total);
  std::printf("results digest %016llx (%zu bytes written to the unit)\n",
              static_cast<unsigned long long>(digest(p, unit_text)), unit_text.size());
}

}  // namespace

int main(int argc, char** argv) {
  (void)data();  // the dataset is read before any timing
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  report();
  return 0;
}
