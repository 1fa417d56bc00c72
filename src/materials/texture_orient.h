// Orientation conversions of the texture module: Bunge (phi1, Phi, phi2,
// z-x-z) and Roe (psi, theta, phi, z-y-z) Euler angles, the orientation matrix
// g (sample to crystal coordinates: its rows are the crystal axes),
// scalar-first quaternions with Hamilton products, Rodrigues vectors and
// axis-angle pairs, and the reduction of a (mis)orientation by the 24
// rotations of the cubic group. Angles are in radians unless stated.
#pragma once

#include "materials/texture_types.h"

namespace texture {

// In place: i = 0 turns degrees into radians (x*pi/180), i = 1 radians into
// degrees (x*180/pi); any other i changes nothing.
void deg2rad(int i, double& p1, double& p, double& p2);

// matrot = g(phi1, Phi, phi2), the Bunge orientation matrix (3x3).
void eul2mat(double phi1, double phi, double phi2, Mat3& matrot);
// qin = Qz(phi1 - pi/2) (x) Qy(Phi) (x) Qz(phi2 - 3pi/2); q2mat of it is g
// transposed (crystal to sample). Its scalar part is not made non-negative.
void quatb(double p1, double p, double p2, Vec4& qin);
// matrot = R(q) of q normalised to unit length.
void q2mat(const Vec4& q, Mat3& matrot);
// Bunge angles of q: r1, r3 in (-pi, pi], r2 in [0, pi]. Inverse of quatb
// modulo 2 pi. When Phi is 0 or pi (to rounding) the rotation about the
// normal goes to r1 and r3 is 0.
void q2eulb(double& r1, double& r2, double& r3, const Vec4& q);
// rodr = (q1, q2, q3)/q0 of quatb(p1, p, p2).
void eul2rod(double p1, double p, double p2, Vec3& rodr);
// angle = 2 atan2(|r|, 1), in DEGREES.
void rod2ang(const Vec3& r1, double& angle);
// Bunge angles of a Rodrigues vector.
void rod2eul(double& r1, double& r2, double& r3, const Vec3& rodr);
// quat = (cos(angle/2), sin(angle/2) axis); the axis is used as given.
void axisangle2quad(const Vec3& axis, double angle, Vec4& quat);
// Of a unit quaternion: angle = 2 acos(q0) in [0, 2 pi] (computed as
// 2 atan2(|(q1, q2, q3)|, q0), exact near 0), axis = (q1, q2, q3)
// normalised (= (q1, q2, q3)/sin(angle/2)), rod = axis tan(angle/2). At
// angle 0 every axis is right and (0, 0, 1) is given, with rod 0; at 180
// degrees rod is the axis times tan(pi/2) of double precision (about 1.6e16).
void quad2axisangle(const Vec4& quat, Vec3& axis, double& angle, Vec3& rod);
// Of a rotation matrix: angle = acos((trace - 1)/2) in [0, pi] (computed
// with atan2 from the antisymmetric part, exact near 0 and pi), axis the unit
// vector along (m23 - m32, m31 - m13, m12 - m21). At angle 0 every axis is
// right and (0, 0, 1) is given; towards 180 degrees, where that vector
// vanishes, the axis is taken from the symmetric part of mat with the sign of
// the vanishing vector (at exactly 180 degrees either sign is right).
void mat2axisangle(const Mat3& mat, Vec3& axis, double& angle);
// Bunge to Roe angles and back; no result is reduced modulo 2 pi. A middle
// angle of exactly pi is handled as the angles below pi.
void bunge2roe(double phi1, double phib, double phi2, double& psi, double& theta, double& phir);
void roe2bunge(double& phi1, double& phib, double& phi2, double psi, double theta, double phir);
// The reversed rotation of Roe angles as the axis angles of the Bond
// rotations: xiz = -phi, eta = -teta, xip = -psi.
void roe2bond(double psi, double teta, double phi, double& xiz, double& eta, double& xip);
// The cubic-equivalent rotation of qin with the smallest rotation angle:
// qin (x) conj(s) for the symmetry quaternion s closest to qin (largest
// |qin . s|, the first on ties), scalar part made non-negative.
void quatmin(const Vec4& qin, Vec4& qout);

// The 24 rotations of the cubic group as quaternions, in their fixed order
// (k = 1 the identity).
const Vec4& cubic_symmetry(int k);

}  // namespace texture
