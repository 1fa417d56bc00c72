// Figures of the scan report that start from a table written here: the
// histogram of the synchronisation noise ratio, the reference waveform with
// its section of the file's result page, and the raw current waveform.
// Tables go under reporting/source/content/, images under
// reporting/source/content/images/. Each procedure takes the identifier
// passed down from SUBMIT (not used) and returns nothing.
#pragma once

#include <string>
#include <string_view>

namespace brenok {

// Stem of an A-scan file name as the report's image names use it: every
// ".ascan" deleted, every other "." replaced by "-", control characters
// dropped ("ab.cd.ascan" gives "ab-cd").
std::string report_stem(std::string_view ascan_name);

// Histogram of n_sync over the nwf waveforms in 30 bins of 0.2 from 0
// (reporting/source/content/temp_sync1.txt: a header, then centre, count
// and count / nwf per bin; bin j holds 0.2f(j-1) <= v < 0.2f j with the
// single-precision 0.2), then its figure. Nothing without a dataset (nwf 0).
void plot_dist_sync(int idd);

// With the single-echo method (imet 2): table reporting/source/content/temp.txt
// of the reference waveform wfr (time, raw, time clipped at 0, filtered),
// its figure name_fig_plwfr, and the reference section appended to the
// result page c_index_file1(i_mm_mult_proc) ("No file found." when the
// image is missing). A wfr outside the reference waveforms is reported
// with a "?? " line and nothing is written.
void extract_reference_waveform(int idd);

// Table reporting/source/content/temp.txt of the raw current waveform wf
// (a header line, then "(E15.8,'  ',E15.8)" per sample ending with a
// carriage return before the line feed), its figure name name_fig_plwf and
// title title_plwf. A wf outside the waveforms is reported with a "?? "
// line and nothing is written.
void expwaveform_report(int idd);

}  // namespace brenok
