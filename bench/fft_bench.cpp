// Timing of the transform procedures against a bare FFTW loop that keeps one
// plan, for 1024 to 65536 points. The procedures plan and destroy a plan on
// every call; the bare loop shows what that costs. Run through
// bench/fft_bench.py, which adds numpy's rfft on the same data and prints the
// ratios.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <complex>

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

void BM_dft_real1d_forward(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const rt::Array1<double> x = make_signal(n);
  rt::Array1<std::complex<double>> out;
  out.allocate(n / 2 + 1);
  for (auto _ : state) {
    mathbox::dft_real1d_forward(x, out, n, n / 2 + 1);
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_fftw_one_plan(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  rt::Array1<double> x = make_signal(n);
  rt::Array1<std::complex<double>> out;
  out.allocate(n / 2 + 1);
  fftw_init_threads();
  fftw_plan_with_nthreads(1);
  fftw_plan plan =
      fftw_plan_dft_r2c_1d(n, x.data(), reinterpret_cast<fftw_complex*>(out.data()), FFTW_ESTIMATE);
  for (auto _ : state) {
    for (int k = 1; k <= n / 2 + 1; ++k) out(k) = 0.0;  // the procedure clears its output too
    fftw_execute(plan);
    benchmark::DoNotOptimize(out.data());
  }
  fftw_destroy_plan(plan);
}

void BM_xcros_real1d(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const rt::Array1<double> a = make_signal(n, 17), b = make_signal(n);
  rt::Array1<double> xc, mag, pha;
  xc.allocate(n);
  mag.allocate(n / 2 + 1);
  pha.allocate(n / 2 + 1);
  for (auto _ : state) {
    mathbox::xcros_real1d(a, b, xc, n, mag, pha, 100);
    benchmark::DoNotOptimize(xc.data());
  }
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int n = 1024; n <= 65536; n *= 2) b->Arg(n);
}

BENCHMARK(BM_dft_real1d_forward)->Apply(sizes);
BENCHMARK(BM_fftw_one_plan)->Apply(sizes);
BENCHMARK(BM_xcros_real1d)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
