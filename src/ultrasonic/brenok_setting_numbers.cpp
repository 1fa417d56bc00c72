// The numeric rows of the Setting window and their reader (see the header).
#include "ultrasonic/brenok_setting_numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"

namespace brenok {

namespace sv = state_variables;

namespace {

using K = NumberKind;
using S = SettingNumber;

// The table is built on the first call and then lives until the program ends, so references and
// spans to its rows stay valid. A row holds the address of its state string, not a copy of the
// text. setting_number_row picks a row by the enumerator's value, so the rows must stand in the
// order of the SettingNumber enumerators; a missing last row would still compile and leave an
// empty one.
const std::array<SettingNumberRow, kSettingNumbers>& rows() {
  static const std::array<SettingNumberRow, kSettingNumbers> r{{
      {S::Thickness, &sv::cei, 1, 2, 6, "Sample thickness (mm)", K::Real},
      {S::GrainSize, &sv::cspec0, 1, 3, 20, "Reference grain size at T_0 (um)", K::Real},
      {S::ReferenceTemperature, &sv::c_scan_t_ref, 1, 4, 8, "Reference temperature T_0 (C)", K::Real},
      {S::ReferenceTime, &sv::c_scan_ti_ref, 1, 4, 8, "Reference time t_0 (s)", K::Real},
      {S::ReferenceWaveform, &sv::crwn, 1, 5, 6, "Reference waveform number (#)", K::Integer},
      {S::Echo, &sv::cren, 1, 6, 6, "Echo number (#)", K::Integer},
      {S::MinFrequency, &sv::c_fmin_request, 1, 7, 6, "Minimum frequency (MHz)", K::Real},
      {S::MaxFrequency, &sv::cfilth, 1, 8, 6, "Maximum frequency (MHz)", K::Real},
      {S::SignalToNoise, &sv::c_th_sn, 1, 10, 10, "Minimum signal to noise ratio (#)", K::Real},
      {S::FitError, &sv::c_th_err, 1, 11, 10, "Maximum error on fitting (%)", K::Real},
      {S::NextEchoes, &sv::c_next_echo, 1, 12, 10, "Number of echoes used for delay", K::Integer},
      {S::MinScanFrequency, &sv::c_fminscan, 1, 13, 10, "Minimum frequency scanned", K::Real},
      {S::MaxScanFrequency, &sv::c_fmaxscan, 1, 14, 10, "Maximum frequency scanned", K::Real},
      {S::AscanLength, &sv::c_max_twi, 1, 15, 10, "Length Ascan (us)", K::Real},
      {S::SpectrumPoints, &sv::c_point_to_fit, 1, 16, 6, "Minimum number of spectrum points", K::Integer},
      {S::Width, &sv::cwi, 1, 17, 6, "Sample width or diameter (mm)", K::Real},
      {S::Density, &sv::cmat1, 1, 19, 100, "Density (g/cm3)", K::Real},
      {S::Young, &sv::cmat5, 1, 20, 100, "Young Modulus (GPa)", K::Real},
      {S::Expansion, &sv::cmat4, 1, 21, 100, "Coef. Linear Expansion (C-1)", K::Real},
      {S::VelocityTemperature, &sv::c_temp_dep_vel, 1, 22, 10, "Temperature Dep. Velocity .1e-4 (C-1)",
       K::Real},
      {S::SyncAuto, &sv::c_sync_auto, 2, 1, 20, "Automatic Synchronisation (Y:1, N:0)", K::Integer},
      {S::SyncThreshold, &sv::c_sync_man, 2, 2, 10, "Manual synchronisation threshold (V)", K::Real},
      {S::PitchCatch, &sv::c_pitch, 2, 3, 20, "Pitch Catch Configuration (Y:1, N:0)", K::Integer},
      {S::PitchDelay, &sv::c_pitch_windleft, 2, 4, 20, "Delay Window Pitch Catch (us)", K::Real},
      {S::PitchWidth, &sv::c_ws_pitch, 2, 5, 20, "Width Window Pitch Catch (us)", K::Real},
      {S::Severity, &sv::c_severity, 2, 6, 255, "Severity for confidence level", K::Real},
      {S::RatioLow, &sv::c_f_low_pitch, 2, 7, 10, "Ratio Spectrum LowFreqBound(MHz)", K::Real},
      {S::RatioHigh, &sv::c_f_high_pitch, 2, 8, 10, "Ratio Spectrum HighFreqBound(MHz)", K::Real},
      {S::FixVelocity, &sv::c_fix_velocity, 2, 9, 10, "Fix sound velocity (Y:1, N:0)", K::Real},
      {S::ConstVelocity, &sv::c_const_velocity, 2, 10, 10, "Constant velocity (mm/us)", K::Real},
      {S::Bang, &sv::c_up, 2, 11, 10, "Silencing generation bang (us)", K::Real},
      {S::Averaging, &sv::crave, 2, 12, 5, "Wavefrom averaging", K::Integer},
      {S::Inhomogeneity, &sv::ceps_l, 2, 14, 15, "Degree of inhomogeneity", K::Real},
      {S::GammaFactor, &sv::cgamma_fac, 2, 15, 15, "Temperature dependance factor", K::Real},
      {S::GammaOffset, &sv::cgamma_exp, 2, 16, 15, "Temperature dependance offset", K::Real},
  }};
  return r;
}

// One number of the row's kind, or false.
bool read_as(const SettingNumberRow& row, std::string_view text, double& v) {
  // Whole-number rows go through an int, so a fraction such as 2.5 is refused and not rounded;
  // here v is written only after a successful read.
  if (row.kind == K::Integer) {
    int n = 0;
    if (!rt::read_one_number(text, n)) return false;
    v = n;
    return true;
  }
  return rt::read_one_number(text, v);
}

// A text as one line of the log: line breaks as blanks, trailing blanks removed.
std::string log_text(std::string_view t) {
  // Keeps the refusal on a single log line even when the cell holds several; leading blanks stay.
  std::string s(t);
  std::replace_if(
      s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return std::string(rt::trim(s));
}

}  // namespace

std::span<const SettingNumberRow> setting_number_rows() { return rows(); }

const SettingNumberRow& setting_number_row(SettingNumber which) {
  return rows()[static_cast<std::size_t>(which)];
}

std::string_view setting_number_label(const SettingNumberRow& row, int ref_select) {
  // Only the grain size label depends on the reference choice: with 1 it refers to the time t_0,
  // otherwise to the temperature T_0 named in the table.
  if (row.which == S::GrainSize && ref_select == 1) return "Reference grain size at t_0 (um)";
  return row.label;
}

// Tries the typed text, then the kept one, then falls back to 0, so value and text agree whichever
// is used. A text that is taken comes back as typed, with no refusal. On the Echo row, "2.5" with
// "3" kept gives value 3, text "3" and a refusal ending in "is not a whole number; 3 is kept."
NumberReading read_setting_number(const SettingNumberRow& row, std::string_view label, std::string_view text,
                                  std::string_view kept) {
  NumberReading r;
  if (read_as(row, text, r.value)) {
    r.taken = true;
    r.text = std::string(text);
    return r;
  }
  r.value = 0.0;
  if (read_as(row, kept, r.value)) r.text = std::string(kept);
  else r.text = "0";
  double real = 0.0;
  // A second read as a real number only picks the wording: on a whole-number row "2.5" is not a
  // whole number, while "abc" is not a number at all.
  const bool a_real = row.kind == K::Integer && rt::read_one_number(text, real);
  r.refusal = "?? " + std::string(label) + ": \"" + log_text(text) + "\" is not a " +
              (a_real ? "whole " : "") + "number; " + std::string(rt::strip(log_text(r.text))) + " is kept.";
  return r;
}

std::string setting_number_text(const SettingNumberRow& row, double v) {
  if (!std::isfinite(v)) return "0";
  char buf[64];
  if (row.kind == K::Integer) {
    // Tested before rounding, so that the digits written can be read back into an int.
    if (std::abs(v) > static_cast<double>(std::numeric_limits<int>::max())) return "0";
    // Halves round away from zero: 2.5 gives "3" and -2.5 gives "-3".
    const auto e = std::to_chars(buf, buf + sizeof buf, std::lround(v));
    if (e.ec != std::errc()) return "0";
    const std::string t(buf, e.ptr);
    // A number too long for the cell becomes "0", since cut digits would read as another number:
    // with length 5, 123456 would turn into 12345.
    return t.size() <= row.length ? t : "0";
  }
  // The most digits that fit the row's cell (a longer text would be cut by
  // the next read of the cell) and still read as a finite number (DBL_MAX
  // rounded to fewer digits would not).
  double back = 0.0;
  // With length 6, 3.14159265 gives "3.141593" (8 characters), then "3.14159" (7), then "3.1416",
  // which fits and is returned.
  for (int digits = 7; digits >= 1; --digits) {
    const auto e = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    if (e.ec != std::errc()) continue;
    const std::string_view t(buf, static_cast<std::size_t>(e.ptr - buf));
    if (t.size() <= row.length && read_as(row, t, back)) return std::string(t);
  }
  // Reached when even one digit is too long, as for -2e-10 with length 5.
  return "0";
}

std::string setting_cell_text(std::string_view cell, std::size_t length) {
  std::string c(cell);
  std::replace_if(
      c.begin(), c.end(), [](char ch) { return ch == '\n' || ch == '\r'; }, ' ');
  // The cut comes before the trim, because it can leave a blank at the end: "12 345" with length 3
  // gives "12". Leading blanks count towards the length.
  return std::string(rt::trim(rt::cut(c, length)));
}

}  // namespace brenok
