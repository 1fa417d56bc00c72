// brenok: the reference gain and the attenuation law of a single scan. The
// gain gain_b (dB/mm/MHz3) makes the b parameter of the reference waveform
// equal to the b that the grain-size law expects for the reference grain size
// dspec0 (um) at the reference temperature t_ref (C); the corrected b values
// bp_c and the grain sizes gs_m1, gs_m1_c (um) follow from it by the
// calibration law gsmet.
#pragma once

namespace brenok {

// Analyses the reference waveform wf_ref with the gain at 0 (test_dum = 1
// meanwhile), sets gain_b1 by law 2, 3 or 11 (another law keeps the previous
// gain_b1) and gain_b = gain_b1 - bp(wf_ref) when ref_null = 1 (else 0);
// restores wf. Logs ">> Reference gain =  " F7.3 " x1e-4 dB/mm/MHz^3" and a
// line saying what it is made of (the law's b for dspec0 at t_ref less the
// analysed waveform's b) in calculation mode 2 when the gain changed (single
// precision) and no SUBMIT scan runs; redraws unless a SUBMIT scan runs.
void attenuation_gain(int idd);

// Expected b (dB/mm/MHz3) of the reference state by law gsmet for grain size
// d (um) and temperature t0 (C), both taken in single precision; previous
// for a law other than 2, 3 and 11.
double expected_reference_b(int gsmet, double d, double t0, double previous);

// Corrected b over the range wstart .. wend: bp_c = bp + gain_b
// (gain_correct_on = 0), or bp_c = bp with the mean b_ref of the three b
// values after ti_ref (gain_correct_on = 1; not-a-number values set both to 0
// and reject the fit).
void correct_attenuation_parameter(int idd);

// Grain sizes gs_m1 (from bp) and gs_m1_c (from bp_c) with the calibration
// flag fl_cri_cal, by the law gsmet (1, 2, 3, 4, 9, 10, 11), over the range.
void get_attenuation_parameter(int idd);

}  // namespace brenok
