// brenok: SUBMIT of the Setting window: reads the settings back and runs the
// scan the scan-type list chooses ("Single" or "Complete").
#pragma once

#include <functional>
#include <string>

namespace brenok {

// Does nothing without a usable dataset (flag < 1 or a load that stopped
// half way) or while a SUBMIT scan runs (submit_clicked != 0). While another
// run is in progress (a read-back, load or search) the press is not taken
// and the status line and a "$$ " log line say so. Otherwise runs the
// settings read-back, then by i_scan_calc: 1, the single scan of the loaded dataset (reference gain,
// analysis chain, grading and scan-mode export into the result arrays of
// row 1, then a ">> Scan summary " line with the rejected and accepted
// counts and the seconds taken, from rt::tick_count); 2, the complete-scan
// launch; another value, nothing more. submit_clicked is 1 while the single
// scan runs and 0 when it returns. idd is passed on and not used otherwise.
void scan_start(int idd);

// The procedures SUBMIT runs, each taking idd. They start as the window's
// own (readwindowing, attenuation_gain, batch_calc2_m1, gives_grades2,
// savefile, complete_scan_launch); every computed step of a complete scan
// runs the same reference gain, batch, grading and export. Tests replace
// them to watch the order of the steps, and restore them with
// reset_scan_steps.
struct ScanSteps {
  std::function<void(int)> readback, reference_gain, single_batch, grading, export_results, complete;
};
ScanSteps& scan_steps();
void reset_scan_steps();

// The summary line of a single scan (without its line end): rejected and
// accepted counts as I5, the seconds as F8.3, ended by a carriage return.
std::string scan_summary_line(int rejected, int accepted, double seconds);

}  // namespace brenok
