// The view scales and graph lists of the ultrasonic window.
#include "ultrasonic/brenok_scales.h"

#include <algorithm>

#include "core/state_variables.h"
#include "kit/kit.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_redraw.h"

namespace brenok {

namespace sv = state_variables;

namespace {

void view_only_redraw(int idd) {
  sv::co2 = 2;
  doplot(idd);
}

}  // namespace

void zoom_waveforml(int idd) {
  if (sv::flag < 1) return;
  sv::lb_of = kit::gwgscl(sv::i_lb_of);
  // X min moved to or past X max: X max goes 0.5 us beyond it (up to 40 us,
  // X min then 0.5 us below), so that the axis never runs backwards.
  if (sv::lb_of >= sv::rb_of) {
    sv::rb_of = std::min(sv::lb_of + 0.5, 40.0);
    sv::lb_of = std::min(sv::lb_of, sv::rb_of - 0.5);
    kit::swgscl(sv::i_rb_of, sv::rb_of);
    kit::swgscl(sv::i_lb_of, sv::lb_of);
  }
  view_only_redraw(idd);
}

void zoom_waveform_body(int idd) {
  sv::rb_of = kit::gwgscl(sv::i_rb_of);
  // X max moved to or below X min: X min goes 0.5 us below it (down to
  // -1 us, X max then 0.5 us above).
  if (sv::lb_of >= sv::rb_of) {
    sv::lb_of = std::max(sv::rb_of - 0.5, -1.0);
    sv::rb_of = std::max(sv::rb_of, sv::lb_of + 0.5);
    kit::swgscl(sv::i_lb_of, sv::lb_of);
    kit::swgscl(sv::i_rb_of, sv::rb_of);
  }
  view_only_redraw(idd);
}

void zoom_waveform(int idd) {
  if (sv::flag < 1) return;
  zoom_waveform_body(idd);
}

void zoom_waveform2(int idd) {
  if (sv::flag < 1) return;
  sv::rb_of2 = kit::gwgscl(sv::i_rb_of2);
  sv::lb_of2 = 20.0 / sv::rb_of2;
  view_only_redraw(idd);
}

void zoom_spectrum(int idd) {
  if (sv::flag < 1) return;
  sv::d_zospec = kit::gwgscl(sv::i_zospec);
  sv::d_zospecl = kit::gwgscl(sv::i_zospecl);
  sv::d_zospecy = kit::gwgscl(sv::i_zospecy);
  sv::d_zospeca = kit::gwgscl(sv::i_zospeca);
  if (sv::d_zospecl >= sv::d_zospec) {
    sv::d_zospec = sv::d_zospecl + 1.0;
    kit::swgscl(sv::i_zospec, sv::d_zospec);
  }
  // A run holds wf and the analysis arrays: the new bounds wait for the
  // next redraw.
  if (busy()) return;
  doplot(idd);
}

void sub_rescale(int idd) {
  if (sv::flag < 1) return;
  sv::d_rescale = kit::gwgscl(sv::i_rescale);
  sv::d_rescale2 = sv::d_rescale;
  view_only_redraw(idd);
}

void change_graph(int idd) {
  sv::i_choose_graph = kit::gwglis(sv::id_choose_graph);
  if (sv::flag >= 1 && sv::submit_clicked == 0 && !busy()) doplot(idd);
}

void change_graph2(int idd) {
  sv::i_choose_graph2 = kit::gwglis(sv::id_choose_graph2);
  if (sv::flag >= 1 && sv::submit_clicked == 0 && !busy()) doplot(idd);
}

}  // namespace brenok
