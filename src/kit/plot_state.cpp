// Opening and closing a plot on a draw widget, and the page, text, colour
// and line settings of the plot.
#include "kit/plot_session.h"

#include <algorithm>
#include <cmath>

namespace kit {

using namespace detail;

namespace detail {

namespace {
// Owns the picture that disini makes when the target has no widget picture to draw on. g_open may
// point into it, so it is replaced or reset only while g_open is null.
std::shared_ptr<Picture>& detached() {
  static std::shared_ptr<Picture> p;
  return p;
}
// The picture chosen by disini, held without ownership: the widget's own or the detached one.
// disfin and plot_reset_all set it back to null.
Picture* g_open = nullptr;

// Weighted brightness, the weights summing to 1; exactly 0.5 counts as dark. A green of (0, 0.75,
// 0) gives 0.587 * 0.75 = 0.44, so disini would choose white ink on it.
bool light(Rgb c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b > 0.5; }
}  // namespace

PlotSession& session() {
  static PlotSession s;
  return s;
}

Picture* drawing() { return session().open ? g_open : nullptr; }
Picture* open_picture() { return drawing(); }

Widget* plot_target() { return find(session().target, Kind::Draw); }

// Goes further than disini: the target, page reversal, picture box and message flag return to
// their defaults too. g_open is cleared before the detached picture is released, so that it is not
// left pointing at a freed one.
void plot_reset_all() {
  cursor_reset();
  session() = PlotSession{};
  g_open = nullptr;
  detached().reset();
}

namespace {

// Buffers of erased items, largest use first; a few are kept.
template <class T>
struct BufferPool {
  std::vector<std::vector<T>> free;
  // Best fit: takes the smallest kept buffer whose capacity reaches n; best == free.size() means
  // none found yet. With capacities 5000, 20000 and 9000 and n = 8000 it takes the 9000 one and
  // leaves the large one for a longer list.
  std::vector<T> take(size_t n) {
    std::vector<T> out;
    size_t best = free.size();
    for (size_t i = 0; i < free.size(); ++i)
      if (free[i].capacity() >= n && (best == free.size() || free[i].capacity() < free[best].capacity()))
        best = i;
    if (best < free.size()) {
      out = std::move(free[best]);
      free.erase(free.begin() + static_cast<std::ptrdiff_t>(best));
    }
    out.clear();
    out.reserve(n);
    return out;
  }
  // Capacities count elements, not bytes. Buffers under 4096 are not kept, and once 32 are held a
  // newcomer replaces the smallest only if it is larger. On an early return v is not moved from,
  // so the caller still owns the memory.
  void give(std::vector<T>&& v) {
    constexpr size_t kKept = 32, kWorth = 4096;
    if (v.capacity() < kWorth) return;
    if (free.size() >= kKept) {
      auto smallest = std::min_element(
          free.begin(), free.end(), [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
      if (smallest->capacity() >= v.capacity()) return;
      free.erase(smallest);
    }
    free.push_back(std::move(v));
  }
};

BufferPool<Pt>& point_pool() {
  static BufferPool<Pt> p;
  return p;
}
BufferPool<float>& packed_pool() {
  static BufferPool<float> p;
  return p;
}
BufferPool<double>& shade_pool() {
  static BufferPool<double> p;
  return p;
}

}  // namespace

std::vector<Pt> point_buffer(size_t n) { return point_pool().take(n); }
std::vector<double> shade_buffer(size_t n) { return shade_pool().take(n); }
std::vector<float> packed_buffer(size_t n) { return packed_pool().take(n); }

void push(Item item) {
  Picture* p = drawing();
  if (p == nullptr) return;
  p->items.push_back(std::move(item));
  p->dirty = true;
}

Rgb ink(int colour_value) {
  PlotSession& s = session();
  if (colour_value < 0) return s.colour;
  return colour_of(colour_value, s.colour);
}

// Only grows the page: from a height of 2100, a bottom of 2500 raises page_h to 2500 and a later
// 1800 leaves it there. erase sets the page back to 2970 by 2100.
void fit_page(Picture& p, double left, double bottom, double right) {
  p.page_h = std::max(p.page_h, bottom);
  p.page_w = std::max(p.page_w, right);
  (void)left;
}

}  // namespace detail

void setxid(int id, std::string_view type) {
  (void)type;
  // Records the id alone. On an open plot this does not move the drawing, since disini has already
  // fixed g_open, but disfin looks at the new target and reports the picture only if that widget
  // holds it.
  session().target = id;
}

void disini() {
  PlotSession& s = session();
  if (s.open) return;  // reopening an open plot keeps it and its axis system
  // Starts from the defaults and copies over just the fields that outlive a plot. A new field in
  // the kept group of PlotSession must be copied here as well, or each newly opened plot resets
  // it.
  PlotSession fresh;
  fresh.target = s.target;
  fresh.reverse = s.reverse;
  fresh.box_x = s.box_x;
  fresh.box_y = s.box_y;
  fresh.box_w = s.box_w;
  fresh.box_h = s.box_h;
  fresh.messages = s.messages;
  s = fresh;
  Picture* p = nullptr;
  // plot_target reads session().target, so the kept settings must be back in s before this lookup.
  if (Widget* w = plot_target(); w != nullptr && w->picture) {
    p = w->picture.get();
    p->width = std::max(1, w->w);
    p->height = std::max(1, w->h);
    p->background = s.reverse ? Rgb{1, 1, 1} : w->back;
  } else {
    // No draw widget: the drawing goes to a picture nobody shows.
    detached() = std::make_shared<Picture>();
    p = detached().get();
  }
  // The picture drawn before stays until erase: a picture included without
  // erasing goes over it, and a missing one leaves it as it was.
  p->dirty = true;
  // Needs the final background, hence its place after both branches. A reversed widget page is
  // white, brightness 1, and gets black ink.
  s.fore = light(p->background) ? Rgb{0, 0, 0} : Rgb{1, 1, 1};
  s.colour = s.fore;
  s.open = true;
  g_open = p;
}

// The session is closed and g_open cleared before rendering and event processing, so whatever runs
// from there sees no open plot.
void disfin() {
  PlotSession& s = session();
  if (!s.open) return;
  s.open = false;
  Picture* p = g_open;
  g_open = nullptr;
  if (p == nullptr) return;
  render_pixels(*p);
  ++p->redraws;
  // The backend hears of the picture only if the current target widget holds it; a detached
  // picture is rendered and counted but not announced.
  if (Widget* w = plot_target(); w != nullptr && w->picture.get() == p) {
    if (Backend* b = backend_if_any()) {
      b->changed(*w, Change::Picture);
      b->process_events(false);
    }
  }
}

// Offers the items' buffers to the pools before clear, which would free them, so the next long
// lists can reuse the memory. The axis mapping and page size go back to their starting values,
// while the session's settings stay.
void erase() {
  if (Picture* p = drawing()) {
    for (Item& it : p->items) {
      point_pool().give(std::move(it.pts));
      shade_pool().give(std::move(it.shades));
      packed_pool().give(std::move(it.packed));
    }
    p->items.clear();
    p->axis = AxisMap{};
    p->page_w = 2970;
    p->page_h = 2100;
    p->dirty = true;
  }
}

void scrmod(std::string_view mode) {
  const std::string m = upper_trim(mode);
  if (m == "REVERS" || m == "REVERSE") session().reverse = true;
  else if (m == "NORMAL" || m == "AUTO") session().reverse = false;
}

void pagera() {
  Picture* p = drawing();
  if (p == nullptr) return;
  Item it;
  it.op = Op::Rect;
  it.colour = session().fore;
  it.width = 3;
  it.pts = {{0, 0}, {p->page_w, p->page_h}};
  push(std::move(it));
}

void filbox(int x, int y, int width, int height) {
  PlotSession& s = session();
  s.box_x = x;
  s.box_y = y;
  s.box_w = std::max(0, width);
  s.box_h = std::max(0, height);
}

void incfil(std::string_view file) {
  if (drawing() == nullptr) return;
  auto img = load_picture(trim(file));
  if (!img) return;  // a missing or unreadable picture draws nothing
  const PlotSession& s = session();
  Item it;
  it.op = Op::Image;
  it.image = img;
  // A box too small to show a picture (under 100 page units) stands for the
  // whole draw widget.
  it.whole = s.box_w < 100 || s.box_h < 100;
  it.pts = {{static_cast<double>(s.box_x), static_cast<double>(s.box_y)},
            {static_cast<double>(s.box_x + s.box_w), static_cast<double>(s.box_y + s.box_h)}};
  // A widget with scroll bars shows a larger picture at its own size.
  Widget* w = plot_target();
  // Only a picture for the whole widget enlarges the drawing, and only if this widget is the one
  // being drawn on. A 400 by 300 widget with a 1024 by 200 image gives 1024 by 300.
  if (it.whole && w != nullptr && w->scroll_bars && w->picture.get() == drawing()) {
    Picture& p = *w->picture;
    p.width = std::max(p.width, img->width);
    p.height = std::max(p.height, img->height);
  }
  push(std::move(it));
}

void axspos(int x, int y) {
  session().pos_x = x;
  session().pos_y = y;
}

void axslen(int width, int height) {
  session().len_w = std::max(1, width);
  session().len_h = std::max(1, height);
}

void axstyp(std::string_view type) { session().cross_axes = keyword(type, "CROSS"); }

void axsscl(std::string_view scale, std::string_view axes) {
  // A scale that does not match LOG turns the logarithmic axis off. As in the setters below,
  // "XYZ"[i] is the letter of axis index i, and axes not named keep their setting.
  const bool log = keyword(scale, "LOG");
  for (int i = 0; i < 3; ++i)
    if (has_axis(axes, "XYZ"[i])) session().axis[static_cast<size_t>(i)].log = log;
}

void axsbgd(int colour) { session().axis_background = colour; }

void axclrs(int colour, std::string_view item, std::string_view axes) {
  const std::string it = upper_trim(item);
  for (int i = 0; i < 3; ++i) {
    if (!has_axis(axes, "XYZ"[i])) continue;
    AxisSettings& a = session().axis[static_cast<size_t>(i)];
    if (it == "ALL" || it == "LINE") a.line_colour = colour;
    if (it == "ALL" || it == "TICKS") a.tick_colour = colour;
    if (it == "ALL" || it == "LABELS") a.label_colour = colour;
    if (it == "ALL" || it == "NAME") a.name_colour = colour;
  }
}

void frame(int thickness) { session().frame = thickness; }
void frmclr(int colour) { session().frame_colour = colour; }

void ticpos(std::string_view position, std::string_view axes) {
  const std::string p = upper_trim(position);
  const int v = (p == "REVERS" || p == "REVERSE") ? 1 : (p == "CENTER" ? 2 : 0);
  for (int i = 0; i < 3; ++i)
    if (has_axis(axes, "XYZ"[i])) session().axis[static_cast<size_t>(i)].tic_position = v;
}

void ticlen(int major, int minor) {
  session().tic_major = std::clamp(major, 0, 500);
  session().tic_minor = std::clamp(minor, 0, 500);
}

void ticks(int n, std::string_view axes) {
  for (int i = 0; i < 3; ++i)
    if (has_axis(axes, "XYZ"[i])) session().axis[static_cast<size_t>(i)].ticks = std::clamp(n, 0, 50);
}

void labdig(int digits, std::string_view axes) {
  for (int i = 0; i < 3; ++i)
    if (has_axis(axes, "XYZ"[i])) session().axis[static_cast<size_t>(i)].digits = std::clamp(digits, -2, 12);
}

void labels(std::string_view type, std::string_view axes) {
  const std::string t = upper_trim(type);
  for (int i = 0; i < 3; ++i)
    if (has_axis(axes, "XYZ"[i])) session().axis[static_cast<size_t>(i)].type = t;
}

void labdis(int distance, std::string_view axes) {
  for (int i = 0; i < 3; ++i)
    if (has_axis(axes, "XYZ"[i]))
      session().axis[static_cast<size_t>(i)].label_distance = std::clamp(distance, 0, 1000);
}

void name(std::string_view text, std::string_view axis) {
  for (int i = 0; i < 3; ++i)
    if (has_axis(axis, "XYZ"[i])) session().axis[static_cast<size_t>(i)].name = trim(text);
}

void namdis(int distance, std::string_view axes) {
  for (int i = 0; i < 3; ++i)
    if (has_axis(axes, "XYZ"[i]))
      session().axis[static_cast<size_t>(i)].name_distance = std::clamp(distance, 0, 1000);
}

void hname(int h) { session().name_height = std::clamp(h, 1, 1000); }
void height(int h) { session().text_height = std::clamp(h, 1, 1000); }

void titlin(std::string_view text, int line) {
  if (line < 1 || line > 4) return;
  session().titles[static_cast<size_t>(line - 1)] = trim(text);
}

void title() {
  Picture* p = drawing();
  if (p == nullptr) return;
  PlotSession& s = session();
  double y = s.pos_y - s.len_h - 40.0;
  for (int i = 3; i >= 0; --i) {
    const std::string& t = s.titles[static_cast<size_t>(i)];
    if (t.empty()) continue;
    Item it;
    it.op = Op::Text;
    it.text = plot_text(t);
    it.size = s.text_height * 1.2;
    it.colour = s.colour;
    it.family = s.family;
    it.halign = HAlign::Center;
    it.valign = VAlign::Bottom;
    it.pts = {{s.pos_x + s.len_w / 2.0, y}};
    push(std::move(it));
    y -= s.text_height * 1.8;
  }
}

void messag(std::string_view text, int x, int y) {
  if (drawing() == nullptr) return;
  const std::string t = trim(text);
  if (t.empty()) return;
  PlotSession& s = session();
  Item it;
  it.op = Op::Text;
  it.text = plot_text(t);
  it.size = s.text_height;
  it.colour = s.colour;
  it.family = s.family;
  it.pts = {{static_cast<double>(x), static_cast<double>(y)}};
  push(std::move(it));
}

void simplx() { session().family = Family::Sans; }
void disalf() { session().family = Family::Sans; }

void x11fnt(std::string_view font, std::string_view option) {
  (void)option;
  const std::string f = upper_trim(font);
  // The SANS test is for names such as "SANS SERIF", which contain SERIF but belong to the default
  // family.
  if (f.find("TIMES") != std::string::npos || f.find("CHARTER") != std::string::npos ||
      (f.find("SERIF") != std::string::npos && f.find("SANS") == std::string::npos))
    session().family = Family::Serif;
  else if (f.find("COURIER") != std::string::npos || f.find("MONO") != std::string::npos)
    session().family = Family::Mono;
  else session().family = Family::Sans;  // blank or unknown: the default font
}

void smxalf(std::string_view alphabet, std::string_view c1, std::string_view c2, int n) {
  (void)n;
  PlotSession& s = session();
  const std::string a = upper_trim(alphabet);
  if (a == "GREEK" && !trim(c1).empty() && !trim(c2).empty()) {
    s.alphabet_on = true;
    s.alpha_open = trim(c1);
    s.alpha_close = trim(c2);
  } else {
    s.alphabet_on = false;
  }
}

void setrgb(double red, double green, double blue) { session().colour = clamp_rgb(red, green, blue); }

// An unknown name keeps the current colour because c starts from it, and so does BACK when no plot
// is open.
void color(std::string_view name_) {
  PlotSession& s = session();
  const std::string n = upper_trim(name_);
  // On a reversed (white) page "WHITE" and "BLACK" swap, so that ink stays
  // visible; "FORE" is the page's ink, "BACK" its paper.
  Rgb c = s.colour;
  if (n == "BLACK") c = s.reverse ? Rgb{1, 1, 1} : Rgb{0, 0, 0};
  else if (n == "WHITE") c = s.reverse ? Rgb{0, 0, 0} : Rgb{1, 1, 1};
  else if (n == "RED") c = Rgb{1, 0, 0};
  else if (n == "GREEN") c = Rgb{0, 0.75, 0};
  else if (n == "BLUE") c = Rgb{0, 0, 1};
  else if (n == "CYAN") c = Rgb{0, 0.8, 0.8};
  else if (n == "YELLOW") c = Rgb{0.9, 0.8, 0};
  else if (n == "ORANGE") c = Rgb{1, 0.55, 0};
  else if (n == "MAGENTA") c = Rgb{0.85, 0, 0.85};
  else if (n == "FORE") c = s.fore;
  else if (n == "BACK") {
    if (Picture* p = drawing()) c = p->background;
  }
  s.colour = c;
}

int intrgb(double red, double green, double blue) { return pack_rgb(clamp_rgb(red, green, blue)); }

void thkcrv(int thickness) { session().thickness = std::clamp(thickness, 1, 200); }
void dashl() { session().dashed = true; }
void solid() { session().dashed = false; }
void incmrk(int n) { session().mark_every = n; }
void marker(int symbol) { session().symbol = symbol; }
void hsymbl(int size) { session().symbol_size = std::clamp(size, 1, 1000); }

void bartyp(std::string_view type) {
  const std::string t = upper_trim(type);
  if (t == "VERT") session().bar_type = BarType::Vert;
  else if (t == "HORI") session().bar_type = BarType::Hori;
  else if (t == "3DVERT") session().bar_type = BarType::Vert3D;
  else if (t == "3DHORI") session().bar_type = BarType::Hori3D;
}

void barwth(double width) {
  // Zero, infinite and NaN widths are ignored and the previous width stays; negative ones are
  // accepted.
  if (std::isfinite(width) && width != 0) session().bar_width = width;
}

void chnbar(std::string_view mode) { (void)mode; }

}  // namespace kit
