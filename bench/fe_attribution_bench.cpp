// Timing of the deck builder's mesh attribution on template 2 (10 x 2 mm,
// nodes every 4 um): a 1000 x 500 um grain map at 2 um (501 x 251 points)
// tiled 10 x 4 (about 5 million grain points). The indexed search against the
// restricted scan of the section lists on 2,000 template points spread over
// the sample (target: at least 100x per point), after checking that both
// choose the same grain point for every one of them. Then the indexed search
// over all 1,253,001 nodes of the template. Run build/bench/fe_attribution_bench
// (Release).
#include <cstdio>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "console/calcbox_fe_deck.h"

int main() {
  namespace fe = calcbox::fe;
  const int nx = 501, ny = 251;
  calcbox::grainmap::Map map;
  map.width = 11;
  map.n = nx * ny;
  map.v.reserve(static_cast<std::size_t>(map.n) * 11);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const int g = 1 + (i / 25) + 21 * (j / 25);  // grains of 50 x 50 um
      const double row[11] = {0.01 * g, 0.02 * g, 0.03 * g, 2.0 * i, 2.0 * j, 1, 1, 1, double(g), 0, 1};
      map.v.insert(map.v.end(), row, row + 11);
    }
  const fe::TemplateRow& row = fe::template_row(2);
  fe::Tiling tiling;
  std::string msg, log;
  if (!fe::tile_map(map, false, 1, 0, 0, row.lx, row.ly, tiling, msg, "bench map", &log)) {
    std::fprintf(stderr, "%s\n", msg.c_str());
    return 1;
  }
  std::printf("tiled grain points: %zu (%ld x %ld tiles)\n", tiling.points.size(), tiling.fx, tiling.fy);
  double build = 0;
  std::vector<fe::Attribution> holder;
  build = bench::best_of(1, [&] { holder.emplace_back(tiling, row, 0.0); });
  const fe::Attribution& att = holder.front();
  std::printf("section index built in %.3f s\n", build);

  const fe::TemplateGrid grid = fe::template_grid(2);
  std::vector<std::pair<double, double>> probe;
  for (long k = 0; k < 2000; ++k) {
    const long node = (k * 1253001L) / 2000 + 13 * k % 2501;
    const long r = (node / grid.cols) % grid.rows, c = node % grid.cols;
    probe.emplace_back(4.0 * c, 4.0 * r);
  }
  long mismatches = 0, found = 0;
  for (const auto& [x, y] : probe) {
    const int s = att.section_of(x, y);
    const long a = att.find(s, x, y), b = att.find_scan(s, x, y);
    mismatches += a != b;
    found += a >= 0;
  }
  std::printf("2000 probe points: %ld found, %ld where indexed and scan differ\n", found, mismatches);
  long sink = 0;
  const double t_scan = bench::best_of(3, [&] {
    for (const auto& [x, y] : probe) sink += att.find_scan(att.section_of(x, y), x, y);
  });
  const double t_index = bench::best_of(3, [&] {
    for (const auto& [x, y] : probe) sink += att.find(att.section_of(x, y), x, y);
  });
  std::printf(
      "restricted scan: %.3f ms per point\nindexed:         %.3f us per point\nratio: %.0fx (target >= "
      "100x)\n",
      1e3 * t_scan / 2000, 1e6 * t_index / 2000, t_scan / t_index);
  const double t_all = bench::best_of(1, [&] {
    for (long r = 0; r < grid.rows; ++r)
      for (long c = 0; c < grid.cols; ++c) {
        const double x = 4.0 * c, y = 4.0 * r;
        sink += att.find(att.section_of(x, y), x, y);
      }
  });
  std::printf("all %ld template nodes, indexed: %.3f s (checksum %ld)\n", grid.nodes(), t_all, sink % 1000);
  return mismatches == 0 ? 0 : 1;
}
