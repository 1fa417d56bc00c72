// kavros: C-scans. The ultrasonic window's single-scan result table (a
// header line, then 27 numbers per waveform, the waveform number in column
// 3) is placed on the scan grid: NbX points per row, NbY rows, serpentine
// order (odd rows forward, even rows backward, shifted by a backlash in grid
// steps), giving the C-scan table <dir>/cscan_<stem>/<stem>.cscan with X
// and Y (mm) in columns 28 and 29, and its maps. The averaging tool cuts a
// C-scan table into sections of equal X and writes their means and
// deviations.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kavros {

using ScanRow = std::array<double, 27>;
using CscanRow = std::array<double, 29>;

struct CscanGrid {
  int nbx = 0, nby = 0;  // points per row, rows
  double step = 0;       // mm, both directions
  double bcksl = 0;      // backlash of the backward rows, in steps
};

// Reads a scan table: line 1 its header, then (blank lines passed over) 27
// numbers a line; numbers after them are not read. "" when read, else
// "<file>: line <n> holds <k> numbers, 27 are needed", header and rows then
// left as they were.
[[nodiscard]] std::string read_scan_table(std::string_view text, std::string_view file, std::string& header,
                                          std::vector<ScanRow>& rows);

// Reads a C-scan table as cscan_construction writes it: line 1 its header,
// then 29 numbers a line; refused and left as read_scan_table does.
[[nodiscard]] std::string read_cscan_table(std::string_view text, std::string_view file,
                                           std::vector<CscanRow>& rows);

// Number of points of the grid, nbx * nby (0 when either is 0 or less).
long long cscan_point_count(const CscanGrid& g);

// Places the table's rows on the grid in scan order. Point k takes row
// k - f (f the points skipped so far) when that row's waveform number is at
// most k; a larger number means the scan skipped point k, which gets NaN
// quantities with k as its waveform number. A row without a waveform number
// is not placed (its point stays empty, a note names the row); a row whose
// waveform number lies beyond the grid's points is passed over (a note names
// it) and the next row is tried for the point. The walk ends when every row
// is placed or the grid runs out.
std::vector<CscanRow> place_cscan_points(const std::vector<ScanRow>& rows, const CscanGrid& g,
                                         std::vector<std::string>& notes);
// The number of points place_cscan_points keeps (what its C-scan holds),
// without keeping them.
long long cscan_kept_count(const std::vector<ScanRow>& rows, const CscanGrid& g);

// Line 1 of a C-scan table: the first 450 characters of the scan table's
// header, trailing blanks dropped, right-aligned in 450, then
// "    X(mm)    Y(mm)   ".
std::string cscan_header(std::string_view header);

// One line per section k = 1 .. m, m = trunc((max X - min X) / step) + 1, at
// X_k = min X + (k - 1) step: the mean and sample deviation of columns 11,
// 13, 14, 15, 17, 18, 19 over the rows whose X rounds (to 0.1 mm) to X_k's,
// whose Y lies in [ymin, ymax] and whose signal-to-noise (column 15) is at
// least minsn, then X_k. Empty when no row has a numeric X. step > 0.
std::vector<std::array<double, 15>> cscan_sections(const std::vector<CscanRow>& rows, double ymin,
                                                   double ymax, double minsn, double step);

// MISC items 8 and 9.
void cscan_construction();
void averaging_cscan();

}  // namespace kavros
