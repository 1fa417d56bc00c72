// IMPORT DATA: a file from outside the work directory filed into the project
// tree and loaded alone; refused paths; a file already in its dataset.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/files.h"
#include "multifile/files/daskor_import.h"
#include "multifile/files/daskor_load.h"
#include "multifile/daskor_panel_fixture.h"

namespace {

using namespace daskor_test;

class DaskorImportTest : public DaskorPanelTest {
 protected:
  void SetUp() override {
    DaskorPanelTest::SetUp();
    sv::das_direc = (tree.path() / "w").string();
    sv::import_data_ind = 0;
    sv::i_wiz_open = 1;
  }
  int import(const fs::path& p) {
    kit::test::answer_file(p.string());
    fs::remove(sv::c_logfile);
    daskor::import_data(0);
    return static_cast<int>(status_log().size());
  }
};

TEST_F(DaskorImportTest, AFileFromOutsideIsFiledUnderItsFoldersAndLoadedAlone) {
  tree.write("outside/my  proj/d s/run 1.txt", "t v\n1 2\n3 4\n5 6\n");
  load_tables(3, 5, 3);
  const int count = sv::count_m3;
  const int lines = import(tree.path() / "outside/my  proj/d s/run 1.txt");
  const fs::path copy = tree.path() / "w/my_proj/d_s/run_1.txt";
  EXPECT_EQ(rt::read_file(copy).value_or(""), "t v\n1 2\n3 4\n5 6\n");
  EXPECT_EQ(sv::import_data_ind, 1);
  EXPECT_EQ(sv::i_wiz_open, 0);
  EXPECT_EQ(sv::count_m3, count + 1);
  EXPECT_EQ(sv::jname(1), "my_proj");
  EXPECT_EQ(sv::jname(3), "d_s");
  EXPECT_EQ(sv::jname(4), sv::das_direc + "/my_proj/d_s");
  EXPECT_EQ(sv::multi_n, 1);
  EXPECT_EQ(sv::nlinef(1), 3);
  EXPECT_EQ(sv::fmatrix(3, 2, 1), 6.0);
  EXPECT_EQ(sv::namefileloaded.substr(0, 43), "1-BLACK  - run_1.txt (l:3)|2-RED    - Blank");
  // The folder line, ten slot lines, the loader's line (UPDATE adds its own).
  const auto log = status_log();
  ASSERT_GE(lines, 12);
  EXPECT_EQ(after_stamp(log[0]), "  " + sv::jname(4));
  EXPECT_EQ(after_stamp(log[1]), " File   1: run_1.txt");
  for (int k = 2; k <= 10; ++k) EXPECT_EQ(log[static_cast<size_t>(k)].substr(log[k].size() - 5), "Blank");
  EXPECT_NE(log[11].find("1  file(s) loaded with success"), std::string::npos);
  EXPECT_NE(kit::test::dialogs().size(), 0u);

  // Importing the copy itself loads it again without truncating it.
  sv::import_data_ind = 0;
  import(copy);
  EXPECT_EQ(rt::read_file(copy).value_or(""), "t v\n1 2\n3 4\n5 6\n");
  EXPECT_EQ(sv::import_data_ind, 1);
  EXPECT_EQ(sv::nlinef(1), 3);
}

TEST_F(DaskorImportTest, RefusedPathsCopyAndLoadNothing) {
  tree.write("a/b/c.txt", "x\n1\n");
  const std::string deep = [] {
    std::string s;
    for (int k = 0; k < 41; ++k) s += "/p";
    return s + "/f.txt";
  }();
  struct Case {
    std::string path;
    bool message;
  };
  for (const Case& c : {Case{"", false}, Case{"b/c.txt", false}, Case{(tree.path() / "a/./b/c.txt").string(), true},
                        Case{(tree.path() / "a/b/../b/c.txt").string(), true}, Case{deep, true},
                        Case{"/x/" + std::string(256, 'n') + "/d/f.txt", true},
                        Case{(tree.path() / "a/b/missing.txt").string(), true}}) {
    kit::test::clear_dialogs();
    sv::i_wiz_open = 1;
    if (c.path.empty())
      kit::test::answer_cancel();
    else
      kit::test::answer_file(c.path);
    daskor::import_data(0);
    EXPECT_EQ(sv::import_data_ind, 0) << c.path;
    EXPECT_EQ(sv::i_wiz_open, 0) << c.path;
    EXPECT_FALSE(fs::exists(tree.path() / "w/a")) << c.path;
    EXPECT_EQ(kit::test::dialogs().size() > 1, c.message) << c.path;
  }
}

}  // namespace
