// Times the velocity loop of the ODF-to-velocity table (odf_velo): the
// quasi-longitudinal velocity of BCC iron along X, Y and Z at every point of
// the 1-degree grid phi1, Phi, phi2 = 0..89 (729,000 orientations), through
// texture::OrientedCrystal; and the rotation chain it replaces
// (bunge2roe, transroe, christoffeltensor, velcris) on the first 20,000.
// Prints one JSON line (best of 3 runs, seconds; the stiffness, density and
// the velocity sums) for bench/odf_velo_bench.py to compare with numpy.
#include <cstdio>

#include "bench_timing.h"
#include "console/calcbox_velocity_maps.h"
#include "materials/texture_elastic.h"
#include "materials/texture_orient.h"
#include "materials/texture_oriented.h"
#include "materials/texture_rotation.h"

int main() {
  const calcbox::SingleCrystal sc = calcbox::single_crystal(1, 293.0);
  const texture::Vec3 dirs[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  double sum = 0.0;
  const double t = bench::best_of(3, [&] {
    texture::OrientedCrystal crystal(sc.stif, sc.dens);
    sum = 0.0;
    for (int k = 0; k < 90; ++k)
      for (int j = 0; j < 90; ++j)
        for (int i = 0; i < 90; ++i) {
          double p1 = i, p = j, p2 = k;
          texture::deg2rad(0, p1, p, p2);
          crystal.orient(p1, p, p2);
          for (const auto& d : dirs) sum += crystal.vp(d);
        }
  });
  constexpr int kChain = 20000;
  double chain_sum = 0.0;
  const double tc = bench::best_of(1, [&] {
    for (int n = 0; n < kChain; ++n) {
      double p1 = n % 90, p = (n / 90) % 90, p2 = n / 8100;
      texture::deg2rad(0, p1, p, p2);
      double psi = 0, theta = 0, phir = 0;
      texture::bunge2roe(p1, p, p2, psi, theta, phir);
      texture::Mat6 stifp;
      texture::transroe(psi, theta, phir, sc.stif, stifp);
      for (const auto& d : dirs) {
        texture::Mat3 cris;
        texture::christoffeltensor(stifp, d, cris);
        double vp = 0, vs1 = 0, vs2 = 0, pp = 0, s1 = 0, s2 = 0;
        texture::Vec3 e1, e2, e3;
        texture::velcris(cris, sc.dens, vp, vs1, vs2, e1, e2, e3, pp, s1, s2);
        chain_sum += vp;
      }
    }
  });
  std::printf("{\"n\": 729000, \"seconds\": %.6f, \"chain_us_per_direction\": %.4f, \"dens\": %.17g, \"sum\": %.17g, \"stif\": [",
              t, tc / (3.0 * kChain) * 1e6, sc.dens, sum);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) std::printf("%s%.17g", (i + j > 2) ? ", " : "", sc.stif(i, j));
  std::printf("]}\n");
  return 0;
}
