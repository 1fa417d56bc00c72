// Speed of the single scan of the ultrasonic window on 2,000 shots of 4,096
// samples (rows of the example plate tiled), reference method.
// 1. The measuring pass ana_waveform2 (decay fits off) on one thread
//    against the same kernel calls in a bare loop in the same process (bang
//    removal, filter, noise level, reference gates once, decay points,
//    current gates, delay measurement into the block file). Target: ratio
//    <= 1.2. Then the pass on every core.
// 2. The single scan's stages with the decay fits and the spectral fit
//    scripts on: the measuring pass, the band ratio and the fitting stage, and
//    the share of the time spent in gnuplot's runs (decay fits and the two
//    fit scripts, timed as the stages that run them).
// 3. The single scan end to end (reading the working files, the measuring
//    pass, the band ratio, the decay fits and the fitting stage), its gnuplot
//    stages as one process and as one process per core, on the example
//    heat-and-cool cycle and on the 2,000 shots: min / median / max of three
//    runs each, the ratio of the medians (target >= 4 on 8 cores) and the
//    load average.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "bench_timing.h"
#include "core/files.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "core/units.h"
#include "example_data/example_tiled.h"
#include "kit/kit.h"
#include "measurement/zupelbox_ascan.h"
#include "measurement/zupelbox_bang.h"
#include "measurement/zupelbox_gates.h"
#include "measurement/zupelbox_noise.h"
#include "measurement/zupelbox_sync.h"
#include "measurement/zupelbox_xcorr.h"
#include "plots/gnuplot_decay_fits.h"
#include "shell/guibox_intipara.h"
#include "ultrasonic/brenok_analysis_windowing.h"
#include "ultrasonic/brenok_batch_passes.h"
#include "ultrasonic/brenok_fit_scripts.h"
#include "ultrasonic/brenok_kernel_args.h"
#include "ultrasonic/brenok_single_scan.h"

namespace {

namespace fs = std::filesystem;
namespace sv = state_variables;
using bench::best_of;

constexpr int kShots = 2000;

// The dataset in the state record, prepared as after a load and a
// preparation: `shots` shots from the rows of the example file from
// first_row on, tiled (shots 0: each of those rows once).
void load(const char* example = "steel_plate/Plate_01.ascan", int shots = kShots, int first_row = 2) {
  example_data::TiledShots d = example_data::tiled_shots(
      (fs::path(KOLVA_TREE_DIR) / "examples/TRASKEL" / example).string(), shots, first_row);
  if (!d.ok) std::abort();
  const int n = d.shots, sc = d.samples;
  guibox::release_placeholders();
  sv::nwf = sv::nwfr = n;
  sv::sc = sv::scr = sc;
  sv::sr = sv::srr = d.rate / 1000000;
  sv::n2 = sc / 2 + 1;
  sv::ws = 0.7;
  sv::n3 = static_cast<int>(std::lround(sv::sr * sv::ws));
  sv::total_scan = 1;
  guibox::allocate_placeholders();
  sv::wave = std::move(d.wave), sv::twi = std::move(d.twi);
  sv::waver = sv::wave;
  for (auto* a : {&sv::t, &sv::ti, &sv::tr, &sv::tir}) a->release(), a->allocate(n);
  for (int i = 1; i <= n; ++i) sv::t(i) = sv::tr(i) = 20.0, sv::ti(i) = sv::tir(i) = 0.5 * i;
  sv::flag = 1, sv::dataset_complete = 1, sv::optim_test = 1;
  sv::imet = 2, sv::i_mode_calc = 2, sv::echo = 1, sv::echo1 = 2;
  sv::fcut = 5.0, sv::hcut = 15.0, sv::lcut = 5.0, sv::up = 0.25, sv::hfac = 0;
  sv::mat = 1, sv::ei = 0.003, sv::is = 1, sv::wi = 0.01;
  sv::cent = 2, sv::set_win_auto = 1, sv::cri = 0.0, sv::rave = 1, sv::i_pitch = 0;
  sv::gsmet = 2, sv::cri_lnoi = 1, sv::cri_fit = 1, sv::cri_bs = 1, sv::d_th_sn = 3.0, sv::d_th_err = 50.0;
  sv::gfunc = 1.0, sv::gainrem = 1, sv::harm = 1, sv::dfit = 1.0, sv::nlevel = 0.05, sv::i_fit9 = 1;
  sv::wstart = 1, sv::wend = n, sv::wf = 10, sv::wfr = 2, sv::wf_ref = 2, sv::ref_null = 1;
  sv::death2.fill(0.0);
  for (int i = 1; i <= n; ++i)
    zupelbox::syncwav3(sv::wave, sv::twi, i, 2, sc, sv::sr, sv::death2, sv::nlevel, sv::n_sync,
                       sv::rms_laser_noise, n);
  sv::twir = sv::twi;
  sv::c_logfile3 = "statuslog/bench_log.txt";
  brenok::readfiles(0);
}

struct Spread {
  double min, median, max;
  double pass, fits;  // stages of the median run: measuring pass, decay and spectral fits
};
Spread spread(std::array<double, 3> t) {
  std::sort(t.begin(), t.end());
  return {t[0], t[1], t[2], 0, 0};
}

// Three single scans with the gnuplot stages capped at `processes` (0: no
// cap), each on the dataset `prepare` leaves: the working files read, the
// measuring pass, the band ratio, then the decay fits and the fitting stage
// as the single scan runs them (side by side when the processes allow).
template <class Prepare>
Spread scans(int processes, Prepare prepare) {
  if (!rt::write_file("lib/kolva_settings.txt",
                      processes > 0 ? "gnuplot_processes = " + std::to_string(processes) + "\n" : ""))
    std::abort();
  std::array<double, 3> t{}, pass{}, fits{};
  for (std::size_t r = 0; r < t.size(); ++r) {
    prepare();
    sv::show_decay = 1;
    sv::stop_status = 0;
    t[r] = best_of(1, [&] {
      brenok::readfiles(0);
      pass[r] = best_of(1, [] { brenok::ana_waveform2(0, false); });
      brenok::bravimetron(0);
      fits[r] = best_of(1, [] { brenok::decay_and_spectral_fits(brenok::decay_table()); });
    });
  }
  Spread s = spread(t);
  std::sort(pass.begin(), pass.end()), std::sort(fits.begin(), fits.end());
  s.pass = pass[1], s.fits = fits[1];
  return s;
}

// The kernel calls of the measuring pass, without the pass around them.
void bare_loop() {
  rt::Array1<double> lb, rb;
  lb.allocate(2), rb.allocate(2);
  if (!rt::open_unit(brenok::kBlockFileUnit, rt::scratch("tmp/b_Interpol5.txt"))) std::abort();
  for (int wf = 1; wf <= kShots; ++wf) {
    zupelbox::rem_bang_sing(sv::wave, sv::wave2, sv::twi, wf, sv::nwf, sv::sc, sv::up, sv::sr);
    zupelbox::hpfilt_sing(sv::wave2, sv::wave1, sv::f, sv::fftwav, sv::fftwav2, sv::fcut, sv::hcut, wf,
                          sv::nwf, sv::sc, sv::sr, sv::hfac, sv::up, sv::fact_hpfil);
    zupelbox::noise_level2(sv::twi, sv::wave, sv::fftwavnoise, sv::sc, sv::nwf, wf, sv::hfac, sv::fcut,
                           sv::sr, sv::mean_noise_f);
    if (wf == 1)
      (void)zupelbox::window_center_ref(brenok::reference_gate_waveform(sv::wfr), sv::cent, 1,
                                        brenok::gate_material(), sv::lbr, sv::rbr,
                                        sv::max_amplitude_echo_ref);
    (void)zupelbox::window_center_decay(brenok::gate_waveform(sv::wave, wf), 2, brenok::gate_material(),
                                        sv::n_decay, sv::x_decay, sv::y_decay);
    (void)zupelbox::window_center_cur(brenok::gate_waveform(sv::wave1, wf), sv::cent, sv::i_pitch,
                                      sv::pitch_windleft, brenok::gate_material(), {sv::lbc, sv::rbc},
                                      {sv::max_amplitude_echo, sv::max_amplitude_echo_time});
    lb(1) = sv::lbr(1, 1), rb(1) = sv::rbr(1, 1), lb(2) = sv::lbc(2), rb(2) = sv::rbc(2);
    sv::gaux.release(), sv::gauy.release();
    auto settings = brenok::xcorr_settings(wf, lb, rb, 1);
    settings.cri = 0;
    (void)zupelbox::delay_meas2(brenok::delay_rows(), settings, brenok::xcorr_results(), sv::mean_noise,
                                brenok::kBlockFileUnit);
  }
  rt::close_unit(brenok::kBlockFileUnit);
}

}  // namespace

int main() {
  kit::use_headless(true);
  const fs::path dir = fs::temp_directory_path() / ("kolva_single_scan_bench_" + std::to_string(getpid()));
  fs::create_directories(dir / rt::scratch("tmp"));
  fs::create_directories(dir / rt::scratch("gnu_scr"));
  fs::create_directories(dir / "statuslog");
  fs::create_directories(dir / "lib");
  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  load();

  sv::show_decay = 0;
  const auto remove_decay = [] {
    std::error_code ec;
    fs::remove(rt::scratch("tmp/exp_decay_batch.txt"), ec);
  };
  // Alternating runs, the best of each: a busy machine slows both alike.
  // The pass on one thread against the bare loop, then on all.
  double pass = 1e300, bare = 1e300, pass_threads = 1e300;
  if (!rt::write_file("lib/kolva_settings.txt", "gnuplot_processes = 1\n")) std::abort();
  for (int run = 0; run < 4; ++run) {
    pass = std::min(pass, best_of(1, [&] { brenok::ana_waveform2(); }));
    bare = std::min(bare, best_of(1, [&] {
                      remove_decay();
                      bare_loop();
                    }));
  }
  if (!rt::write_file("lib/kolva_settings.txt", "")) std::abort();
  for (int run = 0; run < 4; ++run)
    pass_threads = std::min(pass_threads, best_of(1, [&] { brenok::ana_waveform2(); }));

  // The single scan's stages, gnuplot's runs included: first with one
  // gnuplot process, then with one per core.
  sv::show_decay = 1;
  const auto decay_stage = [] {
    return best_of(1, [] {
      gnuplot::gnu_fit_decay(rt::scratch("tmp/exp_decay_batch.txt"), sv::wstart, sv::wend, sv::time_decay_1,
                             sv::time_decay_2, sv::n_decay, sv::time_decay_1_e, sv::time_decay_2_e,
                             sv::max_amplitude_echo, sv::delay_dec, sv::y_decay, sv::show_decay);
    });
  };
  if (!rt::write_file("lib/kolva_settings.txt", "gnuplot_processes = 1\n")) std::abort();
  const double decay_fits_1 = decay_stage();
  const double fits_1 = best_of(1, [] { brenok::gnuconfig92z2(); });
  if (!rt::write_file("lib/kolva_settings.txt", "")) std::abort();
  const double decay_fits = decay_stage();
  const double band = best_of(1, [] { brenok::bravimetron(0); });
  const double fits = best_of(1, [] { brenok::gnuconfig92z2(); });
  const double total = pass_threads + decay_fits + band + fits;

  int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // KOLVA_BENCH_PROCESSES=n caps the parallel runs at n processes (run under
  // taskset -c 0-<n-1> to time a machine of n cores).
  const char* cap_env = std::getenv("KOLVA_BENCH_PROCESSES");
  const int cap = cap_env ? std::max(0, std::atoi(cap_env)) : 0;
  const auto heat_cool = [] { load("steel_heat_cool/HeatCool_01.ascan", 0, 1); };
  const Spread one = scans(1, heat_cool), all = scans(cap, heat_cool);
  const auto plate = [] { load(); };
  const Spread big_one = scans(1, plate), big_all = scans(cap, plate);
  double load_avg[3] = {0, 0, 0};
  if (getloadavg(load_avg, 3) < 0) load_avg[0] = -1;

  fs::current_path(previous);
  std::error_code ec;
  fs::remove_all(dir, ec);
  std::printf("ana_waveform2 (2000 x 4096, decay fits off)  %8.1f ms\n", pass * 1e3);
  std::printf("same kernel calls, bare loop                 %8.1f ms\n", bare * 1e3);
  std::printf("ratio (target <= 1.2)                        %8.2f\n", pass / bare);
  std::printf("ana_waveform2 on every core                  %8.1f ms\n", pass_threads * 1e3);
  std::printf("single scan: measuring pass                  %8.1f ms\n", pass_threads * 1e3);
  std::printf("             decay fits (gnuplot)            %8.1f ms\n", decay_fits * 1e3);
  std::printf("             band ratio                      %8.1f ms\n", band * 1e3);
  std::printf("             spectral fit scripts (gnuplot)  %8.1f ms\n", fits * 1e3);
  std::printf("             total                           %8.1f ms, gnuplot stages %.0f %%\n", total * 1e3,
              100 * (decay_fits + fits) / total);
  std::printf(
      "  the same stages with one gnuplot process: decay fits %8.1f ms, spectral fit scripts %8.1f ms\n",
      decay_fits_1 * 1e3, fits_1 * 1e3);
  if (cap > 0) cores = std::min(cores, cap);
  const auto report = [cores](const char* what, const Spread& a, const Spread& b) {
    std::printf("%s, 1 gnuplot process  min %7.2f  median %7.2f  max %7.2f s\n", what, a.min, a.median,
                a.max);
    std::printf("%s, %2d processes       min %7.2f  median %7.2f  max %7.2f s\n", what, cores, b.min,
                b.median, b.max);
    for (const Spread* s : {&a, &b})
      std::printf("  stages (medians): measuring pass %6.2f s, decay and spectral fits %6.2f s\n", s->pass,
                  s->fits);
    std::printf("  ratio of the medians (target >= 4 on 8 cores)  %7.2f\n", a.median / b.median);
  };
  report("heat-and-cool single scan", one, all);
  report("2000 x 4096 single scan   ", big_one, big_all);
  std::printf("load average %.2f %.2f %.2f\n", load_avg[0], load_avg[1], load_avg[2]);
  return pass / bare <= 1.2 ? 0 : 1;
}
