// Writes the example orientation file (example_euler.h) into the folder given
// as the only argument (the build runs it for user/Vel_sing/ of the
// installation tree). The same bytes at every run.
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/files.h"
#include "core/format.h"
#include "example_data/example_euler.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kolva_make_euler <folder>\n");
    return 1;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string text =
      "% Example orientation distribution: Goss {110}<001>, about 10 degrees of spread\n"
      "% Bunge Euler angles on the 5 degree grid 0, 5, ..., 85 of [0,90)^3\n"
      "% cubic crystal, orthorhombic sample symmetry\n"
      "% phi1 Phi phi2 (degrees) intensity\n";
  for (int i = 0; i < 18; ++i)
    for (int j = 0; j < 18; ++j)
      for (int k = 0; k < 18; ++k) {
        const double p1 = 5.0 * k, p = 5.0 * j, p2 = 5.0 * i;
        text += rt::fmt("(3F8.2,F12.6)", p1, p, p2, example_data::goss_intensity(p1, p, p2));
      }
  const std::filesystem::path file = folder / example_data::kEulerFile;
  if (!rt::write_file_atomic(file, text)) {
    std::fprintf(stderr, "?? %s cannot be written\n", file.c_str());
    return 1;
  }
  return 0;
}
