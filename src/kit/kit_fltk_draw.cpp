// The draw widget on screen: shows the picture last rendered, and takes the
// pointer for cursor reads (position and click, rubber-band rectangle).
#include "kit/kit_fltk.h"
#include "kit/kit_queues.h"
#include "kit/plot_model.h"

#include <FL/Fl.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <chrono>

namespace kit::detail::fl {

namespace {

// Keeps an RGB copy of the record's rendered picture, paints it, and turns pointer and key events
// into flags that the cursor functions below poll. Those functions arm the area or start banding,
// run FLTK's event loop themselves, and read the flags and positions that handle() left behind.
// The area holds the widget id, not a pointer, and looks the record up on each refresh. Positions
// are relative to the area's own corner, so they are picture pixels even when the area is
// scrolled.
class DrawArea : public Fl_Widget {
 public:
  DrawArea(int x, int y, int w, int h, int id) : Fl_Widget(x, y, w, h), id_(id) {}

  void refresh() {
    Widget* w = find(id_);
    if (w == nullptr || !w->picture) return;
    const Picture& p = *w->picture;
    if (p.pixels.empty()) return;
    // Each packed pixel becomes three bytes, red first: 0xFF8000 gives 255, 128, 0. An absent or
    // empty picture has returned above, which leaves the previous image on screen.
    rgb_.resize(p.pixels.size() * 3);
    for (size_t i = 0; i < p.pixels.size(); ++i) {
      const std::uint32_t v = p.pixels[i];
      rgb_[3 * i] = static_cast<unsigned char>((v >> 16) & 255);
      rgb_[3 * i + 1] = static_cast<unsigned char>((v >> 8) & 255);
      rgb_[3 * i + 2] = static_cast<unsigned char>(v & 255);
    }
    img_w_ = p.width;
    img_h_ = p.height;
    // Inside scroll bars the area takes the picture's size, and the scroll
    // group shows the part in view.
    if (auto* sc = dynamic_cast<Fl_Scroll*>(parent()); sc != nullptr && (this->w() != img_w_ || this->h() != img_h_)) {
      // Subtracting the scroll offset keeps the same part in view: a group at x 10 scrolled by 30
      // puts the area at x -20. init_sizes() then makes the group forget the child sizes it
      // remembered for its own resizing.
      resize(sc->x() - sc->xposition(), sc->y() - sc->yposition(), img_w_, img_h_);
      sc->init_sizes();
      sc->redraw();
    }
    redraw();
  }

  void draw() override {
    fl_push_clip(x(), y(), w(), h());
    fl_color(color());
    fl_rectf(x(), y(), w(), h());
    if (!rgb_.empty()) fl_draw_image(rgb_.data(), x(), y(), img_w_, img_h_, 3, img_w_ * 3);
    if (banding_) {
      fl_color(FL_BLACK);
      fl_line_style(FL_DASH, 1);
      const int l = std::min(bx1_, bx2_), t = std::min(by1_, by2_);
      // Both corners belong to the rectangle, hence the + 1: corners at 10 and 14 span 5 pixels.
      // The drag may run up or left, so the smaller coordinate is the origin.
      fl_rect(x() + l, y() + t, std::abs(bx2_ - bx1_) + 1, std::abs(by2_ - by1_) + 1);
      fl_line_style(0);
    }
    fl_pop_clip();
  }

  int handle(int e) override {
    switch (e) {
      case FL_ENTER:
        if (cross_) fl_cursor(FL_CURSOR_CROSS);
        return 1;
      case FL_LEAVE: fl_cursor(FL_CURSOR_DEFAULT); return 1;
      case FL_MOVE:
        mx_ = Fl::event_x() - x();
        my_ = Fl::event_y() - y();
        return 1;
      case FL_PUSH:
        mx_ = Fl::event_x() - x();
        my_ = Fl::event_y() - y();
        if (armed_) clicked_ = true;
        if (banding_ && Fl::event_button() == FL_LEFT_MOUSE) {
          bx1_ = bx2_ = mx_;
          by1_ = by2_ = my_;
          pressed_ = true;
        } else if (banding_) {
          cancelled_ = true;  // another button gives up the rectangle
        }
        return 1;
      case FL_DRAG:
        mx_ = Fl::event_x() - x();
        my_ = Fl::event_y() - y();
        if (banding_ && pressed_) {
          // A drag goes on reporting positions outside the widget; clamping keeps the moving
          // corner on the area, 0 to 199 for a width of 200.
          bx2_ = std::clamp(mx_, 0, w() - 1);
          by2_ = std::clamp(my_, 0, h() - 1);
          redraw();
        }
        return 1;
      case FL_RELEASE:
        // Only a release whose press began this rectangle ends it, not one left over from a button
        // held earlier.
        if (banding_ && pressed_) released_ = true;
        return 1;
      case FL_KEYBOARD:
        if (armed_) clicked_ = true;
        if (banding_ && Fl::event_key() == FL_Escape) cancelled_ = true;
        return 1;
      case FL_SHORTCUT:
        // A key pressed while the pointer is over the picture counts as a pick.
        if ((armed_ || banding_) && Fl::event_inside(this)) {
          if (armed_) clicked_ = true;
          if (banding_ && Fl::event_key() == FL_Escape) cancelled_ = true;
          return 1;
        }
        return 0;
      case FL_FOCUS:
      case FL_UNFOCUS: return 1;
      default: return Fl_Widget::handle(e);
    }
  }

  int id_;
  std::vector<unsigned char> rgb_;
  int img_w_ = 0, img_h_ = 0;
  bool cross_ = false;
  int mx_ = 0, my_ = 0;
  bool clicked_ = false;  // a click or key since the last pointer read
  bool armed_ = false;    // pointer reads are going on (until the plot is shown)
  bool banding_ = false, pressed_ = false, released_ = false, cancelled_ = false;
  int bx1_ = 0, by1_ = 0, bx2_ = 0, by2_ = 0;
};

// The area is the outer widget, or the inner one inside scroll bars.
DrawArea* area_of(Widget& w) {
  // Null once the native is gone, which is how the waiting loops notice that their form was
  // destroyed.
  Native* n = native(w);
  if (n == nullptr) return nullptr;
  return static_cast<DrawArea*>(n->inner != nullptr ? n->inner : n->widget);
}

bool form_open(const Widget& w) {
  const Widget* f = find_form(w.form);
  return f != nullptr && f->form_state.open;
}

}  // namespace

Fl_Widget* make_draw(Widget& w, int x, int y) {
  if (!w.scroll_bars) {
    auto* d = new DrawArea(x, y, std::max(1, w.w), std::max(1, w.h), w.id);
    d->color(fl_colour(w.back));
    return d;
  }
  auto* sc = new Fl_Scroll(x, y, std::max(1, w.w), std::max(1, w.h));
  sc->color(fl_colour(w.back));
  auto* d = new DrawArea(x, y, std::max(1, w.w), std::max(1, w.h), w.id);
  d->color(fl_colour(w.back));
  sc->end();
  // The native must already be attached to the record here: area_of() finds the area inside the
  // scroll group only through inner.
  if (Native* n = native(w)) n->inner = d;
  return sc;
}

// A new picture ends the current series of pointer reads and drops a click not yet collected.
void draw_changed(Widget& w) {
  if (DrawArea* d = area_of(w)) {
    d->refresh();
    d->armed_ = false;
    d->clicked_ = false;
  }
}

// Returns 1 for a click or key, or when the area or form is gone, and 0 otherwise. Without wait it
// serves events once and reports the latest position. The area stays armed afterwards, so a click
// made between two calls is kept for the next one.
int draw_cursor_position(Widget& w, bool wait, int& x, int& y) {
  DrawArea* d = area_of(w);
  if (d == nullptr) {
    x = y = 0;
    return 1;
  }
  if (d->window() != nullptr) d->window()->show();
  d->armed_ = true;
  do {
    Fl::wait(0.01);
    if (wait) run_poll_hook();
    // Serving events can close the form and delete the area, so the pointer is fetched again
    // before each use.
    d = area_of(w);
    if (d == nullptr || !form_open(w)) return 1;
  } while (wait && !d->clicked_);
  // The pointer where the last event over the picture saw it.
  x = d->mx_;
  y = d->my_;
  const int key = d->clicked_ ? 1 : 0;
  d->clicked_ = false;
  return key;
}

// The corners come back in drag order, not sorted: dragging up and left gives x2 below x1. They
// stay all zero if the area or form goes away.
void draw_cursor_rectangle(Widget& w, int& x1, int& y1, int& x2, int& y2) {
  DrawArea* d = area_of(w);
  x1 = y1 = x2 = y2 = 0;
  if (d == nullptr) return;
  d->banding_ = true;
  d->pressed_ = d->released_ = d->cancelled_ = false;
  if (d->window() != nullptr) d->window()->show();
  fl_cursor(FL_CURSOR_CROSS);
  while (true) {
    Fl::wait(0.02);
    run_poll_hook();
    d = area_of(w);
    if (d == nullptr || !form_open(w)) return;
    if (d->released_ || d->cancelled_) break;
  }
  fl_cursor(FL_CURSOR_DEFAULT);
  d->banding_ = false;
  x1 = d->bx1_;
  y1 = d->by1_;
  // Giving up collapses the rectangle to its starting point: pressed at (40, 30), dragged to (90,
  // 70) and cancelled, it returns (40, 30) twice.
  x2 = d->cancelled_ ? d->bx1_ : d->bx2_;
  y2 = d->cancelled_ ? d->by1_ : d->by2_;
  d->redraw();
}

void draw_cursor_shape(Widget& w, bool cross) {
  if (DrawArea* d = area_of(w)) d->cross_ = cross;
}

// Replays the path as a left-button press, drags and release. A path of one point has no drag, so
// it arrives as a plain click.
bool draw_mouse(Widget& w, const std::vector<std::pair<int, int>>& path) {
  DrawArea* d = area_of(w);
  if (d == nullptr || d->window() == nullptr || path.empty()) return false;
  Fl_Window* win = d->window();
  // Pixels of the picture are pixels of the area, wherever scrolling put it.
  auto at = [&](size_t k, int event) { send_mouse(win, event, d->x() + path[k].first, d->y() + path[k].second); };
  at(0, FL_MOVE);
  at(0, FL_PUSH);
  for (size_t k = 1; k < path.size(); ++k) {
    at(k, FL_DRAG);
    Fl::check();
    // The lambda holds d by reference, so later points use the area found here.
    if ((d = area_of(w)) == nullptr) return true;  // the form went meanwhile
  }
  at(path.size() - 1, FL_RELEASE);
  Fl::check();
  return true;
}

bool draw_pointer_wanted(Widget& w) {
  const DrawArea* d = area_of(w);
  return d != nullptr && (d->armed_ || d->banding_);
}

}  // namespace kit::detail::fl
