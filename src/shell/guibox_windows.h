// The main windows of the two window programs: fonts and palette, the main
// forms with their titles and menus, the logo, the documentation message, and
// the suite launcher. Procedures meant as callbacks take the widget identifier.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/array.h"

namespace guibox {

// One row of a main window's menu table. A row without `menu` makes a pop-up
// menu of the form's menu bar; a row with one appends an entry to that pop-up
// (its id read when the row is made) and sets the entry's callback. The id
// made is stored in *id (a state variable).
struct MenuItem {
  const int* menu;
  std::string_view label;
  int* id;
  void (*callback)(int);
};

// Makes the rows of a table in order on the given form.
void build_menus(int form, std::span<const MenuItem> table);

// What a window program hands the shell before its main window opens: the
// menu table made on the main form (in order) and the body, which builds the
// widgets inside the form and returns without running the event loop. The
// shell knows no window of its own: each entry module registers its window,
// and a window nobody registered opens with an empty form.
struct WindowParts {
  std::span<const MenuItem> menus;
  void (*body)() = nullptr;
};
// The ultrasonic analysis window (module_brenok) and the multi-file analysis
// window (module_daskor); a later registration replaces an earlier one.
void register_brenok(WindowParts parts);
void register_daskor(WindowParts parts);

// Ultrasonic analysis program: re-reads the configuration, fixes the usable
// screen to 1920 x 1079, sets fonts and palette, opens the BRENOK window.
void switchmodule2(int idd);
// Multi-file analysis program: the same on the real screen, opens DASKOR.
void switchmodule1(int idd);
// Build the main form, its menus and body, and run its event loop.
void module_brenok(int idd);
void module_daskor(int idd);
// Help > Open documentation: a message dialog of three lines.
void open_html(int idd);
// Logos drawn into the draw widgets of the two windows.
void displaylogo1(int ilogo);
void displaylogo(int ilogo_m3);
// Logo file for a measured length in pixels, from one of the logo tables:
// 0 the BRENOK window's, 1 the DASKOR panel's and Import Wizard's, 2 the Load
// Multiple Files window's ("" below 25 pixels: no logo).
std::string logo_file(int length, int table);
// brenok: table 0, else table 1.
inline std::string logo_file(int length, bool brenok) { return logo_file(length, brenok ? 0 : 1); }

// Suite launcher with the two applications side by side.
void switchmodule(int idd);
// A callback that does nothing.
void comeback(int idd);
// Ends the current form as if its OK had been pressed.
void traskel_quit(int idd);

// Fonts by platform; `large_screen` selects the sizes 15 and 25 on Linux
// (else 12 and 17).
void set_fonts(bool large_screen);
// Widget palette; triple 1 is `grey1`/255 each.
void set_palette(double grey1);

// The ten (line, column, file) tables of the multi-file window that every
// load of tables releases and makes anew (fmatrix first, outfmatrix last);
// the window defaults give each a placeholder.
std::span<rt::Array3<double>* const> loaded_tables();

// Message dialog titled "Message" for a menu function this build does not offer yet.
void function_not_available(int idd);

// Message dialog titled "Message" ("|" starts a new line).
void message(std::string_view text);

}  // namespace guibox
