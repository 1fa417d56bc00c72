// Small 3x3 matrix and vector routines of the orientation mathematics. A 3x3
// matrix travels as a 9-vector read row by row (element 3(i-1)+j is entry
// (i,j)) in multmat, prod and invers; reshapemat and invreshapemat move
// between that form and a 3x3 array. No input is checked: zero vectors and
// singular matrices give infinities or not-a-number.
#pragma once

#include "materials/texture_types.h"

namespace texture {

// vec = mat copied column by column: vec(3(j-1)+i) = mat(i,j). Read back row
// by row, vec is therefore the transpose of mat.
void reshapemat(const Mat3& mat, Vec9& vec);
// mat filled row by row from vec: mat(i,j) = vec(3(i-1)+j).
void invreshapemat(Mat3& mat, const Vec9& vec);
// vout = lr . dir, lr read row by row.
void multmat(const Vec9& lr, const Vec3& dir, Vec3& vout);
// a = b . c, all read row by row.
void prod(Vec9& a, const Vec9& b, const Vec9& c);
// a(3(i-1)+j) = cofactor of entry (i,j) of b over det b: the transpose of the
// inverse in the row-by-row reading, which is b itself for a rotation matrix.
void invers(const Vec9& b, Vec9& a);
// vout = v1 x v2.
void vecpro2(const Vec3& v1, const Vec3& v2, Vec3& vout);
// sca = v1 . v2.
void scalar(const Vec3& v1, const Vec3& v2, double& sca);
// Divides x, y, z by sqrt(x^2 + y^2 + z^2) in place.
void norm(double& x, double& y, double& z);
// nor = |vin|, vout = vin / nor (vout may be vin).
void normvect(const Vec3& vin, Vec3& vout, double& nor);

}  // namespace texture
