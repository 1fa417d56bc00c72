// zupelbox: the "Derivate" and "Integrate" calculations of the multi-file
// window: dY/dX as a central difference across 2*step lines and the running
// integral of Y over X as a sum of trapezoids spanning step lines, for every
// loaded file at once.
#pragma once

#include <span>

#include "core/array.h"
#include "multifile/kernels/zupelbox_daskor_matrix.h"

namespace zupelbox {

// What the graph row asks of Derivate and Integrate.
struct CalculusOptions {
  int step = 0;         // half-width s of the difference, span of a trapezoid
  int xaxis = 0;        // column X
  int yaxis = 0;        // column Y, the one that changes
  int id_progress = 0;  // not used
};

// The result matrix dfmatrix (same shape as fmatrix) gets, for lines
// 1..nlinef(i) of files 1..multi_n, the input in every column except
// Y = column yaxis, which holds
//   D(j) = (Y(j+s) - Y(j-s)) / (X(j+s) - X(j-s))   for s < j <= n - s,
// X = column xaxis, s = step, n = nlinef(i); lines 1..s and n-s+1..n have no
// central difference and hold NaN (all lines when n <= 2s): no value, so the
// drawing, the ranges and the exports pass them by. Equal abscissae give an
// infinite or undefined slope, stored as it comes. A step below 1 computes
// nothing (the copy stands; console line). nc_m3 is not used.
void derivative(const DaskorTables& t, const CalculusOptions& o, rt::Array3<double>& dfmatrix);

// As derivative, with Y holding S(j)/s for s < j <= n, where S(j) is the
// running sum of 0.5 (X(k) - X(k-s)) (Y(k) + Y(k-s)) over k = s+1..j; lines
// 1..s hold NaN. For evenly spaced X (spacing h) and constant Y = c the value
// at line j is c h (j - s). A trapezoid with an end that is not finite (a
// derivative's lines without a value, in a chain) adds nothing, and a line
// whose Y is not finite holds NaN: the integral of a derivative has a value
// on every line past the first s where the derivative has one.
void integrate(const DaskorTables& t, const CalculusOptions& o, rt::Array3<double>& dfmatrix);

// The two line kernels on contiguous runs of n = x.size() lines (y and out of
// the same size): out as the Y column above.
void central_difference(std::span<const double> x, std::span<const double> y, std::span<double> out,
                        int step);
void running_trapezoid(std::span<const double> x, std::span<const double> y, std::span<double> out, int step);

}  // namespace zupelbox
