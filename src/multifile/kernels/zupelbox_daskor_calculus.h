// zupelbox: the "Derivate" and "Integrate" calculations of the multi-file
// window: dY/dX as a central difference across 2*step lines and the running
// integral of Y over X as a sum of trapezoids spanning step lines, for every
// loaded file at once.
#pragma once

#include <span>

#include "core/array.h"

namespace zupelbox {

// The result matrix (same shape as fmatrix) gets, for lines 1..nlinef(i) of
// files 1..multi_n, the input in every column except Y = column yaxis, which
// holds
//   D(j) = (Y(j+s) - Y(j-s)) / (X(j+s) - X(j-s))   for s < j <= n - s,
// X = column xaxis, s = step, n = nlinef(i); lines 1..s and n-s+1..n have no
// central difference and hold NaN (not drawn). Equal abscissae give an
// infinite or undefined slope, stored as it comes. A step below 1 computes
// nothing (the copy stands; console line). nc_n3 and id_progress are not used.
void derivative(const rt::Array3<double>& fmatrix, rt::Array3<double>& dfmatrix,
                const rt::Array1<int>& nlinef, int nc_n3, int multi_n, int step, int xaxis, int yaxis,
                int id_progress);

// As derivative, with Y holding S(j)/s for s < j <= n, where S(j) is the
// running sum of 0.5 (X(k) - X(k-s)) (Y(k) + Y(k-s)) over k = s+1..j; lines
// 1..s hold NaN. For evenly spaced X (spacing h) and constant Y = c the value
// at line j is c h (j - s).
void integrate(const rt::Array3<double>& fmatrix, rt::Array3<double>& dfmatrix, const rt::Array1<int>& nlinef,
               int nc_n3, int multi_n, int step, int xaxis, int yaxis, int id_progress);

// The two line kernels on contiguous runs of n = x.size() lines (y and out of
// the same size): out as the Y column above.
void central_difference(std::span<const double> x, std::span<const double> y, std::span<double> out,
                        int step);
void running_trapezoid(std::span<const double> x, std::span<const double> y, std::span<double> out, int step);

}  // namespace zupelbox
