// Speed of the dataset load of the ultrasonic window: readallfile on a
// measurement of 2,000 shots of 4,096 samples with its own reference file
// (the same A-scan) and a simulator table of 100,000 lines, against the file
// readers alone on the same files in the same process (A-scan, trigger and
// simulator readers for the measurement, A-scan and trigger readers for the
// reference). The ratio is what the load adds: the information blocks, the
// allocation of the derived arrays and the replacement of the trigger
// temperatures. Target: at most 2.5.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "measurement/zupelbox_ascan.h"
#include "measurement/zupelbox_simulator.h"
#include "measurement/zupelbox_trigger.h"
#include "shell/guibox_intipara.h"
#include "ultrasonic/brenok_dataset.h"

namespace {

namespace fs = std::filesystem;
namespace sv = state_variables;

constexpr int kShots = 2000;
constexpr int kSamples = 4096;
constexpr int kSimLines = 100000;

struct Files {
  fs::path dir, ascan, trigger, simulator;
};

Files write_files() {
  Files f;
  f.dir = fs::temp_directory_path() / ("kolva_brenok_load_bench_" + std::to_string(getpid()));
  fs::create_directories(f.dir);
  f.ascan = f.dir / "Load_01.ascan";
  f.trigger = f.dir / "Load.dt01";
  f.simulator = f.dir / "Load.d01";
  std::vector<std::int16_t> counts(static_cast<std::size_t>(kShots) * kSamples);
  std::uint32_t s = 12345;
  for (auto& c : counts) {
    s = s * 1664525u + 1013904223u;
    c = static_cast<std::int16_t>(s >> 20);
  }
  zupelbox::AscanWrite h{5, 0.0, 0, 0, kSamples, 100000000, 1.0 / 32768, 0.0};
  if (!zupelbox::write_ascan(f.ascan.string(), h, counts, kShots)) std::abort();
  std::string trig = "Time(sec)      TC1(C)\n";
  for (int i = 1; i <= kShots; ++i) trig += rt::fmt("(F10.4, '  ' , F9.3)", i * 0.05, 20.0 + i * 0.1) + "\n";
  std::string sim = "Time(sec) TC1(C) Dil(mm)\n(s) (C) (mm)\n";
  sim.reserve(static_cast<std::size_t>(kSimLines) * 40);
  for (int k = 0; k < kSimLines; ++k)
    sim += rt::fmt("(F9.3, 2X, F9.3, 2X, F12.7)", k * 0.001, 20.0 + k * 0.01, k * 1e-7) + "\n";
  if (!rt::write_file(f.trigger, trig) || !rt::write_file(f.simulator, sim)) std::abort();
  return f;
}

using bench::best_of;

}  // namespace

int main() {
  kit::use_headless(true);
  const Files f = write_files();
  const fs::path previous = fs::current_path();
  fs::current_path(f.dir);  // bin/tmp/dtfile.txt and the log go here
  fs::create_directories(rt::scratch("tmp"));
  sv::c_logfile3 = "./statuslog/log_bench.txt";
  sv::nwf = 20, sv::nwfr = 1, sv::n2 = 2, sv::n3 = 2, sv::total_scan = 1, sv::sc = 0;
  guibox::allocate_placeholders();
  for (auto* t : {&sv::fname, &sv::gname}) {
    (*t)(3) = f.ascan.string();
    (*t)(4) = f.trigger.string();
  }
  sv::dilfile1 = f.simulator.string();
  sv::dtfile1 = f.trigger.string();
  sv::ascanfile = sv::ascanfiler = "Load_01.ascan";
  sv::max_twi = 40.96;
  sv::ws = 0.4;

  auto load_once = [] {
    brenok::readallfile(0);
    if (sv::err_dtfile != 0 || sv::nwf != kShots) std::abort();
  };
  // The first load replaces the start-up placeholders (every array new);
  // the next ones load a dataset of the same size.
  const double first = best_of(1, load_once);
  const double load = best_of(5, load_once);
  const double readers = best_of(5, [&] {
    rt::RowArray2<double> wave, twi, waver, twir;
    rt::Array1<float> sat, satr;
    rt::Array1<double> t, ti, tr, tir, timeg, temp, dill, ftrans;
    int nwf = 0, sc = 0, sr = 0, exi = 0, ver = 1, nwfr = 0, scr = 4096, srr = 0, verr = 1;
    double vc = 0, ts = 0, vcr = 0, tsr = 0;
    zupelbox::readbinary2(sv::fname, wave, twi, nwf, sc, sr, vc, exi, 1, ts, 40.96, sat, ver);
    zupelbox::read_dt_file(sv::fname, t, ti, nwf, 0);
    int nsim = 0, coldil = 0, coltim = 0, tgle = 0, err = 0, tc = 0;
    zupelbox::FileTable fil;
    zupelbox::defgleeblecol2(sv::fname, sv::dilfile1, sv::dtfile1, nsim, timeg, temp, dill, ftrans, fil,
                             coldil, coltim, tgle, 0, err, tc);
    zupelbox::readbinary2(sv::gname, waver, twir, nwfr, scr, srr, vcr, exi, 1, tsr, 40.96, satr, verr);
    zupelbox::read_dt_file(sv::gname, tr, tir, nwfr, 1);
    if (nwf != kShots || nsim != kSimLines || err != 0) std::abort();
  });
  fs::current_path(previous);
  std::error_code ec;
  fs::remove_all(f.dir, ec);
  std::printf("readallfile, first     %8.1f ms (ratio %.2f)\n", first * 1e3, first / readers);
  std::printf("readallfile            %8.1f ms\n", load * 1e3);
  std::printf("readers alone          %8.1f ms\n", readers * 1e3);
  std::printf("ratio (target <= 2.5)  %8.2f\n", load / readers);
  return load / readers <= 2.5 ? 0 : 1;
}
