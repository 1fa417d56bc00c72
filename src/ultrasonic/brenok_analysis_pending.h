// brenok: stand-ins for the window procedures the analysis calls but that are
// built elsewhere (the redraw, the refresh of the message-log table, the
// thickness-mode widgets). Each does nothing here; a test may count the calls.
// Pending as well: zupelbox::rounding (not needed by the analysis itself).
#pragma once

#include <string_view>

namespace brenok {

// Stands for brenok::log_append: appends one line to the message log
// c_logfile3 (created when missing); nothing when no log is named.
void analysis_pending_log_append(std::string_view line);

// Stands for brenok::doplot (redraw of both draw areas).
void analysis_pending_doplot(int idd);
// Stands for brenok::feed_live3 (refresh of the log table after an append).
void analysis_pending_feed_live3(int idd);
// Stands for the widget side of the dilatometer fallback: select "Thickness
// auto" in the thickness-mode list and hide row 17 of the advanced table.
void analysis_pending_show_thickness_auto();

// Number of calls of each stand-in since the start (tests read them).
struct AnalysisPendingCalls {
  int doplot = 0, feed_live3 = 0, thickness_auto = 0;
};
AnalysisPendingCalls& analysis_pending_calls();

}  // namespace brenok
