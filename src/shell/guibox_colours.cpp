// Start colours of both analysis windows: the widget kit's colour indices of
// backgrounds and curves, the RGB palette of the curves, the point types and
// gnuplot colour codes of the scan report plots, and the markers and colour
// names of the loaded files.
#include <string>

#include "core/state_variables.h"
#include "kit/kit.h"
#include "shell/guibox_intipara.h"

namespace guibox {

namespace sv = state_variables;

namespace {

struct Rgb {
  int r, g, b;  // 0 to 255
};

// The curve palette; the first ten are also the colours of the scan report plots.
constexpr Rgb kPalette[13] = {{40, 40, 40},    {255, 85, 85}, {85, 85, 255},  {0, 170, 0},   {255, 85, 255},
                              {85, 255, 255},  {170, 85, 0},  {85, 255, 85},  {255, 165, 0}, {0, 0, 170},
                              {170, 170, 170}, {255, 0, 0},   {250, 250, 250}};

// Fraction k/255 exactly as a double division gives it, not a rounded decimal.
double frac(int k) { return static_cast<double>(k) / 255.0; }

int colour_index(const Rgb& c) { return kit::intrgb(frac(c.r), frac(c.g), frac(c.b)); }

// "#RRGGBB" between double quotes, hexadecimal digits in capitals.
std::string quoted_hex(const Rgb& c) {
  const char* digits = "0123456789ABCDEF";
  std::string s = "\"#";
  for (int v : {c.r, c.g, c.b}) {
    s += digits[v / 16];
    s += digits[v % 16];
  }
  return s + '"';
}

}  // namespace

void default_colours() {
  // Indices come from the kit's colour table as it stands at start.
  sv::nclr_background = colour_index({240, 240, 240});
  sv::nclr_background1 = colour_index({250, 250, 250});
  sv::nclr_grey2 = colour_index({190, 190, 190});
  sv::nclr_grey = colour_index({110, 159, 207});
  sv::nclr_green = colour_index({0, 204, 0});
  sv::nclr_red = colour_index({255, 0, 0});
  sv::nclr_yellow = colour_index({255, 255, 0});
  sv::nclr_black = colour_index({63, 63, 63});
  sv::nclr_black1 = colour_index({0, 0, 0});
  sv::nclr_white = colour_index({255, 255, 255});

  for (long i = 1; i <= 13; ++i) {
    const Rgb& c = kPalette[i - 1];
    sv::pr(i) = frac(c.r);
    sv::pg(i) = frac(c.g);
    sv::pb(i) = frac(c.b);
  }

  // gnuplot point types and quoted colour codes "#RRGGBB" (nine characters).
  const int point_types[10] = {6, 4, 8, 10, 12, 14, 1, 2, 3, 19};
  for (long i = 1; i <= 10; ++i) {
    const Rgb& c = kPalette[i - 1];
    sv::pt_ind(i) = point_types[i - 1];
    sv::col_ind(i) = quoted_hex(c);
  }

  // Marker symbols of the kit and colour names, one per loaded file.
  const int markers[10] = {15, 0, 2, 6, 5, 3, 4, 16, 20, 21};
  const char* names[10] = {"RED",    "BLUE", "GREEN", "ORANGE", "MAGENTA",
                           "YELLOW", "CYAN", "BLACK", "RED",    "RED"};
  for (long i = 1; i <= 10; ++i) {
    sv::point_aspect(i) = markers[i - 1];
    sv::colorcode(i) = names[i - 1];
  }
}

}  // namespace guibox
