// The settings read-back of the Setting window (see the header).
#include "ultrasonic/brenok_readback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "ultrasonic/brenok_analysis_gain.h"
#include "ultrasonic/brenok_analysis_material.h"
#include "ultrasonic/brenok_analysis_windowing.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_open.h"
#include "ultrasonic/brenok_parameters.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/brenok_redraw_preparation.h"
#include "ultrasonic/brenok_reference.h"
#include "ultrasonic/brenok_scales.h"
#include "ultrasonic/brenok_setting_window.h"
#include "ultrasonic/scan/brenok_sync_search.h"

namespace brenok {

namespace sv = state_variables;

namespace {

// A corrected value goes back into its text and its cell.
void write_back(std::string& text, const std::string& value, int table, int row) {
  text = value;
  write_setting_cell(table, row, text);
}

// Time (us) of the second sample of the waveform on view; 0 when there is none.
double second_sample_time() {
  if (!sv::twi.allocated() || sv::wf < sv::twi.lbound(1) || sv::wf > sv::twi.ubound(1) ||
      sv::twi.ubound(2) < 2)
    return 0.0;
  return sv::twi(sv::wf, 2);
}

// The cells whose texts the read-back takes after the A-scan length (rows
// 2 to 5, 7, 8, 10, 11, 13, 14, 16, 17 and 19 to 22 of table 1, rows 1 to
// 12 and 14 to 16 of table 2). Row 4 goes into the reference time in
// reference mode 1, else into the reference temperature.
void take_cells_into_texts() {
  read_setting_cell(1, 2, sv::cei, 6);
  read_setting_cell(1, 3, sv::cspec0, 20);
  if (sv::i_ref_select == 1) read_setting_cell(1, 4, sv::c_scan_ti_ref, 8);
  else if (sv::i_ref_select == 2) read_setting_cell(1, 4, sv::c_scan_t_ref, 8);
  read_setting_cell(1, 5, sv::crwn, 6);
  read_setting_cell(1, 7, sv::c_fmin_request, 6);
  read_setting_cell(1, 8, sv::cfilth, 6);
  read_setting_cell(1, 10, sv::c_th_sn, 10);
  read_setting_cell(1, 11, sv::c_th_err, 10);
  read_setting_cell(1, 13, sv::c_fminscan, 10);
  read_setting_cell(1, 14, sv::c_fmaxscan, 10);
  read_setting_cell(1, 16, sv::c_point_to_fit, 6);
  read_setting_cell(1, 17, sv::cwi, 6);
  read_setting_cell(2, 1, sv::c_sync_auto, 20);
  read_setting_cell(2, 2, sv::c_sync_man, 10);
  read_setting_cell(2, 3, sv::c_pitch, 20);
  read_setting_cell(2, 4, sv::c_pitch_windleft, 20);
  read_setting_cell(2, 5, sv::c_ws_pitch, 20);
  read_setting_cell(2, 6, sv::c_severity, 255);
  read_setting_cell(2, 14, sv::ceps_l, 15);
  read_setting_cell(2, 15, sv::cgamma_fac, 15);
  read_setting_cell(2, 16, sv::cgamma_exp, 15);
  read_setting_cell(1, 19, sv::cmat1, 100);
  read_setting_cell(1, 20, sv::cmat5, 100);
  read_setting_cell(1, 21, sv::cmat4, 100);
  read_setting_cell(1, 22, sv::c_temp_dep_vel, 10);
  read_setting_cell(2, 7, sv::c_f_low_pitch, 10);
  read_setting_cell(2, 8, sv::c_f_high_pitch, 10);
  read_setting_cell(2, 9, sv::c_fix_velocity, 10);
  read_setting_cell(2, 10, sv::c_const_velocity, 10);
  read_setting_cell(2, 11, sv::c_up, 10);
  read_setting_cell(2, 12, sv::crave, 5);
}

// Steps 1 to 3: the A-scan length, the choices and the echoes.
void read_choices_and_length() {
  sv::err_fmin = 0;
  sv::ind_fracvelo2 = 0;
  read_setting_cell(1, 15, sv::c_max_twi, 10);
  rt::readl_keep(sv::c_max_twi, sv::max_twi);
  read_setting_list(sv::id_scan_calc, sv::i_scan_calc);
  read_setting_list(sv::id_mode_calc, sv::i_mode_calc);
  read_setting_list(sv::id_gsmet, sv::gsmet_t);
  read_setting_list(iplo, sv::var);
  read_setting_list(sv::id_mat, sv::temp_mat);
  read_setting_list(sv::id_dil, sv::is);
  read_setting_list(sv::id_ref_select, sv::i_ref_select);
  // The pitch-catch switch of the previous read-back.
  if (sv::i_pitch == 1) {
    sv::ws = sv::d_ws_pitch;
    sv::pitch_windleft = sv::d_pitch_windleft;
  }

  read_setting_cell(1, 6, sv::cren, 6);
  read_setting_cell(1, 12, sv::c_next_echo, 10);
  rt::readl_keep(sv::cren, sv::echo);
  rt::readl_keep(sv::c_next_echo, sv::next_echo);
  if (sv::next_echo < 1) {
    sv::next_echo = 1;
    write_back(sv::c_next_echo, fmtl("(1I5)", sv::next_echo), 1, 12);
  }
  if (sv::i_mode_calc == 1) {
    sv::imet = 1;
    sv::echo1 = sv::next_echo + sv::echo;
    sv::cren1 = fmtl("(1I5)", sv::echo1);
  } else if (sv::i_mode_calc == 2) {
    sv::imet = 2;
    sv::echo1 = sv::echo;
    sv::cren1 = fmtl("(1I5)", sv::echo1);
  }

  // At least 500 samples, and room for the echoes used (del: the expected
  // echo period of the last analysis, us).
  if (sv::sr > 0) {
    bool changed = false;
    if (sv::sr * sv::max_twi < 500.0) {
      sv::max_twi = 500.0 / sv::sr;
      changed = true;
    } else {
      const double t2 = second_sample_time();
      if ((sv::echo1 + 2) * sv::del > sv::max_twi + t2) {
        sv::max_twi = (sv::echo1 + 2) * sv::del - t2;
        changed = true;
      }
    }
    if (changed) write_back(sv::c_max_twi, fmtl("(F5.1)", sv::max_twi), 1, 15);
  }
}

// The threshold search re-analyses and redraws the dataset with the
// material of the previous read-back, and the redraw shows that material's
// values in table 1 rows 19 to 22. The texts read from those rows go back
// afterwards, so that values typed for a user-defined material reach the
// material step of this read-back instead of being replaced.
void search_keeping_material_texts(int idd) {
  const std::string m1 = sv::cmat1, m5 = sv::cmat5, m4 = sv::cmat4, tv = sv::c_temp_dep_vel;
  optim_sync_level(idd);
  sv::cmat1 = m1;
  sv::cmat5 = m5;
  sv::cmat4 = m4;
  sv::c_temp_dep_vel = tv;
  write_setting_cell(1, 19, m1);
  write_setting_cell(1, 20, m5);
  write_setting_cell(1, 21, m4);
  write_setting_cell(1, 22, tv);
}

// Step 7: the numbers, the material constants and the synchronisation.
void convert_numbers(int idd) {
  sv::ei = typed_setting(TypedSetting::Thickness);  // mm until the units step
  // With a reference waveform given by number the reference grain size is
  // 0, except for the cobalt material and the calibrations 2 and 3.
  if (sv::ref_null == 0 && sv::mat != 9 && sv::gsmet_t != 2 && sv::gsmet_t != 3)
    write_back(sv::cspec0, fmtl("(F6.2)", 0.0), 1, 3);
  rt::readl_keep(sv::cspec0, sv::dspec0);
  material_from_texts();

  scan_numbers_from_texts();
  sync_and_pitch_from_texts();

  if (sv::d_sync_auto_val == sv::d_sync_auto_val_temp || sv::sync_auto != 0) {
    if (sv::sync_auto == 1) search_keeping_material_texts(idd);
  } else {
    // Manual synchronisation with a changed threshold.
    sv::d_sync_auto_val_temp = sv::nlevel;
    if (sv::d_sync_auto_val <= 0.001) sv::d_sync_auto_val = static_cast<double>(0.02f);
    else search_keeping_material_texts(idd);
  }
  sv::sync_auto_temp = sv::sync_auto;
}

// Steps 8 and 9: the reference waveform, the material and the calibration.
void reference_and_material(int idd) {
  // The analysis needs a reference waveform 1 .. nwfr: one beyond the
  // reference set takes nwfr - 2, and a number below 1 (also from a short
  // reference file) takes 1.
  bool outside = false;
  if (sv::wfr > sv::nwfr) {
    sv::wfr = sv::nwfr - 2;
    outside = true;
  }
  if (sv::wfr < 1) {
    sv::wfr = 1;
    outside = true;
  }
  if (outside) {
    write_back(sv::crwn, fmtl("(1I5)", sv::wfr), 1, 5);
    log_message("?? Reference waveform outside range", idd);
  }

  sv::deps_l /= 10.0;
  const int tm = sv::temp_mat;
  if (tm >= 1 && tm <= 10) {
    sv::mat = tm == 1 ? 1 : tm == 10 ? 11 : tm + 1;
    const int t1 = sv::id_deep_option_sel;
    if (sv::windows_option_criteria == 1) {
      if (tm <= 9) {
        for (int r = 19; r <= 22; ++r) kit::swgtbi(t1, sv::nclr, r, 2, "BACK");
      } else {
        for (int r : {19, 20, 22}) kit::swgtbi(t1, sv::nclr_white, r, 2, "BACK");
      }
    }
  }
  switch (sv::gsmet_t) {
    case 1: sv::gsmet = 2; break;
    case 2: sv::gsmet = 3; break;
    case 3: sv::gsmet = 11; break;
    case 4: sv::gsmet = 10; break;
    default: break;
  }
  if (sv::mat != 11) getcalibparameters(idd);
  if (sv::windows_option_criteria == 1) showcalibparameters(idd);
}

// Steps 10 to 14: gates, echo, frequencies and units.
void gates_and_frequencies(int idd) {
  // At least one averaged reference waveform: the gate placement needs a row.
  if (sv::rave < 1) {
    sv::rave = 1;
    write_back(sv::crave, fmtl("(1I5)", sv::rave), 2, 12);
  }
  sv::lbr.release();
  sv::rbr.release();
  sv::lbr.allocate(sv::rave, 2);
  sv::rbr.allocate(sv::rave, 2);
  sv::lbr.fill(0.0);
  sv::rbr.fill(0.0);
  if (sv::echo < 1) {
    sv::echo = 1;
    write_back(sv::cren, fmtl("(1I5)", sv::echo), 1, 6);
  }
  sv::d_th_bs = sv::d_th_sn;

  bool fmin_changed = false;
  if (sv::fmin_request < 1) {
    sv::fmin_request = 1;
    fmin_changed = true;
  } else if (sv::fmin_request > sv::hcut - 1) {
    sv::fmin_request = sv::fcut;
    fmin_changed = true;
  }
  if (fmin_changed) write_back(sv::c_fmin_request, fmtl("(F5.1)", sv::fmin_request), 1, 7);
  if (sv::i_mode_calc != sv::i_mode_calc_before && sv::imet == 1) {
    // Into elastic-modulus mode: the lower area shows graph 4, and the lower
    // frequency is at least 4 MHz.
    sv::i_choose_graph2 = 4;
    kit::swglis(sv::id_choose_graph2, 4);
    if (sv::fmin_request < 4) {
      sv::fmin_request = 4;
      write_back(sv::c_fmin_request, fmtl("(F5.1)", sv::fmin_request), 1, 7);
    }
  }
  sv::i_mode_calc_before = sv::i_mode_calc;

  // The span that point_to_fit spectrum points need, and at most 50 MHz.
  const double s = sv::fmin_request + sv::point_to_fit * sv::fmin_request / 2.0;
  bool hcut_changed = false;
  if (s >= sv::hcut) {
    sv::hcut = s;
    hcut_changed = true;
  } else if (sv::hcut > 50) {
    sv::hcut = 50;
    hcut_changed = true;
  }
  if (hcut_changed) write_back(sv::cfilth, fmtl("(F5.1)", sv::hcut), 1, 8);

  sv::scan_echo1 = sv::scan_echo2 = i_select_echo = sv::echo;
  if (sv::i_pitch == 0) {
    sv::ws = 2.0 / sv::fmin_request;  // two periods of the lowest frequency
    sv::fcut = sv::lcut = 2.0 / sv::ws;
  } else if (sv::i_pitch == 1) {
    sv::fcut = sv::lcut = 2.0 / (2.0 / sv::fmin_request);
    sv::ws = sv::d_ws_pitch;
    sv::pitch_windleft = sv::d_pitch_windleft;
  }

  sv::cri = 0;
  sv::ei *= static_cast<double>(0.001f);  // mm to m
  sv::wi *= static_cast<double>(0.001f);
}

// A typed setting: its text, its cell, the name of its row, and the last
// text of the row that read.
struct TypedRow {
  std::string* text;
  int table, row;
  const char* name;
  std::string kept;
};
TypedRow& typed_row(TypedSetting which) {
  static TypedRow rows[] = {{&sv::cei, 1, 2, "Sample thickness (mm)", {}},
                            {&sv::cwi, 1, 17, "Sample width or diameter (mm)", {}},
                            {&sv::ceps_l, 2, 14, "Degree of inhomogeneity", {}}};
  return rows[static_cast<int>(which)];
}

// The number in force in its typed unit: the stand-in before any text of the
// row has read.
double number_in_typed_unit(TypedSetting which) {
  switch (which) {
    case TypedSetting::Thickness: return sv::ei / static_cast<double>(0.001f);
    case TypedSetting::Width: return sv::wi / static_cast<double>(0.001f);
    case TypedSetting::Inhomogeneity: return sv::deps_l * 10.0;
  }
  return 0.0;
}

}  // namespace

double typed_setting(TypedSetting which) {
  TypedRow& r = typed_row(which);
  double v = 0.0;
  if (rt::read_one_number(*r.text, v)) {
    r.kept = *r.text;
    return v;
  }
  const std::string refused(rt::trim(*r.text));
  if (r.kept.empty()) r.kept = fmtl("(F6.2)", number_in_typed_unit(which));
  log_message("?? " + std::string(r.name) + ": \"" + refused + "\" is not a number; " +
              std::string(rt::trim(r.kept)) + " is kept.");
  *r.text = r.kept;
  write_setting_cell(r.table, r.row, r.kept);
  (void)rt::read_one_number(r.kept, v);
  return v;
}

void keep_typed_settings_readable() {
  for (TypedSetting w : {TypedSetting::Thickness, TypedSetting::Width, TypedSetting::Inhomogeneity})
    (void)typed_setting(w);
}

void readwindowing_body(int idd) {
  // A run: meanwhile only STOP and view-only redraws act.
  RunGuard run;
  read_choices_and_length();

  // Every edited cell goes into its text before the file is written, so that
  // a reload for a new A-scan length refreshes the window with the edits.
  take_cells_into_texts();
  keep_typed_settings_readable();
  create_lastused(idd);
  if (std::lround(10.0 * sv::max_twi) != std::lround(10.0 * max_twi_temp)) {
    sv::new_twi_length = 1;
    max_twi_temp = sv::max_twi;
    switch_ascan(idd);
  }

  take_cells_into_texts();
  keep_typed_settings_readable();
  if (sv::i_ref_select == 1) {
    sv::ref_null = 1;
    rt::readl_keep(sv::c_scan_ti_ref, sv::ti_ref_t);
  } else if (sv::i_ref_select == 2) {
    sv::ref_null = 1;
    rt::readl_keep(sv::c_scan_t_ref, sv::t_ref_t);
  } else if (sv::i_ref_select == 3) {
    sv::ref_null = 0;
  }
  if (sv::windows_option_criteria == 1) {
    kit::swgtbi(sv::id_deep_option_sel, sv::nclr_grey, 1, 2, "BACK");
    kit::swgtbs(sv::id_deep_option_sel, "    ", 1, 2, "VALUE");
  }

  if (sv::i_mode_calc == 1 && sv::i_scan_calc == 2) {
    // Elastic-modulus mode runs single scans only.
    sv::i_scan_calc = 1;
    if (sv::windows_option_criteria == 1) kit::swgbox(sv::id_scan_calc, 1);
  }
  if (sv::windows_option_criteria == 1) set_mask_option(idd);

  convert_numbers(idd);
  reference_and_material(idd);
  gates_and_frequencies(idd);

  create_lastused(idd);
  if (sv::windows_option_criteria == 1) {
    set_advanced_view(idd);
    showcalibparameters(idd);
  }
  readback_done = 1;
  // The settings are taken either way; a dataset that a stopped load left
  // half replaced (File > Open reads the parameters before it loads) is not
  // analysed.
  if (!dataset_usable()) return;
  find_ref(idd);
  readfiles(idd);
  attenuation_gain(idd);

  sv::rb_of = std::max(sv::rb(2) + sv::del, 6.0);
  kit::swgscl(sv::i_rb_of, sv::rb_of);
  zoom_waveform_body(idd);
}

void readwindowing(int idd) {
  if (sv::submit_clicked != 0) return;
  readwindowing_body(idd);
}

void sub_set_win_auto(int idd) {
  read_setting_list(sv::id_listmethod1, sv::cent_temp);
  if (sv::cent_temp != 5) {
    sv::cent = sv::cent_temp;
    sv::set_win_auto = 1;
  }
  if (sv::submit_clicked == 0) readwindowing_body(idd);
}

void scan_numbers_from_texts() {
  rt::readl_keep(sv::cfilth, sv::hcut);
  rt::readl_keep(sv::c_fmin_request, sv::fmin_request);
  rt::readl_keep(sv::c_th_sn, sv::d_th_sn);
  rt::readl_keep(sv::c_th_err, sv::d_th_err);
  sv::wi = typed_setting(TypedSetting::Width);  // mm: the caller converts to m
  rt::readl_keep(sv::crwn, sv::wfr);
  rt::readl_keep(sv::c_fminscan, d_fminscan);
  rt::readl_keep(sv::c_fmaxscan, d_fmaxscan);
  sv::deps_l = typed_setting(TypedSetting::Inhomogeneity);  // times 10: the caller divides
  rt::readl_keep(sv::cgamma_fac, sv::dgamma_fac);
  rt::readl_keep(sv::cgamma_exp, sv::dgamma_exp);
  rt::readl_keep(sv::c_point_to_fit, sv::point_to_fit);
}

void sync_and_pitch_from_texts() {
  rt::readl_keep(sv::c_sync_man, sv::d_sync_auto_val);
  rt::readl_keep(sv::c_sync_auto, sv::sync_auto);
  rt::readl_keep(sv::c_pitch, sv::i_pitch);
  rt::readl_keep(sv::c_pitch_windleft, sv::d_pitch_windleft);
  rt::readl_keep(sv::c_ws_pitch, sv::d_ws_pitch);
  rt::readl_keep(sv::c_severity, sv::severity);
  rt::readl_keep(sv::c_f_low_pitch, sv::f_low_pitch);
  rt::readl_keep(sv::c_f_high_pitch, sv::f_high_pitch);
  rt::readl_keep(sv::c_const_velocity, sv::d_const_velocity);
  rt::readl_keep(sv::c_fix_velocity, sv::d_fix_velocity);
  rt::readl_keep(sv::c_up, sv::up);
  rt::readl_keep(sv::crave, sv::rave);
}

}  // namespace brenok
