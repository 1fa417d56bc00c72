// brenok: the view scales and the two graph lists of the ultrasonic window.
// Each scale callback reads its widget, corrects crossed bounds and redraws;
// the waveform-view scales and "ZOOM GRAPH (%)" redraw without a new
// analysis (co2 = 2). Scales do nothing before a dataset is loaded.
#pragma once

namespace brenok {

// "Waveform X min" into lb_of; a bound at or above rb_of raises rb_of by
// 0.5 us (up to 40) or else lowers lb_of by 0.5.
void zoom_waveforml(int idd);
// "Waveform X max" into rb_of; a bound at or below lb_of lowers lb_of by
// 0.5 us (down to -1) or else raises rb_of by 0.5.
void zoom_waveform(int idd);
// The body of zoom_waveform without the loaded-dataset test (run by the view
// preparations after they set rb_of).
void zoom_waveform_body(int idd);
// "Waveform  Y scale" into rb_of2; lb_of2 = 20 / rb_of2.
void zoom_waveform2(int idd);
// The four spectrum scales; X max follows X min + 1 MHz when they cross.
// Redraws with a new analysis, so not while a run is in progress.
void zoom_spectrum(int idd);
// "ZOOM GRAPH (%)" into d_rescale and d_rescale2.
void sub_rescale(int idd);
// The left (upper area) and right (lower area) graph lists: the choice is
// stored always, and redrawn with a new analysis when a dataset is loaded
// and no scan or run is in progress.
void change_graph(int idd);
void change_graph2(int idd);

}  // namespace brenok
