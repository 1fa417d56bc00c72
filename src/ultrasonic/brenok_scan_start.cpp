// SUBMIT of the Setting window (see the header). Not built yet: tells the
// user so.
#include "ultrasonic/brenok_scan_start.h"

#include "shell/guibox_windows.h"

namespace brenok {

void scan_start(int idd) { guibox::function_not_available(idd); }

}  // namespace brenok
