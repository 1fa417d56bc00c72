// GIF pictures (incfil: the Output Wizard's preview, the dialogs' pictures):
// any bytes give no picture or a picture of the logical screen's size, read
// within the bytes and written within the picture; a GIF written from the
// input's pixels decodes to those pixels.
//
// Input: one byte. Even: the rest is a GIF file. Odd: the rest gives a
// screen and an image inside it (1 to 40 pixels a side, its offset, a
// colour table of 2 to 256 entries, interlaced or not) and its pixels,
// written with clear codes often enough that every code keeps its first
// width, then decoded again.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "kit/plot_model.h"

namespace {

void raw(std::string_view bytes) {
  // Screens above 4 M pixels are passed over: their canvas alone (up to
  // 256 MB at the decoder's bound) would slow every such input a hundredfold,
  // and nothing the decoder does depends on the screen's size beyond it.
  if (bytes.size() >= 10) {
    const auto u = [&](std::size_t at) {
      return static_cast<long>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
    };
    if (u(6) * u(8) > 4L * 1024 * 1024) return;
  }
  const std::vector<unsigned char> b(bytes.begin(), bytes.end());
  const auto img = kit::detail::decode_gif(b);
  if (!img) return;
  const int sw = b[6] | (b[7] << 8), sh = b[8] | (b[9] << 8);
  if (img->width != sw || img->height != sh ||
      img->argb.size() != static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh))
    kolva_fuzz::property_failed("picture not of the screen's size",
                                std::to_string(img->width) + "x" + std::to_string(img->height));
}

struct Bits {
  std::vector<unsigned char> bytes;
  std::uint32_t acc = 0;
  int n = 0;
  void put(int code, int width) {
    acc |= static_cast<std::uint32_t>(code) << n;
    n += width;
    while (n >= 8) {
      bytes.push_back(static_cast<unsigned char>(acc & 0xFF));
      acc >>= 8;
      n -= 8;
    }
  }
  void flush() {
    if (n > 0) bytes.push_back(static_cast<unsigned char>(acc & 0xFF));
    acc = 0;
    n = 0;
  }
};

void round_trip(kolva_fuzz::Input& in) {
  const int iw = 1 + in.byte() % 40, ih = 1 + in.byte() % 40;
  const int ix = in.byte() % 8, iy = in.byte() % 8;
  const int sw = ix + iw + in.byte() % 4, sh = iy + ih + in.byte() % 4;
  const int depth = 1 + in.byte() % 8;  // table of 2^depth colours
  const bool interlaced = (in.byte() & 1) != 0;
  const int colours = 1 << depth;
  std::vector<std::uint32_t> table;
  for (int i = 0; i < colours; ++i) {
    const std::uint32_t r = in.byte(), g = in.byte(), b = in.byte();
    table.push_back(0xFF000000u | (r << 16) | (g << 8) | b);
  }
  std::vector<int> pixel(static_cast<std::size_t>(iw * ih));
  for (int& p : pixel) p = in.byte() % colours;

  auto u16 = [](std::vector<unsigned char>& v, int x) {
    v.push_back(static_cast<unsigned char>(x & 0xFF));
    v.push_back(static_cast<unsigned char>(x >> 8));
  };
  std::vector<unsigned char> g = {'G', 'I', 'F', '8', '9', 'a'};
  u16(g, sw);
  u16(g, sh);
  g.insert(g.end(), {static_cast<unsigned char>(0x80 | (depth - 1)), 0, 0});
  for (std::uint32_t c : table)
    g.insert(g.end(), {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                       static_cast<unsigned char>(c)});
  g.push_back(0x2C);
  u16(g, ix);
  u16(g, iy);
  u16(g, iw);
  u16(g, ih);
  g.push_back(interlaced ? 0x40 : 0x00);
  const int min_code = std::max(2, depth), clear = 1 << min_code, width = min_code + 1;
  g.push_back(static_cast<unsigned char>(min_code));
  // Rows in the order they are stored.
  std::vector<int> rows;
  if (interlaced) {
    const int starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int y = starts[pass]; y < ih; y += steps[pass]) rows.push_back(y);
  } else {
    for (int y = 0; y < ih; ++y) rows.push_back(y);
  }
  Bits bits;
  int since_clear = clear;  // a clear code first
  for (int y : rows)
    for (int x = 0; x < iw; ++x) {
      if (since_clear >= clear - 2) {
        bits.put(clear, width);
        since_clear = 0;
      }
      bits.put(pixel[static_cast<std::size_t>(y * iw + x)], width);
      ++since_clear;
    }
  bits.put(clear + 1, width);
  bits.flush();
  for (std::size_t at = 0; at < bits.bytes.size(); at += 255) {
    const std::size_t len = std::min<std::size_t>(255, bits.bytes.size() - at);
    g.push_back(static_cast<unsigned char>(len));
    g.insert(g.end(), bits.bytes.begin() + static_cast<long>(at), bits.bytes.begin() + static_cast<long>(at + len));
  }
  g.insert(g.end(), {0x00, 0x3B});

  const auto img = kit::detail::decode_gif(g);
  if (!img || img->width != sw || img->height != sh)
    kolva_fuzz::property_failed("a written GIF is not read", std::to_string(iw) + "x" + std::to_string(ih));
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x) {
      const bool inside = x >= ix && x < ix + iw && y >= iy && y < iy + ih;
      const std::uint32_t want =
          inside ? table[static_cast<std::size_t>(pixel[static_cast<std::size_t>((y - iy) * iw + (x - ix))])] : 0u;
      if (img->argb[static_cast<std::size_t>(y * sw + x)] != want)
        kolva_fuzz::property_failed("a written pixel reads otherwise", std::to_string(x) + "," + std::to_string(y));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const std::uint8_t mode = in.byte();
  if (mode % 2 == 0) raw(in.rest_view());
  else round_trip(in);
  return 0;
}
