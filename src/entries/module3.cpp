// Entry module of kolva_console: console start-up, then the main menu.
#include "entries/module_select.h"
#include "entries/startup.h"

namespace module_select {

void runcalc1() { start_up("statuslog", true); }

}  // namespace module_select
