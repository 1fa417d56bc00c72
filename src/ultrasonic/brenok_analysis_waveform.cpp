// Complete analysis of the current waveform and its status dump.
#include "ultrasonic/brenok_analysis_waveform.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "core/scratch.h"
#include "core/state_variables.h"
#include "measurement/zupelbox_bang.h"
#include "measurement/zupelbox_gates.h"
#include "measurement/zupelbox_noise.h"
#include "measurement/zupelbox_velocity.h"
#include "measurement/zupelbox_xcorr.h"
#include "plots/gnuplot_decay_fits.h"
#include "plots/gnuplot_waveform_fit.h"
#include "ultrasonic/brenok_analysis_dump.h"
#include "ultrasonic/brenok_kernel_args.h"
#include "ultrasonic/brenok_log.h"

namespace brenok {

namespace sv = state_variables;

namespace {

// ana_waveform deletes this file and then passes the same path to the decay fit; the two uses must
// stay on one name, or old points would pile up.
const std::string kDecayFile = rt::scratch("tmp/exp_decay_single.txt");
const std::string kStatusFile = rt::scratch("tmp/status_file.txt");

// Shared by successive analyses and meaningful only between gates_to_kernels and gates_to_state,
// so two analyses must not run at the same time.
rt::Array1<double> gate_lb, gate_rb;

// Grows only: an array that is long enough keeps its contents, a longer one starts again with
// zeros and the old values are lost.
void ensure_int(rt::Array1<int>& a, long n) {
  if (a.allocated() && a.ubound(1) >= n) return;
  a.release();
  a.allocate(n);
  a.fill(0);
}

// Has to run before gates_to_kernels, which writes into gate_lb and gate_rb without checking that
// they exist.
void ensure_work_arrays(int reference_rows) {
  for (auto* a : {&gate_lb, &gate_rb, &sv::lbc, &sv::rbc}) ensure(*a, 2);
  for (auto* a : {&sv::x_decay, &sv::y_decay}) ensure(*a, 10);
  for (auto* a : {&sv::x_decay_fit, &sv::y_decay_fit}) ensure(*a, 100);
  ensure(sv::out5, 50);
  ensure(sv::sout1, 100, 2);
  ensure(sv::sout2, 100, 2);
  ensure_int(sv::n_decay, sv::nwf);
  // One row of reference gates per averaged reference waveform.
  ensure(sv::lbr, reference_rows, 2);
  ensure(sv::rbr, reference_rows, 2);
  ensure(sv::max_amplitude_echo_ref, reference_rows);
}

// The gates lb, rb of the state record (gate_lb, gate_rb above) as the
// kernels take them (1:2): loaded at the start of an analysis, written back
// once they are placed.

void gates_to_kernels() {
  for (int g = 1; g <= 2; ++g) gate_lb(g) = sv::lb(g), gate_rb(g) = sv::rb(g);
}
// ana_waveform gets here only after the correlation has succeeded, so until then new gates exist
// only in the working copies.
void gates_to_state() {
  for (int g = 1; g <= 2; ++g) sv::lb(g) = gate_lb(g), sv::rb(g) = gate_rb(g);
}

// Signs are ignored, so 127, -127, 127 counts as clipped. The magnitude must exceed 1, which keeps
// flat stretches such as 0, 0, 0 from counting; not-a-number never matches.
bool equal_run(float a, float b, float c) {
  const float x = std::fabs(a), y = std::fabs(b), z = std::fabs(c);
  return x == y && y == z && z > 1.0f;
}

}  // namespace

// Also replaces an array whose first index is not 1, since users of these arrays count from 1. As
// with ensure_int, growing discards the old values.
void ensure(rt::Array1<double>& a, long n) {
  if (a.allocated() && a.lbound(1) == 1 && a.ubound(1) >= n) return;
  a.release();
  a.allocate(n);
  a.fill(0.0);
}
void ensure(rt::Array2<double>& a, long n1, long n2) {
  if (a.allocated() && a.ubound(1) >= n1 && a.ubound(2) >= n2) return;
  a.release();
  a.allocate(n1, n2);
  a.fill(0.0);
}

bool saturated(const rt::RowArray2<double>& wave, const rt::RowArray2<double>& twi, int row, int n,
               const rt::Array1<double>& lb, const rt::Array1<double>& rb, int g_first, int g_last) {
  // Data that is absent counts as not saturated, so a false result does not prove that the
  // waveform was examined.
  if (!wave.allocated() || !twi.allocated() || row < 1 || row > wave.ubound(1) || row > twi.ubound(1))
    return false;
  n = static_cast<int>(std::min<long>({n, wave.ubound(2), twi.ubound(2)}));
  if (n < 3) return false;
  // Columns 1 .. n of the row, read in place (column i is element i - 1).
  const double* const w = &wave(row, 1);
  const double* const tw = &twi(row, 1);
  // Index i is the last of three neighbouring samples: i = 2 compares columns 1, 2 and 3. That
  // last sample alone must lie in a gate, so a run that begins just before the gate still counts
  // once its third sample is inside.
  for (int i = 2; i < n; ++i) {
    if (!equal_run(static_cast<float>(w[i - 2]), static_cast<float>(w[i - 1]), static_cast<float>(w[i])))
      continue;
    for (int g = g_first; g <= g_last; ++g)
      if (in_gate(tw[i], lb(g), rb(g))) return true;
  }
  return false;
}

// Copies the gates from the state record, so they must have been written back before this is
// called.
bool saturation_found() {
  rt::Array1<double> lb, rb;
  lb.allocate(2), rb.allocate(2);
  for (int g = 1; g <= 2; ++g) lb(g) = sv::lb(g), rb(g) = sv::rb(g);
  return saturation_found(sv::wf, lb, rb);
}

bool saturation_found(int wf, const rt::Array1<double>& lb, const rt::Array1<double>& rb) {
  switch (sv::i_mode_calc) {
    // In mode 1 both gates lie on the waveform wf. In mode 2 gate 1 is checked on the reference
    // and gate 2 on wf.
    case 1: return saturated(sv::wave, sv::twi, wf, sv::sc, lb, rb, 1, 2);
    case 2: {
      // With ref_null = 0 the reference comes from its own data set, waver; otherwise it is row
      // wfr of the measured waveforms themselves.
      const bool ref = sv::ref_null == 0 ? saturated(sv::waver, sv::twir, sv::wfr, sv::scr, lb, rb, 1, 1)
                                         : saturated(sv::wave, sv::twi, sv::wfr, sv::scr, lb, rb, 1, 1);
      return saturated(sv::wave, sv::twi, wf, sv::sc, lb, rb, 2, 2) || ref;
    }
    default: return false;
  }
}

// 1 rejects and 0 accepts: with threshold 5 and hcut 15, a ratio of 3 gives 1, while a ratio of 8
// with fmax 20 gives 0. The previous flag survives only when not-a-number values make both tests
// fail.
double criterion_lnoi(double ratio, double threshold, double fmax, double hcut, double previous) {
  if (ratio < threshold || fmax < hcut) return 1.0;
  if (ratio >= threshold && fmax >= hcut) return 0.0;
  return previous;
}

// Error in percent of b: bp_err = 1e-4 on bp = 4e-4 is 25, rejected at a limit of 20. With bp = 0
// a nonzero error becomes infinite and is rejected, while 0/0 is not-a-number and keeps the
// previous flag.
double criterion_fit(double bp_err, double bp, double d_th_err, double previous) {
  const float e = static_cast<float>(std::fabs(bp_err / bp) * 100.0);
  const float t = static_cast<float>(d_th_err);
  if (e > t) return 1.0;
  if (e <= t) return 0.0;
  return previous;
}

// Runs filter, gate placement, correlation, spectral fit and velocity in that order, each step
// using state left by the ones before. A refusal by a gate or correlation kernel ends the run
// early, leaving the later steps undone and their former results in place.
void ana_waveform(int) {
  std::error_code ec;
  std::filesystem::remove(kDecayFile, ec);  // the decay kernel appends: start a fresh file

  // Index guard: a stored or typed number never indexes outside the data.
  if (sv::wf > sv::nwf) sv::wf = sv::nwf - 2;
  // With 100 waveforms a request for 120 becomes 98; with only 2 the subtraction gives 0, which
  // this line lifts to 1. The corrected number is stored in the state record, so callers see it
  // too.
  sv::wf = std::max(sv::wf, 1);
  if (sv::wfr > sv::nwfr) sv::wfr = sv::nwfr - 2;
  sv::wfr = std::max(sv::wfr, 1);
  const int wf = sv::wf;
  const int rave = std::max(sv::rave, 1);
  ensure_work_arrays(rave);
  gates_to_kernels();

  // wave2 links the two kernels, and the gate and decay steps work on wave1, so both must run
  // first. The noise level and the saturation check use the unfiltered wave instead.
  zupelbox::rem_bang_sing(sv::wave, sv::wave2, sv::twi, wf, sv::nwf, sv::sc, sv::up, sv::sr);
  zupelbox::hpfilt_sing(sv::wave2, sv::wave1, sv::f, sv::fftwav, sv::fftwav2, sv::fcut, sv::hcut, wf, sv::nwf,
                        sv::sc, sv::sr, sv::hfac, sv::up, sv::fact_hpfil);
  // Only this mode measures the background noise; it replaces the ratio stored in mean_noise
  // further down.
  if (sv::i_pitch == 1)
    zupelbox::get_rms_back_noise(sv::wave1, sv::twi, sv::i_pitch, sv::rms_back_noise, sv::pitch_windleft,
                                 sv::ws, sv::sc, wf);
  zupelbox::noise_level2(sv::twi, sv::wave, sv::fftwavnoise, sv::sc, sv::nwf, wf, sv::hfac, sv::fcut, sv::sr,
                         sv::mean_noise_f);

  // With any other cri the waveform keeps its own upper bound from before, so hcut_2 can differ
  // from one waveform to the next.
  if (sv::cri == 0.0) sv::hcut_2(wf) = sv::hcut;
  // The lower bound is kept in single precision (2.3 is held as 2.2999999523).
  sv::lcut_2(wf) = static_cast<double>(static_cast<float>(sv::lcut));

  // The kernels refuse a waveform they cannot read (a dataset not loaded
  // whole): the analysis stops there, saying so.
  const auto refused = [wf] {
    log_message("?? Waveform " + std::to_string(wf) + " cannot be analysed: it is not in the loaded data.");
  };
  // Runs for both methods and comes first because cent, handed over here, is an input of the gate
  // placement below.
  if (!zupelbox::window_center_checkcent(gate_waveform(sv::wave1, wf), sv::echo1, sv::set_win_auto,
                                         gate_material(), sv::cent, {gate_lb, gate_rb}))
    return refused();
  // Shared by both methods. The exponential fit is skipped when the echo peaks cannot be read, so
  // it never works on the points of another waveform.
  const auto decay = [wf] {
    if (!zupelbox::window_center_decay(gate_waveform(sv::wave1, wf), 1, gate_material(), sv::n_decay,
                                       sv::x_decay, sv::y_decay))
      return false;
    gnuplot::gnu_fit_decay_single(kDecayFile, wf, sv::time_decay_1, sv::time_decay_2, sv::n_decay,
                                  sv::time_decay_1_e, sv::time_decay_2_e, sv::x_decay_fit, sv::y_decay_fit,
                                  sv::x_decay, sv::max_amplitude_echo, sv::delay_dec, sv::y_decay,
                                  sv::show_decay);
    return true;
  };
  // Method 1 places both gates on the waveform itself; method 2 takes gates from the reference and
  // from the current waveform. Another value keeps the gates of the centre check.
  if (sv::imet == 1) {
    if (!decay()) return refused();
    if (!zupelbox::window_center(gate_waveform(sv::wave1, wf), sv::cent, sv::echo1, sv::d_fix_velocity,
                                 gate_material(), {gate_lb, gate_rb},
                                 {sv::max_amplitude_echo, sv::max_amplitude_echo_time}))
      return refused();
  } else if (sv::imet == 2) {
    for (int k = 1; k <= rave; ++k) {
      // Past the end of the reference set the last waveform is used again: wfr = 9, rave = 4 and
      // nwfr = 10 give 9, 10, 10, 10. Each of the rave gate rows is thus filled.
      sv::i_rave = std::min(sv::wfr + k - 1, sv::nwfr);
      if (!zupelbox::window_center_ref(reference_gate_waveform(sv::i_rave), sv::cent, k, gate_material(),
                                       sv::lbr, sv::rbr, sv::max_amplitude_echo_ref))
        return refused();
    }
    if (!decay()) return refused();
    if (!zupelbox::window_center_cur(gate_waveform(sv::wave1, wf), sv::cent, sv::i_pitch, sv::pitch_windleft,
                                     gate_material(), {sv::lbc, sv::rbc},
                                     {sv::max_amplitude_echo, sv::max_amplitude_echo_time}))
      return refused();
    // Gate 1 comes from the first reference row only, even when several references are averaged,
    // and gate 2 from the second gate of the current waveform.
    if (sv::i_pitch == 0) {
      gate_lb(1) = sv::lbr(1, 1);
      gate_rb(1) = sv::rbr(1, 1);
      gate_lb(2) = sv::lbc(2);
      gate_rb(2) = sv::rbc(2);
    } else if (sv::i_pitch == 1) {
      // Both gates become the same fixed window: a left edge of 2.0 and a width of 0.5 give 2.0 to
      // 2.5.
      gate_lb(1) = gate_lb(2) = sv::pitch_windleft;
      gate_rb(1) = gate_rb(2) = sv::pitch_windleft + sv::ws;
    }
  }

  // The peak refinement creates its work arrays; an earlier analysis may
  // have left them for the Delay Amplitude panel.
  sv::gaux.release();
  sv::gauy.release();
  // The correlation averages reference rows wfr .. wfr + rave - 1: no more
  // rows than the reference set holds from wfr on.
  const int rave_rows = std::max(1, std::min(rave, sv::nwfr - sv::wfr + 1));
  // For wfr = 9, nwfr = 10 and rave = 4 only 2 rows are averaged, so repeated references do not
  // weigh twice.
  if (!zupelbox::delay_meas(delay_rows(), xcorr_settings(wf, gate_lb, gate_rb, rave_rows), xcorr_results(),
                            sv::mean_noise(wf), {sv::fit_file1, sv::xc2_wf, sv::co_xcor, sv::fl_cri_bs}))
    return refused();

  // Must precede saturation_found, which reads the gates from the state record and would otherwise
  // test the old ones.
  gates_to_state();

  // Despite its name, mean_noise holds a signal-to-noise ratio here, the value that criterion_lnoi
  // compares with d_th_sn.
  if (sv::i_pitch == 0) sv::mean_noise(wf) = sv::rms_signal(wf) / sv::rms_laser_noise(wf);
  else if (sv::i_pitch == 1) sv::mean_noise(wf) = sv::rms_back_noise(wf);
  // A clipped echo has no usable amplitude; a ratio of 0 makes criterion_lnoi reject the waveform
  // for any positive threshold.
  if (saturation_found()) sv::mean_noise(wf) = 0.0;

  // With the criterion off, 2 marks all waveforms as not judged, not just wf, so no old 0 or 1
  // remains.
  if (sv::cri_lnoi == 1)
    sv::fl_cri_lnoi(wf) =
        criterion_lnoi(sv::mean_noise(wf), sv::d_th_sn, sv::fmax_t2(wf), sv::hcut_2(wf), sv::fl_cri_lnoi(wf));
  else sv::fl_cri_lnoi.fill(2.0);

  // Has to come before the fit criterion, which reads bp and bp_err, and before the velocity step,
  // which takes bp and bp_c.
  gnuplot::gnuconfig92z(sv::fit_file1, sv::out5, sv::fcut, sv::hcut_2, sv::harm, wf, sv::nwf, sv::de1,
                        sv::de2, sv::de4, sv::p3, sv::thick, sv::dec, sv::n3, sv::out1, sv::out2, sv::n8,
                        sv::n6, sv::delay, sv::w, sv::x, sv::gaux, sv::a, sv::fa, sv::amprat, sv::y, sv::imet,
                        sv::echo, sv::vel, sv::gxc, sv::bp, sv::bp_c, sv::kolva_direc, sv::dfit, sv::sout1,
                        sv::sout2, sv::bp_err, sv::delay_err, sv::lcut_2, sv::i_fit9, sv::max_amp_rat,
                        sv::gfunc, sv::gain_b, sv::dspec0);

  // The fit is judged for method 2 only; method 1 or a criterion switched off resets the whole
  // array to 2.
  if (sv::cri_fit == 1 && sv::imet == 2)
    sv::fl_cri_fit(wf) = criterion_fit(sv::bp_err(wf), sv::bp(wf), sv::d_th_err, sv::fl_cri_fit(wf));
  else if (sv::cri_fit == 0 || sv::imet == 1) sv::fl_cri_fit.fill(2.0);

  // The first group holds the inputs and the second the results. Thickness, temperature and dead
  // time are those of wf, while hcut is the array of bounds per waveform and hcut1 the common one.
  // The sizes and flags handed over as results are also written by get_attenuation_parameter, so
  // whichever runs later decides them.
  zupelbox::velocity({.mat = sv::mat,
                      .wf = wf,
                      .nwf = sv::nwf,
                      .imet = sv::imet,
                      .echo = sv::echo,
                      .echo1 = sv::echo1,
                      .n3 = sv::n3,
                      .delay = sv::delay,
                      .amprat = sv::amprat,
                      .f = sv::fa,
                      .thick = sv::thick(wf),
                      .t = sv::t(wf),
                      .w = sv::w,
                      .x = sv::x,
                      .tref = sv::tref,
                      .dead = sv::death2(wf),
                      .fcut = sv::fcut,
                      .hcut = sv::hcut_2,
                      .lcut_2 = sv::lcut_2,
                      .hcut1 = sv::hcut,
                      .gsmet = sv::gsmet,
                      .bp = sv::bp,
                      .bp_c = sv::bp_c,
                      .kp = sv::kp,
                      .nexp = sv::nexp,
                      .dspec0 = sv::dspec0,
                      .dspec1 = sv::dspec1,
                      .dspec2 = sv::dspec2,
                      .dspec3 = sv::dspec3,
                      .dspec5 = sv::dspec5,
                      .dspec6 = sv::dspec6,
                      .deps_l = sv::deps_l,
                      .dgamma_exp = sv::dgamma_exp,
                      .dgamma_fac = sv::dgamma_fac,
                      .i_ref_select = sv::i_ref_select},
                     {.vel = sv::vel(wf),
                      .att = sv::att,
                      .out6 = sv::out6,
                      .f_at = sv::f_at,
                      .att1 = sv::att1,
                      .a_w = sv::a_w,
                      .a_x = sv::a_x,
                      .gs = sv::gs_m1,
                      .gs_c = sv::gs_m1_c,
                      .fl_cri_cal = sv::fl_cri_cal});
  sv::f_at_m5 = sv::f_at;  // the frequencies of att1, for the result tables' column names

  // Comes last so that the dump shows the finished state. A refused analysis does not reach it, so
  // the file then still describes the last completed one.
  if (!write_status_dump(kStatusFile)) return;  // the dump is a record for the user; the results stand
}

}  // namespace brenok
