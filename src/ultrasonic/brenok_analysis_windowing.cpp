// Preparation of a loaded dataset: work arrays, thickness, reference
// waveform, output names, cleared results.
#include "ultrasonic/brenok_analysis_windowing.h"

#include <algorithm>
#include <cmath>

#include "core/state_variables.h"
#include "measurement/zupelbox_bang.h"
#include "measurement/zupelbox_sync.h"
#include "measurement/zupelbox_thickness.h"
#include "services/editbox_names.h"
#include "ultrasonic/brenok_analysis_pending.h"
#include "ultrasonic/brenok_log.h"

namespace brenok {

namespace sv = state_variables;

namespace {

void thickness(int mode) {
  zupelbox::thickness(sv::fname, sv::t, sv::ti, sv::thick, sv::ei, sv::nwf, mode, sv::mat, sv::wi,
                      sv::nwfg_m2, sv::timeg_m2, sv::temp_m2, sv::dill_m2, sv::err_dil, sv::pmat4);
}

}  // namespace

void windowing(int idd) {
  thickness(sv::is - 1);
  if (sv::is == 2 && sv::err_dil == 1) {
    // The simulator file has no dilatation: the computed thickness from now
    // on, and the window no longer offers the sample width.
    sv::err_dil = 0;
    sv::is = 1;
    analysis_pending_show_thickness_auto();
    thickness(0);
    log_append("?? Dilation data not found in Gleeble file.");
    feed_live3(idd);
  }

  if (sv::imet == 2 && sv::nwfr >= 1 && sv::waver.allocated()) {
    // A stored reference number outside the reference set would index past
    // its rows: it is taken as the guard of the analysis takes it.
    if (sv::wfr > sv::nwfr) sv::wfr = sv::nwfr - 2;
    sv::wfr = std::max(sv::wfr, 1);
    zupelbox::syncwav3r(sv::waver, sv::twir, sv::wfr, sv::wfr, sv::nwfr, sv::scr, sv::srr, sv::nlevel);
    zupelbox::rem_bang_sing(sv::waver, sv::wave2r, sv::twir, sv::wfr, sv::nwfr, sv::scr, sv::up, sv::srr);
    zupelbox::hpfilt_sing(sv::wave2r, sv::wave1r, sv::fr, sv::fftwavr, sv::fftwav2r, sv::fcut, sv::hcut,
                          sv::wfr, sv::nwfr, sv::scr, sv::srr, sv::hfac, sv::up, sv::fact_hpfilr);
  }

  editbox::loadfile2(sv::fname, sv::imet, sv::echo, sv::hcut, sv::lcut, sv::echo1);
}

void readfiles(int idd) {
  if (sv::flag <= 0) return;
  sv::ind_get = 0;
  sv::n3 = static_cast<int>(std::lround(static_cast<double>(sv::sr) * sv::ws));
  const long n3 = sv::n3, lines = sv::n3 / 2 + 1;
  rt::renew(sv::fa, n3);
  rt::renew(sv::amprat, n3);
  rt::renew(sv::att, n3);
  rt::renew(sv::att2, sv::nwf, lines);
  rt::renew(sv::out1, lines);
  rt::renew(sv::out2, lines);

  windowing(idd);

  for (auto* a : {&sv::x_pos, &sv::y_pos, &sv::hvel, &sv::gs_m1, &sv::gs_m1_c, &sv::bp_err, &sv::bp,
                  &sv::bp_c, &sv::de1, &sv::de2, &sv::dec, &sv::de4, &sv::vel, &sv::delay, &sv::valp,
                  &sv::fve, &sv::fhve, &sv::rms_bs_ampl})
    a->fill(0.0);
  sv::att1.fill(0.0);
  for (auto* a : {&sv::fl_cri_sync, &sv::flag_pos, &sv::fl_cri_bs, &sv::fl_cri_cal, &sv::fl_cri_fit,
                  &sv::fl_cri_fmax, &sv::fl_cri_light, &sv::fl_cri_lnoi})
    a->fill(2.0);

  if (sv::i_deep_scan_running == 0 && sv::optim_test == 0) analysis_pending_doplot(idd);
}

}  // namespace brenok
