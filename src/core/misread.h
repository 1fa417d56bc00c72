// Data lines that the free-format reader takes otherwise than they seem to
// say. The reading rule stays (stored files rely on it: blanks, tabs and
// commas separate numbers, extra numbers of a row are passed over); what a
// table reader adds is one "?? " line per file naming the first such line
// and what was read from it, so that a table written with decimal commas
// ("1 31,391318 0,2100", read as 1 | 31 | 391318) is not taken in silence.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/format.h"

namespace rt {

// A comma with a digit on either side ("1,5"): in a typed answer of one
// number, a decimal comma (free format would take 1 and drop the rest).
[[nodiscard]] bool comma_between_digits(std::string_view text);

// A data line that seems to hold decimal commas: a comma between two digits
// of a line whose numbers are also separated by blanks or tabs, the number
// before the comma written without a point or exponent and the digits after
// it ending the item ("0,2100 31,39"; "1.5,2.5" and "1,2,3" are lists).
[[nodiscard]] bool decimal_comma_line(std::string_view line);

// What the free-format reader takes from a data line of a table whose header
// names `named` numbers (0: not known): "" when the line reads as it seems,
// else the first `named` values read (all of them when `named` is 0) joined
// by " | ", as "1 | 31 | 391318". A line seems otherwise when it has a
// decimal comma (decimal_comma_line) or more numbers than named.
[[nodiscard]] std::string misread_values(std::string_view line, std::size_t named);

// The first misread data line of one file, for its one "?? " line.
class MisreadLines {
 public:
  explicit MisreadLines(std::size_t named) : named_(named) {}
  // Looks at data line `line_no` (1-based in the file) until one is found;
  // true when this line is the one (the caller may say it at once).
  bool look(long line_no, std::string_view line);
  bool found() const { return line_no_ > 0; }
  // "line <n>: "<line>" is read as 1 | 31 | 391318 (a decimal comma?)" (or
  // "(more numbers than the header names)"), for a reader's own "?? " line
  // naming the file; "" when none.
  [[nodiscard]] std::string said() const;
  // "?? <file> " and said(); "" when none.
  [[nodiscard]] std::string note(std::string_view file) const;

 private:
  std::size_t named_;
  long line_no_ = 0;
  bool comma_ = false;
  std::string line_, read_;
};

// The records of a source handed on as they are, each line that is not
// blank shown to a watch, numbered from the line after `before` (the lines
// the reader took before it, a header).
class MisreadSource : public RecordSource {
 public:
  MisreadSource(RecordSource& in, MisreadLines& watch, long before = 0)
      : in_(in), watch_(watch), line_(before) {}
  bool next(std::string& record) override;

 private:
  RecordSource& in_;
  MisreadLines& watch_;
  long line_;
};

}  // namespace rt
