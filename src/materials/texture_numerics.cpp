/*
 * Wraps the LAPACK symmetric eigenvalue solver for one 3x3 matrix, copying the input into a
 * column-major work array that the solver overwrites with the eigenvectors.
 */
#include "materials/texture_numerics.h"

#include <algorithm>
#include <cstddef>

#include "core/console.h"
#include "core/fatal.h"

// The two trailing sizes are the Fortran lengths of jobz and uplo, passed as 1 each.
extern "C" void dsyev_(const char* jobz, const char* uplo, const int* n, double* a, const int* lda,
                       double* w, double* work, const int* lwork, int* info, std::size_t, std::size_t);

namespace texture::detail {

void eigen_sym3(const Mat3& a, Mat3& vectors, Vec3& values) {
  double w[3];
  double m[9];
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) m[(i - 1) + 3 * (j - 1)] = a(i, j);
  const int n = 3;
  int info = 0;
  double work[1000];
  int lwork = -1;
  // With lwork = -1 this call only reports the preferred workspace size in work[0]; m stays intact
  // for the second call, which does the computation.
  dsyev_("V", "U", &n, m, &n, w, work, &lwork, &info, 1, 1);
  lwork = std::min(1000, static_cast<int>(work[0]));
  dsyev_("V", "U", &n, m, &n, w, work, &lwork, &info, 1, 1);
  if (info > 0) {
    rt::outl("The algorithm failed to compute eigenvalues.");
    rt::stop("The algorithm failed to compute eigenvalues.");
  }
  ensure_shape(vectors, 3, 3);
  for (int j = 1; j <= 3; ++j) {
    values(j) = w[j - 1];
    for (int i = 1; i <= 3; ++i) vectors(i, j) = m[(i - 1) + 3 * (j - 1)];
  }
}

}  // namespace texture::detail
