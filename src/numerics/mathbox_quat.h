// Quaternion arithmetic of the orientation mathematics (scalar-first, Hamilton
// products: i*j = k), the decomposition of direction cosines into three
// angles, and a general matrix product, a matrix inverse and a console print
// of a matrix. Quaternions are four doubles q(1..4), q(1) the scalar part.
#pragma once

#include <string_view>

#include "core/array.h"

namespace mathbox {

using Quaternion = rt::Fixed1<double, 4>;

// c = a*b (Hamilton product). c may be a or b.
void quatprod(const Quaternion& a, const Quaternion& b, Quaternion& c);
// c = conj(b)*a / |a|^2 with |a|^2 held in single precision (b^-1 a for unit
// quaternions). c may be a or b.
void quatdiv(const Quaternion& a, const Quaternion& b, Quaternion& c);
// modu = |a|.
void quatmod(const Quaternion& a, double& modu);
// norm = |a|^2 (no root).
void quatnorm(const Quaternion& a, double& norm);
// b = a/|a|; a and b may be the same quaternion.
void quatnormalize(const Quaternion& a, Quaternion& b);

// r1 = atan2(r11, r12), r2 = acos(r21), r3 = atan2(r31, r32), in radians.
void twoaxisrot(double r11, double r12, double r21, double r31, double r32, double& r1, double& r2,
                double& r3);

// c = a*b: a m x n with leading dimension ka, b n x l (leading dimension kb),
// c m x l (leading dimension kc); all three read as column-major storage of
// that leading dimension (1-based), each sum taken in increasing k.
void dmtms(int m, int n, int l, const rt::Array2<double>& a, int ka, const rt::Array2<double>& b, int kb,
           rt::Array2<double>& c, int kc);
// c = inverse of the n x n matrix a by LU factorisation without pivoting
// (Doolittle); a is overwritten. A zero pivot gives non-finite entries; a
// singular matrix is not detected.
void inverse(rt::Array2<double>& a, rt::Array2<double>& c, int n);
// Console: an empty line, the title desc (free format), then each row of the
// m x n matrix a (leading dimension lda) with "( 11(:,1X,E15.8) )".
void print_matrix(std::string_view desc, int m, int n, const rt::Array2<double>& a, int lda);

}  // namespace mathbox
