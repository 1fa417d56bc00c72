// brenok: procedures of the ultrasonic window that the window body and the
// loading already call but that later work fills in. Each stand-in takes the
// callback's widget identifier and, unless noted, does nothing.
#pragma once

namespace brenok {

// Light view preparation after a load (parameters, reference, waveforms, redraw).
void readwindowing_light(int idd);
// Settings read-back of the Setting window.
void readwindowing(int idd);
// GET VALUE: read a value off a graph.
void doplot_1(int idd);
// Synchronisation optimum: takes the manual threshold (nlevel =
// d_sync_auto_val) and sets optim_test = mm_scan = 1.
void optim_sync_level(int idd);

// Step buttons: start group (first shown waveform wstart) and end group
// (last shown waveform wend); "L" / "R" go to the ends of the range.
void adscal0_m1(int idd);
void adscal1_m1(int idd);
void adscal2_m1(int idd);
void adscal3_m1(int idd);
void adscal00_m1(int idd);
void adscal11_m1(int idd);
void adscal22_m1(int idd);
void adscal33_m1(int idd);
void adscal0_2_m1(int idd);
void adscal1_2_m1(int idd);
void adscal2_2_m1(int idd);
void adscal3_2_m1(int idd);
void adscal00_2_m1(int idd);
void adscal11_2_m1(int idd);
void adscal22_2_m1(int idd);
void adscal33_2_m1(int idd);

// View scales and graph lists.
void zoom_waveforml(int idd);
void zoom_waveform(int idd);
void zoom_waveform2(int idd);
void zoom_spectrum(int idd);
void sub_rescale(int idd);
void change_graph(int idd);
void change_graph2(int idd);

}  // namespace brenok
