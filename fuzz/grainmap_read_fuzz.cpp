// Grain maps: read_points reads any text without a crash and either gives
// exactly n points of `width` finite values or a "?? " message naming the
// file and a line. What it read, written by each writer layout and read back,
// gives the written digits again (the same text when written once more).
// Fields of a fixed width follow each other without a separator, so a value
// that fills its whole field runs into the one before it: such a map is not
// read back (the layouts share this with every fixed-width table).
//
// Input: one byte, width = 9 or 11 by its low bit and n = (byte >> 1) % 16,
// then the text of the map.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/calcbox_grainmap.h"
#include "fuzz_support.h"

namespace gm = calcbox::grainmap;

namespace {

// Field widths of a format list such as "(F10.5,1I8)".
std::vector<int> widths(std::string_view list) {
  std::vector<int> w;
  for (std::size_t p = 0; p < list.size(); ++p) {
    if (list[p] != 'F' && list[p] != 'I') continue;
    int v = 0;
    for (std::size_t q = p + 1; q < list.size() && list[q] >= '0' && list[q] <= '9'; ++q) v = 10 * v + (list[q] - '0');
    w.push_back(v);
  }
  return w;
}

// True when every field but the first of every record starts with a blank.
bool separated(const std::string& text, const std::vector<int>& w) {
  std::size_t line = text.find('\n') + 1;
  while (line < text.size()) {
    std::size_t at = line + static_cast<std::size_t>(w[0]);
    for (std::size_t k = 1; k < w.size(); ++k) {
      if (text[at] != ' ') return false;
      at += static_cast<std::size_t>(w[k]);
    }
    line = text.find('\n', line) + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const std::uint8_t b = in.byte();
  const int width = (b & 1) ? 11 : 9;
  const long n = (b >> 1) % 16;
  const std::string text(in.rest_view());
  gm::Map m;
  std::string msg;
  if (!gm::read_points(text, n, width, m, msg, "fuzz.txt")) {
    if (!msg.starts_with("?? fuzz.txt")) kolva_fuzz::property_failed("a refusal without the file's name", msg);
    return 0;
  }
  if (m.n != n || static_cast<long>(m.v.size()) != n * width)
    kolva_fuzz::property_failed("a map of another size than asked", kolva_fuzz::shown(text));
  for (double v : m.v)
    if (!std::isfinite(v)) kolva_fuzz::property_failed("a value that is not finite", kolva_fuzz::shown(text));
  for (gm::Layout l : {gm::Layout::Bicrystal, gm::Layout::NoTwin, gm::Layout::Misorientation,
                       gm::Layout::SecondPhase, gm::Layout::AspectRatio}) {
    const int w = l == gm::Layout::Bicrystal || l == gm::Layout::NoTwin ? 9 : 11;
    if (w > width) continue;
    std::string once = gm::header(l) + "\n";
    for (long i = 1; i <= n; ++i) gm::append_record(once, l, &m.v[static_cast<std::size_t>((i - 1) * width)]);
    if (once.find('*') != std::string::npos) continue;  // a value too wide for its field
    if (!separated(once, widths(gm::format_list(l)))) continue;
    gm::Map back;
    if (!gm::read_points(once, n, w, back, msg, "fuzz.txt"))
      kolva_fuzz::property_failed("a written map does not read back", msg + "\n" + kolva_fuzz::shown(once));
    std::string twice = gm::header(l) + "\n";
    for (long i = 1; i <= n; ++i) gm::append_record(twice, l, &back.v[static_cast<std::size_t>((i - 1) * w)]);
    if (twice != once) kolva_fuzz::property_failed("a written map reads back to other digits", kolva_fuzz::shown(once));
  }
  return 0;
}
