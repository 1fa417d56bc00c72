// The multi-file analysis window as kolva_daskor registers it with the window
// shell: its menu table and its body.
#pragma once

#include <span>

#include "core/state_variables.h"
#include "multifile/daskor_menus.h"
#include "shell/guibox_windows.h"

namespace module_select {

// The main window's menus in the order they are made; a window issue that
// adds a menu entry adds its row here.
inline std::span<const guibox::MenuItem> daskor_menu_table() {
  namespace sv = state_variables;
  static const guibox::MenuItem table[] = {
      {nullptr, "Files", &sv::i_maskf, nullptr},
      {&sv::i_maskf, "Mask / Show Files", &sv::i_maskf2, daskor::maskshowfile},
      {nullptr, "Help", &sv::i_pop, nullptr},
      {&sv::i_pop, "Open documentation", &sv::i_html, guibox::open_html},
  };
  return table;
}

inline guibox::WindowParts daskor_window() { return {daskor_menu_table(), daskor::gui_daskor}; }

}  // namespace module_select
