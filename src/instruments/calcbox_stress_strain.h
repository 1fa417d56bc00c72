// calcbox: MISC item 1, the stress-strain merge. A simulator flow-stress
// table (*_FS.txt: a header of column names, then time, strain, stress ...
// per line) and a sensor scan table (*Fmax*: one line per measurement time)
// of one folder under Data/TRASKEL/ are matched by time: every scan line
// gets the strain and stress of the first flow-stress line, in file order,
// whose time is strictly later, appended as two columns. The scan table is
// rewritten in place (complete or not at all).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace calcbox {

// For each scan time, (strain, stress) of the first row of fs (rows of
// numbers, columns counted from 1) whose column c_time is strictly greater;
// NaN and NaN when no row is.
std::vector<std::pair<double, double>> match_stress_strain(const std::vector<std::vector<double>>& fs,
                                                           int c_time, int c_strain, int c_stress,
                                                           const std::vector<double>& scan_times);

// Reads a flow-stress or scan table: line 1 its header, then (blank lines
// passed over) rows of as many numbers as the first data line has words.
// "" when read, else "<file>: line <n> holds <k> numbers, <m> are needed",
// header and rows then left as they were.
[[nodiscard]] std::string read_flow_table(std::string_view text, std::string_view file, std::string& header,
                                          std::vector<std::vector<double>>& rows);

void dyn_rex_file();

}  // namespace calcbox
