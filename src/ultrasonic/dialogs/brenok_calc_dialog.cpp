// The common frame of the ultrasonic window's calculation dialogs: guards,
// form, nested event loop, and the picture shown in a dialog's draw widget.
#include "ultrasonic/dialogs/brenok_calc_dialog.h"

#include "core/state_variables.h"
#include "kit/kit.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/dialogs/brenok_message_box.h"

namespace brenok {

namespace sv = state_variables;

bool run_calc_dialog(const CalcDialog& d, const std::function<void(int form)>& build) {
  if (busy() || d.open_flag == nullptr) return false;
  if (d.white_labels) kit::swgclr(1.0, 1.0, 1.0, "LTEXT");
  if (!dataset_usable()) {
    if (d.log_refusal) log_message("?? " + d.no_dataset);
    else message_box(d.no_dataset);
    return false;
  }
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  if (*d.open_flag == 1) {
    message_box(d.already_open);
    return false;
  }
  if (*d.open_flag != 0) return false;
  if (d.before_form) d.before_form();

  kit::swgtit(d.title);
  kit::swgwin(sv::ixlen(5), sv::iylen(5), d.width, d.height);
  if (d.close_as_ok) kit::swgopt("OK", "CLOSE");
  const int form = kit::wgini("FORM");
  if (d.horizontal_boxes) kit::swgtyp("HORI", "BOX");
  FlagGuard open(*d.open_flag);  // back to 0 however the loop is left
  if (build) build(form);
  kit::wgfin();
  return true;
}

bool calc_may_run() { return !busy() && dataset_usable(); }

void show_picture(int draw_widget, const std::string& file, int width, int height, bool clear) {
  kit::metafl("CONS");
  kit::setxid(draw_widget, "WIDGET");
  kit::disini();
  if (clear) kit::erase();
  kit::errmod("ALL", "OFF");
  kit::filbox(0, 0, width, height);
  kit::incfil(file);
  kit::disfin();
  kit::errmod("ALL", "OFF");
}

}  // namespace brenok
