// Curves, symbols, coloured points and bars in the axis system last drawn.
// Points that cannot be placed (not finite, not positive on a logarithmic
// axis) break the line; everything is clipped to the axis area.
#include "kit/plot_dense.h"
#include "kit/plot_session.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kit {

using namespace detail;

namespace {

// Marks a point that has no place on the page. It stays in the point list of a polyline as a gap,
// while markers, dots and bars test for it and leave the point out.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Stores the clip as left, top, width and height in page units, unlike the rectangle items, whose
// pts hold two opposite corners.
void clip_to_axis(Item& it, const AxisMap& m) {
  it.has_clip = true;
  it.clip[0] = m.left;
  it.clip[1] = m.top;
  it.clip[2] = m.width;
  it.clip[3] = m.height;
}

// Null until graf or graf3 has set an axis map on the open picture, so curves drawn before that do
// nothing. The pointer refers into the picture itself and is not a copy.
const AxisMap* axis_or_null() {
  Picture* p = drawing();
  if (p == nullptr || !p->axis.valid) return nullptr;
  return &p->axis;
}

Pt to_page(const AxisMap& m, double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return {kNaN, kNaN};
  return {m.page_x(x), m.page_y(y)};
}

// The step is held at 1 or more, since 0 would divide by zero here and keep the loop from
// advancing. The buffer size n / every + 1 covers each visited index: 10 points with a step of 3
// visit 0, 3, 6 and 9, which is 10 / 3 + 1 = 4.
void push_markers(const AxisMap& m, const double* x, const double* y, int n, int every) {
  const PlotSession& s = session();
  Item mk;
  mk.op = Op::Markers;
  mk.colour = s.colour;
  mk.symbol = s.symbol;
  mk.size = s.symbol_size;
  mk.width = std::max(1, s.thickness);
  mk.pts = point_buffer(static_cast<size_t>(n / std::max(1, every) + 1));
  for (int i = 0; i < n; i += std::max(1, every)) {
    const Pt q = to_page(m, x[i], y[i]);
    if (std::isfinite(q.x) && std::isfinite(q.y)) mk.pts.push_back(q);
  }
  clip_to_axis(mk, m);
  push(std::move(mk));
}

}  // namespace

// The sign of mark_every selects the parts: 0 gives the line alone, 5 the line plus a marker on
// every fifth point, and a negative value markers on all points without a line.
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
    ln.pts = point_buffer(static_cast<size_t>(n));
    // Unplaceable points are kept, not skipped; dropping them would join their neighbours with a
    // straight segment.
    for (int i = 0; i < n; ++i) ln.pts.push_back(to_page(*m, x[i], y[i]));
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
  // Without a Z range from graf3 the colours span the finite z of this call alone, so two calls
  // may shade the same z differently.
  if (!s.z_valid) {
    za = std::numeric_limits<double>::infinity();
    ze = -za;
    for (int i = 0; i < n; ++i)
      if (std::isfinite(z[i])) {
        za = std::min(za, z[i]);
        ze = std::max(ze, z[i]);
      }
    // Also settles the extremes: if no z is finite the infinite bounds become 0 and 1, and if all
    // are 5 the range becomes 4.5 to 5.5, which puts them at mid-scale.
    sane_range(za, ze);
  }
  Item dots;
  dots.op = Op::Dots;
  dots.size = s.symbol_size;
  dots.pts = point_buffer(static_cast<size_t>(n));
  dots.shades = shade_buffer(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const Pt q = to_page(*m, x[i], y[i]);
    double zv = z[i];
    if (zlog) zv = zv > 0 ? std::log10(zv) : kNaN;
    // A point is dropped whole, before either push, because pts and shades are matched by index.
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(zv)) continue;
    dots.pts.push_back(q);
    dots.shades.push_back(share(zv, za, ze));
  }
  clip_to_axis(dots, *m);
  push(std::move(dots));
}

// The first pass measures bar positions in page units to find the width, the second builds the
// bars. Swapping along and across is all that separates horizontal from vertical bars.
void bars(const double* x, const double* y1, const double* y2, int n) {
  const AxisMap* m = axis_or_null();
  if (m == nullptr || x == nullptr || y1 == nullptr || y2 == nullptr || n <= 0) return;
  const PlotSession& s = session();
  const bool hori = s.bar_type == BarType::Hori || s.bar_type == BarType::Hori3D;
  const bool three_d = s.bar_type == BarType::Vert3D || s.bar_type == BarType::Hori3D;
  // Bar width: a positive value is a share of the mean spacing of the bars,
  // a negative one page units.
  auto along = [&](double v) { return hori ? m->page_y(v) : m->page_x(v); };
  auto across = [&](double v) { return hori ? m->page_x(v) : m->page_y(v); };
  double lo = std::numeric_limits<double>::infinity(), hi = -lo;
  // Counts finite positions only. Bars with an unplaceable end are still included, so it is an
  // upper bound for the buffers below.
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const double a = along(x[i]);
    if (!std::isfinite(a)) continue;
    lo = std::min(lo, a);
    hi = std::max(hi, a);
    ++count;
  }
  if (count == 0) return;
  // Uses the extremes, so x need not be sorted: positions 100, 200, 300 and 400 give 300 / 3 =
  // 100, and a bar_width of 0.75 then makes bars 75 units wide.
  double spacing = count > 1 ? (hi - lo) / (count - 1) : 0;
  // A single bar, or several at one position, has no spacing; a twentieth of the axis length
  // stands in.
  if (!(spacing > 0)) spacing = 0.05 * (hori ? m->height : m->width);
  const double w = s.bar_width > 0 ? s.bar_width * spacing : -s.bar_width;
  const Rgb c = s.colour;
  const Rgb edge{c.r * 0.6, c.g * 0.6, c.b * 0.6};
  // Depth grows with the width up to a cap: 100 units wide gives 35, 200 gives 40 instead of 70.
  const double depth = three_d ? std::min(w * 0.35, 40.0) : 0;
  // One item for all bars: long lists are drawn per pixel cell.
  Item it;
  it.op = Op::Bars;
  it.colour = c;
  it.colours = {edge, Rgb{std::min(1.0, c.r * 0.5 + 0.5), std::min(1.0, c.g * 0.5 + 0.5),
                          std::min(1.0, c.b * 0.5 + 0.5)}};
  it.width = 2;
  it.size = depth;
  it.horizontal = hori;
  // Bars with depth never take this path, as the packed form carries only a position and two ends.
  if (depth <= 0 && static_cast<size_t>(count) > kDenseFrom) {
    // A long list of flat bars is drawn per pixel cell: three numbers a bar
    // (kept within the range of a float).
    auto page = [](double v) { return static_cast<float>(std::clamp(v, -1e30, 1e30)); };
    // The half width is stored once for the item, since all bars share it.
    it.bar_half = w / 2;
    it.packed = packed_buffer(3 * static_cast<size_t>(count));
    for (int i = 0; i < n; ++i) {
      const double a = along(x[i]);
      const double b1 = across(y1[i]);
      const double b2 = across(y2[i]);
      if (!std::isfinite(a) || !std::isfinite(b1) || !std::isfinite(b2)) continue;
      it.packed.push_back(page(a));
      it.packed.push_back(page(std::min(b1, b2)));
      it.packed.push_back(page(std::max(b1, b2)));
    }
    clip_to_axis(it, *m);
    push(std::move(it));
    return;
  }
  it.pts = point_buffer(2 * static_cast<size_t>(count));
  for (int i = 0; i < n; ++i) {
    const double a = along(x[i]);
    const double b1 = across(y1[i]);
    const double b2 = across(y2[i]);
    if (!std::isfinite(a) || !std::isfinite(b1) || !std::isfinite(b2)) continue;
    // Two opposite corners per bar, smaller coordinates first, so y1 and y2 may come in either
    // order.
    if (hori) {
      it.pts.push_back({std::min(b1, b2), a - w / 2});
      it.pts.push_back({std::max(b1, b2), a + w / 2});
    } else {
      it.pts.push_back({a - w / 2, std::min(b1, b2)});
      it.pts.push_back({a + w / 2, std::max(b1, b2)});
    }
  }
  clip_to_axis(it, *m);
  push(std::move(it));
}

}  // namespace kit
