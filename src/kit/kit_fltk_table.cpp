// The table on screen: cells drawn from the record (text, colours,
// alignment, headers), column widths from the kit's settings, and the editor
// of the kit's open cell edit (kit_model.h): opened by a click on a cell, it
// keeps the edit's text as it is typed; Enter and the loss of the focus take
// the edit, Escape drops it.
#include "kit/kit_fltk.h"

#include <FL/Fl.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Table.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <vector>

namespace kit::detail::fl {

namespace {

// The editor of a cell: what is typed goes into the kit's open edit at once,
// so that whatever takes the edit (a press elsewhere, the form closing)
// takes what the editor shows.
class CellEditor : public Fl_Input {
 public:
  CellEditor(int table) : Fl_Input(0, 0, 0, 0), table_(table) { when(FL_WHEN_NEVER); }

  int handle(int e) override {
    if (e == FL_KEYBOARD) {
      const int key = Fl::event_key();
      if (key == FL_Escape) {
        cancel_cell_edit();
        return 1;
      }
      if (key == FL_Enter || key == FL_KP_Enter) {
        cell_edit_typed(table_, value());
        commit_cell_edit();
        return 1;
      }
    }
    const int r = Fl_Input::handle(e);
    if (visible()) cell_edit_typed(table_, value());
    // While the window waits for an outside program (its window may take
    // the focus) no callback can run: the edit stays open, and the next
    // callback or close takes it.
    if (e == FL_UNFOCUS && !state().input_held) commit_cell_edit();
    return r;
  }

 private:
  int table_;
};

class Table : public Fl_Table {
 public:
  Table(int x, int y, int w, int h, int id) : Fl_Table(x, y, w, h), id_(id) {
    editor_ = new CellEditor(id);
    editor_->hide();
    end();
    callback(table_cb, this);
    when(FL_WHEN_RELEASE);
  }

  void sync() {
    Widget* w = detail::find(id_);
    if (w == nullptr) return;
    rows(w->table.rows);
    cols(w->table.cols);
    col_header(w->table.header_row ? 1 : 0);
    row_header(w->table.header_col ? 1 : 0);
    const int fs = fl_size_of(*w);
    const int header_h = fs + 10;
    col_header_height(header_h);
    row_header_width(std::max(40, fs * 4));
    const bool noscroll = w->table.table_type == TableType::NoScroll;
    int rh = fs + 10;
    if (noscroll && w->table.rows > 0) {
      const int avail = h() - (w->table.header_row ? header_h : 0) - 4;
      rh = std::max(fs + 2, avail / w->table.rows);
    }
    row_height_all(rh);
    // Column widths: negative values are shares of the width in per cent,
    // positive ones pixels, zero or missing an equal part of the rest.
    const std::vector<int> widths = table_column_widths(*w, w_inner());
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) col_width(c, widths[static_cast<size_t>(c)]);
    redraw();
  }

 protected:
  void draw_cell(TableContext context, int r, int c, int x, int y, int w, int h) override {
    Widget* rec = detail::find(id_);
    if (rec == nullptr) return;
    switch (context) {
      case CONTEXT_STARTPAGE: fl_font(fl_font_of(*rec), fl_size_of(*rec)); return;
      case CONTEXT_COL_HEADER: draw_one(*rec, 0, c + 1, x, y, w, h, true); return;
      case CONTEXT_ROW_HEADER: draw_one(*rec, r + 1, 0, x, y, w, h, true); return;
      case CONTEXT_CELL:
        if (editing_ && r == edit_r_ && c == edit_c_) return;
        draw_one(*rec, r + 1, c + 1, x, y, w, h, false);
        return;
      default: return;
    }
  }

 private:
  int w_inner() {
    Widget* w = detail::find(id_);
    const int header = (w != nullptr && w->table.header_col) ? row_header_width() : 0;
    return std::max(20, tiw > 0 ? tiw : (this->w() - header - 4));
  }

  void draw_one(Widget& rec, int row, int col, int x, int y, int w, int h, bool header) {
    Cell* cell = rec.table.cell(row, col);
    if (cell == nullptr) return;
    const Rgb base = header ? rec.back : rec.ltext;
    const Rgb back = cell->back == -2 ? base : colour_of(cell->back, base);
    const Rgb fore = cell->fore == -2 ? rec.fore : colour_of(cell->fore, rec.fore);
    fl_push_clip(x, y, w, h);
    fl_color(fl_colour(back));
    fl_rectf(x, y, w, h);
    fl_font(fl_font_of(rec), fl_size_of(rec));
    fl_color(fl_colour(fore));
    Fl_Align a = FL_ALIGN_LEFT;
    if (cell->align == Align::Center || header) a = FL_ALIGN_CENTER;
    else if (cell->align == Align::Right) a = FL_ALIGN_RIGHT;
    // Four pixels in from each side; two when the text needs the room.
    const int pad = fl_width(cell->text.c_str()) <= w - 8 ? 4 : 2;
    fl_draw(cell->text.c_str(), x + pad, y, w - 2 * pad, h, a, nullptr, 0);
    if (rec.table.border != Border::Hidden) {
      fl_color(fl_rgb_color(170, 170, 170));
      fl_rect(x, y, w + 1, h + 1);
    }
    fl_pop_clip();
  }

  void start_edit(int r, int c) {
    if (!begin_cell_edit(id_, r + 1, c + 1)) return;
    if (editing_ && edit_r_ == r && edit_c_ == c) editor_->take_focus();
  }

 public:
  // Shows the editor over the cell of the kit's open edit of this table, or
  // hides it when there is none.
  void follow_edit() {
    const CellEdit& e = state().edit;
    Widget* rec = detail::find(id_);
    if (rec == nullptr || e.table != id_) {
      if (editing_) {
        editing_ = false;
        editor_->hide();
        redraw();
      }
      return;
    }
    if (editing_ && edit_r_ == e.row - 1 && edit_c_ == e.col - 1) {
      if (e.text != editor_->value()) editor_->value(e.text.c_str());  // set by the test control
      return;
    }
    int x = 0, y = 0, w = 0, h = 0;
    edit_r_ = e.row - 1;
    edit_c_ = e.col - 1;
    find_cell(CONTEXT_CELL, edit_r_, edit_c_, x, y, w, h);
    editing_ = true;
    editor_->resize(x, y, w, h);
    editor_->value(e.text.c_str());
    editor_->textfont(fl_font_of(*rec));
    editor_->textsize(fl_size_of(*rec));
    editor_->show();
    editor_->take_focus();
    editor_->position(editor_->size(), 0);
    redraw();
  }

 private:
  static void table_cb(Fl_Widget*, void* data) {
    auto* t = static_cast<Table*>(data);
    if (t->callback_context() == CONTEXT_CELL && Fl::event() == FL_RELEASE)
      t->start_edit(t->callback_row(), t->callback_col());
  }

  int id_;
  CellEditor* editor_ = nullptr;
  bool editing_ = false;
  int edit_r_ = 0, edit_c_ = 0;
};

}  // namespace

Fl_Widget* make_table(Widget& w, int x, int y) {
  auto* t = new Table(x, y, std::max(20, w.w), std::max(20, w.h), w.id);
  t->color(fl_colour(w.back));
  t->box(w.table.border == Border::Hidden ? FL_FLAT_BOX : FL_THIN_DOWN_FRAME);
  t->sync();
  return t;
}

void table_changed(Widget& w) {
  Native* n = native(w);
  if (n == nullptr || n->widget == nullptr) return;
  auto* t = static_cast<Table*>(n->widget);
  t->follow_edit();
  t->redraw();
}

}  // namespace kit::detail::fl
