// Small pieces shared by the figure scripts of the console calculations and
// the metallurgical models: a formatted field as a text (no line end),
// bounds-checked access to the caller's real arrays, the integer view of a
// real that an I2 or 3I2 field shows, and the end of a script that its caller
// runs.
#pragma once

#include <cmath>
#include <limits>
#include <source_location>
#include <span>
#include <string>
#include <string_view>

#include "core/fatal.h"
#include "core/format.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_script.h"

namespace gnuplot::figs {

// The text that a format list gives for its items, without the line end of
// the record (for names and titles composed with a format list).
template <class... A>
std::string text(std::string_view f, const A&... a) {
  std::string s = rt::fmt(f, a...);
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

// Element k (1-based) of a real array; an index outside it stops the program
// naming the caller's line (a short array is a fault of the caller).
inline double at(std::span<const double> v, long k,
                 std::source_location where = std::source_location::current()) {
  if (k < 1 || k > static_cast<long>(v.size()))
    rt::fatal("real array index " + std::to_string(k) + " outside 1.." + std::to_string(v.size()), where);
  return v[static_cast<std::size_t>(k - 1)];
}

// A real truncated toward zero, as an integer field shows it. Values beyond
// the int range (or not numbers) give a value that no 2- or 3-column field
// holds, so the field shows asterisks.
inline int truncated(double x) {
  if (!(std::abs(x) < 1e9)) return std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(x));
}

// Ends a script that the caller runs: writes it and returns run_ok, or
// run_not_written when it cannot be written.
inline int written(Script& s) { return s.close() ? run_ok : run_not_written; }

}  // namespace gnuplot::figs
