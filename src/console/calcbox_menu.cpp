/*
 * Builds the tables of the five sub-menus and runs them all through one loop. Each calcul0
 * function makes its table and gives it to run_submenu, which turns it into text and calls
 * walk_menu to print, read an answer and run the matching call. When that call returns, the same
 * menu appears again. The status of the last read is kept in the global state_variables::io.
 */
#include "console/calcbox_menu.h"

#include <algorithm>

#include "console/calcbox_aggregate.h"
#include "console/calcbox_distributions.h"
#include "console/calcbox_elastic_maps.h"
#include "console/calcbox_fe_deck.h"
#include "console/calcbox_fem_abaqus.h"
#include "console/calcbox_fem_maps.h"
#include "console/calcbox_scattering.h"
#include "console/calcbox_titanium.h"
#include "console/calcbox_titanium_tools.h"
#include "console/calcbox_velocity_iron.h"
#include "console/calcbox_velocity_maps.h"
#include "core/console.h"
#include "core/state_variables.h"
#include "instruments/kavros_kit.h"
#include "instruments/calcbox_ascan_merge.h"
#include "instruments/calcbox_stress_strain.h"
#include "instruments/kavros_bdf_table.h"
#include "instruments/kavros_cscan.h"
#include "instruments/kavros_libs_log.h"
#include "instruments/kavros_scan_merge.h"
#include "instruments/kavros_weld.h"
#include "models/metmod_stats.h"

namespace calcbox {

// The item number is not printed; the digit the user sees is part of the line text. The two must
// be kept equal by hand in the tables below.
std::string submenu_text(const SubMenu& m) {
  std::string s = "\n" + m.title + "\n\n";
  for (const MenuItem& it : m.items) s += it.line + "\n\n";
  s += m.prompt;
  return s;
}

// last is the largest item number, so the items may stand in any order. In an empty table it stays
// 0 and no answer can start a call.
void walk_menu(std::string_view text, const std::vector<MenuItem>& items, bool separator) {
  int last = 0;
  for (const MenuItem& it : items) last = std::max(last, it.number);
  for (;;) {
    rt::out(text);
    // Set anew in each round, so an earlier choice cannot carry over.
    int answer = 0;
    state_variables::io = rt::ask(answer);
    // The end of input leaves the menu as 0 does: every menu above this one
    // then meets the same end and leaves too, so the program ends.
    if (state_variables::io < 0) return;
    // An unreadable answer goes back before the separator is written and before answer is looked
    // at.
    if (state_variables::io > 0) continue;
    if (separator) rt::outln(kSeparator);
    if (answer <= 0) return;
    // With items up to 10, an answer of 11 just shows the menu again. A gap in the numbering does
    // the same, since no item matches in the loop below.
    if (answer > last) continue;
    for (const MenuItem& it : items)
      if (it.number == answer && it.call) {
        // The call runs inside this loop and may itself read input and change state_variables::io.
        // That does no harm to the walk, which tests io only right after its own read. The break
        // means that of two items with one number only the first runs.
        it.call();
        break;
      }
  }
}

// walk_menu keeps only a view of the text; the temporary string lives until the call returns, so
// the view stays valid for the whole walk.
void run_submenu(const SubMenu& m) { walk_menu(submenu_text(m), m.items, true); }

// The entries are bare function names, so each must be callable without arguments. This table sets
// its own prompt in place of the default of SubMenu.
SubMenu elasticity_menu() {
  return {"--+-- ELASTICITY --------- ",
          {{1, " 1 - SINGLE CRYSTAL ", calcul13d},
           {2, " 2 - POLYCRYSTALS AGGREGATE (ISOTROPIC CASE)", calcul13},
           {3, " 3 - POLYCRYSTALS AGGREGATE SINGLE PHASE (TEXTURED)", calcul13b},
           {4, " 4 - POLYCRYSTALS AGGREGATE TWO PHASES (TEXTURED)", calcul13b_twophase},
           {5, " 5 - SLOWNESS SURFACE", calcul13f},
           {6, " 6 - MODULUS DISTRIBUTION (ISOTROPIC)", elasticity_distribution},
           {7, " 7 - ORIENTATION MAP (EBSD) TO MODULUS MAP", calcul25b},
           {8, " 8 - ODF MAP (MTEX) TO MODULUS MAP", odf_velo},
           {9, " 9 - TEMPERATURE DEPENDANCE OF PROPERTIES", velocity_iron},
           {0, " 0 - EXIT", nullptr}},
          " SELECTION : "};
}

SubMenu fe_analysis_menu(const std::string& kolva_direc, const std::string& work_direc) {
  using Tool = void (*)(const std::string&, const std::string&);
  // The outer lambda refers to the parameters and is used only while the table is built. The inner
  // one holds its own copies of both paths, because the returned table outlives this function's
  // references.
  auto with_dirs = [&](Tool f) { return [f, kolva_direc, work_direc] { f(kolva_direc, work_direc); }; };
  // Item 8 takes no folders and is entered directly. No prompt is given, so the default of SubMenu
  // applies.
  return {"--+-- FE ANALYSIS --------- ",
          {{1, " 1 - MAPPING : BICRYSTAL", with_dirs(grain_file_bicrystal)},
           {2, " 2 - MAPPING : TWINNING", with_dirs(grain_file_notwin)},
           {3, " 3 - MAPPING : MISORIENTATION", with_dirs(set_twin_boundary)},
           {4, " 4 - MAPPING : ASPECT RATIO", with_dirs(set_elongatedgrain)},
           {5, " 5 - MAPPING : SECOND PHASE", with_dirs(set_second_phase)},
           {6, " 6 - ABAQUS :  INP CONSTRUCTION ", with_dirs(calcul25)},
           {7, " 7 - ABAQUS :  NODES TIME DISPLACEMENT TO ASCAN", with_dirs(writebinary1)},
           {8, " 8 - ABAQUS :  CUSTOM SCRIPTING", read_in_odb},
           {0, " 0 -  EXIT", nullptr}}};
}

// The captures by value copy kolva_direc into each entry, so the table does not depend on the
// caller's string.
SubMenu statistics_menu(int ope_system, const std::string& kolva_direc) {
  return {"--+--STATISTICS ---- ",
          {{1, " 1 - FREQUENCY COUNT", [=] { metmod::freq_count3(ope_system, kolva_direc); }},
           {2, " 2 - MEAN GRAIN SIZE", [=] { metmod::freq_count2(ope_system, kolva_direc); }},
           {0, " 0 - EXIT", nullptr}}};
}

// Items 6 and 7 are wrapped because their functions are called with an argument, here 0, which a
// bare name could not supply.
SubMenu misc_menu() {
  return {"--+-- MISC --------- ",
          {{1, " 1 -  MERGE STRESS STRAIN CURVE TO ZUPEL SCAN ", dyn_rex_file},
           {2, " 2 -  MERGE ASCAN FILES ", reconstruct_ascan},
           {3, " 3 -  CONVERT SCN TO ASCAN ", kavros::convert_scn_to_ascan},
           {4, " 4 -  MERGE SCN FILE ", kavros::combine_scn},
           {5, " 5 -  BRAVIMETRON ", kavros::bravimetron_process},
           {6, " 6 -  LIBS Calibration Kit ", [] { kavros::libs_kit(0); }},
           {7, " 7 -  LIBS datalogging ", [] { kavros::libs_log(0); }},
           {8, " 8 -  C-scan", kavros::cscan_construction},
           {9, " 9 -  C-scan Averaging Section", kavros::averaging_cscan},
           {10, " 10 -  CONVERT BDF TO ASCII ", kavros::convert_bdf_ascii},
           {0, " 0 -  EXIT", nullptr}}};
}

// To add an item, give it a new number and the same number in its line; walk_menu takes the new
// upper limit from the table.
SubMenu modeling_menu() {
  return {"--+-- MODELING--------- ",
          {{1, " 1 - ALPHA TO BETA TRANSFORMATION IN CP TITANIUM", calcul25c},
           {2, " 2 - ALPHA TO BETA TRANSFORMATION IN TI5553", velti553},
           {3, " 3 - SCATTERING THEORY (STANKE-KINO)", calcul0a},
           {4, " 4 - ATTENUATION SPECTRUM + GRAIN SIZE DISTRIBUTION", calcul11b},
           {5, " 5 - MODIFY HCP ODF", modify_odf},
           {6, " 6 - test", halvorn_normalized},
           {0, " 0 -  EXIT", nullptr}}};
}

// The unnamed parameters are accepted and ignored, as no entry of this table uses them.
void calcul0c2(int, const std::string&) { run_submenu(elasticity_menu()); }

// The table is built anew on each call, so its entries carry the folders passed this time.
void calcul0e(int, const std::string& kolva_direc, const std::string& work_direc) {
  run_submenu(fe_analysis_menu(kolva_direc, work_direc));
}

void calcul0c1(int ope_system, const std::string& kolva_direc) {
  run_submenu(statistics_menu(ope_system, kolva_direc));
}

void calcul0f() { run_submenu(misc_menu()); }

void calcul0g(int, const std::string&) { run_submenu(modeling_menu()); }

}  // namespace calcbox
