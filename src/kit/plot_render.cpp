// The renderer: draws a picture's list of items onto a Cairo context. The
// page is scaled to fit the pixel size and centred; line widths, symbol sizes
// and text heights scale with it.
#include "kit/plot_dense.h"
#include "kit/plot_model.h"
#include "kit/plot_session.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include <cairo.h>

namespace kit::detail {

namespace {

constexpr double kPi = 3.14159265358979323846;

void set_colour(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// Liang-Barsky: clips the segment to the rectangle; false when nothing is left.
bool clip_segment(double& x0, double& y0, double& x1, double& y1, double l, double t, double r, double b) {
  double u0 = 0, u1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - l, r - x0, y0 - t, b - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else {
      const double u = q[i] / p[i];
      if (p[i] < 0) {
        if (u > u1) return false;
        u0 = std::max(u0, u);
      } else {
        if (u < u0) return false;
        u1 = std::min(u1, u);
      }
    }
  }
  const double nx0 = x0 + u0 * dx, ny0 = y0 + u0 * dy;
  x1 = x0 + u1 * dx;
  y1 = y0 + u1 * dy;
  x0 = nx0;
  y0 = ny0;
  return true;
}

struct Frame {
  PageTransform t;
  double bl, bt, br, bb;  // bounds for segment clipping, pixels
  PixelBox box;           // the clip rectangle, whole pixels inside the image
  double px(double x) const { return t.ox + t.scale * x; }
  double py(double y) const { return t.oy + t.scale * y; }
  double len(double v) const { return v * t.scale; }
};

void line_style(cairo_t* cr, const Item& it, const Frame& f) {
  const double w = std::max(1.0, f.len(it.width));
  cairo_set_line_width(cr, w);
  cairo_set_line_join(cr, w > 2 ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  if (it.dashed) {
    const double d[2] = {std::max(4.0, 5 * w), std::max(3.0, 3 * w)};
    cairo_set_dash(cr, d, 2, 0);
  } else {
    cairo_set_dash(cr, nullptr, 0, 0);
  }
}

// floor(v) for a finite v without a call into the maths library (the
// thinning below takes it of every point of a long curve): exact, as a
// double of magnitude 2^52 or more is a whole number already.
inline double floor_of(double v) {
  if (!(std::fabs(v) < 4503599627370496.0)) return v;
  const double t = static_cast<double>(static_cast<long long>(v));
  return t > v ? t - 1 : t;
}

// Long curves hold many points per pixel column. A run of consecutive
// points in one column is drawn as its first point, its lowest and highest
// points in their order, and its last point: the same pixels, far fewer
// segments. A non-finite point (a break) is kept as such.
std::vector<Pt> thin_out(const std::vector<Pt>& pts, const Frame& f) {
  std::vector<Pt> out;
  out.reserve(std::min<size_t>(pts.size(), 4096));
  bool open = false;
  double col = 0;
  Pt first, lo, hi, last;
  size_t lo_i = 0, hi_i = 0, n = 0;
  auto flush = [&] {
    if (!open) return;
    out.push_back(first);
    if (n > 1) {
      const Pt a = lo_i <= hi_i ? lo : hi, b = lo_i <= hi_i ? hi : lo;
      out.push_back(a);
      out.push_back(b);
      out.push_back(last);
    }
    open = false;
  };
  size_t i = 0;
  for (const Pt& q : pts) {
    const Pt p{f.px(q.x), f.py(q.y)};
    ++i;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      flush();
      out.push_back(p);
      continue;
    }
    const double c = floor_of(p.x);
    if (open && c == col) {
      if (p.y < lo.y) {
        lo = p;
        lo_i = i;
      }
      if (p.y > hi.y) {
        hi = p;
        hi_i = i;
      }
      last = p;
      ++n;
      continue;
    }
    flush();
    open = true;
    col = c;
    first = lo = hi = last = p;
    lo_i = hi_i = i;
    n = 1;
  }
  flush();
  return out;
}

// What is worked out for the items before they are drawn, on several threads
// at once (per item; empty where nothing was): the long curves thinned, the
// long lists of flat bars placed on whole pixels.
struct Prepared {
  std::vector<std::vector<Pt>> thinned;
  std::vector<BarPlan> bars;
  std::vector<bool> has_bars;
  std::vector<CellPaint> cells;  // long lists of symbols and coloured points
  std::vector<bool> has_cells;
};

// `thinned`: the curve thinned already (long curves drawn in bands), else null.
void draw_polyline(cairo_t* cr, const Item& it, const Frame& f, const std::vector<Pt>* thinned_before) {
  line_style(cr, it, f);
  set_colour(cr, it.colour);
  // Short curves are drawn point by point; long ones thinned per pixel column.
  const bool thin = it.pts.size() > 2000;
  if (thin) {
    // Dense curves: Cairo's fast anti-aliasing and bevelled joins keep a
    // redraw of many long curves well under the time of a screen refresh.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
  }
  std::vector<Pt> thinned;
  if (thin && thinned_before == nullptr) thinned = thin_out(it.pts, f);
  const std::vector<Pt>& pts = !thin ? it.pts : thinned_before != nullptr ? *thinned_before : thinned;
  bool have_prev = false;
  bool pen = false;
  double ox = 0, oy = 0;  // previous point, pixels
  double lx = 0, ly = 0;  // last point put on the path
  size_t segments = 0;
  for (const Pt& q : pts) {
    const double x = thin ? q.x : f.px(q.x), y = thin ? q.y : f.py(q.y);
    if (!std::isfinite(x) || !std::isfinite(y)) {
      have_prev = false;
      pen = false;
      continue;
    }
    if (have_prev) {
      double x0 = ox, y0 = oy, x1 = x, y1 = y;
      if (clip_segment(x0, y0, x1, y1, f.bl, f.bt, f.br, f.bb)) {
        if (!pen || x0 != lx || y0 != ly) cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        pen = true;
        lx = x1;
        ly = y1;
        // Long paths are stroked in pieces: Cairo strokes short paths faster.
        if (++segments % 2048 == 0) {
          cairo_stroke(cr);
          cairo_move_to(cr, lx, ly);
        }
      } else {
        pen = false;
      }
    } else if (pts.size() == 1) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + 0.01, y);
    }
    ox = x;
    oy = y;
    have_prev = true;
  }
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void draw_rect(cairo_t* cr, const Item& it, const Frame& f) {
  if (it.pts.size() < 2) return;
  double x0 = f.px(it.pts[0].x), y0 = f.py(it.pts[0].y);
  double x1 = f.px(it.pts[1].x), y1 = f.py(it.pts[1].y);
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  auto clampc = [](double v) { return std::clamp(v, -1e6, 1e6); };
  x0 = clampc(x0);
  x1 = clampc(x1);
  y0 = clampc(y0);
  y1 = clampc(y1);
  set_colour(cr, it.colour);
  if (it.fill) {
    cairo_rectangle(cr, std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0));
    cairo_fill(cr);
  } else {
    line_style(cr, it, f);
    const double w = std::max(1.0, f.len(it.width));
    // Thin frames on whole pixels look crisp.
    const double off = (static_cast<int>(std::lround(w)) % 2 == 1) ? 0.5 : 0.0;
    const double ax = std::round(std::min(x0, x1)) + off, ay = std::round(std::min(y0, y1)) + off;
    const double bx = std::round(std::max(x0, x1)) + off, by = std::round(std::max(y0, y1)) + off;
    cairo_rectangle(cr, ax, ay, bx - ax, by - ay);
    cairo_stroke(cr);
  }
}

void draw_polygon(cairo_t* cr, const Item& it, const Frame& f) {
  if (it.pts.size() < 3) return;
  set_colour(cr, it.colour);
  bool first = true;
  for (const Pt& q : it.pts) {
    const double x = std::clamp(f.px(q.x), -1e6, 1e6), y = std::clamp(f.py(q.y), -1e6, 1e6);
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (first) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
    first = false;
  }
  cairo_close_path(cr);
  if (it.fill) {
    cairo_fill(cr);
  } else {
    line_style(cr, it, f);
    cairo_stroke(cr);
  }
}

void draw_text(cairo_t* cr, const Item& it, const Frame& f) {
  if (it.text.empty() || it.pts.empty()) return;
  const double cap = std::max(3.0, f.len(it.size));
  cairo_select_font_face(cr, family_name(it.family), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, cap / 0.72);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, it.text.c_str(), &ext);
  double dx = 0;
  if (it.halign == HAlign::Center) dx = -ext.x_advance / 2;
  else if (it.halign == HAlign::Right) dx = -ext.x_advance;
  double dy = 0;  // baseline relative to the anchor
  if (it.valign == VAlign::Top) dy = cap;
  else if (it.valign == VAlign::Center) dy = cap / 2;
  const double x = f.px(it.pts[0].x), y = f.py(it.pts[0].y);
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6) return;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  if (it.angle == 90) cairo_rotate(cr, -kPi / 2);
  set_colour(cr, it.colour);
  cairo_move_to(cr, dx, dy);
  cairo_show_text(cr, it.text.c_str());
  cairo_restore(cr);
}

// The symbols' shape, half width and pen in pixels.
struct MarkerLook {
  int shape;
  double r, line_width;
};
MarkerLook marker_look(const Item& it, const Frame& f) {
  const double r = std::max(1.5, f.len(it.size) / 2);
  int shape = std::abs(it.symbol) % 22;
  // Filled outlines: a negative symbol number fills the open shapes.
  if (it.symbol < 0) {
    static const int filled_of[16] = {16, 17, 18, 3, 4, 19, 20, 16, 8, 19, 17, 11, 16, 17, 16, 17};
    if (shape < 16) shape = filled_of[shape];
  }
  return {shape, r, std::max(1.0, std::min(f.len(it.width), r / 2))};
}

double dot_radius(const Item& it, const Frame& f) { return std::max(1.5, f.len(it.size) / 2); }

// `cells`: the long list worked out already, else null.
void draw_markers(cairo_t* cr, const Item& it, const Frame& f, const CellPaint* cells) {
  const MarkerLook look = marker_look(it, f);
  const int shape = look.shape;
  const double r = look.r, line_width = look.line_width;
  if (it.pts.size() > kDenseFrom) {
    if (cells != nullptr) paint_cells(cr, it, *cells);
    else draw_markers_by_cell(cr, it, f.t, f.box, shape, r, line_width);
    return;
  }
  set_colour(cr, it.colour);
  cairo_set_line_width(cr, line_width);
  cairo_set_dash(cr, nullptr, 0, 0);
  bool fill = false;
  size_t count = 0;
  for (const Pt& q : it.pts) {
    const double x = f.px(q.x), y = f.py(q.y);
    if (!std::isfinite(x) || !std::isfinite(y) || x < f.bl || x > f.br || y < f.bt || y > f.bb) continue;
    fill = false;
    symbol_path(cr, shape, x, y, r, fill);
    if (++count % 1024 == 0) {
      if (fill) cairo_fill(cr);
      else cairo_stroke(cr);
    }
  }
  if (fill) cairo_fill(cr);
  else cairo_stroke(cr);
}

void draw_dots(cairo_t* cr, const Item& it, const Frame& f, const CellPaint* cells) {
  const double r = dot_radius(it, f);
  if (it.pts.size() > kDenseFrom) {
    if (cells != nullptr) paint_cells(cr, it, *cells);
    else draw_dots_by_cell(cr, it, f.t, f.box, r);
    return;
  }
  for (size_t i = 0; i < it.pts.size() && i < it.shades.size(); ++i) {
    const double x = f.px(it.pts[i].x), y = f.py(it.pts[i].y);
    if (!std::isfinite(x) || !std::isfinite(y) || x < f.bl || x > f.br || y < f.bt || y > f.bb) continue;
    set_colour(cr, bar_colour(it.shades[i]));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

// Bars: pts holds the two corners of each front face; colours[0] is the
// outline colour and colours[1] the colour of the top face of 3-D bars,
// whose depth is `size` page units.
int bar_outline(const Item& it, const Frame& f) {
  return static_cast<int>(std::lround(std::max(1.0, f.len(it.width))));
}

// `plan`: the bars placed already, else null.
void draw_bars(cairo_t* cr, const Item& it, const Frame& f, const BarPlan* plan) {
  if (!it.packed.empty()) {
    if (plan != nullptr) paint_bar_plan(cr, it, *plan);
    else draw_bars_by_cell(cr, it, f.t, f.box, bar_outline(it, f));
    return;
  }
  const size_t n = it.pts.size() / 2;
  const Rgb edge = it.colours.size() > 0 ? it.colours[0] : it.colour;
  const Rgb top = it.colours.size() > 1 ? it.colours[1] : it.colour;
  const double d = it.size;
  Item face;
  face.fill = true;
  face.op = Op::Polygon;
  Item rect;
  rect.op = Op::Rect;
  for (size_t i = 0; i < n; ++i) {
    const Pt p0 = it.pts[2 * i], p1 = it.pts[2 * i + 1];
    if (d > 0) {
      // A side and a top face, darker and lighter, behind the front.
      face.colour = edge;
      face.pts = {{p1.x, p0.y}, {p1.x + d, p0.y - d}, {p1.x + d, p1.y - d}, {p1.x, p1.y}};
      draw_polygon(cr, face, f);
      face.colour = top;
      face.pts = {{p0.x, p0.y}, {p0.x + d, p0.y - d}, {p1.x + d, p0.y - d}, {p1.x, p0.y}};
      draw_polygon(cr, face, f);
    }
    rect.pts = {p0, p1};
    rect.fill = true;
    rect.colour = it.colour;
    rect.width = 1;
    draw_rect(cr, rect, f);
    rect.fill = false;
    rect.colour = edge;
    rect.width = it.width;
    draw_rect(cr, rect, f);
  }
}

void draw_image(cairo_t* cr, const Item& it, const Frame& f, int width, int height) {
  if (!it.image || it.image->width <= 0 || it.image->height <= 0) return;
  double bx, by, bw, bh;
  if (it.whole || it.pts.size() < 2) {
    bx = 0;
    by = 0;
    bw = width;
    bh = height;
  } else {
    bx = f.px(it.pts[0].x);
    by = f.py(it.pts[0].y);
    bw = f.len(it.pts[1].x - it.pts[0].x);
    bh = f.len(it.pts[1].y - it.pts[0].y);
  }
  if (!(bw > 0) || !(bh > 0)) return;
  const double sc = std::min(bw / it.image->width, bh / it.image->height);
  const double dw = it.image->width * sc, dh = it.image->height * sc;
  cairo_surface_t* img = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(it.image->argb.data())),
      CAIRO_FORMAT_ARGB32, it.image->width, it.image->height, it.image->width * 4);
  cairo_save(cr);
  cairo_translate(cr, bx + (bw - dw) / 2, by + (bh - dh) / 2);
  cairo_scale(cr, sc, sc);
  cairo_set_source_surface(cr, img, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(img);
}

}  // namespace

void symbol_path(cairo_t* cr, int shape, double x, double y, double r, bool& filled) {
  auto square = [&] { cairo_rectangle(cr, x - r, y - r, 2 * r, 2 * r); };
  auto circle = [&] {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
  };
  auto tri_up = [&] {
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x + r, y + r * 0.8);
    cairo_line_to(cr, x - r, y + r * 0.8);
    cairo_close_path(cr);
  };
  auto tri_down = [&] {
    cairo_move_to(cr, x, y + r);
    cairo_line_to(cr, x + r, y - r * 0.8);
    cairo_line_to(cr, x - r, y - r * 0.8);
    cairo_close_path(cr);
  };
  auto diamond = [&] {
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x + r, y);
    cairo_line_to(cr, x, y + r);
    cairo_line_to(cr, x - r, y);
    cairo_close_path(cr);
  };
  auto plus = [&] {
    cairo_move_to(cr, x - r, y);
    cairo_line_to(cr, x + r, y);
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x, y + r);
  };
  auto cross = [&] {
    cairo_move_to(cr, x - r, y - r);
    cairo_line_to(cr, x + r, y + r);
    cairo_move_to(cr, x - r, y + r);
    cairo_line_to(cr, x + r, y - r);
  };
  switch (shape) {
    case 0: square(); break;
    case 1: circle(); break;
    case 2: tri_up(); break;
    case 3: plus(); break;
    case 4: cross(); break;
    case 5: diamond(); break;
    case 6: tri_down(); break;
    case 7:
      square();
      cross();
      break;
    case 8:
      plus();
      cross();
      break;
    case 9:
      diamond();
      plus();
      break;
    case 10:
      circle();
      plus();
      break;
    case 11:
      tri_up();
      tri_down();
      break;
    case 12:
      square();
      plus();
      break;
    case 13:
      circle();
      cross();
      break;
    case 14:
      square();
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, r * 0.25, 0, 2 * kPi);
      break;
    case 15:
      circle();
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, r * 0.25, 0, 2 * kPi);
      break;
    case 16:
      square();
      filled = true;
      break;
    case 17:
      circle();
      filled = true;
      break;
    case 18:
      tri_up();
      filled = true;
      break;
    case 19:
      diamond();
      filled = true;
      break;
    case 20:
      tri_down();
      filled = true;
      break;
    default:
      circle();
      filled = true;
      break;
  }
}

PageTransform page_transform(const Picture& p) {
  PageTransform t;
  const double pw = std::max(1.0, p.page_w), ph = std::max(1.0, p.page_h);
  t.scale = std::min(p.width / pw, p.height / ph);
  t.ox = (p.width - pw * t.scale) / 2;
  t.oy = (p.height - ph * t.scale) / 2;
  return t;
}

// The page-to-pixel mapping of `p` drawn at width x height pixels.
PageTransform sized_transform(const Picture& p, int width, int height) {
  Picture sized = Picture{};
  sized.width = width;
  sized.height = height;
  sized.page_w = p.page_w;
  sized.page_h = p.page_h;
  return page_transform(sized);
}

// The frame of an item: the clip bounds and box of the item's clip (the whole
// picture without one).
void item_frame(const Item& it, Frame& f, int width, int height) {
  if (it.has_clip) {
    const double l = f.px(it.clip[0]), t = f.py(it.clip[1]);
    const double r = f.px(it.clip[0] + it.clip[2]), b = f.py(it.clip[1] + it.clip[3]);
    f.bl = l - 8;
      f.bt = t - 8;
      f.br = r + 8;
    f.bb = b + 8;
    auto whole = [](double v, int hi) { return static_cast<int>(std::clamp(v, 0.0, 1.0 * hi)); };
    f.box = {whole(std::floor(l), width), whole(std::floor(t), height), whole(std::ceil(r) + 1, width),
             whole(std::ceil(b) + 1, height)};
  } else {
    f.bl = -8;
    f.bt = -8;
    f.br = width + 8;
    f.bb = height + 8;
    f.box = {0, 0, width, height};
  }
}

// `prep`: what was worked out for the items beforehand, else null.
void render_items(const Picture& p, cairo_t* cr, int width, int height, const Prepared* prep) {
  Frame f;
  f.t = sized_transform(p, width, height);
  cairo_save(cr);
  set_colour(cr, p.background);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  for (size_t i = 0; i < p.items.size(); ++i) {
    const Item& it = p.items[i];
    cairo_save(cr);
    item_frame(it, f, width, height);
    if (it.has_clip) {
      const double l = f.px(it.clip[0]), t = f.py(it.clip[1]);
      const double r = f.px(it.clip[0] + it.clip[2]), b = f.py(it.clip[1] + it.clip[3]);
      cairo_rectangle(cr, std::floor(l), std::floor(t), std::ceil(r) - std::floor(l) + 1,
                      std::ceil(b) - std::floor(t) + 1);
      cairo_clip(cr);
    }
    switch (it.op) {
      case Op::Polyline:
        draw_polyline(cr, it, f, prep != nullptr && !prep->thinned[i].empty() ? &prep->thinned[i] : nullptr);
        break;
      case Op::Rect: draw_rect(cr, it, f); break;
      case Op::Polygon: draw_polygon(cr, it, f); break;
      case Op::Text: draw_text(cr, it, f); break;
      case Op::Markers: draw_markers(cr, it, f, prep != nullptr && prep->has_cells[i] ? &prep->cells[i] : nullptr); break;
      case Op::Dots: draw_dots(cr, it, f, prep != nullptr && prep->has_cells[i] ? &prep->cells[i] : nullptr); break;
      case Op::Bars: draw_bars(cr, it, f, prep != nullptr && prep->has_bars[i] ? &prep->bars[i] : nullptr); break;
      case Op::Image: draw_image(cr, it, f, width, height); break;
    }
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

void render(const Picture& p, cairo_t* cr, int width, int height) { render_items(p, cr, width, height, nullptr); }

namespace {

int g_bands = 0;  // 0: chosen by the picture

// The picture rendered whole into its pixels.
void render_whole(Picture& p, int w, int h, const Prepared* prep) {
  cairo_surface_t* surf = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(p.pixels.data()), CAIRO_FORMAT_ARGB32, w, h, w * 4);
  cairo_t* cr = cairo_create(surf);
  render_items(p, cr, w, h, prep);
  cairo_destroy(cr);
  cairo_surface_flush(surf);
  cairo_surface_destroy(surf);
}

// Rows a band is drawn beyond its own: Cairo leaves out the parts of a
// stroke that lie beyond its clip, which can change a pixel or two next to
// the clip's edge; those rows are drawn but not kept.
constexpr int kBandMargin = 16;

// Rows [y0, y1) of the picture rendered on a surface of its own (clipped to
// the rows and their margins) and copied into its pixels.
void render_band(Picture& p, int w, int h, int y0, int y1, const Prepared& prep) {
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surf);
    throw std::bad_alloc();
  }
  cairo_t* cr = cairo_create(surf);
  const int top = std::max(0, y0 - kBandMargin), bottom = std::min(h, y1 + kBandMargin);
  cairo_rectangle(cr, 0, top, w, bottom - top);
  cairo_clip(cr);
  render_items(p, cr, w, h, &prep);
  cairo_destroy(cr);
  cairo_surface_flush(surf);
  const unsigned char* data = cairo_image_surface_get_data(surf);
  const int stride = cairo_image_surface_get_stride(surf);
  for (int y = y0; y < y1; ++y)
    std::copy_n(reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(stride)),
                w, p.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w));
  cairo_surface_destroy(surf);
}

// Long curves and long lists of flat bars are worked out on several threads
// (an item each), then drawn, in bands of rows side by side when the curves
// run over many rows: stroking such curves is mostly Cairo's scan
// conversion, row by row, and bands of rows, each clipped to its rows and
// margins, give the same pixels sooner. Returns the number of threads (1:
// all on this one).
int threads_for(const Picture& p, int h) {
  size_t long_work = 0;
  for (const Item& it : p.items) {
    if ((it.op == Op::Markers || it.op == Op::Dots) && it.pts.size() > kDenseFrom) long_work += it.pts.size();
    if (it.op == Op::Bars) long_work += it.packed.size() / 3;
    if (it.op == Op::Polyline && it.pts.size() > 2000) long_work += it.pts.size();
  }
  if (g_bands > 0) return std::min(g_bands, h);
  if (long_work < 200000) return 1;
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return std::clamp(std::min(cores, h / 32), 1, 8);
}

}  // namespace

void set_render_bands(int bands) { g_bands = std::max(0, bands); }

void render_pixels(Picture& p) {
  const int w = std::max(1, p.width), h = std::max(1, p.height);
  const size_t need = static_cast<size_t>(w) * static_cast<size_t>(h);
  if (!p.dirty && p.pixels.size() == need) return;
  // Every rendering starts from transparent black. One memset rather than an
  // element-wise fill: an instrumented build (the fuzz harnesses) pays for
  // each element of a loop, a quarter of a million a picture.
  p.pixels.resize(need);
  std::memset(p.pixels.data(), 0, need * sizeof(std::uint32_t));
  const int threads = threads_for(p, h);
  if (threads <= 1) {
    render_whole(p, w, h, nullptr);
    p.dirty = false;
    return;
  }
  // A thread that cannot do its share (out of memory) leaves the picture to
  // be drawn whole on this one, where the failure reaches the caller.
  std::atomic<bool> failed{false};
  auto run = [&](auto work) {
    auto guarded = [&](int b) {
      try {
        work(b);
      } catch (...) {
        failed = true;
      }
    };
    std::vector<std::thread> others;
    for (int b = 1; b < threads; ++b) others.emplace_back(guarded, b);
    guarded(0);
    for (std::thread& t : others) t.join();
  };
  // The long items worked out, shared out among the threads.
  const size_t n = p.items.size();
  Prepared prep{std::vector<std::vector<Pt>>(n), std::vector<BarPlan>(n), std::vector<bool>(n, false),
                std::vector<CellPaint>(n), std::vector<bool>(n, false)};
  const bool place_bars = !every_point_drawing();
  for (size_t i = 0; i < n; ++i) {
    const Item& it = p.items[i];
    prep.has_bars[i] = place_bars && it.op == Op::Bars && !it.packed.empty();
    prep.has_cells[i] = (it.op == Op::Markers || it.op == Op::Dots) && it.pts.size() > kDenseFrom;
  }
  run([&](int b) {
    Frame f;
    f.t = sized_transform(p, w, h);
    for (size_t i = static_cast<size_t>(b); i < n; i += static_cast<size_t>(threads)) {
      const Item& it = p.items[i];
      item_frame(it, f, w, h);
      if (it.op == Op::Polyline && it.pts.size() > 2000) prep.thinned[i] = thin_out(it.pts, f);
      if (prep.has_bars[i]) prep.bars[i] = plan_bars_by_cell(it, f.t, f.box, bar_outline(it, f));
      if (prep.has_cells[i] && it.op == Op::Markers) {
        const MarkerLook look = marker_look(it, f);
        prep.cells[i] = plan_markers_by_cell(it, f.t, f.box, look.shape, look.r, look.line_width);
      }
      if (prep.has_cells[i] && it.op == Op::Dots) prep.cells[i] = plan_dots_by_cell(it, f.t, f.box, dot_radius(it, f));
    }
  });
  // Bands pay when the scan conversion is long: when the curves run up and
  // down over many pixel rows (each band strokes every curve again).
  double rows_crossed = 0;
  for (const std::vector<Pt>& t : prep.thinned)
    for (size_t k = 1; k < t.size(); ++k) {
      const double d = std::fabs(t[k].y - t[k - 1].y);
      if (std::isfinite(d)) rows_crossed += std::min(d, 1.0 * h);
    }
  const int bands = g_bands > 0 ? threads : std::clamp(static_cast<int>(rows_crossed / 60000), 1, threads);
  if (failed || bands <= 1) {
    render_whole(p, w, h, failed ? nullptr : &prep);
    p.dirty = false;
    return;
  }
  // Each band draws on its own surface and writes its own rows of the pixels.
  auto rows = [&](int b) { return static_cast<int>(static_cast<long>(h) * b / bands); };
  run([&](int b) {
    if (b < bands) render_band(p, w, h, rows(b), rows(b + 1), prep);
  });
  if (failed) render_whole(p, w, h, nullptr);
  p.dirty = false;
}

}  // namespace kit::detail
