// The kit's state: widget records, back-end choice, callback dispatch and
// form closing, and the small text and colour helpers the kit shares.
#include "kit/kit_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace kit::detail {

namespace {

// Keeps the kit's records in one static State and makes the back end on first need, FLTK or
// headless, as their follower. A widget is created by add_widget, looked up by id through find,
// and run by fire, which tests usable, takes an open cell edit, calls the callback and closes the
// form of a Quit or Ok widget. Taking an edit calls fire for the table, so callbacks can run
// inside fire, begin_cell_edit and close_form; these look their widget up again afterwards instead
// of keeping a pointer. The text, font, table-width and colour helpers at the end hold no state.
enum class Choice { Auto, Headless };

struct BackendSlot {
  Choice choice = Choice::Auto;
  std::unique_ptr<Backend> backend;
};

BackendSlot& slot() {
  static BackendSlot s;
  return s;
}

bool display_present() {
  const char* d = std::getenv("DISPLAY");
  // An empty DISPLAY counts as no display.
  return d != nullptr && *d != '\0';
}

}  // namespace

State& state() {
  static State s;
  return s;
}

Backend& backend() {
  BackendSlot& s = slot();
  if (!s.backend) {
    if (s.choice == Choice::Auto && display_present()) s.backend = make_fltk_backend();
    // Reached when headless was chosen, when there is no display, and when the FLTK factory
    // returned null.
    if (!s.backend) s.backend = make_headless_backend();
  }
  return *s.backend;
}

Backend* backend_if_any() { return slot().backend.get(); }

void drop_backend() { slot().backend.reset(); }

// Read only when backend() has to make a back end: one that already exists stays in use until
// drop_backend is called.
void set_backend_choice(bool headless_only) {
  slot().choice = headless_only ? Choice::Headless : Choice::Auto;
}

Widget* find(int id) {
  State& st = state();
  // Ids start at 1, so the parent 0 of a form and any id past the last record give nullptr.
  if (id < 1 || id > static_cast<int>(st.widgets.size())) return nullptr;
  return st.widgets[static_cast<size_t>(id - 1)].get();
}

Widget* find(int id, Kind k) {
  Widget* w = find(id);
  return (w != nullptr && w->kind == k) ? w : nullptr;
}

Widget* find_form(int id) { return find(id, Kind::Form); }

Widget& add_widget(Kind kind, int parent) {
  State& st = state();
  auto w = std::make_unique<Widget>();
  // Taken before the push below: with three records the new one gets id 4 and lands at index 3,
  // where find looks for it.
  w->id = static_cast<int>(st.widgets.size()) + 1;
  w->kind = kind;
  w->parent = parent;
  if (kind == Kind::Form) {
    w->form = w->id;
  } else if (Widget* p = find(parent)) {
    // The parent's form is copied, so a nested widget knows its form without a walk. With an
    // unknown parent it stays 0, which find never resolves.
    w->form = p->form;
  }
  const Settings& s = st.settings;
  w->back = s.back;
  w->fore = s.fore;
  w->ltext = s.ltext;
  w->pbar = s.pbar;
  w->scroll = s.scroll;
  w->font = s.font;
  w->font_size = s.font_size;
  // The vector owns pointers, so when it grows the Widget objects stay where they are and
  // references to them remain valid.
  st.widgets.push_back(std::move(w));
  return *st.widgets.back();
}

bool is_input_kind(Kind k) {
  switch (k) {
    case Kind::Form:
    case Kind::Menu:
    case Kind::Label:
    case Kind::PBar:
    case Kind::Draw: return false;
    default: return true;
  }
}

bool usable(const Widget& w) {
  if (w.busy) return false;
  const Widget* p = &w;
  // Walks from the widget up to its form; one inactive or hidden ancestor is enough to refuse
  // input. Only the widget's own busy flag counts, not that of its parents. The guard ends the
  // walk after 64 steps should the parents form a loop.
  for (int guard = 0; p != nullptr && guard < 64; ++guard) {
    if (!p->active || !p->visible) return false;
    if (p->kind == Kind::Form) return p->form_state.open;
    p = find(p->parent);
  }
  // The walk ended without meeting a form, so the form noted in the record decides.
  const Widget* f = find(w.form);
  return f != nullptr && f->form_state.open;
}

bool fire(int id) {
  Widget* w = find(id);
  State& st = state();
  if (w == nullptr) return false;
  if (st.input_held) {
    // The window waits for an outside program: the press is dropped, and
    // said (as the windows drop and say every press then, on any widget).
    note_dropped_press();
    return false;
  }
  if (!usable(*w)) return false;
  // What the user typed into a cell and left open is what the window shows:
  // it is taken, with the table's callback, before this one runs.
  if (st.edit.table != 0 && commit_cell_edit()) {
    // The table's callback may have closed the form, disabled this widget or dropped the records,
    // so the pointer and the check from above no longer count.
    w = find(id);
    if (w == nullptr || !usable(*w)) return false;
  }
  // Kind and form are copied because the callback may drop the record; w is not touched once it
  // has run.
  const Kind kind = w->kind;
  const int form = w->form;
  Callback cb = w->callback;  // a copy: the callback may replace its own registration
  // While this is set usable refuses the widget, so its callback cannot be entered a second time
  // from within itself. Other widgets can still fire.
  w->busy = true;
  st.callbacks.push_back(id);
  if (cb) cb(id);
  // The callback may have replaced the whole state, which empties this stack, so the entry is
  // popped only if it is still there.
  if (!st.callbacks.empty() && st.callbacks.back() == id) st.callbacks.pop_back();
  if (Widget* again = find(id)) again->busy = false;
  // The form closes after the callback, which therefore still sees it open. If the callback closed
  // it already, close_form returns at once and the earlier reason stands.
  if (kind == Kind::Quit) close_form(form, CloseReason::Quit);
  if (kind == Kind::Ok) close_form(form, CloseReason::Ok);
  return true;
}

namespace {

void cells_changed(int table) {
  // Asks for an existing back end only, so a change to a record never creates one.
  Backend* b = backend_if_any();
  if (Widget* t = find(table, Kind::Table); t != nullptr && b != nullptr) b->changed(*t, Change::Cells);
}

}  // namespace

bool begin_cell_edit(int table, int row, int col) {
  State& st = state();
  // Beginning again on the cell being edited keeps the text typed so far.
  if (st.edit.table == table && st.edit.row == row && st.edit.col == col) return true;
  // Comes before the lookup below because it can run another callback, which may change or disable
  // this table.
  commit_cell_edit();
  Widget* t = find(table, Kind::Table);
  // Row 0 and column 0 hold the headers and cannot be edited.
  if (t == nullptr || !t->table.editable || !usable(*t) || row < 1 || col < 1) return false;
  const Cell* c = t->table.cell(row, col);
  if (c == nullptr) return false;
  st.edit = CellEdit{table, row, col, c->text};
  cells_changed(table);
  return true;
}

void cell_edit_typed(int table, std::string text) {
  State& st = state();
  if (st.edit.table == table) st.edit.text = std::move(text);
}

bool commit_cell_edit() {
  State& st = state();
  if (st.edit.table == 0) return false;
  // The edit is cleared before anything else runs. The fire call below asks for open edits again
  // and would otherwise come back here without end.
  const CellEdit e = std::exchange(st.edit, CellEdit{});
  cells_changed(e.table);  // the editor goes
  Widget* t = find(e.table, Kind::Table);
  Cell* c = t == nullptr ? nullptr : t->table.cell(e.row, e.col);
  // True here still means that an edit was open; with unchanged text it ends without running the
  // table's callback.
  if (c == nullptr || c->text == e.text) return true;
  c->text = e.text;
  cells_changed(e.table);
  fire(e.table);
  return true;
}

void cancel_cell_edit() {
  State& st = state();
  if (st.edit.table == 0) return;
  const int table = std::exchange(st.edit, CellEdit{}).table;
  cells_changed(table);
}

void commit_cell_edit_within(int id) {
  const State& st = state();
  if (st.edit.table == 0) return;
  const Widget* w = find(st.edit.table);
  for (int guard = 0; w != nullptr && guard < 64; ++guard) {
    // The id is compared before the form test, so a form's own id matches when the walk arrives
    // there.
    if (w->id == id) {
      commit_cell_edit();
      return;
    }
    if (w->kind == Kind::Form) return;
    w = find(w->parent);
  }
}

std::string_view close_reason_name(CloseReason r) {
  switch (r) {
    case CloseReason::Ok: return "OK";
    case CloseReason::Quit: return "QUIT";
    case CloseReason::Close: return "CLOSE";
    case CloseReason::Parent: return "PARENT";
    case CloseReason::None: break;
  }
  return "";
}

void close_form(int form, CloseReason reason) {
  State& st = state();
  Widget* f = find_form(form);
  if (f == nullptr || !f->form_state.open) return;
  // Loops are kept outermost first, so the front entry is the main form.
  const bool outermost = !st.loops.empty() && st.loops.front() == form;
  // An edit open in the form (any form, when the main form ends) is taken
  // while its table can still run its callback.
  if (outermost) commit_cell_edit();
  else commit_cell_edit_within(form);
  f = find_form(form);
  // The callback run by the edit may have closed this form already; then its first reason is kept
  // and it is not hidden twice.
  if (f == nullptr || !f->form_state.open) return;
  // Cleared before hide_form, so a close_form call for this form made during the hiding returns at
  // once.
  f->form_state.open = false;
  f->form_state.close_reason = reason;
  if (Backend* b = backend_if_any()) b->hide_form(*f);
  if (outermost) {
    // The main form ends the program's windows: every other form goes with it.
    for (auto& w : st.widgets) {
      // The main form is no longer open here and so keeps its own reason; only the others get
      // Parent.
      if (w && w->kind == Kind::Form && w->form_state.open) {
        w->form_state.open = false;
        w->form_state.close_reason = CloseReason::Parent;
        if (Backend* b = backend_if_any()) b->hide_form(*w);
      }
    }
  }
}

std::string trim(std::string_view s) {
  size_t a = 0;
  size_t b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}

FontFace font_face(const Widget& w) {
  FontFace f;
  const std::string name = upper_trim(w.font);
  f.bold = name.find("BOLD") != std::string::npos;
  f.mono = name.find("COURIER") != std::string::npos || name.find("MONO") != std::string::npos ||
           name.find("FIXED") != std::string::npos;
  int pixels = w.font_size > 0 ? w.font_size : 14;
  if (!name.empty() && name.front() == '-') {
    // X11 logical font name: -foundry-family-weight-slant-width-style-pixels-...
    std::vector<std::string> fields;
    // The name is split again from the untouched text, because the upper-case copy would lose the
    // spelling of the family.
    const std::string original = trim(w.font);
    std::size_t at = 0;
    // Each round takes the text between two dashes. "-a-b-bold-r-normal--15-0" gives a, b, bold,
    // r, normal, an empty field and 15, so the family is fields[1] and the pixel size fields[6].
    while (at != std::string::npos && fields.size() < 8) {
      const std::size_t end = original.find('-', at + 1);
      fields.push_back(original.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1));
      at = end;
    }
    if (fields.size() >= 2 && !fields[1].empty() && fields[1] != "*") f.family = fields[1];
    if (fields.size() >= 7) {
      const std::string& size = fields[6];
      // At most three digits are accepted, so stoi can neither throw nor overflow. A "*" or a 0
      // leaves the size given with the widget.
      if (!size.empty() && size.size() <= 3 &&
          std::all_of(size.begin(), size.end(), [](char c) { return c >= '0' && c <= '9'; }))
        if (const int v = std::stoi(size); v > 0) pixels = v;
    }
    // A named family is used as it is, even if COURIER in the name set mono above.
    if (!f.family.empty()) f.mono = false;
  }
  f.pixels = std::clamp(pixels, 6, 72);
  return f;
}

std::vector<int> table_column_widths(const Widget& w, int inner_width) {
  const int cols = std::max(0, w.table.cols);
  auto given = [&w](int c) {
    return c < static_cast<int>(w.table.col_widths.size()) ? w.table.col_widths[static_cast<std::size_t>(c)]
                                                           : 0.0;
  };
  int fixed = 0, free_cols = 0;
  for (int c = 0; c < cols; ++c) {
    const double v = given(c);
    // A share is cut to whole pixels: -25 of 300 gives 75.
    if (v < 0) fixed += static_cast<int>(-v * inner_width / 100.0);
    else if (v > 0) fixed += static_cast<int>(v);
    else ++free_cols;
  }
  // With 300 pixels and widths -20 and 90 for three columns, 60 + 90 are fixed and the free one
  // gets 150. If the fixed ones leave too little, the minimum of 30 applies and the table grows
  // wider than inner_width.
  const int rest = free_cols > 0 ? std::max(30, (inner_width - fixed) / free_cols) : 0;
  std::vector<int> widths;
  int total = 0;
  for (int c = 0; c < cols; ++c) {
    const double v = given(c);
    int cw = rest;
    if (v < 0) cw = static_cast<int>(-v * inner_width / 100.0);
    else if (v > 0) cw = static_cast<int>(v);
    cw = std::max(8, cw);
    widths.push_back(cw);
    total += cw;
  }
  // Also takes up what the division cut off: three free columns in 100 pixels get 33, 33 and 34.
  if (cols > 0 && total < inner_width) widths.back() += inner_width - total;
  return widths;
}

std::string upper_trim(std::string_view s) {
  std::string t = trim(s);
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}

bool keyword(std::string_view given, std::string_view key) { return upper_trim(given) == upper_trim(key); }

bool has_axis(std::string_view axes, char axis) {
  const std::string a = upper_trim(axes);
  return a.find(static_cast<char>(std::toupper(static_cast<unsigned char>(axis)))) != std::string::npos;
}

std::vector<std::string> split_items(std::string_view items) {
  std::vector<std::string> out;
  // No text means no items, while "a||b" gives three, the middle one empty, and "a|" gives two.
  if (items.empty()) return out;
  size_t start = 0;
  while (true) {
    const size_t bar = items.find('|', start);
    if (bar == std::string_view::npos) {
      out.emplace_back(items.substr(start));
      break;
    }
    out.emplace_back(items.substr(start, bar - start));
    start = bar + 1;
  }
  // The kit shows an item up to its last non-blank character.
  for (auto& s : out) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
  }
  return out;
}

Rgb clamp_rgb(double r, double g, double b) {
  // NaN and infinities become 0, since clamp alone would let a NaN through.
  auto c = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; };
  return Rgb{c(r), c(g), c(b)};
}

int pack_rgb(Rgb c) {
  const int r = static_cast<int>(std::lround(c.r * 255.0));
  const int g = static_cast<int>(std::lround(c.g * 255.0));
  const int b = static_cast<int>(std::lround(c.b * 255.0));
  // The bit above the 24 colour bits marks a packed value, so packed black, 0x1000000, differs
  // from table entry 0. Pure red gives 0x1FF0000.
  return 0x1000000 | (r << 16) | (g << 8) | b;
}

Rgb colour_of(int value, Rgb current) {
  if (value < 0) return current;
  if (value >= 0x1000000) {
    const int v = value & 0xFFFFFF;
    return Rgb{((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
  }
  // The colour table: 0 black, 255 white, 1 ... 254 a rainbow from blue to red.
  if (value == 0) return Rgb{0, 0, 0};
  if (value >= 255) return Rgb{1, 1, 1};
  const double t = (value - 1) / 253.0;
  // Value 1 gives t = 0 and hue 240; value 254 gives t = 1 and hue 0. Value 128 gives a hue of
  // about 119.5, sector 1 with x near 0, which is almost pure green.
  const double h = (1.0 - t) * 240.0;  // hue: 240 blue ... 0 red
  const double x = 1.0 - std::fabs(std::fmod(h / 60.0, 2.0) - 1.0);
  const int sector = static_cast<int>(h / 60.0);
  switch (sector) {
    case 0: return Rgb{1, x, 0};
    case 1: return Rgb{x, 1, 0};
    case 2: return Rgb{0, 1, x};
    case 3: return Rgb{0, x, 1};
    // Of the values 1 to 254 only 1 gets here: hue 240 is sector 4 with x = 0, pure blue.
    default: return Rgb{x, 0, 1};
  }
}

}  // namespace kit::detail
