// The window procedures the analysis calls (see the header).
#include "ultrasonic/brenok_analysis_pending.h"

#include "ultrasonic/brenok_redraw.h"

namespace brenok {

AnalysisPendingCalls& analysis_pending_calls() {
  static AnalysisPendingCalls calls;
  return calls;
}

void analysis_pending_doplot(int idd) {
  ++analysis_pending_calls().doplot;
  doplot(idd);
}
void analysis_pending_show_thickness_auto() { ++analysis_pending_calls().thickness_auto; }

}  // namespace brenok
