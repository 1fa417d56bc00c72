// mathbox: the rounding of plot-axis bounds that the graphs of both windows
// apply to every bound after they have found the data range.
#pragma once

namespace mathbox {

// Moves the axis bound val1 onto a multiple of a decimal step chosen from
// the span |val1 - val2| (val2 is the other bound of the same axis, not
// changed): an upper bound (val1 > val2) to the next multiple strictly above
// floor(val1/step) (a bound on the grid still rises by one step), a lower
// bound (val1 < val2) down to the multiple at or below it. The step is a
// hundredth of the smallest power of ten not below the span (span 50 and 100
// give 1, 101 gives 10), never more than 1e6; a span of 1e-7 or less, or one
// that is not a number, leaves val1 unchanged. Callers pass each bound
// against a copy of the other as found, so both calls use the same step.
// Bounds 0.123 and 0.987 become 0.12 and 0.99; 1234 and 5678 become 1200
// and 5700.
void rounding(double& val1, double val2);

}  // namespace mathbox
