// metmod: the readers of the models' input texts, as functions over the
// text (the procedures read the file and report): the flow-test tables of
// the simulator tools, the HAZ input file and the fit logs of the grain
// tools. A refusal changes nothing and names the file, the line and what
// was expected there.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "models/metmod_simulator.h"

namespace metmod {

// The title line and nl - 1 rows of nc numbers (free format, a row may span
// lines) of the flow-test text of `path`. False, t unchanged, with a "?? "
// message naming the line when the text is empty or a row does not hold nc
// finite numbers.
[[nodiscard]] bool parse_flow_test(std::string_view text, std::string_view path, int nl, int nc, FlowTest& t,
                                   std::string& message);

// The HAZ input file: line 1 a title, then eight composition values (wt%,
// free format); with points, one record of two numbers after the next line,
// a header line and the temperature profile, a time (s) and a temperature
// (C) per line, the time rising, blank lines only at the end.
struct MicroInput {
  std::array<double, 8> cwt{};
  std::vector<std::pair<double, double>> points;
};
// False, in unchanged, with message "?? <kMicroInput> line <n>: <what>".
// profile: set when the reading reached the temperature profile (the
// composition was read whole), as the console shows the composition then.
[[nodiscard]] bool parse_micro_input(std::string_view text, bool points, MicroInput& in, std::string& message,
                                     bool& profile);

// The first `lines` lines of a fit log, two finite numbers each, into
// v[2 (i - 1)] and v[2 (i - 1) + 1]; the pairs of a line that holds none are
// NaN and a note names the line (of `path`). True when all were read.
bool parse_fit_log(std::string_view text, std::string_view path, int lines, double* v,
                   std::vector<std::string>& notes);

}  // namespace metmod
