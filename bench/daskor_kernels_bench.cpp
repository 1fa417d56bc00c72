// Timing of the multi-file calculations on 10 files of 100,000 lines and 4
// columns: adjacent averages (windows 2, 50, 1000), derivative and integral
// (window 5), and the operations "Factor Y" (code 5, every file) and
// "Sync Y" (code 8). Run through bench/daskor_kernels_bench.py, which times
// numpy doing the same work on the same data and prints the ratios.
//
// `daskor_kernels_bench --checksums` prints, per kernel, the sum of the
// finite values it writes (one "name value" a line) so that the script can
// check that numpy computes the same thing.
// `daskor_kernels_bench --gnuplot-seconds FILES` runs the gnuplot-bound
// calculations (a line fit with 1000 samples, cubic splines of the 4 columns
// with 1000 samples) on FILES files in a temporary installation tree and
// prints the seconds per file of each.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/array.h"
#include "multifile/kernels/zupelbox_daskor_calculus.h"
#include "multifile/kernels/zupelbox_daskor_fits.h"
#include "multifile/kernels/zupelbox_daskor_ops.h"
#include "multifile/kernels/zupelbox_daskor_smoothing.h"

namespace {

constexpr int lines = 100000, columns = 4, files = 10;

// The data both this program and the numpy timing use (j = 1..lines,
// k = 1..4, i = 1..10): X rising, three further columns.
double sample(int j, int k, int i) {
  const double x = j;
  switch (k) {
    case 1: return 1e-3 * x + 0.1 * i;
    case 2: return std::sin(0.37 * x + i) + 2.0;
    case 3: return std::cos(1.3e-3 * x) * i;
    default: return 1e-4 * x * i - 3.0;
  }
}

struct Set {
  rt::Array3<double> in, out;
  rt::Array1<int> nlinef, snlinef;
  explicit Set(int nfiles = files) {
    in.allocate(lines, columns, nfiles);
    out.allocate(lines, columns, nfiles);
    nlinef.allocate(nfiles);
    snlinef.allocate(nfiles);
    for (int i = 1; i <= nfiles; ++i) {
      nlinef(i) = lines;
      for (int k = 1; k <= columns; ++k)
        for (int j = 1; j <= lines; ++j) in(j, k, i) = sample(j, k, i);
    }
  }
};

Set& data() {
  static Set s;
  return s;
}

void smooth(Set& s, int w) {
  zupelbox::smoothnfiles2({s.in, s.nlinef, files, columns}, {.sf = w}, s.out, s.snlinef);
}
void derive(Set& s) {
  zupelbox::derivative({s.in, s.nlinef, files, columns}, {.step = 5, .xaxis = 1, .yaxis = 2}, s.out);
}
void integ(Set& s) {
  zupelbox::integrate({s.in, s.nlinef, files, columns}, {.step = 5, .xaxis = 1, .yaxis = 2}, s.out);
}
// Code 5: Y times 2 in every file; code 8: every Y through file 3's at line 100.
void operate(Set& s, int code) {
  if (code == 5)
    zupelbox::gnuplot_operation(
        {s.in, s.nlinef, files, columns},
        {.xaxis = 1, .yaxis = 2, .wf1_m3 = 100, .wf_m3 = lines, .d_bc1_m3 = 2.0, .a_opera = 5}, s.out);
  else
    zupelbox::gnuplot_operation(
        {s.in, s.nlinef, files, columns},
        {.xaxis = 1, .yaxis = 2, .wf1_m3 = 100, .wf_m3 = lines, .d_bc1_m3 = 3.0, .a_opera = 8}, s.out);
}

template <class F>
void timed(benchmark::State& state, F f) {
  Set& s = data();
  for (auto _ : state) {
    f(s);
    benchmark::DoNotOptimize(s.out.data());
    benchmark::ClobberMemory();
  }
}

void BM_smoothnfiles2(benchmark::State& st) {
  timed(st, [&](Set& s) { smooth(s, static_cast<int>(st.range(0))); });
}
void BM_derivative(benchmark::State& st) { timed(st, derive); }
void BM_integrate(benchmark::State& st) { timed(st, integ); }
void BM_operation(benchmark::State& st) {
  timed(st, [&](Set& s) { operate(s, static_cast<int>(st.range(0))); });
}

BENCHMARK(BM_smoothnfiles2)->Arg(2)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_derivative)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_integrate)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_operation)->Arg(5)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// Sum of the finite values of lines 1..m(i) of every column of every file.
double written_sum(const Set& s, bool smoothed) {
  double sum = 0.0;
  for (int i = 1; i <= files; ++i) {
    const int m = smoothed ? s.snlinef(i) : s.nlinef(i);
    for (int k = 1; k <= columns; ++k)
      for (int j = 1; j <= m; ++j)
        if (std::isfinite(s.out(j, k, i))) sum += s.out(j, k, i);
  }
  return sum;
}

int checksums() {
  Set& s = data();
  for (int w : {2, 50, 1000}) {
    smooth(s, w);
    std::printf("smooth%d %.17g\n", w, written_sum(s, true));
  }
  derive(s);
  std::printf("derivative %.17g\n", written_sum(s, false));
  integ(s);
  std::printf("integrate %.17g\n", written_sum(s, false));
  for (int code : {5, 8}) {
    operate(s, code);
    std::printf("operation%d %.17g\n", code, written_sum(s, false));
  }
  return 0;
}

int gnuplot_seconds(int nfiles) {
  namespace fs = std::filesystem;
  if (nfiles < 1 || nfiles > files) return 2;
  std::string root = (fs::temp_directory_path() / "daskor_bench_XXXXXX").string();
  if (!mkdtemp(root.data())) return 3;
  const fs::path previous = fs::current_path();
  fs::create_directories(fs::path(root) / "bin" / "tmp");
  fs::create_directories(fs::path(root) / "bin" / "gnu_scr");
  fs::current_path(root);
  {
    Set s(nfiles);
    const int intfac = 1000;
    rt::Array3<double> h, g;
    h.allocate(intfac, columns, nfiles);
    g.allocate(intfac, columns, nfiles);
    zupelbox::FitResults r;
    auto t0 = std::chrono::steady_clock::now();
    zupelbox::gnuplot_fitting({s.in, s.nlinef, nfiles, columns},
                              {.xaxis = 1,
                               .yaxis = 4,
                               .wf1 = 1,
                               .wf = lines,
                               .d_c1 = 1,
                               .d_c2 = 1,
                               .reglin = 2,
                               .intfac = intfac,
                               .countfit = 1,
                               .jname = "."},
                              h, r);
    auto t1 = std::chrono::steady_clock::now();
    zupelbox::gnuplot_smoothing({s.in, s.nlinef, nfiles, columns},
                                {.intfac = intfac, .xaxis = 1, .wf = lines - 1, .fitmod = 2, .i_cursor2 = 1},
                                g);
    auto t2 = std::chrono::steady_clock::now();
    int failed = 0;
    for (int i = 1; i <= nfiles; ++i) failed += r.error2(i) != 0;
    std::printf("fitting %.3f s/file (%d failed)\nsmoothing %.3f s/file\n",
                std::chrono::duration<double>(t1 - t0).count() / nfiles, failed,
                std::chrono::duration<double>(t2 - t1).count() / nfiles);
  }
  fs::current_path(previous);
  fs::remove_all(root);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--checksums") == 0) return checksums();
  if (argc == 3 && std::strcmp(argv[1], "--gnuplot-seconds") == 0) return gnuplot_seconds(std::atoi(argv[2]));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
