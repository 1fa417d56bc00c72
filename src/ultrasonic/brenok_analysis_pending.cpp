// Stand-ins of the window procedures the analysis calls (see the header).
#include "ultrasonic/brenok_analysis_pending.h"

#include <string>

#include "core/files.h"
#include "core/state_variables.h"
#include "core/text.h"

namespace brenok {

AnalysisPendingCalls& analysis_pending_calls() {
  static AnalysisPendingCalls calls;
  return calls;
}

void analysis_pending_log_append(std::string_view line) {
  const std::string_view name = rt::trim(state_variables::c_logfile3);
  if (name.empty()) return;
  if (!rt::write_file(std::string(name), std::string(line) + "\n", true)) return;  // the log is best effort
}

void analysis_pending_doplot(int) { ++analysis_pending_calls().doplot; }
void analysis_pending_feed_live3(int) { ++analysis_pending_calls().feed_live3; }
void analysis_pending_show_thickness_auto() { ++analysis_pending_calls().thickness_auto; }

}  // namespace brenok
