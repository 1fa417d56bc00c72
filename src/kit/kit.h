// kit: KOLVA's own widget-and-plot kit. The windows, dialogs and in-window
// graphs of the suite are written against these operations; one interface
// serves two back ends: real windows on FLTK, and a headless widget tree in
// memory for tests (see kit_test_control.h). Graphs are drawn by one Cairo
// renderer into an image per draw widget.
//
// Conventions for every operation below:
// - Widgets, forms, menus and menu entries have integer identifiers > 0.
//   An unknown identifier is ignored by setters and gives 0 / "" from getters.
// - Positions and sizes of widgets are in pixels; positions are the top-left
//   corner relative to the form's area below its menu bar (forms: relative
//   to the screen). A widget made with an unknown parent is not made (id 0).
// - Texts are passed trimmed by the callers; keywords ("FORM", "BACK", ...)
//   are matched without regard to case and surrounding blanks.
// - Item lists are one text with the items separated by "|"; item numbers
//   are 1-based.
// - The "swg..." settings that say "next widgets" stay in force for every
//   widget made afterwards until they are set again.
// - Callbacks are void(int id) and receive the identifier of the widget that
//   fired. Setting a value from the program never runs a callback. A callback
//   is never re-entered for the widget whose callback is running, except
//   while that callback waits in wgfin for a form it opened.
// - Colours are red, green, blue from 0 to 1. A colour value (int) is either
//   an index of the kit's colour table (0 black ... 255 white), a value made
//   by intrgb(), or -1 for "the current colour".
// - Nothing here throws; bad input is ignored or clamped, never a crash.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace kit {

using Callback = std::function<void(int id)>;

// ---------------------------------------------------------------- back end
// Chooses the headless back end (true) or lets the kit pick (false: windows
// when a display is there, i.e. DISPLAY is set, else headless). Call before
// the first form; tests call use_headless(true).
void use_headless(bool on);
// True when the headless back end is (or will be) in use.
bool headless();
// For programs that need windows: true when the windows back end is in use
// (the display opened), or when the headless back end was chosen explicitly
// with use_headless(true). False when there is no display or the display
// refuses the connection; the caller then tells the user and ends.
bool windows_or_chosen_headless();
// Processes pending window events (repaints, button presses such as STOP).
// Long work inside a callback calls it, or updates a progress bar, a text
// field or a table, which do the same.
void poll();
// Serves the pending repaints of the windows and nothing more, for the waits
// on outside programs (rt::set_waiting_hook): the mouse, keyboard and close
// box input that comes meanwhile is dropped and no callback runs, so the
// controls stay as they are and no second request starts while one is
// served. The test hook of poll does not run. Each press dropped so (a mouse
// button, a key, a close box) is said once, when the events have been
// served, through the function given to on_press_dropped, with the text
// "busy with <what>: the press was not taken" (<what>: the item or label of
// the control whose callback is running).
void serve_redraws();
// How a window says a dropped press (its status line and its log); an empty
// function: not said.
void on_press_dropped(std::function<void(const std::string& text)> say);

// ---------------------------------------------------------------- forms and widgets
// A new top-level form. layout "FORM": widgets are placed at the positions
// and sizes set by swgpos/swgsiz/swgwin; "VERT" / "HORI": widgets are stacked
// top to bottom / left to right in their natural sizes. The form takes the
// title (swgtit), colours and form-menu entries (swgpop) in force, and the
// size and position set by swgsiz/swgpos/swgwin after the last widget was
// made (else a size of its own). It is shown by wgfin; widgets added to a
// form that is already shown appear at once.
int wgini(std::string_view layout);
// A menu of the form's menu bar with the given title.
int wgpop(int form, std::string_view title);
// An entry of a menu; its callback runs when the entry is chosen.
int wgapp(int menu, std::string_view entry);
// A push button.
int wgpbut(int parent, std::string_view label);
// A button that closes its form (label "Quit").
int wgquit(int parent);
// A button that closes its form as OK (label "OK").
int wgok(int parent);
// A label (static text).
int wglab(int parent, std::string_view text);
// A toggle button (check button) with state 0 (off) or 1 (on).
int wgbut(int parent, std::string_view label, int state);
// A box of radio buttons, one per item, item `selected` chosen. Laid out
// vertically unless swgtyp("HORI", "BOX") was set.
int wgbox(int parent, std::string_view items, int selected);
// A plain list showing all items, item `selected` chosen.
int wglis(int parent, std::string_view items, int selected);
// A drop-down list, item `selected` chosen.
int wgdlis(int parent, std::string_view items, int selected);
// An editable one-line text field.
int wgtxt(int parent, std::string_view text);
// A labelled text field; the field takes `field_percent` % of the width
// (100: the whole width, the label is not shown).
int wgltxt(int parent, std::string_view label, std::string_view text, int field_percent);
// A scale (slider) from min to max with the start value, showing `decimals`
// decimals; the step is swgstp's (default: 1 / 10^decimals).
int wgscl(int parent, std::string_view label, double min, double max, double value, int decimals);
// A progress bar from min to max (value starts at min).
int wgpbar(int parent, double min, double max, double step);
// A table of rows x columns text cells (1-based); row 0 / column 0 are the
// column / row headers when swgopt(..., "HEADER") asks for them. A cell of an
// editable table is edited in place: what is typed there is taken (into the
// cell, then the table's callback runs) on Enter, when the editor loses the
// focus, before the callback of any other widget runs, and when the table or
// its form is hidden or closed; Escape drops the edit.
int wgtbl(int parent, int rows, int columns);
// A draw widget (graphs are drawn into it with setxid(id, "WIDGET")).
int wgdraw(int parent);
// Runs the event loop of the last form made with wgini until that form is
// closed (OK, Quit, its close box, sendok), then returns. A callback may make
// a form and call wgfin again: that nested loop returns when its own form
// closes, while the widgets of the other open forms stay live. Closing the
// form of the outermost loop (the main form) closes every open form.
void wgfin();
// Brings an open form that is already on screen to the front of the other
// windows (nothing for a form not shown or closed).
void raise_form(int form);

// ---------------------------------------------------------------- settings for next widgets
void swgtit(std::string_view title);               // title of the next forms and dialogs
void swgsiz(int width, int height);                // size of the next widgets / forms
void swgpos(int x, int y);                         // position of the next widgets / forms
void swgwin(int x, int y, int width, int height);  // position and size together
// Font of the next widgets. A blank or unknown name gives the default font;
// X11 names ("-bitstream-bitstream charter-bold-r-normal--15-...") and family
// names ("Tahoma", "Helvetica", "Times", "Courier") are understood. size in
// pixels (<= 0: default).
void swgfnt(std::string_view font, int size);
// Colour of the next widgets; item "BACK" (background of buttons, labels,
// panels and list faces), "FORE" (text), "LTEXT" (background of the text
// areas of text fields, lists and tables), "PBAR" (progress-bar fill),
// "SCROLL" (scale track).
void swgclr(double red, double green, double blue, std::string_view item);
// Entries of the form menu of the next forms (a "Window" menu with OK, Quit
// and Help at first): "NOOK", "NOQUIT", "NOHELP" remove OK, Quit, Help;
// "OK", "QUIT", "HELP" restore them. Help shows the swghlp text.
void swgpop(std::string_view option);
// Options (value for key): "OK"/"QUIT" for "CLOSE" (what the close box does;
// it always closes only its own form), "USER"/"DEFAULT" for "MASK",
// "ON"/"OFF" for "EDIT" (tables), "NONE"/"BOTH"/"ROW"/"COLUMN" for "HEADER"
// and for "BORDER" (tables), "SMOOTH"/"STEP" and "LABEL"/"NOLABEL" for
// "PBAR", "TRACK"/"NOTRACK" for "SCROLL" (scales report while dragging).
void swgopt(std::string_view value, std::string_view key);
// Help text shown by the form menu's Help entry.
void swghlp(std::string_view text);
// Types (type for key): "HORI"/"VERT" for "PBAR", "BOX" and "SCALE";
// "AUTO"/"SCROLL"/"NOSCROLL" for "TABLE"; "SCROLL"/"NOSCROLL" for "DRAW"
// (draw widgets with scroll bars, see incfil; "NOSCROLL" at start).
void swgtyp(std::string_view type, std::string_view key);
// Justification "LEFT"/"CENTER"/"RIGHT" of the texts of "BUTTON", "LABEL"
// or "ALL" next widgets.
void swgjus(std::string_view justification, std::string_view key);
// Column widths ("TABLE") of the next tables: n values; a negative value is
// a percentage of the table width, a positive one pixels, 0 the default.
void swgray(const double* values, int n, std::string_view key);
void swgray(std::span<const double> values, std::string_view key);
// Step of the next scales.
void swgstp(double step);

// ---------------------------------------------------------------- reading and changing widgets
// Registers the callback of a widget (button, menu entry, list, box, toggle,
// scale, text field on Enter, table on a cell edit). Replaces an earlier one.
void swgcbk(int id, Callback callback);
// Attributes: value "ACTIVE", "INACTIVE" (shown, not usable) or "INVISIBLE"
// for option "STATUS"; new items ("a|b|c") for "LIST" (the selection is kept
// where it still exists, else item 1); a new label for "LABEL".
void swgatt(int id, std::string_view value, std::string_view option);
// Text of a text field, label, button or list-like widget's shown text.
void swgtxt(int id, std::string_view text);
std::string gwgtxt(int id);
// Chosen item of a list or drop-down list. An index beyond the items is kept
// (gwglis returns it) and shows no item; 0 or less: nothing chosen.
void swglis(int id, int item);
int gwglis(int id);
// State (0/1) of a toggle button.
void swgbut(int id, int state);
int gwgbut(int id);
// Chosen item of a radio box.
void swgbox(int id, int item);
int gwgbox(int id);
// Value of a scale: the real value is kept as given (not rounded to the
// shown decimals), clamped to the scale's range.
void swgscl(int id, double value);
double gwgscl(int id);
// Value of a progress bar (or of a scale).
void swgval(int id, double value);
// Table cells (row, column 1-based; 0 addresses the header; -1 every row or
// every column). option "VALUE": the text; "ALIGN": text "LEFT", "CENTER" or
// "RIGHT".
void swgtbs(int id, std::string_view text, int row, int column, std::string_view option);
std::string gwgtbs(int id, int row, int column);
// option "BACK"/"FORE": a colour value for the cell background / text;
// "VALUE": the integer written as text.
void swgtbi(int id, int value, int row, int column, std::string_view option);
// option "VALUE": the number written with `digits` decimals (-1: as an
// integer, -2 or less: shortest form).
void swgtbf(int id, double value, int digits, int row, int column, std::string_view option);
// The number in a cell (0 when the cell holds no number).
double gwgtbf(int id, int row, int column);
// Fills n cells of row (option "ROW") or column ("COLUMN") `index` from
// values, starting at column / row 1, digits as in swgtbf.
void swgtbl(int id, const double* values, int n, int digits, int index, std::string_view option);

// ---------------------------------------------------------------- program options
void winapp(std::string_view mode);    // "WINDOWS" / "CONSOLE": accepted, no effect
void errdev(std::string_view device);  // "CONS" / "FILE" / "APPEND": where kit messages go
void errfil(std::string_view file);    // file of the kit's messages
void metafl(std::string_view format);  // "CONS": drawing goes to the screen / draw widget
void x11mod(std::string_view mode);    // "NOSTORE" / "STORE": accepted, no effect
void winkey(std::string_view key);     // "RETURN": Enter in a text field runs its callback
void unit(int n);                      // 0: no kit messages on the console
void errmod(std::string_view item, std::string_view mode);  // ("ALL", "OFF"/"ON"): kit warnings

// ---------------------------------------------------------------- ending a form and dialogs
// Ends the current form as if its OK were pressed: the form of the widget
// whose callback is running, else the form of the innermost running loop.
void sendok();
// Input dialog showing `text` as default; returns the confirmed text (the
// default unchanged when the user cancels).
std::string dwgtxt(std::string_view label, std::string_view text);
// Message dialog; each "|" starts a new line. Title: the last swgtit.
void dwgmsg(std::string_view text);
// File selection starting at `file`, filtered by `mask` ("*.txt", or
// several separated by ";"; blank: any file or a directory). Returns the
// chosen path (the given file unchanged when the user cancels).
std::string dwgfil(std::string_view label, std::string_view file, std::string_view mask);
// Yes/no dialog ("|" starts a new line); returns 1 for yes, 0 for no;
// `answer` is the preselected button (1 yes, 0 no).
int dwgbut(std::string_view question, int answer);
// True when the last dwgtxt, dwgfil or dwgbut was cancelled (closed without
// an answer).
bool dialog_cancelled();
// The screen size in pixels; rt::screen_size_override() wins when set
// (non-zero); headless default 1920 x 1080.
void getscr(int& width, int& height);

// ---------------------------------------------------------------- drawing into a draw widget
// Page coordinates: a page of 2970 x 2100 units (x to the right, y downward
// from the top), shown in the draw widget scaled to fit and centred; the page
// grows downward when an axis system is placed below its lower edge.
void setxid(int id, std::string_view type);  // ("WIDGET"): the draw widget of the next disini
void disini();  // opens a plot on that widget, over its picture (no effect while one is open)
void disfin();  // closes the plot and shows it (harmless when nothing is open)
void erase();   // clears the picture to its background (and forgets its axis system)
void scrmod(std::string_view mode);  // "REVERS": white page, black ink; "NORMAL": widget colours
void pagera();                       // a border around the page
// Picture box (page units) for the next incfil. A box under 100 page units
// wide or high stands for the whole draw widget.
void filbox(int x, int y, int width, int height);
// Draws a PNG or GIF file into the picture box, scaled to fit and centred;
// a missing or unreadable file draws nothing. On a draw widget with scroll
// bars, a file placed over the whole widget that is wider or higher than the
// widget is shown at its own size: the picture grows to hold it (never below
// the widget's size) and the scroll bars move the view over it.
void incfil(std::string_view file);

// Axis system placement and look.
void axspos(int x, int y);           // lower-left corner of the axis system, page units
void axslen(int width, int height);  // axis lengths, page units
void axstyp(std::string_view type);  // "RECT" (default), "CROSS"
// "LIN" or "LOG" for axes "X", "Y", "Z", "XY", "XYZ". On a logarithmic axis
// graf/graf3 take the bounds, the first label and the step as powers of ten.
void axsscl(std::string_view scale, std::string_view axes);
void axsbgd(int colour);  // background of the axis area (-1: none)
void axclrs(int colour, std::string_view item,
            std::string_view axes);  // item "LINE","TICKS","LABELS","NAME","ALL"
void frame(int thickness);           // frame of the axis system (0: none)
void frmclr(int colour);
void ticpos(std::string_view position,
            std::string_view axes);  // "LABELS" (outside), "REVERS" (inside), "CENTER"
void ticlen(int major, int minor);
void ticks(int n, std::string_view axes);        // minor ticks between labels
void labdig(int digits, std::string_view axes);  // decimals of labels (-1: integers, -2: shortest form); axes may be "BARS"
void labels(std::string_view type, std::string_view axes);  // "FLOAT", "EXP", "FEXP", "LOG", "NONE"
void labdis(int distance, std::string_view axes);
void name(std::string_view text, std::string_view axis);
void namdis(int distance, std::string_view axes);
void hname(int height);                                       // axis-name height, page units
void height(int height);                                      // text and label height, page units
void titlin(std::string_view text, int line);                 // title line 1..4
void title();                                                 // draws the title lines above the axis system
void messag(std::string_view text, int x, int y);             // text at (x, y) page units (top-left)
void simplx();                                                // plain font
void disalf();                                                // default font
void x11fnt(std::string_view font, std::string_view option);  // font by name; unknown: default
// Alternate alphabet: between the delimiters c1 and c2 the letters are
// taken from `alphabet` ("GREEK": "{m}" prints the Greek mu). n is 1..6.
void smxalf(std::string_view alphabet, std::string_view c1, std::string_view c2, int n);

// Axis systems. graf: x from xa to xe, first label xor, label step xstep;
// likewise y. graf3 adds z (colour) with a colour bar beside the system.
// Zero-span or non-finite bounds are widened to a drawable range.
void graf(double xa, double xe, double xor_, double xstep, double ya, double ye, double yor, double ystep);
void graf3(double xa, double xe, double xor_, double xstep, double ya, double ye, double yor, double ystep,
           double za, double ze, double zor, double zstep);
void grid(int nx, int ny);  // grid lines: nx (ny) per label interval
void xaxgit();              // the line y = 0 across the axis system
void yaxgit();              // the line x = 0 across the axis system

// Curves, symbols and bars (arrays of n points, user coordinates).
void curve(const double* x, const double* y, int n);
void curve3(const double* x, const double* y, const double* z, int n);  // points coloured by z
void bars(const double* x, const double* y1, const double* y2, int n);  // bars from y1 to y2 at x
void bartyp(std::string_view type);                                     // "VERT", "HORI", "3DVERT", "3DHORI"
void barwth(double width);           // > 0: fraction of the spacing; < 0: page units
void chnbar(std::string_view mode);  // "NONE": one colour for all bars
void incmrk(int n);                  // 0: lines; -1: symbols only; n > 0: line with a symbol every n points
void marker(int symbol);             // symbol number 0..21 (negative: same, filled)
void hsymbl(int size);               // symbol size, page units
void thkcrv(int thickness);          // line thickness (1: thin)
void dashl();                        // dashed lines
void solid();                        // solid lines
void setrgb(double red, double green, double blue);  // current colour
void color(
    std::string_view
        name);  // "BLACK","RED","GREEN","BLUE","CYAN","YELLOW","ORANGE","MAGENTA","WHITE","FORE","BACK"
int intrgb(double red, double green, double blue);  // colour value of an RGB triple

// Cursor input on the open plot. Pixel positions are those of the draw widget.
// csrrec: the user drags a rectangle (rubber band); returns its two corners.
void csrrec(int& x1, int& y1, int& x2, int& y2);
void csrmod(std::string_view mode, std::string_view key);  // ("GET","POS"): csrpos returns at once
void setcsr(std::string_view type);                        // "CROSS", "ARROW"
// Current pointer position; returns the key code: 0 while no mouse button or
// key is pressed, else non-zero.
int csrpos(int& x, int& y);
// Pixel to axis value of the last axis system drawn on the widget (for a
// logarithmic axis the value itself, not its exponent).
double xinvrs(int x);
double yinvrs(int y);

}  // namespace kit
