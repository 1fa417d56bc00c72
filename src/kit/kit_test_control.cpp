// Test control of the kit: user actions on widgets, scripts of event loops,
// queued dialog answers and cursor reads, and read-back of every widget.
#include "kit/kit_test_control.h"

#include "kit/kit_queues.h"
#include "kit/plot_model.h"

#include <algorithm>
#include <cmath>

namespace kit::detail {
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
    if (it->title.empty() || it->title == title) {
      run = std::move(it->run);
      q.scripts.erase(it);
      return true;
    }
  }
  return false;
}

bool take_cursor(Widget& draw, bool rect, int& x1, int& y1, int& x2, int& y2, int& key) {
  Queues& q = queues();
  if (q.cursor.empty()) return false;
  CursorRead r = q.cursor.front();
  q.cursor.pop_front();
  const Picture* p = draw.picture.get();
  auto px = [&](double v) { return (r.axis && p != nullptr) ? value_to_pixel_x(*p, v) : static_cast<int>(std::lround(v)); };
  auto py = [&](double v) { return (r.axis && p != nullptr) ? value_to_pixel_y(*p, v) : static_cast<int>(std::lround(v)); };
  x1 = px(r.v[0]);
  y1 = py(r.v[1]);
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

Rgb to_rgb(detail::Rgb c) { return Rgb{c.r, c.g, c.b}; }

Picture* picture_of(int id) {
  Widget* w = detail::find(id, Kind::Draw);
  if (w == nullptr || !w->picture) return nullptr;
  Picture& p = *w->picture;
  // The open plot is shown as drawn so far.
  render_pixels(p);
  return &p;
}

const char* kind_name(Kind k) {
  switch (k) {
    case Kind::Form: return "FORM";
    case Kind::Menu: return "MENU";
    case Kind::Entry: return "ENTRY";
    case Kind::PButton: return "PBUT";
    case Kind::Quit: return "QUIT";
    case Kind::Ok: return "OK";
    case Kind::Label: return "LABEL";
    case Kind::Toggle: return "TOGGLE";
    case Kind::Box: return "BOX";
    case Kind::List: return "LIST";
    case Kind::DList: return "DLIST";
    case Kind::Text: return "TEXT";
    case Kind::LText: return "LTEXT";
    case Kind::Scale: return "SCALE";
    case Kind::PBar: return "PBAR";
    case Kind::Table: return "TABLE";
    case Kind::Draw: return "DRAW";
  }
  return "";
}

}  // namespace

void reset() {
  if (Backend* b = backend_if_any()) {
    for (auto& w : state().widgets)
      if (w) b->forget(*w);
  }
  state() = State{};
  plot_reset_all();
  queues() = Queues{};
  reset_fresh_flags();
}

// ---------------------------------------------------------------- actions

bool press(int id) {
  Widget* w = detail::find(id);
  if (w == nullptr) return false;
  switch (w->kind) {
    case Kind::PButton:
    case Kind::Quit:
    case Kind::Ok:
    case Kind::Entry:
      return fire(id);
    case Kind::Toggle:
      return toggle(id);
    default:
      return false;
  }
}

bool toggle(int id) {
  Widget* w = detail::find(id, Kind::Toggle);
  if (w == nullptr || !usable(*w)) return false;
  w->selected = w->selected != 0 ? 0 : 1;
  notify(*w, Change::Selection);
  return fire(id);
}

bool set_toggle(int id, int state_) {
  Widget* w = detail::find(id, Kind::Toggle);
  if (w == nullptr || !usable(*w)) return false;
  if ((w->selected != 0) == (state_ != 0)) return true;
  return toggle(id);
}

bool choose(int id, int item) {
  Widget* w = detail::find(id);
  if (w == nullptr || !list_like(w->kind) || !usable(*w)) return false;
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
  return fire(id);
}

bool type_cell(int id, int row, int column, std::string_view text) {
  Widget* w = detail::find(id, Kind::Table);
  if (w == nullptr || !usable(*w) || !w->editable || row < 1 || column < 1) return false;
  Cell* c = w->cell(row, column);
  if (c == nullptr) return false;
  c->text = std::string(text);
  notify(*w, Change::Cells);
  return fire(id);
}

bool move_scale(int id, double value) {
  Widget* w = detail::find(id, Kind::Scale);
  if (w == nullptr || !usable(*w) || !std::isfinite(value)) return false;
  w->value = std::clamp(value, std::min(w->min, w->max), std::max(w->min, w->max));
  notify(*w, Change::Value);
  return fire(id);
}

bool close_form(int form) {
  Widget* f = find_form(form);
  if (f == nullptr || !f->open) return false;
  detail::close_form(form, "CLOSE");
  return true;
}

bool click(int id) {
  Widget* w = detail::find(id);
  if (w == nullptr) return false;
  if (w->kind != Kind::PButton && w->kind != Kind::Quit && w->kind != Kind::Ok && w->kind != Kind::Toggle) return press(id);
  if (!usable(*w)) return false;
  if (Backend* b = backend_if_any(); b != nullptr && b->click(*w)) return true;
  return press(id);
}

bool press_label(std::string_view label_, int form) {
  const int id = find(label_, form);
  return id != 0 && press(id);
}

// ---------------------------------------------------------------- scripts

void on_loop(std::string_view title, std::function<void(int form)> script) {
  queues().scripts.push_back(Script{trim(title), std::move(script)});
}

int pending_scripts() { return static_cast<int>(queues().scripts.size()); }

// ---------------------------------------------------------------- dialog answers

void answer_text(std::string_view text) { queues().answers.push_back(Answer{Answer::Text, std::string(text), 0}); }
void answer_file(std::string_view path) { queues().answers.push_back(Answer{Answer::File, std::string(path), 0}); }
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
  r.axis = true;
  r.v[0] = x;
  r.v[1] = y;
  r.key = key;
  queues().cursor.push_back(r);
}

void queue_rect(int x1, int y1, int x2, int y2) {
  CursorRead r;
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

int pixel_x(int draw_id, double x) {
  Widget* w = detail::find(draw_id, Kind::Draw);
  return (w != nullptr && w->picture) ? value_to_pixel_x(*w->picture, x) : 0;
}

int pixel_y(int draw_id, double y) {
  Widget* w = detail::find(draw_id, Kind::Draw);
  return (w != nullptr && w->picture) ? value_to_pixel_y(*w->picture, y) : 0;
}

// ---------------------------------------------------------------- reading back

std::string kind(int id) {
  Widget* w = detail::find(id);
  return w == nullptr ? "" : kind_name(w->kind);
}

std::string label(int id) {
  Widget* w = detail::find(id);
  return w == nullptr ? "" : w->label;
}

std::string text(int id) { return gwgtxt(id); }

std::vector<std::string> items(int id) {
  Widget* w = detail::find(id);
  return w == nullptr ? std::vector<std::string>{} : w->items;
}

int selected(int id) {
  Widget* w = detail::find(id);
  return w == nullptr ? 0 : w->selected;
}

double value(int id) {
  Widget* w = detail::find(id);
  return w == nullptr ? 0.0 : w->value;
}

double minimum(int id) {
  Widget* w = detail::find(id);
  return w == nullptr ? 0.0 : w->min;
}

double maximum(int id) {
  Widget* w = detail::find(id);
  return w == nullptr ? 0.0 : w->max;
}

int decimals(int id) {
  Widget* w = detail::find(id);
  return w == nullptr ? 0 : w->decimals;
}

bool active(int id) {
  Widget* w = detail::find(id);
  return w != nullptr && w->active && w->visible;
}

bool visible(int id) {
  Widget* w = detail::find(id);
  return w != nullptr && w->visible;
}

bool has_callback(int id) {
  Widget* w = detail::find(id);
  return w != nullptr && static_cast<bool>(w->callback);
}

int parent(int id) {
  Widget* w = detail::find(id);
  return w == nullptr ? 0 : w->parent;
}

int form_of(int id) {
  Widget* w = detail::find(id);
  return w == nullptr ? 0 : w->form;
}

Geometry geometry(int id) {
  Widget* w = detail::find(id);
  if (w == nullptr) return {};
  return Geometry{w->x, w->y, w->w, w->h};
}

Colours colours(int id) {
  Widget* w = detail::find(id);
  if (w == nullptr) return {};
  return Colours{to_rgb(w->back), to_rgb(w->fore), to_rgb(w->ltext), to_rgb(w->pbar), to_rgb(w->scroll)};
}

std::string font(int id) {
  Widget* w = detail::find(id);
  if (w == nullptr) return "";
  return w->font + ":" + std::to_string(w->font_size);
}

bool is_open(int form) {
  Widget* f = find_form(form);
  return f != nullptr && f->open;
}

std::string close_reason(int form) {
  Widget* f = find_form(form);
  return f == nullptr ? "" : f->close_reason;
}

std::vector<int> forms() {
  std::vector<int> out;
  for (auto& w : state().widgets)
    if (w && w->kind == Kind::Form) out.push_back(w->id);
  return out;
}

std::vector<int> open_forms() {
  std::vector<int> out;
  for (auto& w : state().widgets)
    if (w && w->kind == Kind::Form && w->open) out.push_back(w->id);
  return out;
}

std::vector<int> widgets(int form) {
  std::vector<int> out;
  for (auto& w : state().widgets)
    if (w && w->kind != Kind::Form && w->form == form) out.push_back(w->id);
  return out;
}

int find(std::string_view label_, int form) {
  const std::string want = trim(label_);
  for (auto& w : state().widgets) {
    if (!w || w->kind == Kind::Form) continue;
    if (form != 0 && w->form != form) continue;
    if (form == 0) {
      Widget* f = find_form(w->form);
      if (f == nullptr || !f->open) continue;
    }
    if (trim(w->label) == want) return w->id;
  }
  return 0;
}

int loop_depth() { return static_cast<int>(state().loops.size()); }

std::vector<std::string> form_menu(int form) {
  Widget* f = find_form(form);
  if (f == nullptr) return {};
  std::vector<std::string> out;
  if (f->menu_ok) out.push_back("OK");
  if (f->menu_quit) out.push_back("Quit");
  if (f->menu_help) out.push_back("Help");
  return out;
}

int rows(int id) {
  Widget* w = detail::find(id, Kind::Table);
  return w == nullptr ? 0 : w->rows;
}

int columns(int id) {
  Widget* w = detail::find(id, Kind::Table);
  return w == nullptr ? 0 : w->cols;
}

std::string cell(int id, int row, int column) { return gwgtbs(id, row, column); }

namespace {
Cell* cell_of(int id, int row, int column) {
  Widget* w = detail::find(id, Kind::Table);
  return w == nullptr ? nullptr : w->cell(row, column);
}
}  // namespace

Rgb cell_back(int id, int row, int column) {
  Widget* w = detail::find(id, Kind::Table);
  Cell* c = cell_of(id, row, column);
  if (w == nullptr || c == nullptr) return {};
  // Headers stand on the table's background, cells on the text background.
  const detail::Rgb base = (row == 0 || column == 0) ? w->back : w->ltext;
  return to_rgb(c->back == -2 ? base : colour_of(c->back, base));
}

Rgb cell_fore(int id, int row, int column) {
  Widget* w = detail::find(id, Kind::Table);
  Cell* c = cell_of(id, row, column);
  if (w == nullptr || c == nullptr) return {};
  return to_rgb(c->fore == -2 ? w->fore : colour_of(c->fore, w->fore));
}

std::string cell_align(int id, int row, int column) {
  Cell* c = cell_of(id, row, column);
  if (c == nullptr) return "";
  return c->align == Align::Left ? "LEFT" : (c->align == Align::Center ? "CENTER" : "RIGHT");
}

int image_width(int draw_id) {
  Picture* p = picture_of(draw_id);
  return p == nullptr ? 0 : p->width;
}

int image_height(int draw_id) {
  Picture* p = picture_of(draw_id);
  return p == nullptr ? 0 : p->height;
}

Pixel pixel(int draw_id, int x, int y) {
  Picture* p = picture_of(draw_id);
  if (p == nullptr || x < 0 || y < 0 || x >= p->width || y >= p->height) return {};
  const std::uint32_t v = p->pixels[static_cast<size_t>(y) * static_cast<size_t>(p->width) + static_cast<size_t>(x)];
  // Opaque pictures: premultiplied values are the colour itself.
  return Pixel{static_cast<std::uint8_t>((v >> 16) & 255), static_cast<std::uint8_t>((v >> 8) & 255),
               static_cast<std::uint8_t>(v & 255)};
}

bool save_png(int draw_id, const std::filesystem::path& file) {
  Picture* p = picture_of(draw_id);
  return p != nullptr && save_pixels_png(*p, file.string());
}

int redraw_count(int draw_id) {
  Widget* w = detail::find(draw_id, Kind::Draw);
  return (w == nullptr || !w->picture) ? 0 : w->picture->redraws;
}

}  // namespace kit::test
