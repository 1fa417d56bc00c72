// Test control of the kit: user actions on widgets, scripts of event loops,
// queued dialog answers and cursor reads (reading back: kit_test_readback.cpp).
#include "kit/kit_test_control.h"

#include "kit/kit_queues.h"
#include "kit/plot_dense.h"
#include "kit/plot_model.h"

#include <algorithm>
#include <cmath>

namespace kit::detail {
// Plays the user for tests. An action looks up its widget, refuses what usable would refuse,
// changes the record, tells the back end if there is one, and ends in fire, so callbacks run by
// the same path as for real input. The pointer actions offer the event to the back end first and
// fall back to the record or to a queued cursor read. Scripts, dialog answers and cursor reads
// wait in the single Queues object, first in, first out, and reset clears them together with the
// widget state.
void reset_fresh_flags();
}  // namespace kit::detail

namespace kit::detail {

Queues& queues() {
  static Queues q;
  return q;
}

bool take_script(const Widget& form, std::function<void(int)>& run) {
  Queues& q = queues();
  const std::string title = trim(form.label);
  for (auto it = q.scripts.begin(); it != q.scripts.end(); ++it) {
    // A script without a title fits any form, so the first one in the queue that fits wins, even
    // if a later one names this form.
    if (it->title.empty() || it->title == title) {
      run = std::move(it->run);
      // Removed before the caller runs it, so a script serves one loop and may queue others while
      // it runs.
      q.scripts.erase(it);
      return true;
    }
  }
  return false;
}

bool take_cursor(Widget& draw, bool rect, int& x1, int& y1, int& x2, int& y2, int& key) {
  Queues& q = queues();
  // Returns with the caller's coordinates and key untouched.
  if (q.cursor.empty()) return false;
  CursorRead r = q.cursor.front();
  q.cursor.pop_front();
  const Picture* p = draw.picture.get();
  auto px = [&](double v) {
    // Axis values need the scales of the picture; without a picture they are rounded and taken as
    // pixels.
    return (r.axis && p != nullptr) ? value_to_pixel_x(*p, v) : static_cast<int>(std::lround(v));
  };
  auto py = [&](double v) {
    return (r.axis && p != nullptr) ? value_to_pixel_y(*p, v) : static_cast<int>(std::lround(v));
  };
  x1 = px(r.v[0]);
  y1 = py(r.v[1]);
  // A point read that answers a request for a rectangle gives both corners the same position. For
  // a plain point read and request, x2 and y2 are left as they were.
  if (r.rect || rect) {
    x2 = r.rect ? px(r.v[2]) : x1;
    y2 = r.rect ? py(r.v[3]) : y1;
  }
  key = r.key;
  q.last_x = x1;
  q.last_y = y1;
  return true;
}

}  // namespace kit::detail

namespace kit::test {

using namespace kit::detail;

namespace {

void notify(Widget& w, Change what) {
  if (Backend* b = backend_if_any()) b->changed(w, what);
}

bool list_like(Kind k) { return k == Kind::List || k == Kind::DList || k == Kind::Box; }

}  // namespace

void on_poll(std::function<void()> hook) { queues().poll_hook = std::move(hook); }

void show_messages(bool on) { queues().show_messages = on; }

void reset() {
  // Has to come before the state is replaced: the back end must let go of each record while it
  // still exists. The back end itself is kept.
  if (Backend* b = backend_if_any()) {
    for (auto& w : state().widgets)
      if (w) b->forget(*w);
  }
  state() = State{};
  plot_reset_all();
  queues() = Queues{};
  reset_fresh_flags();
  set_every_point_drawing(false);
  set_render_bands(0);
}

void draw_every_point(bool on) { set_every_point_drawing(on); }
void render_bands(int bands) { set_render_bands(bands); }

// ---------------------------------------------------------------- actions

bool press(int id) {
  Widget* w = detail::find(id);
  if (w == nullptr) return false;
  switch (w->kind) {
    case Kind::PButton:
    case Kind::Quit:
    case Kind::Ok:
    // A menu entry has no value to change, so like the buttons it goes straight to its callback.
    case Kind::Entry: return fire(id);
    case Kind::Toggle: return toggle(id);
    default: return false;
  }
}

bool toggle(int id) {
  Widget* w = detail::find(id, Kind::Toggle);
  if (w == nullptr || !usable(*w)) return false;
  // Changed before fire, so the callback already sees the new state.
  w->selected = w->selected != 0 ? 0 : 1;
  notify(*w, Change::Selection);
  return fire(id);
}

bool set_toggle(int id, int state_) {
  Widget* w = detail::find(id, Kind::Toggle);
  if (w == nullptr || !usable(*w)) return false;
  // Any non-zero value means on. A toggle already in the wanted state counts as success, but its
  // callback does not run.
  if ((w->selected != 0) == (state_ != 0)) return true;
  return toggle(id);
}

bool choose(int id, int item) {
  Widget* w = detail::find(id);
  if (w == nullptr || !list_like(w->kind) || !usable(*w)) return false;
  // Items count from 1, so 0 cannot be chosen here.
  if (item < 1 || item > static_cast<int>(w->items.size())) return false;
  w->selected = item;
  notify(*w, Change::Selection);
  return fire(id);
}

bool type_text(int id, std::string_view text) {
  Widget* w = detail::find(id);
  if (w == nullptr || (w->kind != Kind::Text && w->kind != Kind::LText) || !usable(*w)) return false;
  w->text = std::string(text);
  notify(*w, Change::Text);
  // The callback runs even if the new text equals the old.
  return fire(id);
}

bool type_cell(int id, int row, int column, std::string_view text) {
  Widget* w = detail::find(id, Kind::Table);
  if (w == nullptr || !usable(*w) || !w->table.editable || row < 1 || column < 1) return false;
  if (w->table.cell(row, column) == nullptr) return false;
  // A click on this cell first takes the edit open elsewhere.
  commit_cell_edit();
  // Taking the other edit can run a callback that drops or disables this table, so it is looked up
  // and checked again.
  w = detail::find(id, Kind::Table);
  if (w == nullptr || !usable(*w)) return false;
  Cell* c = w->table.cell(row, column);
  c->text = std::string(text);
  notify(*w, Change::Cells);
  return fire(id);
}

// Unlike type_cell, this leaves the edit open: the cell keeps its old text and no callback runs
// until something takes the edit.
bool edit_cell(int id, int row, int column, std::string_view text) {
  if (!begin_cell_edit(id, row, column)) return false;
  cell_edit_typed(id, std::string(text));
  // begin_cell_edit told the back end while the edit still held the old text; this second notice
  // comes with the typed text in place.
  if (Widget* w = detail::find(id)) notify(*w, Change::Cells);
  return true;
}

void press_during_wait(int id) { queues().presses_in_wait.push_back(id); }

bool move_scale(int id, double value) {
  Widget* w = detail::find(id, Kind::Scale);
  if (w == nullptr || !usable(*w) || !std::isfinite(value)) return false;
  // The limits are sorted first because a scale may run downwards: with min 10 and max 0 a value
  // of 12 becomes 10. clamp needs its lower bound first.
  w->value = std::clamp(value, std::min(w->min, w->max), std::max(w->min, w->max));
  notify(*w, Change::Value);
  return fire(id);
}

bool close_form(int form) {
  Widget* f = find_form(form);
  if (f == nullptr || !f->form_state.open) return false;
  // The qualification is needed, as the plain name would find this one-argument function. The
  // reason Close marks it as shut from its close box.
  detail::close_form(form, CloseReason::Close);
  return true;
}

bool click(int id) {
  Widget* w = detail::find(id);
  if (w == nullptr) return false;
  // Only buttons and toggles are offered to the back end as clicks; press handles menu entries and
  // refuses the other kinds.
  if (w->kind != Kind::PButton && w->kind != Kind::Quit && w->kind != Kind::Ok && w->kind != Kind::Toggle)
    return press(id);
  if (!usable(*w)) return false;
  // When the back end cannot deliver the click, the press below does the same work on the record.
  if (Backend* b = backend_if_any(); b != nullptr && b->click(*w)) return true;
  return press(id);
}

bool press_label(std::string_view label_, int form) {
  const int id = find(label_, form);
  // Id 0 means that no widget with this label was found.
  return id != 0 && press(id);
}

// ---------------------------------------------------------------- scripts

void on_loop(std::string_view title, std::function<void(int form)> script) {
  // Trimmed because take_script compares it with the trimmed form label. A title of blanks becomes
  // empty and so fits any form.
  queues().scripts.push_back(Script{trim(title), std::move(script)});
}

int pending_scripts() { return static_cast<int>(queues().scripts.size()); }

// ---------------------------------------------------------------- dialog answers

void answer_text(std::string_view text) {
  queues().answers.push_back(Answer{Answer::Text, std::string(text), 0});
}
void answer_file(std::string_view path) {
  queues().answers.push_back(Answer{Answer::File, std::string(path), 0});
}
void answer_yes_no(int yes) { queues().answers.push_back(Answer{Answer::YesNo, "", yes != 0 ? 1 : 0}); }
void answer_cancel() { queues().answers.push_back(Answer{Answer::Cancel, "", 0}); }

std::vector<DialogRecord> dialogs() { return queues().records; }
void clear_dialogs() { queues().records.clear(); }

// ---------------------------------------------------------------- cursor reads

void queue_cursor(int x, int y, int key) {
  CursorRead r;
  r.v[0] = x;
  r.v[1] = y;
  r.key = key;
  queues().cursor.push_back(r);
}

void queue_cursor_at(double x, double y, int key) {
  CursorRead r;
  // The values are stored as given and converted in take_cursor, so the picture's scales at the
  // time of the read count.
  r.axis = true;
  r.v[0] = x;
  r.v[1] = y;
  r.key = key;
  queues().cursor.push_back(r);
}

void queue_rect(int x1, int y1, int x2, int y2) {
  CursorRead r;
  // The key keeps its default of 1, as a rectangle is queued without one.
  r.rect = true;
  r.v[0] = x1;
  r.v[1] = y1;
  r.v[2] = x2;
  r.v[3] = y2;
  queues().cursor.push_back(r);
}

void queue_rect_at(double x1, double y1, double x2, double y2) {
  CursorRead r;
  r.rect = true;
  r.axis = true;
  r.v[0] = x1;
  r.v[1] = y1;
  r.v[2] = x2;
  r.v[3] = y2;
  queues().cursor.push_back(r);
}

bool drag(int draw_id, int x1, int y1, int x2, int y2) {
  Widget* w = detail::find(draw_id, Kind::Draw);
  if (w == nullptr) return false;
  // The way from the press to the release in a few steps, as a hand moves.
  std::vector<std::pair<int, int>> path;
  constexpr int kSteps = 6;
  // Gives seven points with both ends included. Multiplying before dividing makes the last one
  // exact: from 0 to 10 the steps are 0, 1, 3, 5, 6, 8, 10.
  for (int k = 0; k <= kSteps; ++k)
    path.emplace_back(x1 + (x2 - x1) * k / kSteps, y1 + (y2 - y1) * k / kSteps);
  if (Backend* b = backend_if_any(); b != nullptr && b->mouse(*w, path)) return true;
  // Without a pointer to move, the rectangle waits for the next cursor read; true then means
  // queued, not yet read.
  queue_rect(x1, y1, x2, y2);
  return true;
}

bool click_at(int draw_id, int x, int y) {
  Widget* w = detail::find(draw_id, Kind::Draw);
  if (w == nullptr) return false;
  // A path of one point is a press and a release at the same place.
  if (Backend* b = backend_if_any(); b != nullptr && b->mouse(*w, {{x, y}})) return true;
  queue_cursor(x, y, 1);
  return true;
}

bool pointer_wanted(int draw_id) {
  Widget* w = detail::find(draw_id, Kind::Draw);
  Backend* b = backend_if_any();
  return w != nullptr && b != nullptr && b->pointer_wanted(*w);
}

bool drag_scale(int id, double value) {
  Widget* w = detail::find(id, Kind::Scale);
  if (w == nullptr || !usable(*w) || !std::isfinite(value)) return false;
  if (Backend* b = backend_if_any(); b != nullptr && b->drag_scale(*w, value)) return true;
  // The fallback sets the value directly, limited to the range of the scale, and runs the
  // callback.
  return move_scale(id, value);
}

int pixel_x(int draw_id, double x) {
  Widget* w = detail::find(draw_id, Kind::Draw);
  // Gives 0 if the id is no draw widget or the widget has no picture.
  return (w != nullptr && w->picture) ? value_to_pixel_x(*w->picture, x) : 0;
}

int pixel_y(int draw_id, double y) {
  Widget* w = detail::find(draw_id, Kind::Draw);
  return (w != nullptr && w->picture) ? value_to_pixel_y(*w->picture, y) : 0;
}

}  // namespace kit::test
