// Long lists of symbols, coloured points and bars drawn one pixel cell at a
// time (see plot_dense.h for the contract).
#include "kit/plot_dense.h"
#include "kit/plot_session.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <cairo.h>

namespace kit::detail {

namespace {

bool g_every_point = false;

// Work areas kept from one drawing to the next (the kit draws on one thread):
// filling memory already in place is much cheaper than faulting in new pages.
template <class T>
std::vector<T>& scratch(int which, size_t n, T value) {
  // One set a thread: long lists of several items are placed side by side.
  static thread_local std::vector<T> areas[3];
  std::vector<T>& v = areas[which];
  v.assign(n, value);
  return v;
}

// The cell of a pixel coordinate, or false when it lies outside [lo, hi).
bool cell_of(double v, int lo, int hi, int& cell) {
  if (!std::isfinite(v)) return false;
  const double c = std::floor(v);
  if (c < lo || c >= hi) return false;
  cell = static_cast<int>(c);
  return true;
}

std::uint8_t byte_of(double c) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
}

struct StampPixel {
  int dx, dy;
  std::uint8_t a;
};

// Coverage of one symbol centred on the middle of pixel (0, 0).
std::vector<StampPixel> symbol_stamp(int shape, double r, double line_width, int reach) {
  const int size = 2 * reach + 1;
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, size);
  std::vector<unsigned char> a(static_cast<size_t>(stride) * static_cast<size_t>(size), 0);
  cairo_surface_t* s = cairo_image_surface_create_for_data(a.data(), CAIRO_FORMAT_A8, size, size, stride);
  cairo_t* c = cairo_create(s);
  cairo_set_source_rgb(c, 0, 0, 0);
  cairo_set_line_width(c, line_width);
  bool filled = false;
  symbol_path(c, shape, reach + 0.5, reach + 0.5, r, filled);
  if (filled) cairo_fill(c);
  else cairo_stroke(c);
  cairo_destroy(c);
  cairo_surface_flush(s);
  cairo_surface_destroy(s);
  std::vector<StampPixel> out;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (const std::uint8_t v =
              a[static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x)])
        out.push_back({x - reach, y - reach, v});
  return out;
}

}  // namespace

void set_every_point_drawing(bool on) { g_every_point = on; }
bool every_point_drawing() { return g_every_point; }

namespace {

// The symbols' coverage of the box into `mask` (A8, `stride` bytes a row);
// false when there is nothing to draw.
bool markers_mask(const Item& it, const PageTransform& t, const PixelBox& box, int shape, double r,
                  double line_width, std::vector<unsigned char>& mask, int& stride) {
  const int bw = box.x1 - box.x0, bh = box.y1 - box.y0;
  if (bw <= 0 || bh <= 0 || it.pts.empty()) return false;
  const int reach = static_cast<int>(std::ceil(r + line_width)) + 1;
  const std::vector<StampPixel> stamp = symbol_stamp(shape, r, line_width, reach);
  stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, bw);
  mask.assign(static_cast<size_t>(stride) * static_cast<size_t>(bh), 0);
  // Cells whose symbol can reach the box.
  const int ex0 = box.x0 - reach, ey0 = box.y0 - reach, ew = bw + 2 * reach, eh = bh + 2 * reach;
  std::vector<unsigned char>& seen =
      scratch<unsigned char>(1, g_every_point ? 0 : static_cast<size_t>(ew) * static_cast<size_t>(eh), 0);
  for (const Pt& q : it.pts) {
    int cx = 0, cy = 0;
    if (!cell_of(t.ox + t.scale * q.x, ex0, ex0 + ew, cx) ||
        !cell_of(t.oy + t.scale * q.y, ey0, ey0 + eh, cy))
      continue;
    if (!g_every_point) {
      std::uint8_t& s =
          seen[static_cast<size_t>(cy - ey0) * static_cast<size_t>(ew) + static_cast<size_t>(cx - ex0)];
      if (s) continue;
      s = 1;
    }
    for (const StampPixel& p : stamp) {
      const int mx = cx + p.dx - box.x0, my = cy + p.dy - box.y0;
      if (mx < 0 || my < 0 || mx >= bw || my >= bh) continue;
      unsigned char& m =
          mask[static_cast<size_t>(my) * static_cast<size_t>(stride) + static_cast<size_t>(mx)];
      m = std::max(m, p.a);
    }
  }
  return true;
}

// The discs' colours over the box into `layer` (ARGB32, the box's width a
// row); false when there is nothing to draw, else rows [top, bottom] hold it.
bool dots_layer(const Item& it, const PageTransform& t, const PixelBox& box, double r,
                std::vector<std::uint32_t>& layer, int& top, int& bottom) {
  const int bw = box.x1 - box.x0, bh = box.y1 - box.y0;
  const size_t n = std::min(it.pts.size(), it.shades.size());
  if (bw <= 0 || bh <= 0 || n == 0) return false;
  const int reach = static_cast<int>(std::ceil(r));
  // The disc as rows: half width of row dy (-1: empty).
  std::vector<int> half(static_cast<size_t>(2 * reach + 1), -1);
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = 0; dx <= reach; ++dx)
      if (dx * dx + dy * dy <= r * r) half[static_cast<size_t>(dy + reach)] = dx;
  const int ex0 = box.x0 - reach, ey0 = box.y0 - reach, ew = bw + 2 * reach, eh = bh + 2 * reach;
  layer.assign(static_cast<size_t>(bw) * static_cast<size_t>(bh), 0);
  top = bh, bottom = -1;  // rows written
  // The disc of point i; `over` paints over what is there, else only on
  // pixels still empty.
  auto stamp = [&](size_t i, int cx, int cy, bool over) {
    const Rgb c = bar_colour(it.shades[i]);
    const std::uint32_t argb = 0xFF000000u | (std::uint32_t{byte_of(c.r)} << 16) |
                               (std::uint32_t{byte_of(c.g)} << 8) | std::uint32_t{byte_of(c.b)};
    const int lx = cx - box.x0, ly = cy - box.y0;
    const int y0 = std::max(0, ly - reach), y1 = std::min(bh - 1, ly + reach);
    for (int y = y0; y <= y1; ++y) {
      const int h = half[static_cast<size_t>(y - ly + reach)];
      if (h < 0) continue;
      const int x0 = std::max(0, lx - h), x1 = std::min(bw - 1, lx + h);
      std::uint32_t* row = layer.data() + static_cast<size_t>(y) * static_cast<size_t>(bw);
      if (over) {
        for (int x = x0; x <= x1; ++x) row[x] = argb;
      } else {
        for (int x = x0; x <= x1; ++x) row[x] = row[x] ? row[x] : argb;
      }
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  };
  auto cell = [&](size_t i, int& cx, int& cy) {
    return cell_of(t.ox + t.scale * it.pts[i].x, ex0, ex0 + ew, cx) &&
           cell_of(t.oy + t.scale * it.pts[i].y, ey0, ey0 + eh, cy);
  };
  if (g_every_point) {
    // Reference: every point in order, each over the ones before.
    for (size_t i = 0; i < n; ++i) {
      int cx = 0, cy = 0;
      if (cell(i, cx, cy)) stamp(i, cx, cy, true);
    }
  } else {
    // From the last point to the first, a pixel keeping the first colour it
    // gets: the same picture. A cell met before is skipped whole (its later
    // point covered every pixel an earlier one would reach).
    std::vector<unsigned char>& taken =
        scratch<unsigned char>(0, static_cast<size_t>(ew) * static_cast<size_t>(eh), 0);
    for (size_t i = n; i-- > 0;) {
      int cx = 0, cy = 0;
      if (!cell(i, cx, cy)) continue;
      unsigned char& s =
          taken[static_cast<size_t>(cy - ey0) * static_cast<size_t>(ew) + static_cast<size_t>(cx - ex0)];
      if (s) continue;
      s = 1;
      stamp(i, cx, cy, false);
    }
  }
  return bottom >= top;
}

void paint_mask(cairo_t* cr, Rgb colour, const PixelBox& box, const std::vector<unsigned char>& mask, int stride) {
  cairo_surface_t* ms = cairo_image_surface_create_for_data(const_cast<unsigned char*>(mask.data()), CAIRO_FORMAT_A8,
                                                            box.x1 - box.x0, box.y1 - box.y0, stride);
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
  cairo_mask_surface(cr, ms, box.x0, box.y0);
  cairo_surface_destroy(ms);
}

void paint_layer(cairo_t* cr, const PixelBox& box, const std::vector<std::uint32_t>& layer, int top, int bottom) {
  // Only the rows written are composited.
  const int bw = box.x1 - box.x0;
  cairo_surface_t* ls = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(layer.data()) +
                                       static_cast<size_t>(top) * static_cast<size_t>(bw)),
      CAIRO_FORMAT_ARGB32, bw, bottom - top + 1, bw * 4);
  cairo_set_source_surface(cr, ls, box.x0, box.y0 + top);
  cairo_paint(cr);
  cairo_surface_destroy(ls);
}

}  // namespace

void draw_markers_by_cell(cairo_t* cr, const Item& it, const PageTransform& t, const PixelBox& box, int shape,
                          double r, double line_width) {
  std::vector<unsigned char>& mask = scratch<unsigned char>(2, 0, 0);
  int stride = 0;
  if (markers_mask(it, t, box, shape, r, line_width, mask, stride)) paint_mask(cr, it.colour, box, mask, stride);
}

void draw_dots_by_cell(cairo_t* cr, const Item& it, const PageTransform& t, const PixelBox& box, double r) {
  std::vector<std::uint32_t>& layer = scratch<std::uint32_t>(1, 0, 0);
  int top = 0, bottom = -1;
  if (dots_layer(it, t, box, r, layer, top, bottom)) paint_layer(cr, box, layer, top, bottom);
}

CellPaint plan_markers_by_cell(const Item& it, const PageTransform& t, const PixelBox& box, int shape, double r,
                               double line_width) {
  CellPaint c;
  c.box = box;
  c.drawn = markers_mask(it, t, box, shape, r, line_width, c.a8, c.stride);
  return c;
}

CellPaint plan_dots_by_cell(const Item& it, const PageTransform& t, const PixelBox& box, double r) {
  CellPaint c;
  c.box = box;
  c.layer = true;
  c.drawn = dots_layer(it, t, box, r, c.argb, c.top, c.bottom);
  return c;
}

void paint_cells(cairo_t* cr, const Item& it, const CellPaint& c) {
  if (!c.drawn) return;
  if (c.layer) paint_layer(cr, c.box, c.argb, c.top, c.bottom);
  else paint_mask(cr, it.colour, c.box, c.a8, c.stride);
}

namespace {

using PixelBar = BarRect;

// The rectangles of one colour, filled in one go; `along_x` says whether the
// along axis is the pixel x axis.
void fill_rects(cairo_t* cr, bool along_x, const std::vector<BarRect>& rects, Rgb c) {
  if (rects.empty()) return;
  for (const BarRect& r : rects) {
    if (along_x) cairo_rectangle(cr, r.a0, r.b0, r.a1 - r.a0, r.b1 - r.b0);
    else cairo_rectangle(cr, r.b0, r.a0, r.b1 - r.b0, r.a1 - r.a0);
  }
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
  cairo_fill(cr);
}

// Collects the rectangles of one colour.
struct RectList {
  bool along_x = true;
  std::vector<BarRect> rects;
  void add(int a0, int a1, int b0, int b1) {
    if (a1 > a0 && b1 > b0) rects.push_back({a0, a1, b0, b1});
  }
  void fill(cairo_t* cr, Rgb c) {
    fill_rects(cr, along_x, rects, c);
    rects.clear();
  }
};

// The outline's stripes of one bar: the along-sides [a0, a0+o) and [a1-o, a1)
// and the across-ends [b0, b0+o) and [b1-o, b1).
void outline_of(const PixelBar& b, int o, RectList& edge) {
  edge.add(b.a0, b.a1, b.b0, std::min(b.b1, b.b0 + o));
  edge.add(b.a0, b.a1, std::max(b.b0, b.b1 - o), b.b1);
  edge.add(b.a0, std::min(b.a1, b.a0 + o), b.b0, b.b1);
  edge.add(std::max(b.a0, b.a1 - o), b.a1, b.b0, b.b1);
}

}  // namespace

namespace {

// The bars on whole pixels, in order: with `cr` (every point drawn) each bar
// is filled at once; else the rectangles are collected into `plan`.
void bars_by_cell(cairo_t* cr, BarPlan* plan, const Item& it, const PageTransform& t, const PixelBox& box,
                  int outline) {
  const size_t n = it.packed.size() / 3;
  if (n == 0 || box.x1 <= box.x0 || box.y1 <= box.y0) return;
  const Rgb fill = it.colour, edge = it.colours.empty() ? it.colour : it.colours[0];
  const bool along_x = !it.horizontal;
  const int o = std::max(1, outline);
  // Whole pixels, the far sides kept a little outside the box.
  const int alo = (along_x ? box.x0 : box.y0) - o - 1, ahi = (along_x ? box.x1 : box.y1) + o + 1;
  const int blo = (along_x ? box.y0 : box.x0) - o - 1, bhi = (along_x ? box.y1 : box.x1) + o + 1;
  // Nearest whole pixel (halves upward): the floor of v + 0.5 without a
  // call into the maths library.
  auto snap = [](double v, int lo, int hi) {
    const double u = std::clamp(v, 1.0 * lo, 1.0 * hi) + 0.5;
    const int c = static_cast<int>(u);
    return c - (u < c ? 1 : 0);
  };
  const double oa = along_x ? t.ox : t.oy, ob = along_x ? t.oy : t.ox;
  // Bar i on whole pixels; false when it cannot be placed.
  auto pixel_bar = [&](size_t i, PixelBar& b) {
    const float* v = it.packed.data() + 3 * i;
    const double a0 = oa + t.scale * (v[0] - it.bar_half), a1 = oa + t.scale * (v[0] + it.bar_half);
    const double b0 = ob + t.scale * v[1], b1 = ob + t.scale * v[2];
    if (!std::isfinite(a0) || !std::isfinite(a1) || !std::isfinite(b0) || !std::isfinite(b1)) return false;
    b.a0 = snap(std::min(a0, a1), alo, ahi);
    b.a1 = std::max(b.a0 + 1, snap(std::max(a0, a1), alo, ahi));
    b.b0 = snap(std::min(b0, b1), blo, bhi);
    b.b1 = std::max(b.b0 + 1, snap(std::max(b0, b1), blo, bhi));
    return true;
  };
  RectList fills{along_x, {}}, edges{along_x, {}};
  if (plan == nullptr) {
    // Reference: every bar, its fill then its outline, in order.
    PixelBar b;
    for (size_t i = 0; i < n; ++i) {
      if (!pixel_bar(i, b)) continue;
      fills.add(b.a0, b.a1, b.b0, b.b1);
      fills.fill(cr, fill);
      outline_of(b, o, edges);
      edges.fill(cr, edge);
    }
    return;
  }
  plan->along_x = along_x;
  // Runs of bars over the same pixels along: per pixel across, the last bar
  // over it decides (its outline where its ends or sides are, else its fill).
  // Runs that share no pixel along are collected and filled together. The
  // bars are placed as they are read; only the current run is kept.
  std::vector<PixelBar> bars;  // the run
  size_t read = 0;
  PixelBar ahead;
  auto read_next = [&] {
    while (read < n)
      if (pixel_bar(read++, ahead)) return true;
    return false;
  };
  bool more = read_next();
  std::vector<std::uint8_t> used(static_cast<size_t>(ahi - alo + 2), 0);
  std::vector<int> used_list;
  std::vector<int> owner, next;
  auto flush = [&] {
    if (!fills.rects.empty() || !edges.rects.empty())
      plan->groups.push_back(BarGroup{std::move(fills.rects), std::move(edges.rects)});
    fills.rects.clear();
    edges.rects.clear();
    for (int a : used_list) used[static_cast<size_t>(a - alo)] = 0;
    used_list.clear();
  };
  while (more) {
    bars.clear();
    bars.push_back(ahead);
    while ((more = read_next()) && ahead.a0 == bars[0].a0 && ahead.a1 == bars[0].a1) bars.push_back(ahead);
    const size_t g = 0, h = bars.size();
    const int a0 = bars[g].a0, a1 = bars[g].a1;
    bool overlaps = false;
    for (int a = a0; a < a1 && !overlaps; ++a) overlaps = used[static_cast<size_t>(a - alo)] != 0;
    if (overlaps) flush();
    for (int a = a0; a < a1; ++a) {
      used[static_cast<size_t>(a - alo)] = 1;
      used_list.push_back(a);
    }
    int lo = bars[g].b0, hi = bars[g].b1;
    for (size_t k = g; k < h; ++k) {
      lo = std::min(lo, bars[k].b0);
      hi = std::max(hi, bars[k].b1);
    }
    const size_t span = static_cast<size_t>(hi - lo);
    owner.assign(span, -1);
    next.resize(span + 1);
    for (size_t k = 0; k <= span; ++k) next[k] = static_cast<int>(k);
    // next[k]: the first pixel at or after k that no later bar has taken.
    auto find = [&](int k) {
      int r = k;
      while (next[static_cast<size_t>(r)] != r) r = next[static_cast<size_t>(r)];
      while (next[static_cast<size_t>(k)] != r) {
        const int up = next[static_cast<size_t>(k)];
        next[static_cast<size_t>(k)] = r;
        k = up;
      }
      return r;
    };
    size_t left = span;  // pixels no bar has taken yet: earlier bars are hidden once it is 0
    for (size_t k = h; k-- > g && left > 0;) {
      const int e = bars[k].b1 - lo;
      for (int y = find(bars[k].b0 - lo); y < e; y = find(y + 1)) {
        owner[static_cast<size_t>(y)] = static_cast<int>(k);
        next[static_cast<size_t>(y)] = y + 1;
        --left;
      }
    }
    // The sides (whole width when the bars are no wider than two outlines).
    const bool solid = a1 - a0 <= 2 * o;
    const int i0 = solid ? a1 : a0 + o, i1 = solid ? a1 : a1 - o;
    auto state_of = [&](size_t y) {
      const int k = owner[y];
      if (k < 0) return 0;
      const PixelBar& b = bars[static_cast<size_t>(k)];
      const int v = lo + static_cast<int>(y);
      return (v < b.b0 + o || v >= b.b1 - o) ? 2 : 1;
    };
    size_t y = 0;
    while (y < span) {
      const int s = state_of(y);
      const bool covered = owner[y] >= 0;
      size_t z = y + 1;
      while (z < span && state_of(z) == s && (owner[z] >= 0) == covered) ++z;
      const int b0 = lo + static_cast<int>(y), b1 = lo + static_cast<int>(z);
      if (covered) {
        if (solid) {
          edges.add(a0, a1, b0, b1);
        } else {
          edges.add(a0, i0, b0, b1);
          edges.add(i1, a1, b0, b1);
          (s == 2 ? edges : fills).add(i0, i1, b0, b1);
        }
      }
      y = z;
    }
  }
  flush();
}

}  // namespace

BarPlan plan_bars_by_cell(const Item& it, const PageTransform& t, const PixelBox& box, int outline) {
  BarPlan plan;
  bars_by_cell(nullptr, &plan, it, t, box, outline);
  return plan;
}

void paint_bar_plan(cairo_t* cr, const Item& it, const BarPlan& plan) {
  const Rgb fill = it.colour, edge = it.colours.empty() ? it.colour : it.colours[0];
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  for (const BarGroup& g : plan.groups) {
    fill_rects(cr, plan.along_x, g.fills, fill);
    fill_rects(cr, plan.along_x, g.edges, edge);
  }
  cairo_restore(cr);
}

void draw_bars_by_cell(cairo_t* cr, const Item& it, const PageTransform& t, const PixelBox& box, int outline) {
  if (g_every_point) {
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    bars_by_cell(cr, nullptr, it, t, box, outline);
    cairo_restore(cr);
    return;
  }
  paint_bar_plan(cr, it, plan_bars_by_cell(it, t, box, outline));
}

}  // namespace kit::detail
