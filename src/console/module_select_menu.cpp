/*
 * Builds the coloured text of the main menu and hands it, with a table of numbers and actions, to
 * the shared calcbox menu walker. What is shown comes from kEntries and what runs from items in
 * main_menu, so a changed number must be changed in both. The actions pass shared settings from
 * state_variables on to the sub-menus.
 */
#include "console/module_select_menu.h"

#include "console/calcbox_aggregate.h"
#include "console/calcbox_menu.h"
#include "console/calcbox_texture.h"
#include "console/module_select_fraction.h"
#include "core/console.h"
#include "core/state_variables.h"

namespace module_select {

namespace sv = state_variables;

namespace {

struct Entry {
  int number;
  std::string_view label;
};

constexpr Entry kEntries[] = {{1, "MATERIALS PROPERTIES"}, {2, "TEXTURE"},
                              {3, "ELASTICITY"},           {4, "FE ANALYSIS"},
                              {5, "STATISTICS"},           {6, "MISCELLANEOUS FUNCTIONS"},
                              {7, "MODELING"},             {8, "Fraction Measurement"}};

std::string entry_line(int number, std::string_view label_colour, std::string_view label) {
  std::string s = "     ";
  s += rt::color::white;
  s += std::to_string(number);
  s += rt::color::reset;
  s += " : ";
  s += label_colour;
  s += label;
  return s;
}

}  // namespace

std::string main_menu_text() {
  std::string s = "\n";
  for (const Entry& e : kEntries) s += entry_line(e.number, rt::color::cyan, e.label) + "\n\n";
  s += entry_line(0, rt::color::yellow, "EXIT ");
  // The cyan labels need no reset, since the next entry starts with its own colour; EXIT is the
  // last label and its yellow would run on.
  s += rt::color::reset;
  s += "\n\n    ";
  s += rt::color::white;
  s += " Selection : ";
  s += rt::color::reset;
  return s;
}

void main_menu() {
  const int texture_geo = 0;
  const std::vector<calcbox::MenuItem> items = {
      {1, "", calcbox::calcul13},
      {2, "",
       [&] {
         // The TEXTURE menu starts from material 1 and 300 K at every visit,
         // whatever its item 6 was left with.
         sv::mat = 1;
         // Local to the action, so it starts again at 300 on each visit, while sv::mat is shared
         // state that outlives the visit.
         double texture_t = 300.0;
         calcbox::calcul14b(sv::mat, texture_t, texture_geo);
       }},
      {3, "", [] { calcbox::calcul0c2(sv::ope_system, sv::kolva_direc); }},
      {4, "", [] { calcbox::calcul0e(sv::ope_system, sv::kolva_direc, sv::work_direc); }},
      {5, "", [] { calcbox::calcul0c1(sv::ope_system, sv::kolva_direc); }},
      {6, "", calcbox::calcul0f},
      {7, "", [] { calcbox::calcul0g(sv::ope_system, sv::kolva_direc); }},
      {8, "", ostrel_fraction}};
  // Item 8 does not come back here, because ostrel_fraction ends the program.
  calcbox::walk_menu(main_menu_text(), items, false);
}

}  // namespace module_select
