// The measuring pass of the single scan and the synchronisation pass.
#include "ultrasonic/brenok_batch_passes.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "core/files.h"
#include "core/state_variables.h"
#include "core/units.h"
#include "kit/kit.h"
#include "measurement/zupelbox_bang.h"
#include "measurement/zupelbox_gates.h"
#include "measurement/zupelbox_noise.h"
#include "measurement/zupelbox_sync.h"
#include "measurement/zupelbox_xcorr.h"
#include "plots/gnuplot_decay_fits.h"
#include "ultrasonic/brenok_analysis_waveform.h"
#include "ultrasonic/brenok_kernel_args.h"
#include "ultrasonic/brenok_log.h"

namespace brenok {

namespace sv = state_variables;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* kDecayBatch = decay_table();

// Working files of the single scan, fit_file(1..11).
constexpr const char* kFitFiles[] = {
    "./bin/tmp/b_fitlog.txt",    "./bin/tmp/b_Interpol.txt",          "./bin/tmp/b_Interpol1.txt",
    "./bin/tmp/b_Interpol4.txt", "./bin/tmp/b_fitlog2.txt",           "./bin/tmp/b_Interpol5.txt",
    "./bin/tmp/b_fitlog6.txt",   "./bin/tmp/b_fitlog7.txt",           "./bin/tmp/b_Interpol7.txt",
    "./bin/tmp/b_fitlog10.txt",  "./bin/tmp/Attenuation_Spectrum.txt"};

void progress(double percent) { show_progress(percent); }

void remove_file(const char* path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

// The gates lb, rb of the state record as the kernels take them (1:2).
rt::Array1<double> gate_lb, gate_rb;

void prepare_work_arrays(int rave) {
  for (auto* a : {&gate_lb, &gate_rb, &sv::lbc, &sv::rbc}) ensure(*a, 2);
  for (auto* a : {&sv::x_decay, &sv::y_decay}) ensure(*a, 10);
  ensure(sv::out5, 50);
  if (!sv::n_decay.allocated() || sv::n_decay.ubound(1) < sv::nwf) {
    sv::n_decay.release();
    sv::n_decay.allocate(sv::nwf);
    sv::n_decay.fill(0);
  }
  ensure(sv::lbr, rave, 2);
  ensure(sv::rbr, rave, 2);
  ensure(sv::max_amplitude_echo_ref, rave);
  for (int g = 1; g <= 2; ++g) gate_lb(g) = sv::lb(g), gate_rb(g) = sv::rb(g);
}

// Gates, decay points and analysis gates of waveform wf by method; false
// when a gate kernel finds no such waveform to read.
bool place_gates(int wf, int rave) {
  if (sv::imet == 1) {
    return zupelbox::window_center(gate_waveform(sv::wave1, wf), sv::cent, sv::echo1, sv::d_fix_velocity,
                                   gate_material(), {gate_lb, gate_rb},
                                   {sv::max_amplitude_echo, sv::max_amplitude_echo_time});
  }
  if (sv::imet != 2) return true;
  bool ok = true;
  for (int k = 1; k <= rave; ++k) {
    sv::i_rave = std::min(sv::wfr + k - 1, sv::nwfr);
    // The gates of reference row k are placed once: a row whose left bound
    // is still (about) 0 has not been placed yet. Each row is tested on its
    // own, so every averaged reference waveform gets its gates.
    if (static_cast<float>(sv::lbr(k, 1)) < 0.01f)
      ok = zupelbox::window_center_ref(reference_gate_waveform(sv::i_rave), sv::cent, k, gate_material(),
                                       sv::lbr, sv::rbr, sv::max_amplitude_echo_ref) &&
           ok;
  }
  ok = zupelbox::window_center_decay(gate_waveform(sv::wave, wf), 2, gate_material(), sv::n_decay,
                                     sv::x_decay, sv::y_decay) &&
       ok;
  ok = zupelbox::window_center_cur(gate_waveform(sv::wave1, wf), sv::cent, sv::i_pitch, sv::pitch_windleft,
                                   gate_material(), {sv::lbc, sv::rbc},
                                   {sv::max_amplitude_echo, sv::max_amplitude_echo_time}) &&
       ok;
  if (!ok) return false;
  if (sv::i_pitch == 0) {
    gate_lb(1) = sv::lbr(1, 1);
    gate_rb(1) = sv::rbr(1, 1);
    gate_lb(2) = sv::lbc(2);
    gate_rb(2) = sv::rbc(2);
  } else if (sv::i_pitch == 1) {
    gate_lb(1) = gate_lb(2) = sv::pitch_windleft;
    gate_rb(1) = gate_rb(2) = sv::pitch_windleft + sv::ws;
  }
  return true;
}

// Attenuation spectrum of waveform wf (dB/mm) from the two gate spectra.
void store_attenuation(int wf) {
  double path = 0.0;
  if (sv::imet == 1) path = 2 * sv::thick(wf) * 1000;
  else if (sv::imet == 2) path = 2 * sv::echo * sv::thick(wf) * 1000;
  else return;
  const long n = std::min<long>({sv::n3 / 2 + 1, sv::att2.ubound(2), static_cast<long>(sv::out1.size()),
                                 static_cast<long>(sv::out2.size())});
  for (long j = 1; j <= n; ++j)
    sv::att2(wf, j) = -20 * std::log10(sv::gfunc * sv::out2(j) / sv::out1(j) / sv::max_amp_rat) / path;
}

}  // namespace

double sync_rating(double n_sync, double d_th_n, int error) {
  if (error == 1) return 0.0;
  const double v = n_sync / (3 * d_th_n) - 1.0 / 3.0;
  return std::clamp(v, 0.0, 1.0);
}

double largest_number(const rt::Array1<double>& a) {
  double best = kNaN;
  for (double v : a.flat())
    if (!std::isnan(v) && (std::isnan(best) || v > best)) best = v;
  return best;
}

double criterion_bs(double rms_signal, double rms_bs_ampl, double threshold, double previous) {
  const double r = rms_signal / rms_bs_ampl;
  if (r < threshold) return 1.0;
  if (r >= threshold) return 0.0;
  return previous;
}

void ana_waveform2(int idd, bool fit_decay) {
  for (int k = 1; k <= 11; ++k) sv::fit_file(k) = kFitFiles[k - 1];
  std::error_code ec;
  std::filesystem::create_directories("./bin/tmp", ec);
  remove_file(kFitFiles[1]);
  remove_file(kFitFiles[5]);
  (void)rt::write_file(kFitFiles[1], "");  // plotted by the first fit script, written by nobody
  if (!rt::open_unit(kBlockFileUnit, kFitFiles[5])) {
    log_message(std::string("?? ") + kFitFiles[5] + " cannot be written: the single scan stops.", idd);
    sv::stop_status = 1;
    return;
  }
  remove_file(kDecayBatch);
  show_status("Windowing and definition of gates limits", idd);

  if (sv::wfr > sv::nwfr) sv::wfr = sv::nwfr - 2;
  sv::wfr = std::max(sv::wfr, 1);
  const int rave = std::max(sv::rave, 1);
  prepare_work_arrays(rave);
  // The correlation averages reference rows wfr .. wfr + rave - 1: no more
  // rows than the reference set holds from wfr on.
  const int rave_rows = std::max(1, std::min(rave, sv::nwfr - sv::wfr + 1));
  const int entries = static_cast<int>(sv::t.size());
  const double span = sv::wend - sv::wstart + 1;

  for (sv::ii = sv::wstart; sv::ii <= sv::wend; ++sv::ii) {
    if (sv::stop_status == 1) {
      rt::close_unit(kBlockFileUnit);
      return;
    }
    const int wf = std::min(sv::ii, entries);
    sv::wf = wf;
    progress(std::trunc((wf - sv::wstart) / span * 100 * 0.5));

    if (sv::imet == 1 || sv::imet == 2) {
      zupelbox::rem_bang_sing(sv::wave, sv::wave2, sv::twi, wf, sv::nwf, sv::sc, sv::up, sv::sr);
      zupelbox::hpfilt_sing(sv::wave2, sv::wave1, sv::f, sv::fftwav, sv::fftwav2, sv::fcut, sv::hcut, wf,
                            sv::nwf, sv::sc, sv::sr, sv::hfac, sv::up, sv::fact_hpfil);
    }
    if (sv::i_pitch == 1)
      zupelbox::get_rms_back_noise(sv::wave1, sv::twi, sv::i_pitch, sv::rms_back_noise, sv::pitch_windleft,
                                   sv::ws, sv::sc, wf);
    zupelbox::noise_level2(sv::twi, sv::wave, sv::fftwavnoise, sv::sc, sv::nwf, wf, sv::hfac, sv::fcut,
                           sv::sr, sv::mean_noise_f);
    if (sv::cri == 0.0) sv::hcut_2(wf) = sv::hcut;
    sv::lcut_2(wf) = sv::lcut;
    sv::de2.fill(kNaN);
    sv::de4.fill(kNaN);

    bool ok = place_gates(wf, rave);

    // The delay measurement creates the peak-refinement arrays afresh: none
    // may be left by the previous waveform or by a single analysis.
    sv::gaux.release();
    sv::gauy.release();
    ok = ok && zupelbox::delay_meas2(delay_rows(), xcorr_settings(wf, gate_lb, gate_rb, rave_rows),
                                     xcorr_results(), sv::mean_noise, kBlockFileUnit);
    if (!ok) {
      // The kernels found no such waveform: the dataset is not loaded whole.
      log_message("?? Waveform " + std::to_string(wf) + " cannot be analysed: the single scan stops.", idd);
      sv::stop_status = 1;
      rt::close_unit(kBlockFileUnit);
      return;
    }
    for (int g = 1; g <= 2; ++g) sv::lb(g) = gate_lb(g), sv::rb(g) = gate_rb(g);

    if (sv::i_pitch == 0) sv::mean_noise(wf) = sv::rms_signal(wf) / sv::rms_laser_noise(wf);
    else if (sv::i_pitch == 1) sv::mean_noise(wf) = sv::rms_back_noise(wf);
    if (saturation_found()) sv::mean_noise(wf) = 0.0;

    if (sv::cri_lnoi == 1)
      sv::fl_cri_lnoi(wf) = criterion_lnoi(sv::mean_noise(wf), sv::d_th_sn, sv::fmax_t2(wf), sv::hcut_2(wf),
                                           sv::fl_cri_lnoi(wf));
    else sv::fl_cri_lnoi.fill(2.0);
    if (sv::cri_bs == 1)
      sv::fl_cri_bs(wf) =
          criterion_bs(sv::rms_signal(wf), sv::rms_bs_ampl(wf), sv::d_th_bs, sv::fl_cri_bs(wf));
    else sv::fl_cri_bs.fill(2.0);

    store_attenuation(wf);
    sv::k_1(wf) = largest_number(sv::out5);
    sv::k_4(wf) = sv::gxc;
    sv::k_5(wf) = sv::n8;
    sv::k_6(wf) = sv::n6;

    sv::gaux.release();
    sv::gauy.release();
  }

  rt::close_unit(kBlockFileUnit);
  progress(60.0);
  show_status("Calculating regressions on time decay", idd);
  if (!fit_decay) return;
  gnuplot::gnu_fit_decay(kDecayBatch, sv::wstart, sv::wend, sv::time_decay_1, sv::time_decay_2, sv::n_decay,
                         sv::time_decay_1_e, sv::time_decay_2_e, sv::max_amplitude_echo, sv::delay_dec,
                         sv::y_decay, sv::show_decay, stop_during_runs);
}

void ana_waveform3(int) {
  const bool rated = sv::dc_fl_cri_sync.allocated() && sv::mm_scan >= sv::dc_fl_cri_sync.lbound(1) &&
                     sv::mm_scan <= sv::dc_fl_cri_sync.ubound(1);
  for (sv::ii = 1; sv::ii <= sv::nwf; ++sv::ii) {
    sv::wf = sv::ii;
    zupelbox::syncwav4(sv::wave, sv::twi, sv::wf, sv::sc, sv::nlevel, sv::rms_laser_noise, sv::n_sync,
                       sv::error);
    if (rated && sv::wf <= sv::dc_fl_cri_sync.ubound(2))
      sv::dc_fl_cri_sync(sv::mm_scan, sv::wf) = sync_rating(sv::n_sync(sv::wf), sv::d_th_n, sv::error);
  }
}

void batch_calc2_m2_body(int idd) {
  RunGuard run;
  sv::i_flag_batch = 1;
  sv::stop_status = 0;
  sv::flag_pos.fill(0.0);
  ana_waveform3(idd);
  sv::i_flag_batch = 0;
}

}  // namespace brenok
