// The DASKOR main form as module_daskor makes it, with its menus and panel,
// and no event loop: shared by the panel tests' fixture and the window's
// fuzz harness (no test framework here).
#pragma once

#include <filesystem>

#include "core/clock.h"
#include "core/files.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "multifile/daskor_menus.h"
#include "multifile/daskor_panel.h"
#include "shell/guibox_config.h"
#include "shell/guibox_intipara.h"
#include "shell/guibox_windows.h"

namespace daskor_test {

// The start values kolva_daskor sets on a 1920 x 1080 screen in the
// installation tree `root` (the current directory), whose option.txt names
// root/w as the work directory.
inline void start_state(const std::filesystem::path& root) {
  namespace sv = state_variables;
  rt::set_screen_size({1920, 1080});
  std::filesystem::create_directories(root / "w");
  (void)rt::write_file(root / "option.txt",
                       ">> Work directory: \r\n" + (root / "w").string() + "\r\n>> P\r\n2\r\n");
  sv::version = "2.31.03 ";
  sv::ope_system = 2;
  sv::c_logfile = "daskor_status.txt";
  guibox::release_placeholders();
}

// Builds the main form in the state as the start state leaves it.
inline void build_main_window() {
  namespace sv = state_variables;
  state_variables::config_directory(sv::kolva_direc);
  guibox::set_fonts(sv::i_nx > 1500);
  kit::swgclr(0.0, 0.0, 0.0, "FORE");
  guibox::set_palette(250.0);
  guibox::intipara();
  kit::swgtit("KOLVA 2.31.03 - Post processing of numerical data");
  kit::swgfnt(rt::trim(sv::charfont1), 19);
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::swgclr(1.0, 1.0, 1.0, "LTEXT");
  kit::swgwin(0, 0, sv::ixlen(100), sv::iylen(95));
  kit::swgpop("OK");
  kit::swgpop("NOHELP");
  sv::imain_daskor = kit::wgini("FORM");
  guibox::build_menus(sv::imain_daskor, daskor::menu_table());
  daskor::gui_daskor();
}

}  // namespace daskor_test
