/*
 * Runs two dialogs that compute a transformed fraction from velocity against temperature and a
 * recrystallized fraction from velocity against time. Both share one frame, built by
 * fraction_dialog and passed to run_calc_dialog, and each stores its field handles in
 * state_variables for its Calculate callback. A callback reads four fields as a set, refuses
 * certain zeros, calls the numerical routines and redraws the main window. The two calculations
 * share the velocity array hvel and the selector ind_fracvelo, so the later run decides what these
 * hold. The number readers at the top also serve other dialogs.
 */
#include "ultrasonic/dialogs/brenok_fraction_dialogs.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "measurement/zupelbox_fractions.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/dialogs/brenok_calc_dialog.h"
#include "ultrasonic/dialogs/brenok_schematics.h"

namespace brenok {

namespace sv = state_variables;

// The type of v picks the overload: dialogs pass a double for temperatures, times and steps, and
// an int for a column or a count.
bool read_field_number(std::string_view text, double& v) { return rt::read_one_number(text, v); }

bool read_field_number(std::string_view text, int& v) { return rt::read_one_number(text, v); }

void fracvelo_default_texts(const rt::Array1<double>& t, int nwf, std::string& c1, std::string& c2) {
  // Waveforms 20 and nwf - 20 exist only from 21 waveforms on; smaller
  // datasets take the nearest waveform that exists.
  const long lo = t.lbound(1), hi = std::min<long>(t.ubound(1), std::max(nwf, 1));
  // For 100 waveforms the proposals come from numbers 20 and 80; for 15, the requests 20 and -5
  // are pulled to 15 and 1. The inner max keeps the bounds in order, which std::clamp requires.
  auto at = [&](long k) { return t(std::clamp(k, lo, std::max(lo, hi))); };
  c1 = fmtl("(F7.1)", at(20));
  c2 = fmtl("(F7.1)", at(static_cast<long>(nwf) - 20));
}

namespace {

struct FieldIn {
  int id;
  // Used only in the log line that names a bad field.
  const char* name;
  std::string* text;
  double* value;
};

// The fields' texts (20 characters, kept as typed) and values. A field that
// does not hold one number is named in the log, and then no value changes.
bool read_fields(std::initializer_list<FieldIn> fields, int idd) {
  // Two passes: the first reads and tests the fields, the second stores. The results can then be
  // applied as a set.
  std::vector<std::string> texts;
  std::vector<double> values;
  bool ok = true;
  for (const FieldIn& f : fields) {
    texts.push_back(rt::cut(kit::gwgtxt(f.id), 20));
    double x = 0.0;
    if (!read_field_number(texts.back(), x)) {
      log_message(
          "?? " + std::string(f.name) + " is not a number: \"" + std::string(rt::trim(texts.back())) + "\"",
          idd);
      // The loop goes on after a bad field, so one press of Calculate reports each of them.
      ok = false;
    }
    // Pushed for a bad field too, so that the index k below still matches texts and values to
    // their fields.
    values.push_back(x);
  }
  std::size_t k = 0;
  for (const FieldIn& f : fields) {
    *f.text = texts[k];
    // Texts are stored even on failure, so what was typed is still there when the dialog is opened
    // again; numbers change only if every field was good.
    if (ok) *f.value = values[k];
    ++k;
  }
  return ok;
}

// One labelled text field of the fraction dialogs (170 x 33, text 61 %).
int field(int form, int x, int y, const char* label, const std::string& text) {
  kit::swgwin(x, y, 170, 33);
  return kit::wgltxt(form, label, rt::trim(text), 61);
}

int label(int form, int x, int y, const char* text) {
  kit::swgwin(x, y, 170, 33);
  return kit::wglab(form, text);
}

// The common frame of the two dialogs: form 500 x 600 (calc dialog frame),
// the draw area 400 x 220 at (50, 25). The Process-menu hint goes to the log
// before the "already open" test; the main window is redrawn before the
// form is made.
brenok::CalcDialog fraction_dialog(const char* title, int* open_flag, const char* no_dataset,
                                   bool log_refusal, const char* already_open, const char* hint, int idd) {
  // The hint is logged only with a usable dataset; otherwise run_calc_dialog has the no_dataset
  // text to refuse with.
  if (calc_may_run()) log_message(hint, idd);
  CalcDialog d;
  d.title = title;
  d.width = 500;
  d.height = 600;
  d.open_flag = open_flag;
  d.no_dataset = no_dataset;
  d.log_refusal = log_refusal;
  d.already_open = already_open;
  // Captures idd by value, because the call comes later, from run_calc_dialog, when this function
  // has returned.
  d.before_form = [idd] { doplot(idd); };
  return d;
}

int draw_area(int form) {
  kit::swgwin(50, 25, 400, 220);
  return kit::wgdraw(form);
}

// OK button 400 x 40 at (50, 480) on the palette background (rr, gg, bb).
void fraction_ok(int form) {
  kit::swgclr(sv::rr, sv::gg, sv::bb, "BACK");
  kit::swgwin(50, 480, 400, 40);
  sv::id_ok = kit::wgok(form);
  // Restores the background used for the other widgets after the OK button.
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
}

}  // namespace

// Fields are created with the stored texts first and overwritten afterwards when proposals are
// due. The proposals change only texts; the numbers behind them are set when Calculate reads the
// fields.
void tune_fracvelo(int idd) {
  const CalcDialog d = fraction_dialog("Fraction Transformed from Velocity", &sv::i_fil_wind2,
                                       "Load dataset to access calculation box.", true,
                                       "?? Already opened, locate window on your desktop",
                                       "$$ Plot velocity with respect to temperature", idd);
  (void)run_calc_dialog(d, [idd](int form) {
    sv::id_fracvelo = form;
    sv::i_image_velocity = draw_area(form);
    kit::swgwin(50, 245, 200, 30);
    sv::i_displays1 = kit::wgpbut(form, "Display Schematics");
    kit::swgcbk(sv::i_displays1, displayschematics2);
    sv::iofvt1 = field(form, 240, 300, " C1 (C)", sv::cofvt1);
    sv::iofvt2 = field(form, 240, 333, " C2 (C)", sv::cofvt2);
    sv::ivgcl = field(form, 240, 366, " C3 (C)", sv::cvgcl);
    sv::ivgch = field(form, 240, 399, " C4 (C)", sv::cvgch);
    kit::swgwin(240, 442, 170, 33);
    sv::ion_dve = kit::wgpbut(form, "Calculate");
    kit::swgcbk(sv::ion_dve, velo_fract);
    sv::i_la1 = label(form, 50, 300, "Enter the temperatures ");
    sv::i_la2 = label(form, 50, 333, "for the parameters");
    sv::i_la3 = label(form, 50, 366, "C1, C2, C3 and C4 ");
    sv::i_la4 = label(form, 50, 399, "and press Calculate ");
    // No calculation yet (or a C1 of 0 last time): proposals from the data.
    if (sv::ofvt1 == 0.0) {
      fracvelo_default_texts(sv::t, sv::nwf, sv::cofvt1, sv::cofvt2);
      sv::cvgcl = fmtl("(F7.1)", 800.0);
      sv::cvgch = fmtl("(F7.1)", 900.0);
      kit::swgtxt(sv::iofvt1, sv::cofvt1);
      kit::swgtxt(sv::iofvt2, sv::cofvt2);
      kit::swgtxt(sv::ivgcl, sv::cvgcl);
      kit::swgtxt(sv::ivgch, sv::cvgch);
    }
    fraction_ok(form);
    if (sv::ope_system == 1) displayschematics2(idd);
  });
}

// Order is essential: the fields are read, old results cleared, zeros refused, the velocities
// offset into hvel, and only then is the lever rule applied to hvel.
void velo_fract(int idd) {
  if (!calc_may_run()) return;
  // Clears C1 of the recrystallization dialog, which then opens showing 0.0. velo_fract_rec
  // refuses a 0 there, so a new time has to be entered.
  sv::rt02 = 0.0;
  sv::crt02 = fmtl("(F7.1)", sv::rt02);
  if (!read_fields({{sv::iofvt1, "C1 (C)", &sv::cofvt1, &sv::ofvt1},
                    {sv::iofvt2, "C2 (C)", &sv::cofvt2, &sv::ofvt2},
                    {sv::ivgcl, "C3 (C)", &sv::cvgcl, &sv::vgcl},
                    {sv::ivgch, "C4 (C)", &sv::cvgch, &sv::vgch}},
                   idd))
    return;
  // Cleared before the zero tests, so a refused calculation leaves no fraction from an earlier
  // run.
  sv::fve.fill(0.0);
  sv::fhve.fill(0.0);
  sv::ind_fracvelo = sv::ind_fracvelo2 = sv::ind_get = 1;

  // C3 and C4 are the limits handed to the lever rule; this refusal comes before the offset and
  // leaves hvel as it was.
  if (sv::vgcl == 0.0 || sv::vgch == 0.0) {
    log_message("?? Error: Frac. parameters cannot be 0", idd);
    return;
  }
  if (sv::ofvt2 == 0.0) {
    log_message("?? C1 and C2 cannot be 0.", idd);
    log_message("?? Error : Frac.VGL or Frac.VGH cannot be 0.", idd);
    doplot(idd);
    return;
  }
  const long ntemp = sv::t.ubound(1);
  // Brings wf back inside the temperature array: with 200 entries and wf = 250 it becomes 199. dwf
  // carries the same number and has to follow.
  if (sv::wf > ntemp) {
    sv::wf = static_cast<int>(ntemp) - 1;
    sv::dwf = sv::wf;
  }
  int error = 0;
  zupelbox::offsetvelo3(sv::fil, sv::t, sv::vel, sv::hvel, sv::wf, sv::wf1, sv::ofvt1, sv::ofvt2, sv::mat,
                        sv::ind_fracvelo, sv::nwf, error);
  // The flag reads the other way from a usual error code: 1 reports that the offset was applied, 0
  // that the parameters lie outside the measurements. The lever rule below runs in both cases.
  if (error == 1) log_message(">> Offset applied on velocity", idd);
  if (error == 0) log_message("??  Parameters outside range of measurements ", idd);
  // The offset velocity stands in both velocity places of the lever rule.
  zupelbox::fracvel4(sv::fname, sv::fil, sv::ti, sv::t, sv::hvel, sv::hvel, sv::delay, sv::nwf, sv::fve,
                     sv::fhve, sv::ifv, sv::vgcl, sv::vgch, sv::ofvt2, sv::ofvt1, sv::mat, sv::paroffvel,
                     sv::valp);
  log_message(">> Fraction transformed from velocity. Done.", idd);
  log_message("$$ Select Fract. Transformed plot", idd);
  doplot(idd);
}

// Unlike the velocity dialog, this one proposes no values: the fields show the stored texts.
void tune_fracrec(int idd) {
  const CalcDialog d = fraction_dialog(
      "Recrystallized fraction from Velocity", &sv::i_fil_wind3, "Load dataset to access calculation box.",
      false, "Already opened, locate window on your desktop", "$$ Plot velocity as a function of time", idd);
  (void)run_calc_dialog(d, [idd](int form) {
    sv::id_fracrec = form;
    sv::i_image_rec = draw_area(form);
    struct Step {
      // Where the new button's handle is stored, so that its callback can be attached right after
      // it is made.
      int* id;
      int x;
      const char* label;
      void (*show)(int);
    };
    // The buttons are 120 wide and start at 50, 170 and 290, so they stand edge to edge.
    for (const Step& s : {Step{&sv::i_displays2, 50, "Step 1", displayschematics3a},
                          Step{&sv::i_displays3, 170, "Step 2", displayschematics3b},
                          Step{&sv::i_displays4, 290, "Step 3", displayschematics3c}}) {
      kit::swgwin(s.x, 245, 120, 30);
      *s.id = kit::wgpbut(form, s.label);
      kit::swgcbk(*s.id, s.show);
    }
    sv::irt02 = field(form, 240, 300, " C1 (s)", sv::crt02);
    sv::irtmin2 = field(form, 240, 333, " C2 (s)", sv::crtmin2);
    sv::irt1 = field(form, 240, 366, " C3 (s)", sv::crt1);
    sv::irt2 = field(form, 240, 399, " C4 (s)", sv::crt2);
    kit::swgwin(240, 442, 170, 33);
    sv::ion_dre = kit::wgpbut(form, "Calculate");
    kit::swgcbk(sv::ion_dre, velo_fract_rec);
    sv::i_la5 = label(form, 50, 300, "Enter the times");
    sv::i_la6 = label(form, 50, 333, "for the parameters");
    sv::i_la7 = label(form, 50, 366, "C1, C2, C3 and C4 ");
    sv::i_la8 = label(form, 50, 399, "and press Calculate ");
    fraction_ok(form);
    if (sv::ope_system == 1) displayschematics3a(idd);
  });
}

// The four entries are times in seconds. The selectors are set before the zero test, so they
// change even when the calculation is refused.
void velo_fract_rec(int idd) {
  if (!calc_may_run()) return;
  if (!read_fields({{sv::irt02, "C1 (s)", &sv::crt02, &sv::rt02},
                    {sv::irtmin2, "C2 (s)", &sv::crtmin2, &sv::rtmin2},
                    {sv::irt1, "C3 (s)", &sv::crt1, &sv::rt1},
                    {sv::irt2, "C4 (s)", &sv::crt2, &sv::rt2}},
                   idd))
    return;
  sv::ind_fracvelo = 2;
  sv::ind_fracvelo2 = sv::ind_get = 1;
  // A single zero is enough to refuse, and the earlier recrystallized fraction is then left as it
  // was.
  if (sv::rt02 == 0.0 || sv::rtmin2 == 0.0 || sv::rt1 == 0.0 || sv::rt2 == 0.0) {
    log_message(">> Error: Rec. parameters cannot be 0", idd);
    return;
  }
  zupelbox::recfrac2(sv::fname, sv::fil, sv::ti, sv::t, sv::rfrac_m2, sv::vel, sv::nwf, sv::rt02, sv::rtmin2,
                     sv::rt1, sv::rt2, sv::intercept_m2, sv::slope_m2, sv::i2, sv::i3, sv::intv2);
  // hvel may still hold the offset velocities of velo_fract. Copying the measured ones over it
  // before the redraw removes that offset from what doplot finds.
  sv::hvel = sv::vel;
  doplot(idd);
  log_message(">>  Recrystallized Fraction from velocity. Done.", idd);
  log_message("$$ Select Fraction Recryst. plot", idd);
}

}  // namespace brenok
