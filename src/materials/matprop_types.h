// Shapes shared by the material procedures: three-value polycrystal averages
// (index 1 Voigt, 2 Reuss, 3 Hill), the six uncertainties of the lattice
// results, eight-element compositions and 6x6 Voigt matrices.
#pragma once

#include "core/array.h"

namespace matprop {

// Material numbers 1 to 10 (1 BCC iron ... 7 HCP titanium ... 10 FCC nickel alloy).
inline constexpr int kMaterialCount = 10;

// Polycrystal averages: 1 Voigt (iso-strain), 2 Reuss (iso-stress), 3 Hill (mean).
using Avg3 = rt::Fixed1<double, 3>;
// Uncertainties of (expansion coefficient, molar volume, lattice parameter,
// Burgers vector, density, atoms per volume), in that order.
using Err6 = rt::Fixed1<double, 6>;
// Compositions of the Curie model: V, Cr, Mn, Co, Ni, Mo, Si, Fe.
using Comp8 = rt::Fixed1<double, 8>;

// A 6x6 Voigt matrix (1 = 11, 2 = 22, 3 = 33, 4 = 23, 5 = 13, 6 = 12),
// column-major, indexed from 1. Procedures that write one make it 6x6 first
// (an array of another shape or not allocated is replaced).
using Mat6 = rt::Array2<double>;

// A 6x6 matrix of zeros.
Mat6 zero66();
// Makes m a 6x6 matrix: kept (values and all) when it already is one,
// otherwise released and allocated with zeros.
void ensure66(Mat6& m);

// The single-precision value of a decimal constant, widened to double: the
// material laws were fitted and published with single-precision coefficients,
// and the results depend on exactly those values.
constexpr double sgl(float v) { return static_cast<double>(v); }

}  // namespace matprop
