// The three model menus: their text, the answers that leave, the items
// above the last, and end of input.
#include <gtest/gtest.h>

#include <string>

#include "common/test_tree.h"
#include "models/metmod_menus.h"
#include "models_test_support.h"

namespace {

using models_test::run;

// Feeds the menus whole sessions of typed answers and compares the console text they print. The
// top menu is checked character by character against the two constants here. The submenus are
// entered through it and judged by fragments of their text, a count of refusals and the closing
// screen.
const std::string kDashes = " -----------------------------------------------------\n";
const std::string kTop =
    "\n    \n--+-- Physical Metallurgy Models---------------------\n\n     0 : Exit\n\n     1 : V A P H\n\n"
    "     2 : M A P\n\n     Selection : ";

TEST(ModelMenus, TopMenuTextAndAnswers) {
  EXPECT_EQ(run(metmod::metmodel, "0\n"), kTop + kDashes);
  EXPECT_EQ(run(metmod::metmodel, "-4\n"), kTop + kDashes);
  EXPECT_EQ(run(metmod::metmodel, ""), kTop);  // end of input leaves
  // 3 is a number without an item: dashes, refusal, menu again. The word only brings the menu
  // back, with no dashes, and 0 then leaves.
  EXPECT_EQ(run(metmod::metmodel, "3\nword\n0\n"), kTop + kDashes + " >> Not available\n" + kTop + kTop + kDashes);
}

TEST(ModelMenus, SubMenusReachedAndLeft) {
  const std::string out = run(metmod::metmodel, "1\n15\n1\n0\n2\n19\n0\n0\n");
  EXPECT_NE(out.find("--+-- VAPH ---------------------------------------\n\n     0 : Exit\n\n"
                     "     1 : Frequency count on data \n\n"),
            std::string::npos);
  EXPECT_NE(out.find("     14: Micro 1\n\n     Selection : "), std::string::npos);
  EXPECT_NE(out.find("     11 : Volume Fractions of allotriomorphic ferrite formedduring continuous cooling\n\n"),
            std::string::npos);
  EXPECT_NE(out.find("     15 : Time required to form a given volume fraction of Widmanstätten ferrite or bainite.\n"),
            std::string::npos);
  std::size_t count = 0;
  for (std::size_t p = out.find(">> Not available"); p != std::string::npos; p = out.find(">> Not available", p + 1))
    ++count;
  EXPECT_EQ(count, 3u);  // VAPH 15, VAPH 1, MAP 19
  // The first of the two closing zeros leaves MAP and prints the top menu again; the second leaves
  // that.
  EXPECT_TRUE(out.ends_with(kTop + kDashes));
}

}  // namespace
