// Cursor input on the open plot (rubber-band rectangle, pointer position) and
// the conversion of draw-widget pixels to axis values and back.
#include "kit/kit_queues.h"
#include "kit/plot_session.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kit {

using namespace detail;

namespace detail {

namespace {
bool g_wait = true;
bool g_cross = false;

// The picture the cursor works on: the open plot, or the target's last one.
Picture* cursor_picture() {
  if (Picture* p = drawing()) return p;
  if (Widget* w = plot_target(); w != nullptr && w->picture) return w->picture.get();
  return nullptr;
}

// Shows what is drawn so far, so that the user picks on the picture.
void show_current(Widget& w) {
  if (!w.picture) return;
  Picture& p = *w.picture;
  if (p.dirty) {
    render_pixels(p);
    ++p.redraws;
    backend().changed(w, Change::Picture);
  }
}
}  // namespace

void cursor_reset() {
  g_wait = true;
  g_cross = false;
}

double pixel_to_value_x(const Picture& p, int px) {
  if (!p.axis.valid) return 0;
  const PageTransform t = page_transform(p);
  return p.axis.value_x((px - t.ox) / t.scale);
}

double pixel_to_value_y(const Picture& p, int py) {
  if (!p.axis.valid) return 0;
  const PageTransform t = page_transform(p);
  return p.axis.value_y((py - t.oy) / t.scale);
}

int value_to_pixel_x(const Picture& p, double x) {
  if (!p.axis.valid) return 0;
  const PageTransform t = page_transform(p);
  const double v = t.ox + t.scale * p.axis.page_x(x);
  return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, -1e6, 1e6))) : 0;
}

int value_to_pixel_y(const Picture& p, double y) {
  if (!p.axis.valid) return 0;
  const PageTransform t = page_transform(p);
  const double v = t.oy + t.scale * p.axis.page_y(y);
  return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, -1e6, 1e6))) : 0;
}

}  // namespace detail

void csrrec(int& x1, int& y1, int& x2, int& y2) {
  x1 = y1 = x2 = y2 = 0;
  Widget* w = plot_target();
  if (w == nullptr) return;
  show_current(*w);
  int key = 0;
  if (take_cursor(*w, true, x1, y1, x2, y2, key)) return;
  backend().cursor_rectangle(*w, x1, y1, x2, y2);
}

void csrmod(std::string_view mode, std::string_view key) {
  if (keyword(key, "POS")) g_wait = !keyword(mode, "GET");
}

void setcsr(std::string_view type) {
  g_cross = keyword(type, "CROSS");
  if (Widget* w = plot_target()) backend().cursor_shape(*w, g_cross);
}

int csrpos(int& x, int& y) {
  Widget* w = plot_target();
  if (w == nullptr) {
    x = y = 0;
    return 1;  // nothing to point at: report a click so that polling loops end
  }
  show_current(*w);
  int x2 = 0, y2 = 0, key = 0;
  if (take_cursor(*w, false, x, y, x2, y2, key)) return key;
  return backend().cursor_position(*w, g_wait, x, y);
}

double xinvrs(int x) {
  Picture* p = cursor_picture();
  return p == nullptr ? 0.0 : pixel_to_value_x(*p, x);
}

double yinvrs(int y) {
  Picture* p = cursor_picture();
  return p == nullptr ? 0.0 : pixel_to_value_y(*p, y);
}

}  // namespace kit
