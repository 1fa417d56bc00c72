// The drawing frame every graph of the multi-file window runs, its first row
// Plot XY, the curve slots, the manual range, the axis scaling, the zoom
// rectangle, the value cursor and the range texts.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <thread>

#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "multifile/daskor_graphs.h"
#include "multifile/daskor_panel.h"
#include "multifile/daskor_run.h"
#include "numerics/mathbox_rounding.h"
#include "services/editbox_log.h"
#include "shell/guibox_windows.h"

namespace daskor {

namespace sv = state_variables;

namespace {

bool fixed_form(double v) { return std::abs(v) > 0.1 && std::abs(v) < 10000.0; }

// The widgets and texts of graph k's range fields and axis list.
struct RangeFields {
  int *xmin, *xmax, *ymin, *ymax, *axis, *xval, *yval;
  std::string *c_xmin, *c_xmax, *c_ymin, *c_ymax;
};
RangeFields fields(int k) {
  switch (k) {
    case 1:
      return {&sv::i_auto_xmin1, &sv::i_auto_xmax1, &sv::i_auto_ymin1, &sv::i_auto_ymax1, &sv::i_auto_axis1,
              &sv::i_xval1,      &sv::i_yval1,      &sv::c_auto_xmin1, &sv::c_auto_xmax1, &sv::c_auto_ymin1,
              &sv::c_auto_ymax1};
    case 2:
      return {&sv::i_auto_xmin2, &sv::i_auto_xmax2, &sv::i_auto_ymin2, &sv::i_auto_ymax2, &sv::i_auto_axis2,
              &sv::i_xval2,      &sv::i_yval2,      &sv::c_auto_xmin2, &sv::c_auto_xmax2, &sv::c_auto_ymin2,
              &sv::c_auto_ymax2};
    case 3:
      return {&sv::i_auto_xmin3, &sv::i_auto_xmax3, &sv::i_auto_ymin3, &sv::i_auto_ymax3, &sv::i_auto_axis3,
              &sv::i_xval3,      &sv::i_yval3,      &sv::c_auto_xmin3, &sv::c_auto_xmax3, &sv::c_auto_ymin3,
              &sv::c_auto_ymax3};
    default:
      return {&sv::i_auto_xmin4, &sv::i_auto_xmax4, &sv::i_auto_ymin4, &sv::i_auto_ymax4, &sv::i_auto_axis4,
              &sv::i_xval4,      &sv::i_yval4,      &sv::c_auto_xmin4, &sv::c_auto_xmax4, &sv::c_auto_ymin4,
              &sv::c_auto_ymax4};
  }
}

// A number kept in a range field, as a text of at most 12 characters: the
// shortest that reads back as it, else fewer significant digits.
std::string kept_text(double v) {
  char buf[32];
  std::string t(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
  for (int digits = 6; t.size() > 12 && digits >= 1; --digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    t = buf;
  }
  return t;
}

bool requests_pending() { return sv::i_cursor != 0 || sv::i_cursor1 != 0; }
bool log_x(int axtype) { return axtype == 2 || axtype == 4; }
bool log_y(int axtype) { return axtype == 3 || axtype == 4; }

void set_scaling(int axtype) {
  switch (axtype) {
    case 2: kit::axsscl("LOG", "X"); break;
    case 3: kit::axsscl("LOG", "Y"); break;
    case 4: kit::axsscl("LOG", "XY"); break;
    default: kit::axsscl("LIN", "XY"); break;
  }
}

// Base-10 exponent of a bound; a bound not above zero has none (NaN), which
// the frame's guard replaces before anything is drawn.
double exponent(double v) { return v > 0 ? std::log10(v) : std::numeric_limits<double>::quiet_NaN(); }

// Rounds a pair outward, each against an unrounded copy of the other;
// non-finite bounds are left alone.
void round_pair(double& lo, double& hi) {
  if (!std::isfinite(lo) || !std::isfinite(hi)) return;
  const double lo0 = lo, hi0 = hi;
  mathbox::rounding(lo, hi0);
  mathbox::rounding(hi, lo0);
}

// The guard of a logarithmic axis: a minimum that was not above zero in data
// units (no exponent) becomes the maximum divided by 100; the field shows it.
void log_guard(double& min_exp, double max_exp, const char* axis, int* field, std::string* text) {
  if (std::isfinite(min_exp)) return;
  sv::cmes_m3 = std::string(axis) + "min must be larger than zero in logscale";
  guibox::message(sv::cmes_m3);
  if (!std::isfinite(max_exp)) return;  // the last resort below sets a drawable axis
  min_exp = max_exp - 2.0;
  *text = rt::pad(one_record(rt::fmt("(F10.3)", std::pow(10.0, max_exp) / 100.0)), 12);
  kit::swgtxt(*field, rt::trim(*text));
}

// A bound pair that cannot be drawn (non-finite) becomes 0 to 1.
void drawable(double& lo, double& hi) {
  if (std::isfinite(lo) && std::isfinite(hi)) return;
  lo = 0.0;
  hi = 1.0;
}

void label_digits(double span, const char* axis, int fexp_digits, int wide_digits = -1) {
  LabelDigits d = label_digits_of(span, fexp_digits);
  if (span > 10) d.digits = wide_digits;
  if (d.exponent_form) kit::labels("FEXP", axis);
  kit::labdig(d.digits, axis);
}

// A line x column x file matrix read in place: the data matrix or one slice
// of the result store (column-major, lower bounds 1).
struct Source {
  const double* data = nullptr;
  long lines = 0, columns = 0, files = 0;
  // Column c of file f, or nullptr when there is none.
  const double* column(long c, long f) const {
    if (data == nullptr || c < 1 || c > columns || f < 1 || f > files) return nullptr;
    return data + ((f - 1) * columns + (c - 1)) * lines;
  }
};

Source source_of(const rt::Array3<double>& m) {
  if (!m.allocated() || m.size() == 0) return {};
  return {m.data(), m.extent(1), m.extent(2), m.extent(3)};
}

// Slice g of the result store, read where it lies (the refresh hands Plot XY
// no copy of it).
Source slice_source(int graph) {
  const auto& s = sv::tflow_fmatrix;
  if (!s.allocated() || s.size() == 0 || graph < 1 || graph > s.extent(4)) return {};
  const long size = s.extent(1) * s.extent(2) * s.extent(3);
  return {s.data() + (graph - 1) * size, s.extent(1), s.extent(2), s.extent(3)};
}

// Rows wf1_m3 .. of column c of file f into out[0 .. rows); 0 outside the matrix.
void read_column(const Source& m, long c, long f, int rows, double* out) {
  const double* col = m.column(c, f);
  for (int ii = 0; ii < rows; ++ii) {
    const long line = sv::wf1_m3 + ii;
    out[ii] = col != nullptr && line >= 1 && line <= m.lines ? col[line - 1] : 0.0;
  }
}

// Fills x1, y1 from the loaded tables as Plot XY shows them.
int xy_curves(const FrameArgs& a) {
  const int rows = std::max(sv::twf_m3, 0);
  double* x1 = sv::x1.data();
  double* y1 = sv::y1.data();
  if (sv::nflow == 3) {
    const int n = std::clamp(sv::multi_y, 0, 4);  // four column pairs at most
    const Source m = slice_source(sv::graph_num);
    for (int jj = 1; jj <= n; ++jj) {
      read_column(m, (*a.xaxis_y)(jj), 1, rows, x1 + static_cast<size_t>(jj - 1) * rows);
      read_column(m, (*a.yaxis_y)(jj), 1, rows, y1 + static_cast<size_t>(jj - 1) * rows);
    }
    return n;
  }
  const Source m = sv::nflow == 1 ? source_of(sv::fmatrix) : slice_source(sv::graph_num);
  const int xc = (*a.xaxis_y)(1), yc = (*a.yaxis_y)(1);
  const int slots = static_cast<int>(std::min<long>(sv::multi_n, sv::x1.extent(2)));
  for (int jj = 1; jj <= slots; ++jj) {
    if (sv::i_wfil0(jj) != 1) continue;
    double* x = x1 + static_cast<size_t>(jj - 1) * rows;
    double* y = y1 + static_cast<size_t>(jj - 1) * rows;
    read_column(m, xc, jj, rows, x);
    read_column(m, yc, jj, rows, y);
    // Shorter files are padded with zero lines: their curve stays on its
    // last point instead of dropping to the origin.
    for (int ii = 1; ii < rows; ++ii)
      if (x[ii] == 0.0 && y[ii] == 0.0) x[ii] = x[ii - 1], y[ii] = y[ii - 1];
  }
  return sv::multi_n;
}

}  // namespace

LabelDigits label_digits_of(double span, int fexp_digits) {
  if (span > 10) return {-1, false};
  if (span > 1) return {1, false};
  if (span < 1) return {fexp_digits, true};
  return {2, false};  // a span of exactly 1 keeps the two digits set before
}

const char* bar_type_of(int lwidth) {
  static const char* kTypes[4] = {"VERT", "HORI", "3DVERT", "3DHORI"};
  return lwidth >= 8 && lwidth <= 11 ? kTypes[lwidth - 8] : nullptr;
}

const KindRow& xy_kind() {
  static const KindRow row{"Plot XY", &sv::xmin_xy, &sv::xmax_xy, &sv::ymin_xy, &sv::ymax_xy, true};
  return row;
}

std::string cursor_text(char axis, double v) {
  const std::string f = std::string("(' ") + axis + "= '," + (fixed_form(v) ? "F10.3)" : "E10.3)");
  return one_record(rt::fmt(f, v));
}

std::string range_text(double v) {
  std::string s = one_record(rt::fmt(fixed_form(v) ? "(F10.3)" : "(E11.5)", v));
  s.resize(12, ' ');
  return s;
}

std::string kind_title(const KindRow& kind, char axis, int column) {
  const auto& names = sv::name1c;
  const bool known = names.allocated() && column >= 1 && column <= names.extent(1) && names.extent(2) >= 1;
  const std::string name = known ? std::string(rt::trim(names(column, 1))) : std::string();
  if (axis == 'X') return kind.x_before + name + kind.x_after;
  if (axis == 'Y') return kind.y_before + name + kind.y_after;
  return name;
}

void format_axis_label(const KindRow& kind) {
  const int k = sv::i_cursor1, g = sv::graph_num;
  if (k < 1 || k > 4 || g < 1 || g > 4) return;
  const RangeFields f = fields(k);
  *f.c_xmin = range_text((*kind.xmin)(g));
  *f.c_xmax = range_text((*kind.xmax)(g));
  *f.c_ymin = range_text((*kind.ymin)(g));
  *f.c_ymax = range_text((*kind.ymax)(g));
}

void format_axis_label_xy(int) { format_axis_label(xy_kind()); }
#define DASKOR_LABEL(kind, caption)                                                                         \
  void format_axis_label_##kind(int) {                                                                     \
    static const KindRow row{caption, &sv::xmin_##kind, &sv::xmax_##kind, &sv::ymin_##kind, &sv::ymax_##kind, \
                             false};                                                                       \
    format_axis_label(row);                                                                                \
  }
DASKOR_LABEL(xyz, "Plot XYZ")
DASKOR_LABEL(ma, "Adj. Aver.")
DASKOR_LABEL(de, "Derivate")
DASKOR_LABEL(in, "Integrate")
DASKOR_LABEL(no, "Functions")
DASKOR_LABEL(op, "Operations")
DASKOR_LABEL(fi, "Fitting")
DASKOR_LABEL(sm, "Interpolate")
#undef DASKOR_LABEL

void checkalloctx(int) {
  for (int k = 1; k <= 10; ++k) {
    sv::tx(k).release();
    sv::ty(k).release();
    sv::tz(k).release();
  }
}

void axis_manual(double& xmin, double& xmax, double& ymin, double& ymax, int axtype) {
  const int k = sv::graph_num;
  if (k < 1 || k > 4) return;
  const RangeFields f = fields(k);
  sv::i_cursor2 = kit::gwglis(*f.axis);
  if (sv::i_cursor2 != 2 || requests_pending()) return;
  // The numbers are held in data units; the exponents are taken from them
  // each time, so a refused text never has its number converted twice. A
  // field that is not one finite number is refused by name, and shows the
  // number kept.
  const struct {
    int id;
    std::string* text;
    double& number;
    const char* name;
  } bounds[] = {{*f.xmin, f.c_xmin, sv::d_auto_xmin(k), "X from"},
                {*f.xmax, f.c_xmax, sv::d_auto_xmax(k), "X to"},
                {*f.ymin, f.c_ymin, sv::d_auto_ymin(k), "Y from"},
                {*f.ymax, f.c_ymax, sv::d_auto_ymax(k), "Y to"}};
  for (const auto& b : bounds) {
    const std::string typed = kit::gwgtxt(b.id);
    *b.text = rt::pad(typed, 12);
    if (rt::read_one_number(typed, b.number)) continue;
    const std::string kept = kept_text(b.number);
    show_refusal("?? Graph " + std::to_string(k) + " " + b.name + ": \"" + std::string(rt::strip(typed)) +
                 "\" is not a number; " + kept + " is kept.");
    *b.text = rt::pad(kept, 12);
    kit::swgtxt(b.id, kept);
  }
  xmin = sv::d_auto_xmin(k);
  xmax = sv::d_auto_xmax(k);
  ymin = sv::d_auto_ymin(k);
  ymax = sv::d_auto_ymax(k);
  if (log_x(axtype)) xmin = exponent(xmin), xmax = exponent(xmax);
  if (log_y(axtype)) ymin = exponent(ymin), ymax = exponent(ymax);
}

void axis_scale(double& xmin, double& xmax, double& ymin, double& ymax, int axtype) {
  set_scaling(axtype);
  if (sv::i_cursor2 != 1 || requests_pending()) return;
  if (log_x(axtype)) xmin = exponent(xmin), xmax = exponent(xmax);
  if (log_y(axtype)) ymin = exponent(ymin), ymax = exponent(ymax);
}

void rect_value(double& xw1, double& yw1, double& xw2, double& yw2) {
  show_message("ZOOM : Draw a rectangle in the plotting area", true, 0);
  kit::csrrec(sv::nx1_m3, sv::ny1_m3, sv::nx2_m3, sv::ny2_m3);
  xw1 = kit::xinvrs(sv::nx1_m3);
  xw2 = kit::xinvrs(sv::nx2_m3);
  yw1 = kit::yinvrs(sv::ny1_m3);
  yw2 = kit::yinvrs(sv::ny2_m3);
  if (sv::i_round == 1) {
    const double cx1 = xw1, cx2 = xw2, cy1 = yw1, cy2 = yw2;
    if (std::isfinite(cx1) && std::isfinite(cx2)) mathbox::rounding(xw1, cx2), mathbox::rounding(xw2, cx1);
    if (std::isfinite(cy1) && std::isfinite(cy2)) mathbox::rounding(yw1, cy2), mathbox::rounding(yw2, cy1);
  }
  if (xw1 != xw2 && yw1 != yw2) {
    show_message("ZOOM : applied with success", true, 0);
    sv::cmes = rt::cut(one_record(rt::fmt("(' New Range   X[',E12.5,':',E12.5,']   Y[',E12.5,':',E12.5,']')",
                                          xw1, xw2, yw1, yw2)),
                       255);
    sv::log_message = " " + std::string(rt::trim(sv::cmes));
    editbox::writelog(0);
  } else {
    show_message("ZOOM : ERROR, Rectangle not recognized, Press [UNZOOM]", true, 0);
  }
  kit::disfin();
}

void cursor_value(int i_xval, int i_yval) {
  show_message("GET VALUE : Click in graph to get coordinates", true, 0);
  kit::swgclr(0, 0, 0, "LTEXT");
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  RunGuard run;  // the panel's callbacks wait while the user aims
  sv::i_dum_m3 = 0;
  const auto t1 = std::chrono::steady_clock::now();
  bool picked = false;
  for (;;) {
    kit::csrmod("GET", "POS");
    kit::setcsr("CROSS");
    int px = 0, py = 0;
    const int key = kit::csrpos(px, py);
    kit::setcsr("CROSS");
    ++sv::i_dum_m3;
    // The position read with the click is the one picked.
    const double x = kit::xinvrs(px), y = kit::yinvrs(py);
    kit::swgtxt(i_yval, rt::trim(cursor_text('Y', y)));
    kit::swgtxt(i_xval, rt::trim(cursor_text('X', x)));
    if (key != 0) {
      picked = true;
      break;
    }
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
    if (waited >= cursor_time_limit) break;
    kit::poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
  kit::disfin();
  show_message(picked ? "GET VALUE : Coordinates found with success" : "GET VALUE : No point picked", true, 0);
}

void draw_frame(const KindRow& kind, const FrameArgs& a, const CurveFill& fill) {
  draw_frame(kind, a, fill, FrameLook{});
}

void draw_frame(const KindRow& kind, const FrameArgs& a, const CurveFill& fill, const FrameLook& look) {
  const int g = sv::graph_num;
  if (g < 1 || g > 4) return;
  double& xmin = (*kind.xmin)(g);
  double& xmax = (*kind.xmax)(g);
  double& ymin = (*kind.ymin)(g);
  double& ymax = (*kind.ymax)(g);
  // F1: the manual range.
  axis_manual(xmin, xmax, ymin, ymax, a.axtype);
  // F2: work arrays sized for the window (none when the onset lies after the end).
  const int rows = std::max(sv::twf_m3, 0);
  const int n = sv::nflow == 3 ? std::clamp(sv::multi_y, 0, 4) : std::clamp(sv::multi_n, 0, 10);
  const int nc = std::max(n, 0);
  rt::renew(sv::x1, rows, nc);
  rt::renew(sv::y1, rows, nc);
  rt::renew(sv::txmin, nc);
  rt::renew(sv::txmax, nc);
  rt::renew(sv::tymin, nc);
  rt::renew(sv::tymax, nc);
  rt::renew(sv::zero, rows);
  // F3: curves and their extrema (NaN and infinities skipped).
  const int curves = rows > 0 ? fill(a) : 0;
  bool any = false;
  double lx = 0, hx = 0, ly = 0, hy = 0;
  for (int jj = 1; jj <= std::min(curves, nc); ++jj) {
    if (sv::nflow != 3 && sv::i_wfil0(jj) != 1) continue;
    double cx0 = INFINITY, cx1 = -INFINITY, cy0 = INFINITY, cy1 = -INFINITY;
    const double* xs = sv::x1.data() + static_cast<size_t>(jj - 1) * rows;
    const double* ys = sv::y1.data() + static_cast<size_t>(jj - 1) * rows;
    for (int ii = 0; ii < rows; ++ii) {
      const double x = xs[ii], y = ys[ii];
      if (std::isfinite(x)) cx0 = std::min(cx0, x), cx1 = std::max(cx1, x);
      if (std::isfinite(y)) cy0 = std::min(cy0, y), cy1 = std::max(cy1, y);
    }
    sv::txmin(jj) = cx0, sv::txmax(jj) = cx1, sv::tymin(jj) = cy0, sv::tymax(jj) = cy1;
    if (!std::isfinite(cx0) || !std::isfinite(cy0)) continue;
    if (!any) lx = cx0, hx = cx1, ly = cy0, hy = cy1;
    lx = std::min(lx, cx0), hx = std::max(hx, cx1), ly = std::min(ly, cy0), hy = std::max(hy, cy1);
    any = true;
  }
  // F4: the automatic range; with nothing to show, the previous range (0 to 1 when none).
  const bool automatic = !requests_pending() && sv::i_cursor2 != 2;
  if (automatic) {
    if (any) xmin = lx, xmax = hx, ymin = ly, ymax = hy;
    else if (xmin == 0 && xmax == 0 && ymin == 0 && ymax == 0) xmin = 0, xmax = 1, ymin = 0, ymax = 1;
  }
  // F5: titles.
  const int xc = (*a.xaxis_y)(1), yc = (*a.yaxis_y)(1);
  const std::string x_label = look.x_label.empty() ? kind_title(kind, 'X', xc) : look.x_label;
  const std::string y_label = look.y_label.empty() ? kind_title(kind, 'Y', yc) : look.y_label;
  const bool colour = kind.zmin != nullptr && kind.zmax != nullptr;
  const std::string z_label = colour ? kind_title(kind, 'Z', a.zaxis) : std::string();
  const int k_zoom = sv::i_cursor1;
  bool second_pass = false;
  for (;;) {
    sv::title2 = look.caption.empty() ? std::string(kind.caption) : look.caption;
    sv::title1 = sv::nflow == 1 ? "Individual" : sv::nflow == 2 ? "Continuous" : "Multiple Y";
    // F6: the draw widget (the enlarged area when this graph is blown up).
    const bool enlarged = (sv::i_blo1 == 1 && g == 1) || (sv::i_blo2 == 1 && g == 2) ||
                          (sv::i_blo3 == 1 && g == 3) || (sv::i_blo4 == 1 && g == 4);
    kit::scrmod("REVERS");
    kit::metafl("CONS");
    kit::setxid(enlarged && sv::imug_temp != 0 ? sv::imug_temp : a.imug, "WIDGET");
    kit::disini();
    kit::erase();
    // F7: page and axis texts.
    kit::labdig(2, "BARS");
    kit::errmod("ALL", "OFF");
    if (look.x11_font || kind.x11_font) kit::x11fnt(sv::plot_font, "STANDARD");
    else kit::disalf();
    if (colour) kit::axslen(2050, 1650);
    else kit::axslen(2200, 1750);
    kit::axspos(500, 1850);
    kit::height(60);
    kit::simplx();
    kit::hname(60);
    kit::name(x_label, "X");
    kit::name(y_label, "Y");
    if (colour) kit::name(z_label, "Z");
    kit::labdig(2, colour ? "XYZ" : "XY");
    kit::ticks(4, "XY");
    kit::labdis(40, "X");
    kit::namdis(55, colour ? "XYZ" : "XY");
    kit::color("BLUE");
    kit::messag(sv::title2, look.caption_x, 2020);
    kit::messag(sv::title1, 200, 2020);
    kit::color("WHITE");
    // F8: label digits by span.
    label_digits(std::abs(xmax - xmin), "X", 3, look.wide_digits);
    label_digits(std::abs(ymax - ymin), "Y", 2, look.wide_digits);
    if (colour) label_digits(std::abs((*kind.zmax)(g) - (*kind.zmin)(g)), "Z", 2);
    // F9: axis scaling (exponents from here on for a logarithmic axis).
    if (!second_pass) axis_scale(xmin, xmax, ymin, ymax, a.axtype);
    else set_scaling(a.axtype);
    // F10: rounding of an automatic range (not of a zoom just taken: the
    // second pass draws what the fields show).
    if (automatic && !second_pass && sv::i_round == 1) {
      sv::txw1_m3 = xmin, sv::txw2_m3 = xmax, sv::tyw1_m3 = ymin, sv::tyw2_m3 = ymax;
      round_pair(xmin, xmax);
      round_pair(ymin, ymax);
      if (colour) {
        sv::tzw1_m3 = (*kind.zmin)(g), sv::tzw2_m3 = (*kind.zmax)(g);
        round_pair((*kind.zmin)(g), (*kind.zmax)(g));
      }
    }
    // F11: a logarithmic axis needs a minimum above zero.
    if (kind.log_guard && !second_pass) {
      const RangeFields f = fields(g);
      if (log_x(a.axtype)) log_guard(xmin, xmax, "X", f.xmin, f.c_xmin);
      if (log_y(a.axtype)) log_guard(ymin, ymax, "Y", f.ymin, f.c_ymin);
    }
    drawable(xmin, xmax);
    drawable(ymin, ymax);
    // F12: the axis system.
    sv::ic = kit::intrgb(0, 0, 0);
    sv::ic2 = kit::intrgb(1, 1, 1);
    kit::axclrs(sv::ic, "ALL", "XYZ");
    kit::frame(-7);
    kit::frmclr(sv::ic);
    kit::axsbgd(sv::ic2);
    kit::ticpos("REVERS", "XYZ");
    kit::ticlen(35, 22);
    if (colour) {
      const double za = (*kind.zmin)(g), ze = (*kind.zmax)(g);
      kit::graf3(xmin, xmax, xmin, 0.25 * (xmax - xmin), ymin, ymax, ymin, 0.25 * (ymax - ymin), za, ze, za,
                 0.25 * (ze - za));
    } else {
      kit::graf(xmin, xmax, xmin, 0.25 * (xmax - xmin), ymin, ymax, ymin, 0.25 * (ymax - ymin));
    }
    // F13, F14: the curves.
    sv::multi_tmp = n;
    for (int jj = 1; jj <= std::min(curves, nc); ++jj) {
      if (sv::nflow != 3 && sv::i_wfil0(jj) != 1) continue;
      if (look.draw_curve) {
        look.draw_curve(jj, a);
        continue;
      }
      kit::setrgb(sv::pr(jj), sv::pg(jj), sv::pb(jj));
      const bool bars = a.plotm == 3 || a.plotm == 6;
      if (a.plotm == 1 || a.plotm == 4) {
        kit::incmrk(0);
        kit::thkcrv(2 * a.lwidth);
      } else if (a.plotm == 2 || a.plotm == 5) {
        kit::incmrk(-1);
        kit::marker(jj <= 10 ? sv::point_aspect(jj) : 0);
        kit::hsymbl(10 * a.psize);
      } else if (bars) {
        if (const char* type = bar_type_of(a.lwidth)) {
          sv::c_lwidth = type;
          kit::bartyp(sv::c_lwidth);
          kit::barwth(a.psize / 10.0);
        }
        kit::chnbar("NONE");
      }
      checkalloctx(0);
      if (jj > 10 || rows == 0) continue;
      auto& sx = sv::tx(jj);
      auto& sy = sv::ty(jj);
      sx.allocate(rows);
      sy.allocate(rows);
      const size_t first = static_cast<size_t>(jj - 1) * rows;
      std::copy_n(sv::x1.data() + first, rows, sx.data());
      std::copy_n(sv::y1.data() + first, rows, sy.data());
      if (colour) {
        // Points coloured by Z in every style.
        auto& sz = sv::tz(jj);
        sz.allocate(rows);
        std::copy_n(sv::z1.data() + first, rows, sz.data());
        kit::curve3(sx.data(), sy.data(), sz.data(), rows);
      } else if (bars) {
        kit::bars(sx.data(), sv::zero.data(), sy.data(), rows);
      } else {
        kit::curve(sx.data(), sy.data(), rows);
      }
    }
    // F15: the grid.
    if (a.plotm >= 4 && a.plotm <= 6) {
      kit::setrgb(0.4, 0.4, 0.4);
      kit::dashl();
      kit::grid(1, 1);
    }
    // F16: the zoom, then a second pass with the new range.
    if (!second_pass && k_zoom >= 1 && k_zoom <= 4) {
      rect_value(sv::xw1_m3, sv::yw1_m3, sv::xw2_m3, sv::yw2_m3);
      xmin = std::min(sv::xw1_m3, sv::xw2_m3), xmax = std::max(sv::xw1_m3, sv::xw2_m3);
      ymin = std::min(sv::yw1_m3, sv::yw2_m3), ymax = std::max(sv::yw1_m3, sv::yw2_m3);
      format_axis_label(kind);
      const RangeFields f = fields(k_zoom);
      kit::swgtxt(*f.xmin, rt::trim(*f.c_xmin));
      kit::swgtxt(*f.xmax, rt::trim(*f.c_xmax));
      kit::swgtxt(*f.ymin, rt::trim(*f.c_ymin));
      kit::swgtxt(*f.ymax, rt::trim(*f.c_ymax));
      kit::swglis(*f.axis, 2);
      // The range drawn is the one the fields show (and later drawings read).
      rt::readl_keep(*f.c_xmin, xmin), rt::readl_keep(*f.c_xmax, xmax);
      rt::readl_keep(*f.c_ymin, ymin), rt::readl_keep(*f.c_ymax, ymax);
      sv::d_auto_xmin(k_zoom) = xmin, sv::d_auto_xmax(k_zoom) = xmax;
      sv::d_auto_ymin(k_zoom) = ymin, sv::d_auto_ymax(k_zoom) = ymax;
      sv::i_cursor1 = 0;
      kit::disfin();
      second_pass = true;
      continue;
    }
    break;
  }
  // F17: the value cursor.
  if (sv::i_cursor >= 1 && sv::i_cursor <= 4) {
    const RangeFields f = fields(sv::i_cursor);
    cursor_value(*f.xval, *f.yval);
    sv::i_cursor = 0;
  }
  // F18.
  kit::disfin();
}

void plotxy_gui(const rt::Fixed1<int, 4>& xaxis_y, const rt::Fixed1<int, 4>& yaxis_y, int imug, int plotm,
                int psize, int lwidth, int axtype) {
  draw_frame(xy_kind(), FrameArgs{&xaxis_y, &yaxis_y, imug, plotm, psize, lwidth, axtype}, xy_curves);
}

}  // namespace daskor
