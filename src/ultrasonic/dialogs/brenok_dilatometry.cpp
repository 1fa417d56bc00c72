/*
 * Lets the user bound the straight branches of a dilatation curve with eight temperatures and
 * computes the transformed fraction from them. One table of pointers ties each label to its stored
 * text, widget handle and number, so the form and its Calculate callback work through the same
 * rows. The form must be built first, because it fills in the handles that Calculate reads. A
 * separate callback reads two band limits, replaces values out of range and redraws the main
 * window.
 */
#include "ultrasonic/dialogs/brenok_dilatometry.h"

#include <array>
#include <string>

#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "measurement/zupelbox_fractions.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/dialogs/brenok_calc_dialog.h"
#include "ultrasonic/dialogs/brenok_fraction_dialogs.h"
#include "ultrasonic/dialogs/brenok_message_box.h"
#include "ultrasonic/dialogs/brenok_schematics.h"

namespace brenok {

namespace sv = state_variables;

namespace {

// The eight temperature entries in the order of their rows: label, text,
// field and value.
struct TempEntry {
  const char* label;
  std::string* text;
  // Pointer to the stored widget handle: tune_fracdilato writes it, dilato_fract reads the field
  // through it.
  int* field;
  double* value;
};

// The order matters: 0 to 3 are the heating entries and 4 to 7 the cooling ones, and the form
// reaches row r of the cooling column as r + 4.
std::array<TempEntry, 8> entries() {
  return {{{" H1 (C)", &sv::cahl, &sv::iahl, &ahl},
           {" H2 (C)", &sv::cahh, &sv::iahh, &ahh},
           {" H3 (C)", &sv::cghl, &sv::ighl, &ghl},
           {" H4 (C)", &sv::cghh, &sv::ighh, &ghh},
           {" C1 (C)", &sv::cacl, &sv::iacl, &acl},
           {" C2 (C)", &sv::cach, &sv::iach, &ach},
           {" C3 (C)", &sv::cgcl, &sv::igcl, &gcl},
           {" C4 (C)", &sv::cgch, &sv::igch, &gch}}};
}

}  // namespace

void tune_fracdilato(int idd) {
  CalcDialog d;
  d.title = "Fraction Transformed from Dilatometry";
  d.width = 500;
  d.height = 620;
  d.open_flag = &sv::i_fil_wind1;
  d.no_dataset = "Load dataset to access calculation box.";
  d.close_as_ok = false;  // this dialog leaves the kit's window options as they are
  (void)run_calc_dialog(d, [idd](int form) {
    sv::id_fracdilato = form;
    kit::swgwin(50, 25, 400, 220);
    sv::i_image_dilato = kit::wgdraw(form);
    kit::swgwin(50, 245, 200, 30);
    sv::i_displays = kit::wgpbut(form, "Display Schematics");
    kit::swgcbk(sv::i_displays, displayschematics1);
    kit::swgwin(50, 287, 200, 30);
    sv::i_temp9 = kit::wglab(form, "Enter temperatures here");

    // Rows r = 0..3 at iypos + r spac; the cooling column 190 to the right.
    sv::ixpos = 50;
    sv::iypos = 320;
    sv::spac = 33;
    const auto e = entries();
    // Row 3 of the heating column sits at 320 + 3 * 33 = 419; the Calculate button below goes to
    // 320 + 4 * 33 + 10 = 462, clear of the fields.
    for (int r = 0; r < 4; ++r) {
      kit::swgwin(sv::ixpos, sv::iypos + r * sv::spac, 170, 33);
      *e[r].field = kit::wgltxt(form, e[r].label, rt::trim(*e[r].text), 61);
    }
    kit::swgwin(sv::ixpos, sv::iypos + 4 * sv::spac + 10, 380, 33);
    sv::ion_dhe = kit::wgpbut(form, "Calculate");
    kit::swgcbk(sv::ion_dhe, dilato_fract);
    for (int r = 0; r < 4; ++r) {
      kit::swgwin(sv::ixpos + 190, sv::iypos + r * sv::spac, 170, 33);
      *e[r + 4].field = kit::wgltxt(form, e[r + 4].label, rt::trim(*e[r + 4].text), 61);
    }
    for (const TempEntry& x : e) kit::swgtxt(*x.field, rt::trim(*x.text));

    kit::swgclr(sv::rr, sv::gg, sv::bb, "BACK");
    kit::swgwin(50, 500, 410, 40);
    (void)kit::wgok(form);
    // Puts back the background that was replaced for the OK button.
    kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
    if (sv::ope_system == 1) displayschematics1(idd);
  });
}

void dilato_fract(int idd) {
  if (!calc_may_run() || sv::is != 2) return;
  // Every entry must be a number before anything changes: a temperature
  // that cannot be read never reaches the fit.
  const auto e = entries();
  // Parsed values wait here until the eight fields have passed, so a bad last entry does not leave
  // the earlier ones half applied.
  std::array<double, 8> v{};
  for (std::size_t k = 0; k < e.size(); ++k) {
    const std::string text = rt::cut(kit::gwgtxt(*e[k].field), 20);
    if (!read_field_number(text, v[k])) {
      message_box_kept("The temperature" + std::string(e[k].label) + " is not a number: \"" +
                       std::string(rt::trim(text)) + "\"");
      return;
    }
  }
  sv::ind_get = 1;
  // Set before the redraw. The callbacks use different values: 1 here and in velo_fract, 2 in
  // velo_fract_rec and 3 in get_fondl.
  sv::ind_fracvelo = 1;
  for (std::size_t k = 0; k < e.size(); ++k) {
    *e[k].text = rt::cut(kit::gwgtxt(*e[k].field), 20);
    *e[k].value = v[k];
  }
  // Takes the eight temperatures from the variables that the loop above has just filled through
  // the table's pointers, so it must come after it.
  zupelbox::frac_trans4(sv::fil, sv::dill_m2, sv::timeg_m2, sv::temp_m2, sv::ftrans_m2, sv::nwfg_m2,
                        sv::coldil, sv::coltim, sv::tgle, sv::qw_m2, sv::wi, sv::clem_m2, sv::absi, 0, ahl,
                        ahh, ghl, ghh, acl, ach, gcl, gch, sv::tg_m2);
  doplot(idd);
}

// Each limit is tested on its own and replaced only when out of range: 0.5 becomes fcut and 45
// becomes hcut, while an upper limit of exactly 40 is kept.
void get_fondl(int idd) {
  if (!calc_may_run()) return;
  sv::ind_fracvelo = 3;
  sv::c_opt1 = rt::cut(kit::gwgtxt(sv::i_opt1), 20);
  sv::c_opt2 = rt::cut(kit::gwgtxt(sv::i_opt2), 20);
  (void)read_field_number(sv::c_opt1, sv::d_opt1);
  (void)read_field_number(sv::c_opt2, sv::d_opt2);
  if (sv::d_opt1 <= 1.0) {
    sv::d_opt1 = sv::fcut;
    // The replacement is written back to the field, so the user sees the limit in use and the next
    // read finds it there.
    sv::c_opt1 = fmtl("(F6.2)", sv::d_opt1);
    kit::swgtxt(sv::i_opt1, sv::c_opt1);
  }
  if (sv::d_opt2 > 40.0) {
    sv::d_opt2 = sv::hcut;
    sv::c_opt2 = fmtl("(F6.2)", sv::d_opt2);
    kit::swgtxt(sv::i_opt2, sv::c_opt2);
  }
  doplot(idd);
}

}  // namespace brenok
