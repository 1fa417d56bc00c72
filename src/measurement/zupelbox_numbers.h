// zupelbox: numbers of the console chain's text tables read as a free-format
// read takes them: words separated by blanks, tabs or commas, an empty line
// passed over, every row checked for the count of numbers it must hold so
// that a short or non-numeric row is named (file and line) instead of being
// filled from the next line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zupelbox {

// One number word ("1.5", "-2E3", "1.5D0", "Inf", "NaN"); false when the word
// is not a number.
bool number_word(std::string_view word, double& v);

// The lines of a text, one trailing CR dropped from each.
class TextLines {
 public:
  explicit TextLines(std::string_view text) : text_(text) {}
  // Next line; false at the end of the text.
  bool next(std::string_view& line);
  // 1-based number of the line last handed out.
  long line() const { return line_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  long line_ = 0;
};

// Up to max numbers from the start of line into out (appended); stops at the
// first word that is not a number (bad = true) or at the end of the line.
// Returns the count appended.
int line_numbers(std::string_view line, std::vector<double>& out, int max, bool& bad);

// Reads nrows rows of need numbers each (further numbers on a line are not
// taken) after the first `header` lines of text; empty lines are passed over.
// Returns "" and out (nrows * need values, row by row), or the "?? " line
// naming file and line of the first missing, short or non-numeric row.
std::string read_rows(std::string_view text, std::string_view name, int header, int nrows, int need,
                      std::vector<double>& out);

}  // namespace zupelbox
