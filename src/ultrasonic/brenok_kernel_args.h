// The parameter structs of the signal-chain kernels (gates, delay by
// cross-correlation) filled from the window state, so that the single
// analysis and the scan pass the same state to the same fields.
#pragma once

#include "core/array.h"
#include "measurement/zupelbox_gates.h"
#include "measurement/zupelbox_xcorr.h"

namespace brenok {

// Row wf of `wave` (one of the current set's waveform arrays) with the
// current set's t, twi, thick and sc, the gate width, first echo and material.
zupelbox::GateWaveform gate_waveform(const rt::RowArray2<double>& wave, int wf);
// Row `row` of the reference set (wave1r, tr, twir, scr) with the current
// set's thickness, as the reference gates are placed.
zupelbox::GateWaveform reference_gate_waveform(int row);
// lame, dens and del of the state.
zupelbox::GateMaterial gate_material();

// The filtered waveforms of both sets, their times and thicknesses, and the
// first reference row wfr.
zupelbox::DelayRows delay_rows();
// The correlation settings of the state for waveform wf with the gates lb,
// rb and rave reference rows.
zupelbox::XcorrSettings xcorr_settings(int wf, const rt::Array1<double>& lb, const rt::Array1<double>& rb,
                                       int rave);
// The state's result arrays of the correlation (hcut_2 and fmax_t2 per waveform).
zupelbox::XcorrResults xcorr_results();

}  // namespace brenok
