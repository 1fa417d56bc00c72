// The example orientation file of the installation (user/Vel_sing/): a Goss
// texture {110}<001> of cubic crystals with about 10 degrees of spread,
// tabulated on the 5-degree grid 0, 5, ..., 85 of [0, 90)^3 in Bunge angles
// (orthorhombic sample symmetry), after four header lines: the grid of the
// phi2 sections of the ODF map. The console's texture calculations and its
// first job read it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace example_data {

inline constexpr const char* kEulerFile = "Goss_example.txt";
inline constexpr double kGossSpreadDeg = 10.0;  // intensity falls to 1/e at this misorientation
inline constexpr double kGossPeak = 20.0;       // intensity at the Goss orientation

using Rot = std::array<std::array<double, 3>, 3>;

// Bunge orientation matrix (sample to crystal coordinates), radians.
inline Rot euler_matrix(double p1, double p, double p2) {
  const double c1 = std::cos(p1), s1 = std::sin(p1), c = std::cos(p), s = std::sin(p), c2 = std::cos(p2),
               s2 = std::sin(p2);
  return Rot{{{c1 * c2 - s1 * s2 * c, s1 * c2 + c1 * s2 * c, s2 * s},
              {-c1 * s2 - s1 * c2 * c, -s1 * s2 + c1 * c2 * c, c2 * s},
              {s1 * s, -c1 * s, c}}};
}

// Smallest rotation angle (radians) between g and h over the 24 proper
// rotations of the cube (crystal side) and the four of orthorhombic sample
// symmetry (sample side).
inline double misorientation(const Rot& g, const Rot& h) {
  double best_trace = -3.0;
  static constexpr int kPerm[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};
  for (int sx = 0; sx < 4; ++sx) {  // sample symmetry: identity and 180 degrees about x, y, z
    const std::array<double, 3> o = sx == 0 ? std::array<double, 3>{1, 1, 1}
                                  : sx == 1 ? std::array<double, 3>{1, -1, -1}
                                  : sx == 2 ? std::array<double, 3>{-1, 1, -1}
                                            : std::array<double, 3>{-1, -1, 1};
    for (const auto& pm : kPerm)
      for (int signs = 0; signs < 8; ++signs) {
        // Crystal symmetry: signed permutation s(i, pm[i]) = +-1 with det +1.
        std::array<double, 3> sg{signs & 1 ? -1.0 : 1.0, signs & 2 ? -1.0 : 1.0, signs & 4 ? -1.0 : 1.0};
        double det = sg[0] * sg[1] * sg[2];
        // Parity of the permutation: the three cyclic ones are even.
        const bool even = (pm[0] == 0 && pm[1] == 1) || (pm[0] == 1 && pm[1] == 2) || (pm[0] == 2 && pm[1] == 0);
        if (!even) det = -det;
        if (det < 0) continue;
        // trace(S g O h^T) = sum_i sg_i sum_k g(pm_i, k) o_k h(i, k)
        double tr = 0.0;
        for (int i = 0; i < 3; ++i)
          for (int k = 0; k < 3; ++k) tr += sg[i] * g[pm[i]][k] * o[k] * h[i][k];
        best_trace = std::max(best_trace, tr);
      }
  }
  return std::acos(std::clamp((best_trace - 1.0) / 2.0, -1.0, 1.0));
}

// Intensity at the Bunge angles (degrees).
inline double goss_intensity(double p1, double p, double p2) {
  constexpr double d = std::numbers::pi / 180.0;
  static const Rot goss = euler_matrix(0.0, 45.0 * d, 0.0);
  const double w = misorientation(euler_matrix(p1 * d, p * d, p2 * d), goss) / (kGossSpreadDeg * d);
  return kGossPeak * std::exp(-w * w);
}

}  // namespace example_data
