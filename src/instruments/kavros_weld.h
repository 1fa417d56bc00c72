// kavros: weld-scan thresholding. A BRAVIMETRON weld scan exported as a text
// table (a header of column names, then one line of numbers per inspected
// point) gives, for one column, the share of points at or below each of 100
// trial thresholds from 0 to 0.99 times a chosen maximum: the rejection
// curve, written to RESULTS/<stem>_WS-<column>.txt of the data folder
// (setting weld_scan_folder) and drawn.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavros {

inline constexpr const char* kWeldScanFolderKey = "weld_scan_folder";

// Line i (1 .. 100): threshold i as a fraction of threshold_max, (i - 1) /
// 100, and the share of values at or below (i - 1) * threshold_max / 100;
// a NaN value is never at or below, but counts in the share's denominator.
// threshold_max must be a number other than 0.
std::vector<std::pair<double, double>> rejection_curve(const std::vector<double>& values,
                                                       double threshold_max);

// A weld-scan table as read: its lines, the first data line (0-based, after
// line 1 and the blank lines (blank_line) below it) and the column names of line 1, as
// many as the first data line has items (at most 100; "" where line 1 has
// fewer words), each cut to 20 characters.
struct WeldTable {
  std::vector<std::string> lines;
  std::size_t first_data = 0;
  std::vector<std::string> names;
};

// Reads a weld-scan table. "" when it holds a data line, else
// "<file> cannot be read or is empty." or "<file> holds no data line.", t
// then left as it was.
[[nodiscard]] std::string read_weld_table(std::string_view text, std::string_view file, WeldTable& t);

// The values of column col (1 .. names.size()) of every data line (blank
// lines passed over),
// in order. A line without a number in that column gives NaN (never at or
// below a threshold) and a note "<file>: line <n> has no number in column
// <col>: counted as not rejected.".
std::vector<double> weld_column(const WeldTable& t, int col, std::string_view file,
                                std::vector<std::string>& notes);

// MISC item 5.
void bravimetron_process();

}  // namespace kavros
