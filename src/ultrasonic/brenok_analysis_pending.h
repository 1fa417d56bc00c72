// brenok: the window procedures the analysis calls, counted so that tests can
// tell whether a preparation redrew: the redraw (brenok::doplot), and a
// stand-in, doing nothing yet, for the thickness-mode widgets of the Setting
// window.
#pragma once

namespace brenok {

// Redraws both draw areas (brenok::doplot) and counts the call.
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
