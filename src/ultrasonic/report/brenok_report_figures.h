// Figures of the scan report that start from a table written here: the
// histogram of the synchronisation noise ratio, the reference waveform with
// its section of the file's result page, and the raw current waveform.
// Tables go under reporting/source/content/, images under
// reporting/source/content/images/. Each procedure takes the identifier
// passed down from SUBMIT (not used) and returns nothing.
#pragma once

#include <string>
#include <string_view>

#include "ultrasonic/report/brenok_report_rst.h"

namespace brenok {

// Stem of an A-scan file name as the report's image names use it: every
// ".ascan" deleted, every other "." replaced by "-", control characters
// dropped ("ab.cd.ascan" gives "ab-cd").
std::string report_stem(std::string_view ascan_name);

// The name the report figures of A-scan file `ascan` are named from. A
// complete scan gives a file whose stem collides with an earlier file's a
// suffixed name ("x-y_01.ascan" after "x.y_01.ascan" becomes
// "x-y_01_2.ascan", see use_figure_name), so that its pre-scan, noise and
// gain figures replace none of the earlier file's; every other file, and
// every file outside that scan, keeps its own name.
std::string figure_name(std::string_view ascan);
// Names the figures of file `ascan` after `figure` from now on (the file in
// hand: one pair at a time; `figure` equal to `ascan` restores its own).
void use_figure_name(std::string_view ascan, std::string_view figure);

// Name of a report image as a page may name it: the name (without folder)
// with its ".png" taken off, every byte outside [A-Za-z0-9_-] made "_", and,
// when that changed anything, "-" and a hash of the whole original name
// (twelve hex digits, so two names that map alike still differ), then
// ".png". Names made only of those characters keep their bytes
// ("Plate_01-rms_noise.png" stays; "a^^5cb.png" gives "a___5cb-<hash>.png").
std::string report_image_name(std::string_view name);

// The figure of image `image` (a name in reporting/source/content/images/)
// added to page p: the image is renamed to its report_image_name, then the
// lines ".. figure:: content/images/<report name>", the option line
// `option` (none when empty) and, when the name had to change, an empty line
// and the original name as the caption (through rst_text). An image that
// does not exist (under either name) adds the line `missing` instead and
// gives false.
bool add_figure(RstPage& p, std::string_view image, std::string_view option,
                std::string_view missing = "No file found");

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
