// brenok: the complete scan. deepscan drives it over every file chosen at
// File > Open (session folder, page index, load, per-file scan, gain
// sections, summary page, PDF); goto_deepscan scans one loaded file over its
// echoes, windows and frequency steps (see brenok_scan_steps.h), grades and
// exports every step, writes the file's report sections and its grain-size
// table (brenok_gs_table.h). Both keep the window live (kit::poll) and obey
// STOP within one step.
#pragma once

namespace brenok {

// The driver, run by the "Complete" branch of SUBMIT once the report project
// is prepared. idd is passed on.
void deepscan(int idd);
// The scan of the loaded file i_mm_mult_proc. On return stop_status tells
// whether STOP ended it.
void goto_deepscan(int idd);

// Wall-clock seconds spent by the last complete scan: in the analysis chain
// of the steps (readfiles, attenuation_gain, batch_calc2_m1) and the return
// to the first waveform, in the loads (maingui, find_ref), in the pre-scans
// (threshold search included), in the figures (the gnuplot scripts with the
// pages and tables they belong to), in the PDF build, and in total.
struct ScanTiming {
  double chain = 0, load = 0, prescan = 0, figures = 0, pdf = 0, total = 0;
};
const ScanTiming& last_scan_timing();

}  // namespace brenok
