// brenok: the pre-scan of one file of a complete scan: the synchronisation
// threshold, five waveforms spread over the file with their test flags, and
// the first sections of the file's result and detail pages.
#pragma once

#include <array>
#include <string>

namespace brenok {

class RstPage;

// Appends p to the report page named page (nothing when the name is blank);
// a "?? " line names a page that cannot be written.
void append_report_page(const RstPage& p, const std::string& page, int idd);

// The five pre-scan waveforms wstart + i step (i = 1 .. 5), step =
// (nwf - wstart) / 6 in single precision to the nearest whole number, halves
// away from zero (18, 35, 52, 69, 86 for wstart 1 and nwf 100).
std::array<int, 5> prescan_waveforms(int nwf, int wstart);

// The pre-scan (idd: the calling widget, handed on). Needs the pages of file
// i_mm_mult_proc named and a dataset loaded; leaves wend (and wf) at the
// fifth pre-scan waveform.
void previsualisation_test(int idd);

}  // namespace brenok
