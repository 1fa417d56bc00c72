// Shapes of the texture module: crystal directions (3), quaternions and
// Miller-Bravais indices (4), 3x3 matrices travelling as 9-vectors read row by
// row, 3x3 orientation matrices, 6x6 Voigt matrices and fourth-rank tensors.
// Vectors are fixed 1-based arrays; matrices and tensors are rt::Array
// (1-based, column-major, bounds-checked), like the stiffness matrices of
// matprop. A procedure that writes a matrix or tensor gives it its shape
// first (an array of another shape or not allocated is replaced).
#pragma once

#include <initializer_list>

#include "core/array.h"
#include "materials/matprop_types.h"

namespace texture {

using Vec3 = rt::Fixed1<double, 3>;
using Vec4 = rt::Fixed1<double, 4>;
using Vec9 = rt::Fixed1<double, 9>;  // 3x3 matrix, element 3(i-1)+j is entry (i,j)
using IVec4 = rt::Fixed1<int, 4>;

using Mat3 = rt::Array2<double>;     // 3x3 orientation, Christoffel matrices
using matprop::Mat6;                 // 6x6 Voigt order 11,22,33,23,13,12, Pa
using Tensor4 = rt::Array4<double>;  // t(i,j,k,l), indices 1..3

// Makes m an n1 x n2 matrix from 1: kept (values and all) when it already is
// one, otherwise released and allocated with zeros.
void ensure_shape(rt::Array2<double>& m, long n1, long n2);
// Makes t a 3x3x3x3 tensor from 1 (kept when it already is one).
void ensure_tensor(Tensor4& t);

// A matrix from its rows, listed top to bottom as written on paper.
rt::Array2<double> matrix_rows(std::initializer_list<std::initializer_list<double>> rows);

}  // namespace texture
