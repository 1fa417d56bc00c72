// Reading and changing widgets: callbacks, status, texts, list choices,
// toggles, boxes, scales, progress bars and table cells.
#include "kit/kit_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kit {

using namespace detail;

namespace {

void notify(Widget& w, Change what, bool poll_events) {
  if (Backend* b = backend_if_any()) {
    b->changed(w, what);
    if (poll_events) b->process_events(false);
  }
}

bool list_like(Kind k) { return k == Kind::List || k == Kind::DList || k == Kind::Box; }

std::string number_text(double v, int digits) {
  if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
  char buf[64];
  std::to_chars_result r{};
  if (digits >= 0)
    r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, std::min(digits, 15));
  else if (digits == -1) r = std::to_chars(buf, buf + sizeof buf, std::round(v), std::chars_format::fixed, 0);
  else r = std::to_chars(buf, buf + sizeof buf, v);
  if (r.ec != std::errc()) return "*";
  return std::string(buf, r.ptr);
}

// Applies f to the cells addressed by row and column (-1: every data row or
// column, 0: the header).
template <class F>
void for_cells(Widget& w, int row, int col, F f) {
  const int r0 = row < 0 ? 1 : row, r1 = row < 0 ? w.table.rows : row;
  const int c0 = col < 0 ? 1 : col, c1 = col < 0 ? w.table.cols : col;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      if (Cell* cell = w.table.cell(r, c)) f(*cell);
}

}  // namespace

void swgcbk(int id, Callback callback) {
  if (Widget* w = find(id)) w->callback = std::move(callback);
}

void swgatt(int id, std::string_view value, std::string_view option) {
  Widget* w = find(id);
  if (w == nullptr) return;
  const std::string opt = upper_trim(option);
  if (opt == "STATUS") {
    const std::string v = upper_trim(value);
    // A cell edit open in what goes out of use is taken while it can be.
    if (v == "INACTIVE" || v == "INVISIBLE") {
      commit_cell_edit_within(id);
      w = find(id);
      if (w == nullptr) return;
    }
    if (v == "ACTIVE") {
      w->active = true;
      w->visible = true;
    } else if (v == "INACTIVE") {
      w->active = false;
      w->visible = true;
    } else if (v == "INVISIBLE") {
      w->visible = false;
    } else {
      return;
    }
    notify(*w, Change::Status, false);
  } else if (opt == "LIST") {
    if (!list_like(w->kind)) return;
    w->items = split_items(value);
    if (w->selected > static_cast<int>(w->items.size()) || w->selected < 1)
      w->selected = w->items.empty() ? 0 : 1;
    notify(*w, Change::Items, false);
  } else if (opt == "LABEL") {
    w->label = std::string(value);
    notify(*w, Change::Label, false);
  }
}

void swgtxt(int id, std::string_view text) {
  Widget* w = find(id);
  if (w == nullptr) return;
  switch (w->kind) {
    case Kind::Text:
    case Kind::LText:
      w->text = std::string(text);
      notify(*w, Change::Text, true);
      break;
    case Kind::Form:
    case Kind::Menu:
    case Kind::Entry:
    case Kind::PButton:
    case Kind::Quit:
    case Kind::Ok:
    case Kind::Label:
    case Kind::Toggle:
    case Kind::Scale:
      w->label = std::string(text);
      notify(*w, Change::Label, true);
      break;
    default: break;
  }
}

std::string gwgtxt(int id) {
  Widget* w = find(id);
  if (w == nullptr) return "";
  switch (w->kind) {
    case Kind::Text:
    case Kind::LText: return w->text;
    case Kind::List:
    case Kind::DList:
    case Kind::Box:
      if (w->selected >= 1 && w->selected <= static_cast<int>(w->items.size()))
        return w->items[static_cast<size_t>(w->selected - 1)];
      return "";
    case Kind::Scale: return number_text(w->value, w->decimals);
    default: return w->label;
  }
}

void swglis(int id, int item) {
  Widget* w = find(id);
  if (w == nullptr || !list_like(w->kind)) return;
  w->selected = std::max(0, item);
  notify(*w, Change::Selection, false);
}

int gwglis(int id) {
  Widget* w = find(id);
  return (w != nullptr && list_like(w->kind)) ? w->selected : 0;
}

void swgbut(int id, int state_) {
  Widget* w = find(id, Kind::Toggle);
  if (w == nullptr) return;
  w->selected = state_ != 0 ? 1 : 0;
  notify(*w, Change::Selection, false);
}

int gwgbut(int id) {
  Widget* w = find(id, Kind::Toggle);
  return w != nullptr ? w->selected : 0;
}

void swgbox(int id, int item) { swglis(id, item); }
int gwgbox(int id) { return gwglis(id); }

void swgscl(int id, double value) {
  Widget* w = find(id);
  if (w == nullptr || (w->kind != Kind::Scale && w->kind != Kind::PBar) || !std::isfinite(value)) return;
  w->value = std::clamp(value, std::min(w->min, w->max), std::max(w->min, w->max));
  notify(*w, Change::Value, w->kind == Kind::PBar);
}

double gwgscl(int id) {
  Widget* w = find(id);
  return (w != nullptr && (w->kind == Kind::Scale || w->kind == Kind::PBar)) ? w->value : 0.0;
}

void swgval(int id, double value) { swgscl(id, value); }

void swgtbs(int id, std::string_view text, int row, int column, std::string_view option) {
  Widget* w = find(id, Kind::Table);
  if (w == nullptr) return;
  const std::string opt = upper_trim(option);
  if (opt == "VALUE") {
    const std::string t(text);
    for_cells(*w, row, column, [&](Cell& c) { c.text = t; });
  } else if (opt == "ALIGN") {
    const std::string a = upper_trim(text);
    const Align al =
        a == "RIGHT" ? Align::Right : (a == "CENTER" || a == "CENTRE" ? Align::Center : Align::Left);
    for_cells(*w, row, column, [&](Cell& c) { c.align = al; });
  } else {
    return;
  }
  notify(*w, Change::Cells, true);
}

std::string gwgtbs(int id, int row, int column) {
  Widget* w = find(id, Kind::Table);
  if (w == nullptr) return "";
  Cell* c = w->table.cell(row, column);
  return c != nullptr ? c->text : "";
}

void swgtbi(int id, int value, int row, int column, std::string_view option) {
  Widget* w = find(id, Kind::Table);
  if (w == nullptr) return;
  const std::string opt = upper_trim(option);
  if (opt == "BACK") for_cells(*w, row, column, [&](Cell& c) { c.back = value; });
  else if (opt == "FORE") for_cells(*w, row, column, [&](Cell& c) { c.fore = value; });
  else if (opt == "VALUE") for_cells(*w, row, column, [&](Cell& c) { c.text = std::to_string(value); });
  else return;
  notify(*w, Change::Cells, true);
}

void swgtbf(int id, double value, int digits, int row, int column, std::string_view option) {
  Widget* w = find(id, Kind::Table);
  if (w == nullptr || !keyword(option, "VALUE")) return;
  const std::string t = number_text(value, digits);
  for_cells(*w, row, column, [&](Cell& c) { c.text = t; });
  notify(*w, Change::Cells, true);
}

double gwgtbf(int id, int row, int column) {
  std::string t = trim(gwgtbs(id, row, column));
  for (char& ch : t)
    if (ch == 'D' || ch == 'd') ch = 'E';
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  double v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  return (r.ec == std::errc() && r.ptr == t.data() + t.size()) ? v : 0.0;
}

void swgtbl(int id, const double* values, int n, int digits, int index, std::string_view option) {
  Widget* w = find(id, Kind::Table);
  if (w == nullptr || values == nullptr || n <= 0) return;
  const bool row = keyword(option, "ROW");
  if (!row && !keyword(option, "COLUMN")) return;
  for (int i = 0; i < n; ++i) {
    Cell* c = row ? w->table.cell(index, i + 1) : w->table.cell(i + 1, index);
    if (c != nullptr) c->text = number_text(values[i], digits);
  }
  notify(*w, Change::Cells, true);
}

}  // namespace kit
