// sorting: the in-place sort of a real array that the redraw of the
// ultrasonic analysis window uses (the library sorts of larger arrays are
// elsewhere).
#pragma once

#include <span>

#include "core/array.h"

namespace sorting {

// Sorts arr(1) .. arr(n) ascending in place by straight insertion; equal
// values keep their order; n below 2 changes nothing. The work grows with
// the square of n, so it serves short arrays. Needs n <= the size of arr.
void sort(int n, rt::Array1<double>& arr);
// The same over the first n values of a contiguous sequence.
void sort(int n, std::span<double> arr);

}  // namespace sorting
