// Figures of two instrument data tools: the bath-analyser (BDF) log table
// drawn against time, and the weld-scan rejection curve (fraction of points
// rejected against the threshold). Each procedure writes its script, runs it
// with rungplot3, calls closegplot and returns the runner's status.
#pragma once

#include <string_view>

namespace gnuplot {

// ./bin/gnu_scr/gnu_bdf.sh: the converted BDF table filename (time stamps
// "year-month-day-hour:minute:second" in column 2) as two png images:
// <fig_name>_fig.png (3000 x 3500, six panels of bath and plasma quantities)
// and <fig_name>_temperature.png (five panels of instrument temperatures).
// date_range is the time range of both: "*:*" for the whole table or two
// quoted stamps joined by ':' ("2018-05-01-0:0:0":"2018-05-03-0:0:0"; digits,
// '-' and ':' inside the quotes). Any other range is refused with a console
// line and run_not_written, nothing written.
int gnu_figure_bdf(std::string_view filename, std::string_view date_range, std::string_view fig_name);
// The same procedure under the name the daily-plot entry calls.
int gnu_figure_bdf1(std::string_view filename, std::string_view date_range, std::string_view fig_name);

// ./bin/gnu_scr/gnu_bravimetron.sh: the rejection table filename (header
// line, then threshold and fraction rejected) as <filename>.png, 900 x 900,
// both axes fixed to [0:1]; colname titles the curve.
int gnu_bravimetron(std::string_view filename, std::string_view colname);

}  // namespace gnuplot
