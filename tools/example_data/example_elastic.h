// The orientation data of the console's elasticity calculations, written
// into the installation at every build: the random texture of
// bin/misc/ (every 1-degree cell of [0, 90)^3 with its share of orientation
// volume), an MTEX ODF export on a 5-degree grid in user/Vel_sing/ and an
// EBSD grain map of a few grains in user/FEM/. Tests read the files back and
// check them against these definitions.
#pragma once

#include <array>
#include <cmath>
#include <numbers>

namespace example_data {

inline constexpr const char* kRandomTextureFile = "random_texture_volFrac.txt";  // in bin/misc/
inline constexpr const char* kOdfExportFile = "ODF_mtex_example.txt";           // in user/Vel_sing/
inline constexpr const char* kGrainMapFile = "EBSD_grains_example.txt";          // in user/FEM/
inline constexpr const char* kGrainAreaFile = "grain_areas_example.txt";         // in user/Metallography/

// Random texture: cells of 1 degree over [0, 90) in phi1, Phi and phi2.
// For cubic crystals with orthorhombic sample symmetry that box holds whole
// copies of the orientation space, so weighting its cells by their volume
// gives the untextured aggregate exactly (to the cell size). The hexagonal
// crystal repeats every 60 degrees of phi2, not 90; but its stiffness is
// transversely isotropic about c, so a longitudinal modulus depends on the
// c axis alone (phi1, Phi), which the box covers evenly over one octant of
// directions: the grid serves it as well.
inline constexpr int kRandomCells = 90;
// Share of orientation volume of the cell whose Phi runs from j to j + 1
// degrees: dphi1 (cos Phi_lo - cos Phi_hi) dphi2 over the volume of the
// whole [0, 90)^3, (pi/2)^2; they sum to 1.
inline double random_cell_weight(int j) {
  constexpr double d = std::numbers::pi / 180.0;
  const double quarter = std::numbers::pi / 2.0;
  return d * d * (std::cos(j * d) - std::cos((j + 1) * d)) / (quarter * quarter);
}

// The grain map: kMapNx by kMapNy points kMapStep apart; grain g (1..4) is
// the quadrant (x at or beyond half the width: +1, y at or beyond half the
// height: +2) and has the Bunge angles (radians) kGrainEuler[g - 1].
inline constexpr int kMapNx = 20, kMapNy = 10;
inline constexpr double kMapStep = 0.5;  // um
inline constexpr std::array<std::array<double, 3>, 4> kGrainEuler = {{
    {0.0, 0.0, 0.0},                    // cube: <100> along X, Y and Z
    {0.0, 0.7853981633974483, 0.0},     // Goss
    {1.5707963267948966, 0.6154797086703874, 0.7853981633974483},
    {0.4, 1.1, 2.2},
}};
inline int grain_of(int ix, int iy) { return 1 + (ix >= kMapNx / 2 ? 1 : 0) + (iy >= kMapNy / 2 ? 2 : 0); }

// The grain-area table of the STATISTICS menu (header "GrainID Area
// AspectRatio", then one grain per line): kAreaGrains grains whose
// equivalent diameters d (um) are the quantiles (i - 1/2)/kAreaGrains of the
// log-normal law ln d ~ N(ln kAreaMedianUm, kAreaSigma), area pi d^2/4
// (um^2), aspect ratios running evenly from 0.2 to 1. Its mean
// equivalent-area diameter, sqrt(mean d^2), is close to
// kAreaMedianUm exp(kAreaSigma^2), 22.6 um.
inline constexpr int kAreaGrains = 1000;
inline constexpr double kAreaMedianUm = 20.0;
inline constexpr double kAreaSigma = 0.35;
// z with Phi(z) = p (0 < p < 1), by bisection on the error function.
inline double normal_quantile(double p) {
  double lo = -10.0, hi = 10.0;
  for (int k = 0; k < 200; ++k) {
    const double mid = 0.5 * (lo + hi);
    if (0.5 * std::erfc(-mid / std::numbers::sqrt2) < p) lo = mid;
    else hi = mid;
  }
  return 0.5 * (lo + hi);
}
inline double grain_diameter(int i) {  // i = 1 .. kAreaGrains
  return kAreaMedianUm * std::exp(kAreaSigma * normal_quantile((i - 0.5) / kAreaGrains));
}

}  // namespace example_data
