// Times the table steps of the binary A-scan conversion on 2,000 waveforms of
// 4,096 samples: the read-back of the python dump (US_ file), the bang gate
// and volts, the alignment on given triggers and both text tables written
// (no python, no fits). bench/binpython_bench.py times numpy doing the same
// on the same dump and prints the ratio.
//
// `binpython_bench --data DIR` writes the dump (DIR/US_bench.txt) and the
// triggers (DIR/trig.txt, one per waveform, us) the timings use.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <string>

#include "core/array.h"
#include "core/files.h"
#include "core/format.h"
#include "measurement/zupelbox_binascii.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWaves = 2000, kSamples = 4096, kRate = 100000000;
constexpr double kUp = 3.5, kVc = 1.0 / 32768;

// A dump as the python script writes it: a bang, an echo train and noise.
std::string dump() {
  std::string s = std::to_string(172L + 2L * kWaves * kSamples) + "\n1767225600.0\n" + std::to_string(kSamples) +
                  "\n" + std::to_string(kRate) + "\n3.0517578125e-05\n(";
  std::uint64_t z = 1;
  for (int w = 0; w < kWaves; ++w)
    for (int i = 1; i <= kSamples; ++i) {
      z = z * 6364136223846793005ull + 1442695040888963407ull;
      const double t = i * 0.01;
      const double v = 0.8 * std::exp(-std::pow((t - 3.0) / 0.05, 2)) +
                       0.3 * std::sin(2 * M_PI * 8.0 * t) * std::exp(-0.2 * t) +
                       0.0005 * (static_cast<double>(z >> 40) / 16777216.0 - 0.5);
      if (w || i > 1) s += ", ";
      s += std::to_string(static_cast<int>(std::lround(v / kVc)));
    }
  return s + ")\n";
}

double trigger(int j) { return 3.0 + 0.001 * (j % 7); }

const fs::path& folder() {
  static const fs::path f = [] {
    fs::path p = fs::temp_directory_path() / ("binpython_bench_" + std::to_string(::getpid()));
    fs::create_directories(p);
    (void)rt::write_file(p / "US_bench.txt", dump());
    return p;
  }();
  return f;
}

// Steps 4 to 16 of the conversion without python and fits.
void tables() {
  const fs::path& dir = folder();
  const auto text = rt::read_file(dir / "US_bench.txt");
  zupelbox::UsDump d;
  if (!text || !zupelbox::read_us_dump(*text, "US_bench.txt", d).empty()) std::abort();
  const int nwf = static_cast<int>((d.size - 172) / 2 / d.sc);
  rt::Array1<double> tti, trig;
  zupelbox::time_axis(d.sc, d.sr, tti);
  rt::RowArray2<double> tabamp;
  zupelbox::gate_volts(d, nwf, tti, kUp, tabamp);
  trig.allocate(nwf);
  for (int j = 1; j <= nwf; ++j) trig(j) = trigger(j);
  std::string filt, ascii;
  zupelbox::aligned_tables(tti, tabamp, trig, nwf, d.sc, filt, ascii);
  if (!rt::write_file_atomic(dir / "Filt_ASCII_bench.txt", filt) || !rt::write_file_atomic(dir / "ASCII_bench.txt", ascii))
    std::abort();
}

void BM_BinpythonTables(benchmark::State& state) {
  (void)folder();
  for (auto _ : state) tables();
}
BENCHMARK(BM_BinpythonTables)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int write_data(const char* dir) {
  fs::create_directories(dir);
  std::string trig;
  for (int j = 1; j <= kWaves; ++j) trig += rt::fmt("(F12.6)", trigger(j));
  return rt::write_file(fs::path(dir) / "US_bench.txt", dump()) && rt::write_file(fs::path(dir) / "trig.txt", trig)
             ? 0
             : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--data") == 0) return write_data(argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(folder(), ec);
  return 0;
}
