// Drawing of long lists of symbols, coloured points and bars one pixel cell
// at a time. A list of 100,000 points on a graph a few hundred pixels wide
// puts hundreds of points in each pixel; drawing each of them costs seconds.
// Here every point is placed on the centre of its pixel cell and each cell is
// drawn once: the picture is the one obtained by drawing every placed point
// in order (set_every_point_drawing(true) draws that reference). Internal to
// src/kit.
#pragma once

#include "kit/plot_model.h"

#include <cstdint>
#include <vector>

namespace kit::detail {

// Lists longer than this are drawn by cells; shorter ones point by point.
inline constexpr size_t kDenseFrom = 2000;

// The pixel rectangle an item is clipped to: columns [x0, x1), rows [y0, y1).
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// One symbol of the kit's symbol table at (x, y) in pixels, r its half width;
// `filled` becomes true for the filled shapes.
void symbol_path(cairo_t* cr, int shape, double x, double y, double r, bool& filled);

// Symbols (Op::Markers): the symbol's coverage is stamped once per occupied
// cell into a mask (the coverage of overlapping symbols is their maximum),
// and the mask is painted in the item's colour.
void draw_markers_by_cell(cairo_t* cr, const Item& it, const PageTransform& t, const PixelBox& box, int shape,
                          double r, double line_width);

// Coloured points (Op::Dots, colours from their shades): a disc per point
// without smoothing, so the last point drawn over a pixel gives its colour;
// only the last point of each cell is drawn.
void draw_dots_by_cell(cairo_t* cr, const Item& it, const PageTransform& t, const PixelBox& box, double r);

// Flat bars (Op::Bars, from `packed`) on whole pixels: a filled rectangle with an outline of
// `outline` pixels per bar. Consecutive bars over the same pixel columns are
// resolved per pixel row (the last bar over a row decides its colour) and the
// result drawn as runs.
void draw_bars_by_cell(cairo_t* cr, const Item& it, const PageTransform& t, const PixelBox& box, int outline);
// The same in two steps, the first of which touches no Cairo context (so
// that the bars of several lists can be placed side by side): the
// rectangles on whole pixels, along [a0, a1) and across [b0, b1), in groups
// filled in order (a group's fills, then its outlines), and their painting.
struct BarRect {
  int a0, a1, b0, b1;
};
struct BarGroup {
  std::vector<BarRect> fills, edges;
};
struct BarPlan {
  bool along_x = true;
  std::vector<BarGroup> groups;
};
BarPlan plan_bars_by_cell(const Item& it, const PageTransform& t, const PixelBox& box, int outline);
void paint_bar_plan(cairo_t* cr, const Item& it, const BarPlan& plan);

// Symbols and coloured points in two steps, the first of which touches no
// Cairo context (so that several lists can be worked out side by side): the
// coverage mask or the layer of colours over the box, and its painting.
struct CellPaint {
  bool drawn = false;
  bool layer = false;  // coloured points: `argb` rows [top, bottom]; else symbols: `a8`
  PixelBox box;
  int stride = 0, top = 0, bottom = -1;
  std::vector<unsigned char> a8;
  std::vector<std::uint32_t> argb;
};
CellPaint plan_markers_by_cell(const Item& it, const PageTransform& t, const PixelBox& box, int shape, double r,
                               double line_width);
CellPaint plan_dots_by_cell(const Item& it, const PageTransform& t, const PixelBox& box, double r);
void paint_cells(cairo_t* cr, const Item& it, const CellPaint& c);

// Test hook: true draws every point of the long lists (the reference picture).
void set_every_point_drawing(bool on);
bool every_point_drawing();

}  // namespace kit::detail
