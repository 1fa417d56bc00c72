// Writes the orientation data of the console's elasticity calculations
// (example_elastic.h) into the installation tree given as the only
// argument: bin/misc/random_texture_volFrac.txt, user/Vel_sing/
// ODF_mtex_example.txt, user/FEM/EBSD_grains_example.txt and the grain-area
// table user/Metallography/grain_areas_example.txt of the STATISTICS menu.
// The same bytes at every run.
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/files.h"
#include "example_data/example_elastic.h"
#include "example_data/example_euler.h"

namespace fs = std::filesystem;

namespace {

bool write(const fs::path& file, const std::string& text) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (rt::write_file_atomic(file, text)) return true;
  std::fprintf(stderr, "?? %s cannot be written\n", file.c_str());
  return false;
}

void add(std::string& s, const char* f, double v) {
  char buf[40];
  const int n = std::snprintf(buf, sizeof buf, f, v);
  s.append(buf, static_cast<std::size_t>(n));
}

// One header line, then phi1 Phi phi2 (radians, cell centres), intensity 1
// and the cell's volume share; phi2 outermost, phi1 innermost.
std::string random_texture() {
  constexpr double d = std::numbers::pi / 180.0;
  const int n = example_data::kRandomCells;
  std::string s = "phi1 Phi phi2 (radians) intensity volume_fraction: random texture, 1 degree cells of [0,90)^3\n";
  s.reserve(static_cast<std::size_t>(n) * n * n * 54);
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j) {
      const double w = example_data::random_cell_weight(j);
      for (int i = 0; i < n; ++i) {
        add(s, "%.9g ", (i + 0.5) * d);
        add(s, "%.9g ", (j + 0.5) * d);
        add(s, "%.9g 1 ", (k + 0.5) * d);
        add(s, "%.9g\n", w);
      }
    }
  return s;
}

// An MTEX export of the example Goss texture on the 5-degree grid of
// [0, 90]^3 (degrees).
std::string odf_export() {
  std::string s =
      "% MTEX ODF\n% \n% crystal symmetry: \"m-3m\"\n% specimen symmetry: \"mmm\"\n"
      "% phi1    Phi     phi2    value\n";
  for (int k = 0; k <= 90; k += 5)
    for (int j = 0; j <= 90; j += 5)
      for (int i = 0; i <= 90; i += 5) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "%5d %5d %5d %10.5f\n", i, j, k, example_data::goss_intensity(i, j, k));
        s += buf;
      }
  return s;
}

// An OIM grain file: ten header lines, then per point phi1 Phi phi2
// (radians) X Y IQ CI fit GrainID edge phase.
std::string grain_map() {
  using namespace example_data;
  std::string s =
      "# Header: Project1::example::All data::Grain Size   01/01/2026\n"
      "# \n# Column 1-3: phi1, PHI, phi2 (orientation of point in radians)\n"
      "# Column 4-5: x, y (in microns)\n# Column 6:   IQ\n# Column 7:   CI\n# Column 8:   Fit\n"
      "# Column 9:   Grain ID\n# Column 10:  edge\n# Column 11:  phase\n";
  for (int iy = 0; iy < kMapNy; ++iy)
    for (int ix = 0; ix < kMapNx; ++ix) {
      const int g = grain_of(ix, iy);
      const auto& e = kGrainEuler[static_cast<std::size_t>(g - 1)];
      const bool edge = ix == 0 || iy == 0 || ix == kMapNx - 1 || iy == kMapNy - 1;
      char buf[200];
      std::snprintf(buf, sizeof buf, "%9.5f %9.5f %9.5f %8.3f %8.3f %7.1f %6.3f %6.3f %4d %2d %2d\n", e[0], e[1],
                    e[2], ix * kMapStep, iy * kMapStep, 2500.0 + 10 * g, 0.9, 0.5, g, edge ? 1 : 0, 1);
      s += buf;
    }
  return s;
}

// The grain-area table of the STATISTICS menu.
std::string grain_areas() {
  using namespace example_data;
  std::string s = "GrainID Area AspectRatio\n";
  for (int i = 1; i <= kAreaGrains; ++i) {
    const double d = grain_diameter(i);
    char buf[80];
    std::snprintf(buf, sizeof buf, "%d %.6f %.4f\n", i, std::numbers::pi * d * d / 4.0,
                  0.2 + 0.8 * (i % 81) / 80.0);
    s += buf;
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kolva_make_elastic <installation tree>\n");
    return 1;
  }
  const fs::path tree = argv[1];
  const bool ok = write(tree / "bin/misc" / example_data::kRandomTextureFile, random_texture()) &&
                  write(tree / "user/Vel_sing" / example_data::kOdfExportFile, odf_export()) &&
                  write(tree / "user/FEM" / example_data::kGrainMapFile, grain_map()) &&
                  write(tree / "user/Metallography" / example_data::kGrainAreaFile, grain_areas());
  return ok ? 0 : 1;
}
