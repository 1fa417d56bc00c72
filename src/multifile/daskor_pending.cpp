// Stand-ins of the panel procedures not built yet (see daskor_pending.h).
#include "multifile/daskor_pending.h"

#include "multifile/daskor_run.h"
#include "shell/guibox_windows.h"

namespace daskor {

namespace {
void not_available(int idd) { guibox::function_not_available(idd); }
}  // namespace

void data_display(int idd) { not_available(idd); }

}  // namespace daskor
