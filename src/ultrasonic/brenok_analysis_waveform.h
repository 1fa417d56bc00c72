// brenok: complete analysis of the current waveform wf of the loaded dataset:
// bang removal and band filter, noise, echo gates, echo decay fit, delay by
// cross-correlation, signal-to-noise ratio and saturation, spectral fits,
// the two quality criteria, velocity, attenuation and grain size, and the
// status dump ./bin/tmp/status_file.txt. Works on the global state record;
// gnuplot runs the two fit scripts.
#pragma once

#include "core/array.h"

namespace brenok {

// Analyses waveform wf (after the index guard: wf above nwf becomes nwf - 2,
// wfr above nwfr becomes nwfr - 2; both at least 1). Results go to element wf
// of the per-waveform arrays and to the current-waveform arrays; a saturated
// gate sets mean_noise(wf) to 0.
void ana_waveform(int idd = 0);

// Work arrays the kernels fill keep their extent from one analysis to the
// next; these create them (zero-filled) when missing or too short.
void ensure(rt::Array1<double>& a, long n);
void ensure(rt::Array2<double>& a, long n1, long n2);

// Gate g of a sample at time tm: lb < tm <= rb.
inline bool in_gate(double tm, double lb, double rb) { return lb < tm && tm <= rb; }

// True when row row of wave holds, among samples 3 .. n, a run of three
// consecutive samples whose absolute values (single precision) are equal and
// above 1 V, with sample i of the run inside one of the gates
// [lb(g), rb(g)] for g in g_first .. g_last (time from row row of twi).
bool saturated(const rt::RowArray2<double>& wave, const rt::RowArray2<double>& twi, int row, int n,
               const rt::Array1<double>& lb, const rt::Array1<double>& rb, int g_first, int g_last);

// The saturation check of the analysis, by calculation mode (state record).
bool saturation_found();
// The same for waveform wf with the gates lb, rb (1:2).
bool saturation_found(int wf, const rt::Array1<double>& lb, const rt::Array1<double>& rb);

// Signal-to-noise criterion of waveform wf: 1 when ratio < threshold or
// fmax < hcut, 0 when both hold, unchanged otherwise (not-a-number values).
double criterion_lnoi(double ratio, double threshold, double fmax, double hcut, double previous);

// Fit-error criterion: E = |bp_err / bp| * 100 and T = d_th_err, both single
// precision; 1 if E > T, 0 if E <= T, unchanged when E is not a number.
double criterion_fit(double bp_err, double bp, double d_th_err, double previous);

}  // namespace brenok
