/*
 * Splits a comma-separated log line into a LogRecord, formats a LogRecord as a line of the joined
 * table, and supplies the names for the table's header and the figures. split_log_record refuses
 * nothing itself: it notes how many fields were closed and which did not read, and leaves the
 * decision to its caller. The order of libs_log_names holds the parts together, as the nth name
 * belongs to field n + 3 of a log line and to column n + 3 of the table.
 */
#include "instruments/kavros_log_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/constants.h"
#include "core/format.h"
#include "core/text.h"

namespace kavros {

// The order must follow the fields of the log. A name too many does not compile, but a name too
// few would leave an empty one at the end.
const std::array<std::string_view, kLogQuantities>& libs_log_names() {
  static constexpr std::array<std::string_view, kLogQuantities> names = {
      "Total Al",       "Total Fe",          "Effective Al",         "Fe Dross",
      "Al Dross",       "Solube Fe",         "ZN Reference",         "Mg solid",
      "Mg dissolved",   "Si",                "Effective Al (5m)",    "Zn II / Zn I",
      "Peak Bubble Freq", "Argon Pressure",  "Argon Flow",           "Lance Depth",
      "Metal Temp",     "Spectro Temp",      "Cabinet Temp",         "Probe Temp",
      "Laser Temp",     "O2 Detector",       "Lance Temp",           "Plasma Intensity",
      "Laser Flash Count", "Signal Quality", "MEASUREMENT VALIDITY", "PROBE TEMPERATURE LOW",
      "PROBE TEMPERATURE HIGH", "Cabinet TEMPERATURE LOW", "Cabinet TEMPERATURE HIGH", "ARGON PRESSURE LOW",
      "ARGON PRESSURE HIGH", "ARGON FLOW LOW", "ARGON FLOW HIGH",   "LASER TEMPERATURE LOW",
      "LASER TEMPERATURE HIGH", "PLASMA INTENSITY LOW", "PLASMA INTENSITY HIGH"};
  return names;
}

namespace {

using rt::kNaN;

// A number field: blank is NaN (ok), a finite number is read whole (a
// Fortran "D" exponent allowed); anything else (a word, nan, inf, a number
// beyond the double range) is NaN and not ok.
bool number_field(std::string_view f, double& v) {
  f = rt::strip(f);
  v = kNaN;
  if (f.empty()) return true;
  std::string s(f);
  for (char& c : s)
    if (c == 'd' || c == 'D') c = 'E';
  // from_chars takes no leading "+", so it is stepped over; s is not empty here, so reading *b is
  // valid. "+1.5D+02" is read as 1.5E+02, which is 150.
  const char* b = s.data();
  if (*b == '+') ++b;
  double x = 0;
  const auto [p, ec] = std::from_chars(b, s.data() + s.size(), x);
  // The end pointer catches trailing characters, as in "12abc", and isfinite catches the words inf
  // and nan, which from_chars accepts.
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(x)) return false;
  v = x;
  return true;
}

// Text as a log writes it: no control bytes, and bytes above 127 only as
// well-formed UTF-8 sequences.
bool text_field(std::string_view f) {
  for (std::size_t i = 0; i < f.size(); ++i) {
    const auto c = static_cast<unsigned char>(f[i]);
    if (c == '\t') continue;
    if (c < 0x20 || c == 0x7f) return false;
    if (c < 0x80) continue;
    // The lead byte tells how many continuation bytes follow; 0 marks a byte that cannot begin a
    // sequence.
    const std::size_t more = c >= 0xc2 && c <= 0xdf   ? 1
                             : c >= 0xe0 && c <= 0xef ? 2
                             : c >= 0xf0 && c <= 0xf4 ? 3
                                                      : 0;
    // A sequence cut off by the end of the field is refused before its missing bytes would be
    // read.
    if (more == 0 || i + more >= f.size()) return false;
    for (std::size_t k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(f[i + k]) & 0xc0) != 0x80) return false;
    i += more;
  }
  return true;
}

// Blanks separate the columns of the table, so a text must be a single word; "-" holds the place
// of an empty one.
std::string one_word(std::string_view text) {
  std::string s(rt::strip(text));
  for (char& c : s)
    if (c == ' ' || c == '\t') c = '_';
  if (s.empty()) s = "-";
  return s;
}


}  // namespace

// A field counts only once a comma closes it, so "a,1,b" gives two fields and the "b" is dropped.
LogRecord split_log_record(std::string_view line) {
  LogRecord r;
  r.q.fill(kNaN);
  r.days = kNaN;
  line = line.substr(0, std::min(line.size(), kLogRecordLength));
  int field = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != ',') continue;
    ++field;
    const std::string_view f = line.substr(start, i - start);
    start = i + 1;
    r.fields = field;
    if (field == 1) {
      r.date = std::string(f);
      if (!text_field(f)) r.unreadable.push_back(1);
    } else if (field == 2) {
      if (!number_field(f, r.days)) r.unreadable.push_back(2);
    } else if (field == 3) {
      // The first six characters are left out of the recipe, but text_field still checks the whole
      // field.
      r.recipe = f.size() > 6 ? std::string(f.substr(6)) : std::string();
      if (!text_field(f)) r.unreadable.push_back(3);
    } else if (field <= 3 + kLogQuantities) {
      // Field 4 fills q[0]. The first field beyond the quantities ends the scan, after it has been
      // counted in fields.
      if (!number_field(f, r.q[static_cast<std::size_t>(field - 4)])) r.unreadable.push_back(field);
    } else {
      break;
    }
  }
  return r;
}

std::string log_combine_header() {
  std::string s = "Time  MSExcel-Time  Recipe";
  for (std::string_view n : libs_log_names()) s += "  " + rt::replace_all(n, ' ', '-');
  return s;
}

std::string log_record_line(const LogRecord& r) {
  // The recipe is brought to exactly 15 characters, flush right: "ABC" gets 12 blanks in front,
  // and a longer one keeps its first 15.
  std::string recipe = one_word(r.recipe);
  if (recipe.size() > 15) recipe.resize(15);
  recipe = std::string(15 - recipe.size(), ' ') + recipe;
  const std::string date = one_word(r.date);
  std::vector<rt::Item> items;
  items.reserve(3 + kLogQuantities);
  items.emplace_back(date);
  // Days become seconds here too; a blank time stays NaN.
  items.emplace_back(r.days * 86400.0);
  items.emplace_back(recipe);
  for (double v : r.q) items.emplace_back(static_cast<float>(v));
  return rt::list_record(items);
}

std::vector<std::string> libs_log_figure_names() {
  std::vector<std::string> out;
  // A "/" would split a file name into folders, so it becomes "o": "Zn II / Zn I" gives
  // "Zn-II-o-Zn-I", while the table header keeps the slash.
  for (std::string_view n : libs_log_names()) out.push_back(rt::replace_all(rt::replace_all(n, ' ', '-'), '/', 'o'));
  return out;
}

}  // namespace kavros
