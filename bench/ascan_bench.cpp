// Speed of the A-scan reader: readbinary2 on a version 5 file of 2,000
// waveforms of 4,096 samples against a bare read of the same bytes (one
// stream read into a 16-bit block) converted into the same arrays (volts,
// time axis and peak amplitude, waveform 1 zeroed). The ratio of the two
// times is the reader's overhead; the target is below 2.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "measurement/zupelbox_ascan.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWaveforms = 2000;
constexpr int kSamples = 4096;
constexpr double kVc = 1.0 / 32768;

// The benchmark file, written once per process in the temporary folder.
const std::string& bench_file() {
  static const std::string path = [] {
    const fs::path p =
        fs::temp_directory_path() / ("kolva_ascan_bench_" + std::to_string(getpid()) + ".ascan");
    std::vector<std::int16_t> counts(static_cast<std::size_t>(kWaveforms) * kSamples);
    std::uint32_t s = 12345;
    for (auto& c : counts) {
      s = s * 1664525u + 1013904223u;
      c = static_cast<std::int16_t>(s >> 16);
    }
    zupelbox::AscanWrite h{5, 0.0, 0, 0, kSamples, 100000000, kVc, 0.0};
    if (!zupelbox::write_ascan(p.string(), h, counts, kWaveforms)) std::abort();
    return p.string();
  }();
  return path;
}

struct Cleanup {
  ~Cleanup() {
    std::error_code ec;
    fs::remove(bench_file(), ec);
  }
};

void BM_readbinary2(benchmark::State& state) {
  zupelbox::NameTable fname;
  fname(3) = bench_file();
  rt::RowArray2<double> wave, twi;
  rt::Array1<float> sat;
  for (auto _ : state) {
    int nwf = 0, sc = 0, sr = 0, exi = 0, ver = 1;
    double vc = 0, ts = 0;
    zupelbox::readbinary2(fname, wave, twi, nwf, sc, sr, vc, exi, 0, ts, 40.96, sat, ver);
    if (exi != 1 || nwf != kWaveforms || sc != kSamples) state.SkipWithError("file not read");
    benchmark::DoNotOptimize(wave.data());
  }
}

// The reference: the same bytes read in one transfer and converted with
// plain loops into arrays of the same shape.
void BM_bare_read(benchmark::State& state) {
  const std::string path = bench_file();
  rt::RowArray2<double> wave, twi;
  rt::Array1<float> sat;
  std::vector<std::int16_t> block(static_cast<std::size_t>(kWaveforms) * kSamples);
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(172);
    in.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size() * 2));
    wave.release();
    twi.release();
    sat.release();
    wave.allocate(kWaveforms, kSamples);
    twi.allocate(kWaveforms, kSamples);
    sat.allocate(kWaveforms);
    double* w = wave.data();
    double* t = twi.data();
    for (long i = 0; i < kWaveforms; ++i) {
      double peak = 0.0;
      for (long j = 0; j < kSamples; ++j) {
        const double v = i == 0 ? 0.0 : block[static_cast<std::size_t>(i * kSamples + j)] * kVc;
        w[i * kSamples + j] = v;
        t[i * kSamples + j] = (j + 1) * 0.01;
        peak = std::max(peak, std::fabs(v));
      }
      sat.data()[i] = static_cast<float>(peak);
    }
    benchmark::DoNotOptimize(wave.data());
  }
}

BENCHMARK(BM_bare_read)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_readbinary2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Cleanup cleanup;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
