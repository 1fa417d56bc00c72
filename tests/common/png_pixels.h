// Pixels of a png written by a screenshot, read back for the on-screen tests.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

namespace kolva_test {

// Calls each(rgb) (0xRRGGBB) for every pixel of the rectangle (x0, y0,
// width, height) of the png, row by row, clipped to the picture. False when
// the png cannot be read.
template <class Each>
bool for_each_png_pixel(const std::string& png, int x0, int y0, int width, int height, Each each) {
  cairo_surface_t* surf = cairo_image_surface_create_from_png(png.c_str());
  const bool read = cairo_surface_status(surf) == CAIRO_STATUS_SUCCESS;
  if (read) {
    cairo_surface_flush(surf);
    const int w = cairo_image_surface_get_width(surf), h = cairo_image_surface_get_height(surf);
    const int stride = cairo_image_surface_get_stride(surf);
    const unsigned char* data = cairo_image_surface_get_data(surf);
    const long x1 = std::min<long>(w, static_cast<long>(x0) + width);
    const long y1 = std::min<long>(h, static_cast<long>(y0) + height);
    for (int y = std::max(y0, 0); y < y1; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
      for (int x = std::max(x0, 0); x < x1; ++x) each(static_cast<unsigned>(row[x] & 0xFFFFFFu));
    }
  }
  cairo_surface_destroy(surf);
  return read;
}

// The whole picture.
template <class Each>
bool for_each_png_pixel(const std::string& png, Each each) {
  return for_each_png_pixel(png, 0, 0, INT_MAX, INT_MAX, each);
}

// Distinct colours inside a rectangle of a png (0 when it cannot be read).
inline int distinct_colours(const std::string& png, int x0, int y0, int width, int height) {
  std::set<unsigned> seen;
  for_each_png_pixel(png, x0, y0, width, height, [&](unsigned v) { seen.insert(v); });
  return static_cast<int>(seen.size());
}

}  // namespace kolva_test
