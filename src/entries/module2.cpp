// Entry module of kolva_brenok: start-up, then the ultrasonic analysis window.
#include "entries/module_select.h"
#include "entries/startup.h"
#include "shell/guibox_windows.h"
#include "ultrasonic/brenok_menus.h"

namespace module_select {

void runcalc1() {
  require_display();
  start_up("rootLog", true);
  guibox::register_brenok(brenok::window_parts());
  guibox::switchmodule2(0);
}

}  // namespace module_select
