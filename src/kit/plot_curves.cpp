// Curves, symbols, coloured points and bars in the axis system last drawn.
// Points that cannot be placed (not finite, not positive on a logarithmic
// axis) break the line; everything is clipped to the axis area.
#include "kit/plot_session.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kit {

using namespace detail;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void clip_to_axis(Item& it, const AxisMap& m) {
  it.has_clip = true;
  it.clip[0] = m.left;
  it.clip[1] = m.top;
  it.clip[2] = m.width;
  it.clip[3] = m.height;
}

const AxisMap* axis_or_null() {
  Picture* p = drawing();
  if (p == nullptr || !p->axis.valid) return nullptr;
  return &p->axis;
}

Pt to_page(const AxisMap& m, double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return {kNaN, kNaN};
  return {m.page_x(x), m.page_y(y)};
}

void push_markers(const AxisMap& m, const double* x, const double* y, int n, int every) {
  const PlotSession& s = session();
  Item mk;
  mk.op = Op::Markers;
  mk.colour = s.colour;
  mk.symbol = s.symbol;
  mk.size = s.symbol_size;
  mk.width = std::max(1, s.thickness);
  mk.pts.reserve(static_cast<size_t>(n / std::max(1, every) + 1));
  for (int i = 0; i < n; i += std::max(1, every)) {
    const Pt q = to_page(m, x[i], y[i]);
    if (std::isfinite(q.x) && std::isfinite(q.y)) mk.pts.push_back(q);
  }
  clip_to_axis(mk, m);
  push(std::move(mk));
}

}  // namespace

void curve(const double* x, const double* y, int n) {
  const AxisMap* m = axis_or_null();
  if (m == nullptr || x == nullptr || y == nullptr || n <= 0) return;
  const PlotSession& s = session();
  if (s.mark_every >= 0) {
    Item ln;
    ln.op = Op::Polyline;
    ln.colour = s.colour;
    ln.width = s.thickness;
    ln.dashed = s.dashed;
    ln.pts.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) ln.pts[static_cast<size_t>(i)] = to_page(*m, x[i], y[i]);
    clip_to_axis(ln, *m);
    push(std::move(ln));
  }
  if (s.mark_every != 0) push_markers(*m, x, y, n, s.mark_every < 0 ? 1 : s.mark_every);
}

void curve3(const double* x, const double* y, const double* z, int n) {
  const AxisMap* m = axis_or_null();
  if (m == nullptr || x == nullptr || y == nullptr || z == nullptr || n <= 0) return;
  const PlotSession& s = session();
  double za = s.za, ze = s.ze;
  const bool zlog = s.axis[2].log;
  if (!s.z_valid) {
    za = std::numeric_limits<double>::infinity();
    ze = -za;
    for (int i = 0; i < n; ++i)
      if (std::isfinite(z[i])) {
        za = std::min(za, z[i]);
        ze = std::max(ze, z[i]);
      }
    sane_range(za, ze);
  }
  Item dots;
  dots.op = Op::Dots;
  dots.size = s.symbol_size;
  dots.pts.reserve(static_cast<size_t>(n));
  dots.colours.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const Pt q = to_page(*m, x[i], y[i]);
    double zv = z[i];
    if (zlog) zv = zv > 0 ? std::log10(zv) : kNaN;
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(zv)) continue;
    dots.pts.push_back(q);
    dots.colours.push_back(bar_colour((zv - za) / (ze - za)));
  }
  clip_to_axis(dots, *m);
  push(std::move(dots));
}

void bars(const double* x, const double* y1, const double* y2, int n) {
  const AxisMap* m = axis_or_null();
  if (m == nullptr || x == nullptr || y1 == nullptr || y2 == nullptr || n <= 0) return;
  const PlotSession& s = session();
  const bool hori = s.bar_type == "HORI" || s.bar_type == "3DHORI";
  const bool three_d = s.bar_type == "3DVERT" || s.bar_type == "3DHORI";
  // Bar width: a positive value is a share of the mean spacing of the bars,
  // a negative one page units.
  auto along = [&](double v) { return hori ? m->page_y(v) : m->page_x(v); };
  auto across = [&](double v) { return hori ? m->page_x(v) : m->page_y(v); };
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const double a = along(x[i]);
    if (!std::isfinite(a)) continue;
    lo = std::min(lo, a);
    hi = std::max(hi, a);
    ++count;
  }
  if (count == 0) return;
  double spacing = count > 1 ? (hi - lo) / (count - 1) : 0;
  if (!(spacing > 0)) spacing = 0.05 * (hori ? m->height : m->width);
  const double w = s.bar_width > 0 ? s.bar_width * spacing : -s.bar_width;
  const Rgb c = s.colour;
  const Rgb edge{c.r * 0.6, c.g * 0.6, c.b * 0.6};
  const double depth = three_d ? std::min(w * 0.35, 40.0) : 0;
  for (int i = 0; i < n; ++i) {
    const double a = along(x[i]);
    const double b1 = across(y1[i]);
    const double b2 = across(y2[i]);
    if (!std::isfinite(a) || !std::isfinite(b1) || !std::isfinite(b2)) continue;
    Pt p0, p1;
    if (hori) {
      p0 = {std::min(b1, b2), a - w / 2};
      p1 = {std::max(b1, b2), a + w / 2};
    } else {
      p0 = {a - w / 2, std::min(b1, b2)};
      p1 = {a + w / 2, std::max(b1, b2)};
    }
    if (three_d) {
      // A side and a top face, drawn darker and lighter, behind the front.
      Item side;
      side.op = Op::Polygon;
      side.fill = true;
      side.colour = edge;
      side.pts = {{p1.x, p0.y}, {p1.x + depth, p0.y - depth}, {p1.x + depth, p1.y - depth}, {p1.x, p1.y}};
      clip_to_axis(side, *m);
      push(std::move(side));
      Item top;
      top.op = Op::Polygon;
      top.fill = true;
      top.colour =
          Rgb{std::min(1.0, c.r * 0.5 + 0.5), std::min(1.0, c.g * 0.5 + 0.5), std::min(1.0, c.b * 0.5 + 0.5)};
      top.pts = {{p0.x, p0.y}, {p0.x + depth, p0.y - depth}, {p1.x + depth, p0.y - depth}, {p1.x, p0.y}};
      clip_to_axis(top, *m);
      push(std::move(top));
    }
    Item r;
    r.op = Op::Rect;
    r.fill = true;
    r.colour = c;
    r.pts = {p0, p1};
    clip_to_axis(r, *m);
    push(std::move(r));
    Item o;
    o.op = Op::Rect;
    o.colour = edge;
    o.width = 2;
    o.pts = {p0, p1};
    clip_to_axis(o, *m);
    push(std::move(o));
  }
}

}  // namespace kit
