// The window procedures the analysis calls (see the header).
#include "ultrasonic/brenok_analysis_pending.h"

#include "core/state_variables.h"
#include "kit/kit.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/brenok_setting_window.h"

namespace brenok {

// The counters are created on the first call and shared through the reference, so a caller can
// also reset them.
AnalysisPendingCalls& analysis_pending_calls() {
  static AnalysisPendingCalls calls;
  return calls;
}

void analysis_pending_doplot(int idd) {
  ++analysis_pending_calls().doplot;
  doplot(idd);
}
void analysis_pending_show_thickness_auto() {
  ++analysis_pending_calls().thickness_auto;
  // The call is counted even when the window is closed and no widget is touched.
  if (state_variables::windows_option_criteria != 1) return;
  kit::swglis(state_variables::id_dil, 1);
  hide_setting_row(1, 17);
}

}  // namespace brenok
