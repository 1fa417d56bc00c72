// calcbox: the console menus of kolva_console. A menu is a table of items
// (answer number, item line, call) walked by one function: the whole menu is
// written at once, one free-format answer is read, and the answer's call runs;
// then the menu is shown again. 0, a negative answer and the end of standard
// input leave the menu; an answer that cannot be read as an integer shows the
// menu again without a message, one above the last item after the separator
// (where the menu has one).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace calcbox {

// One numbered entry: its number, its line as printed, and what it runs.
struct MenuItem {
  int number = 0;
  std::string line;
  std::function<void()> call;
};

// A sub-menu: its title line, the item lines (the EXIT line included, with a
// call that is never made) and its prompt (left open on the line).
struct SubMenu {
  std::string title;
  std::vector<MenuItem> items;
  std::string prompt = " Selection : ";
};

// Separator written after every readable sub-menu answer: one blank and 53
// hyphens.
inline constexpr std::string_view kSeparator = " -----------------------------------------------------";

// The whole write of a sub-menu: an empty line, the title, an empty line,
// each item line followed by an empty line, the prompt without a line end.
std::string submenu_text(const SubMenu& m);

// Walks a menu: writes text, reads one integer (rt::ask, one record), writes
// the separator line after a readable answer when separator is true, and
// dispatches. Items numbered 0 or below are never called. Returns at 0, a
// negative answer or the end of input.
void walk_menu(std::string_view text, const std::vector<MenuItem>& items, bool separator);

// A sub-menu walked with the separator.
void run_submenu(const SubMenu& m);

// The five sub-menus of the main menu.
// ELASTICITY (main-menu item 3); ope_system and kolva_direc are not passed on.
void calcul0c2(int ope_system, const std::string& kolva_direc);
// FE ANALYSIS (item 4): items 1 to 7 receive kolva_direc and work_direc.
void calcul0e(int ope_system, const std::string& kolva_direc, const std::string& work_direc);
// STATISTICS (item 5): both tools receive ope_system and kolva_direc.
void calcul0c1(int ope_system, const std::string& kolva_direc);
// MISCELLANEOUS FUNCTIONS (item 6).
void calcul0f();
// MODELING (item 7); ope_system and kolva_direc are not passed on.
void calcul0g(int ope_system, const std::string& kolva_direc);

// The tables behind them (for the tests, which check their texts).
SubMenu elasticity_menu();
SubMenu fe_analysis_menu(const std::string& kolva_direc, const std::string& work_direc);
SubMenu statistics_menu(int ope_system, const std::string& kolva_direc);
SubMenu misc_menu();
SubMenu modeling_menu();

}  // namespace calcbox
