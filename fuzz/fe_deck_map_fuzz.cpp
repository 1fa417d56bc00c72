// The deck's grain-map reading: the map read by read_points as the run reads
// its EBSD file (9 columns, 11 with a second phase), then tile_map, which
// checks it and tiles it over the template. A refused map names the file and
// leaves the caller's tiling as it was; an accepted one holds n points
// (no mirroring) or nx x ny x fx x fy, each with finite coordinates inside
// the tiled area, the Euler angles of a map point and a grain number of 0 to
// 999999.
//
// The first tiling is asked over a template smaller than the map, without
// a translation (no mirroring: a map may ask for the run's 400 million
// points otherwise); when the map is accepted and its grid small, again over
// 1 to 3 times its X length (one more with a translation) and 1 or 2 times
// its Y length, mirrored or periodic.
//
// Input: two bytes, then the text of the map. Byte 1: width 9 or 11 by its
// low bit, n = (byte >> 1) % 16. Byte 2: periodic by byte % 3 (2 is a wrong
// answer), a translation by bit 2, the scale by bits 3-4 (0 is taken as 1),
// the tiles along X by (byte >> 5) % 3 + 1 and along Y by bit 7.
#include <cmath>
#include <cstdint>
#include <string>

#include "console/calcbox_fe_deck.h"
#include "console/calcbox_grainmap.h"
#include "fuzz_support.h"

namespace fe = calcbox::fe;
namespace gm = calcbox::grainmap;

namespace {

using kolva_fuzz::property_failed;
using kolva_fuzz::shown;

void check(const gm::Map& m, const fe::Tiling& t, double lx_tiles, double ly_tiles, const std::string& text) {
  const double wx = lx_tiles * t.totx + t.stepx, wy = ly_tiles * t.toty + t.stepy;
  for (const fe::TiledPoint& p : t.points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < 0 || p.y < 0 || p.x > wx * (1 + 1e-9) ||
        p.y > wy * (1 + 1e-9))
      property_failed("a tiled point outside the tiled area", shown(text));
    if (p.grain < 0 || p.grain > 999999) property_failed("a grain number outside 0 to 999999", shown(text));
    bool found = false;
    for (long i = 1; i <= m.n && !found; ++i)
      found = kolva_fuzz::same(p.e1, m.at(i, 1)) && kolva_fuzz::same(p.e2, m.at(i, 2)) &&
              kolva_fuzz::same(p.e3, m.at(i, 3));
    if (!found) property_failed("a tiled point with the angles of no map point", shown(text));
  }
}

void sizes(const fe::Tiling& t, long n, const std::string& text) {
  const bool mirrored = t.fx * t.fy != 1;
  if (mirrored && static_cast<long>(t.points.size()) != t.nx * t.ny * t.fx * t.fy)
    property_failed("a tiling of another size than its grid", shown(text));
  if (!mirrored && static_cast<long>(t.points.size()) != n)
    property_failed("an untiled map of another size", shown(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (kolva_fuzz::silence_stdout(), true);
  (void)quiet;
  kolva_fuzz::Input in(data, size);
  const std::uint8_t b1 = in.byte(), b2 = in.byte();
  const bool two_phase = (b1 & 1) != 0;
  const long n = (b1 >> 1) % 16;
  const int periodic = b2 % 3;
  const double translation = (b2 & 4) ? 7.5 : 0.0;
  const double scale = static_cast<double>((b2 >> 3) & 3);
  const double tiles_x = (b2 >> 5) % 3 + 1, tiles_y = (b2 & 128) ? 2 : 1;
  const std::string text(in.rest_view());
  gm::Map m;
  std::string msg;
  if (!gm::read_points(text, n, two_phase ? 11 : 9, m, msg, "fuzz.txt")) return 0;

  fe::Tiling t;
  t.totx = -1;
  if (!fe::tile_map(m, two_phase, scale, 0.0, periodic, 1e-300, 1e-300, t, msg, "fuzz.txt")) {
    if (!msg.starts_with("?? fuzz.txt: ")) property_failed("a refusal without the map's name", msg);
    if (t.totx != -1 || !t.points.empty()) property_failed("a refusal changed the tiling", shown(text));
    return 0;
  }
  sizes(t, n, text);
  check(m, t, static_cast<double>(t.fx), static_cast<double>(t.fy), text);
  if (!(t.nx * t.ny <= 4096)) return 0;  // keep one input's tiling small

  const fe::Tiling first = t;
  const double lx = tiles_x * first.totx, ly = tiles_y * first.toty;
  if (!fe::tile_map(m, two_phase, scale, translation, periodic, lx, ly, t, msg, "fuzz.txt")) {
    if (!msg.starts_with("?? fuzz.txt: ")) property_failed("a refusal without the map's name", msg);
    if (t.points.size() != first.points.size() || t.totx != first.totx)
      property_failed("a refusal changed the tiling", shown(text));
    return 0;
  }
  const bool mirrored = t.fx * t.fy != 1;
  if (mirrored && static_cast<long>(t.points.size()) != t.nx * t.ny * t.fx * t.fy)
    property_failed("a tiling of another size than its grid", shown(text));
  if (!mirrored && static_cast<long>(t.points.size()) != n)
    property_failed("an untiled map of another size", shown(text));
  check(m, t, static_cast<double>(t.fx), static_cast<double>(t.fy), text);
  return 0;
}
