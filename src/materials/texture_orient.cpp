#include "materials/texture_orient.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "materials/texture_angles.h"
#include "numerics/mathbox_quat.h"

namespace texture {

namespace {
constexpr double kThreeHalfPi = 4.71238898038469;
constexpr double kTwoPi = 6.283185307179586;

// Rounding can carry a cosine built from unit quantities just past +-1,
// where acos has no value although the rotation is well defined.
double clamp_cos(double c) { return std::isnan(c) ? c : std::clamp(c, -1.0, 1.0); }
}  // namespace

void deg2rad(int i, double& p1, double& p, double& p2) {
  if (i == 0) {
    p1 = p1 * kPi / 180.0;
    p = p * kPi / 180.0;
    p2 = p2 * kPi / 180.0;
  } else if (i == 1) {
    p1 = p1 * 180.0 / kPi;
    p = p * 180.0 / kPi;
    p2 = p2 * 180.0 / kPi;
  }
}

void eul2mat(double phi1, double phi, double phi2, Mat3& matrot) {
  ensure_shape(matrot, 3, 3);
  const double c1 = std::cos(phi1), s1 = std::sin(phi1);
  const double c = std::cos(phi), s = std::sin(phi);
  const double c2 = std::cos(phi2), s2 = std::sin(phi2);
  matrot(1, 1) = c1 * c2 - s1 * s2 * c;
  matrot(1, 2) = s1 * c2 + c1 * s2 * c;
  matrot(1, 3) = s2 * s;
  matrot(2, 1) = -c1 * s2 - s1 * c2 * c;
  matrot(2, 2) = -s1 * s2 + c1 * c2 * c;
  matrot(2, 3) = c2 * s;
  matrot(3, 1) = s1 * s;
  matrot(3, 2) = -c1 * s;
  matrot(3, 3) = c;
}

void quatb(double p1, double p, double p2, Vec4& qin) {
  const double a = p1 - kHalfPi;
  const double b = p2 - kThreeHalfPi;
  const Vec4 qz1{std::cos(a / 2), 0.0, 0.0, std::sin(a / 2)};
  const Vec4 qy{std::cos(p / 2), 0.0, std::sin(p / 2), 0.0};
  const Vec4 qz2{std::cos(b / 2), 0.0, 0.0, std::sin(b / 2)};
  Vec4 inner;
  mathbox::quatprod(qy, qz2, inner);
  mathbox::quatprod(qz1, inner, qin);
}

void q2mat(const Vec4& q, Mat3& matrot) {
  Vec4 u;
  mathbox::quatnormalize(q, u);
  const double q0 = u(1), q1 = u(2), q2 = u(3), q3 = u(4);
  ensure_shape(matrot, 3, 3);
  matrot(1, 1) = q0 * q0 + q1 * q1 - q2 * q2 - q3 * q3;
  matrot(1, 2) = 2 * (q1 * q2 - q0 * q3);
  matrot(1, 3) = 2 * (q1 * q3 + q0 * q2);
  matrot(2, 1) = 2 * (q1 * q2 + q0 * q3);
  matrot(2, 2) = q0 * q0 - q1 * q1 + q2 * q2 - q3 * q3;
  matrot(2, 3) = 2 * (q2 * q3 - q0 * q1);
  matrot(3, 1) = 2 * (q1 * q3 - q0 * q2);
  matrot(3, 2) = 2 * (q2 * q3 + q0 * q1);
  matrot(3, 3) = q0 * q0 - q1 * q1 - q2 * q2 + q3 * q3;
}

void q2eulb(double& r1, double& r2, double& r3, const Vec4& q) {
  Vec4 u;
  mathbox::quatnormalize(q, u);
  const double w = u(1), x = u(2), y = u(3), z = u(4);
  // With Phi = 0 (or pi) only phi1 + phi2 (or phi1 - phi2) is defined, and
  // the two-angle formulas below would take it from atan2(0, 0): the whole
  // rotation about the normal would be lost. It is given to phi1 then.
  constexpr double kLocked = 1e-24;  // sin^2(Phi/2) or cos^2(Phi/2) below this
  if (x * x + y * y < kLocked) {
    r1 = std::remainder(2 * std::atan2(z, w), kTwoPi);
    r2 = 0.0;
    r3 = 0.0;
    return;
  }
  if (w * w + z * z < kLocked) {
    r1 = std::remainder(2 * std::atan2(y, x), kTwoPi);
    r2 = kPi;
    r3 = 0.0;
    return;
  }
  const double a = 2 * (x * z + w * y);
  const double b = 2 * (x * w - y * z);
  const double c = clamp_cos(w * w - x * x - y * y + z * z);
  const double d = 2 * (x * z - w * y);
  const double e = 2 * (y * z + x * w);
  mathbox::twoaxisrot(a, b, c, d, e, r1, r2, r3);
}

void eul2rod(double p1, double p, double p2, Vec3& rodr) {
  Vec4 q;
  quatb(p1, p, p2, q);
  for (int i = 1; i <= 3; ++i) rodr(i) = q(i + 1) / q(1);
}

void rod2ang(const Vec3& r1, double& angle) {
  const double n = std::sqrt(r1(1) * r1(1) + r1(2) * r1(2) + r1(3) * r1(3));
  angle = 2.0 * std::atan2(n, 1.0);
  double d1 = 0.0, d2 = 0.0;
  deg2rad(1, angle, d1, d2);
}

void rod2eul(double& r1, double& r2, double& r3, const Vec3& rodr) {
  double omega = 0.0;
  rod2ang(rodr, omega);
  double d1 = 0.0, d2 = 0.0;
  deg2rad(0, omega, d1, d2);
  const double c = std::cos(omega / 2);
  const Vec4 q{c, c * rodr(1), c * rodr(2), c * rodr(3)};
  q2eulb(r1, r2, r3, q);
}

void axisangle2quad(const Vec3& axis, double angle, Vec4& quat) {
  const double s = std::sin(angle / 2);
  const Vec4 q{std::cos(angle / 2), s * axis(1), s * axis(2), s * axis(3)};
  quat = q;
}

void quad2axisangle(const Vec4& quat, Vec3& axis, double& angle, Vec3& rod) {
  // The axis is the direction of the vector part; at 0 (and 360) degrees it
  // vanishes and every axis describes the rotation: z is taken. The angle is
  // 2 acos(q0) of a unit quaternion, through atan2 to keep its precision near 0.
  const double v = std::sqrt(quat(2) * quat(2) + quat(3) * quat(3) + quat(4) * quat(4));
  angle = 2.0 * std::atan2(v, quat(1));
  const double t = std::tan(angle / 2);
  for (int i = 1; i <= 3; ++i) {
    axis(i) = v > 0.0 ? quat(i + 1) / v : (i == 3 ? 1.0 : 0.0);
    rod(i) = axis(i) * t;
  }
}

void mat2axisangle(const Mat3& mat, Vec3& axis, double& angle) {
  const double c = clamp_cos((mat(1, 1) + mat(2, 2) + mat(3, 3) - 1.0) / 2.0);
  // Antisymmetric part: 2 sin(angle) times the axis.
  const double w[3] = {mat(2, 3) - mat(3, 2), mat(3, 1) - mat(1, 3), mat(1, 2) - mat(2, 1)};
  const double n = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
  // acos(c) of a rotation matrix, through atan2 to keep its precision near 0
  // and 180 degrees.
  angle = std::atan2(n / 2.0, c);
  if (c >= 0.0) {
    // Up to 90 degrees the antisymmetric part is well conditioned; it is
    // zero only for the identity, whose axis is any: z is taken.
    for (int i = 0; i < 3; ++i) axis(i + 1) = n > 0.0 ? w[i] / n : (i == 2 ? 1.0 : 0.0);
    return;
  }
  // Towards 180 degrees sin(angle) vanishes: the axis comes from the
  // symmetric part, (m + m^T)/2 = c I + (1 - c) a a^T, through its column of
  // largest diagonal; its sign is that of the antisymmetric part (either
  // sign at exactly 180 degrees, where both describe the rotation).
  int k = 1;
  for (int i = 2; i <= 3; ++i)
    if (mat(i, i) > mat(k, k)) k = i;
  const double ak = std::sqrt(std::max(0.0, (mat(k, k) - c) / (1.0 - c)));
  double a[3];
  for (int j = 1; j <= 3; ++j) a[j - 1] = j == k ? ak : (mat(k, j) + mat(j, k)) / 2.0 / ((1.0 - c) * ak);
  const double na = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  const double sign = a[0] * w[0] + a[1] * w[1] + a[2] * w[2] < 0.0 ? -1.0 : 1.0;
  for (int i = 0; i < 3; ++i) axis(i + 1) = sign * a[i] / na;
}

void bunge2roe(double phi1, double phib, double phi2, double& psi, double& theta, double& phir) {
  if (phib == 0.0) {
    psi = phi1;
    theta = 0.0;
    phir = phi2;
  } else if (phib <= kPi) {
    psi = phi1 + kThreeHalfPi;
    theta = phib;
    phir = phi2 + kHalfPi;
  } else {
    psi = phi1 + kHalfPi;
    theta = kTwoPi - phib;
    phir = phi2 + kThreeHalfPi;
  }
}

void roe2bunge(double& phi1, double& phib, double& phi2, double psi, double theta, double phir) {
  if (theta == 0.0) {
    phi1 = psi;
    phib = 0.0;
    phi2 = phir;
  } else if (theta <= kPi) {
    phi1 = psi + kHalfPi;
    phib = theta;
    phi2 = phir + kThreeHalfPi;
  } else {
    phi1 = psi + kThreeHalfPi;
    phib = kTwoPi - theta;
    phi2 = phir + kHalfPi;
  }
}

void roe2bond(double psi, double teta, double phi, double& xiz, double& eta, double& xip) {
  xiz = -phi;
  eta = -teta;
  xip = -psi;
}

const Vec4& cubic_symmetry(int k) {
  static const std::array<Vec4, 24> table = [] {
    constexpr double h = 0.7071067811865475;
    return std::array<Vec4, 24>{
        Vec4{1, 0, 0, 0},           Vec4{0, 1, 0, 0},           Vec4{0, 0, 1, 0},
        Vec4{0, 0, 0, 1},           Vec4{h, h, 0, 0},           Vec4{h, -h, 0, 0},
        Vec4{h, 0, h, 0},           Vec4{h, 0, -h, 0},          Vec4{h, 0, 0, h},
        Vec4{h, 0, 0, -h},          Vec4{0, h, h, 0},           Vec4{0, h, -h, 0},
        Vec4{0, h, 0, h},           Vec4{0, h, 0, -h},          Vec4{0, 0, h, h},
        Vec4{0, 0, h, -h},          Vec4{0.5, 0.5, 0.5, 0.5},   Vec4{0.5, -0.5, 0.5, 0.5},
        Vec4{0.5, 0.5, -0.5, 0.5},  Vec4{0.5, 0.5, 0.5, -0.5},  Vec4{0.5, -0.5, -0.5, 0.5},
        Vec4{0.5, -0.5, 0.5, -0.5}, Vec4{0.5, 0.5, -0.5, -0.5}, Vec4{0.5, -0.5, -0.5, -0.5}};
  }();
  if (k < 1 || k > 24)
    rt::detail::array_index_fault("index out of bounds", 1, k, 1, 24, std::source_location::current());
  return table[static_cast<std::size_t>(k - 1)];
}

void quatmin(const Vec4& qin, Vec4& qout) {
  int best = 1;
  double tmax = 0.0;
  bool found = false;
  for (int k = 1; k <= 24; ++k) {
    const Vec4& s = cubic_symmetry(k);
    const double t = std::fabs(qin(1) * s(1) + qin(2) * s(2) + qin(3) * s(3) + qin(4) * s(4));
    if (std::isnan(t)) continue;
    if (!found || t > tmax) {
      tmax = t;
      best = k;
      found = true;
    }
  }
  const Vec4& s = cubic_symmetry(best);
  const Vec4 conj{s(1), -s(2), -s(3), -s(4)};
  Vec4 r;
  mathbox::quatprod(qin, conj, r);
  if (r(1) < 0.0)
    for (int i = 1; i <= 4; ++i) r(i) = -r(i);
  qout = r;
}

}  // namespace texture
