// Material and calibration values at the temperature of the waveform on view.
#include "ultrasonic/brenok_analysis_material.h"

#include <cmath>
#include <string>

#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "materials/matprop_expansion.h"
#include "materials/matprop_single.h"
#include "materials/texture_average.h"
#include "ultrasonic/brenok_readback.h"
#include "ultrasonic/brenok_setting_window.h"

namespace brenok {

namespace sv = state_variables;

namespace {

// Temperature (C) of the waveform on view; 0 when there is none.
double current_temperature() {
  // Callers cannot tell the fallback from a real 0 C: without a waveform the properties are those
  // at 273 K.
  if (!sv::t.allocated() || sv::wf < 1 || sv::wf > sv::t.ubound(1)) return 0.0;
  return sv::t(sv::wf);
}

// Gives the coefficient per kelvin for absolute temperature tk. For a number outside 1 to 10 the
// stored pmat4 is scaled down here and scaled up again by the caller, so it keeps its value apart
// from rounding.
double expansion(int mat, double tk) {
  switch (mat) {
    case 1: return matprop::fclea(tk);
    case 2: return matprop::fcleg(tk);
    case 3: return matprop::fcleal(tk);
    case 4: return matprop::fcleco(tk);
    case 5: return matprop::fcless(tk);
    case 6: return matprop::fclenb(tk);
    case 7: return matprop::fclehcpti(tk);
    case 8: return matprop::fclebccti(tk);
    case 9: return matprop::fclefccco(tk);
    case 10: return matprop::fclefccinco(tk);
    default: return sv::pmat4 * 1e-6;
  }
}

// Trailing newlines are removed so that the text fits a table cell; the leading blanks of the
// fixed width stay.
std::string text(std::string_view f, double v) {
  std::string r = rt::fmt(f, v);
  while (!r.empty() && r.back() == '\n') r.pop_back();
  return r;
}

// Rows 19 to 22 of the open Setting window show the material texts (row
// 22 the temperature factor as typed).
void show_material_texts() {
  // The rows do not follow the numbering of the texts: row 20 takes cmat5 (Young modulus) and row
  // 21 cmat4 (expansion). cmat2 has no row here.
  write_setting_cell(1, 19, sv::cmat1);
  write_setting_cell(1, 20, sv::cmat5);
  write_setting_cell(1, 21, sv::cmat4);
  write_setting_cell(1, 22, sv::c_temp_dep_vel);
}

}  // namespace

void get_material_properties(int) {
  const double tc = current_temperature();
  if (sv::mat == 11) {
    // The open Setting window holds the user's values as typed.
    for (SettingNumber w : {SettingNumber::Density, SettingNumber::Young, SettingNumber::Expansion,
                            SettingNumber::VelocityTemperature}) {
      const SettingNumberRow& r = setting_number_row(w);
      // The cells must be read before the texts are turned into numbers, otherwise a value just
      // typed would be ignored. Writing the texts back afterwards shows the last good text in
      // place of a refused one.
      read_setting_cell(r.table, r.row, *r.text, r.length);
    }
    material_from_texts();
    show_material_texts();
    return;
  }
  const double tk = tc + 273.0;
  texture::dirmatprop1(sv::mat, tk, sv::lame, sv::mulame, sv::ca, sv::dens, sv::young);
  sv::pmat1 = sv::dens * 0.001;
  // Velocity is the root of modulus over density, in m/s, times 0.001 for mm/us: 2.7e11 Pa and
  // 7500 kg/m3 give 6000 m/s, stored as 6.0.
  for (int i = 1; i <= 3; ++i) sv::pmat2(i) = std::sqrt(sv::lame(i) / sv::dens) * 0.001;
  sv::pmat4 = 1e6 * expansion(sv::mat, tk);
  sv::cmat1 = text("(F7.3)", sv::pmat1);
  // The texts show component 3 only, here and for the Young modulus; the arrays keep all three.
  sv::cmat2 = text("(F6.3)", sv::pmat2(3));
  sv::cmat4 = text("(F8.4)", sv::pmat4);
  sv::cmat5 = text("(F6.1)", sv::young(3) * 1e-9);
  show_material_texts();
}

void material_from_texts() {
  sv::dens = setting_number(SettingNumber::Density) * static_cast<double>(1000.0f);
  const double young = setting_number(SettingNumber::Young);  // GPa
  sv::pmat4 = setting_number(SettingNumber::Expansion) * static_cast<double>(1e-6f);
  sv::d_temp_dep_vel = setting_number(SettingNumber::VelocityTemperature) * static_cast<double>(1e-4f);
  // Young modulus (GPa) to longitudinal modulus (Pa) for Poisson's ratio
  // 0.33, at the temperature of the waveform on view.
  sv::lame(1) = young * static_cast<double>(0.67f) / static_cast<double>(0.4522f);
  const double f = 1.0 + sv::d_temp_dep_vel * static_cast<double>(1e-4f) * current_temperature();
  // f scales the velocity, and the modulus goes with velocity squared, hence f twice. The material
  // is taken as isotropic, so the three directions share one value.
  const double l = sv::lame(1) * static_cast<double>(1e9f) * f * f;
  sv::lame(1) = sv::lame(2) = sv::lame(3) = l;
}

void getcalibparameters(int) {
  if (sv::mat == 11) return;
  const double tk = current_temperature() + 273.0;
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, bv = 0, vm = 0, cle = 0, n = 0, covera = 0;
  matprop::Err6 err;
  // The single-crystal constants from this call feed the averaging below, so the order is fixed.
  // Both calls write to the state record and replace density and moduli set earlier by
  // get_material_properties.
  matprop::singel(sv::mat, tk, cs11, cs44, cs12, cs13, cs33, sv::dens, bv, vm, cle, sv::lp, n, err, covera);
  double csa = 0, rs = 0;
  matprop::Avg3 lambda, r, e, nu, b, eps_l, eps_s;
  texture::elastavera(sv::mat, cs11, cs44, cs12, cs13, cs33, csa, sv::lame, lambda, sv::mulame, sv::ca, rs, r,
                      e, nu, b, eps_l, eps_s);
  // An eps_l(3) of 0.05 is written as 0.50. Only the text is stored here; the number deps_l used
  // by law 11 is not updated.
  sv::ceps_l = text("(F6.2)", 10.0 * eps_l(3));
  write_setting_cell(2, 14, sv::ceps_l);
}

}  // namespace brenok
