// Driving real program windows on the X display of a test (xvfb-run): find a
// top-level window by its title, close it as the window manager's close box
// does, and take a screenshot.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace kolva_test {

// True when an X display can be opened.
bool display_available();
// Waits up to `seconds` for a window whose title contains `title`; its X id or 0.
unsigned long wait_for_window(const std::string& title, double seconds);
// The same, for a window whose owner (_NET_WM_PID) passes `owned`: tells
// apart windows of one title that several programs on the display open.
unsigned long wait_for_window_of(const std::string& title, const std::function<bool(long pid)>& owned,
                                 double seconds);
// Waits up to `seconds` until the window is mapped and viewable (it and all
// its ancestors mapped); false when it is not by then.
bool wait_until_mapped(unsigned long window, double seconds);
// Sends WM_DELETE_WINDOW to the window (what a close box does).
bool close_window(unsigned long window);
// A person's input through the X server's test extension (XTEST), as
// xdotool gives it, so that it takes the paths of real input (grabs,
// pull-down menus): the pointer moved to (x, y) of the window and the left
// button pressed and released there; a key named by its X keysym ("Down",
// "Right", "Return", "Escape") pressed and released. False when the
// extension (libXtst) or the window is not there.
bool click_window(unsigned long window, int x, int y);
bool press_key(const std::string& keysym);
// The window raised above the others and given the keyboard focus (when it
// is not with the window or the pointer already), then each character of `text` typed through XTEST (letters,
// digits, blanks and the punctuation of numbers and names; Shift held where the character needs it). False
// when the extension, the window or a character's key is not there.
bool type_into_window(unsigned long window, const std::string& text);
// The window raised above the others (other tests' windows on a shared
// display must not take a click meant for it).
bool raise_window(unsigned long window);
// Waits up to `seconds` for a viewable override-redirect window on the
// screen other than `other` (a pull-down menu, which no window manager
// decorates); its X id or 0.
unsigned long wait_for_popup(double seconds, unsigned long other = 0);
// Waits up to `seconds` until a program holds the keyboard (an open
// pull-down menu grabs it: keys given from then on reach the menu).
bool wait_for_keyboard_grab(double seconds);
// Waits up to `seconds` until the window is gone or no longer viewable.
bool wait_until_gone(unsigned long window, double seconds);
// Screenshot of the whole screen with ImageMagick `import -window root`;
// returns the number of distinct colours in it (0 when it failed).
int screenshot_colours(const std::filesystem::path& png);
// screenshot_colours(png) once the screen shows more than a background (the
// first frame drawn), asked again for at most `seconds`; the last count.
int colours_once_drawn(const std::filesystem::path& png, double seconds);

}  // namespace kolva_test
