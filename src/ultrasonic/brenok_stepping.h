// brenok: the two groups of step buttons of the ultrasonic window. The end
// group moves the end of the waveform range (wend, text cewn), which is also
// the current waveform wf; the start group moves its start (wstart, text
// cswn; wf1 for the redraw, scans and exports). The buttons read the numbers
// from their texts ("(1I5)"), not from the integers, and every press that
// passes its guard ends in a full redraw (analysis of the new current
// waveform). Nothing happens before a dataset is loaded (flag < 1).
#pragma once

namespace brenok {

// wf = wend, then redraw.
void gettowaveform2(int idd);
// Validates start and end (the start is pulled back from the last hfac + 1
// waveforms, the end from the last hfac; a start past the end takes the end
// along), sets wf1 and wf and redraws. Both numbers stay within 1 .. nwf,
// also for datasets shorter than 2 * hfac + 3 waveforms.
void gettowaveform1(int idd);

// End group ("L", " -1", " -10", " -100", "R", "+1", "+10", "+100"); all
// but "R" do nothing while a SUBMIT scan runs.
void adscal0_2_m1(int idd);
void adscal1_2_m1(int idd);
void adscal2_2_m1(int idd);
void adscal3_2_m1(int idd);
void adscal00_2_m1(int idd);
void adscal11_2_m1(int idd);
void adscal22_2_m1(int idd);
void adscal33_2_m1(int idd);
// Start group, same labels.
void adscal0_m1(int idd);
void adscal1_m1(int idd);
void adscal2_m1(int idd);
void adscal3_m1(int idd);
void adscal00_m1(int idd);
void adscal11_m1(int idd);
void adscal22_m1(int idd);
void adscal33_m1(int idd);

// Toggles the fit switch i_fit9 between 0 and 1 (other values stay) and
// redraws. An entry point only: no widget reaches it.
void set_fit_on(int idd);

}  // namespace brenok
