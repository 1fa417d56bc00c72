// Stand-ins of the panel procedures not built yet (see daskor_pending.h).
#include "multifile/daskor_pending.h"

#include "multifile/daskor_run.h"
#include "shell/guibox_windows.h"

namespace daskor {

namespace {
void not_available(int idd) { guibox::function_not_available(idd); }
void nothing(int) {}
}  // namespace

void maingui3_1(int idd) { not_available(idd); }

void savefile_m3(int idd) { not_available(idd); }
void data_display(int idd) { not_available(idd); }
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

void apply_method(int idd) { nothing(idd); }
void doplot3(int idd) { nothing(idd); }
void doplot3_1(int idd) { nothing(idd); }
void doplot3_2(int idd) { nothing(idd); }
void doplot3_3(int idd) { nothing(idd); }
void doplot3_4(int idd) { nothing(idd); }
void zoom_1(int idd) { nothing(idd); }
void zoom_2(int idd) { nothing(idd); }
void zoom_3(int idd) { nothing(idd); }
void zoom_4(int idd) { nothing(idd); }
void zoom_1_u(int idd) { nothing(idd); }
void zoom_2_u(int idd) { nothing(idd); }
void zoom_3_u(int idd) { nothing(idd); }
void zoom_4_u(int idd) { nothing(idd); }
void blow1(int idd) { nothing(idd); }
void blow2(int idd) { nothing(idd); }
void blow3(int idd) { nothing(idd); }
void blow4(int idd) { nothing(idd); }
void unblow(int idd) { nothing(idd); }
void adscal0(int idd) { nothing(idd); }
void adscal1(int idd) { nothing(idd); }
void adscal2(int idd) { nothing(idd); }
void adscal3(int idd) { nothing(idd); }
void adscal00(int idd) { nothing(idd); }
void adscal11(int idd) { nothing(idd); }
void adscal22(int idd) { nothing(idd); }
void adscal33(int idd) { nothing(idd); }
void adscal0_2(int idd) { nothing(idd); }
void adscal1_2(int idd) { nothing(idd); }
void adscal2_2(int idd) { nothing(idd); }
void adscal3_2(int idd) { nothing(idd); }
void adscal00_2(int idd) { nothing(idd); }
void adscal11_2(int idd) { nothing(idd); }
void adscal22_2(int idd) { nothing(idd); }
void adscal33_2(int idd) { nothing(idd); }
void tune_round(int idd) { nothing(idd); }

void attribut_fit(int model) { nothing(model); }
void fitdisplaya(int idd) { nothing(idd); }
void fitdisplayb(int idd) { nothing(idd); }
void fitdisplayc(int idd) { nothing(idd); }
void fitdisplayd(int idd) { nothing(idd); }

// A menu callback: the shell registers it without the panel's run test.
void maskshowfile(int idd) {
  if (busy()) return;
  not_available(idd);
}

}  // namespace daskor
