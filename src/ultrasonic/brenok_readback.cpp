// The settings read-back of the Setting window (see the header).
#include "ultrasonic/brenok_readback.h"

#include <algorithm>
#include <array>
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
#include "ultrasonic/brenok_setting_numbers.h"
#include "ultrasonic/brenok_setting_window.h"
#include "ultrasonic/scan/brenok_sync_search.h"

namespace brenok {

namespace sv = state_variables;

namespace {

// A corrected value goes back into its text and its cell (the next read of
// the cell takes it as the text a refusal keeps).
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

// The rows whose texts the read-back takes from the window after the A-scan
// length and the echoes: every numeric row but those three, row 4 of table 1
// into the reference time in reference mode 1, else into the reference
// temperature in mode 2 (mode 3 uses neither).
bool taken_after_length(SettingNumber w) {
  switch (w) {
    case SettingNumber::AscanLength:
    case SettingNumber::Echo:
    case SettingNumber::NextEchoes: return false;
    case SettingNumber::ReferenceTime: return sv::i_ref_select == 1;
    case SettingNumber::ReferenceTemperature: return sv::i_ref_select == 2;
    default: return true;
  }
}

std::string& kept_text(SettingNumber w);

// The cell into the row's text. The text it replaces, when it reads, is the
// one in force (the preparation of a load corrects some texts itself), and
// so the one a refusal keeps.
void read_row_cell(const SettingNumberRow& r) {
  if (read_setting_number(r, "", *r.text, "").taken) kept_text(r.which) = *r.text;
  read_setting_cell(r.table, r.row, *r.text, r.length);
}

// With a reference waveform given by number (ref_null 0) the reference grain
// size is 0, except for the cobalt material (mat 9, as the previous
// read-back mapped it) and the calibrations 2 and 3.
bool grain_size_is_zero(int ref_null) {
  return ref_null == 0 && sv::mat != 9 && sv::gsmet_t != 2 && sv::gsmet_t != 3;
}

// Every edited cell into its text, each text refused and restored that is not
// a number, so that the parameter file written next holds only texts that
// read. The grain size that the reference by number replaces by 0 is not in
// force: its text draws no refusal.
void take_cells_into_texts() {
  for (const SettingNumberRow& r : setting_number_rows())
    if (taken_after_length(r.which)) read_row_cell(r);
  const int ref_null = sv::i_ref_select == 3                            ? 0
                       : sv::i_ref_select == 1 || sv::i_ref_select == 2 ? 1
                                                                        : sv::ref_null;
  for (const SettingNumberRow& r : setting_number_rows()) {
    if (!taken_after_length(r.which)) continue;
    if (r.which == SettingNumber::GrainSize && grain_size_is_zero(ref_null)) continue;
    (void)setting_number(r.which);
  }
}

// Steps 1 to 3: the A-scan length, the choices and the echoes.
void read_choices_and_length() {
  sv::err_fmin = 0;
  sv::ind_fracvelo2 = 0;
  read_row_cell(setting_number_row(SettingNumber::AscanLength));
  sv::max_twi = setting_number(SettingNumber::AscanLength);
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

  read_row_cell(setting_number_row(SettingNumber::Echo));
  read_row_cell(setting_number_row(SettingNumber::NextEchoes));
  sv::echo = setting_integer(SettingNumber::Echo);
  sv::next_echo = setting_integer(SettingNumber::NextEchoes);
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
  sv::ei = setting_number(SettingNumber::Thickness);  // mm until the units step
  if (grain_size_is_zero(sv::ref_null)) {
    write_back(sv::cspec0, fmtl("(F6.2)", 0.0), 1, 3);
    note_grain_size_zeroed();
  }
  sv::dspec0 = setting_number(SettingNumber::GrainSize);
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

// The last text of each row that read, in force when a text is refused.
std::string& kept_text(SettingNumber w) {
  static std::array<std::string, kSettingNumbers> kept;
  return kept[static_cast<std::size_t>(w)];
}

// Temperature (C) of the waveform on view; 0 when there is none.
double temperature_on_view() {
  if (!sv::t.allocated() || sv::wf < 1 || sv::wf > sv::t.ubound(1)) return 0.0;
  return sv::t(sv::wf);
}

// The number in force in the row's typed unit: the stand-in before any text
// of the row has read.
double number_in_typed_unit(SettingNumber w) {
  using S = SettingNumber;
  switch (w) {
    case S::Thickness: return sv::ei / static_cast<double>(0.001f);
    case S::GrainSize: return sv::dspec0;
    case S::ReferenceTemperature: return sv::t_ref_t;
    case S::ReferenceTime: return sv::ti_ref_t;
    case S::ReferenceWaveform: return sv::wfr;
    case S::Echo: return sv::echo;
    case S::MinFrequency: return sv::fmin_request;
    case S::MaxFrequency: return sv::hcut;
    case S::SignalToNoise: return sv::d_th_sn;
    case S::FitError: return sv::d_th_err;
    case S::NextEchoes: return sv::next_echo;
    case S::MinScanFrequency: return d_fminscan;
    case S::MaxScanFrequency: return d_fmaxscan;
    case S::AscanLength: return sv::max_twi;
    case S::SpectrumPoints: return sv::point_to_fit;
    case S::Width: return sv::wi / static_cast<double>(0.001f);
    case S::Density: return sv::dens / static_cast<double>(1000.0f);
    case S::Young: {
      // The longitudinal modulus (Pa) back into the Young modulus (GPa), as
      // material_from_texts converts it.
      const double f = 1.0 + sv::d_temp_dep_vel * static_cast<double>(1e-4f) * temperature_on_view();
      const double k =
          static_cast<double>(0.67f) / static_cast<double>(0.4522f) * static_cast<double>(1e9f) * f * f;
      return k != 0.0 ? sv::lame(1) / k : 0.0;
    }
    case S::Expansion: return sv::pmat4 / static_cast<double>(1e-6f);
    case S::VelocityTemperature: return sv::d_temp_dep_vel / static_cast<double>(1e-4f);
    case S::SyncAuto: return sv::sync_auto;
    case S::SyncThreshold: return sv::d_sync_auto_val;
    case S::PitchCatch: return sv::i_pitch;
    case S::PitchDelay: return sv::d_pitch_windleft;
    case S::PitchWidth: return sv::d_ws_pitch;
    case S::Severity: return sv::severity;
    case S::RatioLow: return sv::f_low_pitch;
    case S::RatioHigh: return sv::f_high_pitch;
    case S::FixVelocity: return sv::d_fix_velocity;
    case S::ConstVelocity: return sv::d_const_velocity;
    case S::Bang: return sv::up;
    case S::Averaging: return sv::rave;
    case S::Inhomogeneity: return sv::deps_l * 10.0;
    case S::GammaFactor: return sv::dgamma_fac;
    case S::GammaOffset: return sv::dgamma_exp;
  }
  return 0.0;
}

}  // namespace

double setting_number(SettingNumber which) {
  const SettingNumberRow& r = setting_number_row(which);
  const std::string_view label = setting_number_label(r, sv::i_ref_select);
  std::string& kept = kept_text(which);
  NumberReading n = read_setting_number(r, label, *r.text, kept);
  if (n.taken) {
    kept = *r.text;
    return n.value;
  }
  if (kept.empty())
    n = read_setting_number(r, label, *r.text, setting_number_text(r, number_in_typed_unit(which)));
  log_message(n.refusal);
  kept = n.text;
  *r.text = n.text;
  write_setting_cell(r.table, r.row, n.text);
  return n.value;
}

int setting_integer(SettingNumber which) { return static_cast<int>(setting_number(which)); }

void readwindowing_body(int idd) {
  // A run: meanwhile only STOP and view-only redraws act.
  RunGuard run;
  read_choices_and_length();

  // Every edited cell goes into its text before the file is written, so that
  // a reload for a new A-scan length refreshes the window with the edits.
  take_cells_into_texts();
  create_lastused(idd);
  if (std::lround(10.0 * sv::max_twi) != std::lround(10.0 * max_twi_temp)) {
    sv::new_twi_length = 1;
    max_twi_temp = sv::max_twi;
    switch_ascan(idd);
  }

  take_cells_into_texts();
  if (sv::i_ref_select == 1) {
    sv::ref_null = 1;
    sv::ti_ref_t = setting_number(SettingNumber::ReferenceTime);
  } else if (sv::i_ref_select == 2) {
    sv::ref_null = 1;
    sv::t_ref_t = setting_number(SettingNumber::ReferenceTemperature);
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
  using S = SettingNumber;
  sv::hcut = setting_number(S::MaxFrequency);
  sv::fmin_request = setting_number(S::MinFrequency);
  sv::d_th_sn = setting_number(S::SignalToNoise);
  sv::d_th_err = setting_number(S::FitError);
  sv::wi = setting_number(S::Width);  // mm: the caller converts to m
  sv::wfr = setting_integer(S::ReferenceWaveform);
  d_fminscan = setting_number(S::MinScanFrequency);
  d_fmaxscan = setting_number(S::MaxScanFrequency);
  sv::deps_l = setting_number(S::Inhomogeneity);  // times 10: the caller divides
  sv::dgamma_fac = setting_number(S::GammaFactor);
  sv::dgamma_exp = setting_number(S::GammaOffset);
  sv::point_to_fit = setting_integer(S::SpectrumPoints);
}

void sync_and_pitch_from_texts() {
  using S = SettingNumber;
  sv::d_sync_auto_val = setting_number(S::SyncThreshold);
  sv::sync_auto = setting_integer(S::SyncAuto);
  sv::i_pitch = setting_integer(S::PitchCatch);
  sv::d_pitch_windleft = setting_number(S::PitchDelay);
  sv::d_ws_pitch = setting_number(S::PitchWidth);
  sv::severity = setting_number(S::Severity);
  sv::f_low_pitch = setting_number(S::RatioLow);
  sv::f_high_pitch = setting_number(S::RatioHigh);
  sv::d_const_velocity = setting_number(S::ConstVelocity);
  sv::d_fix_velocity = setting_number(S::FixVelocity);
  sv::up = setting_number(S::Bang);
  sv::rave = setting_integer(S::Averaging);
}

}  // namespace brenok
