#include "console/calcbox_number_lines.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/format.h"

namespace calcbox {

namespace {

bool blank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

bool all_finite(std::span<const double> v) {
  return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

}  // namespace

std::vector<DataLine> data_lines(std::string_view text, int header) {
  std::vector<DataLine> out;
  long number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    const std::string_view line = text.substr(pos, end - pos);
    if (number > header && !blank(line)) out.push_back({line, number});
    pos = end + 1;
  }
  return out;
}

bool read_numbers(std::string_view line, std::span<double> v) {
  // Read into a scratch row first: a line that is refused leaves the
  // caller's values as they were. The tables hold at most a dozen columns.
  std::array<double, 16> small;
  std::vector<double> large;
  std::span<double> w;
  if (v.size() <= small.size()) {
    w = std::span<double>(small.data(), v.size());
  } else {
    large.resize(v.size());
    w = large;
  }
  // Plain blank-separated numbers are the rule in these files; anything
  // else (commas, repeat counts, D exponents) goes to the free-format reader.
  std::size_t k = 0, pos = 0;
  bool plain = true;
  while (k < w.size()) {
    pos = line.find_first_not_of(" \t\r", pos);
    if (pos == std::string_view::npos) break;
    std::size_t end = line.find_first_of(" \t\r", pos);
    if (end == std::string_view::npos) end = line.size();
    const char* first = line.data() + pos;
    const char* last = line.data() + end;
    double x = 0.0;
    const auto r = std::from_chars(first, last, x);
    if (r.ec != std::errc() || r.ptr != last) {
      plain = false;
      break;
    }
    w[k++] = x;
    pos = end;
  }
  // Every value must be a finite number: a NaN or infinite angle would turn
  // into a believable velocity.
  if (plain) {
    if (k != w.size() || !all_finite(w)) return false;
    std::copy(w.begin(), w.end(), v.begin());
    return true;
  }
  std::fill(w.begin(), w.end(), std::numeric_limits<double>::quiet_NaN());
  std::vector<rt::Target> targets;
  targets.reserve(w.size());
  for (double& x : w) targets.emplace_back(x);
  rt::LinesSource src(std::vector<std::string>{std::string(line)});
  if (rt::read_list_items(src, targets) != 0) return false;
  // A "/" ends a free-format read early and leaves the rest unread (NaN).
  if (!all_finite(w)) return false;
  std::copy(w.begin(), w.end(), v.begin());
  return true;
}

void append_f10(std::string& out, double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 5);
  const std::size_t n = r.ec == std::errc() ? static_cast<std::size_t>(r.ptr - buf) : 11;
  if (n <= 10) {
    out.append(10 - n, ' ');
    out.append(buf, n);
  } else {
    out += rt::fmt("(F10.5)", v).substr(0, 10);  // too wide: the asterisks of the format
  }
}

bool hcp_odf_text(std::string_view text, std::string_view input, long rows, std::string& result,
                  std::string& message) {
  // The lines that hold something, as the line counter of the data readers
  // counts them; the first four are the header.
  const std::vector<DataLine> lines = data_lines(text, 0);
  const long data = static_cast<long>(lines.size()) - 4;
  if (data != rows) {
    message = "?? " + std::string(input) + " holds " + std::to_string(std::max(data, 0L)) +
              " data rows, not the " + std::to_string(rows) + " of the hexagonal grid: nothing is written.";
    return false;
  }
  std::string out =
      "% MTEX ODF\n% crystal symmetry: \"6/mmm\"\n% specimen symmetry: \"1\"\n% phi1    Phi     phi2    "
      "value\n";
  out.reserve(out.size() + static_cast<std::size_t>(rows) * 41);
  for (std::size_t i = 4; i < lines.size(); ++i) {
    double v[4];
    if (!read_numbers(lines[i].text, v)) {
      message = "?? " + std::string(input) + " line " + std::to_string(lines[i].number) +
                " cannot be read as four numbers: nothing is written.";
      return false;
    }
    for (double x : v) append_f10(out, x);
    out += '\n';
  }
  result = std::move(out);
  return true;
}

}  // namespace calcbox
