// Making forms, menus and widgets, and the settings that apply to the next
// ones. Each new record takes the settings in force; in "VERT" and "HORI"
// forms the kit places the widgets itself.
#include "kit/kit_model.h"
#include "kit/plot_model.h"

#include <algorithm>
#include <cmath>

namespace kit {

using namespace detail;

namespace {

// Set by swgsiz / swgpos / swgwin; a form or dialog takes size and position
// only when they were set after the last widget was made, so that the size of
// the last widget of a panel does not leak into the next form or dialog.
bool g_size_fresh = false;
// Kept apart from the size flag, so a form can be given a position while its size is left to the
// kit, or the other way round.
bool g_pos_fresh = false;

// With these two values the first widget of a vertical form stands at (10, 10); if it is 30 high,
// the next one starts at y = 10 + 30 + 6 = 46.
constexpr int kMargin = 10;
constexpr int kGap = 6;

// An estimate of 8 pixels per byte plus 24 for the frame, without asking any font: "OK" gives 40,
// a label of 20 characters 184. Characters of several bytes count several times.
int text_width(std::string_view s) { return static_cast<int>(s.size()) * 8 + 24; }

// Natural size of a widget in a stacked form.
void natural_size(const Widget& w, int& width, int& height) {
  width = std::max(120, text_width(w.label));
  height = 30;
  switch (w.kind) {
    case Kind::Label: height = 24; break;
    case Kind::Text:
    case Kind::LText:
      width = std::max(width, 200);
      height = 28;
      break;
    case Kind::List:
      width = 200;
      // 20 pixels per item plus 6: five items give 106. Up to two items stay at 46, and from ten
      // items on the height stays at 200.
      height = std::clamp(static_cast<int>(w.items.size()) * 20 + 6, 46, 200);
      break;
    case Kind::DList: width = 200; break;
    case Kind::Box:
      // Stacked items take 26 pixels each, so three give 78; an empty box still gets the height of
      // one.
      height = w.horizontal ? 30 : static_cast<int>(std::max<size_t>(1, w.items.size())) * 26;
      width = 200;
      break;
    case Kind::Scale:
      width = 260;
      height = 56;
      break;
    case Kind::PBar:
      width = 260;
      height = 24;
      break;
    case Kind::Table:
      width = 320;
      // One row more than the data rows, for the header: 5 rows give 6 * 24 + 4 = 148. From 16
      // rows on the height stays at 400.
      height = std::min(400, (w.table.rows + 1) * 24 + 4);
      break;
    case Kind::Draw:
      width = 400;
      height = 300;
      break;
    default: break;
  }
}

// First half of making a widget: checks the parent and fills the record from the settings in
// force. The caller then sets the fields of its kind and calls finish(), which places the widget
// and tells the back end. Returns 0 when the parent does not fit; finish() passes that 0 on to the
// program.
int make(Kind kind, int parent, std::string_view label) {
  Widget* p = find(parent);
  if (p == nullptr) return 0;
  if (kind == Kind::Entry && p->kind != Kind::Menu) return 0;
  // A menu asked for on something other than a form goes to the form that holds it, so menus
  // always hang directly on a form.
  if (kind == Kind::Menu && p->kind != Kind::Form) {
    p = find_form(p->form);
    if (p == nullptr) return 0;
    parent = p->id;
  }
  // A menu holds entries and nothing else.
  if (kind != Kind::Entry && kind != Kind::Menu && p->kind == Kind::Menu) return 0;
  Widget& w = add_widget(kind, parent);
  w.label = std::string(label);
  const Settings& s = state().settings;
  w.x = s.x;
  w.y = s.y;
  w.w = s.w;
  w.h = s.h;
  w.justify = (kind == Kind::Label) ? s.just_label : s.just_button;
  // Copied for every kind, though it is the setting for boxes; wgscl and wgpbar overwrite it with
  // their own.
  w.horizontal = s.box_hori;
  // The size and position are now used up as far as the next form is concerned. The refusals above
  // return earlier and leave the flags as they were.
  g_size_fresh = false;
  g_pos_fresh = false;
  return w.id;
}

// Places a new widget of a stacked form and grows the form around it.
void place(Widget& w) {
  Widget* f = find_form(w.form);
  // Menus and entries take no room in the form's area, so they get no place here.
  if (f == nullptr || w.kind == Kind::Menu || w.kind == Kind::Entry) return;
  const bool vert = f->form_state.layout == Layout::Vert;
  const bool hori = f->form_state.layout == Layout::Hori;
  if (!vert && !hori) {
    // In a freely laid out form the given size stands. If either side is missing, both are
    // replaced: 300 by 0 becomes the full natural size.
    if (w.w <= 0 || w.h <= 0) natural_size(w, w.w, w.h);
    return;
  }
  int nw = 0, nh = 0;
  natural_size(w, nw, nh);
  int cx = kMargin, cy = kMargin;
  for (auto& other : state().widgets) {
    // The new record is already in the list and must be left out, or it would be placed after
    // itself.
    if (!other || other->form != f->id || other.get() == &w || other->kind == Kind::Menu ||
        other->kind == Kind::Entry || other->kind == Kind::Form)
      continue;
    // The new widget goes below the lowest edge so far, or in a horizontal form right of the
    // furthest one.
    if (vert) cy = std::max(cy, other->y + other->h + kGap);
    if (hori) cx = std::max(cx, other->x + other->w + kGap);
  }
  // Overwrites the position and size that make() copied: in stacked forms swgpos and swgsiz do not
  // steer single widgets.
  w.x = cx;
  w.y = cy;
  w.w = nw;
  w.h = nh;
  // A form of fixed width decides the width of its widgets: 300 gives 280 after both margins, and
  // never less than 60.
  if (vert && f->form_state.has_size) w.w = std::max(60, f->w - 2 * kMargin);
  if (vert && !f->form_state.has_size) {
    // Every widget of a vertical form takes the width of the widest.
    int widest = nw;
    for (auto& other : state().widgets)
      if (other && other->form == f->id && other->kind != Kind::Form && other->kind != Kind::Menu &&
          other->kind != Kind::Entry)
        widest = std::max(widest, other->w);
    // Earlier widgets are widened as well: a button of 120 followed by a scale of 260 leaves both
    // at 260. Widths never shrink, since the search starts from the new widget's own.
    for (auto& other : state().widgets)
      if (other && other->form == f->id && other->kind != Kind::Form && other->kind != Kind::Menu &&
          other->kind != Kind::Entry)
        other->w = widest;
  }
  // A stacked form without a size starts at 0 by 0 and grows with each widget: a first button of
  // 120 by 30 makes it 140 by 50. A form with a given size keeps it.
  if (!f->form_state.has_size) {
    f->w = std::max(f->w, w.x + w.w + kMargin);
    f->h = std::max(f->h, w.y + w.h + kMargin);
  }
}

// Second half of making a widget. Placing comes first, so that the back end is told of the widget
// with its final position and size. An id of 0 comes back as 0.
int finish(int id) {
  Widget* w = find(id);
  if (w == nullptr) return 0;
  place(*w);
  backend().created(*w);
  return id;
}

}  // namespace

namespace detail {
bool size_fresh() { return g_size_fresh; }
// The flags are variables of this file and not part of state(), so setting the state back does not
// clear them; that takes this call.
void reset_fresh_flags() {
  g_size_fresh = false;
  g_pos_fresh = false;
}
}  // namespace detail

// ---------------------------------------------------------------- forms and widgets

int wgini(std::string_view layout) {
  backend();  // the back end is chosen when the first form is made
  Widget& f = add_widget(Kind::Form, 0);
  const Settings& s = state().settings;
  std::string l = upper_trim(layout);
  // Any word other than VERT and HORI gives the free layout.
  f.form_state.layout = l == "VERT" ? Layout::Vert : l == "HORI" ? Layout::Hori : Layout::Form;
  f.label = s.title;
  f.form_state.menu_ok = s.menu_ok;
  f.form_state.menu_quit = s.menu_quit;
  f.form_state.menu_help = s.menu_help;
  f.form_state.help = s.help;
  f.form_state.close_ok = s.close_ok;
  // A size counts if it was set since the last form or widget and both sides are positive;
  // swgsiz(300, 0) leaves the form without a fixed size.
  f.form_state.has_size = g_size_fresh && s.w > 0 && s.h > 0;
  f.form_state.has_pos = g_pos_fresh;
  f.x = f.form_state.has_pos ? s.x : 80;
  f.y = f.form_state.has_pos ? s.y : 80;
  // A stacked form starts at 0 so that place() can grow it around its widgets; a free form does
  // not grow and gets 640 by 480.
  f.w = f.form_state.has_size ? s.w : (f.form_state.layout == Layout::Form ? 640 : 0);
  f.h = f.form_state.has_size ? s.h : (f.form_state.layout == Layout::Form ? 480 : 0);
  // Used up here, so a second form made right after this one does not take over the same size and
  // position.
  g_size_fresh = false;
  g_pos_fresh = false;
  state().last_form = f.id;
  backend().created(f);
  return f.id;
}

int wgpop(int form, std::string_view title) { return finish(make(Kind::Menu, form, title)); }
int wgapp(int menu, std::string_view entry) { return finish(make(Kind::Entry, menu, entry)); }
int wgpbut(int parent, std::string_view label) { return finish(make(Kind::PButton, parent, label)); }
int wgquit(int parent) { return finish(make(Kind::Quit, parent, "Quit")); }
int wgok(int parent) { return finish(make(Kind::Ok, parent, "OK")); }
int wglab(int parent, std::string_view text) { return finish(make(Kind::Label, parent, text)); }

int wgbut(int parent, std::string_view label, int state_) {
  const int id = make(Kind::Toggle, parent, label);
  // Set before finish(), so that the back end already sees the state when it is told of the
  // widget. Any value other than 0 counts as on.
  if (Widget* w = find(id)) w->selected = state_ != 0 ? 1 : 0;
  return finish(id);
}

namespace {
// Shared by the three kinds with items. The items must be in the record before finish(), because
// the natural height is worked out from their number.
int make_list(Kind kind, int parent, std::string_view items, int selected) {
  const int id = make(kind, parent, "");
  if (Widget* w = find(id)) {
    w->items = split_items(items);
    w->selected = std::max(0, selected);
  }
  return finish(id);
}
}  // namespace

int wgbox(int parent, std::string_view items, int selected) {
  return make_list(Kind::Box, parent, items, selected);
}
int wglis(int parent, std::string_view items, int selected) {
  return make_list(Kind::List, parent, items, selected);
}
int wgdlis(int parent, std::string_view items, int selected) {
  return make_list(Kind::DList, parent, items, selected);
}

int wgtxt(int parent, std::string_view text) {
  const int id = make(Kind::Text, parent, "");
  if (Widget* w = find(id)) w->text = std::string(text);
  return finish(id);
}

int wgltxt(int parent, std::string_view label, std::string_view text, int field_percent) {
  const int id = make(Kind::LText, parent, label);
  if (Widget* w = find(id)) {
    w->text = std::string(text);
    w->field_percent = std::clamp(field_percent, 1, 100);
  }
  return finish(id);
}

int wgscl(int parent, std::string_view label, double min, double max, double value, int decimals) {
  const int id = make(Kind::Scale, parent, label);
  if (Widget* w = find(id)) {
    const Settings& s = state().settings;
    // Bounds that are not finite are replaced before use: if both are, the scale runs from 0 to 1.
    if (!std::isfinite(min)) min = 0;
    if (!std::isfinite(max)) max = min + 1;
    w->min = min;
    w->max = max;
    w->decimals = std::clamp(decimals, 0, 9);
    // Without a step from swgstp, one unit of the last decimal shown is taken: 2 decimals give
    // 0.01, none give 1.
    w->step = s.step > 0 ? s.step : std::pow(10.0, -w->decimals);
    // A scale may run backwards, with min above max. std::clamp needs its bounds in order, so they
    // are sorted for it while the record keeps the direction.
    const double lo = std::min(min, max), hi = std::max(min, max);
    w->value = std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
    w->track = s.track;
    w->horizontal = s.scale_hori;
  }
  return finish(id);
}

int wgpbar(int parent, double min, double max, double step) {
  const int id = make(Kind::PBar, parent, "");
  if (Widget* w = find(id)) {
    const Settings& s = state().settings;
    if (!std::isfinite(min)) min = 0;
    // Equal bounds would leave a range of zero, so 100 is added: 5 to 5 becomes 5 to 105. A
    // reversed range stays as given.
    if (!std::isfinite(max) || max == min) max = min + 100;
    w->min = min;
    w->max = max;
    w->value = min;
    w->step = std::isfinite(step) ? step : 1;
    w->smooth = s.pbar_smooth;
    w->bar_label = s.pbar_label;
    w->horizontal = s.pbar_hori;
  }
  return finish(id);
}

int wgtbl(int parent, int rows, int columns) {
  const int id = make(Kind::Table, parent, "");
  if (Widget* w = find(id)) {
    const Settings& s = state().settings;
    // Bounds what the next step allocates; a negative count becomes 0 and leaves just the header
    // cells.
    w->table.rows = std::clamp(rows, 0, 100000);
    w->table.cols = std::clamp(columns, 0, 1000);
    // Row 0 and column 0 are kept for the headers whether they are shown or not, so data cells
    // count from 1: a table of 3 by 2 holds 4 * 3 = 12 cells.
    w->table.cells.assign(static_cast<size_t>(w->table.rows + 1) * static_cast<size_t>(w->table.cols + 1),
                          Cell{});
    w->table.editable = s.editable;
    w->table.header_row = s.header_row;
    w->table.header_col = s.header_col;
    w->table.border = s.border;
    w->table.table_type = s.table_type;
    w->table.col_widths = s.col_widths;
  }
  return finish(id);
}

int wgdraw(int parent) {
  const int id = make(Kind::Draw, parent, "");
  if (Widget* w = find(id)) {
    if (w->w <= 0 || w->h <= 0) {
      w->w = 400;
      w->h = 300;
    }
    // The picture must exist before finish() hands the widget to the back end.
    w->picture = std::make_shared<Picture>();
    w->scroll_bars = state().settings.draw_scroll;
  }
  const int r = finish(id);
  if (Widget* w = find(r)) {
    // Read after finish(), since placing in a stacked form can change the widget's size. At least
    // one pixel each way keeps the picture from being empty.
    w->picture->width = std::max(1, w->w);
    w->picture->height = std::max(1, w->h);
    w->picture->background = w->back;
  }
  return r;
}

// ---------------------------------------------------------------- settings

void swgtit(std::string_view title) { state().settings.title = std::string(title); }

// The size stays in force for all later widgets; the flag alone is cleared when one is made. A
// side of 0, or a negative one, which becomes 0, asks place() for the natural size.
void swgsiz(int width, int height) {
  Settings& s = state().settings;
  s.w = std::max(0, width);
  s.h = std::max(0, height);
  s.has_size = true;
  g_size_fresh = true;
}

// Unlike the size, the position is taken as given, negative values included.
void swgpos(int x, int y) {
  Settings& s = state().settings;
  s.x = x;
  s.y = y;
  s.has_pos = true;
  g_pos_fresh = true;
}

void swgwin(int x, int y, int width, int height) {
  swgpos(x, y);
  swgsiz(width, height);
}

void swgfnt(std::string_view font, int size) {
  Settings& s = state().settings;
  s.font = trim(font);
  s.font_size = size > 0 ? size : 0;
}

void swgclr(double red, double green, double blue, std::string_view item) {
  Settings& s = state().settings;
  const Rgb c = clamp_rgb(red, green, blue);
  const std::string k = upper_trim(item);
  if (k == "BACK") s.back = c;
  else if (k == "FORE") s.fore = c;
  else if (k == "LTEXT") s.ltext = c;
  else if (k == "PBAR") s.pbar = c;
  else if (k == "SCROLL") s.scroll = c;
}

void swgpop(std::string_view option) {
  Settings& s = state().settings;
  const std::string k = upper_trim(option);
  if (k == "NOOK") s.menu_ok = false;
  else if (k == "NOQUIT") s.menu_quit = false;
  else if (k == "NOHELP") s.menu_help = false;
  else if (k == "OK") s.menu_ok = true;
  else if (k == "QUIT") s.menu_quit = true;
  else if (k == "HELP") s.menu_help = true;
}

void swgopt(std::string_view value, std::string_view key) {
  Settings& s = state().settings;
  const std::string v = upper_trim(value);
  const std::string k = upper_trim(key);
  if (k == "CLOSE") {
    s.close_ok = (v == "OK");
  } else if (k == "EDIT") {
    s.editable = (v != "OFF");
  } else if (k == "HEADER") {
    // The words name what is titled: titles of columns stand in a row, so "COLUMN" turns on the
    // header row and "ROW" the header column. Any word not listed turns both off.
    s.header_row = (v == "BOTH" || v == "COLUMN" || v == "COL");
    s.header_col = (v == "BOTH" || v == "ROW");
  } else if (k == "BORDER") {
    s.border = v == "NONE" ? Border::Hidden : Border::Lines;
  } else if (k == "PBAR") {
    // Two independent pairs share this key, so "SMOOTH" leaves the label setting alone, and an
    // unknown word changes nothing.
    if (v == "SMOOTH") s.pbar_smooth = true;
    else if (v == "STEP") s.pbar_smooth = false;
    else if (v == "LABEL") s.pbar_label = true;
    else if (v == "NOLABEL") s.pbar_label = false;
  } else if (k == "SCROLL") {
    s.track = (v != "NOTRACK");
  }
  // "MASK" and unknown keys: accepted, nothing to do.
}

void swghlp(std::string_view text) { state().settings.help = std::string(text); }

void swgtyp(std::string_view type, std::string_view key) {
  Settings& s = state().settings;
  const std::string t = upper_trim(type);
  const std::string k = upper_trim(key);
  // Unknown words fall to different sides: bars and scales are horizontal unless "VERT" is given,
  // boxes are vertical unless "HORI" is given.
  if (k == "PBAR") s.pbar_hori = (t != "VERT");
  else if (k == "BOX") s.box_hori = (t == "HORI");
  else if (k == "SCALE") s.scale_hori = (t != "VERT");
  else if (k == "TABLE") s.table_type = t == "NOSCROLL" ? TableType::NoScroll : TableType::Auto;
  else if (k == "DRAW" && (t == "SCROLL" || t == "NOSCROLL")) s.draw_scroll = t == "SCROLL";
}

void swgjus(std::string_view justification, std::string_view key) {
  Settings& s = state().settings;
  const std::string j = upper_trim(justification);
  const std::string k = upper_trim(key);
  Align a = Align::Center;
  if (j == "LEFT") a = Align::Left;
  else if (j == "RIGHT") a = Align::Right;
  // Two separate tests, so that "ALL" reaches both settings. A justification that is not known
  // centres.
  if (k == "BUTTON" || k == "ALL") s.just_button = a;
  if (k == "LABEL" || k == "ALL") s.just_label = a;
}

void swgray(const double* values, int n, std::string_view key) {
  if (!keyword(key, "TABLE")) return;
  Settings& s = state().settings;
  // Cleared before the values are checked, so a call without values takes back the widths set
  // earlier.
  s.col_widths.clear();
  if (values == nullptr || n <= 0) return;
  // Stops at 1000, the most columns wgtbl makes. A value that is not finite is stored as 0 instead
  // of being skipped, so the widths after it stay with their columns.
  for (int i = 0; i < n && i < 1000; ++i) s.col_widths.push_back(std::isfinite(values[i]) ? values[i] : 0.0);
}

void swgray(std::span<const double> values, std::string_view key) {
  swgray(values.data(), static_cast<int>(values.size()), key);
}

// A stored 0 means that no step is set; wgscl then derives one from the decimals.
void swgstp(double step) { state().settings.step = (std::isfinite(step) && step > 0) ? step : 0; }

}  // namespace kit
