// The material page of the scan report (write_material_rst, declared in
// brenok_report_pages.h).
#include <cmath>
#include <cstdio>
#include <string>

#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "materials/matprop_expansion.h"
#include "materials/texture_average.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_setting_numbers.h"
#include "ultrasonic/report/brenok_report_pages.h"
#include "ultrasonic/report/brenok_report_rst.h"

namespace brenok {

namespace sv = state_variables;

namespace {

// Linear expansion law (1/K) of the built-in materials 1 to 10.
double builtin_expansion(int mat, double t_kelvin) {
  switch (mat) {
    case 1: return matprop::fclea(t_kelvin);
    case 2: return matprop::fcleg(t_kelvin);
    case 3: return matprop::fcleal(t_kelvin);
    case 4: return matprop::fcleco(t_kelvin);
    case 5: return matprop::fcless(t_kelvin);
    case 6: return matprop::fclenb(t_kelvin);
    case 7: return matprop::fclehcpti(t_kelvin);
    case 8: return matprop::fclebccti(t_kelvin);
    case 9: return matprop::fclefccco(t_kelvin);
    default: return matprop::fclefccinco(t_kelvin);
  }
}

// The number of a cell of the Setting window's parameter table, which must
// be one finite number ("1,5", "7.8 g" and "nan" are refused, not read in
// part). A cell that is not leaves v as it was, and when `say` is set the
// log names the row and the number kept (the page shows it).
void read_cell(SettingNumber which, double& v, bool say) {
  const SettingNumberRow& row = setting_number_row(which);
  const std::string text = kit::gwgtbs(sv::id_deep_option_sel, row.row, 2);
  if (rt::read_one_number(text, v) || !say) return;
  char kept[32];
  std::snprintf(kept, sizeof kept, "%.6g", v);
  log_message("?? " + std::string(row.label) + ": \"" + std::string(rt::strip(text)) +
              "\" is not a number; " + kept + " is kept.");
}

// Properties of a built-in material at t_kelvin.
void builtin_properties(double t_kelvin) {
  texture::dirmatprop1(sv::mat, t_kelvin, sv::lame, sv::mulame, sv::ca, sv::dens, sv::young);
  sv::pmat1 = sv::dens * 0.001;
  for (int k = 1; k <= 3; ++k) sv::pmat2(k) = std::sqrt(sv::lame(k) / sv::dens) * 0.001;
  sv::pmat4 = builtin_expansion(sv::mat, t_kelvin) * 1e6;
}

// Properties of the user-defined material at t_celsius, from the four cells
// (rows 19 to 22) read again for every block: density (g/cm3), Young's
// modulus (GPa), expansion (as shown), velocity coefficient (1e-4 per C).
void user_properties(double t_celsius, bool hottest, bool say) {
  double e_gpa = sv::young(1) * 1e-9;
  double k = sv::d_temp_dep_vel * 1e4;
  read_cell(SettingNumber::Density, sv::pmat1, say);
  read_cell(SettingNumber::Young, e_gpa, say);
  read_cell(SettingNumber::Expansion, sv::pmat4, say);
  read_cell(SettingNumber::VelocityTemperature, k, say);
  sv::c_temp_dep_vel = rt::cut(rt::strip(kit::gwgtbs(sv::id_deep_option_sel, 22, 2)), 10);
  sv::dens = sv::pmat1 * 1000;
  sv::d_temp_dep_vel = k * 1e-4;
  const double a = 1 + sv::d_temp_dep_vel * t_celsius;
  // Longitudinal modulus of an isotropic solid with Poisson's ratio 0.33;
  // the constants are single precision.
  double m = e_gpa * 1e9 * static_cast<double>(0.67f) / static_cast<double>(0.4522f) * a * a;
  if (hottest) m = m * static_cast<double>(0.7f) / static_cast<double>(0.52f);
  for (int i = 1; i <= 3; ++i) {
    sv::lame(i) = m;
    sv::pmat2(i) = std::sqrt(m / sv::dens) * 0.001;
    // No temperature law of E is known: every block shows E as typed.
    sv::young(i) = e_gpa * 1e9;
  }
}

void property_lines(RstPage& p) {
  sv::cmat1 = rt::cut(rt::fmt("(F7.3,$)", sv::pmat1), 100);
  sv::cmat4 = rt::cut(rt::fmt("(F6.2,$)", sv::pmat4), 100);
  sv::cmat2 = rt::cut(rt::fmt("(F6.3,' /',F6.3,' /',F6.3,$)", sv::pmat2(1), sv::pmat2(3), sv::pmat2(2)), 100);
  sv::cmat5 = rt::cut(
      rt::fmt("(F6.1,' /',F6.1,' /',F6.1,$)", sv::young(1) * 1e-9, sv::young(3) * 1e-9, sv::young(2) * 1e-9),
      100);
  p.line("* Density, g/mm^3:" + std::string(rt::trim(sv::cmat1)));
  p.line("* Coefficient of linear expansion, .1e-6/C: " + std::string(rt::trim(sv::cmat4)));
  p.line("* Velocity, mm/us  (Isostrain / Hill / Isostress): " + std::string(rt::trim(sv::cmat2)));
  p.line("* Young Mod., GPa  (Isostrain / Hill / Isostress): " + std::string(rt::trim(sv::cmat5)));
  p.empty(2);
}

}  // namespace

void write_material_rst(int) {
  const std::string name = sv::mat >= 1 && sv::mat <= 11 ? std::string(rt::trim(sv::listmat_a(sv::mat))) : "";
  RstPage p;
  p.empty().line(".. This page contains a summary on material property").empty(2);
  p.empty(2).heading("Material Properties ", '=', 20).empty();
  p.line("* " + name);
  p.line("* Initial sample thickness (mm): " + rst_text(rt::trim(sv::cei)));
  p.line("* Initial sample width or diameter (mm):" + rst_text(rt::trim(sv::cwi)));
  p.empty(2);

  struct Block {
    double celsius, kelvin;
    const char* title;
  };
  const Block blocks[] = {{20, 293, "T = 20C"}, {500, 773, "T = 500C"}, {1000, 1273, "T = 1000C"}};
  for (const Block& b : blocks) {
    if (sv::mat == 11) {
      user_properties(b.celsius, b.celsius == 1000, b.celsius == 20);  // a refusal is said once
    } else if (sv::mat >= 1 && sv::mat <= 10) {
      builtin_properties(b.kelvin);
    }
    if (b.celsius == 20) {
      p.line(
          " The following table reports a summary on the expected material properties at 20C, 500C and "
          "1000C. These values are calculated from established databases and are used to assist the "
          "localisation of echoes  in waveforms measured at high temperature.");
      p.empty();
    }
    p.line(b.title).empty();
    property_lines(p);
  }
  if (!p.replace("./reporting/source/material-param.rst")) {
    log_message("?? The report page ./reporting/source/material-param.rst cannot be written.");
  }
}

}  // namespace brenok
