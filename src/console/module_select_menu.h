// The main menu of kolva_console: material properties, the TEXTURE menu, the
// five sub-menus and the phase-fraction study, with coloured numbers and
// labels.
#pragma once

#include <string>

namespace module_select {

// The whole write of the main menu: an empty line, each entry line followed
// by an empty line, the prompt left open. Entry lines are five blanks, the
// number in bold white, " : " and the label in bold cyan (left open); EXIT is
// bold yellow followed by a reset.
std::string main_menu_text();

// Runs the main menu until 0, a negative answer or the end of input. Before
// each TEXTURE visit the material (state_variables::mat) is set to 1; the
// menu is handed 300 K and grain geometry 0. No separator after a read.
void main_menu();

}  // namespace module_select
