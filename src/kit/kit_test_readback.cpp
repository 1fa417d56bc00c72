// Test control of the kit, reading back: kinds, texts, states, items,
// colours, geometry and forms of the records, table cells and the pictures
// of draw widgets.
#include "kit/kit_test_control.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "kit/kit_model.h"
#include "kit/plot_model.h"

namespace kit::test {

using namespace kit::detail;

namespace {

// Two structs named Rgb meet here: the records hold the one of kit::detail, tests get the one of
// this namespace. The qualified parameter type keeps them apart in spite of the using directive
// above.
Rgb to_rgb(detail::Rgb c) { return Rgb{c.r, c.g, c.b}; }

// Null for an unknown id, for a widget of another kind and for a draw widget without a picture.
// The pointer belongs to the widget's record, so callers use it at once and do not keep it. Each
// call renders first, so the size and pixel readers below see the same up-to-date picture.
Picture* picture_of(int id) {
  Widget* w = detail::find(id, Kind::Draw);
  if (w == nullptr || !w->picture) return nullptr;
  Picture& p = *w->picture;
  // The open plot is shown as drawn so far.
  render_pixels(p);
  return &p;
}

// The switch has no default, so a compiler that checks enum switches can point out a new Kind
// without a name here.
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

// As with the other numeric readers, an unknown id gives 0, which cannot be told from a real 0;
// check kind() first where that matters.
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

// Reads the widget's own two flags and nothing else: the state of its form or parent is not looked
// up.
bool active(int id) {
  Widget* w = detail::find(id);
  return w != nullptr && w->active && w->visible;
}

bool visible(int id) {
  Widget* w = detail::find(id);
  return w != nullptr && w->visible;
}

bool scrolls(int draw_id) {
  Widget* w = detail::find(draw_id, detail::Kind::Draw);
  return w != nullptr && w->scroll_bars;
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
  // Filled by position, so the order must stay that of the fields of Colours: back, fore, ltext,
  // pbar, scroll.
  return Colours{to_rgb(w->back), to_rgb(w->fore), to_rgb(w->ltext), to_rgb(w->pbar), to_rgb(w->scroll)};
}

int text_width(int id, std::string_view text) {
  Widget* w = detail::find(id);
  if (w == nullptr || text.empty()) return 0;
  const FontFace f = font_face(*w);
  // Cairo measures text through a context, and a context needs a surface; one pixel is enough
  // because nothing is drawn.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  // The families the windows' text faces resolve to through fontconfig.
  const std::string family = !f.family.empty() ? f.family : f.mono ? "mono" : "sans";
  cairo_select_font_face(cr, family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                         f.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, f.pixels);
  cairo_text_extents_t e{};
  // Cairo wants a null-terminated string, which a string_view does not promise, hence the copy.
  const std::string s(text);
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  // The advance counts trailing blanks too, unlike the extent of the ink. It is rounded up so that
  // a cell of this width holds the text: 41.2 gives 42.
  return static_cast<int>(std::ceil(e.x_advance));
}

std::vector<int> column_widths(int id) {
  Widget* w = detail::find(id, Kind::Table);
  if (w == nullptr) return {};
  // The header column takes four times the font's pixel size, at least 40: a 14 pixel font gives
  // 56, an 8 pixel font 40. Without a header column nothing is taken off.
  const int header = w->table.header_col ? std::max(40, font_face(*w).pixels * 4) : 0;
  // What is left for the data columns: a table 320 wide with a 56 pixel header shares out 320 - 56
  // - 4 = 260. The floor of 20 keeps the width positive for very narrow tables.
  return table_column_widths(*w, std::max(20, w->w - header - 4));
}

std::string font(int id) {
  Widget* w = detail::find(id);
  if (w == nullptr) return "";
  return w->font + ":" + std::to_string(w->font_size);
}

bool is_open(int form) {
  Widget* f = find_form(form);
  return f != nullptr && f->form_state.open;
}

int times_raised(int form) {
  Widget* f = find_form(form);
  return f != nullptr ? f->form_state.raised : 0;
}

std::string close_reason(int form) {
  Widget* f = find_form(form);
  return f == nullptr ? "" : std::string(close_reason_name(f->form_state.close_reason));
}

std::vector<int> forms() {
  std::vector<int> out;
  // The list can hold empty slots, so each pointer is tested before use, here and in the loops
  // below.
  for (auto& w : state().widgets)
    if (w && w->kind == Kind::Form) out.push_back(w->id);
  return out;
}

std::vector<int> open_forms() {
  std::vector<int> out;
  for (auto& w : state().widgets)
    if (w && w->kind == Kind::Form && w->form_state.open) out.push_back(w->id);
  return out;
}

// Compares the form and not the parent, so entries inside a menu are found as well as widgets
// placed directly on the form.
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
    // With form 0, widgets of closed forms are passed over. When a form is named this test is
    // skipped, so its widgets are found even after it has closed.
    if (form == 0) {
      Widget* f = find_form(w->form);
      if (f == nullptr || !f->form_state.open) continue;
    }
    // Both sides are trimmed, and the first match in the order of the list wins when labels
    // repeat.
    if (trim(w->label) == want) return w->id;
  }
  return 0;
}

int loop_depth() { return static_cast<int>(state().loops.size()); }

std::vector<std::string> form_menu(int form) {
  Widget* f = find_form(form);
  if (f == nullptr) return {};
  std::vector<std::string> out;
  if (f->form_state.menu_ok) out.push_back("OK");
  if (f->form_state.menu_quit) out.push_back("Quit");
  if (f->form_state.menu_help) out.push_back("Help");
  return out;
}

int rows(int id) {
  Widget* w = detail::find(id, Kind::Table);
  return w == nullptr ? 0 : w->table.rows;
}

int columns(int id) {
  Widget* w = detail::find(id, Kind::Table);
  return w == nullptr ? 0 : w->table.cols;
}

std::string cell(int id, int row, int column) { return gwgtbs(id, row, column); }

namespace {
// Null when the id is not a table. Callers must also expect null from the table's own lookup.
Cell* cell_of(int id, int row, int column) {
  Widget* w = detail::find(id, Kind::Table);
  return w == nullptr ? nullptr : w->table.cell(row, column);
}
}  // namespace

Rgb cell_back(int id, int row, int column) {
  Widget* w = detail::find(id, Kind::Table);
  Cell* c = cell_of(id, row, column);
  if (w == nullptr || c == nullptr) return {};
  // Headers stand on the table's background, cells on the text background.
  const detail::Rgb base = (row == 0 || column == 0) ? w->back : w->ltext;
  // A stored -2 means that the cell has no colour of its own and shows the base colour.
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
  // The alignment of the cell record itself; an empty text above means there is no such cell.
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
  // A point outside the picture reads as 0, 0, 0, the same as a black pixel, so compare with
  // image_width and image_height first.
  if (p == nullptr || x < 0 || y < 0 || x >= p->width || y >= p->height) return {};
  // Rows follow each other without padding: in a picture 400 wide, x = 3, y = 2 is element 2 * 400
  // + 3 = 803.
  const std::uint32_t v =
      p->pixels[static_cast<size_t>(y) * static_cast<size_t>(p->width) + static_cast<size_t>(x)];
  // Opaque pictures: premultiplied values are the colour itself.
  return Pixel{static_cast<std::uint8_t>((v >> 16) & 255), static_cast<std::uint8_t>((v >> 8) & 255),
               static_cast<std::uint8_t>(v & 255)};
}

bool save_png(int draw_id, const std::filesystem::path& file) {
  Picture* p = picture_of(draw_id);
  return p != nullptr && save_pixels_png(*p, file.string());
}

// Goes to the record directly instead of through picture_of, so that asking for the count does not
// itself render the picture.
int redraw_count(int draw_id) {
  Widget* w = detail::find(draw_id, Kind::Draw);
  return (w == nullptr || !w->picture) ? 0 : w->picture->redraws;
}

}  // namespace kit::test
