#include "ultrasonic/brenok_parameters.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <variant>
#include <vector>

#include "core/files.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "core/text_lines.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_readback.h"
#include "ultrasonic/brenok_setting_window.h"

namespace brenok {

namespace sv = state_variables;

namespace {

constexpr std::size_t kLabelWidth = 36;

ParameterKey I(std::string_view label, int& v) { return {label, &v, nullptr, 0}; }
ParameterKey T(std::string_view label, std::string& v, std::size_t len) { return {label, nullptr, &v, len}; }

int g_reset_depth = 0;

}  // namespace

std::span<const ParameterKey> parameter_table() {
  static const std::array<ParameterKey, 42> table{{
      I("Scan_type", sv::i_scan_calc),
      I("Advance_view", sv::adv_view),
      I("Mode_calculation", sv::i_mode_calc),
      I("Plot_x axis", sv::var),
      I("Thickness_mode", sv::is),
      I("Reference_state", sv::i_ref_select),
      I("List_Materials", sv::temp_mat),
      I("Calibration", sv::gsmet_t),
      T("Sample_thickness (mm)", sv::cei, 6),
      T("Reference_grain_size_at_T_0_(um)", sv::cspec0, 20),
      T("Reference_temperature_T_0_(C)", sv::c_scan_t_ref, 8),
      T("Echo_number", sv::cren, 6),
      T("Minimum_frequency_(MHz)", sv::c_fmin_request, 6),
      T("Maximum_frequency_(MHz)", sv::cfilth, 6),
      T("Minimum_signal_to_noise ratio_(#)", sv::c_th_sn, 10),
      T("Maximum_error_on_fitting_(%)", sv::c_th_err, 10),
      T("Number_of_echoes_used_for_delay", sv::c_next_echo, 10),
      T("Minimum_frequency_for_scan(MHz)", sv::c_fminscan, 10),
      T("Maximum_frequency_for_scan(MHz)", sv::c_fmaxscan, 10),
      T("Manual_synchronisation_threshold_V", sv::c_sync_man, 10),
      T("Length_Ascan_(us)", sv::c_max_twi, 10),
      T("Minimum_number_spectrum_points", sv::c_point_to_fit, 6),
      T("Sample width_of_diameter_(mm)", sv::cwi, 6),
      T("Reference_waveform_number_(#)", sv::crwn, 6),
      T("Degree_of_inhomogeneity", sv::ceps_l, 15),
      T("Temperature_dependance_factor", sv::cgamma_fac, 15),
      T("Temperature_dependance_exponent", sv::cgamma_exp, 15),
      T("Automatic Synchronisation", sv::c_sync_auto, 20),
      T("Pitch Catch Configuration", sv::c_pitch, 20),
      T("Delay Window Pitch Catch (us)", sv::c_pitch_windleft, 20),
      T("Width Window Pitch Catch (us)", sv::c_ws_pitch, 20),
      T("Severity for confidence level", sv::c_severity, 255),
      T("Ratio Spectrum LowFreqBound(MHz)", sv::c_f_low_pitch, 10),
      T("Ratio Spectrum HighFreqBound(MHz)", sv::c_f_high_pitch, 10),
      T("Fix sound velocity (Y:1, N:0)", sv::c_fix_velocity, 10),
      T("Constant velocity (mm/us)", sv::c_const_velocity, 10),
      T("Silencing generation bang (us)", sv::c_up, 10),
      T("Wavefrom averaging", sv::crave, 5),
      T("Density (g/cm3)", sv::cmat1, 100),
      T("Yound Modulus (GPa)", sv::cmat5, 100),
      T("Coef.Linear.Expansion(C-1)", sv::cmat4, 100),
      T("TemperatureDepVelocity.1e-4 (C-1)", sv::c_temp_dep_vel, 10),
  }};
  return table;
}

std::string parameter_file_text() {
  std::string s;
  s.reserve(2048);  // 42 lines of 36 columns and a value
  for (const ParameterKey& k : parameter_table()) {
    s += k.label.substr(0, kLabelWidth);
    s.append(kLabelWidth - std::min(k.label.size(), kLabelWidth), ' ');
    if (k.integer != nullptr) s += fmtl("(1I2)", *k.integer);
    else s += std::string(rt::trim(rt::cut(*k.text, k.length)));
    s += "\n";
  }
  return s;
}

namespace {

// Columns 37 to 46 hold a text value: the "(T37,A10)" field.
constexpr std::size_t kTextField = 10;

using Value = std::variant<int, std::string>;

// The values of a parameter file by line (1..42); no value for a line that
// does not read or is missing.
struct FileValues {
  bool found = false;
  std::vector<std::optional<Value>> values;
  bool complete() const {
    for (const auto& v : values)
      if (!v) return false;
    return true;
  }
};

std::string line_ref(std::string_view file, std::size_t line) {
  return "?? " + std::string(file) + ", line " + std::to_string(line);
}

// The text of columns 37 to 46 as its variable of `length` characters takes
// it: the rightmost characters that fit. One "?? " line when characters of
// the value were dropped, beyond column 46 or on the left.
std::string text_value(std::string_view file, std::size_t line_no, std::string_view line,
                       std::size_t length) {
  const std::string_view value =
      rt::trim(line.size() > kLabelWidth ? line.substr(kLabelWidth) : std::string_view());
  std::string_view field = rt::trim(value.substr(0, std::min(value.size(), kTextField)));
  if (field.size() > length) field = field.substr(field.size() - length);
  if (field.size() < value.size())
    log_message(line_ref(file, line_no) + ": characters of \"" + std::string(value) + "\" dropped; \"" +
                std::string(field) + "\" is used.");
  return std::string(field);
}

// The values of the text of a parameter file; `file` names it in the
// messages. The lines after the 42nd are not looked at.
FileValues parse_values(std::string_view file, std::string_view text) {
  const auto table = parameter_table();
  FileValues r;
  r.values.resize(table.size());
  r.found = true;
  std::size_t lines = 0, at = 0;
  std::string_view line;
  std::vector<std::size_t> blank;  // integer fields of blanks, read as 0
  for (; lines < table.size() && rt::next_line(text, at, line); ++lines) {
    const std::size_t i = lines;
    const ParameterKey& k = table[i];
    if (k.integer != nullptr) {
      int v = 0;
      // Columns 37 and 38 as a record of their own, which "(1I2)" reads as
      // "(T37,1I2)" reads the whole line (blanks past its end), with no copy
      // of the line.
      const std::string_view field =
          line.size() > kLabelWidth ? line.substr(kLabelWidth, 2) : std::string_view();
      rt::LinesSource src(std::vector<std::string>{std::string(field)});
      if (rt::readf(src, "(1I2)", v) != 0) {
        log_message(line_ref(file, i + 1) + ": columns 37 and 38 hold no whole number.");
        continue;
      }
      r.values[i] = v;
      if (rt::trim(field).empty()) blank.push_back(i);
    } else {
      r.values[i] = text_value(file, i + 1, line, k.length);
    }
  }
  if (lines < table.size())
    log_message("?? " + std::string(file) + " ends after line " + std::to_string(lines) + " of " +
                std::to_string(table.size()) + ".");
  // In a file that does not read whole, a blank integer field is no value
  // either: the text there is not a parameter file's line (a file of other
  // text would otherwise set scan type 0 and the like).
  if (!r.complete())
    for (const std::size_t i : blank) r.values[i].reset();
  return r;
}

// The values of the parameter file `file`; none found when it cannot be read.
FileValues read_values(std::string_view file) {
  const auto text = rt::read_file(std::filesystem::path(std::string(file)));
  if (!text) {
    FileValues r;
    r.values.resize(parameter_table().size());
    return r;
  }
  return parse_values(file, *text);
}

void apply(const FileValues& r) {
  const auto table = parameter_table();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!r.values[i]) continue;
    if (table[i].integer != nullptr) *table[i].integer = std::get<int>(*r.values[i]);
    else *table[i].text = std::get<std::string>(*r.values[i]);
  }
}

// Copies the factory file over the user's defaults, whole or not at all;
// false (reported) when the factory file cannot be read or the defaults
// cannot be written, which leaves the defaults as they are.
bool copy_factory_file(int idd) {
  const std::optional<std::string> factory = rt::read_file(std::string(kFactoryFile));
  if (!factory) {
    log_message("?? The factory parameter file " + std::string(kFactoryFile) + " cannot be read.", idd);
    return false;
  }
  if (!rt::write_file_atomic(std::string(kDefaultFile), *factory)) {
    log_message("?? The default parameter file " + std::string(kDefaultFile) + " cannot be written.", idd);
    return false;
  }
  return true;
}

}  // namespace

bool read_parameter_file(std::string_view file) {
  const FileValues r = read_values(file);
  apply(r);
  return r.found && r.complete();
}

bool read_parameter_text(std::string_view file, std::string_view text) {
  const FileValues r = parse_values(file, text);
  apply(r);
  return r.complete();
}

namespace {

// The parameter file complete or not at all: a failed write keeps the old
// file and says so with a "?? " line naming it.
bool write_parameter_file(std::string_view file, int idd) {
  rt::AtomicWriter out{std::string(file)};
  out.put(parameter_file_text());
  if (out.commit()) return true;
  sv::ioi(1) = 1;
  log_message("?? The parameters are not saved: " + out.error() + ".", idd);
  return false;
}

}  // namespace

void create_lastused(int idd) {
  sv::ioi.fill(0);
  (void)write_parameter_file(kLastUsedFile, idd);
}

void create_default(int idd) {
  sv::ioi.fill(0);
  if (write_parameter_file(kDefaultFile, idd)) log_message(">> New default parameters are saved", idd);
}

void read_lastused(int idd) {
  const FileValues r = read_values(kLastUsedFile);
  apply(r);
  if (!r.found || !r.complete()) {
    // No file at all is a normal first start, not a fault: the settings
    // have never been saved yet. A file that is there and does not read is.
    std::error_code ec;
    if (!r.found && !std::filesystem::exists(std::string(kLastUsedFile), ec) && !ec)
      log_message(">> No last used parameters saved yet: the factory parameters are used.", idd);
    else log_message("?? Problem reading last used parameters.", idd);
    // The factory settings stand in for the lines that gave no value; the
    // lines that did keep theirs. As every reset, this replaces the user's
    // defaults by the factory file.
    if (copy_factory_file(idd)) {
      FileValues factory = read_values(kDefaultFile);
      std::size_t kept = 0;
      for (std::size_t i = 0; i < r.values.size(); ++i)
        if (r.values[i]) {
          factory.values[i].reset();
          ++kept;
        }
      apply(factory);
      if (kept == 0) log_message(">> Parameter set to default factory values.", idd);
      else {
        const std::size_t unread = r.values.size() - kept;
        log_message(">> The " + std::to_string(unread) +
                        (unread == 1 ? " parameter that did not read is set to its factory value; the other "
                                     : " parameters that did not read are set to their factory values; the other ") +
                        std::to_string(kept) + " are kept.",
                    idd);
      }
    }
  }
  double v = sv::max_twi;
  if (rt::readl_str(sv::c_max_twi, v) == 0) sv::max_twi = v;
  if (sv::windows_option_criteria == 1) {
    refresh_setting_window(false);
    readwindowing(idd);
  }
}

void read_default(int idd) {
  const bool ok = read_parameter_file(kDefaultFile);
  if (ok && sv::windows_option_criteria == 1) {
    refresh_setting_window(true);
    readwindowing(idd);
  }
  if (!ok) {
    log_message("?? Problem reading default parameters.", idd);
    reset_default(idd);
  }
}

void reset_default(int idd) {
  if (g_reset_depth > 0) return;
  ++g_reset_depth;
  if (copy_factory_file(idd)) {
    read_default(idd);
    log_message(">> Parameter set to default factory values.", idd);
  }
  --g_reset_depth;
}

}  // namespace brenok
