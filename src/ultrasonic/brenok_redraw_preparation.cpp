// Light view preparation of a loaded dataset.
#include "ultrasonic/brenok_redraw_preparation.h"

#include "core/format.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "ultrasonic/brenok_analysis_gain.h"
#include "ultrasonic/brenok_analysis_material.h"
#include "ultrasonic/brenok_analysis_windowing.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_parameters.h"
#include "ultrasonic/brenok_reference.h"
#include "ultrasonic/brenok_scales.h"

namespace brenok {

namespace sv = state_variables;

namespace {

// Free-format read of a setting text; a text that does not convert leaves
// the number unchanged.
template <class T>
void convert(const std::string& text, T& v) {
  T x = v;
  if (rt::readl_str(text, x) == 0) v = x;
}

// Material, synchronisation, pitch-catch, velocity and averaging settings,
// converted as the settings read-back converts them.
void convert_readback_settings() {
  convert(sv::cmat1, sv::dens);
  convert(sv::cmat5, sv::lame(1));
  convert(sv::cmat4, sv::pmat4);
  convert(sv::c_temp_dep_vel, sv::d_temp_dep_vel);
  sv::lame(1) = sv::lame(1) * static_cast<double>(0.67f) / static_cast<double>(0.4522f);
  sv::d_temp_dep_vel *= 1e-4;
  double tc = 0.0;
  if (sv::t.allocated() && sv::wf >= 1 && sv::wf <= sv::t.ubound(1)) tc = sv::t(sv::wf);
  const double f = 1.0 + sv::d_temp_dep_vel * 1e-4 * tc;
  const double l = sv::lame(1) * 1e9 * f * f;
  sv::lame(1) = sv::lame(2) = sv::lame(3) = l;
  sv::pmat4 *= 1e-6;
  sv::dens *= 1000.0;
  convert(sv::c_sync_man, sv::d_sync_auto_val);
  convert(sv::c_sync_auto, sv::sync_auto);
  convert(sv::c_pitch, sv::i_pitch);
  convert(sv::c_pitch_windleft, sv::d_pitch_windleft);
  convert(sv::c_ws_pitch, sv::d_ws_pitch);
  convert(sv::c_severity, sv::severity);
  convert(sv::c_f_low_pitch, sv::f_low_pitch);
  convert(sv::c_f_high_pitch, sv::f_high_pitch);
  convert(sv::c_const_velocity, sv::d_const_velocity);
  convert(sv::c_fix_velocity, sv::d_fix_velocity);
  convert(sv::c_up, sv::up);
  convert(sv::crave, sv::rave);
}

// Shows rb_of on "Waveform X max" and applies it to the view.
void show_rb_of(int idd) {
  kit::swgscl(sv::i_rb_of, sv::rb_of);
  if (sv::flag >= 1) zoom_waveform_body(idd);
}

}  // namespace

void readwindowing_light(int idd) {
  read_lastused(idd);

  convert(sv::cei, sv::ei);
  // The reference grain size of a reference given by number is 0, except for
  // the cobalt material and the calibrations 2 and 3.
  if (sv::ref_null == 0 && sv::mat != 9 && sv::gsmet_t != 2 && sv::gsmet_t != 3)
    sv::cspec0 = fmtl("(F6.2)", 0.0);
  convert(sv::cspec0, sv::dspec0);

  if (sv::i_ref_select == 1) {
    convert(sv::c_scan_ti_ref, sv::ti_ref_t);
    sv::ref_null = 1;
  } else if (sv::i_ref_select == 2) {
    convert(sv::c_scan_t_ref, sv::t_ref_t);
    sv::ref_null = 1;
  } else if (sv::i_ref_select == 3) {
    sv::ref_null = 0;
  }

  convert(sv::c_max_twi, sv::max_twi);
  convert(sv::cren, sv::echo);
  convert(sv::c_next_echo, sv::next_echo);
  convert(sv::cfilth, sv::hcut);
  convert(sv::c_fmin_request, sv::fmin_request);
  convert(sv::c_th_sn, sv::d_th_sn);
  convert(sv::c_th_err, sv::d_th_err);
  convert(sv::cwi, sv::wi);
  convert(sv::crwn, sv::wfr);
  convert(sv::c_fminscan, d_fminscan);
  convert(sv::c_fmaxscan, d_fmaxscan);
  convert(sv::ceps_l, sv::deps_l);
  convert(sv::cgamma_fac, sv::dgamma_fac);
  convert(sv::cgamma_exp, sv::dgamma_exp);
  convert(sv::c_point_to_fit, sv::point_to_fit);
  if (readback_done == 0) convert_readback_settings();

  // A-scan length of more than 500 samples.
  if (sv::sr * sv::max_twi <= 500.0 && sv::sr > 0) {
    sv::max_twi = 600.0 / sv::sr;
    sv::c_max_twi = fmtl("(F5.1)", sv::max_twi);
  }
  if (sv::next_echo < 1) {
    sv::next_echo = 1;
    sv::c_next_echo = fmtl("(1I5)", sv::next_echo);
  }
  if (sv::i_mode_calc == 1) {
    sv::echo1 = sv::next_echo + sv::echo;
    sv::imet = 1;
    sv::cren1 = fmtl("(1I5)", sv::echo1);
    sv::i_choose_graph2 = 4;
    kit::swglis(sv::id_choose_graph2, 4);
  } else if (sv::i_mode_calc == 2) {
    sv::echo1 = sv::echo;
    sv::imet = 2;
    sv::cren1 = fmtl("(1I5)", sv::echo1);
  }
  if ((sv::echo1 + 1) * sv::del > sv::rb_of) {
    sv::rb_of = (sv::echo1 + 1) * sv::del;
    show_rb_of(idd);
  }
  // Reference waveform within the reference file (at least 1 for a file of
  // fewer than three waveforms).
  if (sv::wfr > sv::nwfr) {
    sv::wfr = std::max(sv::nwfr - 2, 1);
    sv::crwn = fmtl("(1I5)", sv::wfr);
  }
  max_twi_temp = sv::max_twi;
  sv::deps_l /= 10.0;

  const int tm = sv::temp_mat;
  if (tm == 1) sv::mat = 1;
  else if (tm >= 2 && tm <= 9) sv::mat = tm + 1;
  else if (tm == 10) sv::mat = 11;
  switch (sv::gsmet_t) {
    case 1: sv::gsmet = 2; break;
    case 2: sv::gsmet = 3; break;
    case 3: sv::gsmet = 11; break;
    case 4: sv::gsmet = 10; break;
    default: break;
  }
  if (sv::mat != 11) getcalibparameters(idd);

  sv::lbr.release();
  sv::rbr.release();
  sv::lbr.allocate(std::max(sv::rave, 1), 2);
  sv::rbr.allocate(std::max(sv::rave, 1), 2);
  sv::lbr.fill(0.0);
  sv::rbr.fill(0.0);

  sv::d_th_bs = sv::d_th_sn;
  if (sv::echo < 1) {
    sv::echo = 1;
    sv::cren = fmtl("(1I5)", sv::echo);
  }
  if (sv::fmin_request < 1) {
    sv::fmin_request = 1;
    sv::c_fmin_request = fmtl("(F5.1)", sv::fmin_request);
  } else if (sv::fmin_request > sv::hcut - 1) {
    sv::fmin_request = sv::fcut;
    sv::c_fmin_request = fmtl("(F5.1)", sv::fmin_request);
  }
  // Reference time within the test (the last-but-one waveform, or the only one).
  if (sv::i_ref_select == 1 && sv::nwf >= 1 && sv::ti.allocated()) {
    const int last = std::max(sv::nwf - 1, 1);
    if (last <= sv::ti.ubound(1) && sv::ti_ref_t > sv::ti(last)) {
      sv::ti_ref_t = sv::ti(last);
      sv::c_scan_ti_ref = fmtl("(F5.1)", sv::ti_ref_t);
    }
  }
  if (sv::i_mode_calc != sv::i_mode_calc_before && sv::imet == 1 && sv::fmin_request < 4) {
    sv::fmin_request = 4;
    sv::c_fmin_request = fmtl("(F5.1)", sv::fmin_request);
  }
  sv::i_mode_calc_before = sv::i_mode_calc;

  const double s = sv::fmin_request + sv::point_to_fit * sv::fmin_request / 2.0;
  if (s >= sv::hcut) {
    sv::hcut = s;
    sv::cfilth = fmtl("(F5.1)", sv::hcut);
  } else if (sv::hcut > 50) {
    sv::hcut = 50;
    sv::cfilth = fmtl("(F5.1)", sv::hcut);
  }

  sv::ws = 2.0 / sv::fmin_request;
  sv::fcut = sv::lcut = 2.0 / sv::ws;
  sv::scan_echo1 = sv::scan_echo2 = i_select_echo = sv::echo;
  sv::cri = 0;
  sv::ei *= 0.001;
  sv::wi *= 0.001;

  if (sv::submit_clicked != 1 && sv::is == 2) log_message(">>  Verify values in Thickness plot ", idd);

  create_lastused(idd);
  find_ref(idd);
  if (sv::flag > 0) readfiles(idd);
  attenuation_gain(idd);

  sv::rb_of = std::max(sv::rb(2) + sv::del, 6.0);
  show_rb_of(idd);
}

}  // namespace brenok
