// metmod: the checks the STATISTICS tools share before they bin a column: a
// value the tool cannot bin (a grain size that is not positive, a negative
// value of a counted column) is refused by the line that holds it, and a bin
// whose frequency comes out no number is said with the bins that gave it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"
#include "models/metmod_data_file.h"
#include "models/metmod_histogram.h"

namespace metmod {

// True when every record of column col of t (read by read_records from d)
// is a positive size. Otherwise false, and the first record that is not is
// refused on the console by its line of the file, as an unreadable number
// is: "?? <path> line <k>: value <col> (<v>) is not a positive size: nothing
// written".
[[nodiscard]] bool positive_sizes(const DataFile& d, const rt::Array2<double>& t, int col);

// The same for a column that is counted rather than taken as sizes: zero is
// a value like any other (on the log scale it asks for the smallest bin
// edge), a negative one is refused in the same form, "... (<v>) is
// negative: nothing written" (no log bin holds it).
[[nodiscard]] bool no_negative_values(const DataFile& d, const rt::Array2<double>& t, int col);

// The "?? " line naming every bin whose relative frequency or number
// fraction is not finite (one bin of no width over the trapezoid leaves the
// frequency infinite), with the scale, the file and the binned range; ""
// when every one is finite.
std::string frequency_not_finite(const Histogram& h, const std::vector<double>& relfreq,
                                 const std::vector<double>& numbfrac, int binning, std::string_view name);

}  // namespace metmod
