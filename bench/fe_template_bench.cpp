// Wall time and peak memory of the deck builder at full size, run once by
// hand (about 4 GB of disk, not part of CI):
//   build/bench/fe_template_bench <empty scratch folder>
// writes template 3 (40 x 8 mm, nodes every 4 um: 20,012,001 nodes) into the
// folder, then a deck run on it: a 2000 x 1000 um map at 8 um tiled over the
// sample, the attribution streamed into the mesh file, the deck pieces, the
// `cat` assembly and the per-grain constants. Prints the time of each stage
// and the peak resident memory.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "console/calcbox_fe_deck.h"
#include "core/files.h"

namespace {

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

long peak_mb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  namespace fe = calcbox::fe;
  if (argc != 2) {
    std::fprintf(stderr, "usage: fe_template_bench <scratch folder>\n");
    return 2;
  }
  fs::create_directories(argv[1]);
  fs::current_path(argv[1]);
  fs::create_directories("user/Vel_sing");
  if (!rt::write_file_atomic(fe::kRandomTexture, fe::random_texture_text())) return 1;
  const fe::TemplateRow& row = fe::template_row(3);
  std::string msg;
  double t0 = now();
  if (!fe::write_template(row.folder, fe::template_grid(3), msg)) {
    std::fprintf(stderr, "%s\n", msg.c_str());
    return 1;
  }
  std::printf("template 3 written: %.1f s, peak %ld MB\n", now() - t0, peak_mb());

  calcbox::grainmap::Map map;
  const int nx = 251, ny = 126;
  map.width = 11;
  map.n = nx * ny;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const int g = 1 + (i / 10) + 26 * (j / 10);
      const double r[11] = {0.01 * g, 0.02 * g, 0.03 * g, 8.0 * i, 8.0 * j, 1, 1, 1, double(g), 0, 1};
      map.v.insert(map.v.end(), r, r + 11);
    }
  t0 = now();
  double c11 = 0, c12 = 0, c44 = 0;
  if (!calcbox::calcul13b_direct(1, 293, c11, c12, c44, msg)) return 1;
  const double ref[3] = {c11 * 1e-6, c12 * 1e-6, c44 * 1e-6};
  fe::Tiling tiling;
  std::string log;
  if (!fe::tile_map(map, false, 1, 0, 0, row.lx, row.ly, tiling, msg, "bench map", &log)) return 1;
  const fe::Attribution att(tiling, row, 0);
  std::printf("reference, tiling (%zu points) and index: %.1f s, peak %ld MB\n", tiling.points.size(),
              now() - t0, peak_mb());
  const fe::RunNames names = fe::run_names(".", "case", "bench");
  for (const fs::path& d : {names.inp, names.mesh, names.c11}) fs::create_directories(d);
  fe::PhaseMaterial ph[2] = {fe::phase_material(1, 293), {}};
  fe::MeshSummary sum;
  t0 = now();
  if (!fe::write_mesh_file(row.folder, row, att, tiling, ph, false, ref[0], names.mesh_file, sum, msg,
                           false)) {
    std::fprintf(stderr, "%s\n", msg.c_str());
    return 1;
  }
  std::printf("mesh file (%ld points, %ld not found): %.1f s, peak %ld MB\n", sum.points, sum.not_found,
              now() - t0, peak_mb());
  t0 = now();
  if (!fe::write_deck_pieces(names.mesh_file, sum.points, names, 0, ph, false, ref, sum.last_density, msg,
                             false) ||
      !fe::assemble_deck(row.folder, names, msg)) {
    std::fprintf(stderr, "%s\n", msg.c_str());
    return 1;
  }
  std::printf("deck pieces and assembly: %.1f s, peak %ld MB\n", now() - t0, peak_mb());
  t0 = now();
  std::string table;
  if (!fe::elastic_table(names.deck, ph[0].dens, table, msg, &log)) return 1;
  std::printf("per-grain constants read back: %.1f s, peak %ld MB\n", now() - t0, peak_mb());
  return 0;
}
