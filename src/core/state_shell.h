// State of the start-up and window shell: fonts, the widget palette, the
// identifiers of the main forms and their menus, the launcher's widgets and
// the update check's values. Every variable starts zero or empty.
#pragma once

#include <string>

namespace state_variables {

// Fonts of the widgets (text 255).
inline std::string charfont1, charfont2;
// Font the multi-file graphs pass to their plots (text 255).
inline std::string plot_font;

// Widget palette: red, green and blue parts from 0 to 1.
inline double rr = 0, gg = 0, bb = 0;
inline double rr1 = 0, gg1 = 0, bb1 = 0, rr2 = 0, gg2 = 0, bb2 = 0, rr3 = 0, gg3 = 0, bb3 = 0;
inline double rr4 = 0, gg4 = 0, bb4 = 0, rr5 = 0, gg5 = 0, bb5 = 0, rr6 = 0, gg6 = 0, bb6 = 0;
inline double rr7 = 0, gg7 = 0, bb7 = 0, rr8 = 0, gg8 = 0, bb8 = 0, rr9 = 0, gg9 = 0, bb9 = 0;
inline double rr10 = 0, gg10 = 0, bb10 = 0, rr11 = 0, gg11 = 0, bb11 = 0, rr12 = 0, gg12 = 0, bb12 = 0;
inline double rr13 = 0, gg13 = 0, bb13 = 0, rr14 = 0, gg14 = 0, bb14 = 0, rr15 = 0, gg15 = 0, bb15 = 0;

// Main forms, their draw widgets for the logo, and the window title (text 255).
inline int imain_brenok = 0, imain_daskor = 0, imain_switch = 0;
inline int ilogo = 0, ilogo_m3 = 0;
inline std::string tit_wind;

// Menus and entries of the ultrasonic analysis form.
inline int i_pop10 = 0, i_jop10 = 0;
inline int i_pop11 = 0, i_batch1 = 0, i_jop11 = 0, i_jop50 = 0, i_jop51 = 0, i_jop52 = 0, i_jop12 = 0,
           i_jop13 = 0;
inline int i_pop12 = 0, i_jop40 = 0, i_jop16 = 0, i_jop19 = 0, i_jop17 = 0, i_jop17_1 = 0, i_jop17_2 = 0,
           i_jop21 = 0;
// Menus and entries of the multi-file analysis form.
inline int i_maskf = 0, i_maskf2 = 0, i_pop = 0, i_html = 0;

// Launcher.
inline int i_mod1 = 0, i_mod3 = 0, i_quit = 0, ip_desc1 = 0, ip_desc2 = 0, ip_desc3 = 0;
inline std::string c_module_desc1, c_module_desc2, c_module_desc3;  // texts 100

// Update check.
inline double cur_ver = 0, upd_ver = 0;
inline std::string dum_wget;  // text 9
inline bool ls1 = false;

}  // namespace state_variables
