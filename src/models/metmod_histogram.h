// metmod: a histogram as binsize1 hands it over, and the frequency table of
// the LIBS ratios and of a file column built from it.
#pragma once

#include <string>
#include <vector>

#include "core/array.h"

namespace metmod {

struct Histogram {
  int n = 0;
  rt::Array1<double> mbin, indf, lbin, hbin;  // centres, counts, lower and upper edges
};

// Per bin of a frequency table: count and running count (the whole-number
// reals truncated), number fraction f = count / nvalues, relative frequency
// r = f / A with A the trapezoidal integral of f over the lower edges, and
// the running fraction.
struct FrequencyRows {
  std::vector<int> count, cumul;
  std::vector<double> relfreq, numbfrac, cumunumb;  // 0-based: bin j is element j - 1
};
FrequencyRows frequency_rows(const Histogram& h, int nvalues);

// The header of the frequency tables (no leading blank).
inline constexpr std::string_view frequency_header = "   BinMin   Count  Cumulat.  RelFreq   NumbFrac  CumuNumb  ";

// The frequency table file: the header, then one free-format record per bin:
// BinMin, Count, Cumulat., RelFreq, NumbFrac, CumuNumb and, with libs_flag,
// the integer 1 (the LIBS ratio tables).
std::string frequency_table(const Histogram& h, const FrequencyRows& r, bool libs_flag);

// The bin of the centre of the top plateau of r: p the first largest, T =
// 0.9 (single precision) r(p), left the first bin of 1..p above T (0 when
// none), right the first of p..n below T (p when none), k = nint((left +
// right)/2) in single precision, halves away from zero; kept within 1..n.
int plateau_bin(const std::vector<double>& relfreq);

}  // namespace metmod
