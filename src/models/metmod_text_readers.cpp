/*
 * Turns text already in memory into flow tests, compositions with an optional temperature profile,
 * and fitted number pairs. The first two parsers fill a local result and move it to the caller
 * only on success, so a refusal leaves the caller's data as it was and gives one message naming
 * the line. The fit-log parser instead writes straight into the caller's array, marks bad pairs as
 * NaN and carries on.
 */
#include "models/metmod_text_readers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/constants.h"
#include "core/format.h"
#include "core/misread.h"
#include "models/metmod_haz.h"

namespace metmod {

namespace {

using rt::kNaN;

std::string micro_line(long line, std::string_view what) {
  return "?? " + std::string(kMicroInput) + " line " + std::to_string(line) + ": " + std::string(what);
}

}  // namespace

// nl counts the title line, so nl - 1 rows must follow. A misread note does not refuse the test:
// it travels in t.misread beside the values.
bool parse_flow_test(std::string_view text, std::string_view path, int nl, int nc, FlowTest& t,
                     std::string& message) {
  rt::LinesSource in(text);
  FlowTest r;
  if (!in.next(r.title)) {
    message = "?? " + std::string(path) + " cannot be read";
    return false;
  }
  if (r.title.size() > 255) r.title.resize(255);
  r.rows = nl - 1;
  r.nc = nc;
  // At least one row is allocated, even when nl leaves no data rows.
  r.val.allocate(std::max(r.rows, 1), nc);
  rt::MisreadLines misread(static_cast<std::size_t>(std::max(nc, 0)));
  rt::MisreadSource rows(in, misread, 1);
  std::vector<rt::Target> row;
  for (int i = 1; i <= r.rows; ++i) {
    row.clear();
    // A value the record leaves unread (a "/" ends it early) stays NaN and
    // refuses the row, as one out of range does.
    for (int k = 1; k <= nc; ++k) {
      r.val(i, k) = kNaN;
      row.emplace_back(r.val(i, k));
    }
    bool ok = rt::read_list_items(rows, row) == 0;
    for (int k = 1; ok && k <= nc; ++k) ok = std::isfinite(r.val(i, k));
    if (!ok) {
      message = "?? " + std::string(path) + " line " + std::to_string(in.line()) + ": row " +
                std::to_string(i) + " does not hold " + std::to_string(nc) + " numbers; nothing written";
      return false;
    }
  }
  r.misread = misread.said();
  t = std::move(r);
  return true;
}

bool parse_micro_input(std::string_view text, bool points, MicroInput& in, std::string& message,
                       bool& profile) {
  profile = false;
  rt::LinesSource src(text);
  std::string rec;
  MicroInput r;
  double unused1 = 0, unused2 = 0;
  if (!src.next(rec)) {
    message = micro_line(1, "the file ends before the composition");
    return false;
  }
  std::array<double, 8>& c = r.cwt;
  c.fill(kNaN);
  if (rt::readl(src, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]) != 0 ||
      !std::all_of(c.begin(), c.end(), [](double v) { return std::isfinite(v); })) {
    message = micro_line(std::max(src.line(), 2L), "eight composition values (wt%) expected");
    return false;
  }
  if (points) {
    const long comp_end = src.line();
    (void)src.next(rec);
    if (rt::readl(src, unused1, unused2) != 0) {
      message = micro_line(comp_end + 2, "two numbers expected");
      return false;
    }
    const long line4 = src.line();
    if (!src.next(rec)) {
      message = micro_line(line4 + 1, "the file ends before the temperature profile");
      return false;
    }
    profile = true;
    // The points: every line after the header (blank lines at the end
    // ignored).
    long blank_line = 0;
    while (src.next(rec)) {
      if (rec.find_first_not_of(" \t\r") == std::string::npos) {
        if (blank_line == 0) blank_line = src.line();
        continue;
      }
      if (blank_line != 0) {
        message = micro_line(blank_line, "a blank line inside the temperature profile");
        return false;
      }
      double a = 0, b = 0;
      if (rt::readl_str(rec, a, b) != 0 || !std::isfinite(a) || !std::isfinite(b)) {
        message = micro_line(src.line(), "two numbers expected (time s, temperature C)");
        return false;
      }
      // Equal times are refused too: 0, 0.5, 0.5 fails at the third point.
      if (!r.points.empty() && !(a > r.points.back().first)) {
        message = micro_line(src.line(), "the time does not rise");
        return false;
      }
      r.points.emplace_back(a, b);
    }
  }
  in = std::move(r);
  return true;
}

// v must have room for 2 * lines values. Each line is judged alone: if only the second of three is
// bad, v[2] and v[3] become NaN, the other pairs are kept, one note is added and the result is
// false.
bool parse_fit_log(std::string_view text, std::string_view path, int lines, double* v,
                   std::vector<std::string>& notes) {
  rt::LinesSource src(text);
  std::string rec;
  bool ok = true;
  for (int i = 0; i < lines; ++i) {
    double a = kNaN, b = kNaN;
    const bool have = src.next(rec);
    if (!have || rt::readl_str(rec, a, b) != 0 || !std::isfinite(a) || !std::isfinite(b)) {
      notes.push_back(" >> Line " + std::to_string(i + 1) + " of the fit log " + std::string(path) +
                      " holds no fitted pair: its values are NaN");
      v[2 * i] = v[2 * i + 1] = kNaN;
      ok = false;
      continue;
    }
    v[2 * i] = a;
    v[2 * i + 1] = b;
  }
  return ok;
}

}  // namespace metmod
