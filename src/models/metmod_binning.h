// metmod: histograms of value lists for the grain-size statistics. binsize1
// bins on a linear or logarithmic scale with single-precision comparisons
// (the edges the figures and tables show); binsize bins grain diameters from
// zero with a given width in double precision and scans 499 trial widths for
// the histogram cost function.
//
// Both find each value's bin directly and settle it against the bin's own
// edges with the comparisons below, so a call costs one pass over the values
// (per trial width for the scan), not one pass per bin; the result is the
// same as testing every value against every bin.
#pragma once

#include "core/array.h"

namespace metmod {

// More bins than this are refused as a degenerate binning (a width typed far
// too small would otherwise allocate without bound).
inline constexpr long max_bins = 1000000;

// Histogram of l (1-based, m = its size). The outputs mbin (centres), indf
// (counts, whole numbers as reals), lbin and hbin (lower and upper edges) must
// not be allocated on entry (a held one stops the program); they are
// allocated here with n elements and belong to the caller.
//
// binning 0, linear: lmin..lmax = minrange..maxrange (crit 0) or the smallest
// and largest value of l, not-a-numbers passed over (crit 1); n =
// nint((lmax - lmin)/bin1) + 1, halves away from zero; bin j is
// [lmin + (j-1) bin1, lmin + j bin1), stored in double precision, the value
// and both edges compared as floats; values outside are left out silently.
//
// binning 1, logarithmic: lmin..lmax the smallest and largest value; a
// smallest value of 0 asks on the console for a new minimum (asked again
// until the answer is positive); n = nbin; edges 10^(log10 lmin + D (j-1)/n)
// rounded to float and stored widened; bins 1..n-1 are half-open, bin n (for
// n >= 2) closed; every value below the first edge is reported once, in list
// order, by the line "('Value ', E15.8, '  ignored at line' ,1I10)".
//
// Degenerate input (bin1 or nbin not positive, no value to take a range from,
// a range whose upper end lies below the lower one, a logarithmic minimum
// below 0 or left at 0 by the end of input, more than max_bins bins): one
// console line naming the case, n = 0 and the four outputs allocated empty.
// Any other binning: returns at once, n unchanged, nothing allocated.
void binsize1(const rt::Array1<double>& l, int& n, rt::Array1<double>& mbin, rt::Array1<double>& indf,
              double bin1, int binning, int nbin, rt::Array1<double>& lbin, rt::Array1<double>& hbin,
              double minrange, double maxrange, int crit);

// Grain-diameter histogram from 0 with width bin1, and the bin-width scan.
// lmax = the largest value of l (not-a-numbers passed over) + 0.0001.
// Scan: binmax = 500; b and cs (released first when held) get 500 elements:
// b(k) = lmax/k, cs(k) the mean of the costs c(k..k+5), where
// c(k) = (2 m_k - s_k)/b(k)^2 from the mean m_k and variance s_k of the counts
// in the int(lmax/b(k)) bins [(j-1) b(k), j b(k)); k = 1 is not evaluated, so
// b(1), cs(1) and cs(496..500) are NaN; callers use cs(2..494).
// Histogram: bin = bin1; n = the smallest count with n bin1 > lmax, so every
// value from 0 up lies in a bin; bin j is [(j-1) bin1, j bin1) compared in
// double precision, centre mbin(j) = (j-1) bin1 + bin1/2, count indf(j).
// mbin and indf must not be held on entry and are allocated with n elements.
// Degenerate input (no value, lmax not above 0, bin1 not positive, more than
// max_bins bins): one console line, n = 0, mbin and indf empty, b and cs
// NaN.
void binsize(const rt::Array1<double>& l, double& bin, rt::Array1<double>& cs, int& binmax,
             rt::Array1<double>& b, int& n, rt::Array1<double>& mbin, rt::Array1<double>& indf, double bin1);

}  // namespace metmod
