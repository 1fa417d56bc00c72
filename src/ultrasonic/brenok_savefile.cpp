// Single-scan result table: dialog mode (Save > Single Scan Results, SAVE)
// and scan mode (accumulation of the accepted waveforms of a scan step and,
// in a complete scan, the step's table under <session>/Misc).
#include "ultrasonic/brenok_savefile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "core/files.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "services/editbox_services.h"
#include "services/strings_edit.h"
#include "ultrasonic/brenok_bounds.h"
#include "ultrasonic/brenok_grading.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_menus.h"
#include "ultrasonic/brenok_single_precision.h"
#include "ultrasonic/scan/brenok_gs_table.h"
#include "ultrasonic/scan/brenok_scan_names.h"

namespace brenok {

namespace sv = state_variables;
namespace fs = std::filesystem;

void make_attenuation_names() {
  for (int k = 1; k <= 4; ++k) {
    std::string n = fmtl("('Att[',F5.1,'](dB_mm-1)')", sv::f_at_m5(k));
    editbox::remove_spaces(n, static_cast<int>(n.size()));
    sv::name_att(k) = rt::cut(n, 200);
  }
}

std::string single_scan_header() {
  std::string h = "Time(sec) Temperature(C)  Waveform  Velocity(mm_us)  Grain_size(um) Fraction ";
  for (int k = 1; k <= 4; ++k) h += std::string(rt::trim(sv::name_att(k))) + " ";
  h += "B_parameter(dB_mm_MHz3)  ErrB(%)  AmpXcorr  Delay  signal2noise  Thickness(mm) SpectrumArea";
  h += " RatioSpectrum MaxAmplitudeGate  TimeMaxAmplitudeGate GradeSN Time_decay_1 Time_decay_2 ";
  h += "Time_decay_1_err Time_decay_2_err Delay_Dec(us) rmsLaserNoise(mV)";
  return h;
}

namespace {

// Signal-to-noise grade of waveform i in the row in force; 0 where the
// record does not hold that element (released or reshaped by a scan).
double grade_sn(int i) {
  const auto& g = sv::dc_fl_cri_lnoi;
  if (!g.allocated() || sv::mm_scan < g.lbound(1) || sv::mm_scan > g.ubound(1) || i < g.lbound(2) ||
      i > g.ubound(2))
    return 0.0;
  return g(sv::mm_scan, i);
}

// Message box and "?? " log line of a table that is not written.
void refuse(const std::string& text, int idd) {
  log_message("?? " + text, idd);
  kit::swgtit("Message");
  kit::dwgmsg(text);
}

// The name typed in the dialog "Export single scan " (the proposal when
// the form is closed): leading blanks dropped, "_" turned into "-".
std::string ask_table_name() {
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::swgclr(sv::rr14, sv::gg14, sv::bb14, "LTEXT");
  kit::swgtit("Export single scan ");
  kit::swgsiz(810, 150);
  kit::swgpos(sv::ixlen(1.0), 50);
  sv::i_get_session_file = kit::wgini("FORM");
  kit::swgclr(sv::rr14, sv::gg14, sv::bb14, "BACK");
  kit::swgpos(5, 5);
  kit::swgsiz(100, sv::iylen(3.5));
  sv::id_i_get_ses_ok = kit::wgok(sv::i_get_session_file);
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::swgpos(5, 49);
  kit::swgsiz(200, 25);
  sv::id_i_get_ses_lab = kit::wglab(sv::i_get_session_file, " Save scan file as :");
  kit::swgclr(sv::rr14, sv::gg14, sv::bb14, "BACK");
  kit::swgpos(5, 75);
  kit::swgsiz(780, 35);
  sv::id_i_get_ses_fname =
      kit::wgltxt(sv::i_get_session_file, "", std::string(rt::trim(sv::outputfname)), 100);
  const int field = sv::id_i_get_ses_fname;
  // The loop ends with OK or the close box; the export goes on in both
  // cases (the dialog has no cancel), with the field's text.
  kit::wgfin();
  const std::string typed = kit::gwgtxt(field);
  sv::myname = rt::cut(typed, 200);
  std::string name = sv::myname;
  const std::size_t lead = name.find_first_not_of(' ');
  name = lead == std::string::npos ? std::string() : name.substr(lead);
  strings::replacestring(name, "_", "-");
  sv::myname = name;
  return name;
}

void pitch_catch_grades() {
  rt::renew(sv::dc_fl_cri_cal, 1, sv::nwf);
  const int last = sv::wend - sv::hfac - 1;
  if (last >= sv::wf1 && !(sv::dc_fl_cri_lnoi.allocated() && sv::dc_fl_cri_lnoi.lbound(1) <= 1 &&
                           sv::dc_fl_cri_lnoi.ubound(1) >= 1 && sv::dc_fl_cri_lnoi.lbound(2) <= sv::wf1 &&
                           sv::dc_fl_cri_lnoi.ubound(2) >= last))
    rt::renew(sv::dc_fl_cri_lnoi, 1, std::max(sv::nwf, last));
  for (int i = sv::wf1; i <= last; ++i) {
    sv::mm_scan = 1;
    sv::dc_fl_cri_lnoi(1, i) = grade_ramp(sv::mean_noise(i), sv::d_th_sn, sv::severity);
  }
}

// The name of one of the loaded dataset's measurement files (A-scan,
// trigger or simulator table, of the sample or of the reference).
bool loaded_measurement_file(const fs::path& path) {
  const std::string name = path.filename().string();
  for (const std::string* own : {&sv::ascanfile, &sv::ascanfiler, &sv::dtfile, &sv::dtfiler, &sv::dilfile})
    if (!rt::trim(*own).empty() && name == rt::trim(*own)) return true;
  return false;
}

void dialog_mode(int idd) {
  if (!dataset_usable()) return;  // a load that stopped half way: arrays of two datasets
  const std::string name = ask_table_name();
  sv::fname(13) = rt::cut(name, 255);
  sv::fname(5) = rt::cut(fmtl("(A,'/',A)", rt::trim(sv::fname(19)), rt::trim(sv::fname(13))), 255);
  const fs::path folder(std::string(rt::trim(sv::fname(19))));
  const fs::path path = table_inside(folder, std::string(rt::trim(name)));
  if (path.empty()) {
    refuse("The name \"" + name + "\" is refused: the table must be a file inside the dataset folder " +
               folder.string() + ". Nothing was written.",
           idd);
    return;
  }
  if (const std::string problem = rt::outside_folder_problem(folder, path); !problem.empty()) {
    refuse("The name \"" + name + "\" is refused: " + problem + ". Nothing was written.", idd);
    return;
  }
  if (measurement_file_name(path.filename().string()) || loaded_measurement_file(path)) {
    refuse("The name \"" + name + "\" is refused: " + path.string() +
               " is a name of the dataset's measurement files. Nothing was written.",
           idd);
    return;
  }
  log_message(fmtl("('>> Output Name : ',A)", rt::trim(sv::fname(13))), idd);
  if (sv::i_pitch == 1) pitch_catch_grades();
  make_attenuation_names();
  rt::AtomicWriter out(rt::Within(folder), path, true);
  out.line(single_scan_header());
  const int layout = sv::ind_fracvelo;
  for (int i = sv::wf1; i <= sv::wend - sv::hfac - 1; ++i) {
    if (sv::imet != 1 && sv::imet != 2) continue;
    if (!(sv::mean_noise(i) >= sv::d_th_sn)) continue;
    if (!has(sv::ti, i)) continue;
    if (layout == 0) out.line(single_scan_row(i, sv::vel(i), sv::fve(i)));
    else if (layout == 1)
      out.line(single_scan_row(i, sv::hvel(i), sv::ofvt1 == 0.0 ? sv::fhve(i) : sv::fve(i)));
    else if (layout == 2) out.line(single_scan_row(i, sv::hvel(i), sv::rfrac_m2(i)));
  }
  if (!out.commit()) {
    refuse("The table " + out.error() + ". Nothing was written.", idd);
    return;
  }
  log_message(fmtl("('>> Data saved between wfm# ',1I5,'  and wf# ', 1I5)", sv::wf1, sv::wend), idd);
}

void scan_mode(int idd) {
  const bool step_table = sv::i_deep_scan_running == 1;
  std::optional<rt::AtomicWriter> out;
  if (step_table) {
    // Only the name parts are joined; the folders keep their blanks. The
    // name takes the file's suffix in the scan, so that a file whose stem an
    // earlier file bore does not replace that file's step tables.
    const std::string name = scan_names::suffixed_result(sv::fname(13), sv::fname(18), table_suffix_in_use());
    sv::scan_output_file = rt::cut(
        fmtl("(A,'/',A,'/Misc/',A)", rt::trim(sv::fname(19)), rt::trim(sv::c_session_folder), name), 2000);
    make_attenuation_names();
    const fs::path path(sv::scan_output_file);
    const std::string problem =
        rt::outside_folder_problem(fs::path(std::string(rt::trim(sv::fname(19)))), path);
    if (problem.empty()) {
      out.emplace(rt::Within(fs::path(std::string(rt::trim(sv::fname(19))))), path, true);
      out->line(single_scan_header());
    } else {
      log_message("?? The scan table is not written: " + problem + ".", idd);
    }
  }
  const long m = sv::mm_scan;
  for (int i = sv::wstart; i <= sv::wend; ++i) {
    if (editbox::isnan(sv::max_amplitude_echo(i))) sv::max_amplitude_echo(i) = 0.0;
    const double c = sv::d_confidence(m, i);
    if (c != 0.0) {
      ++sv::good_waveform;
      sv::d_bp_scan(m, i) = sv::bp_c(i);
      sv::d_gs_scan(m, i) = sv::gs_m1_c(i);
      sv::d_conf_scan(m, i) = c;
      sv::deep_bp(i) += c * sv::bp_c(i);
      sv::deep_gs(i) += c * sv::gs_m1_c(i);
      sv::deep_d_confidence(i) += c;
      sv::ind_d_conf(i) += 1;
    }
    if (out) out->line(single_scan_row(i, sv::vel(i), sv::fve(i)));
  }
  if (out && !out->commit()) log_message("?? The scan table " + out->error() + ".", idd);
}

}  // namespace

// Format list of one row: (2F14.6,I6,24E14.6), no separator between fields.
std::string single_scan_row(int i, double velocity, double fraction) {
  return fmtl("(2F14.6,I6,24E14.6)", f4(sv::ti(i)), f4(sv::t(i)), i, f4(velocity), f4(sv::gs_m1_c(i)),
              f4(fraction), f4(sv::att1(i, 1)), f4(sv::att1(i, 2)), f4(sv::att1(i, 3)), f4(sv::att1(i, 4)),
              f4(sv::bp_c(i)), f4(std::fabs(100.0 * sv::bp_err(i) / sv::bp(i))), f4(sv::ampcor(i)),
              f4(sv::delay(i)), f4(sv::mean_noise(i)), 1000.0 * sv::thick(i), f4(sv::ratio_freq_spec(i)),
              f4(sv::ratio_freq_spec1(i)), f4(sv::max_amplitude_echo(i)), f4(sv::max_amplitude_echo_time(i)),
              f4(grade_sn(i)), f4(sv::time_decay_1(i)), f4(sv::time_decay_2(i)), f4(sv::time_decay_1_e(i)),
              f4(sv::time_decay_2_e(i)), f4(sv::delay_dec(i)), f4(sv::rms_laser_noise(i)));
}

bool measurement_file_name(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == "ascan") return true;
  if (ext.empty() || ext[0] != 'd') return false;
  const std::size_t digits = ext.size() > 1 && ext[1] == 't' ? 2 : 1;
  return std::all_of(ext.begin() + static_cast<long>(digits), ext.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

fs::path table_inside(const fs::path& folder, const std::string& name) {
  if (rt::trim(name).empty()) return {};
  const fs::path rel(name);
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return {};
  for (const fs::path& part : rel)
    if (part == "..") return {};
  if (!rel.has_filename()) return {};  // ends with "/": a folder, not a table
  return folder / rel;
}

void savefile(int idd) {
  if (sv::flag <= 0 || !dataset_usable()) return;
  sv::fname(13) = rt::cut(rt::trim(sv::outputfname), 255);
  sv::fname(5) = rt::cut(fmtl("(A,'/',A)", rt::trim(sv::fname(19)), rt::trim(sv::fname(13))), 255);
  sv::good_waveform = 0;
  if (sv::i_deep_scan_running2 == 0) dialog_mode(idd);
  else if (sv::i_deep_scan_running2 == 1) scan_mode(idd);
}

}  // namespace brenok
