// Picture files of the plots: PNG and GIF files read for incfil (a missing or
// damaged file gives no picture, never a crash), and a picture saved as PNG.
#include "kit/plot_model.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <cairo.h>

namespace kit::detail {

namespace {

// A file that cannot be opened and an empty file both give an empty vector, so callers only have
// to check the length.
std::vector<unsigned char> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::shared_ptr<const Image> load_png(const std::string& path) {
  // Cairo never returns a null surface here: a failed read shows only in the status, and even the
  // error surface is released through cairo_surface_destroy.
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  const int w = cairo_image_surface_get_width(s);
  const int h = cairo_image_surface_get_height(s);
  // Bring any format the PNG decoded into (RGB24, A8 ...) to ARGB32.
  auto img = std::make_shared<Image>();
  img->width = w;
  img->height = h;
  // The zero fill is a transparent canvas, so painting with Cairo's default operator leaves the
  // source's own pixels and alpha.
  img->argb.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  cairo_surface_t* dst = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(img->argb.data()), CAIRO_FORMAT_ARGB32, w, h, w * 4);
  cairo_t* cr = cairo_create(dst);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  // The surface borrows the memory of img->argb, so drawing is flushed into it and the surface
  // released before the image is handed out.
  cairo_surface_flush(dst);
  cairo_surface_destroy(dst);
  cairo_surface_destroy(s);
  return img;
}

}  // namespace

// Walks the blocks in file order and returns at the first image, drawn on a canvas of the whole
// logical screen. Broken block structure gives null, but colour data that ends early or turns
// invalid still gives a picture, its undecoded pixels left transparent.
std::shared_ptr<const Image> decode_gif(const std::vector<unsigned char>& b) {
  // 13 bytes are the 6 of the signature and the 7 of the screen descriptor, so the fixed reads
  // below need no further check.
  if (b.size() < 13 || std::memcmp(b.data(), "GIF8", 4) != 0) return nullptr;
  size_t pos = 6;
  auto u16 = [&](size_t at) { return static_cast<int>(b[at] | (b[at + 1] << 8)); };
  const int sw = u16(pos);
  const int sh = u16(pos + 2);
  const int flags = b[pos + 4];
  pos += 7;
  // The product is taken in long long because two 16-bit sides, up to 65535 each, can overflow an
  // int. A screen of 8192 x 8192 is just accepted.
  if (sw <= 0 || sh <= 0 || static_cast<long long>(sw) * sh > 64LL * 1024 * 1024) return nullptr;
  std::vector<std::uint32_t> global;
  if (flags & 0x80) {
    // The low three bits give 2 to 256 colours: a value of 7 means 1 << 8 = 256 entries, or 768
    // bytes.
    const size_t n = static_cast<size_t>(1) << ((flags & 7) + 1);
    if (pos + 3 * n > b.size()) return nullptr;
    for (size_t i = 0; i < n; ++i) {
      global.push_back(0xFF000000u | (static_cast<std::uint32_t>(b[pos]) << 16) |
                       (static_cast<std::uint32_t>(b[pos + 1]) << 8) | b[pos + 2]);
      pos += 3;
    }
  }
  int transparent = -1;
  auto img = std::make_shared<Image>();
  img->width = sw;
  img->height = sh;
  img->argb.assign(static_cast<size_t>(sw) * static_cast<size_t>(sh), 0);
  while (pos < b.size()) {
    const unsigned char block = b[pos++];
    if (block == 0x3B) break;  // trailer
    if (block == 0x21) {       // extension
      if (pos >= b.size()) return nullptr;
      const unsigned char label = b[pos++];
      while (pos < b.size()) {
        const size_t len = b[pos++];
        if (len == 0) break;
        if (pos + len > b.size()) return nullptr;
        // The transparent index is the fourth byte of the graphic control block and counts only
        // when the low bit of the first is set. It is kept for the image that follows.
        if (label == 0xF9 && len >= 4 && (b[pos] & 1)) transparent = b[pos + 3];
        pos += len;
      }
      continue;
    }
    if (block != 0x2C || pos + 9 > b.size()) return nullptr;
    const int ix = u16(pos), iy = u16(pos + 2), iw = u16(pos + 4), ih = u16(pos + 6);
    const int iflags = b[pos + 8];
    pos += 9;
    // The image lies within the logical screen (whose size is bounded
    // above), so what is decoded never exceeds the picture made.
    if (iw <= 0 || ih <= 0 || ix + iw > sw || iy + ih > sh) return nullptr;
    // A local table replaces the global one entirely. With neither, the table is empty and the
    // picture stays transparent.
    std::vector<std::uint32_t> table = global;
    if (iflags & 0x80) {
      const size_t n = static_cast<size_t>(1) << ((iflags & 7) + 1);
      if (pos + 3 * n > b.size()) return nullptr;
      table.clear();
      for (size_t i = 0; i < n; ++i) {
        table.push_back(0xFF000000u | (static_cast<std::uint32_t>(b[pos]) << 16) |
                        (static_cast<std::uint32_t>(b[pos + 1]) << 8) | b[pos + 2]);
        pos += 3;
      }
    }
    if (pos >= b.size()) return nullptr;
    const int min_code = b[pos++];
    // The upper bound keeps the first code width within 12 bits and the starting codes inside the
    // 4096-entry tables.
    if (min_code < 2 || min_code > 11) return nullptr;
    // The sub-blocks are joined first because a code may straddle two of them.
    std::vector<unsigned char> data;
    while (pos < b.size()) {
      const size_t len = b[pos++];
      if (len == 0) break;
      if (pos + len > b.size()) return nullptr;
      data.insert(data.end(), b.begin() + static_cast<long>(pos), b.begin() + static_cast<long>(pos + len));
      pos += len;
    }
    // LZW decoding into colour indices, at most iw * ih of them: a damaged
    // stream may spell more, which are dropped.
    const int clear = 1 << min_code, stop = clear + 1;
    std::vector<int> prefix(4096, -1);
    std::vector<unsigned char> suffix(4096, 0), stack;
    for (int i = 0; i < clear; ++i) suffix[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
    // With min_code 2, clear is 4, stop is 5, the first free entry is 6 and codes start 3 bits
    // wide.
    int code_size = min_code + 1, next = clear + 2, old = -1;
    unsigned char first = 0;
    std::vector<unsigned char> out;
    const size_t want = static_cast<size_t>(iw) * static_cast<size_t>(ih);
    out.reserve(want);
    size_t bitpos = 0;
    while (out.size() < want) {
      if (bitpos + static_cast<size_t>(code_size) > data.size() * 8) break;
      // Bits are taken lowest first: byte 0x8C read 3 bits at a time gives 4, then 1.
      int code = 0;
      for (int i = 0; i < code_size; ++i, ++bitpos)
        if (data[bitpos >> 3] & (1 << (bitpos & 7))) code |= 1 << i;
      if (code == clear) {
        code_size = min_code + 1;
        next = clear + 2;
        old = -1;
        continue;
      }
      if (code == stop) break;
      if (old == -1) {
        if (code >= clear) break;
        out.push_back(static_cast<unsigned char>(code));
        old = code;
        first = static_cast<unsigned char>(code);
        continue;
      }
      int in = code;
      stack.clear();
      // A code equal to next names the entry this very step will add: the previous string plus its
      // own first index. With min_code 2, codes 1 then 6 put out 1, then 1 1.
      if (code >= next) {
        if (code > next) break;  // damaged data
        stack.push_back(first);
        code = old;
      }
      int guard = 0;
      while (code >= clear && guard++ < 4096) {
        stack.push_back(suffix[static_cast<size_t>(code)]);
        code = prefix[static_cast<size_t>(code)];
        if (code < 0) break;
      }
      if (code < 0) break;
      first = suffix[static_cast<size_t>(code)];
      stack.push_back(first);
      for (auto it = stack.rbegin(); it != stack.rend() && out.size() < want; ++it) out.push_back(*it);
      // Once the table is full no entry is added and codes stay 12 bits wide until a clear code.
      // Before that the width grows as soon as next needs another bit, as at 8 for 3-bit codes.
      if (next < 4096) {
        prefix[static_cast<size_t>(next)] = old;
        suffix[static_cast<size_t>(next)] = first;
        ++next;
        if (next == (1 << code_size) && code_size < 12) ++code_size;
      }
      old = in;
    }
    // Rows, de-interlaced when needed, onto the canvas.
    std::vector<int> row_of(static_cast<size_t>(std::max(0, ih)));
    // Maps stored rows to screen rows. For a height of 10 the order is 0, 8, 4, 2, 6, 1, 3, 5, 7,
    // 9, each row once.
    if (iflags & 0x40) {
      int r = 0;
      const int starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < ih; y += steps[pass]) row_of[static_cast<size_t>(r++)] = y;
    } else {
      for (int y = 0; y < ih; ++y) row_of[static_cast<size_t>(y)] = y;
    }
    for (size_t i = 0; i < out.size(); ++i) {
      const int idx = out[i];
      if (idx == transparent || idx >= static_cast<int>(table.size())) continue;
      const int x = ix + static_cast<int>(i % static_cast<size_t>(iw));
      const int y = iy + row_of[i / static_cast<size_t>(iw)];
      if (x < 0 || y < 0 || x >= sw || y >= sh) continue;
      img->argb[static_cast<size_t>(y) * static_cast<size_t>(sw) + static_cast<size_t>(x)] =
          table[static_cast<size_t>(idx)];
    }
    return img;  // the first image of the file
  }
  return nullptr;
}

// The leading bytes choose the decoder, not the file name. A PNG is read again from its path by
// Cairo, while a GIF is decoded from the bytes already held.
std::shared_ptr<const Image> load_picture(const std::string& path) {
  if (path.empty()) return nullptr;
  std::vector<unsigned char> head = read_bytes(path);
  if (head.size() >= 8 && head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G')
    return load_png(path);
  if (head.size() >= 6 && std::memcmp(head.data(), "GIF8", 4) == 0) return decode_gif(head);
  return nullptr;
}

// The pixels must hold width * height values row by row without padding, since Cairo gets only a
// pointer and a stride. They are borrowed for the call, and a failed write returns false.
bool save_pixels_png(const Picture& p, const std::string& path) {
  if (p.pixels.empty()) return false;
  cairo_surface_t* surf = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(p.pixels.data())), CAIRO_FORMAT_ARGB32,
      p.width, p.height, p.width * 4);
  const bool ok = cairo_surface_write_to_png(surf, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surf);
  return ok;
}

}  // namespace kit::detail
