// Test control of the widget kit: drives the headless back end the way a
// user drives the windows (press, choose, toggle, type), answers dialogs and
// cursor reads in advance, scripts the event loops of forms, and reads back
// every widget and every draw widget's picture. Window tests of all
// subsystems use it; it works with the FLTK back end too (the actions go
// through the same path as the user's clicks).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kit::test {

// Forgets every form, widget, script, queued answer and setting, and returns
// the kit to its start state (back end choice kept). Call at the start of a test.
void reset();

// ---------------------------------------------------------------- actions
// Each action runs the widget's callback as the event loop would, and does
// nothing (returns false) when the widget is unknown, inactive, invisible,
// its form is closed, or its callback is running.
bool press(int id);                             // push button, menu entry, OK / Quit button
bool toggle(int id);                            // toggle button: flips the state
bool set_toggle(int id, int state);             // toggle button: sets the state (callback only on change)
bool choose(int id, int item);                  // list, drop-down list or radio box item
bool type_text(int id, std::string_view text);  // text field: replaces the text, then Enter
bool type_cell(int id, int row, int column, std::string_view text);  // table cell edit, then Enter
// A cell edit left open, as a person who types into a cell and does not
// press Enter: the cell keeps its text until the edit is taken, as on
// screen (another widget's callback, the form or table closed or hidden).
bool edit_cell(int id, int row, int column, std::string_view text);
bool move_scale(int id, double value);  // scale moved to value
bool close_form(int form);              // the form's close box
// A press of the first entry or button whose label is `label` (trimmed) in
// the given form (0: any open form). Returns false when none is found.
bool press_label(std::string_view label, int form = 0);
// A mouse click on a push button or toggle delivered through the windows'
// own event handling (FLTK back end); the same as press() when headless.
bool click(int id);

// ---------------------------------------------------------------- event-loop scripts
// When wgfin starts the loop of a form whose title equals `title` (trimmed;
// "" matches any form), the oldest such script runs once with the form's id.
// When the script returns and the form is still open, the form is closed by
// its close box. A loop without a script closes its form at once.
void on_loop(std::string_view title, std::function<void(int form)> script);
// Number of scripts not yet used.
int pending_scripts();

// ---------------------------------------------------------------- long work
// A hook run by every kit::poll (after the pending events), so that a test
// can act while long work inside a callback runs, as a user pressing STOP
// would. An empty function removes it; reset() removes it too.
void on_poll(std::function<void()> hook);

// A press of a button or menu entry made the next time the window waits for
// an outside program (kit::serve_redraws), as a person pressing meanwhile:
// dropped and said as there (with the FLTK back end a click through its
// event handling).
void press_during_wait(int id);

// Message boxes (dwgmsg) that a script's action shows: false (the default)
// records them and goes on; true shows them on screen as without a script
// and waits for their OK or close box (the windows back end), so that a test
// can take a picture of a box, closing it from another thread. reset() sets
// it back to false.
void show_messages(bool on);

// ---------------------------------------------------------------- dialog answers
// Answers of the next dialogs, in order; dwgmsg takes none. Without a queued
// answer a dialog takes its default (the text or file shown, the preselected
// button).
void answer_text(std::string_view text);  // next dwgtxt
void answer_file(std::string_view path);  // next dwgfil
void answer_yes_no(int yes);              // next dwgbut: 1 yes, 0 no
void answer_cancel();                     // next dwgtxt / dwgfil / dwgbut is cancelled

struct DialogRecord {
  std::string kind;    // "MESSAGE", "TEXT", "FILE", "YESNO"
  std::string title;   // the title in force
  std::string text;    // message, label or question ("|" kept)
  std::string answer;  // what the dialog returned ("1"/"0" for YESNO)
};
// Dialogs shown since the last reset / clear_dialogs, oldest first.
std::vector<DialogRecord> dialogs();
void clear_dialogs();

// ---------------------------------------------------------------- cursor reads
// Next reads of csrpos (position and key code) and csrrec (two corners), in
// pixels of the draw widget or in axis values of the axis system in force at
// the time of the read. Without a queued read, csrpos returns the last
// position with key code 1 and csrrec a rectangle of no size.
void queue_cursor(int x, int y, int key = 1);
void queue_cursor_at(double x, double y, int key = 1);
void queue_rect(int x1, int y1, int x2, int y2);
void queue_rect_at(double x1, double y1, double x2, double y2);
// The pointer on a draw widget as a person moves it, in pixels of the
// picture: a rubber-band rectangle dragged from (x1, y1) to (x2, y2) with the
// left button held, and a click at (x, y). With the FLTK back end they go
// through the windows' own event handling and act while a cursor read waits
// for the pointer (pointer_wanted): a test runs them from an on_poll hook,
// which the cursor reads run while they wait. Headless they queue the read
// instead (queue_rect / queue_cursor), taken by the next csrrec / csrpos.
bool drag(int draw_id, int x1, int y1, int x2, int y2);
bool click_at(int draw_id, int x, int y);
// True while a cursor read on the draw widget takes the pointer (FLTK: a
// rectangle is awaited, or a position read was made and the picture not
// shown again since); always false headless.
bool pointer_wanted(int draw_id);
// A scale's knob dragged with the mouse until the scale shows `value`
// (FLTK: press, drags, release; a tracking scale runs its callback at each
// change on the way); the same as move_scale() headless.
bool drag_scale(int id, double value);
// Pixel of an axis value in the axis system last drawn on the draw widget.
int pixel_x(int draw_id, double x);
int pixel_y(int draw_id, double y);

// ---------------------------------------------------------------- reading back
struct Rgb {
  double r = 0, g = 0, b = 0;
};
struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};
struct Colours {
  Rgb back, fore, ltext, pbar, scroll;
};

// "FORM", "MENU", "ENTRY", "PBUT", "QUIT", "OK", "LABEL", "TOGGLE", "BOX",
// "LIST", "DLIST", "TEXT", "LTEXT", "SCALE", "PBAR", "TABLE", "DRAW"; "" for
// an unknown id.
std::string kind(int id);
std::string label(int id);               // label, title of a form or menu, entry text
std::string text(int id);                // as gwgtxt
std::vector<std::string> items(int id);  // items of a list, drop-down list or box
int selected(int id);                    // chosen item / toggle state
double value(int id);                    // scale or progress-bar value
double minimum(int id);
double maximum(int id);
int decimals(int id);
bool active(int id);  // not "INACTIVE" (and not invisible)
bool visible(int id);
bool has_callback(int id);
int parent(int id);   // form / menu / parent widget; 0 for a form
int form_of(int id);  // the form that holds the widget
Geometry geometry(int id);
Colours colours(int id);
std::string font(int id);            // font name given (trimmed) and its size: "name:size"
bool is_open(int form);              // form made and not closed
int times_raised(int form);          // raise_form calls that brought it to the front
std::string close_reason(int form);  // "", "OK", "QUIT", "CLOSE" (close box), "PARENT"
std::vector<int> forms();            // every form made since reset, oldest first
std::vector<int> open_forms();
std::vector<int> widgets(int form);  // widgets of a form (menus and entries included), in order made
int find(std::string_view label, int form = 0);  // first widget with this trimmed label (0: none)
int loop_depth();                                // number of event loops running
std::vector<std::string> form_menu(int form);    // entries of the form menu ("OK", "Quit", "Help")

// Width in pixels of a text in the face the windows draw the widget's text
// in (the kit's sans or mono font, bold and pixel size from its font), and
// the column widths of a table as the windows lay it out: tests check with
// them that labels fit their cells.
int text_width(int id, std::string_view text);
std::vector<int> column_widths(int id);

// Tables.
int rows(int id);
int columns(int id);
std::string cell(int id, int row, int column);
Rgb cell_back(int id, int row, int column);
Rgb cell_fore(int id, int row, int column);
std::string cell_align(int id, int row, int column);  // "LEFT", "CENTER", "RIGHT"

// Draw widgets: the picture as last shown (the current plot rendered when
// one is open).
struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0;
};
int image_width(int draw_id);  // the picture's pixels: the widget's, or more with scroll bars
int image_height(int draw_id);
Pixel pixel(int draw_id, int x, int y);
bool save_png(int draw_id, const std::filesystem::path& file);
// True for a draw widget made with scroll bars (swgtyp("SCROLL", "DRAW")).
bool scrolls(int draw_id);
// Times a draw widget's picture has been shown (disfin and cursor reads).
int redraw_count(int draw_id);
// Long lists of symbols, coloured points and bars are drawn once per pixel
// cell; true draws every point instead (the reference picture the thinned
// one must equal). reset() sets it back to false.
void draw_every_point(bool on);
// Pictures of long curves are rendered in bands of rows side by side; this
// sets the number of bands for every picture (1: in one piece; 0: as the
// picture suits, the start value), so that a test can compare the pictures.
void render_bands(int bands);

}  // namespace kit::test
