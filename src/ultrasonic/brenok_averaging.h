// brenok: waveform averaging of the interpolated spectra that the batch
// analysis writes into the block file fit_file(6): columns 2 and 3 of each
// waveform's block become their forward moving average over hfac
// consecutive waveforms, so that the spectral fits read averaged spectra.
#pragma once

namespace brenok {

// Rewrites the block file fit_file(6) for the waveforms wstart..wend in the
// layout it was read (rows "(F10.3,F10.3,F10.3,F10.3,F10.3)", two blank
// separator lines per block), with column c (waveform wstart + c - 1) of
// columns 2 and 3 replaced by the mean of the waveforms c .. c + hfac - 1
// that exist in the range (fewer near the end of the range). Row counts come
// from k_6 (cut to 500 rows, the extent of the work arrays fff, out11, out22,
// cro11, cro22, out111, out222; a longer block is still read to its end so
// the blocks after it stay in step). hfac < 1, wend < wstart, an empty name
// or a missing file change nothing. Tests stop_status before each waveform
// read: STOP leaves the file unchanged. Afterwards wf = wend. Entry point of
// the window module; no menu calls it.
void waveform_averaging();

}  // namespace brenok
