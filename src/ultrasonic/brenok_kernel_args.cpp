/*
 * Bundles the shared window state into the designated-initialiser structs that the gate, delay and
 * correlation kernels take. The gate builders serve the current and the reference set, and the
 * correlation takes one struct of settings and another of result arrays. Nothing is computed or
 * checked here, so the state has to be filled before a builder is called.
 */
#include "ultrasonic/brenok_kernel_args.h"

#include "core/state_variables.h"

namespace brenok {

namespace sv = state_variables;

zupelbox::GateWaveform gate_waveform(const rt::RowArray2<double>& wave, int wf) {
  return {.wave = wave,
          .t = sv::t,
          .twi = sv::twi,
          .thick = sv::thick,
          .sc = sv::sc,
          .wf = wf,
          .ws = sv::ws,
          .echo = sv::echo,
          .mat = sv::mat};
}

// Only the waveforms, times, twi and sc change to the reference set; thick, ws, echo and mat are
// the same state that gate_waveform passes.
zupelbox::GateWaveform reference_gate_waveform(int row) {
  return {.wave = sv::wave1r,
          .t = sv::tr,
          .twi = sv::twir,
          .thick = sv::thick,
          .sc = sv::scr,
          .wf = row,
          .ws = sv::ws,
          .echo = sv::echo,
          .mat = sv::mat};
}

zupelbox::GateMaterial gate_material() { return {.lame = sv::lame, .dens = sv::dens, .del = sv::del}; }

zupelbox::DelayRows delay_rows() {
  return {.wave = sv::wave1,
          .waver = sv::wave1r,
          .twi = sv::twi,
          .twir = sv::twir,
          .thick = sv::thick,
          .wfr = sv::wfr};
}

// lb and rb come from the caller, while the reference gates lbr and rbr are read from the state as
// they stand at the call.
zupelbox::XcorrSettings xcorr_settings(int wf, const rt::Array1<double>& lb, const rt::Array1<double>& rb,
                                       int rave) {
  return {.wf = wf,
          .nwf = sv::nwf,
          .sc = sv::sc,
          .sr = sv::sr,
          .n3 = sv::n3,
          .imet = sv::imet,
          .cri = static_cast<int>(sv::cri),
          .cent = sv::cent,
          .lb = lb,
          .rb = rb,
          .lbr = sv::lbr,
          .rbr = sv::rbr,
          .rave = rave,
          .lcut = sv::lcut_2,
          .gfunc = sv::gfunc,
          .gainrem = sv::gainrem,
          .mean_noise_f = sv::mean_noise_f,
          .d_th_sn = sv::d_th_sn,
          .ref_null = sv::ref_null,
          .func_ref = sv::func_ref};
}

// The fields hcut and fmax_t are bound to hcut_2 and fmax_t2, the arrays grade_criteria later
// compares for its band test, so both sides must keep using the same pair.
zupelbox::XcorrResults xcorr_results() {
  return {.gaux = sv::gaux,
          .gauy = sv::gauy,
          .amprat = sv::amprat,
          .fa = sv::fa,
          .out1 = sv::out1,
          .out2 = sv::out2,
          .hcut = sv::hcut_2,
          .tref = sv::tref,
          .fmax = sv::fmax,
          .n8 = sv::n8,
          .n6 = sv::n6,
          .gxc = sv::gxc,
          .fmax_t = sv::fmax_t2,
          .ampcor = sv::ampcor,
          .max_amp_rat = sv::max_amp_rat,
          .rms_signal = sv::rms_signal};
}

}  // namespace brenok
