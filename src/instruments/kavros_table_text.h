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

}  // namespace kavros
