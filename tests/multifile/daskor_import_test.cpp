// IMPORT DATA: a file from outside the work directory filed into the project
// tree and loaded alone; refused paths; a file already in its dataset;
// tables whose range leaves no room for a grid.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "common/file_limit.h"
#include "common/time_bound.h"
#include "core/files.h"
#include "multifile/daskor_panel_fixture.h"
#include "multifile/files/daskor_import.h"
#include "multifile/files/daskor_load.h"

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
  for (const Case& c :
       {Case{"", false}, Case{"b/c.txt", false}, Case{(tree.path() / "a/./b/c.txt").string(), true},
        Case{(tree.path() / "a/b/../b/c.txt").string(), true}, Case{deep, true},
        Case{"/x/" + std::string(256, 'n') + "/d/f.txt", true},
        Case{(tree.path() / "a/b/missing.txt").string(), true}}) {
    kit::test::clear_dialogs();
    sv::i_wiz_open = 1;
    if (c.path.empty()) kit::test::answer_cancel();
    else kit::test::answer_file(c.path);
    daskor::import_data(0);
    EXPECT_EQ(sv::import_data_ind, 0) << c.path;
    EXPECT_EQ(sv::i_wiz_open, 0) << c.path;
    EXPECT_FALSE(fs::exists(tree.path() / "w/a")) << c.path;
    EXPECT_EQ(kit::test::dialogs().size() > 1, c.message) << c.path;
  }
}

// A second file of the same name is another measurement: replaced only on a
// yes; a link at the copy's name or a dataset folder leading out of the work
// directory is refused and the file it leads to keeps its bytes.
TEST_F(DaskorImportTest, AnotherFileOfTheSameNameIsAskedForAndALinkIsRefused) {
  tree.write("one/p/d/run.txt", "t v\n1 2\n");
  tree.write("two/p/d/run.txt", "t v\n7 8\n9 9\n");
  const fs::path copy = tree.path() / "w/p/d/run.txt";
  import(tree.path() / "one/p/d/run.txt");
  ASSERT_EQ(rt::read_file(copy).value_or(""), "t v\n1 2\n");
  // The same file again: its copy holds the same bytes, it is loaded again
  // without a question.
  kit::test::clear_dialogs();
  sv::import_data_ind = 0;
  import(tree.path() / "one/p/d/run.txt");
  EXPECT_EQ(sv::import_data_ind, 1);
  for (const auto& d : kit::test::dialogs()) EXPECT_NE(d.kind, "YESNO") << d.text;
  for (const int yes : {0, 1}) {
    kit::test::clear_dialogs();
    sv::import_data_ind = 0;
    kit::test::answer_file((tree.path() / "two/p/d/run.txt").string());
    kit::test::answer_yes_no(yes);
    daskor::import_data(0);
    bool asked = false;
    for (const auto& d : kit::test::dialogs())
      asked = asked || (d.kind == "YESNO" && d.text.find(copy.string()) != std::string::npos);
    EXPECT_TRUE(asked) << yes;
    EXPECT_EQ(rt::read_file(copy).value_or(""), yes ? "t v\n7 8\n9 9\n" : "t v\n1 2\n") << yes;
    EXPECT_EQ(sv::import_data_ind, yes) << yes;
  }
  // A disk that fills up part way through the copy: the dataset's file stays
  // whole, no "imported" message, nothing loaded.
  tree.write("big/p/d/run.txt", "t v\n" + std::string(200000, '1') + " 2\n");
  const int child = kolva_test::with_file_size_limit(100000, [&] {
    kit::test::clear_dialogs();
    sv::import_data_ind = 0;
    kit::test::answer_file((tree.path() / "big/p/d/run.txt").string());
    kit::test::answer_yes_no(1);
    daskor::import_data(0);
    for (const auto& d : kit::test::dialogs())
      if (d.kind == "MESSAGE" && d.text.find("has been imported") != std::string::npos) return 2;
    return sv::import_data_ind == 0 &&
                   kit::test::dialogs().back().text.find("cannot be copied") != std::string::npos
               ? 0
               : 1;
  });
  EXPECT_EQ(child, 0);
  EXPECT_EQ(rt::read_file(copy).value_or(""), "t v\n7 8\n9 9\n");
  for (const auto& e : fs::directory_iterator(copy.parent_path()))
    EXPECT_EQ(e.path().filename(), "run.txt");  // no temporary left

  const fs::path victim = tree.write("victim.txt", "precious\n");
  tree.write("three/p/d/link.txt", "t v\n5 5\n");
  fs::create_symlink(victim, tree.path() / "w/p/d/link.txt");
  tree.write("three/q/d/x.txt", "t v\n5 5\n");
  fs::create_directories(tree.path() / "elsewhere");
  fs::create_symlink(tree.path() / "elsewhere", tree.path() / "w/q");
  for (const char* chosen : {"three/p/d/link.txt", "three/q/d/x.txt"}) {
    kit::test::clear_dialogs();
    sv::import_data_ind = 0;
    sv::i_wiz_open = 1;
    import(tree.path() / chosen);
    EXPECT_EQ(sv::import_data_ind, 0) << chosen;
    ASSERT_GE(kit::test::dialogs().size(), 2u) << chosen;
    EXPECT_NE(kit::test::dialogs()[1].text.find("symbolic link"), std::string::npos)
        << chosen << ": " << kit::test::dialogs()[1].text;
  }
  EXPECT_EQ(rt::read_file(victim).value_or(""), "precious\n");
  EXPECT_TRUE(fs::is_symlink(tree.path() / "w/p/d/link.txt"));
  EXPECT_TRUE(fs::is_empty(tree.path() / "elsewhere"));
}

// A three-row table whose column is constant up to rounding (values written
// with 17 digits) or spans more than the largest double: the import draws
// the four graphs in their start style (a grid over the points) and ends,
// under a time bound.
TEST_F(DaskorImportTest, ConstantUpToRoundingOrOverflowingColumnsLoadAndDraw) {
  struct Case {
    const char* what;
    const char* rows;
  } cases[] = {
      {"0.3 to 17 digits", "t v\n0.3 1\n0.30000000000000004 1.0000000000000002\n0.3 1\n"},
      {"1 to 17 digits", "t v\n1 0.3\n1.0000000000000002 0.30000000000000004\n1 0.3\n"},
      {"1e16 to 17 digits", "t v\n1e16 2\n10000000000000004 3\n1e16 4\n"},
      {"1e308 and -1e308", "t v\n1e308 1\n-1e308 2\n1e308 -1e308\n"},
  };
  int k = 0;
  for (const Case& c : cases) {
    const fs::path table = tree.path() / "outside" / ("run" + std::to_string(++k) + ".txt");
    tree.write("outside/" + table.filename().string(), c.rows);
    const kolva_test::Bounded run = kolva_test::within_seconds(20, [&] {
      kit::test::answer_file(table.string());
      daskor::import_data(0);
      if (sv::multi_n != 1 || sv::nlinef(1) != 3) return 2;
      // Graph 1 was drawn, its range finite.
      if (kit::test::redraw_count(sv::imug1) < 1) return 3;
      if (!std::isfinite(sv::xmin_xy(1)) || !std::isfinite(sv::xmax_xy(1)) ||
          !(sv::xmin_xy(1) < sv::xmax_xy(1)))
        return 4;
      return 0;
    });
    EXPECT_TRUE(run.in_time) << c.what << ": the load does not end";
    EXPECT_EQ(run.status, 0) << c.what;
  }
}

}  // namespace
