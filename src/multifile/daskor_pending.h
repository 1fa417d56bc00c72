// Procedures of the multi-file window's panel that this build does not offer
// yet. Each keeps the name and argument of the procedure it holds the place
// of, so that the panel binds its controls now; building one removes it here
// and in daskor_pending.cpp.
#pragma once

#include "multifile/daskor_graphs.h"

namespace daskor {

// Exports: the twenty export buttons of the button columns answer "not
// available".
void exp_ope_m3(int idd), exp2_ope_m3(int idd), exp3_ope_m3(int idd), exp4_ope_m3(int idd);
void smooth_m3(int idd), smooth2_m3(int idd), smooth3_m3(int idd), smooth4_m3(int idd);
void inter_m3(int idd), inter2_m3(int idd), inter3_m3(int idd), inter4_m3(int idd);
void stats_m3(int idd), stats2_m3(int idd), stats3_m3(int idd), stats4_m3(int idd);
void exclu_m3(int idd), exclu2_m3(int idd), exclu3_m3(int idd), exclu4_m3(int idd);

}  // namespace daskor
