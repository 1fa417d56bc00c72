// B-scans of a loaded dataset: every waveform side by side, its amplitude as
// colour, against time or against frequency. They draw the tables that the
// ultrasonic window's Save-menu exports have just written and closed.
#pragma once

#include <string_view>

namespace gnuplot {

// filename: path of a b-scan table (one header line, then rows whose columns
// 1, 2, 3 are the waveform number, the time in us or the frequency in MHz, and
// the amplitude); at most 200 characters, a longer one is refused with a
// message and nothing is run. Writes ./bin/gnu_scr/gnu_b-scan_time.sh or
// ./bin/gnu_scr/gnu_b-scan_frequency.sh and runs it with rungplot3 and
// closegplot: the png of 1000 by 1000 pixels "<filename>.png" beside the table
// (x_bscan_time.txt gives x_bscan_time.txt.png). Returns the runner's status,
// run_not_written when nothing was run.
[[nodiscard]] int gnu_bscan_time(std::string_view filename);
[[nodiscard]] int gnu_bscan_frequency(std::string_view filename);

}  // namespace gnuplot
