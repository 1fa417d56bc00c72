// The suite launcher: the two window applications side by side.
#include "core/state_variables.h"
#include "kit/kit.h"
#include "shell/guibox_config.h"
#include "shell/guibox_windows.h"

namespace guibox {

namespace sv = state_variables;

void comeback(int) {}

void traskel_quit(int) { kit::sendok(); }

// Builds the launcher form from top to bottom and hands over to wgfin. Colours, fonts and
// positions are set before the widget they are meant for, so moving a creation call changes its
// looks.
void switchmodule(int) {
  state_variables::config_directory(sv::kolva_direc);
  // A width of exactly 1500 still passes false; 1501 passes true.
  set_fonts(sv::i_nx > 1500);
  kit::swgclr(0.0, 0.0, 0.0, "FORE");
  set_palette(214.0);
  // 50 / 255 is about 0.196, a dark grey used below as the background of the quit button.
  sv::rr6 = sv::gg6 = sv::bb6 = 50.0 / 255.0;
  sv::plot_font = "-Adobe-Helvetica-Medium-R-Normal-";

  sv::c_module_desc1 = "- K O L V A -";
  sv::c_module_desc2 = "Laser ultrasonics and";
  sv::c_module_desc3 = "numerical data analysis";

  kit::metafl("CONS");
  kit::x11mod("NOSTORE");
  kit::swgopt("USER", "MASK");
  kit::swgtit("- K O L V A -");
  kit::swgfnt(sv::charfont2, 19);
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::swgclr(1.0, 1.0, 1.0, "LTEXT");
  kit::swgpop("NOOK");
  kit::swgwin(1200, 150, 360, 370);
  sv::imain_switch = kit::wgini("FORM");

  // The step of 160 leaves a gap of 10 between buttons 150 wide: they span 20 to 170 and 180 to
  // 330 in a form 360 wide.
  const int ixpos = 20, iypos = 10, spac = 160;
  kit::swgfnt(sv::charfont2, 35);
  kit::swgclr(0.0, 0.0, 0.0, "FORE");
  kit::swgclr(sv::rr, sv::gg, sv::bb, "BACK");
  kit::swgwin(ixpos, iypos + 100, 150, 70);
  sv::i_mod1 = kit::wgpbut(sv::imain_switch, "BRENOK");
  kit::swgcbk(sv::i_mod1, module_brenok);

  kit::swgclr(sv::rr4, sv::gg4, sv::bb4, "BACK");
  kit::swgwin(ixpos + spac, iypos + 100, 150, 70);
  sv::i_mod3 = kit::wgpbut(sv::imain_switch, "DASKOR");
  kit::swgcbk(sv::i_mod3, module_daskor);

  // Light text for the dark quit button; the black text colour is set again before the labels.
  kit::swgclr(0.9, 0.9, 0.9, "FORE");
  kit::swgclr(sv::rr6, sv::gg6, sv::bb6, "BACK");
  kit::swgwin(ixpos + 80, iypos + 200, 150, 80);
  sv::i_quit = kit::wgquit(sv::imain_switch);

  kit::swgfnt(sv::charfont2, 25);
  kit::swgclr(0.0, 0.0, 0.0, "FORE");
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::swgwin(ixpos + 90, iypos, 500, 30);
  sv::ip_desc1 = kit::wglab(sv::imain_switch, sv::c_module_desc1);
  kit::swgwin(ixpos + 40, iypos + 30, 500, 30);
  sv::ip_desc2 = kit::wglab(sv::imain_switch, sv::c_module_desc2);
  kit::swgwin(ixpos + 45, iypos + 60, 500, 30);
  sv::ip_desc3 = kit::wglab(sv::imain_switch, sv::c_module_desc3);

  kit::swgfnt(sv::charfont1, 19);
  // Ends the form opened by wgini, so its widgets must be created before this call.
  kit::wgfin();
}

}  // namespace guibox
