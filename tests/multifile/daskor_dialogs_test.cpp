// The four- and ten-file selection dialogs and their preview: automatic and
// manual choices, the names handed back, the early exits, the choices file,
// names with blanks and hostile names, and the preview table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "daskor_opening_fixture.h"

namespace {

using namespace daskor_test;
namespace kt = kit::test;

class DaskorDialogsTest : public DaskorOpeningTest {
 protected:
  // Runs a dialog on the folder with `script` as its event loop.
  void run(const fs::path& folder, bool ten, std::function<void()> script) {
    sv::jname(4) = folder.string();
    sv::dum1 = folder.string();
    kt::on_loop(folder.string(), [script](int) { script(); });
    if (ten)
      daskor::contentfile7(sv::jname, sv::fname2, sv::multi_n);
    else
      daskor::contentfile5(sv::jname, sv::fname2, sv::multi_n);
    EXPECT_EQ(kt::pending_scripts(), 0);
  }
  static std::vector<int> items(int lists) {
    std::vector<int> v;
    for (int k = 1; k <= lists; ++k) v.push_back(kt::selected(daskor::iid(k)));
    return v;
  }
};

TEST_F(DaskorDialogsTest, AutomaticChoiceTakesNFilesFromPEveryS) {
  struct Case {
    int files, n, p, s;
    std::vector<int> expected;  // items of the four per-file lists
  };
  // Item k + 1 is the k-th file. The lists are chosen in the order P, S,
  // N, each choice a request of its own: in a folder of 4 files, one file
  // from position 3 is item 4, and then two files every other one (the
  // fifth file missing) change nothing.
  for (const Case& c : {Case{4, 4, 1, 1, {2, 3, 4, 5}}, Case{6, 2, 3, 2, {4, 6, 1, 1}},
                        Case{4, 2, 3, 2, {4, 1, 1, 1}}, Case{4, 0, 1, 1, {1, 1, 1, 1}},
                        Case{6, 3, 4, 1, {5, 6, 7, 1}}}) {
    SCOPED_TRACE(::testing::Message() << c.files << " files, N " << c.n << " P " << c.p << " S " << c.s);
    reset_dialogs();
    sv::id_lisfi2.fill(1);
    const fs::path d = dataset("P" + std::to_string(c.files), "D" + std::to_string(c.n) + std::to_string(c.p),
                               c.files);
    std::vector<int> shown;
    run(d, false, [&] {
      if (c.n == 0) kt::choose(daskor::iid(2), 3);
      kt::choose(sv::i_off_lis, c.p);
      kt::choose(sv::i_spac_lis, c.s);
      kt::choose(sv::i_fil_num, c.n + 1);
      shown = items(4);
    });
    EXPECT_EQ(shown, c.expected);
    int chosen = 0;
    while (chosen < 4 && c.expected[static_cast<size_t>(chosen)] > 1) ++chosen;
    EXPECT_EQ(sv::multi_n, chosen);
    for (int k = 1; k <= chosen; ++k)
      EXPECT_EQ(sv::fname2(k), "f" + std::to_string(c.expected[static_cast<size_t>(k - 1)] - 1) + ".txt");
    EXPECT_EQ(sv::i_wiz_open, 0);
    EXPECT_EQ(dialog_choices(), std::vector<double>(10, 1.0));
  }
}

TEST_F(DaskorDialogsTest, NamesHandedBackStopAtTheFirstBlankSlot) {
  const fs::path d = dataset("P", "D", 3);
  sv::fname2.fill("kept");
  run(d, false, [&] {
    kt::choose(daskor::iid(1), 2);
    kt::choose(daskor::iid(3), 4);
    // The callbacks hand the choices over through the choices file.
    const auto slots = dialog_choices();
    ASSERT_EQ(slots.size(), 10u);
    EXPECT_EQ(std::vector<double>(slots.begin(), slots.begin() + 4), (std::vector<double>{2, 1, 4, 1}));
  });
  EXPECT_EQ(sv::multi_n, 1);
  EXPECT_EQ(sv::fname2(1), "f1.txt");
  EXPECT_EQ(sv::fname2(2), "Blank");
  EXPECT_EQ(sv::fname2(3), "f3.txt");
  EXPECT_EQ(sv::fname2(5), "kept");  // the four-file dialog leaves slots 5 to 10
  // The per-file choices are remembered for the next opening.
  EXPECT_EQ(sv::id_lisfi2(5), 2);
  EXPECT_EQ(sv::id_lisfi2(7), 4);
}

TEST_F(DaskorDialogsTest, TenFileDialogTakesTenAndCountsItemsBeyondItsListAsBlank) {
  const fs::path d = dataset("P", "D", 10);
  run(d, true, [&] {
    kt::choose(sv::i_fil_num, 11);
    EXPECT_EQ(items(10), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  });
  EXPECT_EQ(sv::multi_n, 10);
  EXPECT_EQ(sv::fname2(2), "f10.txt");  // the files in the order of their names
  EXPECT_EQ(sv::fname2(10), "f9.txt");
  EXPECT_FALSE(sv::lis3_m3.allocated());

  // Remembered items 3 and 9 in a folder of 4 files: the second slot's item
  // lies beyond the list and counts as blank.
  reset_dialogs();
  sv::id_lisfi2.fill(1);
  sv::id_lisfi2(5) = 3;
  sv::id_lisfi2(6) = 9;
  const fs::path small = dataset("Q", "D", 4);
  run(small, true, [] {});
  EXPECT_EQ(sv::multi_n, 1);
  EXPECT_EQ(sv::fname2(1), "f2.txt");
  EXPECT_EQ(sv::fname2(2), "Blank");
}

TEST_F(DaskorDialogsTest, EarlyExitsLeaveTheChoiceAndRaiseTheirFlag) {
  const fs::path d = dataset("P", "D", 3);
  struct Case {
    bool ten;
    const char* button;
    int* flag;
  };
  for (const Case& c : {Case{false, "Load more than 4 files", &sv::i_sendmorefile},
                        Case{false, "Choose from another folder", &sv::i_select_other_folder},
                        Case{true, "Choose from another folder", &sv::i_select_other_folder}}) {
    SCOPED_TRACE(c.button);
    sv::fname2.fill("old");
    sv::multi_n = 7;
    sv::i_wiz_open = 1;
    *c.flag = 0;
    run(d, c.ten, [&] {
      kt::choose(sv::i_fil_num, 3);
      EXPECT_TRUE(kt::press_label(c.button));
    });
    EXPECT_EQ(*c.flag, 1);
    EXPECT_EQ(sv::multi_n, 7);
    EXPECT_EQ(sv::fname2(1), "old");
    EXPECT_EQ(sv::i_wiz_open, 1);
    *c.flag = 0;
  }
  // The ten-file dialog has no "Load more than 4 files".
  run(d, true, [] { EXPECT_EQ(kt::find("Load more than 4 files"), 0); });
}

TEST_F(DaskorDialogsTest, BlankNamesAreOfferedARenameThatOverwritesNothing) {
  const fs::path d = dataset("P", "D", 1);
  tree.write("w/P/D/my run.txt", table_text(2));
  tree.write("w/P/D/other one.txt", "keep me\n");
  tree.write("w/P/D/other_one.txt", "already here\n");
  kt::answer_yes_no(1);
  run(d, false, [] {});
  const auto dialogs = kt::dialogs();
  ASSERT_FALSE(dialogs.empty());
  EXPECT_EQ(dialogs.front().kind, "YESNO");
  EXPECT_EQ(dialogs.front().text.rfind("Some file names in the directory containe spaces||", 0), 0u);
  EXPECT_TRUE(fs::exists(d / "my_run.txt"));
  EXPECT_EQ(tree.read("w/P/D/other_one.txt"), "already here\n");
  EXPECT_EQ(tree.read("w/P/D/other one.txt"), "keep me\n");
}

TEST_F(DaskorDialogsTest, HostileFolderNamesListPreviewAndLoad) {
  const fs::path d = dataset("p;$(touch x)", "d'\"", 2);
  run(d, false, [] {
    kt::choose(daskor::iid(1), 2);
    EXPECT_EQ(kt::cell(sv::i_table, 1, 1), "C1:a");
    kt::choose(daskor::iid(2), 3);
  });
  EXPECT_EQ(sv::multi_n, 2);
  sv::jname(4) = d.string();
  ASSERT_TRUE(daskor::load_slots(0));
  EXPECT_EQ(sv::nlinef(2), 5);
  EXPECT_EQ(sv::fmatrix(1, 3, 2), 200.0);
  EXPECT_FALSE(fs::exists(tree.path() / "x"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "x"));
}

TEST_F(DaskorDialogsTest, PreviewShowsNamesOfTheChosenLineAndNumbersBelowIt) {
  const fs::path d = tree.path() / "w/P/D";
  tree.write("w/P/D/a.txt", "run 7\nnote\nTime(s) Temp(C) Dil(um)\n1 2 3\n4 5 6\n7 8 9\n10 11 12\n13 14 15\n");
  // The loaded data's columns are those of an earlier load.
  load_tables(1, 4, 5);
  const int loaded_columns = sv::nc_m3;
  const std::string loaded_name = sv::name1c(1, 1);
  struct Case {
    int line;
    std::string c1;
    double r1;  // first number of row R1
    int data_rows;
  };
  for (const Case& c : {Case{1, "C1:run", 0.0, 0}, Case{3, "C1:Time(s)", 1.0, 5}}) {
    SCOPED_TRACE(c.line);
    reset_dialogs();
    sv::id_lisfi2.fill(1);
    run(d, false, [&] {
      kt::choose(daskor::iid(1), 2);
      kt::choose(sv::i_line_ignore, c.line);
      EXPECT_EQ(kt::text(sv::i_name_table), " Current File : a.txt");
      EXPECT_EQ(sv::fname_tmp(1), d.string() + "/a.txt");
      EXPECT_EQ(kt::cell(sv::i_table, 1, 1), c.c1);
      EXPECT_EQ(kt::cell(sv::i_table, 1, 20), "C20:EMPTY");
      EXPECT_EQ(kt::cell(sv::i_table, 2, 0), "R1");
      EXPECT_EQ(kt::cell(sv::i_table, 20, 0), "R19");
      if (c.line == 3) {
        EXPECT_EQ(kt::cell(sv::i_table, 1, 3), "C3:Dil(um)");
        EXPECT_EQ(kit::gwgtbf(sv::i_table, 2, 1), c.r1);
        EXPECT_EQ(kit::gwgtbf(sv::i_table, 6, 3), 15.0);
        EXPECT_TRUE(is_nan_text(kt::cell(sv::i_table, 7, 1)));  // below the fifth data line
        EXPECT_TRUE(is_nan_text(kt::cell(sv::i_table, 2, 4)));  // beyond the three columns
        const auto a = kt::cell_back(sv::i_table, 2, 3), b = kt::cell_back(sv::i_table, 2, 4);
        EXPECT_NEAR(a.r, sv::rr4, 0.01);
        EXPECT_NEAR(b.r, sv::rr1, 0.01);
        EXPECT_NEAR(kt::cell_back(sv::i_table, 1, 3).r, sv::rr, 0.01);
        EXPECT_EQ(sv::nc_tmp, 3);
      }
    });
  }
  // The preview keeps its own columns: the loaded data's stay.
  EXPECT_EQ(sv::nc_m3, loaded_columns);
  EXPECT_EQ(sv::name1c(1, 1), loaded_name);
}

TEST_F(DaskorDialogsTest, PreviewOfTheBlankItemOrOfAMissingFileCreatesNothing) {
  const fs::path d = dataset("P", "D", 1);
  sv::dum1 = d.string();
  sv::lis3_m3.allocate(3);
  sv::lis3_m3(1) = "";
  sv::lis3_m3(2) = "f1.txt";
  sv::lis3_m3(3) = "gone";
  for (int perm : {0, 1, 4}) {
    sv::i_perm = perm;
    daskor::display_table(0);
    EXPECT_EQ(sv::c_temp_file, "") << perm;  // nothing previewed
  }
  sv::i_perm = 3;
  daskor::display_table(0);
  EXPECT_EQ(sv::nc_tmp, 0);
  EXPECT_FALSE(fs::exists(d / "gone"));
}

}  // namespace
