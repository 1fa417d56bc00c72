// brenok: waveform averaging of the interpolated spectra that the batch
// analysis writes into the block file fit_file(6): columns 2 and 3 of each
// waveform's block become their forward moving average over hfac
// consecutive waveforms, so that the spectral fits read averaged spectra.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace brenok {

// The block file's text (named name) as waveform_averaging reads it: for
// each block b, rows[b] rows, the first kept of them read
// "(F10.3,F10.3,F10.3,F10.3,F10.3)" into blocks[b] (values as read, NaN
// included), the others passed over, then two separator lines. "" when
// every row is there and reads, each finite number within the F10.3 field
// the file is written back in; else the message naming the file, the line,
// the row and the block, blocks as they were.
std::string spectrum_blocks_text(std::string_view text, std::string_view name, const std::vector<int>& rows, int kept,
                                 std::vector<std::vector<std::array<double, 5>>>& blocks);

// Rewrites the block file fit_file(6) for the waveforms wstart..wend in the
// layout it was read (rows "(F10.3,F10.3,F10.3,F10.3,F10.3)", two blank
// separator lines per block), with column c (waveform wstart + c - 1) of
// columns 2 and 3 replaced by the mean of the waveforms c .. c + hfac - 1
// that exist in the range (fewer near the end of the range). Row counts come
// from k_6 (cut to 500 rows, the extent of the work arrays fff, out11, out22,
// cro11, cro22, out111, out222; a longer block is still read to its end so
// the blocks after it stay in step). hfac < 1, wend < wstart, an empty name,
// a missing file or a block row that is missing or does not read (a "?? "
// line in the log) change nothing. Tests stop_status before each waveform
// read: STOP leaves the file unchanged. Afterwards wf = wend. Entry point of
// the window module; no menu calls it.
void waveform_averaging();

}  // namespace brenok
