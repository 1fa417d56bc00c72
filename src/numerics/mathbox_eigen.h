// Eigen decomposition of symmetric matrices through LAPACK dsyev: the general
// wrapper, the 3x3 case of the crystal wave velocities (Christoffel tensor)
// and a console report on a stiffness matrix.
#pragma once

#include "core/array.h"

namespace mathbox {

// Eigenvalues wr(1..n) (ascending) and orthonormal eigenvectors ev(1..m,
// 1..n) (column j for eigenvalue j) of the symmetric matrix `matrix` (m x n,
// leading dimension m; the callers pass m = n; only the upper triangle is
// read; `matrix` is not changed). wr must have exactly n elements and ev
// exactly m x n. If LAPACK does not converge the program ends with the
// console line " The algorithm failed to compute eigenvalues.".
void test_eigen(const rt::Array2<double>& matrix, int m, int n, rt::Array2<double>& ev,
                rt::Array1<double>& wr);

// Decomposes the 3x3 matrix rank2: allocates ev (3x3), wr and wi (3 each;
// passed unallocated), and returns the eigenvectors also as ev1, ev2, ev3 (the
// columns of ev, ev1 for the smallest eigenvalue) and the eigenvalues also in
// wr1(1..3). rank4, wi, n, fp_out and l are accepted and not used (wi stays
// unset).
void eigenvv(const rt::Array2<double>& rank2, const rt::Array2<double>& rank4, rt::Array2<double>& ev,
             rt::Array1<double>& ev1, rt::Array1<double>& ev2, rt::Array1<double>& ev3,
             rt::Array1<double>& wr, rt::Array1<double>& wi, rt::Array1<double>& wr1, int n, int fp_out,
             int l);

// Console report on a 6x6 stiffness matrix stif (Pa): the stiffness in GPa,
// the normalised eigenvectors of stif in columns and its eigenvalues times
// 1e-9.
void egstif(const rt::Array2<double>& stif);

}  // namespace mathbox
