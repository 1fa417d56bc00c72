// Timing of the transform procedures against a bare FFTW loop that keeps one
// plan and runs it through the new-array execute, for 1024 to 65536 points,
// and of the cross-correlation. Run through bench/fft_bench.py, which times
// numpy on the same data the same way and prints the ratios.
//
// `fft_bench --dump-xcros N` prints xcros, mag and pha of the benchmark's
// correlation of N points (one value a line) instead of timing, so that the
// script can check that numpy computes the same thing.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/array.h"
#include "numerics/mathbox_fft.h"
#include "numerics/mathbox_filter.h"

namespace {

// The signal both this program and the numpy timing use (j = 1..n).
double sample(long j) {
  const double x = static_cast<double>(j);
  return std::sin(0.37 * x) + 0.25 * std::cos(1.3e-3 * x * x) - 1e-4 * x;
}

rt::Array1<double> make_signal(int n, long shift = 0) {
  rt::Array1<double> x;
  x.allocate(n);
  for (int j = 1; j <= n; ++j) x(j) = sample(j + shift);
  return x;
}

constexpr int sampling_rate = 100;  // MHz: the band pass of the correlation lies inside

void BM_dft_real1d_forward(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const rt::Array1<double> x = make_signal(n);
  rt::Array1<std::complex<double>> out;
  out.allocate(n / 2 + 1);
  for (auto _ : state) {
    mathbox::dft_real1d_forward(x, out, n, n / 2 + 1);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

// The floor: one plan made beforehand, executed on the same arrays through
// the new-array execute, the output cleared first as the procedure clears it.
void BM_fftw_one_plan(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  rt::Array1<double> x = make_signal(n);
  rt::Array1<std::complex<double>> out;
  out.allocate(n / 2 + 1);
  fftw_complex* o = reinterpret_cast<fftw_complex*>(out.data());
  fftw_plan plan = fftw_plan_dft_r2c_1d(n, x.data(), o, FFTW_ESTIMATE);
  for (auto _ : state) {
    for (int k = 1; k <= n / 2 + 1; ++k) out(k) = 0.0;
    fftw_execute_dft_r2c(plan, x.data(), o);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  fftw_destroy_plan(plan);
}

struct Correlation {
  rt::Array1<double> a, b, xc, mag, pha;
  explicit Correlation(int n) : a(make_signal(n, 17)), b(make_signal(n)) {
    xc.allocate(n);
    mag.allocate(n / 2 + 1);
    pha.allocate(n / 2 + 1);
  }
  void run(int n) { mathbox::xcros_real1d(a, b, xc, n, mag, pha, sampling_rate); }
};

void BM_xcros_real1d(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Correlation c(n);
  for (auto _ : state) {
    c.run(n);
    benchmark::DoNotOptimize(c.xc.data());
    benchmark::ClobberMemory();
  }
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int n = 1024; n <= 65536; n *= 2) b->Arg(n);
}

BENCHMARK(BM_dft_real1d_forward)->Apply(sizes);
BENCHMARK(BM_fftw_one_plan)->Apply(sizes);
BENCHMARK(BM_xcros_real1d)->Apply(sizes);

int dump_xcros(int n) {
  if (n < 2) return 2;
  Correlation c(n);
  c.run(n);
  for (int k = 1; k <= n; ++k) std::printf("%.17g\n", c.xc(k));
  for (int k = 1; k <= n / 2 + 1; ++k) std::printf("%.17g\n", c.mag(k));
  for (int k = 1; k <= n / 2 + 1; ++k) std::printf("%.17g\n", c.pha(k));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--dump-xcros") == 0) return dump_xcros(std::atoi(argv[2]));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
