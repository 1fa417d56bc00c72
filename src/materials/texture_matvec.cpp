/*
 * Does the small linear algebra of the orientation code, with no state between calls. Matrices in
 * 9-vectors are read row by row, but reshapemat fills its vector by columns, so passing a matrix
 * through reshapemat and then invreshapemat returns its transpose. Values still needed after a
 * write are held in locals, so an output vector may be the same object as an input.
 */
#include "materials/texture_matvec.h"

#include <cmath>

namespace texture {

void reshapemat(const Mat3& mat, Vec9& vec) {
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) vec(3 * (j - 1) + i) = mat(i, j);
}

void invreshapemat(Mat3& mat, const Vec9& vec) {
  ensure_shape(mat, 3, 3);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) mat(i, j) = vec(3 * (i - 1) + j);
}

void multmat(const Vec9& lr, const Vec3& dir, Vec3& vout) {
  // The copy lets vout be dir itself: without it, writing vout(1) would change the sums for rows 2
  // and 3.
  const Vec3 d = dir;
  for (int i = 1; i <= 3; ++i) {
    double s = 0.0;
    for (int j = 1; j <= 3; ++j) s += lr(3 * (i - 1) + j) * d(j);
    vout(i) = s;
  }
}

void prod(Vec9& a, const Vec9& b, const Vec9& c) {
  Vec9 r;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      double s = 0.0;
      for (int k = 1; k <= 3; ++k) s += b(3 * (i - 1) + k) * c(3 * (k - 1) + j);
      r(3 * (i - 1) + j) = s;
    }
  a = r;
}

void invers(const Vec9& b, Vec9& a) {
  auto e = [&b](int i, int j) { return b(3 * (i - 1) + j); };
  // Cofactors C(i,j) = (-1)^(i+j) M(i,j), written with cyclic indices.
  Vec9 cof;
  for (int i = 1; i <= 3; ++i) {
    // The cyclic indices already carry the cofactor sign: i = 1, j = 2 gives e(2,3)e(3,1) -
    // e(2,1)e(3,3), the negated minor, so no factor (-1)^(i+j) may be added.
    const int i1 = i % 3 + 1, i2 = (i + 1) % 3 + 1;
    for (int j = 1; j <= 3; ++j) {
      const int j1 = j % 3 + 1, j2 = (j + 1) % 3 + 1;
      cof(3 * (i - 1) + j) = e(i1, j1) * e(i2, j2) - e(i1, j2) * e(i2, j1);
    }
  }
  const double det = e(1, 1) * cof(1) + e(1, 2) * cof(2) + e(1, 3) * cof(3);
  for (int k = 1; k <= 9; ++k) a(k) = cof(k) / det;
}

void vecpro2(const Vec3& v1, const Vec3& v2, Vec3& vout) {
  const Vec3 r{v1(2) * v2(3) - v1(3) * v2(2), v1(3) * v2(1) - v1(1) * v2(3), v1(1) * v2(2) - v1(2) * v2(1)};
  vout = r;
}

void scalar(const Vec3& v1, const Vec3& v2, double& sca) {
  sca = v1(1) * v2(1) + v1(2) * v2(2) + v1(3) * v2(3);
}

void norm(double& x, double& y, double& z) {
  const double n = std::sqrt(x * x + y * y + z * z);
  x /= n;
  y /= n;
  z /= n;
}

void normvect(const Vec3& vin, Vec3& vout, double& nor) {
  nor = std::sqrt(vin(1) * vin(1) + vin(2) * vin(2) + vin(3) * vin(3));
  const Vec3 v = vin;
  for (int i = 1; i <= 3; ++i) vout(i) = v(i) / nor;
}

}  // namespace texture
