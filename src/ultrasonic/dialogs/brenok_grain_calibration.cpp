// The grain-size calibration dialog.
#include "ultrasonic/dialogs/brenok_grain_calibration.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/format.h"
#include "core/format_number.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/dialogs/brenok_calc_dialog.h"
#include "ultrasonic/dialogs/brenok_message_box.h"
#include "ultrasonic/dialogs/brenok_schematics.h"

namespace brenok {

namespace sv = state_variables;

namespace {

struct Field {
  const char* label;
  std::string* text;  // [20]
  int* id;
  bool enter_calculates;  // Enter in the field acts as the GS3 Calculate
};

// Column 1 (GS3) then column 2 (GS4), top to bottom.
const Field kFields[] = {
    {" GS3 Kappa.", &sv::cspec1, &sv::ispec1, true},  {" GS3 Delta", &sv::cspec2, &sv::ispec2, true},
    {" GS3 Epsilon", &sv::cspec3, &sv::ispec3, true}, {" GS3 D0(um)", &sv::cspec0, &sv::ispec0, true},
    {" GS4 T0", &sv::cspec5, &sv::ispec5, false},     {" GS4 Factor", &sv::ckp, &sv::ikp, false},
    {" GS4 Exp", &sv::cnexp, &sv::inexp, false},      {" GS4 a*T0", &sv::cspec6, &sv::ispec6, false}};

// The number of a field's text, which must be one finite number and nothing
// else (rt::read_one_number: "1,5", "2*3", "5/", "50 um" are refused). False,
// and a message naming the field and what stays in force, when it is not.
bool number(const char* label, const std::string& text, double& v, std::string& message,
            const std::string& kept) {
  double x = 0.0;
  if (!rt::read_one_number(text, x)) {
    message = std::string(rt::trim(std::string_view(label).substr(1))) + ": \"" +
              std::string(rt::trim(text)) + "\" is not a number; " + std::string(rt::strip(kept)) +
              " is kept.";
    return false;
  }
  v = x;
  return true;
}

void build_calibration_form(int form) {
  sv::id_graincalib = form;
  sv::ixpos = 50;
  sv::iypos = 520;
  sv::spac = 33;
  kit::swgwin(50, 25, 800, 440);
  sv::i_image_cal1 = kit::wgdraw(form);
  kit::swgwin(50, 465, 200, 30);
  sv::i_displays6 = kit::wgpbut(form, "Cobalt Calibration");
  kit::swgcbk(sv::i_displays6, displayschematics4);
  for (int k = 0; k < 8; ++k) {
    const Field& fl = kFields[k];
    const int column = k / 4, row = k % 4;
    // The labels of Kappa, Delta and Epsilon in the palette colour, the
    // others white.
    if (k < 3) kit::swgclr(sv::rr, sv::gg, sv::bb, "LTEXT");
    else kit::swgclr(1.0, 1.0, 1.0, "LTEXT");
    kit::swgwin(sv::ixpos + 220 * column, sv::iypos + row * sv::spac, 200, 33);
    *fl.id = kit::wgltxt(form, fl.label, *fl.text, 51);
    if (fl.enter_calculates) kit::swgcbk(*fl.id, grain_calib_apply1);
  }
  const int buttons_y = sv::iypos + 4 * sv::spac + 10;
  kit::swgwin(sv::ixpos, buttons_y, 200, 33);
  sv::ion_calib1 = kit::wgpbut(form, "Calculate");
  kit::swgcbk(sv::ion_calib1, grain_calib_apply1);
  kit::swgwin(sv::ixpos + 220, buttons_y, 200, 33);
  sv::ion_calib2 = kit::wgpbut(form, "Calculate ");
  kit::swgcbk(sv::ion_calib2, grain_calib_apply2);
  for (const Field& fl : kFields) kit::swgtxt(*fl.id, *fl.text);
  kit::swgclr(sv::rr, sv::gg, sv::bb, "BACK");
  kit::swgwin(50, 700, 400, 40);
  kit::wgok(form);
}

}  // namespace

void tune_graincalib(int) {
  CalcDialog d;
  d.title = "Grain size calibration parameters";
  d.width = 900;
  d.height = 800;
  d.open_flag = &sv::i_fil_wind4;
  d.no_dataset = "Load dataset to access calculation box.";
  run_calc_dialog(d, build_calibration_form);
}

void grain_calib_apply1(int idd) {
  if (!calc_may_run()) return;
  // D0 and the GS4 fields as typed; checked before anything is kept.
  const std::string d0 = rt::cut(kit::gwgtxt(sv::ispec0), 20);
  const std::string t0 = rt::cut(kit::gwgtxt(sv::ispec5), 20);
  const std::string factor = rt::cut(kit::gwgtxt(sv::ikp), 20);
  const std::string expo = rt::cut(kit::gwgtxt(sv::inexp), 20);
  const std::string at0 = rt::cut(kit::gwgtxt(sv::ispec6), 20);
  double v0 = 0, v5 = 0, v6 = 0, vk = 0, vn = 0;
  // Each field with the text in force, shown again in a field refused.
  const struct {
    const char* label;
    const std::string& text;
    double& v;
    int id;
    const std::string& kept;
  } typed[] = {{" GS3 D0(um)", d0, v0, sv::ispec0, sv::cspec0},
               {" GS4 T0", t0, v5, sv::ispec5, sv::cspec5},
               {" GS4 a*T0", at0, v6, sv::ispec6, sv::cspec6},
               {" GS4 Factor", factor, vk, sv::ikp, sv::ckp},
               {" GS4 Exp", expo, vn, sv::inexp, sv::cnexp}};
  for (const auto& f : typed) {
    std::string message;
    if (!number(f.label, f.text, f.v, message, f.kept)) {
      kit::swgtxt(f.id, f.kept);
      message_box(message);
      return;
    }
  }
  sv::cspec0 = d0;
  // Kappa, Delta and Epsilon are fixed here: an edit is undone.
  kit::swgtxt(sv::ispec1, sv::cspec1);
  kit::swgtxt(sv::ispec2, sv::cspec2);
  kit::swgtxt(sv::ispec3, sv::cspec3);
  sv::cspec5 = t0;
  sv::ckp = factor;
  sv::cnexp = expo;
  sv::cspec6 = at0;
  sv::dspec0 = v0;
  sv::dspec5 = v5;
  sv::dspec6 = v6;
  sv::kp = vk;
  sv::nexp = vn;
  sv::gsmet = 3;
  doplot(idd);
}

void grain_calib_apply2(int idd) {
  if (!calc_may_run()) return;
  for (const Field& fl : kFields)
    if (fl.id != &sv::ispec0) kit::swgtxt(*fl.id, *fl.text);
  double v1 = sv::dspec1, v2 = sv::dspec2, v3 = sv::dspec3, v5 = sv::dspec5, v6 = sv::dspec6, vk = sv::kp,
         vn = sv::nexp;
  // The texts in force; one that does not read leaves every number as it is.
  const struct {
    const char* label;
    const std::string& text;
    double& v;
  } fields[] = {{" GS3 Kappa.", sv::cspec1, v1},  {" GS3 Delta", sv::cspec2, v2},
                {" GS3 Epsilon", sv::cspec3, v3}, {" GS4 T0", sv::cspec5, v5},
                {" GS4 a*T0", sv::cspec6, v6},    {" GS4 Factor", sv::ckp, vk},
                {" GS4 Exp", sv::cnexp, vn}};
  for (const auto& f : fields) {
    std::string message;
    if (!number(f.label, f.text, f.v, message, rt::shortest_text(f.v))) {
      message_box(message);
      return;
    }
  }
  sv::dspec1 = v1;
  sv::dspec2 = v2;
  sv::dspec3 = v3;
  sv::dspec5 = v5;
  sv::dspec6 = v6;
  sv::kp = vk;
  sv::nexp = vn;
  sv::gsmet = 4;
  doplot(idd);
}

}  // namespace brenok
