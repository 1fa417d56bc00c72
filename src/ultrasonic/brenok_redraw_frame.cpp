// Drawing helpers of the ultrasonic window's redraw.
#include "ultrasonic/brenok_redraw_frame.h"

#include <algorithm>
#include "core/state_variables.h"

#include "kit/kit.h"

namespace brenok::draw {

namespace sv = state_variables;

void palette(int k) { kit::setrgb(sv::pr(k), sv::pg(k), sv::pb(k)); }

// The shorter vector sets the number of points, so unequal lengths do not read past an end.
void line(const std::vector<double>& x, const std::vector<double>& y) {
  if (!x.empty()) kit::curve(x.data(), y.data(), static_cast<int>(std::min(x.size(), y.size())));
}

void vline(double x, double y0, double y1) {
  const double xs[2] = {x, x}, ys[2] = {y0, y1};
  kit::curve(xs, ys, 2);
}

void hline(double y, double x0, double x1) {
  const double xs[2] = {x0, x1}, ys[2] = {y, y};
  kit::curve(xs, ys, 2);
}

// The symbol-only mode acts on the curve call inside line(); without the reset to 0 later curves
// would lose their connecting lines.
void markers(const std::vector<double>& x, const std::vector<double>& y, int size, int symbol) {
  kit::incmrk(-1);
  kit::marker(symbol);
  kit::hsymbl(size);
  line(x, y);
  kit::incmrk(0);
}

// Both limits belong to the middle case: with lower = 0.01, spans of 10 and 0.01 use `digits`, 12
// gives integers and 0.004 exponents.
void span_digits(double span, int digits, double lower, std::string_view axis) {
  if (span > 10.0) {
    kit::labdig(-1, axis);
  } else if (span >= lower) {
    kit::labdig(digits, axis);
  } else {
    kit::labels("FEXP", axis);
    kit::labdig(1, axis);
  }
}

// Device, target widget and reversal must be set before disini starts the plot. The caller ends it
// with disfin.
void frame_open(int target, bool scr_revers, bool page_border, int axis_x) {
  kit::metafl("CONS");
  kit::setxid(target, "WIDGET");
  if (scr_revers) kit::scrmod("REVERS");
  kit::disini();
  kit::errmod("ALL", "OFF");
  kit::axstyp("RECT");
  kit::frmclr(-1);
  kit::axsbgd(sv::nclr_background1);
  kit::ticpos("REVERS", "XYZ");
  kit::erase();
  kit::simplx();
  kit::frame(-1);
  if (page_border) kit::pagera();
  kit::axspos(axis_x, 2200);
  kit::axslen(2400, 1700);
  kit::namdis(100, "Y");
  kit::hname(75);
  kit::height(75);
  kit::smxalf("GREEK", "{", "}", 1);
}

// Leaves the grid's grey as the current colour, so callers choose a colour before their curves. A
// range of -1.26 .. 1.26 with step 0.63 gets five labels.
void axes_and_grid(double xa, double xe, double xstep, double ya, double ye, double ystep) {
  kit::frmclr(-1);
  kit::axsbgd(sv::nclr_background1);
  kit::ticpos("REVERS", "XYZ");
  kit::graf(xa, xe, xa, xstep, ya, ye, ya, ystep);
  kit::setrgb(240.0 / 255.0, 240.0 / 255.0, 240.0 / 255.0);
  kit::dashl();
  kit::grid(1, 1);
  kit::solid();
}

}  // namespace brenok::draw
