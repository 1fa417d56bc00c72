// Listings of the DASKOR work directory: item texts, names by position,
// empty folders, hostile names and the cut of a long list.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "common/state_reset.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "kit/kit_test_control.h"
#include "multifile/files/daskor_listings.h"

namespace {

namespace sv = state_variables;
namespace fs = std::filesystem;

// Each test builds folders in its own temporary tree, after the global state is reset and
// kolva_direc is pointed at that tree. The listing functions then fill an item text and a names
// array, which the tests compare by position. Position 1 is the blank cancel entry, so the item
// shown as [n] belongs to names(n + 1), and list_choice turns a chosen position into one that is
// valid for that array.
class DaskorListingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kolva_test::reset_state();
    sv::kolva_direc = tree.path().string();
    fs::create_directories(tree.path() / "bin");
  }
  kolva_test::TempTree tree;
};

// The dates of a list text replaced by "D", for comparison.
std::string without_dates(const std::string& text) {
  // Only the exact form matches, so (05-Jan-24_10:11:12) becomes (D); a date written otherwise
  // stays in the text and fails the comparison.
  return std::regex_replace(text, std::regex(R"(\(\d\d-[A-Za-z]{3}-\d\d_\d\d:\d\d:\d\d\))"), "(D)");
}

TEST_F(DaskorListingsTest, FoldersAndFilesGiveNumberedItemsAndNamesByPosition) {
  const fs::path w = tree.path() / "w";
  for (const char* p : {"A", "B", "p;$(touch x)", "d'\""}) fs::create_directories(w / p);
  tree.write("w/file.txt", "x\n");
  std::string text;
  rt::Array1<std::string> names;
  daskor::feed_filname_f1(w, text, names);
  // Capitals sort before small letters, and file.txt is absent because this call lists folders
  // only.
  EXPECT_EQ(without_dates(text),
            "Blank(CANCEL)|[1]-(D)-->A|[2]-(D)-->B|[3]-(D)-->d'\"|[4]-(D)-->p;$(touch x)");
  ASSERT_EQ(names.ubound(1), 5);
  EXPECT_EQ(names(1), "");
  EXPECT_EQ(names(2), "A");
  EXPECT_EQ(names(4), "d'\"");
  EXPECT_EQ(names(5), "p;$(touch x)");  // the whole name, blank and all
  // A shell given the fourth name would run its touch command and leave a file x, either in the
  // tree or in w.
  EXPECT_FALSE(fs::exists(tree.path() / "x"));
  EXPECT_FALSE(fs::exists(w / "x"));

  tree.write("w/A/b.txt", "1\n");
  tree.write("w/A/a.txt", "1\n");
  tree.write("w/A/c.dat", "1\n");
  // text and names still hold the five entries of the previous call, which must be replaced, not
  // added to.
  daskor::feed_filname_f2(w / "A", {"*.txt"}, text, names);
  EXPECT_EQ(without_dates(text), "Blank(CANCEL)|[1]-(D)-->a.txt|[2]-(D)-->b.txt");
  EXPECT_EQ(names(3), "b.txt");
}

TEST_F(DaskorListingsTest, EmptyOrMissingFoldersListNothing) {
  fs::create_directories(tree.path() / "empty");
  for (const fs::path& p : {tree.path() / "empty", tree.path() / "missing"}) {
    std::string text = "old";
    rt::Array1<std::string> names;
    // Four old elements make a leftover size visible.
    names.allocate(4);
    daskor::feed_filname_f1(p, text, names);
    EXPECT_EQ(text, "FOLDER EMPTY, Do not press OK");
    ASSERT_EQ(names.ubound(1), 1);
    EXPECT_EQ(names(1), "");
    EXPECT_EQ(daskor::list_choice(3, names), 1);
  }
}

TEST_F(DaskorListingsTest, LongNamesStayWholeAndLongListsAreCut) {
  const fs::path w = tree.path() / "w";
  const std::string longname(120, 'n');
  fs::create_directories(w / longname);
  for (int k = 0; k < 400; ++k) fs::create_directories(w / ("project_" + std::to_string(1000 + k)));
  std::string text;
  rt::Array1<std::string> names;
  daskor::feed_filname_f1(w, text, names);
  // The blank entry, the long name and 400 projects make 402; n sorts before p, which puts the
  // long name second.
  EXPECT_EQ(names.ubound(1), 402);
  EXPECT_EQ(names(2), longname);  // whole, so that the entry chosen is the one opened
  // 400 items with a 12-character name and a 20-character date already exceed 10000, so the text
  // is cut while names keeps every entry.
  EXPECT_EQ(text.size(), 10000u);
  EXPECT_EQ(daskor::list_choice(0, names), 1);
  EXPECT_EQ(daskor::list_choice(402, names), 402);
  EXPECT_EQ(daskor::list_choice(403, names), 1);
}

TEST_F(DaskorListingsTest, BlankNamesAreRenamedOnYesWithoutOverwriting) {
  const fs::path w = tree.path() / "w";
  fs::create_directories(w / "My data");
  fs::create_directories(w / "plain");
  // Each blank becomes one underscore, so this name maps to a__b.txt, which is already taken.
  tree.write("w/a  b.txt", "mine\n");
  tree.write("w/a__b.txt", "kept\n");
  tree.write("w/c d.txt", "1\n");
  struct Case {
    int answer, ope_system;
    bool renamed;
  };
  // The renaming case must come last, since it uses up the blank names the other two need.
  for (const Case& c : {Case{0, 2, false}, Case{1, 3, false}, Case{1, 2, true}}) {
    kit::use_headless(true);
    kit::test::reset();
    sv::ope_system = c.ope_system;
    kit::test::answer_yes_no(c.answer);
    EXPECT_TRUE(daskor::check_blank_names(w));
    EXPECT_EQ(fs::exists(w / "My_data"), c.renamed);
    EXPECT_EQ(fs::exists(w / "c_d.txt"), c.renamed);
  }
  // The entry already under the new name keeps its content, the other its name.
  EXPECT_EQ(rt::read_file(w / "a__b.txt").value_or(""), "kept\n");
  EXPECT_TRUE(fs::exists(w / "a  b.txt"));
  // Nothing left to ask about.
  EXPECT_FALSE(daskor::check_blank_names(w));
  EXPECT_FALSE(daskor::check_blank_names(tree.path() / "missing"));
  kit::test::reset();
}

}  // namespace
