// Entry module of kolva_console: console start-up, then the main menu.
#include "console/module_select_menu.h"
#include "entries/module_select.h"
#include "entries/startup.h"

namespace module_select {

void runcalc1() {
  start_up("statuslog", true);
  main_menu();
}

}  // namespace module_select
