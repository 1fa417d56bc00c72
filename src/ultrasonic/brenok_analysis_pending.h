// brenok: the window procedures the analysis calls, counted so that tests can
// tell whether a preparation redrew: the redraw (brenok::doplot), and the
// thickness-mode widgets of the Setting window.
#pragma once

namespace brenok {

// Redraws both draw areas (brenok::doplot) and counts the call.
void analysis_pending_doplot(int idd);
// The widget side of the dilatometer fallback: while the Setting window is
// open, selects "Thickness auto" in the thickness-source list and hides row
// 17 (sample width) of table 1.
void analysis_pending_show_thickness_auto();

// Number of calls of each since the start (tests read them).
struct AnalysisPendingCalls {
  int doplot = 0, thickness_auto = 0;
};
AnalysisPendingCalls& analysis_pending_calls();

}  // namespace brenok
