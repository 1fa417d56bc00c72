// In-place ascending sorts of the numerical library: a stable merge sort of
// integers, a recursive quicksort of doubles (Hoare partition around the first
// element) and a Shell sort of doubles that traces every insertion on the
// console. Index bases are 1 as in the rest of the library.
#pragma once

#include <span>

#include "core/array.h"

namespace mathbox {

// Sorts a(1..n); t is a work array of at least (n + 1)/2 integers. Stable.
void mergesort(rt::Array1<int>& a, int n, rt::Array1<int>& t);
// Merges the sorted a[0..na-1] and b[0..nb-1] into c[0..nc-1], nc = na + nb,
// ties taking a first. b must be the tail c[na..nc-1] of c itself (it is not
// copied again); a must not overlap c.
void merge1(std::span<const int> a, int na, std::span<const int> b, int nb, std::span<int> c, int nc);

// Sorts the whole extent of a.
void qsortc(rt::Array1<double>& a);
void qsortc(std::span<double> a);
// Hoare partition of a around a(1) (the first element); marker is the
// 1-based index where the upper section starts (2 <= marker <= size).
void partition(std::span<double> a, int& marker);

// Sorts the whole extent of a with the gaps size/2, then gap*5/11 (1 after
// 2); writes the free-format console line "i gap i-gap" for every insertion.
void shell_sort(rt::Array1<double>& a);

}  // namespace mathbox
