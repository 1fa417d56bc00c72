// Speed of the time b-scan table (Save > Time b-scan) for 2,000 waveforms of
// 4,096 samples (8.2 million lines: waveform, time, amplitude in single
// precision), against a plain writer in the same program that puts the same
// single-precision values through std::to_chars into a buffered file. Also
// the scan grading over the 2,000 waveforms and, when asked, gnuplot's time
// for the map of the table.
//   brenok_export_bench [map]   ("map" also draws the 8-million-point map)
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/array.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "plots/gnuplot_bscan_figs.h"
#include "ultrasonic/brenok_exports.h"
#include "ultrasonic/brenok_grading.h"

namespace fs = std::filesystem;
namespace sv = state_variables;
using clk = std::chrono::steady_clock;

namespace {

double seconds(clk::time_point a, clk::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void fill(int nwf, int sc) {
  rt::renew(sv::twi, nwf, sc);
  rt::renew(sv::wave1, nwf, sc);
  std::uint64_t s = 12345;
  for (int j = 1; j <= nwf; ++j)
    for (int i = 1; i <= sc; ++i) {
      s = s * 6364136223846793005ull + 1442695040888963407ull;
      const double u = static_cast<double>(s >> 11) / 9007199254740992.0;
      sv::twi(j, i) = 0.01 * i;
      sv::wave1(j, i) = std::sin(0.01 * i) * 0.05 + 1e-3 * (u - 0.5);
    }
  sv::nwf = nwf;
  sv::sc = sc;
}

// The plain writer: the header, then per line the waveform number and the two
// values as float through std::to_chars, blanks between; two blank lines
// after each waveform.
void plain_write(const fs::path& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::exit(2);
  std::string buf;
  buf.reserve(1 << 20);
  buf += " Waveform time Amplitude(a.u)\n";
  char num[32];
  for (int j = 1; j <= sv::nwf; ++j) {
    for (int i = 1; i <= sv::sc; ++i) {
      buf += ' ';
      auto r = std::to_chars(num, num + sizeof num, j);
      buf.append(num, r.ptr);
      buf += ' ';
      r = std::to_chars(num, num + sizeof num, static_cast<float>(sv::twi(j, i)));
      buf.append(num, r.ptr);
      buf += ' ';
      r = std::to_chars(num, num + sizeof num, static_cast<float>(sv::wave1(j, i)));
      buf.append(num, r.ptr);
      buf += '\n';
      if (buf.size() > (1u << 20) - 128) {
        std::fwrite(buf.data(), 1, buf.size(), f);
        buf.clear();
      }
    }
    buf += "  \n  \n";
  }
  std::fwrite(buf.data(), 1, buf.size(), f);
  std::fclose(f);
}

void grading_inputs(int n) {
  for (auto* a :
       {&sv::mean_noise, &sv::rms_signal, &sv::rms_bs_ampl, &sv::bp, &sv::bp_err, &sv::bp_c, &sv::gs_m1,
        &sv::gs_m1_c, &sv::fmax_t2, &sv::hcut_2, &sv::fl_cri_cal, &sv::n_sync, &sv::ti, &sv::t})
    rt::renew(*a, n);
  for (int i = 1; i <= n; ++i) {
    sv::mean_noise(i) = 3 + i % 40, sv::rms_signal(i) = 10, sv::rms_bs_ampl(i) = 1 + i % 5, sv::bp(i) = 2e-4;
    sv::bp_err(i) = 1e-6 * (i % 30), sv::bp_c(i) = 3e-4, sv::gs_m1(i) = 40, sv::gs_m1_c(i) = 45;
    sv::fmax_t2(i) = 20, sv::hcut_2(i) = 15 + i % 10, sv::fl_cri_cal(i) = i % 3, sv::ti(i) = i, sv::t(i) = 20;
  }
  for (auto* a : {&sv::dc_fl_cri_ligh, &sv::dc_fl_cri_sync, &sv::dc_fl_cri_bs, &sv::dc_fl_cri_fit,
                  &sv::dc_fl_cri_lnoi, &sv::dc_fl_cri_cal, &sv::d_confidence})
    rt::renew(*a, 1, n);
  rt::renew(sv::frac_freq, 1);
  sv::severity = 10, sv::d_th_sn = 3, sv::d_th_bs = 3, sv::d_th_err = 10;
  sv::mm_scan = 1, sv::wstart = 1, sv::wend = n, sv::wf1 = 1, sv::hfac = 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool map = argc > 1 && std::string(argv[1]) == "map";
  const fs::path dir = fs::temp_directory_path() / ("kolva_brenok_bench_" + std::to_string(getpid()));
  fs::create_directories(dir / "reporting/source/content");
  fs::create_directories(dir / rt::scratch("gnu_scr"));
  fs::create_directories(dir / rt::scratch("tmp"));
  const fs::path previous = fs::current_path();
  fs::current_path(dir);

  fill(2000, 4096);
  double best_table = 1e30, best_plain = 1e30;
  for (int rep = 0; rep < 3; ++rep) {
    auto t0 = clk::now();
    if (!brenok::write_bscan_time(dir / "x_bscan_time.txt").empty()) return 2;
    best_table = std::min(best_table, seconds(t0, clk::now()));
    t0 = clk::now();
    plain_write(dir / "plain.txt");
    best_plain = std::min(best_plain, seconds(t0, clk::now()));
  }
  std::printf("time b-scan table 2000 x 4096: %.3f s, to_chars writer %.3f s, ratio %.2f\n", best_table,
              best_plain, best_table / best_plain);

  grading_inputs(2000);
  double best_grade = 1e30;
  for (int rep = 0; rep < 5; ++rep) {
    const auto t0 = clk::now();
    brenok::gives_grades2(0);
    best_grade = std::min(best_grade, seconds(t0, clk::now()));
  }
  std::printf("gives_grades2 over 2000 waveforms: %.4f s\n", best_grade);

  if (map) {
    const auto t0 = clk::now();
    const int st = gnuplot::gnu_bscan_time((dir / "x_bscan_time.txt").string());
    std::printf("gnuplot map of 8.2 million points: %.1f s (status %d)\n", seconds(t0, clk::now()), st);
  }
  fs::current_path(previous);
  fs::remove_all(dir);
  return 0;
}
