// Stand-ins of the ultrasonic window and the menu functions this build does
// not offer yet (each tells the user so).
#include "ultrasonic/brenok_pending.h"

#include "core/state_variables.h"
#include "shell/guibox_windows.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_menus.h"

namespace brenok {

namespace sv = state_variables;

void readwindowing(int) {}

void optim_sync_level(int) {
  sv::optim_test = 1;
  sv::mm_scan = 1;
  sv::nlevel = sv::d_sync_auto_val;
}

// Process > Setting tells the user the window is not there yet; the loads
// open it silently (nothing to show).
void windowing_option(int idd) {
  if (busy()) return;
  if (idd != 0 && idd == sv::i_batch1) guibox::function_not_available(idd);
}

void exp_attenuation(int id) { guibox::function_not_available(id); }

void displayschematics1(int) {}
void displayschematics2(int) {}
void displayschematics3a(int) {}
void displayschematics3b(int) {}
void displayschematics3c(int) {}

}  // namespace brenok
