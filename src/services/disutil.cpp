/*
 * Builds plot axes for data ranges and gives reporting code the time as text and a free unit
 * number. The axis code first puts the range in order, then either searches a table of round
 * division lengths or, for a range tiny against its values, lays an axis around the maximum. A
 * last step evens out the room above and below the data. The functions keep no state between
 * calls.
 */
#include "services/disutil.h"

#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "core/format.h"
#include "core/text.h"
#include "core/units.h"

namespace disutil {

namespace {

struct Candidate {
  double factor;
  int ticks;
};
// Tried in this order; the first candidate with the highest filling wins.
constexpr Candidate kCandidates[] = {{1, 5}, {2, 4}, {4, 4}, {5, 5}, {10, 5}};

constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Whole part of (a truncated) / div, truncated again.
double whole_divisions(double a, double div) { return std::trunc(std::trunc(a) / div); }

// The date and time text of timestring.
std::string timestring_of(const rt::LocalTime& t) {
  int h = t.hour;
  std::string suffix;
  if (h < 12) {
    suffix = "AM";
  } else if (h == 12) {
    suffix = (t.minute == 0 && t.second == 0) ? "Noon" : "PM";
  } else {
    h -= 12;
    suffix = "PM";
  }
  const int ms = std::clamp(static_cast<int>(t.fraction * 1000.0), 0, 999);
  const int m = std::clamp(t.month, 1, 12);
  return rt::fmt("(a,1x,i2,1x,i4,2x,i2,a1,i2.2,a1,i2.2,a1,i3.3,1x,a,$)", kMonths[m - 1], t.day, t.year, h,
                 ":", t.minute, ":", t.second, ".", ms, suffix);
}

}  // namespace

void axis_limits(double& xmin, double& xmax, int& ndivs, double& pxmin, double& pxmax, double& pxdiv,
                 int& nticks) {
  if (xmin == xmax) {
    // 0.5 is lost in rounding on very large values, so both ends can still be equal; the test for
    // narrow catches that.
    xmin -= 0.5;
    xmax += 0.5;
  } else if (xmin > xmax) {
    std::swap(xmin, xmax);
  }
  if (ndivs <= 0) ndivs = 5;

  const double span = std::max(std::fabs(xmin), std::fabs(xmax));
  const bool narrow = xmin == xmax || (xmax - xmin) / span < 0.00001;
  if (!narrow) {
    double best = -999.0;
    for (int j = 0; j <= 1; ++j) {
      const double width = (xmax - xmin) / ndivs;
      // The cast cuts toward zero, so widths below 1 need the extra decrement: 0.05 gives -1, then
      // -2. The second pass tries the next higher power of ten.
      int e = static_cast<int>(std::log10(width)) + j;
      if (ndivs > xmax - xmin) --e;
      for (const Candidate& c : kCandidates) {
        const double div = c.factor * std::pow(10.0, e);
        if (!(xmin + ndivs * div >= xmax)) continue;
        double low = std::trunc(xmin / div);
        if (xmin < 0) low -= 1;
        const double start = low * div;
        const double end = start + ndivs * div;
        // Rounding the start down can lose the maximum again: 3 .. 12.5 in five divisions of 2
        // passes the first test (13) but ends at 12.
        if (!(end >= xmax)) continue;
        const double ratio = (xmax - xmin) / (end - start);
        if (ratio > best) {
          best = ratio;
          pxmin = start;
          pxmax = end;
          pxdiv = div;
          nticks = c.ticks;
        }
      }
    }
  } else {
    if (xmax == 0) {
      pxdiv = 1;
    } else {
      const double lg = std::log10(std::fabs(xmax));
      int e = static_cast<int>(lg);
      if (lg < 0) --e;
      pxdiv = std::pow(10.0, e);
      if (pxdiv > 1) pxdiv = 1;
    }
    nticks = 5;
    const int h = ndivs / 2;
    // For 100000 .. 100000.5 and five divisions this gives 99998.5 .. 100003.5, which the loop
    // below shifts once to 99997.5 .. 100002.5.
    pxmin = xmax - h * pxdiv;
    pxmax = xmax + (ndivs - h) * pxdiv;
  }

  // Shift the axis down while it leaves more room above the data than below.
  double top = whole_divisions(pxmax - xmax, pxdiv);
  double bottom = whole_divisions(xmin - pxmin, pxdiv);
  while (top > bottom + 1) {
    pxmin -= pxdiv;
    pxmax -= pxdiv;
    top = whole_divisions(pxmax - xmax, pxdiv);
    bottom = whole_divisions(xmin - pxmin, pxdiv);
  }
}

void timestring(std::string& string) { string = timestring_of(rt::now()); }

void timestamp(int iunit) {
  std::string s;
  timestring(s);
  rt::write_unit(iunit, std::string(rt::trim(rt::cut(s, 40))) + "\n");
}

// The number is not reserved: until the caller connects it, a second call returns the same one.
void get_unit(int& iunit) {
  iunit = 0;
  for (int u = 1; u <= 99; ++u) {
    if (u == 5 || u == 6) continue;
    if (!rt::unit_connected(u)) {
      iunit = u;
      return;
    }
  }
}

}  // namespace disutil
