#include "materials/texture_pole.h"

#include <algorithm>
#include <cmath>

#include "core/console.h"
#include "materials/texture_angles.h"
#include "materials/texture_matvec.h"
#include "materials/texture_miller.h"

namespace texture {

namespace {

// Thresholds of the projection code, single precision as in the plotting tools.
constexpr double kSouth = static_cast<double>(-0.999f);
constexpr double kTinyXY = static_cast<double>(1e-35f);
constexpr double kOnAxis = 0.05;

// Rows 2 to 24 of the cubic rotation table, each a 3x3 matrix row by row.
constexpr double kCubic[23][9] = {
    {0, 1, 0, 0, 0, 1, 1, 0, 0},    {0, 0, 1, 1, 0, 0, 0, 1, 0},    {-1, 0, 0, 0, 0, -1, 0, -1, 0},
    {0, -1, 0, -1, 0, 0, 0, 0, -1}, {0, 0, -1, 0, -1, 0, -1, 0, 0}, {1, 0, 0, 0, 0, 1, 0, -1, 0},
    {0, 0, 1, 0, 1, 0, -1, 0, 0},   {0, 1, 0, 1, 0, 0, 0, 0, -1},   {0, 0, -1, -1, 0, 0, 0, 1, 0},
    {0, -1, 0, 0, 0, -1, 1, 0, 0},  {-1, 0, 0, 0, -1, 0, 0, 0, 1},  {1, 0, 0, 0, 0, -1, 0, 1, 0},
    {0, 0, 1, 0, -1, 0, 1, 0, 0},   {0, 1, 0, -1, 0, 0, 0, 0, 1},   {0, -1, 0, 0, 0, 1, -1, 0, 0},
    {0, 0, -1, 1, 0, 0, 0, -1, 0},  {-1, 0, 0, 0, 1, 0, 0, 0, -1},  {0, 0, -1, 0, 1, 0, 1, 0, 0},
    {-1, 0, 0, 0, 0, 1, 0, 1, 0},   {0, -1, 0, 1, 0, 0, 0, 0, 1},   {0, 1, 0, 0, 0, -1, -1, 0, 0},
    {0, 0, 1, -1, 0, 0, 0, -1, 0},  {1, 0, 0, 0, -1, 0, 0, 0, -1}};

// Entry k of the four coordinate arrays from a direction in sample coordinates.
void pole_entry(const Vec3& v, int k, Pole24& px, Pole24& py, Pole24& r, Pole24& eta) {
  Vec3 u;
  double nor = 0.0;
  normvect(v, u, nor);
  double tetha = 0.0, phi = 0.0;
  convspher(u, tetha, phi);
  project(tetha, phi, px(k), py(k), r(k), eta(k));
}

// Shared body of pfcoord and ipfcoord: with inverse, the frame matrices reach
// dir through invers (their cofactor inverse), otherwise directly.
void poles(const Vec3& nd, const Vec3& rd, const Vec3& dir, bool inverse, Pole24& px, Pole24& py, Pole24& r,
           Pole24& eta) {
  Vec3 d;
  double nor = 0.0;
  normvect(dir, d, nor);
  Vec9 tmat;
  transmat(nd, rd, tmat);
  rt::Array2<double> bec;
  orientbcc(bec);

  auto apply = [&](const Vec9& m, Vec3& v) {
    if (inverse) {
      Vec9 inv;
      invers(m, inv);
      multmat(inv, d, v);
    } else {
      multmat(m, d, v);
    }
  };

  // The frame rows are scaled to unit length for every entry: entry 1 then
  // agrees with the others when nd and rd are given as integer indices.
  Vec9 frame = tmat;
  for (int row = 0; row < 3; ++row) norm(frame(3 * row + 1), frame(3 * row + 2), frame(3 * row + 3));
  Vec3 v;
  apply(frame, v);
  pole_entry(v, 1, px, py, r, eta);
  for (int k = 2; k <= 24; ++k) {
    Vec9 elem, m;
    for (int e = 1; e <= 9; ++e) elem(e) = bec(k, e);
    prod(m, tmat, elem);
    for (int row = 0; row < 3; ++row) norm(m(3 * row + 1), m(3 * row + 2), m(3 * row + 3));
    apply(m, v);
    pole_entry(v, k, px, py, r, eta);
  }
  rt::outln();
}

}  // namespace

void orientbcc(rt::Array2<double>& bec) {
  ensure_shape(bec, 24, 9);
  for (int e = 1; e <= 9; ++e) bec(1, e) = 0.0;
  for (int k = 2; k <= 24; ++k)
    for (int e = 1; e <= 9; ++e) bec(k, e) = kCubic[k - 2][e - 1];
}

void convspher(const Vec3& vin, double& tetha, double& phi) {
  // A unit vector's z can exceed 1 by rounding; the pole is then the centre.
  const double z = std::min(vin(3), 1.0);
  if (z < kSouth) {
    tetha = 0.0;
  } else if (z < 0.0 && z > kSouth) {
    tetha = std::acos(z) - kPi;
  } else {
    tetha = std::acos(z);
  }
  if (std::fabs(vin(1)) < kTinyXY && std::fabs(vin(2)) < kTinyXY) {
    phi = 0.0;
  } else {
    phi = std::atan2(vin(2), vin(1));
  }
}

void project(double tetha, double phi, double& px, double& py, double& r, double& eta) {
  const double t = std::tan(tetha / 2);
  double x = t * std::cos(phi);
  double y = t * std::sin(phi);
  if (std::fabs(x) < kOnAxis) x = 0.0;
  if (std::fabs(y) < kOnAxis) y = 0.0;
  px = x;
  py = y;
  r = std::sqrt(x * x + y * y);
  eta = (x == 0.0 && y == 0.0) ? kHalfPi : std::atan2(y, x) + kHalfPi;
}

void pfcoord(const Vec3& nd, const Vec3& rd, const Vec3& dir, Pole24& px, Pole24& py, Pole24& r,
             Pole24& eta) {
  poles(nd, rd, dir, true, px, py, r, eta);
}

void ipfcoord(const Vec3& nd, const Vec3& rd, const Vec3& dir, Pole24& px, Pole24& py, Pole24& r,
              Pole24& eta) {
  poles(nd, rd, dir, false, px, py, r, eta);
}

}  // namespace texture
