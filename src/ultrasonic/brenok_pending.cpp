// Stand-ins of the ultrasonic window and the menu functions this build does
// not offer yet (each tells the user so).
#include "ultrasonic/brenok_pending.h"

#include "core/state_variables.h"
#include "shell/guibox_windows.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_menus.h"

namespace brenok {

namespace sv = state_variables;

void doplot_1(int) {}


}  // namespace brenok
