// The schematic pictures of the calculation dialogs.
#include "ultrasonic/dialogs/brenok_schematics.h"

#include "core/state_variables.h"
#include "ultrasonic/dialogs/brenok_calc_dialog.h"

namespace brenok {

namespace sv = state_variables;

namespace {
// The image box is 1 % of the screen, under the size a picture needs, so
// the picture fills the whole draw area.
void draw_schematic(int area, const char* file) {
  if (area == 0) return;
  show_picture(area, file, sv::ixlen(1), sv::iylen(1), false);
}
}  // namespace

void displayschematics1(int) { draw_schematic(sv::i_image_dilato, "./lib/FractTransDilato.png"); }
void displayschematics2(int) { draw_schematic(sv::i_image_velocity, "./lib/FractTransVelocity.png"); }
void displayschematics3a(int) { draw_schematic(sv::i_image_rec, "./lib/FractTransRex1.png"); }
void displayschematics3b(int) { draw_schematic(sv::i_image_rec, "./lib/FractTransRex2.png"); }
void displayschematics3c(int) { draw_schematic(sv::i_image_rec, "./lib/FractTransRex3.png"); }
void displayschematics4(int) { draw_schematic(sv::i_image_cal1, "./lib/GrainSize_coblat.png"); }

}  // namespace brenok
