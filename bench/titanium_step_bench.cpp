// Times one temperature step of the CP-titanium transformation model on the
// installation's rolled-titanium ODF: calcbox::odf_velo1 (velocity along X
// of every orientation, ranking, removal of the beta fraction 0.3 from the
// fastest end) and calcbox::velo_odf_hcp_alpha (Hill average of the
// remaining alpha, its longitudinal modulus along X) at 800 C. Prints one
// JSON line (best of 20 runs, seconds; the texture, stiffness, density and
// results with and without removal) for bench/titanium_step_bench.py to
// compare with numpy.
#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "console/calcbox_titanium.h"
#include "console/calcbox_velocity_maps.h"
#include "materials/texture_files.h"

int main() {
  const std::string odf = std::string(KOLVA_TREE_DIR) + "/user/Vel_sing/ODF_Ti_rolled.txt";
  rt::Array1<double> phi1, phi, phi2, vf, inten;
  int nl = 0;
  texture::readeuler1(odf, phi1, phi, phi2, vf, inten, nl);
  rt::Array1<double> vel, wn, p1n, pn, p2n;
  for (auto* a : {&vel, &wn, &p1n, &pn, &p2n}) a->allocate(nl);
  calcbox::NameTable fil1;
  fil1(19) = "ODF_Ti_rolled.txt";
  constexpr double t = 1073.0, fbeta = 0.3;
  double m = 0.0;
  const double seconds = bench::best_of(20, [&] {
    calcbox::odf_velo1(7, t, nl, phi1, phi, phi2, vel, vf, wn, fbeta, p1n, pn, p2n, 1, 0.0, fil1, 1);
    calcbox::velo_odf_hcp_alpha(t, 7, p1n, pn, p2n, wn, nl, m, 1, 3);
  });
  // Without removal the result does not depend on how the ranking orders
  // orientations of equal velocity (those differing in phi2 alone, to
  // rounding), so it checks the arithmetic exactly.
  double m_all = 0.0;
  calcbox::odf_velo1(7, t, nl, phi1, phi, phi2, vel, vf, wn, 0.0, p1n, pn, p2n, 1, 0.0, fil1, 1);
  calcbox::velo_odf_hcp_alpha(t, 7, p1n, pn, p2n, wn, nl, m_all, 1, 3);
  const calcbox::SingleCrystal sc = calcbox::single_crystal(7, t);
  std::printf("{\"nl\": %d, \"seconds\": %.6f, \"fbeta\": %.17g, \"modulus\": %.17g, \"modulus_all\": %.17g, \"dens\": %.17g, \"stif\": [", nl,
              seconds, fbeta, m, m_all, sc.dens);
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) std::printf("%s%.17g", (i + j > 2) ? ", " : "", sc.stif(i, j));
  std::printf("], \"texture\": [");
  for (int i = 1; i <= nl; ++i)
    std::printf("%s[%.17g, %.17g, %.17g, %.17g]", i > 1 ? ", " : "", phi1(i), phi(i), phi2(i), vf(i));
  std::printf("]}\n");
  return 0;
}
