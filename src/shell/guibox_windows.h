// The main windows of the two window programs: fonts and palette, the main
// forms with their titles and menus, the logo, the documentation message, and
// the suite launcher. Procedures meant as callbacks take the widget identifier.
#pragma once

#include <string>
#include <string_view>

namespace guibox {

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
// Logo file for a measured length in pixels (brenok: the BRENOK table).
std::string logo_file(int length, bool brenok);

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

// Message dialog titled "Message" for a menu function this build does not offer yet.
void function_not_available(int idd);

// Message dialog titled "Message" ("|" starts a new line).
void message(std::string_view text);

}  // namespace guibox
