// The body and the menu callbacks of the multi-file analysis main window, and
// the parts kolva_daskor registers with the window shell.
#pragma once

#include <span>

#include "shell/guibox_windows.h"

namespace daskor {

// Builds the main panel inside imain_daskor (including the logo draw widget
// ilogo_m3) and returns without running the event loop.
void gui_daskor();

// The main window's menus in the order they are made; a window change that
// adds a menu entry adds its row here.
std::span<const guibox::MenuItem> menu_table();
// The menu table and the body, as the entry module registers them.
guibox::WindowParts window_parts();

}  // namespace daskor
