// brenok: stand-ins for the window procedures the analysis calls but that are
// built elsewhere (the redraw and the thickness-mode widgets). Each does nothing here; a test may count the
// calls. Pending as well: zupelbox::rounding (not needed by the analysis itself).
#pragma once

namespace brenok {

// Stands for brenok::doplot (redraw of both draw areas).
void analysis_pending_doplot(int idd);
// Stands for the widget side of the dilatometer fallback: select "Thickness
// auto" in the thickness-mode list and hide row 17 of the advanced table.
void analysis_pending_show_thickness_auto();

// Number of calls of each stand-in since the start (tests read them).
struct AnalysisPendingCalls {
  int doplot = 0, thickness_auto = 0;
};
AnalysisPendingCalls& analysis_pending_calls();

}  // namespace brenok
