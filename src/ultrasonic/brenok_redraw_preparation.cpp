// Light view preparation of a loaded dataset.
#include "ultrasonic/brenok_redraw_preparation.h"

#include <filesystem>
#include <string>
#include <string_view>

#include "core/files.h"
#include "core/format.h"
#include "core/text.h"
#include "core/text_lines.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "ultrasonic/brenok_analysis_gain.h"
#include "ultrasonic/brenok_analysis_material.h"
#include "ultrasonic/brenok_analysis_windowing.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_parameters.h"
#include "ultrasonic/brenok_readback.h"
#include "ultrasonic/brenok_reference.h"
#include "ultrasonic/brenok_scales.h"

namespace brenok {

namespace sv = state_variables;

namespace {

// Material, synchronisation, pitch-catch, velocity and averaging settings,
// converted as the settings read-back converts them.
void convert_readback_settings() {
  material_from_texts();
  sync_and_pitch_from_texts();
}

// The A-scan file whose manual reference last set the grain size to 0, and
// whether that happened in the load under way.
std::string g_zeroed_by;
bool g_zeroed_now = false;

// The factory file's reference grain size ("" when it does not read).
std::string factory_grain_text() {
  const auto text = rt::read_file(std::filesystem::path(std::string(kFactoryFile)));
  if (!text) return {};
  std::size_t at = 0, line_no = 0;
  std::string_view line;
  while (rt::next_line(*text, at, line))
    if (++line_no == 10) return std::string(rt::trim(line.size() > 36 ? line.substr(36) : std::string_view()));
  return {};
}

// Shows rb_of on "Waveform X max" and applies it to the view.
void show_rb_of(int idd) {
  kit::swgscl(sv::i_rb_of, sv::rb_of);
  if (dataset_usable()) zoom_waveform_body(idd);
}

}  // namespace

void readwindowing_light(int idd) {
  read_lastused(idd);

  sv::ei = setting_number(SettingNumber::Thickness);  // mm until the units step below
  // The reference grain size of a reference given by number is 0, except for
  // the cobalt material and the calibrations 2 and 3.
  if (sv::ref_null == 0 && sv::mat != 9 && sv::gsmet_t != 2 && sv::gsmet_t != 3) {
    sv::cspec0 = fmtl("(F6.2)", 0.0);
    note_grain_size_zeroed();
  }
  sv::dspec0 = setting_number(SettingNumber::GrainSize);

  if (sv::i_ref_select == 1) {
    sv::ti_ref_t = setting_number(SettingNumber::ReferenceTime);
    sv::ref_null = 1;
  } else if (sv::i_ref_select == 2) {
    sv::t_ref_t = setting_number(SettingNumber::ReferenceTemperature);
    sv::ref_null = 1;
  } else if (sv::i_ref_select == 3) {
    sv::ref_null = 0;
  }

  sv::max_twi = setting_number(SettingNumber::AscanLength);
  sv::echo = setting_integer(SettingNumber::Echo);
  sv::next_echo = setting_integer(SettingNumber::NextEchoes);
  scan_numbers_from_texts();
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
  if (!dataset_usable()) return;  // nothing to prepare in a dataset a stopped load left half replaced
  find_ref(idd);
  readfiles(idd);
  attenuation_gain(idd);

  sv::rb_of = std::max(sv::rb(2) + sv::del, 6.0);
  show_rb_of(idd);
}

void note_grain_size_zeroed() {
  g_zeroed_by = std::string(rt::trim(sv::ascanfile));
  g_zeroed_now = true;
}

void forget_grain_size_zeroed() { g_zeroed_now = false; }

std::string reference_grain_line() {
  const auto shown = [](double v) { return std::string(rt::strip(fmtl("(F12.2)", v))); };
  const std::string value = shown(sv::dspec0);
  const std::string head = ">> Reference grain size at T_0: " + value + " um, ";
  const std::string factory = factory_grain_text();
  double f = 0.0;
  const bool factory_read = rt::read_one_number(factory, f);
  const std::string back =
      factory_read ? " (to return to the factory " + shown(f) +
                         " um: type it in the SETTINGS window and press UPDATE, which takes a typed value, or"
                         " choose Menu > Reset default factory parameters there)"
                   : "";
  const bool zeroed_now = g_zeroed_now;
  g_zeroed_now = false;
  if (zeroed_now) return head + "set for the reference chosen by hand; the datasets opened next keep it" + back;
  if (sv::dspec0 == 0.0 && !g_zeroed_by.empty())
    return head + "kept from " + g_zeroed_by + ", opened with a reference chosen by hand" + back;
  if (factory_read && static_cast<float>(f) == static_cast<float>(sv::dspec0)) return head + "the factory value";
  return head + "from the parameters last used" + back;
}

}  // namespace brenok
