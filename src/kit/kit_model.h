// The kit's widget tree: one record per form, menu, entry and widget, the
// settings that apply to the next widgets, and the back-end interface through
// which the windows (FLTK) or the headless tree follow the records. Internal
// to src/kit.
#pragma once

#include "kit/kit.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit::detail {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

enum class Kind {
  Form,
  Menu,
  Entry,
  PButton,
  Quit,
  Ok,
  Label,
  Toggle,
  Box,
  List,
  DList,
  Text,
  LText,
  Scale,
  PBar,
  Table,
  Draw
};

enum class Align { Left, Center, Right };

// Why a form closed: its OK or Quit, its close box, or the end of the main
// form that held it. None while it is open.
enum class CloseReason { None, Ok, Quit, Close, Parent };
// The keyword of a close reason as the kit's callers see it ("" for None).
std::string_view close_reason_name(CloseReason r);

// How a form places its widgets: at given positions, or one under / beside
// the other.
enum class Layout { Form, Vert, Hori };

// Table borders: lines between the cells, or none.
enum class Border { Lines, Hidden };
// Table types: scroll bars when needed, or the table sized to its cells.
enum class TableType { Auto, NoScroll };

struct Cell {
  std::string text;
  int back = -2;  // colour value; -2: the table's background
  int fore = -2;  // -2: the table's text colour
  Align align = Align::Left;
};

struct Picture;  // plot_model.h

// What only a form holds: its layout, its state in the event loop, the
// entries of its form menu, and whether its size and position were given.
struct FormPart {
  Layout layout = Layout::Form;
  bool open = true;
  bool shown = false;
  bool looping = false;
  int raised = 0;  // times raise_form brought it to the front
  CloseReason close_reason = CloseReason::None;
  bool menu_ok = true, menu_quit = true, menu_help = true;
  std::string help;
  bool close_ok = true;
  bool has_size = false, has_pos = false;
};

// What only a table holds: its cells and how they are shown and edited.
struct TablePart {
  int rows = 0, cols = 0;
  std::vector<Cell> cells;  // (rows + 1) x (cols + 1), row-major, index 0 = headers
  bool editable = true;
  bool header_row = false, header_col = false;
  Border border = Border::Lines;
  TableType table_type = TableType::Auto;
  std::vector<double> col_widths;

  Cell* cell(int row, int col) {
    if (row < 0 || col < 0 || row > rows || col > cols) return nullptr;
    return &cells[static_cast<size_t>(row) * static_cast<size_t>(cols + 1) + static_cast<size_t>(col)];
  }
};

// The record of one form, menu, entry or widget: what every kind has, and
// the parts that only forms or tables use.
struct Widget {
  int id = 0;
  Kind kind = Kind::PButton;
  int parent = 0;  // 0 for a form
  int form = 0;    // the form that holds it (itself for a form)

  std::string label;  // label, title, entry text
  std::string text;   // text field contents
  std::vector<std::string> items;
  int selected = 0;  // chosen item or toggle state
  double min = 0, max = 1, value = 0, step = 1;
  int decimals = 0;

  bool active = true;
  bool visible = true;
  int x = 0, y = 0, w = 0, h = 0;

  Rgb back, fore, ltext, pbar, scroll;
  std::string font;
  int font_size = 0;
  Align justify = Align::Center;
  int field_percent = 100;

  Callback callback;
  bool busy = false;

  // Scales, progress bars, boxes.
  bool track = true;
  bool smooth = true;
  bool bar_label = true;
  bool horizontal = true;

  FormPart form_state;  // forms only
  TablePart table;      // tables only

  // Draw widgets: the picture, and whether the widget has scroll bars.
  std::shared_ptr<Picture> picture;
  bool scroll_bars = false;

  // Back-end data (FLTK widget), owned by the back end.
  void* native = nullptr;
};

// Settings for the next widgets, forms and dialogs (persist until changed).
struct Settings {
  std::string title;
  int x = 0, y = 0, w = 0, h = 0;
  bool has_pos = false, has_size = false;
  std::string font;
  int font_size = 0;
  Rgb back{0.94, 0.94, 0.94}, fore{0, 0, 0}, ltext{1, 1, 1}, pbar{0.22, 0.47, 0.85}, scroll{1, 1, 1};
  bool menu_ok = true, menu_quit = true, menu_help = true;
  std::string help;
  bool close_ok = true;
  bool editable = true;
  bool header_row = false, header_col = false;
  Border border = Border::Lines;
  bool pbar_smooth = true, pbar_label = true, pbar_hori = true;
  bool box_hori = false, scale_hori = true;
  bool track = true;
  TableType table_type = TableType::Auto;
  bool draw_scroll = false;
  Align just_button = Align::Center, just_label = Align::Left;
  std::vector<double> col_widths;
  double step = 0;  // 0: from the decimals
};

// What changed in a widget, for the back end.
enum class Change { Text, Value, Selection, Items, Status, Label, Cells, Picture, Geometry };

// The back end follows the records. The headless back end does nothing with
// most calls; the FLTK back end makes and updates real widgets.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool is_headless() const = 0;
  virtual void created(Widget& w) = 0;
  virtual void changed(Widget& w, Change what) = 0;
  virtual void show_form(Widget& form) = 0;
  virtual void hide_form(Widget& form) = 0;
  virtual void forget(Widget& w) = 0;  // the record is being dropped (reset)
  // Runs events until the form is closed (FLTK) or runs its script (headless).
  virtual void run_loop(Widget& form) = 0;
  virtual void process_events(bool force) = 0;
  // Dialogs: return false when cancelled.
  virtual void message(std::string_view title, std::string_view text) = 0;
  virtual bool input(std::string_view title, std::string_view label, std::string& text) = 0;
  virtual bool file(std::string_view title, std::string_view label, std::string_view mask,
                    std::string& path) = 0;
  virtual bool yes_no(std::string_view title, std::string_view question, int& answer) = 0;
  virtual void screen(int& width, int& height) = 0;
  // Cursor input on a draw widget (pixels of the widget).
  virtual int cursor_position(Widget& draw, bool wait, int& x, int& y) = 0;
  virtual void cursor_rectangle(Widget& draw, int& x1, int& y1, int& x2, int& y2) = 0;
  virtual void cursor_shape(Widget& draw, bool cross) = 0;
  // A mouse click on a button or toggle delivered through the window
  // system's event handling; false when the back end has none.
  virtual bool click(Widget& w) = 0;
  // Pointer input handed to the window system's event handling as the X
  // server would (tests): on a draw widget a press of the left button at the
  // first point of `path`, drags through the others, the release at the
  // last (pixels of the picture); on a scale its knob dragged until the
  // value shows. false when the back end has none.
  virtual bool mouse(Widget& draw, const std::vector<std::pair<int, int>>& path) = 0;
  virtual bool drag_scale(Widget& scale, double value) = 0;
  // True while a cursor read on the draw widget takes the pointer.
  virtual bool pointer_wanted(Widget& draw) = 0;
};

std::unique_ptr<Backend> make_headless_backend();
std::unique_ptr<Backend> make_fltk_backend();

// ---------------------------------------------------------------- the kit's state
// A cell edit the user has begun and not ended: the table, the cell, and the
// text typed so far (the cell keeps its old text until the edit is taken).
struct CellEdit {
  int table = 0;  // 0: no edit open
  int row = 0, col = 0;
  std::string text;
};

struct State {
  std::vector<std::unique_ptr<Widget>> widgets;  // index id - 1
  Settings settings;
  int last_form = 0;
  std::vector<int> loops;      // forms whose loops run, outermost first
  std::vector<int> callbacks;  // widgets whose callbacks run, outermost first
  bool dialog_cancelled = false;
  bool messages_off = false;
  bool enter_fires = true;
  bool input_held = false;  // serve_redraws is running: input is dropped, no callback runs
  CellEdit edit;            // at most one: an edit begun ends the one open
  int presses_dropped = 0;  // presses dropped by serve_redraws and not yet said
  std::function<void(const std::string&)> say_dropped;  // kit::on_press_dropped
};

State& state();
Backend& backend();
// The back end if one has been chosen, else nullptr (no widget made yet).
Backend* backend_if_any();
void drop_backend();
// true: always headless; false: windows when a display is there.
void set_backend_choice(bool headless_only);

Widget* find(int id);
Widget* find(int id, Kind k);
Widget* find_form(int id);
Widget& add_widget(Kind kind, int parent);
bool is_input_kind(Kind k);

// Runs the widget's callback as the event loop does (checks that the widget
// can be used and is not busy). Returns false when it could not run. An open
// cell edit is taken first (a window uses what it shows).
bool fire(int id);

// Cell edits. begin_cell_edit opens an edit of a cell of an editable, usable
// table with the cell's text, after taking the edit open elsewhere; false
// when it cannot. cell_edit_typed keeps the text typed so far. The edit is
// taken (commit_cell_edit: the typed text into the cell, then the table's
// callback when the text changed) on Enter, when the editor loses the focus,
// before any other widget's callback, and when its table or form is hidden
// or closed; cancel_cell_edit (Escape) drops it. The back end hears of each
// through changed(table, Change::Cells). commit_cell_edit returns whether an
// edit was open.
bool begin_cell_edit(int table, int row, int col);
void cell_edit_typed(int table, std::string text);
bool commit_cell_edit();
void cancel_cell_edit();
// Takes the open edit when its table is `id` or lies inside it (a form, a
// parent): before `id` is hidden, made inactive or closed.
void commit_cell_edit_within(int id);

// A press (mouse button, key, close box) that serve_redraws dropped: noted
// while the events are served, said once per press after them.
void note_dropped_press();
// Closes a form for the given reason.
void close_form(int form, CloseReason reason);
// Whether a widget can take user input now (its form open, it and its
// parents active and visible, its callback not running).
bool usable(const Widget& w);

// Texts and keywords.
std::string upper_trim(std::string_view s);
std::string trim(std::string_view s);
bool keyword(std::string_view given, std::string_view key);  // case- and blank-insensitive equality
bool has_axis(std::string_view axes, char axis);
std::vector<std::string> split_items(std::string_view items);

// The face a widget's text is drawn in. An X11 name gives its family, weight
// and pixel size ("-bitstream-bitstream charter-bold-r-normal--15-0-0-0-p-0-
// ..." is Bitstream Charter, bold, 15 pixels; the size wins over the one
// given with it, as on an X server), found through fontconfig. Other names
// take the kit's sans (mono for Courier-like names), bold when the name says
// so, at the size given (6 .. 72), 14 when none. The window layouts size
// their cells for the font they name: a wider face would cut their labels.
struct FontFace {
  std::string family;  // fontconfig family of an X11 name ("" for the kit's own faces)
  bool mono = false;
  bool bold = false;
  int pixels = 14;
};
FontFace font_face(const Widget& w);

// Column widths in pixels of a table whose cells span inner_width: negative
// widths are shares in per cent, positive ones pixels, zero or missing an
// equal part of the rest (at least 30); at least 8 each; when they fall
// short of inner_width the last column takes the rest.
std::vector<int> table_column_widths(const Widget& w, int inner_width);

// Colours.
Rgb colour_of(int value, Rgb current);  // colour value -> RGB (-1: current)
int pack_rgb(Rgb c);
Rgb clamp_rgb(double r, double g, double b);

}  // namespace kit::detail
