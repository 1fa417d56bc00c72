/*
 * Turns a measured curve into fractions by finding four window lines from the x limits, having
 * gnuplot fit a straight line over each window, and dividing distances between the two lines. The
 * heating and cooling rules differ only in how they search for the windows; both end in
 * fit_and_divide. Data checks, window search and fit run in that order, and fra is filled with
 * fractions only after all three succeed.
 */
#include "multifile/kernels/zupelbox_daskor_lever.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "core/console.h"
#include "core/format.h"
#include "multifile/kernels/zupelbox_daskor_matrix.h"
#include "plots/gnuplot_fitlog.h"
#include "plots/gnuplot_linear_fits.h"

namespace zupelbox {

namespace {

// The four window lines s1, e1, s2, e2.
struct Windows {
  // Heating makes them strictly increasing. On cooling, neighbours may coincide when one step of x
  // passes two limits.
  int s1 = 0, e1 = 0, s2 = 0, e2 = 0;
};

// Without data fra is zeroed, but no further than its own upper bound, as it may be shorter than
// nwf.
bool usable(const rt::Array1<double>& x, const rt::Array1<double>& y, rt::Array1<double>& fra, int nwf) {
  if (x.allocated() && y.allocated() && !x.empty() && !y.empty()) return true;
  if (fra.allocated())
    for (long j = 1; j <= std::min<long>(nwf, fra.ubound(1)); ++j) fra(j) = 0.0;
  return false;
}

void no_crossing(const char* direction, const char* name, double limit, int nwf) {
  std::string t = std::string(">> Lever rule: x never ") + direction + " the limit " + name + " =";
  append_number(t, limit);
  rt::outln(t + " within the " + std::to_string(nwf) + " lines of the file; no fractions");
}

// Fits both lines over the windows and sets the fractions.
int fit_and_divide(const rt::Array1<double>& x, const rt::Array1<double>& y, rt::Array1<double>& fra, int nwf,
                   const Windows& w) {
  std::array<gnuplot::LineFit, 2> lines{};
  std::string why;
  // The end of each window is passed before its start. The log is read only after a fit that
  // succeeded.
  if (gnuplot::gnuconfig83b(w.e1, w.s1, w.e2, w.s2) != 0 ||
      gnuplot::read_line_fits(gnuplot::lever_rule_fitlog, lines, &why) != 0) {
    rt::outln(">> Lever rule: the lines could not be fitted; no fractions" +
              (why.empty() ? "" : " (" + why + ")"));
    return lever_no_fit;
  }
  const auto [a2, b2] = lines[0];
  const auto [c2, d2] = lines[1];
  for (int j = 1; j <= nwf; ++j) {
    if (j <= w.s1) {
      fra(j) = 1.0;
    } else if (j <= w.e2) {
      const double l1 = a2 + b2 * x(j);
      const double l2 = c2 + d2 * x(j);
      // With l1 = 2, l2 = 6 and y = 3 the fraction is 3 / 4 = 0.75. Nothing is clipped: y = 1
      // gives 1.25.
      fra(j) = (l2 - y(j)) / (l2 - l1);
    } else {
      fra(j) = 0.0;
    }
  }
  return lever_done;
}

}  // namespace

std::string_view lever_message(int status) {
  return status == lever_no_data ? "Problem in allocation, check values" : "";
}

int linearleverrule2(const rt::Array1<double>& x, const rt::Array1<double>& y, int nwf,
                     const LeverLimits& lim, rt::Array1<double>& fra) {
  const auto [acl, ach, gcl, gch] = lim;
  if (!usable(x, y, fra, nwf)) return lever_no_data;
  // First line after `after` with x above the limit, or 0.
  auto above = [&](int after, double limit) {
    for (int j = after + 1; j <= nwf; ++j)
      if (x(j) > limit) return j;
    return 0;
  };
  Windows w;
  const std::array<std::pair<const char*, double>, 4> limits = {
      {{"acl", acl}, {"ach", ach}, {"gcl", gcl}, {"gch", gch}}};
  // Runs parallel to limits; both lists must keep the same order.
  int* index[] = {&w.s1, &w.e1, &w.s2, &w.e2};
  int after = 0;
  for (std::size_t k = 0; k < limits.size(); ++k) {
    if ((after = *index[k] = above(after, limits[k].second)) == 0) {
      no_crossing("rises above", limits[k].first, limits[k].second, nwf);
      return lever_no_window;
    }
  }
  return fit_and_divide(x, y, fra, nwf, w);
}

int linearleverrule3(const rt::Array1<double>& x, const rt::Array1<double>& y, int nwf,
                     const LeverLimits& lim, rt::Array1<double>& fra) {
  const auto [acl, ach, gcl, gch] = lim;
  if (!usable(x, y, fra, nwf)) return lever_no_data;
  long m = 0;
  double top = -HUGE_VAL;
  // The strict comparison keeps the first of equal maxima; the second test lets a column whose
  // largest value is minus infinity still find a line.
  for (long j = x.lbound(1); j <= x.ubound(1); ++j)
    if (x(j) > top || (m == 0 && x(j) == top)) {
      top = x(j);
      m = j;
    }
  // m stays 0 when x holds no number, and exceeds nwf when the maximum lies in the part of the
  // column past the file's lines.
  if (m < 1 || m > nwf) {
    rt::outln(">> Lever rule: the largest x lies beyond the " + std::to_string(nwf) +
              " lines of the file; no fractions");
    return lever_no_window;
  }
  auto below = [&](double limit) {
    for (int j = static_cast<int>(m); j <= nwf; ++j)
      if (x(j) < limit) return j;
    return 0;
  };
  Windows w;
  const std::array<std::pair<const char*, double>, 4> limits = {
      {{"gch", gch}, {"gcl", gcl}, {"ach", ach}, {"acl", acl}}};
  int* index[] = {&w.s1, &w.e1, &w.s2, &w.e2};
  for (std::size_t k = 0; k < limits.size(); ++k) {
    if ((*index[k] = below(limits[k].second)) == 0) {
      no_crossing("falls below", limits[k].first, limits[k].second, nwf);
      return lever_no_window;
    }
  }
  return fit_and_divide(x, y, fra, nwf, w);
}

}  // namespace zupelbox
