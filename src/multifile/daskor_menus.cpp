#include "multifile/daskor_menus.h"

#include "core/state_variables.h"
#include "multifile/daskor_graphs.h"

namespace daskor {

std::span<const guibox::MenuItem> menu_table() {
  namespace sv = state_variables;
  static const guibox::MenuItem table[] = {
      {nullptr, "Files", &sv::i_maskf, nullptr},
      {&sv::i_maskf, "Mask / Show Files", &sv::i_maskf2, maskshowfile},
      {nullptr, "Help", &sv::i_pop, nullptr},
      {&sv::i_pop, "Open documentation", &sv::i_html, guibox::open_html},
  };
  return table;
}

guibox::WindowParts window_parts() { return {menu_table(), gui_daskor}; }

}  // namespace daskor
