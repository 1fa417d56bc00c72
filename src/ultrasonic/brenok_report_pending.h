// Procedures of the window shell, the redraw and the figure scripts that the
// scan report calls and that live elsewhere in the system. Until those are
// part of the build, brenok_report_pending.cpp holds stand-ins with the same
// signatures (the real ones replace them one by one).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/array.h"

namespace brenok {

// Cancel callback of dialogs: closes the current dialog as its OK button
// does and sets i_select_other_folder5 to 1. The argument is not used.
void select_other_folder5(int id);
// Reloads the message log file c_logfile3 into the log table of the main
// window, newest line first.
void feed_live3(int id);

}  // namespace brenok

namespace gnuplot {

// Temperature against time of the simulator file (line) and of the
// waveforms (points) from "reporting/source/content/temp.txt" into
// "reporting/source/content/images/" + a name derived from dilfile +
// "-TempProf.png". version: its first 4 characters are used; ope_system the
// platform. Returns the runner's status.
int gnuconfig103(std::string_view dilfile, std::string_view version, int ope_system);

// Reference waveform figure name_fig (title title) from
// "reporting/source/content/temp.txt": raw (columns 1, 2) and filtered
// (columns 3, 4) waveform, vertical lines at 0 and at the echo window bounds
// lb(1:2), rb(1:2) (us). wave1r(waveform, sample) are the filtered reference
// waveforms, wfr the reference waveform, echo the echo number. Returns the
// runner's status.
int gnuconfig110(std::string_view name_fig, std::string_view title, const rt::Fixed1<double, 2>& lb,
                 const rt::Fixed1<double, 2>& rb, const rt::Array2<double>& wave1r, int wfr, int echo,
                 int ope_system);

// Histogram of the synchronisation noise ratio from
// "reporting/source/content/temp_sync1.txt" (number fraction, column 3,
// against the ratio, column 1) with a vertical line at threshold, into
// "reporting/source/content/images/" + stem of fname(1) + "_dist_sync.png".
// fname: the 30 names of the analysis (fname(k) is fname[k - 1]). Returns the
// runner's status.
int gnuconfig111(std::span<const std::string> fname, double threshold);

}  // namespace gnuplot
