// Rotation of 6x6 Voigt stiffnesses by the Bond transformation, checked
// against a rotation of the fourth-rank tensor c'_ijkl = a_ip a_jq a_kr a_ls
// c_pqrs written here, with a fully anisotropic (triclinic) stiffness so that
// every entry of the Bond matrices matters.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "materials/texture_orient.h"
#include "materials/texture_rotation.h"
#include "rotation_reference.h"

using namespace texture;

namespace {

using namespace texture_ref;

int voigt(int i, int j) {  // 0-based tensor indices -> 1-based Voigt index
  static const int m[3][3] = {{1, 6, 5}, {6, 2, 4}, {5, 4, 3}};
  return m[i][j];
}

Mat6 rotate_tensor(const Mat6& c, const M3& a) {
  double t[3][3][3][3], r[3][3][3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) t[i][j][k][l] = c(voigt(i, j), voigt(k, l));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) {
          double s = 0;
          for (int p = 0; p < 3; ++p)
            for (int q = 0; q < 3; ++q)
              for (int u = 0; u < 3; ++u)
                for (int v = 0; v < 3; ++v) s += a[i][p] * a[j][q] * a[k][u] * a[l][v] * t[p][q][u][v];
          r[i][j][k][l] = s;
        }
  Mat6 out = matprop::zero66();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) out(voigt(i, j), voigt(k, l)) = r[i][j][k][l];
  return out;
}

// A triclinic stiffness in GPa (symmetric, positive definite).
Mat6 triclinic() {
  return matrix_rows({{250, 110, 95, 12, -8, 6},
                      {110, 230, 100, -5, 9, -7},
                      {95, 100, 210, 4, -3, 11},
                      {12, -5, 4, 80, 5, -2},
                      {-8, 9, -3, 5, 70, 3},
                      {6, -7, 11, -2, 3, 90}});
}

void expect_near(const Mat6& a, const Mat6& b, double tol, const char* what) {
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_NEAR(a(i, j), b(i, j), tol) << what << " (" << i << "," << j << ")";
}

}  // namespace

TEST(TextureRotation, SingleAxisRotationsMatchTensorRotation) {
  const Mat6 c = triclinic();
  for (double t : {0.3, -1.1, 2.4}) {
    Mat6 r;
    rotatx(t, c, r);
    expect_near(r, rotate_tensor(c, px(t)), 1e-10, "x");
    rotaty(t, c, r);
    expect_near(r, rotate_tensor(c, py(t)), 1e-10, "y");
    rotatz(t, c, r);
    expect_near(r, rotate_tensor(c, pz(t)), 1e-10, "z");
  }
}

TEST(TextureRotation, RoeRotationTakesTheCrystalStiffnessToTheSampleFrame) {
  // transroe of the Roe angles of a Bunge orientation rotates by g^T
  // (crystal to sample), g = the Bunge matrix.
  const Mat6 c = triclinic();
  for (auto [p1, p, p2] : {std::array<double, 3>{0.3, 0.7, 1.1}, {2.0, 2.5, -0.6}, {-1.3, 0.2, 0.4}}) {
    double psi = 0, th = 0, ph = 0;
    bunge2roe(p1, p, p2, psi, th, ph);
    Mat6 r;
    transroe(psi, th, ph, c, r);
    const M3 g = mul(pz(p2), mul(px(p), pz(p1)));
    M3 gt{};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) gt[i][j] = g[j][i];
    expect_near(r, rotate_tensor(c, gt), 1e-10, "transroe");
  }
}

TEST(TextureRotation, SmallAnglesAreSkippedAndInputKept) {
  const Mat6 c = triclinic();
  const Mat6 before = c;
  Mat6 r;
  transroe(0.0, 0.0, 0.0, c, r);
  EXPECT_TRUE(r.flat().size() == 36);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(r(i, j), c(i, j));
  transroe(5e-7, -5e-7, 9e-7, c, r);  // within 1e-6 rad: unchanged, exactly
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(r(i, j), c(i, j));
  rotatx(0.4, c, r);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(c(i, j), before(i, j));
}

TEST(TextureRotation, CubicStiffnessUnderQuarterAndEighthTurns) {
  const double c11 = 231.4, c12 = 134.7, c44 = 116.4;
  const Mat6 c = cubic(c11, c12, c44);
  Mat6 r;
  rotatz(std::numbers::pi / 2, c, r);
  expect_near(r, c, 1e-12, "quarter turn");
  rotatz(std::numbers::pi / 4, c, r);
  EXPECT_NEAR(r(1, 1), (c11 + c12) / 2 + c44, 1e-12);
  EXPECT_NEAR(r(1, 2), (c11 + c12) / 2 - c44, 1e-12);
  EXPECT_NEAR(r(6, 6), (c11 - c12) / 2, 1e-12);
  EXPECT_NEAR(r(3, 3), c11, 1e-12);
  EXPECT_NEAR(r(1, 6), 0.0, 1e-12);
  // There and back again.
  Mat6 back;
  rotatx(0.9, triclinic(), r);
  rotatx(-0.9, r, back);
  expect_near(back, triclinic(), 1e-11, "x and back");
  // The result may be the input itself.
  Mat6 same = triclinic();
  rotaty(0.5, same, same);
  Mat6 expect;
  rotaty(0.5, triclinic(), expect);
  expect_near(same, expect, 0.0, "in place");
}
