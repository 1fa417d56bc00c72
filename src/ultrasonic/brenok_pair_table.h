// brenok: the tables of two numbers per line the spectrum panels draw (the
// measured and model attenuation tables).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brenok {

// Reads a table of two numbers per line (after `header_lines` lines):
// at most `expected` pairs (0: every line). Returns the pairs read; `complete`
// tells whether the file existed and held the expected pairs, each line two
// finite numbers; `problem` says why not (the line and the number that does
// not read, or how many pairs were read). A missing file is not created.
struct PairTable {
  std::vector<double> x, y;
  bool complete = false;
  std::string problem;
};
PairTable read_pair_table(const std::string& file, int header_lines, int expected);
// The same over the text of a table (lines at '\n', one CR dropped a line).
PairTable parse_pair_table(std::string_view text, int header_lines, int expected);

}  // namespace brenok
