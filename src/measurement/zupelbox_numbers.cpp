/*
 * Turns the words of text tables into doubles in three layers: number_word converts one word,
 * line_numbers one line, and read_rows a whole table. TextLines counts the lines as they are
 * handed out, which lets read_rows name the line at fault in the message it returns.
 */
#include "measurement/zupelbox_numbers.h"

#include <charconv>

#include "core/format.h"
#include "core/text_lines.h"

namespace zupelbox {

namespace {

bool separator(char c) { return c == ' ' || c == '\t' || c == ','; }

}  // namespace

// Use v only after true: a word that is a number in its first part alone, such as "1x", can leave
// that part in v.
bool number_word(std::string_view w, double& v) {
  if (w.empty()) return false;
  const char* end = w.data() + w.size();
  auto [p, ec] = std::from_chars(w.data(), end, v);
  if (ec == std::errc() && p == end) return true;
  // Forms the plain conversion does not take ("+1.5", "1.5D0", "1.d-3",
  // out-of-range magnitudes) go through the free-format reader.
  double x = 0.0;
  // These characters steer a free-format read instead of being part of a number, as the repeat in
  // "2*1.5", so such a word is refused first.
  if (w.find_first_of("/*'\"") != std::string_view::npos) return false;
  if (rt::readl_str(w, x) != 0) return false;
  v = x;
  return true;
}

bool TextLines::next(std::string_view& line) {
  if (!rt::next_line(text_, pos_, line)) return false;
  ++line_;
  return true;
}

// For "1.5, 2 x" and max = 3 this appends 1.5 and 2 and returns 2 with bad set; with max = 2 the x
// is not looked at and bad stays false.
int line_numbers(std::string_view line, std::vector<double>& out, int max, bool& bad) {
  bad = false;
  int n = 0;
  std::size_t i = 0;
  while (n < max) {
    while (i < line.size() && separator(line[i])) ++i;
    if (i >= line.size()) break;
    std::size_t j = i;
    while (j < line.size() && !separator(line[j])) ++j;
    double v = 0.0;
    if (!number_word(line.substr(i, j - i), v)) {
      bad = true;
      break;
    }
    out.push_back(v);
    ++n;
    i = j;
  }
  return n;
}

std::string read_rows(std::string_view text, std::string_view name, int header, int nrows, int need,
                      std::vector<double>& out) {
  out.clear();
  out.reserve(static_cast<std::size_t>(nrows) * static_cast<std::size_t>(need > 0 ? need : 0));
  TextLines lines(text);
  std::string_view line;
  for (int k = 0; k < header; ++k)
    if (!lines.next(line)) return "?? " + std::string(name) + ": the file ends in its header";
  for (int i = 1; i <= nrows; ++i) {
    bool got = false;
    // A line of commas alone is not passed over: it counts as a row with no numbers.
    while (lines.next(line)) {
      if (line.find_first_not_of(" \t") != std::string_view::npos) {
        got = true;
        break;
      }
    }
    if (!got)
      return "?? " + std::string(name) + ", line " + std::to_string(lines.line() + 1) + ": row " +
             std::to_string(i) + " of " + std::to_string(nrows) + " is missing";
    bool bad = false;
    const int n = line_numbers(line, out, need, bad);
    // On this return out still holds the values read before the fault.
    if (n < need)
      return "?? " + std::string(name) + ", line " + std::to_string(lines.line()) + ": " +
             (bad ? "value " + std::to_string(n + 1) + " is not a number"
                  : "holds " + std::to_string(n) + " of the " + std::to_string(need) + " numbers of a row");
  }
  return {};
}

}  // namespace zupelbox
