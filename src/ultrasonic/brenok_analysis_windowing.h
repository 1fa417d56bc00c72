// brenok: preparation of a loaded dataset for analysis. After every load and
// every change of the settings the gate-spectrum work arrays are sized to the
// gate length, every waveform gets its specimen thickness, the reference
// waveform is synchronised, freed of its bang and filtered (reference
// method), the echo-analysis output names are derived, and the results and
// quality flags of the previous analysis are cleared. No waveform is analysed
// here.
#pragma once

namespace brenok {

// Prepares the loaded dataset (state record) and redraws unless a complete
// scan runs (i_deep_scan_running) or the synchronisation search has run
// (optim_test). Does nothing while flag <= 0. Sets n3 = lround(sr * ws) and
// renews fa, amprat, att (n3), att2 (nwf, n3/2 + 1), out1, out2 (n3/2 + 1);
// per-waveform results go to 0 and the eight quality flags to 2
// (not evaluated). idd is passed on to the redraw.
void readfiles(int idd);

// Thickness of every waveform (thick, m); with the dilatometer mode (is = 2)
// and no dilatation in the simulator file, falls back to the computed
// thickness for good (is = 1) and logs "?? Dilation data not found in
// Gleeble file."; in the reference method (imet = 2) synchronises, frees of
// the bang and filters reference waveform wfr (wave2r, wave1r, fr, fftwavr,
// fftwav2r, fact_hpfilr); derives the output names in fname.
void windowing(int idd);

}  // namespace brenok
