// disutil: helpers for plotting and reporting code: a readable axis for a
// data range, the current date and time as a readable text, that text as a
// line on an output unit, and a free unit number.
#pragma once

#include <string>

namespace disutil {

// Widens the data range [xmin, xmax] to an axis pxmin .. pxmax of ndivs
// divisions of pxdiv (1, 2, 4 or 5 times a power of ten) with nticks ticks per
// division. The range is put in order and an empty one widened by 0.5 on each
// side (both written back); ndivs <= 0 becomes 5 (written back). When no
// candidate axis holds the range, pxmin, pxmax, pxdiv and nticks keep their
// values.
void axis_limits(double& xmin, double& xmax, int& ndivs, double& pxmin, double& pxmax, double& pxdiv,
                 int& nticks);

// The current local date and time as "December 15 2026  11:34:28.123 PM"
// (12-hour clock; "Noon" at exactly 12:00:00; blank-led day and hour).
void timestring(std::string& string);
// Writes the text of timestring as one line to the unit (core/units.h).
void timestamp(int iunit);
// The first unit number of 1 .. 99 (5 and 6 skipped) that is connected to
// nothing, or 0 when none is free.
void get_unit(int& iunit);

}  // namespace disutil
