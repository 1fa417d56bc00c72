/*
 * Converts between orientation angles and plane or direction indices. The forward path builds two
 * unit vectors from the angles, then either approximates them by integers or turns them into
 * four-component hexagonal form and normalises that; Roe angles are converted first and then take
 * the Bunge path. One integer search serves both vectors and quaternions, and when it fails the
 * output keeps its old contents, so a caller that must notice this has to set the output
 * beforehand.
 */
#include "materials/texture_miller.h"

#include <cmath>

#include "core/console.h"
#include "materials/texture_matvec.h"
#include "materials/texture_orient.h"

namespace texture {

namespace {

// Orientation frame vectors of the Bunge angles: ND and RD in crystal coordinates.
void frame_vectors(double phi1, double phi, double phi2, Vec3& nd, Vec3& rd) {
  // These are columns 3 and 1 of the matrix built by eul2mat and must keep its sign convention.
  // They come out perpendicular and of unit length, so callers need not normalise them.
  const double c1 = std::cos(phi1), s1 = std::sin(phi1);
  const double c = std::cos(phi), s = std::sin(phi);
  const double c2 = std::cos(phi2), s2 = std::sin(phi2);
  nd(1) = s2 * s;
  nd(2) = c2 * s;
  nd(3) = c;
  rd(1) = c1 * c2 - s1 * s2 * c;
  rd(2) = -c1 * s2 - s1 * c2 * c;
  rd(3) = s1 * s;
}

// The integer approximation shared by intvector and intquat over n
// components. False when no multiple up to kmax fits (out unchanged).
bool integer_multiple(const double* v, int n, double tol, long kmax, double* out) {
  bool nonzero[4] = {false, false, false, false};
  int count = 0;
  double smallest = 0.0;
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(v[i])) return false;
    // tol has two roles: here it is a cut-off on the raw component, below it is the permitted
    // distance from an integer. The result therefore depends on the scale of the input.
    nonzero[i] = !(std::fabs(v[i]) < tol);
    if (nonzero[i]) {
      if (count == 0 || std::fabs(v[i]) < smallest) smallest = std::fabs(v[i]);
      ++count;
    }
  }
  if (count == 0) {
    for (int i = 0; i < n; ++i) out[i] = 0.0;
    return true;
  }
  if (count == 1) {
    for (int i = 0; i < n; ++i) out[i] = std::round(v[i]);
    return true;
  }
  for (long k = 1; k <= kmax; ++k) {
    bool fits = true;
    double r[4];
    for (int i = 0; i < n && fits; ++i) {
      if (!nonzero[i]) {
        r[i] = 0.0;
        continue;
      }
      // The smallest component becomes exactly k. For (0, 0.5547, 0.8321) the ratio is 1.5, so k =
      // 1 fails and k = 2 gives (0, 2, 3). No common factor can remain, since dividing by it would
      // have fitted at a smaller k.
      const double x = static_cast<double>(k) * (v[i] / smallest);
      r[i] = std::round(x);
      fits = std::fabs(x - r[i]) < tol;
    }
    if (fits) {
      for (int i = 0; i < n; ++i) out[i] = r[i];
      return true;
    }
  }
  return false;
}

}  // namespace

void eul2mil(double phi1, double phi, double phi2, Vec3& nd, Vec3& rd, Vec3& ndo, Vec3& rdo) {
  frame_vectors(phi1, phi, phi2, nd, rd);
  intvector(nd, ndo);
  intvector(rd, rdo);
}

void mil2eul(double& phi1, double& phi, double& phi2, Vec3& nd, Vec3& rd) {
  for (int i = 1; i <= 3; ++i) {
    if (nd(i) == 0.0) nd(i) = 1e-7;
    if (rd(i) == 0.0) rd(i) = 1e-7;
  }
  // The order matters: phi uses phi2, and phi1 uses phi. In the last quotient nd(3) brings in the
  // length of nd, which cos(phi) lacks, so both lengths cancel.
  phi2 = std::atan2(nd(1), nd(2));
  phi = std::atan2(nd(2), std::cos(phi2) * nd(3));
  phi1 = std::atan2(nd(3) * rd(3), std::cos(phi) * (nd(2) * rd(1) - nd(1) * rd(2)));
}

void eul2milhcpb(double phi1, double phi, double phi2, Vec4& nd, Vec4& rd, double ratio) {
  constexpr double s = 0.8660254037844386;  // sqrt(3)/2
  Vec3 n, r;
  frame_vectors(phi1, phi, phi2, n, r);
  // The first three components project n on basal axes 120 degrees apart, the second along y, so
  // they sum to 0: n = (0, 1, 0) gives (-1/2, 1, -1/2, 0) before scaling.
  nd(1) = s * n(1) - n(2) / 2;
  nd(2) = n(2);
  nd(3) = -s * n(1) - n(2) / 2;
  nd(4) = ratio * n(3);
  rd(1) = (2.0 / 3.0) * r(1) - r(2) / 3;
  rd(2) = (2.0 / 3.0) * r(2);
  rd(3) = -(2.0 / 3.0) * r(1) - r(2) / 3;
  rd(4) = ratio * r(3);
  double nor = 0.0;
  normbravais(nd, nd, nor);
  normbravais(rd, rd, nor);
}

void eul2milhcpr(double psi, double theta, double phi, Vec4& nd, Vec4& rd, double ratio) {
  double phi1 = 0.0, phib = 0.0, phi2 = 0.0;
  // roe2bunge takes its three outputs first and the Roe angles last; all six are doubles, so a
  // swapped order would still compile.
  roe2bunge(phi1, phib, phi2, psi, theta, phi);
  eul2milhcpb(phi1, phib, phi2, nd, rd, ratio);
}

void mil2bra_plan(Vec4& ndhcp, const Vec3& nd) {
  const Vec4 r{nd(1), nd(2), -(nd(1) + nd(2)), nd(3)};
  ndhcp = r;
}

void mil2bra_dir(Vec4& ndhcp, const Vec3& nd) {
  // Dividing by 3 makes bra2mil_dir the exact inverse: [1 0 0] becomes [2/3 -1/3 -1/3 0], and u -
  // t = 1, v - t = 0 restore it.
  const double u = (2 * nd(1) - nd(2)) / 3;
  const double v = (2 * nd(2) - nd(1)) / 3;
  const Vec4 r{u, v, -(u + v), nd(3)};
  ndhcp = r;
}

void bra2mil_dir(const Vec4& ndhcp, Vec3& nd) {
  const Vec3 r{ndhcp(1) - ndhcp(3), ndhcp(2) - ndhcp(3), ndhcp(4)};
  nd = r;
}

void bra2mil_plan(const Vec4& ndhcp, Vec3& nd) {
  const Vec3 r{ndhcp(1), ndhcp(2), ndhcp(4)};
  nd = r;
}

void dirnormplan(const Vec4& plan, Vec4& dir) {
  const Vec4 r{plan(1), plan(2), plan(3), 1.5 * plan(4)};
  dir = r;
}

void normbravais(const Vec4& vin, Vec4& vout, double& nor) {
  nor = std::sqrt(vin(1) * vin(1) + vin(2) * vin(2) + vin(3) * vin(3) + vin(4) * vin(4));
  const Vec4 v = vin;
  for (int i = 1; i <= 4; ++i) vout(i) = v(i) / nor;
}

void intvector(const Vec3& vin, Vec3& vou) {
  double out[3];
  if (integer_multiple(vin.data(), 3, 0.09, 100000, out))
    for (int i = 1; i <= 3; ++i) vou(i) = out[i - 1];
}

void intquat(const Vec4& vin, IVec4& vout) {
  double out[4];
  if (integer_multiple(vin.data(), 4, 0.1, 100, out)) {
    for (int i = 1; i <= 4; ++i) vout(i) = static_cast<int>(out[i - 1]);
  } else {
    rt::outl("!! Warning low precision in integer values");
  }
}

void transmat(const Vec3& nd, const Vec3& rd, Vec9& tmat) {
  Vec3 td;
  // nd x rd, in this order, makes RD, TD, ND right-handed. With perpendicular unit inputs tmat is
  // a rotation, and multmat with it turns crystal components into sample components.
  vecpro2(nd, rd, td);
  for (int j = 1; j <= 3; ++j) {
    tmat(j) = rd(j);
    tmat(3 + j) = td(j);
    tmat(6 + j) = nd(j);
  }
}

}  // namespace texture
