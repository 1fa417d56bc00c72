// kavros: one record of the LIBS analyser's log files: a comma-separated
// line (date and time, time in days, recipe, 39 quantities) split into its
// fields, and the line it becomes in the joined table log_combine.txt.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kavros {

inline constexpr int kLogQuantities = 39;
// A record is read as a text of 600 characters.
inline constexpr std::size_t kLogRecordLength = 600;

// The logged quantities, in the order of a record's value fields.
const std::array<std::string_view, kLogQuantities>& libs_log_names();

// One record: fields closed by "," (text after the last "," is not a field;
// the line is cut at 600 characters first). Field 1 the date and time text,
// field 2 the time in days, field 3 the recipe after its six-character
// prefix, fields 4 to 42 the quantities. A number field that is missing or
// empty is NaN; one that does not read as a finite number (a word, nan, inf,
// 1e999) is NaN and its field number goes into `unreadable`, as does a text
// field (1 or 3) holding control bytes or bytes that are not UTF-8 text.
struct LogRecord {
  std::string date;
  double days = 0;
  std::string recipe;
  std::array<double, kLogQuantities> q{};
  std::vector<int> unreadable;
  int fields = 0;  // fields closed by a ","
};
LogRecord split_log_record(std::string_view line);

// The header line of log_combine.txt (no line end).
std::string log_combine_header();
// The record's line of log_combine.txt (no line end), free format: the date
// with blanks as "_", the time in seconds (double precision), the recipe as
// one word right-aligned in 15 characters (blanks inside as "_", an empty one
// "-", cut to 15), the 39 quantities in single precision. The quantity k
// stands in whitespace-separated column k + 3.
std::string log_record_line(const LogRecord& r);

// The quantity names as the figures use them: blanks as "-", "/" as "o".
std::vector<std::string> libs_log_figure_names();

}  // namespace kavros
