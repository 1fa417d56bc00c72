// calcbox: the line readers of the console's number tables (ODF exports,
// EBSD maps, the random texture, the fraction study's tables, the hexagonal
// ODF rewrite). Functions over text: the callers read the file, these split
// it into lines and numbers and say which line could not be read.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace calcbox {

// The data lines of a text after `header` lines: each non-blank line (not
// only blanks, tabs and carriage returns) with its 1-based line number.
struct DataLine {
  std::string_view text;
  long number;
};
std::vector<DataLine> data_lines(std::string_view text, int header);

// Reads the first v.size() numbers of one data line in free format (more
// may follow); false, v unchanged, when the line holds fewer, or one cannot
// be read or is not finite.
bool read_numbers(std::string_view line, std::span<double> v);

// One value as "(F10.5)" writes it: five decimals, right-aligned in ten
// columns (asterisks when too wide).
void append_f10(std::string& out, double v);

// The hexagonal ODF rewrite of an ODF text: the lines that hold something,
// the first four a header, then `rows` rows of phi1 Phi phi2 and the value;
// result is the MTEX header of crystal symmetry 6/mmm and specimen symmetry
// 1 and the rows "(4F10.5)". False, result unchanged, with a "?? " message
// naming `input` (and the line) when the row count differs or a row cannot
// be read as four numbers.
bool hcp_odf_text(std::string_view text, std::string_view input, long rows, std::string& result,
                  std::string& message);

}  // namespace calcbox
