// Rotation of a 6x6 Voigt stiffness (Pa, order 11,22,33,23,13,12) into
// another frame by the Bond transformation C' = M C M^T, about one coordinate
// axis at a time, and for an orientation given by its Roe angles. The texture
// calculations rotate the single-crystal stiffness of each orientation into
// the specimen frame before averaging it or computing wave velocities.
#pragma once

#include "materials/texture_types.h"

namespace texture {

// Bond matrices (6x6) of a rotation by theta radians about x, y and z.
Mat6 bond_x(double theta);
Mat6 bond_y(double theta);
Mat6 bond_z(double theta);

// stifx = M_x(xix) stif M_x(xix)^T; likewise about y and z. stif is not
// changed (unless it is also the result).
void rotatx(double xix, const Mat6& stif, Mat6& stifx);
void rotaty(double eta, const Mat6& stif, Mat6& stify);
void rotatz(double xiz, const Mat6& stif, Mat6& stifz);

// stifzp = stif rotated by the Roe angles reversed: about z by -phi, then
// about y by -teta, then about z by -psi. A step whose angle is within 1e-6
// rad of 0 is skipped (the matrix is copied unchanged), so zero angles give
// stif exactly.
// The skip tolerance, single precision 1e-6 as in the texture tools; code that
// must reproduce transroe's steps skips by the same test.
inline constexpr double kTransroeSkip = static_cast<double>(1e-6f);
void transroe(double psi, double teta, double phi, const Mat6& stif, Mat6& stifzp);

}  // namespace texture
