// Entry module of kolva_daskor: start-up, then the multi-file analysis window.
#include "entries/module_select.h"
#include "entries/startup.h"
#include "multifile/daskor_menus.h"
#include "shell/guibox_windows.h"

namespace module_select {

void runcalc1() {
  require_display();
  start_up("statuslog", false);
  guibox::register_daskor(daskor::window_parts());
  guibox::switchmodule1(0);
}

}  // namespace module_select
