#include "models/metmod_grain_checks.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/format_number.h"

namespace metmod {

namespace {

// Line number (from 1) of record i of a table text as read_records takes
// it: the i-th line after the header that is not blank; 0 when there is none.
int record_line(std::string_view text, int i) {
  int line = 0, records = 0;
  std::size_t p = 0;
  while (p <= text.size()) {
    std::size_t e = text.find('\n', p);
    if (e == std::string_view::npos) e = text.size();
    ++line;
    const std::string_view s = text.substr(p, e - p);
    if (line > 1 && s.find_first_not_of(" \t\r") != std::string_view::npos && ++records == i) return line;
    if (e == text.size()) break;
    p = e + 1;
  }
  return 0;
}

// The first record whose value of column col the rule refuses, said by its
// line as "?? <path> line <k>: value <col> (<v>) <why>: nothing written";
// true when there is none.
bool every_value(const DataFile& d, const rt::Array2<double>& t, int col, bool (*ok)(double),
                 std::string_view why) {
  for (int i = 1; i <= d.n; ++i) {
    const double v = t(i, col);
    if (ok(v)) continue;
    const auto text = rt::read_file(std::filesystem::path(d.fil[2]));
    const int line = text ? record_line(*text, i) : 0;
    rt::outln("?? " + d.fil[2] +
              (line > 0 ? " line " + std::to_string(line) : " record " + std::to_string(i)) + ": value " +
              std::to_string(col) + " (" + rt::shortest_text(v) + ") " + std::string(why) +
              ": nothing written");
    return false;
  }
  return true;
}

}  // namespace

bool positive_sizes(const DataFile& d, const rt::Array2<double>& t, int col) {
  return every_value(
      d, t, col, [](double v) { return v > 0; }, "is not a positive size");
}

bool no_negative_values(const DataFile& d, const rt::Array2<double>& t, int col) {
  return every_value(
      d, t, col, [](double v) { return v >= 0; }, "is negative");
}

std::string frequency_not_finite(const Histogram& h, const std::vector<double>& relfreq,
                                 const std::vector<double>& numbfrac, int binning, std::string_view name) {
  std::vector<std::string> names;
  std::vector<rt::NamedResult> results;
  names.reserve(static_cast<std::size_t>(h.n) * 2);
  for (int j = 1; j <= h.n; ++j) {
    const std::size_t i = static_cast<std::size_t>(j - 1);
    if (!std::isfinite(relfreq[i])) {
      names.push_back("RelFreq of bin " + std::to_string(j));
      results.push_back({names.back(), relfreq[i]});
    }
    if (!std::isfinite(numbfrac[i])) {
      names.push_back("NumbFrac of bin " + std::to_string(j));
      results.push_back({names.back(), numbfrac[i]});
    }
  }
  if (h.n < 1) return {};
  return rt::not_finite_line(results, std::string(binning == 0 ? "linear" : "log") + " bins of " +
                                          std::string(name) + " from" + rt::list(h.lbin(1)) + " to" +
                                          rt::list(h.hbin(h.n)));
}

}  // namespace metmod
