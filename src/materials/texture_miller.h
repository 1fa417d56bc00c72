// Crystallographic indices of orientations: the plane (hkl) parallel to the
// sample normal ND and the direction [uvw] parallel to the rolling direction
// RD of a Bunge orientation and back, the three- and four-index
// (Miller-Bravais) forms for hexagonal crystals, and the approximation of
// real directions and quaternions by small integers. Vectors are in the
// Cartesian crystal frame; angles in radians.
#pragma once

#include "materials/texture_types.h"

namespace texture {

// nd = (sin phi2 sin Phi, cos phi2 sin Phi, cos Phi) and rd = the rolling
// direction (first column of g); ndo, rdo their integer forms (intvector).
void eul2mil(double phi1, double phi, double phi2, Vec3& nd, Vec3& rd, Vec3& ndo, Vec3& rdo);
// Bunge angles of the orientation (hkl) = nd, [uvw] = rd (need not be unit
// vectors). Exact zero components of nd and rd are first replaced by 1e-7 in
// the caller's vectors, so that the arc tangents stay defined.
void mil2eul(double& phi1, double& phi, double& phi2, Vec3& nd, Vec3& rd);
// Miller-Bravais plane normal parallel to ND and direction parallel to RD of
// a Bunge orientation of a hexagonal crystal with axial ratio c/a = ratio,
// both scaled to unit length over their four components.
void eul2milhcpb(double phi1, double phi, double phi2, Vec4& nd, Vec4& rd, double ratio);
// The same for Roe angles (converted to Bunge angles first).
void eul2milhcpr(double psi, double theta, double phi, Vec4& nd, Vec4& rd, double ratio);
// (h k l) -> (h, k, -(h+k), l).
void mil2bra_plan(Vec4& ndhcp, const Vec3& nd);
// [U V W] -> [u v t w], u = (2U - V)/3, v = (2V - U)/3, t = -(u+v), w = W.
void mil2bra_dir(Vec4& ndhcp, const Vec3& nd);
// [u v t w] -> [u - t, v - t, w].
void bra2mil_dir(const Vec4& ndhcp, Vec3& nd);
// (h k i l) -> (h, k, l).
void bra2mil_plan(const Vec4& ndhcp, Vec3& nd);
// dir = (plan1, plan2, plan3, 1.5 plan4).
void dirnormplan(const Vec4& plan, Vec4& dir);
// nor = length over the four components, vout = vin / nor (vout may be vin).
void normbravais(const Vec4& vin, Vec4& vout, double& nor);

// Smallest integer multiple of a direction: components below 0.09 in
// magnitude count as 0; with one non-zero component every component is
// rounded; otherwise v over its smallest non-zero magnitude is multiplied by
// k = 1, 2, ... until every non-zero component lies within 0.09 of an integer.
// Returned as doubles. A non-finite input leaves vou unchanged.
void intvector(const Vec3& vin, Vec3& vou);
// The same for a quaternion with tolerance 0.1 and at most k = 100; when no
// multiple fits, " !! Warning low precision in integer values" goes to the
// console and vout is left unchanged.
void intquat(const Vec4& vin, IVec4& vout);

// tmat = (rd; nd x rd; nd) row by row: the rows are RD, TD and ND in crystal
// coordinates. The vectors are used as given.
void transmat(const Vec3& nd, const Vec3& rd, Vec9& tmat);

}  // namespace texture
