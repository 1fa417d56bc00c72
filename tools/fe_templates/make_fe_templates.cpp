// Writes the installation data of the Abaqus deck builder:
//   kolva_make_fe_templates <folder> <length mm> <height mm> <pitch um>
//       a mesh template (point list, point-to-element list, deck parts),
//       streamed to disk whatever its size;
//   kolva_make_fe_templates --random-texture <file>
//       the random-texture orientation list.
// Progress goes to the error stream.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "console/calcbox_fe_templates.h"
#include "core/files.h"

namespace {

bool number(const char* s, double& v) {
  const char* e = s + std::strlen(s);
  auto r = std::from_chars(s, e, v);
  return r.ec == std::errc() && r.ptr == e && v > 0;
}

int usage() {
  std::fprintf(stderr,
               "usage: kolva_make_fe_templates <folder> <length mm> <height mm> <pitch um>\n"
               "       kolva_make_fe_templates --random-texture <file>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc == 3 && std::strcmp(argv[1], "--random-texture") == 0) {
    const fs::path file = argv[2];
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (rt::write_file_atomic(file, calcbox::fe::random_texture_text())) return 0;
    std::fprintf(stderr, "?? %s cannot be written\n", file.c_str());
    return 1;
  }
  double length = 0, height = 0, pitch = 0;
  if (argc != 5 || !number(argv[2], length) || !number(argv[3], height) || !number(argv[4], pitch))
    return usage();
  const calcbox::fe::TemplateGrid grid = calcbox::fe::make_grid(length, height, pitch);
  std::fprintf(stderr, "Writing the mesh template %s: %ld nodes, %ld elements\n", argv[1], grid.nodes(),
               grid.elements());
  int shown = -1;
  std::string message;
  const bool ok = calcbox::fe::write_template(argv[1], grid, message, [&](long done, long total) {
    const int pct = static_cast<int>(100.0 * static_cast<double>(done) / static_cast<double>(total));
    if (pct / 10 != shown / 10) {
      shown = pct;
      std::fprintf(stderr, " %d%%", pct);
    }
  });
  std::fprintf(stderr, "\n");
  if (ok) return 0;
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}
