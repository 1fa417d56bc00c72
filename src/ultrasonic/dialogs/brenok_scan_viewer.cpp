/*
 * Derives two image names from one table path and draws the images side by side in a window. The
 * window builder leaves the draw area identifiers in the shared state, where the button callback
 * finds them, so the areas must be created before any drawing.
 */
#include "ultrasonic/dialogs/brenok_scan_viewer.h"

#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "services/strings_edit.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/dialogs/brenok_calc_dialog.h"

namespace brenok {

namespace sv = state_variables;

void result_image_names(std::string_view table, std::string& image, std::string& image_conf) {
  std::string base(table);
  // The extension goes before the suffixes are added: "scan1.txt" gives "scan1.png" and
  // "scan1_CONF.png".
  strings::delall(base, ".txt");
  image = rt::cut(fmtl("(A,'.png')", rt::trim(base)), 255);
  image_conf = rt::cut(fmtl("(A,'_CONF.png')", rt::trim(base)), 255);
}

void show_result_scan(int idd) {
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::swgtit("Multiple scan results");
  kit::swgwin(sv::ixlen(10), sv::iylen(10), 1450, 880);
  sv::i_result_scan = kit::wgini("FORM");
  const int form = sv::i_result_scan;
  // Each swgwin places the widget created next, so the pairs must stay together.
  kit::swgwin(5, 5, 130, 40);
  sv::id_i_result_scan = kit::wgok(form);
  kit::swgwin(135, 5, 130, 40);
  sv::id_i_result_show = kit::wgpbut(form, "SHOW GRAPH");
  kit::swgcbk(sv::id_i_result_show, display_result);
  kit::swgwin(5, 50, 700, 700);
  sv::i_image_result = kit::wgdraw(form);
  kit::swgwin(705, 50, 700, 700);
  sv::i_image_result2 = kit::wgdraw(form);
  // This must come before wgfin, which returns only once the window is closed.
  if (sv::ope_system == 1) display_result(idd);
  kit::wgfin();
}

void display_result(int) {
  // Names are derived again at each call, so a changed table path shows at the next press.
  result_image_names(sv::outputfname_deep, sv::c_outputfname_deep, sv::c_outputfname_deep2);
  // Each area cleared, then its image in the box at the top left corner (a
  // box under 100 page units stands for the whole area); kit messages off.
  show_picture(sv::i_image_result, std::string(rt::trim(sv::c_outputfname_deep)), 1, 1, true);
  show_picture(sv::i_image_result2, std::string(rt::trim(sv::c_outputfname_deep2)), 1, 1, true);
}

}  // namespace brenok
