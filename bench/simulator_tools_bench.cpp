// The simulator-test tools on large records: the flow curves of a
// 200,000-row six-column test, the isothermal hold of a 200,000-row record,
// and the dilatometry reader with the lever-rule table over 200,000 samples.
// bench/simulator_tools_bench.py runs it and the same work in numpy.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/array.h"
#include "core/files.h"
#include "core/format.h"
#include "models/metmod_simulator.h"

namespace {

namespace fs = std::filesystem;
// Row count shared by the generators and the reader calls; the files carry one header line on top,
// which is why the flow benchmark passes kRows + 1.
constexpr int kRows = 200000;

// The tools talk on the console; the benchmark's own output stays clean.
class Quiet {
 public:
  // Descriptor 1 is duplicated before it is redirected, so the destructor can put it back. The
  // flush sends text already buffered to the real output instead of /dev/null.
  Quiet() : saved_(::dup(1)) {
    std::fflush(stdout);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::close(null);
  }
  // Flush first: text still buffered by the tools must drain into /dev/null before descriptor 1 is
  // restored, or it would appear on the console.
  ~Quiet() {
    std::fflush(stdout);
    ::dup2(saved_, 1);
    ::close(saved_);
  }

 private:
  int saved_;
};

// The folder is created on the first call and its path kept for the process; the process id in the
// name keeps concurrent runs apart.
fs::path folder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("simulator_tools_bench_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// Each file once, the same bytes as the numpy side writes.
fs::path flow_test() {
  const fs::path p = folder() / "flow.txt";
  // The library may enter a benchmark function several times while it settles the iteration count;
  // this check spares rewriting the file.
  if (!fs::exists(p)) {
    std::string s = "force diameter length a b c\n";
    for (int i = 1; i <= kRows; ++i)
      s += rt::list(-20.0 - 1e-4 * i, 0.01 * i, -0.001 * i, 1.0, 2.0, 3.0) + "\n";
    (void)rt::write_file(p, s);
  }
  return p;
}

fs::path hold_record() {
  const fs::path p = folder() / "hold.txt";
  if (!fs::exists(p)) {
    std::string s = "Time Dil Force Pow PTemp Stroke TC1 TC4 Strain TS TT Stress\n";
    for (int i = 1; i <= kRows; ++i) {
      // Cools 0.1 per row, from 999.9 at row 1 to 900.1 at row 999, then holds exactly 900 from
      // row 1000 on, the temperature BM_Interphase asks for.
      const double ptemp = i < 1000 ? 1000.0 - 0.1 * i : 900.0;
      s += rt::list(0.01 * i, 1e-4 * i, 1.0, 2.0, ptemp, 3.0, ptemp, ptemp, 0.0, 0.0, 0.0, 0.0) + "\n";
    }
    (void)rt::write_file(p, s);
  }
  return p;
}

fs::path dilatometry() {
  const fs::path p = folder() / "dil.txt";
  if (!fs::exists(p)) {
    std::string s = "Time(sec) TC1(C) Dilatometer(um)\n";
    for (int i = 1; i <= kRows; ++i) {
      // A triangle: up to 1100 at row 100,000, back to 20 at row 200,000; row 50,000 gives 560.
      // The double factor comes first, so no integer division truncates.
      const double t = i <= kRows / 2 ? 20 + 1080.0 * i / (kRows / 2) : 1100 - 1080.0 * (i - kRows / 2) / (kRows / 2);
      s += rt::list(0.01 * i, t, 150 * 1e-5 * t * 10) + "\n";
    }
    (void)rt::write_file(p, s);
  }
  return p;
}

void BM_StressFlow(benchmark::State& state) {
  const fs::path in = flow_test(), out = folder() / "SS_flow.txt";
  const metmod::FlowSample cylinder{1, 15, 10, 0, 300, 90};
  for (auto _ : state) {
    // Scoped to one iteration, so the console is back before the library prints its results.
    Quiet q;
    metmod::FlowTest t;
    if (!metmod::read_flow_test(in.string(), kRows + 1, 6, t) ||
        !metmod::write_flow_curves(t, 1, 2, 3, cylinder, out.string()))
      state.SkipWithError("stressflow failed");
  }
}
BENCHMARK(BM_StressFlow)->Unit(benchmark::kMillisecond);

void BM_Interphase(benchmark::State& state) {
  const fs::path in = hold_record(), out = folder() / "UNI_hold.txt";
  for (auto _ : state) {
    Quiet q;
    if (metmod::interphase_table(in.string(), kRows, 900, out.string()) == 0) state.SkipWithError("no hold");
  }
}
BENCHMARK(BM_Interphase)->Unit(benchmark::kMillisecond);

// The first four lever.ix rows lie on the heating half of the record, the last four on the cooling
// half, which starts after row 100,000.
void BM_FractionReaderAndLever(benchmark::State& state) {
  const fs::path in = dilatometry();
  zupelbox::FileTable fil;
  fil(17) = (folder() / "GI_dil.txt").string();
  const std::string table = (folder() / "Ftrans_dil.txt").string();
  metmod::Lever lever;
  lever.qw = 1;
  lever.ix = {20000, 40000, 80000, 95000, 105000, 120000, 160000, 180000};
  lever.a1 = lever.a2 = 0;
  lever.b1 = lever.b2 = 1.5e-5;
  lever.c1 = lever.c2 = -3e-3;
  lever.d1 = lever.d2 = 2.2e-5;
  for (auto _ : state) {
    Quiet q;
    int nc = 0, jj = 0;
    rt::Fixed1<int, 20> par;
    rt::Array1<std::string> col;
    rt::Array1<double> temp, dill, timeg, ftrans;
    if (!metmod::defgleeblecol3(fil, in.string(), nc, kRows, par, col, temp, dill, timeg, 1, 2, jj) ||
        !metmod::write_fraction_table(table, lever, timeg, temp, dill, kRows, 0.01, ftrans))
      state.SkipWithError("fraction failed");
  }
}
BENCHMARK(BM_FractionReaderAndLever)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing.
  fs::remove_all(folder(), ec);
  return 0;
}
