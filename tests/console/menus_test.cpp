// The console menus driven by answers on standard input: texts byte for byte,
// unreadable, too high and negative answers, the separator, the end of input,
// and every item returning to its menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "console/calcbox_menu.h"
#include "console/module_select_menu.h"
#include "core/state_variables.h"
#include "example_data/example_elastic.h"
#include "example_data/example_euler.h"
#include "console_test_support.h"

namespace {

using console_test::count;
using console_test::kSep;

using kolva_test::run_fed;

namespace fs = std::filesystem;

// The text ends right after the prompt, with no line break, and the fed answers do not show in the
// captured output. Two displays in a row therefore compare as kMain + kMain, with nothing between
// them.
const std::string kMain =
    "\n"
    "     \x1b[1;37m1\x1b[0m : \x1b[1;36mMATERIALS PROPERTIES\n\n"
    "     \x1b[1;37m2\x1b[0m : \x1b[1;36mTEXTURE\n\n"
    "     \x1b[1;37m3\x1b[0m : \x1b[1;36mELASTICITY\n\n"
    "     \x1b[1;37m4\x1b[0m : \x1b[1;36mFE ANALYSIS\n\n"
    "     \x1b[1;37m5\x1b[0m : \x1b[1;36mSTATISTICS\n\n"
    "     \x1b[1;37m6\x1b[0m : \x1b[1;36mMISCELLANEOUS FUNCTIONS\n\n"
    "     \x1b[1;37m7\x1b[0m : \x1b[1;36mMODELING\n\n"
    "     \x1b[1;37m8\x1b[0m : \x1b[1;36mFraction Measurement\n\n"
    "     \x1b[1;37m0\x1b[0m : \x1b[1;33mEXIT \x1b[0m\n\n"
    "    \x1b[1;37m Selection : \x1b[0m";

const std::string kElasticity =
    "\n--+-- ELASTICITY --------- \n\n"
    " 1 - SINGLE CRYSTAL \n\n"
    " 2 - POLYCRYSTALS AGGREGATE (ISOTROPIC CASE)\n\n"
    " 3 - POLYCRYSTALS AGGREGATE SINGLE PHASE (TEXTURED)\n\n"
    " 4 - POLYCRYSTALS AGGREGATE TWO PHASES (TEXTURED)\n\n"
    " 5 - SLOWNESS SURFACE\n\n"
    " 6 - MODULUS DISTRIBUTION (ISOTROPIC)\n\n"
    " 7 - ORIENTATION MAP (EBSD) TO MODULUS MAP\n\n"
    " 8 - ODF MAP (MTEX) TO MODULUS MAP\n\n"
    " 9 - TEMPERATURE DEPENDANCE OF PROPERTIES\n\n"
    " 0 - EXIT\n\n"
    " SELECTION : ";
const std::string kFe =
    "\n--+-- FE ANALYSIS --------- \n\n"
    " 1 - MAPPING : BICRYSTAL\n\n"
    " 2 - MAPPING : TWINNING\n\n"
    " 3 - MAPPING : MISORIENTATION\n\n"
    " 4 - MAPPING : ASPECT RATIO\n\n"
    " 5 - MAPPING : SECOND PHASE\n\n"
    " 6 - ABAQUS :  INP CONSTRUCTION \n\n"
    " 7 - ABAQUS :  NODES TIME DISPLACEMENT TO ASCAN\n\n"
    " 8 - ABAQUS :  CUSTOM SCRIPTING\n\n"
    " 0 -  EXIT\n\n"
    " Selection : ";
// The highest item is 2, so an answer of 3 already counts as too high in the tests below.
const std::string kStatistics =
    "\n--+--STATISTICS ---- \n\n"
    " 1 - FREQUENCY COUNT\n\n"
    " 2 - MEAN GRAIN SIZE\n\n"
    " 0 - EXIT\n\n"
    " Selection : ";
const std::string kMisc =
    "\n--+-- MISC --------- \n\n"
    " 1 -  MERGE STRESS STRAIN CURVE TO ZUPEL SCAN \n\n"
    " 2 -  MERGE ASCAN FILES \n\n"
    " 3 -  CONVERT SCN TO ASCAN \n\n"
    " 4 -  MERGE SCN FILE \n\n"
    " 5 -  BRAVIMETRON \n\n"
    " 6 -  LIBS Calibration Kit \n\n"
    " 7 -  LIBS datalogging \n\n"
    " 8 -  C-scan\n\n"
    " 9 -  C-scan Averaging Section\n\n"
    " 10 -  CONVERT BDF TO ASCII \n\n"
    " 0 -  EXIT\n\n"
    " Selection : ";
const std::string kModeling =
    "\n--+-- MODELING--------- \n\n"
    " 1 - ALPHA TO BETA TRANSFORMATION IN CP TITANIUM\n\n"
    " 2 - ALPHA TO BETA TRANSFORMATION IN TI5553\n\n"
    " 3 - SCATTERING THEORY (STANKE-KINO)\n\n"
    " 4 - ATTENUATION SPECTRUM + GRAIN SIZE DISTRIBUTION\n\n"
    " 5 - MODIFY HCP ODF\n\n"
    " 6 - test\n\n"
    " 0 -  EXIT\n\n"
    " Selection : ";

// One submenu started directly, without passing through the main menu. The name serves only to
// label a failed check.
struct MenuCase {
  const char* name;
  std::function<void()> run;
  // Points at one of the constants above, which live as long as the program, so copying a case
  // copies no text.
  const std::string* text;
};

// The lambdas fix each menu's arguments, so that functions with different parameter lists fit one
// void() call. The cases follow main menu items 3 to 7.
std::vector<MenuCase> submenus() {
  return {{"ELASTICITY", [] { calcbox::calcul0c2(2, "/k"); }, &kElasticity},
          {"FE ANALYSIS", [] { calcbox::calcul0e(2, "/k", "/w"); }, &kFe},
          {"STATISTICS", [] { calcbox::calcul0c1(2, "/k"); }, &kStatistics},
          {"MISC", [] { calcbox::calcul0f(); }, &kMisc},
          {"MODELING", [] { calcbox::calcul0g(2, "/k"); }, &kModeling}};
}

TEST(ConsoleMenus, TextsAreExactAndZeroLeavesAfterTheSeparator) {
  // The main menu adds nothing after its text on 0, whereas each submenu below closes with kSep.
  EXPECT_EQ(run_fed("0\n", module_select::main_menu), kMain);
  for (const MenuCase& m : submenus()) EXPECT_EQ(run_fed("0\n", m.run), *m.text + kSep) << m.name;
}

// Unreadable and too-high answers show the main menu again without a
// separator; a negative one ends it. "5 7" is one record: it answers 5.
TEST(ConsoleMenus, MainMenuRedisplaysForBadAnswersAndLeavesOnNegative) {
  // The first display and one more after each of 9, abc and 3.5 make four. The -1 ends the menu,
  // so the last 0 is not read; a redisplay there would give a fifth text.
  EXPECT_EQ(run_fed("9\nabc\n3.5\n-1\n0\n", module_select::main_menu), kMain + kMain + kMain + kMain);
  // If the 7 stayed in the input, STATISTICS would take it as its first answer and print one more
  // separator and menu. The first 0 leaves STATISTICS, the second the main menu.
  EXPECT_EQ(run_fed("5 7\n0\n0\n", module_select::main_menu), kMain + kStatistics + kSep + kMain);
}

TEST(ConsoleMenus, SubMenuPrintsTheSeparatorAfterEveryReadableAnswer) {
  // 5 opens STATISTICS; 3 is readable but no item, so separator and menu follow; xyz brings the
  // menu alone; -5 prints the separator and leaves; 0 ends the main menu.
  const std::string out = run_fed("5\n3\nxyz\n-5\n0\n", module_select::main_menu);
  EXPECT_EQ(out, kMain + kStatistics + kSep + kStatistics + kStatistics + kSep + kMain);
  // With the whole text already matched, this shows that the menu texts do not contain the
  // separator themselves.
  EXPECT_EQ(count(out, kSep), 2u);
}

// The end of input leaves every menu as 0 does: nothing loops.
TEST(ConsoleMenus, EndOfInputLeavesEveryMenu) {
  EXPECT_EQ(run_fed("", module_select::main_menu), kMain);
  EXPECT_EQ(run_fed("abc\n", module_select::main_menu), kMain + kMain);
  // Unlike an answer of 0, the end of input leaves a submenu without the separator.
  for (const MenuCase& m : submenus()) EXPECT_EQ(run_fed("", m.run), *m.text) << m.name;
  // 11 is one above the last MISC item. The input then ends in MISC, and the main menu shows
  // itself once more before it ends too.
  EXPECT_EQ(run_fed("6\n11\n", module_select::main_menu), kMain + kMisc + kSep + kMisc + kMain);
}

// The built ELASTICITY items and MATERIALS PROPERTIES run and come back to
// their menu.
TEST(ConsoleMenus, BuiltItemsReturnToTheirMenu) {
  kolva_test::TempTree tree;
  // copy_file throws when the target exists or its folder does not, so the tree must come with
  // user/Vel_sing but without these two files.
  fs::copy_file(fs::path(KOLVA_TREE_DIR) / "user/Vel_sing" / example_data::kEulerFile,
                tree.path() / "user/Vel_sing" / example_data::kEulerFile);
  fs::copy_file(fs::path(KOLVA_TREE_DIR) / "user/Vel_sing" / example_data::kOdfExportFile,
                tree.path() / "user/Vel_sing" / example_data::kOdfExportFile);
  const std::string file = std::string(example_data::kEulerFile) + "\n";
  struct Item {
    std::string input;
    const char* mark;
  };
  // Each input starts at the main menu: 3 opens ELASTICITY, the next number picks the item, and
  // the rest answers that item's questions. The zeros that leave the menus are added in the loop.
  const std::vector<Item> items = {
      {"3\n2\n1\n20\n", "Young's Modulus E (GPa)"},
      {"3\n3\n1\n20\n" + file, "Elastic constants for aggregate"},
      {"3\n4\n1\n20\n" + file + "2\n" + file + "0.5\n", "Elastic constants for aggregate"},
      {"3\n9\n2\n", "The output file is located into ./user/TemperatureDependanceProperties.txt"},
      {"3\n8\n" + std::string(example_data::kOdfExportFile) + "\n1\n20\n", " >> Done. File in /user/Vel_sing: "},
  };
  for (const Item& it : items) {
    const std::string out = run_fed(it.input + "0\n0\n", module_select::main_menu);
    EXPECT_NE(out.find(it.mark), std::string::npos) << it.input;
    // Once on entry and once after the item. An item that asked one question more would swallow a
    // closing 0, and one that asked fewer would leave an answer for the menu to read.
    EXPECT_EQ(count(out, kElasticity), 2u) << it.input;
    EXPECT_TRUE(out.ends_with(kElasticity + kSep + kMain)) << it.input;
  }
  // MATERIALS PROPERTIES runs straight from the main menu, so a single 0 is enough to leave.
  const std::string out = run_fed("1\n1\n20\n0\n", module_select::main_menu);
  EXPECT_NE(out.find("Young's Modulus E (GPa)"), std::string::npos);
  EXPECT_TRUE(out.ends_with(kMain)) << out;
  EXPECT_EQ(count(out, kMain), 2u);
}

// FE ANALYSIS items run their tools and hand back to the menu, also when the
// case choice finds nothing to choose.
TEST(ConsoleMenus, FeItemsReturnToTheirMenu) {
  kolva_test::TempTree tree;
  const std::string out = run_fed("4\n8\n3\n7\n0\n0\n", module_select::main_menu);
  EXPECT_EQ(kolva_test::split_lines(tree.read("Data/SIMUL/FEM/READ_ODB/nodes_displacement.txt")).size(), 2000u);
  EXPECT_EQ(count(out, "No case folder in "), 2u) << out;
  // Once on entry and once after each of the items 8, 3 and 7. The two that find no case folder
  // must not read a further answer, or the next item number would be lost.
  EXPECT_EQ(count(out, kFe), 4u);
  EXPECT_TRUE(out.ends_with(kFe + kSep + kMain)) << out;
}

// The TEXTURE menu gets material 1 at every visit, whatever was left.
TEST(ConsoleMenus, TextureStartsWithMaterialOne) {
  // Any value other than 1 would do: it keeps the check from passing on a value that was already
  // there. After the 0 that leaves TEXTURE, the end of input closes the main menu.
  state_variables::mat = 7;
  (void)run_fed("2\n0\n", module_select::main_menu);
  EXPECT_EQ(state_variables::mat, 1);
}

}  // namespace
