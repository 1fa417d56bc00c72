// kavros: weld-scan thresholding. A BRAVIMETRON weld scan exported as a text
// table (a header of column names, then one line of numbers per inspected
// point) gives, for one column, the share of points at or below each of 100
// trial thresholds from 0 to 0.99 times a chosen maximum: the rejection
// curve, written to RESULTS/<stem>_WS-<column>.txt of the data folder
// (setting weld_scan_folder) and drawn.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kavros {

inline constexpr const char* kWeldScanFolderKey = "weld_scan_folder";

// Line i (1 .. 100): threshold i as a fraction of threshold_max, (i - 1) /
// 100, and the share of values at or below (i - 1) * threshold_max / 100;
// a NaN value is never at or below, but counts in the share's denominator.
// threshold_max must be a number other than 0.
std::vector<std::pair<double, double>> rejection_curve(const std::vector<double>& values, double threshold_max);

// MISC item 5.
void bravimetron_process();

}  // namespace kavros
