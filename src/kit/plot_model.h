// The picture of a draw widget: a list of drawing items in page coordinates
// (2970 x 2100 units or more, y downward), the axis system last drawn, and
// the image rendered from the list. Rendering is a pure function of the list
// and a pixel size; the plot operations of kit.h only append items.
// Internal to src/kit.
#pragma once

#include "kit/kit_model.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace kit::detail {

struct Pt {
  double x = 0, y = 0;
};

// A decoded picture file, 32-bit premultiplied ARGB (Cairo's layout).
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
};

enum class Op { Rect, Polyline, Polygon, Text, Image, Markers, Dots, Bars };

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
enum class Family { Sans, Serif, Mono };

struct Item {
  Op op = Op::Polyline;
  Rgb colour;
  double width = 1;  // line thickness, page units
  bool dashed = false;
  bool fill = false;
  std::vector<Pt> pts;
  // Text.
  std::string text;
  double size = 36;  // character height, page units
  int angle = 0;     // 0 or 90 (reading upward)
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  Family family = Family::Sans;
  // Markers, dots and bars (see the drawing of each for the use of colours;
  // `size` is the depth of 3-D bars; `horizontal` bars run along y).
  int symbol = 0;
  std::vector<Rgb> colours;
  // Coloured points: each point's place on the colour bar (0 to 1); the
  // colour is worked out when the point is drawn.
  std::vector<double> shades;
  // Flat bars of a long list, three numbers a bar (pts left empty): the
  // middle along and the two ends across, in page units; `bar_half` is half
  // the bars' width along.
  std::vector<float> packed;
  double bar_half = 0;
  bool horizontal = false;
  // Image (pts[0] top-left, pts[1] bottom-right; whole widget when `whole`).
  std::shared_ptr<const Image> image;
  bool whole = false;
  // Clipping rectangle in page units (left, top, width, height).
  bool has_clip = false;
  double clip[4] = {0, 0, 0, 0};
};

// Where v lies from a (0) to e (1). Worked on halves, so that the
// differences stay finite for any finite bounds (-1e308 to 1e308 spans more
// than the largest double); halving is exact, so the share is the same as
// (v - a) / (e - a) wherever that does not overflow.
inline double share(double v, double a, double e) { return (0.5 * v - 0.5 * a) / (0.5 * e - 0.5 * a); }

// The axis system last drawn: the axis area in page units and the bounds in
// axis units (exponents of ten on a logarithmic axis).
struct AxisMap {
  bool valid = false;
  double left = 0, top = 0, width = 1, height = 1;
  double xa = 0, xe = 1, ya = 0, ye = 1;
  bool xlog = false, ylog = false;

  // user value -> page x, y (NaN when not drawable); inline, as every point
  // of a curve goes through them
  double page_x(double v) const {
    if (xlog) v = v > 0 ? std::log10(v) : std::numeric_limits<double>::quiet_NaN();
    return left + share(v, xa, xe) * width;
  }
  double page_y(double v) const {
    if (ylog) v = v > 0 ? std::log10(v) : std::numeric_limits<double>::quiet_NaN();
    return top + height - share(v, ya, ye) * height;
  }
  double value_x(double px) const;  // page x -> user value
  double value_y(double py) const;
};

struct Picture {
  int width = 400, height = 300;  // pixels
  Rgb background{1, 1, 1};
  double page_w = 2970, page_h = 2100;
  std::vector<Item> items;
  AxisMap axis;
  // The image last rendered (ARGB32, width x height).
  std::vector<std::uint32_t> pixels;
  bool dirty = true;
  int redraws = 0;
};

// Page-to-pixel mapping of a picture: pixel = offset + scale * page.
struct PageTransform {
  double scale = 1, ox = 0, oy = 0;
};
PageTransform page_transform(const Picture& p);

// Draws the list of `p` onto a Cairo context of width x height pixels.
void render(const Picture& p, cairo_t* cr, int width, int height);
// Renders the list into p.pixels when it changed since the last rendering.
void render_pixels(Picture& p);
// Test hook: renders every picture in this many bands of rows at once
// (0: as many as suit the picture).
void set_render_bands(int bands);

// Picture files.
std::shared_ptr<const Image> load_picture(const std::string& path);  // PNG or GIF; nullptr when unreadable
std::shared_ptr<const Image> decode_gif(const std::vector<unsigned char>& bytes);
bool save_pixels_png(const Picture& p, const std::string& path);

// Draw-widget pixels and axis values of a picture's last axis system.
double pixel_to_value_x(const Picture& p, int px);
double pixel_to_value_y(const Picture& p, int py);
int value_to_pixel_x(const Picture& p, double x);
int value_to_pixel_y(const Picture& p, double y);

// The plot session (kit.h drawing operations).
Picture* open_picture();  // the picture of the open plot, nullptr when none
Widget* plot_target();    // the draw widget of the open plot (or of setxid)
void plot_reset_all();    // forget the session (test reset)
void cursor_reset();      // cursor modes back to their start

// Texts of the plot: the alternate alphabet applied (UTF-8 result).
std::string plot_text(std::string_view text);

}  // namespace kit::detail
