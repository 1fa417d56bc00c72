// The eigen decomposition of a symmetric 3x3 tensor that the wave-mode
// calculation stands on (LAPACK dsyev, as mathbox's symmetric eigen routine
// does); kept here, small, until that routine is in the library.
#pragma once

#include "materials/texture_types.h"

namespace texture::detail {

// Eigenvalues (ascending) and orthonormal eigenvectors (columns of vectors,
// column j for value j) of the symmetric 3x3 matrix a, read from its upper
// triangle. Non-convergence writes "The algorithm failed to compute
// eigenvalues." and stops the program.
void eigen_sym3(const Mat3& a, Mat3& vectors, Vec3& values);

}  // namespace texture::detail
