// kavros: the numbers of one line of a plain text table, as the scan and
// weld-scan tools read them: items separated by blanks, tabs or commas,
// each a number (a Fortran "D" exponent, "NaN" and "Inf" allowed).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kavros {

// The leading numbers of line, at most `most`; reading stops at the first
// item that is not a number (bad is then true).
std::vector<double> line_numbers(std::string_view line, std::size_t most, bool* bad = nullptr);

// The blank-separated words of line (tabs count as blanks).
std::vector<std::string> line_words(std::string_view line);

// True when line holds nothing but blanks, tabs and carriage returns (a tab
// or a stray carriage return on its own is no data line).
bool blank_line(std::string_view line);

// The lines of a text (split at '\n', one carriage return dropped per line).
std::vector<std::string> text_lines(std::string_view text);

// A table of a header line and rows of numbers.
struct NumberTable {
  std::string header;                     // line 1 as it stands
  std::size_t columns = 0;                // numbers per row
  std::vector<std::vector<double>> rows;  // the leading `columns` numbers of each data line
};

// Reads a table: line 1 its header, blank lines (blank_line) passed over, every other line
// starting with `columns` numbers (0: as many as the first data line has
// words); numbers after them are not read. Returns "" when read, else
// "<file>: line <n> holds <k> numbers, <m> are needed" for the first line
// short of numbers, t then left as it was. A text of no data line reads as a
// table of no row.
[[nodiscard]] std::string read_number_table(std::string_view text, std::string_view file, std::size_t columns,
                                            NumberTable& t);

}  // namespace kavros
