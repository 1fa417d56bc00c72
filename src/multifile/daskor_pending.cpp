// Window body and menu functions of the multi-file analysis window that this
// build does not offer yet: the body makes only the logo area, and the menu
// function tells the user it is not available.
#include "core/state_variables.h"
#include "kit/kit.h"
#include "multifile/daskor_menus.h"
#include "shell/guibox_windows.h"

namespace daskor {

namespace sv = state_variables;

void gui_daskor() {
  kit::swgpos(state_variables::ixlen(1), state_variables::iylen(1));
  kit::swgsiz(state_variables::ixlen(8), state_variables::iylen(13.889));
  sv::ilogo_m3 = kit::wgdraw(sv::imain_daskor);
}

void maskshowfile(int id) { guibox::function_not_available(id); }

}  // namespace daskor
