// The complete scan (see the header). Not built yet: tells the user so.
#include "ultrasonic/brenok_complete_scan.h"

#include "shell/guibox_windows.h"

namespace brenok {

void complete_scan_launch(int idd) { guibox::function_not_available(idd); }

}  // namespace brenok
