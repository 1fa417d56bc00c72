/*
 * Opens the two main windows and serves their dialogs and logos. A switchmodule function reads the
 * configuration, stores fonts and colours in state_variables and enters its module function, which
 * makes the form, adds the registered menus and body and then hands control to kit::wgfin. Menus
 * and body come from register_brenok and register_daskor, so these calls must come first. A module
 * function entered directly works with whatever fonts and colours the state then holds.
 */
#include "shell/guibox_windows.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "shell/guibox_config.h"
#include "shell/guibox_intipara.h"
#include "shell/guibox_settings.h"

namespace guibox {

namespace sv = state_variables;

namespace {
// The suffixes in set_fonts begin with a dash of their own. The double dash is the empty style
// field of an X11 font name, and the next field, 15 for example, is the size in pixels.
const std::string kX11Font = "-bitstream-bitstream charter-bold-r-normal-";
}

void message(std::string_view text) {
  kit::swgtit("Message");
  kit::dwgmsg(text);
}

void function_not_available(int) { message("This function is not available yet."); }

// On platform 1 large_screen makes no difference; a value of ope_system other than 1 or 2 leaves
// both fonts as they were.
void set_fonts(bool large_screen) {
  if (sv::ope_system == 1) {
    sv::charfont1 = "Tahoma";
    sv::charfont2 = "Tahoma";
  } else if (sv::ope_system == 2) {
    sv::charfont1 =
        kX11Font + (large_screen ? "-15-0-0-0-p-0-adobe-standard" : "-12-0-0-0-p-0-adobe-standard");
    sv::charfont2 =
        kX11Font + (large_screen ? "-25-0-0-0-p-0-adobe-standard" : "-17-0-0-0-p-0-adobe-standard");
  }
}

void set_palette(double grey1) {
  sv::rr = 0.529412, sv::gg = 0.807843, sv::bb = 0.980392;
  sv::rr1 = sv::gg1 = sv::bb1 = grey1 / 255.0;
  sv::rr3 = 1.0, sv::gg3 = 227.0 / 255.0, sv::bb3 = 159.0 / 255.0;
  sv::rr4 = 124.0 / 255.0, sv::gg4 = 205.0 / 255.0, sv::bb4 = 124.0 / 255.0;
  sv::rr7 = 220.0 / 255.0, sv::gg7 = 206.0 / 255.0, sv::bb7 = 248.0 / 255.0;
  sv::rr9 = 1.0, sv::gg9 = 253.0 / 255.0, sv::bb9 = 171.0 / 255.0;
  sv::rr14 = sv::gg14 = sv::bb14 = 1.0;
}

void switchmodule2(int) {
  state_variables::config_directory(sv::kolva_direc);
  // The ultrasonic windows are laid out on an area of 1920 x 1079 pixels;
  // on a smaller screen (as config_directory reckons it, capped to 16:9)
  // the area is the screen's, so that the windows end on it.
  sv::i_nx = sv::i_nx > 0 ? std::min(sv::i_nx, 1920) : 1920;
  sv::i_ny = sv::i_ny > 0 ? std::min(sv::i_ny, 1079) : 1079;
  set_fonts(sv::i_nx > 1500);  // the smaller fonts with a smaller area, as in the multi-file window
  set_palette(240.0);
  module_brenok(0);
}

void switchmodule1(int) {
  state_variables::config_directory(sv::kolva_direc);
  set_fonts(sv::i_nx > 1500);
  kit::swgclr(0.0, 0.0, 0.0, "FORE");
  set_palette(250.0);
  module_daskor(0);
}

namespace {
// The parts the window programs registered; a window not registered opens
// without menus or body.
WindowParts& brenok_parts() {
  // Built on the first call, so registering works even from another source file's static
  // initializers, whatever their order.
  static WindowParts parts;
  return parts;
}
WindowParts& daskor_parts() {
  static WindowParts parts;
  return parts;
}
}  // namespace

// The parts hold a span, not the rows themselves: the menu table must outlive its use by the
// window.
void register_brenok(WindowParts parts) { brenok_parts() = parts; }
void register_daskor(WindowParts parts) { daskor_parts() = parts; }

// A pop-up's row must come before its entries, because *m.menu is read when an entry is made and
// does not hold the new id until then. A callback on a pop-up row is ignored.
void build_menus(int form, std::span<const MenuItem> table) {
  for (const MenuItem& m : table) {
    if (m.menu == nullptr) {
      *m.id = kit::wgpop(form, m.label);
    } else {
      *m.id = kit::wgapp(*m.menu, m.label);
      if (m.callback != nullptr) kit::swgcbk(*m.id, m.callback);
    }
  }
}

void module_brenok(int) {
  std::error_code ec;
  std::string bre(rt::trim(sv::bre_direc));
  if (!bre.empty()) std::filesystem::create_directories(bre, ec);
  intipara();

  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::winapp("WINDOWS");
  kit::errdev("APPEND");
  kit::metafl("CONS");
  kit::x11mod("NOSTORE");
  kit::swgopt("USER", "MASK");
  sv::tit_wind = rt::fmt("('KOLVA ',A, ' - Analysis of laser ultrasonic data',$)", rt::trim(sv::version));
  kit::swgtit(sv::tit_wind);
  kit::swgwin(sv::ixlen(1), 50, sv::ixlen(65) + sv::ixlen(5), sv::iylen(75.5));
  kit::winkey("RETURN");
  kit::swgpop("NOOK");
  kit::swgpop("NOQUIT");
  kit::swgpop("NOHELP");
  sv::imain_brenok = kit::wgini("FORM");

  build_menus(sv::imain_brenok, brenok_parts().menus);
  // The body follows the menus and must return, since the event loop is started by wgfin below.
  // The logo comes last because the draw widget sv::ilogo must exist by then.
  if (brenok_parts().body != nullptr) brenok_parts().body();
  if (sv::ope_system == 1) displaylogo1(sv::ilogo);
  kit::wgfin();
}

void module_daskor(int) {
  intipara();
  kit::errfil(sv::cfile);
  kit::winapp("WINDOWS");
  kit::errdev("APPEND");
  kit::metafl("CONS");
  kit::x11mod("NOSTORE");
  kit::swgopt("USER", "MASK");
  sv::tit_wind = rt::fmt("('KOLVA ',A, ' - Post processing of numerical data',$)", rt::trim(sv::version));
  kit::swgtit(sv::tit_wind);
  kit::swgfnt(rt::trim(sv::charfont1), 19);
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::swgclr(1.0, 1.0, 1.0, "LTEXT");
  if (sv::ope_system == 2) {
    kit::swgwin(0, 0, sv::ixlen(100), sv::iylen(95));
  } else if (sv::ope_system == 1) {
    kit::swgwin(0, 0, sv::ixlen(100), sv::iylen(98));
  } else {
    // Other platforms get a position only, no size.
    kit::swgpos(0, 0);
  }
  kit::unit(0);
  kit::swgpop("OK");
  kit::swgpop("NOHELP");
  sv::imain_daskor = kit::wgini("FORM");
  kit::winkey("RETURN");

  build_menus(sv::imain_daskor, daskor_parts().menus);
  if (daskor_parts().body != nullptr) daskor_parts().body();
  if (sv::ope_system == 1) displaylogo(sv::ilogo_m3);
  kit::wgfin();
}

void open_html(int) {
  // Free-format record: one leading blank, the texts joined.
  sv::cmes_m3 = rt::cut(rt::list("Documentation is available in the | ",
                                 "installation directory C:\\KOLVA\\KOLVA_documenation.pdf |",
                                 "It is also regularly updated on line at  ", setting(kDocumentationUrl)),
                        1000);
  message(sv::cmes_m3);
  // No command is run after the message: the address is shown to the user.
}

std::string logo_file(int length, int table) {
  struct Step {
    int from;
    const char* file;
  };
  // Each table from the largest picture down; the first step the length
  // reaches names the file.
  static const std::vector<Step> kTables[3] = {
      {{150, "./lib/logo2_150.png"}, {125, "./lib/logo2_125.png"}, {100, "./lib/logo2_100.png"},
       {75, "./lib/logo2_75.png"}, {50, "./lib/logo2_50.png"}, {-2147483647 - 1, "./lib/logo2_25.png"}},
      {{100, "./lib/logo3_150.png"}, {75, "./lib/logo3_100.png"}, {50, "./lib/logo3_75.png"},
       {-2147483647 - 1, "./lib/logo3_25.png"}},
      {{100, "./lib/11.gif"}, {75, "./lib/logo3_100.png"}, {50, "./lib/logo3_75.png"}, {25, "./lib/logo3_25.png"}},
  };
  // A table number outside 0..2 falls back to 1. A length of 110 gives logo2_100 in table 0 but
  // logo3_150 in table 1. Tables 0 and 1 end with the smallest int, so any length finds a file
  // there; table 2 ends at 25.
  for (const Step& s : kTables[table < 0 || table > 2 ? 1 : table])
    if (length >= s.from) return s.file;
  return "";
}

namespace {
// setxid must precede disini for the plot to open inside the widget, and filbox sets the area that
// incfil fills.
void draw_logo(int widget, const std::string& file) {
  kit::metafl("CONS");
  kit::setxid(widget, "WIDGET");
  kit::disini();
  kit::errmod("ALL", "OFF");
  kit::filbox(0, 0, sv::ixlen(1), sv::iylen(1));
  kit::incfil(file);
  kit::disfin();
}
}  // namespace

// The bool overload is called: true selects table 0, where the integer 1 would select table 1.
void displaylogo1(int ilogo) { draw_logo(ilogo, logo_file(sv::ixlen(8), true)); }

void displaylogo(int ilogo_m3) { draw_logo(ilogo_m3, logo_file(sv::iylen(13.889), false)); }

}  // namespace guibox
