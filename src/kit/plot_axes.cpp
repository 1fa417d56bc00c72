// Axis systems (graf, graf3 with its colour bar), grids and zero lines, axis
// labels, and the texts of the plot with their alternate alphabet.
#include "kit/plot_session.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <cairo.h>

namespace kit {

using namespace detail;

namespace detail {

// ---------------------------------------------------------------- axis map

// The value at share t from a to e, on halves as share() works (a bound pair
// whose difference overflows still maps back).
static double at_share(double t, double a, double e) { return 2.0 * (0.5 * a + t * (0.5 * e - 0.5 * a)); }

double AxisMap::value_x(double px) const {
  const double v = at_share((px - left) / width, xa, xe);
  return xlog ? std::pow(10.0, v) : v;
}
double AxisMap::value_y(double py) const {
  const double v = at_share((top + height - py) / height, ya, ye);
  return ylog ? std::pow(10.0, v) : v;
}

// ---------------------------------------------------------------- helpers

namespace {

// Bounds this many units in the last place apart or closer count as equal.
constexpr double kFewUlps = 8;
// Labels of one axis at most.
constexpr std::size_t kMaxLabels = 400;

}  // namespace

void sane_range(double& a, double& e) {
  if (!std::isfinite(a) && !std::isfinite(e)) {
    a = 0;
    e = 1;
  } else if (!std::isfinite(a)) {
    a = e - 1;
  } else if (!std::isfinite(e)) {
    e = a + 1;
  }
  // Bounds a few units in the last place apart (0.3 and 0.30000000000000004,
  // 1e16 and 10000000000000004) leave no room for label steps or grid lines:
  // such a range is widened as equal bounds are, by a tenth of the value to
  // either side (1 around 0), and kept within the finite doubles.
  const double big = std::max(std::fabs(a), std::fabs(e));
  const double ulp = big - std::nextafter(big, 0.0);
  if (std::fabs(0.5 * e - 0.5 * a) <= 0.5 * kFewUlps * ulp) {
    const double c = 0.5 * a + 0.5 * e;
    const double d = c == 0 ? 1.0 : std::fabs(c) * 0.1;
    const double lo = std::max(c - d, -std::numeric_limits<double>::max());
    const double hi = std::min(c + d, std::numeric_limits<double>::max());
    const bool rising = a <= e;
    a = rising ? lo : hi;
    e = rising ? hi : lo;
  }
}

namespace {

// A readable step for about four labels over a range of half-span `half`
// (halves keep the widest finite range finite).
double nice_step(double half) {
  half = std::fabs(half);
  if (!(half > 0) || !std::isfinite(half)) return 1;
  const double raw = half / 2.0;
  const double mag = std::pow(10.0, std::floor(std::log10(raw)));
  const double f = raw / mag;
  const double nice = f < 1.5 ? 1 : (f < 3.5 ? 2 : (f < 7.5 ? 5 : 10));
  return nice * mag;
}

// Label values of an axis from a to e (a drawable range, see sane_range):
// first label `first`, step `step`. The labels are first + k * step for the
// whole numbers k that put them inside the range, counted as integers (at
// most kMaxLabels): a step too small to move a value, or a range whose
// difference overflows, cannot make the count run on. Differences are taken
// on halves, which is exact.
std::vector<double> label_values(double a, double e, double& first, double& step) {
  const double lo = std::min(a, e), hi = std::max(a, e);
  const double half = 0.5 * hi - 0.5 * lo;
  if (!std::isfinite(step) || step == 0 || half / std::fabs(step) > 100) {
    step = nice_step(half);
    first = std::ceil(lo / step) * step;
  }
  step = std::fabs(step);
  if (!std::isfinite(first)) first = lo;
  const double eps = 2e-9 * half;
  double kmin = 0, kmax = -1;
  auto count = [&] {
    kmin = std::ceil((0.5 * lo - 0.5 * first - 0.5 * eps) / (0.5 * step));
    kmax = std::floor((0.5 * hi - 0.5 * first + 0.5 * eps) / (0.5 * step));
    return std::fabs(kmin) < 1e15 && std::fabs(kmax) < 1e15;
  };
  if (!count()) {
    // A first label too far from the range for whole steps: the labels of
    // the range itself.
    step = nice_step(half);
    first = std::ceil(lo / step) * step;
    if (!std::isfinite(first) || !count()) return {};
  }
  std::vector<double> out;
  const auto k0 = static_cast<long long>(kmin), k1 = static_cast<long long>(kmax);
  for (long long k = k0; k <= k1 && out.size() < kMaxLabels; ++k) {
    double v = first + static_cast<double>(k) * step;
    if (std::fabs(v) < 1e-12 * std::max(std::fabs(lo), std::fabs(hi))) v = 0;
    out.push_back(v);
  }
  return out;
}

std::string fixed(double v, int decimals) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, std::clamp(decimals, 0, 12));
  if (r.ec != std::errc()) return "*";
  std::string s(buf, r.ptr);
  if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);  // no "-0.00"
  return s;
}

std::string exponent_form(double v, int decimals) {
  if (v == 0) return fixed(0, decimals);
  if (!std::isfinite(v)) return "*";
  int ex = static_cast<int>(std::floor(std::log10(std::fabs(v))));
  double m = v / std::pow(10.0, ex);
  std::string ms = fixed(m, decimals);
  if (ms == "10" || ms.rfind("10.", 0) == 0 || ms.rfind("-10", 0) == 0) {
    ++ex;
    ms = fixed(v / std::pow(10.0, ex), decimals);
  }
  return ms + "E" + std::to_string(ex);
}

// 10^value as mantissa and exponent, for a decade beyond the doubles (the
// power itself overflows or vanishes); value is finite and below 1e9.
std::string decade_form(double value, int decimals) {
  const double ex = std::floor(value);
  return fixed(std::pow(10.0, value - ex), decimals) + "E" + std::to_string(static_cast<long long>(ex));
}

std::string general(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 4);
  if (r.ec != std::errc()) return "*";
  return std::string(buf, r.ptr);
}

// The shortest text of v at 12 significant digits (as table cells write a
// number with -2 digits, without the noise of a step added many times).
std::string shortest(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 12);
  if (r.ec != std::errc()) return "*";
  double c = 0;
  std::from_chars(buf, r.ptr, c);
  if (c == 0) return "0";
  r = std::to_chars(buf, buf + sizeof buf, c);
  if (r.ec != std::errc()) return "*";
  return std::string(buf, r.ptr);
}

cairo_t* measure_context() {
  static cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  static cairo_t* cr = cairo_create(surf);
  return cr;
}

// Greek letters by the Latin letter that stands for them.
std::string greek(char c) {
  static const char* lower[26] = {"α", "β", "χ", "δ", "ε", "φ", "γ", "η", "ι", "ϕ", "κ", "λ", "μ",
                                  "ν", "ο", "π", "θ", "ρ", "σ", "τ", "υ", "ϖ", "ω", "ξ", "ψ", "ζ"};
  static const char* upper[26] = {"Α", "Β", "Χ", "Δ", "Ε", "Φ", "Γ", "Η", "Ι", "ϑ", "Κ", "Λ", "Μ",
                                  "Ν", "Ο", "Π", "Θ", "Ρ", "Σ", "Τ", "Υ", "ς", "Ω", "Ξ", "Ψ", "Ζ"};
  if (c >= 'a' && c <= 'z') return lower[c - 'a'];
  if (c >= 'A' && c <= 'Z') return upper[c - 'A'];
  return std::string(1, c);
}

}  // namespace

double text_width(std::string_view text, double size, Family family) {
  if (text.empty()) return 0;
  cairo_t* cr = measure_context();
  cairo_select_font_face(cr, family_name(family), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size / 0.72);
  cairo_text_extents_t ext;
  const std::string t(text);
  cairo_text_extents(cr, t.c_str(), &ext);
  return ext.x_advance;
}

std::string plot_text(std::string_view text) {
  const PlotSession& s = session();
  if (!s.alphabet_on) return std::string(text);
  std::string out;
  bool in = false;
  size_t i = 0;
  while (i < text.size()) {
    if (!in && text.compare(i, s.alpha_open.size(), s.alpha_open) == 0) {
      in = true;
      i += s.alpha_open.size();
    } else if (in && text.compare(i, s.alpha_close.size(), s.alpha_close) == 0) {
      in = false;
      i += s.alpha_close.size();
    } else {
      out += in ? greek(text[i]) : std::string(1, text[i]);
      ++i;
    }
  }
  return out;
}

std::string axis_label(const AxisSettings& a, double value) {
  if (a.log) {
    if (!(std::fabs(value) < 1e9)) return "*";  // no decade to write
    const double v = std::pow(10.0, value);
    const bool beyond = !std::isfinite(v) || v == 0;  // a power beyond the doubles
    if (a.type == "EXP" || a.type == "FEXP")
      return beyond ? decade_form(value, std::max(0, a.digits)) : exponent_form(v, std::max(0, a.digits));
    const double r = std::round(value);
    if (std::fabs(value - r) < 1e-9 && std::fabs(r) <= 4) return fixed(v, r < 0 ? static_cast<int>(-r) : 0);
    if (std::fabs(value - r) < 1e-9) return "1E" + std::to_string(static_cast<long long>(r));
    return beyond ? decade_form(value, 3) : general(v);
  }
  if (a.type == "EXP" || a.type == "FEXP") return exponent_form(value, std::max(0, a.digits));
  if (a.digits == -1) return fixed(std::round(value), 0);
  if (a.digits < -1) return shortest(value);
  return fixed(value, a.digits);
}

Rgb bar_colour(double t) {
  if (!std::isfinite(t)) t = 0;
  t = std::clamp(t, 0.0, 1.0);
  // Blue - cyan - green - yellow - red.
  const double h = (1.0 - t) * 240.0;
  // u - 2 floor(u / 2) is fmod(u, 2) exactly for u in [0, 4], and cheaper.
  const double u = h / 60.0;
  const double x = 1.0 - std::fabs(u - 2.0 * std::floor(u * 0.5) - 1.0);
  switch (static_cast<int>(h / 60.0)) {
    case 0: return Rgb{1, x, 0};
    case 1: return Rgb{x, 1, 0};
    case 2: return Rgb{0, 1, x};
    case 3: return Rgb{0, x, 1};
    default: return Rgb{x * 0.3, 0, 1};
  }
}

}  // namespace detail

namespace {

Item line(double x1, double y1, double x2, double y2, Rgb c, double width, bool dashed = false) {
  Item it;
  it.op = Op::Polyline;
  it.colour = c;
  it.width = width;
  it.dashed = dashed;
  it.pts = {{x1, y1}, {x2, y2}};
  return it;
}

Item text_item(std::string t, double x, double y, double size, Rgb c, HAlign h, VAlign v, int angle = 0) {
  Item it;
  it.op = Op::Text;
  it.text = std::move(t);
  it.size = size;
  it.colour = c;
  it.family = session().family;
  it.halign = h;
  it.valign = v;
  it.angle = angle;
  it.pts = {{x, y}};
  return it;
}

// Tick marks along one axis line. `dir` is the outward direction (+1 down
// for X, -1 left for Y in page coordinates).
void draw_ticks(const AxisSettings& a, const std::vector<double>& labels_at, double step, bool xaxis,
                double line_pos, const AxisMap& m, Rgb c) {
  const PlotSession& s = session();
  auto tick = [&](double v, double len) {
    const double p = xaxis ? (m.left + share(v, m.xa, m.xe) * m.width)
                           : (m.top + m.height - share(v, m.ya, m.ye) * m.height);
    const double out = xaxis ? 1.0 : -1.0;  // toward the labels
    double from = 0, to = 0;
    if (a.tic_position == 0) to = out * len;
    else if (a.tic_position == 1) to = -out * len;
    else {
      from = -out * len / 2;
      to = out * len / 2;
    }
    if (xaxis) push(line(p, line_pos + from, p, line_pos + to, c, 2));
    else push(line(line_pos + from, p, line_pos + to, p, c, 2));
  };
  const double lo = xaxis ? std::min(m.xa, m.xe) : std::min(m.ya, m.ye);
  const double hi = xaxis ? std::max(m.xa, m.xe) : std::max(m.ya, m.ye);
  for (double v : labels_at) tick(v, s.tic_major);
  // Minor ticks: never more than the axis has page units.
  const double length = xaxis ? m.width : m.height;
  const int sub = a.log ? 0 : a.ticks;
  if (sub >= 2 && !labels_at.empty() && step > 0 &&
      (static_cast<double>(labels_at.size()) + 1) * (sub - 1) <= length) {
    const double first = labels_at.front() - step;
    for (int k = 0; k <= static_cast<int>(labels_at.size()); ++k) {
      for (int j = 1; j < sub; ++j) {
        const double v = first + k * step + j * step / sub;
        if (v >= lo && v <= hi) tick(v, s.tic_minor);
      }
    }
  }
  if (a.log && !labels_at.empty()) {
    // Minor ticks at 2 ... 9 of each decade, the decades counted as integers
    // (exponents too far apart for the axis get none).
    const double d0 = std::floor(lo), decades = std::floor(hi) - d0 + 1;
    if (decades >= 1 && 8 * decades <= length) {
      for (long d = 0; d < static_cast<long>(decades); ++d) {
        for (int j = 2; j <= 9; ++j) {
          const double v = d0 + static_cast<double>(d) + std::log10(static_cast<double>(j));
          if (v >= lo && v <= hi) tick(v, s.tic_minor);
        }
      }
    }
  }
}

void axis_system(double xa, double xe, double xor_, double xstep, double ya, double ye, double yor,
                 double ystep, const double* z) {
  Picture* p = drawing();
  if (p == nullptr) return;
  PlotSession& s = session();
  sane_range(xa, xe);
  sane_range(ya, ye);
  AxisMap m;
  m.valid = true;
  m.left = s.pos_x;
  m.top = s.pos_y - s.len_h;
  m.width = s.len_w;
  m.height = s.len_h;
  m.xa = xa;
  m.xe = xe;
  m.ya = ya;
  m.ye = ye;
  m.xlog = s.axis[0].log;
  m.ylog = s.axis[1].log;
  p->axis = m;

  const Rgb cur = s.colour;
  auto pick = [&](int v) { return v < 0 ? cur : colour_of(v, cur); };
  if (s.axis_background >= 0) {
    Item bg;
    bg.op = Op::Rect;
    bg.fill = true;
    bg.colour = colour_of(s.axis_background, cur);
    bg.pts = {{m.left, m.top}, {m.left + m.width, m.top + m.height}};
    push(std::move(bg));
  }

  const AxisSettings& ax = s.axis[0];
  const AxisSettings& ay = s.axis[1];
  std::vector<double> xl = label_values(xa, xe, xor_, xstep);
  std::vector<double> yl = label_values(ya, ye, yor, ystep);
  s.label_first[0] = xor_;
  s.label_step[0] = xstep;
  s.label_first[1] = yor;
  s.label_step[1] = ystep;

  // Axis lines: left and bottom, or through the origin for crossed axes.
  double xline = m.top + m.height;  // page y of the X axis
  double yline = m.left;            // page x of the Y axis
  if (s.cross_axes) {
    if (!m.ylog && std::min(ya, ye) < 0 && std::max(ya, ye) > 0) xline = m.page_y(0);
    if (!m.xlog && std::min(xa, xe) < 0 && std::max(xa, xe) > 0) yline = m.page_x(0);
  }
  push(line(m.left, xline, m.left + m.width, xline, pick(ax.line_colour), 3));
  push(line(yline, m.top, yline, m.top + m.height, pick(ay.line_colour), 3));

  draw_ticks(ax, xl, xstep, true, xline, m, pick(ax.tick_colour));
  draw_ticks(ay, yl, ystep, false, yline, m, pick(ay.tick_colour));

  const double th = s.text_height;
  // X labels below the axis, centred on their ticks.
  const double xoff = ax.label_distance + (ax.tic_position == 0 ? s.tic_major : 0);
  // Room below the axis system for its labels and name.
  double below = xline + xoff + (ax.type != "NONE" ? th * 1.3 : 0.0);
  if (!ax.name.empty()) below += ax.name_distance + s.name_height * 1.3;
  fit_page(*p, m.left, below + 20, m.left + m.width + 60);
  if (ax.type != "NONE") {
    for (double v : xl)
      push(text_item(axis_label(ax, v), m.left + share(v, xa, xe) * m.width, xline + xoff, th,
                     pick(ax.label_colour), HAlign::Center, VAlign::Top));
  }
  // Y labels left of the axis, right-aligned.
  const double yoff = ay.label_distance + (ay.tic_position == 0 ? s.tic_major : 0);
  double widest = 0;
  if (ay.type != "NONE") {
    for (double v : yl) {
      std::string t = axis_label(ay, v);
      widest = std::max(widest, text_width(t, th, s.family));
      push(text_item(std::move(t), yline - yoff, m.top + m.height - share(v, ya, ye) * m.height, th,
                     pick(ay.label_colour), HAlign::Right, VAlign::Center));
    }
  }
  // Axis names.
  if (!ax.name.empty())
    push(text_item(plot_text(ax.name), m.left + m.width / 2, xline + xoff + th * 1.3 + ax.name_distance,
                   s.name_height, pick(ax.name_colour), HAlign::Center, VAlign::Top));
  if (!ay.name.empty())
    push(text_item(plot_text(ay.name), yline - yoff - widest - ay.name_distance, m.top + m.height / 2,
                   s.name_height, pick(ay.name_colour), HAlign::Center, VAlign::Bottom, 90));

  // Frame around the axis area.
  if (s.frame != 0) {
    Item f;
    f.op = Op::Rect;
    f.colour = pick(s.frame_colour);
    f.width = std::abs(s.frame);
    f.pts = {{m.left, m.top}, {m.left + m.width, m.top + m.height}};
    push(std::move(f));
  }

  if (z != nullptr) {
    // Colour bar beside the axis system, labelled with the Z range.
    double za = z[0], ze = z[1], zor = z[2], zstep = z[3];
    sane_range(za, ze);
    s.za = za;
    s.ze = ze;
    s.z_valid = true;
    const AxisSettings& az = s.axis[2];
    const double bx = m.left + m.width + 70, bw = 70;
    const int bands = 96;
    for (int i = 0; i < bands; ++i) {
      Item band;
      band.op = Op::Rect;
      band.fill = true;
      band.colour = bar_colour((i + 0.5) / bands);
      const double y1 = m.top + m.height - (i + 1) * m.height / bands;
      const double y0 = m.top + m.height - i * m.height / bands;
      band.pts = {{bx, y1 - 0.5}, {bx + bw, y0 + 0.5}};
      push(std::move(band));
    }
    Item border;
    border.op = Op::Rect;
    border.colour = pick(az.line_colour);
    border.width = 2;
    border.pts = {{bx, m.top}, {bx + bw, m.top + m.height}};
    push(std::move(border));
    std::vector<double> zl = label_values(za, ze, zor, zstep);
    s.label_first[2] = zor;
    s.label_step[2] = zstep;
    double zwidest = 0;
    if (az.type != "NONE") {
      for (double v : zl) {
        const double py = m.top + m.height - share(v, za, ze) * m.height;
        push(line(bx + bw, py, bx + bw + s.tic_minor, py, pick(az.tick_colour), 2));
        std::string t = axis_label(az, v);
        zwidest = std::max(zwidest, text_width(t, th, s.family));
        push(text_item(std::move(t), bx + bw + s.tic_minor + az.label_distance, py, th, pick(az.label_colour),
                       HAlign::Left, VAlign::Center));
      }
    }
    const double name_x = bx + bw + s.tic_minor + az.label_distance + zwidest + az.name_distance;
    if (!az.name.empty())
      push(text_item(plot_text(az.name), name_x, m.top + m.height / 2, s.name_height, pick(az.name_colour),
                     HAlign::Center, VAlign::Top, 90));
    // The page reaches past the bar's title (its lines run downwards from
    // name_x), so that the picture does not cut it off.
    fit_page(*p, m.left, 0,
             std::max(bx + bw + zwidest + 120, az.name.empty() ? 0.0 : name_x + 1.3 * s.name_height + 20));
  }
}

}  // namespace

void graf(double xa, double xe, double xor_, double xstep, double ya, double ye, double yor, double ystep) {
  axis_system(xa, xe, xor_, xstep, ya, ye, yor, ystep, nullptr);
}

void graf3(double xa, double xe, double xor_, double xstep, double ya, double ye, double yor, double ystep,
           double za, double ze, double zor, double zstep) {
  const double z[4] = {za, ze, zor, zstep};
  axis_system(xa, xe, xor_, xstep, ya, ye, yor, ystep, z);
}

void grid(int nx, int ny) {
  Picture* p = drawing();
  if (p == nullptr || !p->axis.valid) return;
  const PlotSession& s = session();
  const AxisMap& m = p->axis;
  const double width = std::max(1, s.thickness);
  auto lines = [&](bool xaxis, int n) {
    if (n <= 0) return;
    double first = s.label_first[xaxis ? 0 : 1];
    double step = s.label_step[xaxis ? 0 : 1];
    const double a = xaxis ? m.xa : m.ya, e = xaxis ? m.xe : m.ye;
    std::vector<double> at = label_values(a, e, first, step);
    const double sub = step / n;
    const double lo = std::min(a, e), hi = std::max(a, e);
    if (at.empty() || !(sub > 0)) return;
    // Lines on the frame itself are left out: they would hide it.
    const double half = 0.5 * hi - 0.5 * lo;
    const double edge = 0.004 * half;
    // n lines a label step, from one step before the first label to one
    // after the last: counted, and never more than the axis has page units.
    const double length = xaxis ? m.width : m.height;
    const long count = static_cast<long>(at.size() + 2) * n;
    long drawn = 0;
    for (long k = 0; k < count && drawn < length; ++k) {
      const double v = at.front() + static_cast<double>(k / n - 1) * step + static_cast<double>(k % n) * sub;
      if (v <= lo + edge || v >= hi - edge) continue;
      ++drawn;
      if (xaxis) {
        const double px = m.left + share(v, m.xa, m.xe) * m.width;
        push(line(px, m.top, px, m.top + m.height, s.colour, width, s.dashed));
      } else {
        const double py = m.top + m.height - share(v, m.ya, m.ye) * m.height;
        push(line(m.left, py, m.left + m.width, py, s.colour, width, s.dashed));
      }
    }
  };
  lines(true, std::min(nx, 20));
  lines(false, std::min(ny, 20));
}

void xaxgit() {
  Picture* p = drawing();
  if (p == nullptr || !p->axis.valid || p->axis.ylog) return;
  const AxisMap& m = p->axis;
  if (0 < std::min(m.ya, m.ye) || 0 > std::max(m.ya, m.ye)) return;
  const double py = m.page_y(0);
  push(line(m.left, py, m.left + m.width, py, session().colour, std::max(1, session().thickness)));
}

void yaxgit() {
  Picture* p = drawing();
  if (p == nullptr || !p->axis.valid || p->axis.xlog) return;
  const AxisMap& m = p->axis;
  if (0 < std::min(m.xa, m.xe) || 0 > std::max(m.xa, m.xe)) return;
  const double px = m.page_x(0);
  push(line(px, m.top, px, m.top + m.height, session().colour, std::max(1, session().thickness)));
}

}  // namespace kit
