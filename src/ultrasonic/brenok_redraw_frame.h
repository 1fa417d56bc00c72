// brenok: drawing helpers shared by the panels and graphs of the ultrasonic
// window's redraw: the common graph frame (plot opened on a draw widget,
// axis placement, fonts), the axis system with its grid, the label-digit
// rule by span, palette colours and the curve forms (lines, vertical lines,
// markers). All coordinates are user values of the axis system in force.
#pragma once

#include <limits>
#include <string_view>
#include <vector>

namespace brenok::draw {

// Upper bound of dimension d of an allocated array (0 otherwise).
template <class A>
long upper(const A& a, int d) {
  return a.allocated() ? a.ubound(d) : 0;
}

// Element (i) or (i, j) of an array indexed from 1, NaN outside it (the
// graphs skip NaN points).
template <class A>
double at(const A& a, long i) {
  return i >= 1 && i <= upper(a, 1) ? a(i) : std::numeric_limits<double>::quiet_NaN();
}
template <class A>
double at(const A& a, long i, long j) {
  return i >= 1 && j >= 1 && i <= upper(a, 1) && j <= upper(a, 2) ? a(i, j)
                                                                  : std::numeric_limits<double>::quiet_NaN();
}

// Current colour = palette entry k (1..20) of the window.
void palette(int k);
// A connected line through the points (nothing when empty).
void line(const std::vector<double>& x, const std::vector<double>& y);
// The vertical line x from y0 to y1; the horizontal line y from x0 to x1.
void vline(double x, double y0, double y1);
void hline(double y, double x0, double x1);
// Symbols only (symbol 21 unless given) of the given size, then plain lines again.
void markers(const std::vector<double>& x, const std::vector<double>& y, int size, int symbol = 21);
// Label digits of one axis by the span of its data range: integers above
// 10, `digits` down to `lower`, exponential with 1 digit below it.
void span_digits(double span, int digits, double lower, std::string_view axis);
// Opens the plot of one panel on draw widget `target`: screen output, kit
// messages off, rectangular axes, background, reversed ticks, erased area,
// simplex font; `scr_revers` and `page_border` as the panel asks; axis system
// at (axis_x, 2200) of 2400 x 1700; name distance 100 on Y; heights 75;
// Greek alphabet between "{" and "}".
void frame_open(int target, bool scr_revers, bool page_border, int axis_x);
// The axis system (origin at the lower ends) and its dashed grid, one line
// per label, in (240, 240, 240); solid lines again afterwards.
void axes_and_grid(double xa, double xe, double xstep, double ya, double ye, double ystep);

}  // namespace brenok::draw
