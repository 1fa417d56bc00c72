// Stand-ins of the panel procedures not built yet (see daskor_pending.h).
#include "multifile/daskor_pending.h"

#include "multifile/daskor_run.h"
#include "shell/guibox_windows.h"

namespace daskor {

namespace {
void not_available(int idd) { guibox::function_not_available(idd); }
}  // namespace

void exp_ope_m3(int idd) { not_available(idd); }
void exp2_ope_m3(int idd) { not_available(idd); }
void exp3_ope_m3(int idd) { not_available(idd); }
void exp4_ope_m3(int idd) { not_available(idd); }
void smooth_m3(int idd) { not_available(idd); }
void smooth2_m3(int idd) { not_available(idd); }
void smooth3_m3(int idd) { not_available(idd); }
void smooth4_m3(int idd) { not_available(idd); }
void inter_m3(int idd) { not_available(idd); }
void inter2_m3(int idd) { not_available(idd); }
void inter3_m3(int idd) { not_available(idd); }
void inter4_m3(int idd) { not_available(idd); }
void stats_m3(int idd) { not_available(idd); }
void stats2_m3(int idd) { not_available(idd); }
void stats3_m3(int idd) { not_available(idd); }
void stats4_m3(int idd) { not_available(idd); }
void exclu_m3(int idd) { not_available(idd); }
void exclu2_m3(int idd) { not_available(idd); }
void exclu3_m3(int idd) { not_available(idd); }
void exclu4_m3(int idd) { not_available(idd); }

}  // namespace daskor
