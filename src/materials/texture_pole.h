// Stereographic pole-figure coordinates of a crystal direction family: the
// 24 rotations of the cubic group as 3x3 matrices, spherical angles of a
// direction, the stereographic projection onto the unit disc, and the poles of
// the 24 symmetry-equivalent directions of an orientation given by ND and RD.
#pragma once

#include "materials/texture_types.h"

namespace texture {

// Pole-figure coordinates, one entry per element of the cubic rotation table.
using Pole24 = rt::Fixed1<double, 24>;

// bec(k, 1..9): rotation k of the cubic group as a 9-vector read row by row.
// Row 1 is all zeros (the identity is handled by the callers themselves).
void orientbcc(rt::Array2<double>& bec);

// Polar angle tetha and azimuth phi of vin (unit length). A direction of the
// lower hemisphere (-0.999 < z < 0) gets tetha = acos(z) - pi, which projects
// it through its opposite; z below -0.999 is taken as the centre (tetha = 0).
// phi = atan2(vin(2), vin(1)), or 0 when both are below 1e-35 in magnitude.
void convspher(const Vec3& vin, double& tetha, double& phi);
// Stereographic projection: t = tan(tetha/2), (x, y) = t (cos phi, sin phi),
// coordinates below 0.05 in magnitude set to 0; px = x, py = y, r = |(x, y)|,
// eta = atan2(y, x) + pi/2, or pi/2 at the centre.
void project(double tetha, double phi, double& px, double& py, double& r, double& eta);

// Poles in sample coordinates (RD, TD, ND) of the direction family dir of the
// orientation (hkl) = nd, [uvw] = rd (orthogonal, of any length: the rows of
// every frame matrix are scaled to unit length): entry 1 for dir itself,
// entry k for the symmetry-equivalent direction (rotation k) dir. Writes one
// blank line to the console.
void pfcoord(const Vec3& nd, const Vec3& rd, const Vec3& dir, Pole24& px, Pole24& py, Pole24& r, Pole24& eta);
// The same, with the frame matrices applied to dir directly instead of
// through their cofactor inverse; identical to pfcoord for orthonormal frames.
void ipfcoord(const Vec3& nd, const Vec3& rd, const Vec3& dir, Pole24& px, Pole24& py, Pole24& r,
              Pole24& eta);

}  // namespace texture
