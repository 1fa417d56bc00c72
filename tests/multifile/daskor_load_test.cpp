// Loading of text tables into the multi-file window: the example cooling
// project through the slot loader, the row-reading rules, unreadable files
// and refused headers, and the choices file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/files.h"
#include "example_data/example_data.h"
#include "multifile/files/daskor_load.h"
#include "multifile/daskor_panel_fixture.h"

namespace {

using namespace daskor_test;
namespace ex = example_data;

const fs::path kCooling = fs::path(KOLVA_TREE_DIR) / "examples" / ex::kDilProject / ex::kDilDataset;

class DaskorLoadTest : public DaskorPanelTest {
 protected:
  // Chooses files of a folder as the file dialog leaves them.
  static void choose(const fs::path& folder, const std::vector<std::string>& names) {
    sv::jname(4) = folder.string();
    sv::fname2.fill("Blank");
    for (size_t k = 0; k < names.size(); ++k) sv::fname2(static_cast<long>(k + 1)) = names[k];
    sv::multi_n = static_cast<int>(names.size());
  }
  // Loads the files of the tree's folder "d" holding these contents.
  void load_texts(const std::vector<std::string>& texts) {
    std::vector<std::string> names;
    for (size_t k = 0; k < texts.size(); ++k) {
      names.push_back("t" + std::to_string(k + 1) + ".txt");
      tree.write("d/" + names.back(), texts[k]);
    }
    choose(tree.path() / "d", names);
    ASSERT_TRUE(daskor::load_slots(0)) << texts[0];
  }
  static bool all_nan(const rt::Array3<double>& a) {
    for (size_t k = 0; k < a.size(); ++k)
      if (!std::isnan(a.data()[k])) return false;
    return true;
  }
};

TEST_F(DaskorLoadTest, ExampleCoolingTablesLoadWithTheirNamesCountsAndValues) {
  choose(kCooling, {ex::dil_name(5), ex::dil_name(10), ex::dil_name(20)});
  ASSERT_TRUE(daskor::load_slots(0));
  EXPECT_EQ(message(), "           3  file(s) loaded with success");
  EXPECT_EQ(last_log().substr(0, 14), "            3 ");
  daskor::refresh_panel(0);

  EXPECT_EQ(sv::nc_m3, 3);
  EXPECT_EQ(sv::nline, 120);
  EXPECT_EQ(sv::nlinef(1), 120);
  EXPECT_EQ(sv::nlinef(2), 98);
  EXPECT_EQ(sv::nlinef(3), 100);
  EXPECT_EQ(sv::colname, "Column_1_Time(s)|Column_2_Temp(C)|Column_3_Dil(um)");
  EXPECT_EQ(sv::axislabel, "1-Time(s)|2-Temp(C)|3-Dil(um)");
  EXPECT_EQ(kit::test::items(sv::ip10_m3), (std::vector<std::string>{"1-Time(s)", "2-Temp(C)", "3-Dil(um)"}));
  EXPECT_EQ(kit::test::items(sv::ip5_m3).at(1), "Column_2_Temp(C)");
  EXPECT_EQ(sv::namefileloaded.substr(0, 123),
            "1-BLACK  - cool_005Ks.txt (l:120)|2-RED    - cool_010Ks.txt (l:98)|3-H_BLUE - cool_020Ks.txt "
            "(l:100)|4-H_GREEN- Blank (l:0)");
  EXPECT_NE(sv::namefileloaded.find("|10-L_BLUE- Blank (l:0)"), std::string::npos);
  EXPECT_EQ(kit::test::items(sv::ip2_m3).size(), 10u);

  for (int f = 1; f <= 3; ++f) {
    const ex::DilFile& d = ex::kDilFiles[f - 1];
    for (int j : {1, 2, d.lines / 2, d.lines}) {
      const ex::DilRow r = ex::dil_row(d, j);
      EXPECT_NEAR(sv::fmatrix(j, 1, f), r.time, 1e-3) << f << " " << j;
      EXPECT_NEAR(sv::fmatrix(j, 2, f), r.temp, 1e-2) << f << " " << j;
      EXPECT_NEAR(sv::fmatrix(j, 3, f), r.dil, 1e-4) << f << " " << j;
    }
  }
  // Below a shorter file's last line: zeros; block 1 of the flow table is the data.
  EXPECT_EQ(sv::fmatrix(99, 1, 2), 0.0);
  EXPECT_EQ(sv::fmatrix(120, 3, 3), 0.0);
  for (size_t k = 0; k < sv::fmatrix.size(); ++k)
    ASSERT_EQ(sv::tflow_fmatrix.data()[k], sv::fmatrix.data()[k]);
  EXPECT_TRUE(std::isnan(sv::tflow_fmatrix(1, 1, 1, 2)));
  // flow_fmatrix is left out: the refresh that ends the load draws graph 1
  // on Plot XY, which reads its slice in place.
  const std::pair<const char*, const rt::Array3<double>*> stores[] = {
      {"sfmatrix", &sv::sfmatrix}, {"dfmatrix", &sv::dfmatrix},         {"ifmatrix", &sv::ifmatrix},
      {"hfmatrix", &sv::hfmatrix}, {"nfmatrix", &sv::nfmatrix},         {"ofmatrix", &sv::ofmatrix},
      {"flow_fmatrix1", &sv::flow_fmatrix1}};
  for (const auto& [name, a] : stores) {
    EXPECT_EQ(a->size(), 120u * 3u * 3u) << name;
    EXPECT_TRUE(all_nan(*a)) << name;
  }
  for (size_t k = 0; k < sv::outfmatrix.size(); ++k) ASSERT_EQ(sv::outfmatrix.data()[k], 0.0);

  EXPECT_DOUBLE_EQ(kit::test::value(sv::id_progress), 100.0);
  EXPECT_TRUE(kit::test::active(sv::i_blow1));
  EXPECT_TRUE(kit::test::active(sv::i_exp4_ope_m3));
  EXPECT_EQ(kit::test::selected(sv::id_flow), 1);
}

TEST_F(DaskorLoadTest, RowsFollowTheFreeFormatRules) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::string body;  // after the header line
    std::vector<std::vector<double>> rows;
    const char* log;  // part of the file's log line; "" when none
  };
  const Case cases[] = {
      {"five numbers, the last two ignored", "1 2 3 4 5\n6 7 8\n", {{1, 2, 3}, {6, 7, 8}}, ""},
      {"commas, exponents and words for infinities", "1,2.5E1,3D-1\ninf -1.5 NaN\n",
       {{1, 25, 0.3}, {INFINITY, -1.5, nan}}, ""},
      {"a short row continues on the next line", "1 2\n3 4 5\n6 7 8\n",
       {{1, 2, 3}, {6, 7, 8}, {nan, nan, nan}}, "row 1 continued on the next line; row 3 ended by the end"},
      {"a word ends its row", "1 abc 3\n4 5 6\n", {{1, nan, nan}, {4, 5, 6}}, "row 1 cut by a word"},
      {"two commas and a slash leave NaN", "1,,3\n4 / 6\n7 8 9\n", {{1, nan, 3}, {4, nan, nan}, {7, 8, 9}}, ""},
      {"blank lines are passed over", "1 2 3\n4 5 6\n\n   \n7 8 9\n", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, ""},
  };
  for (const Case& c : cases) {
    load_texts({"a b c\n" + c.body});
    ASSERT_EQ(sv::nline, static_cast<int>(c.rows.size())) << c.what;
    for (size_t j = 0; j < c.rows.size(); ++j)
      for (size_t k = 0; k < 3; ++k) {
        const double want = c.rows[j][k], got = sv::fmatrix(static_cast<long>(j + 1), static_cast<long>(k + 1), 1);
        if (std::isnan(want))
          EXPECT_TRUE(std::isnan(got)) << c.what << " row " << j + 1 << " col " << k + 1;
        else
          EXPECT_EQ(got, want) << c.what << " row " << j + 1 << " col " << k + 1;
      }
    const auto log = status_log();
    bool found = false;
    for (const auto& line : log)
      if (line.find("t1.txt:") != std::string::npos && *c.log && line.find(c.log) != std::string::npos) found = true;
    if (*c.log) {
      EXPECT_TRUE(found) << c.what;
    }
    fs::remove(sv::c_logfile);
  }
}

TEST_F(DaskorLoadTest, HeaderLinesPassOverBlankLines) {
  sv::i_d_line_ignore = 3;
  load_texts({"first\n\nsecond\nx y\n1 2\n3 4\n"});
  EXPECT_EQ(sv::nc_m3, 2);
  EXPECT_EQ(sv::colname, "Column_1_x|Column_2_y");
  EXPECT_EQ(sv::nlinef(1), 2);
  EXPECT_EQ(sv::fmatrix(2, 2, 1), 4.0);
}

TEST_F(DaskorLoadTest, UnreadableOrHeaderlessFilesAreNamedAndNotCounted) {
  tree.write("d/good.txt", "a b\n1 2\n3 4\n");
  tree.write("d/short.txt", "a b\n");
  fs::create_directories(tree.path() / "d/folder.txt");
  sv::i_d_line_ignore = 2;
  tree.write("d/good2.txt", "title\na b\n1 2\n");
  choose(tree.path() / "d", {"good2.txt", "short.txt", "missing.txt", "folder.txt"});
  ASSERT_TRUE(daskor::load_slots(0));
  EXPECT_EQ(message(), "           1  file(s) loaded with success");
  int unread = 0;
  for (const auto& line : status_log())
    if (after_stamp(line).rfind(" ?? ", 0) == 0) ++unread;
  EXPECT_EQ(unread, 3);
  EXPECT_EQ(sv::nlinef(2), 0);
  EXPECT_EQ(sv::fmatrix(1, 1, 2), 0.0);
  EXPECT_EQ(sv::fmatrix(1, 2, 1), 2.0);
  EXPECT_NE(sv::namefileloaded.find("missing.txt (l:0)"), std::string::npos);
}

TEST_F(DaskorLoadTest, AHeaderWithoutNamesLeavesThePreviousLoadWhole) {
  load_texts({"a b\n1 2\n"});
  const std::string names = sv::namefileloaded, cols = sv::colname;
  const double first = sv::fmatrix(1, 1, 1);
  kit::test::clear_dialogs();
  for (const std::string& header : {std::string("\n\n"), std::string(" , / ;\n1 2\n")}) {
    tree.write("d/bad.txt", header);
    choose(tree.path() / "d", {"bad.txt"});
    EXPECT_FALSE(daskor::load_slots(0));
    EXPECT_EQ(sv::nc_m3, 2);
    EXPECT_EQ(sv::colname, cols);
    EXPECT_EQ(sv::namefileloaded, names);
    EXPECT_EQ(sv::fmatrix(1, 1, 1), first);
    EXPECT_EQ(sv::multi_n, 1);
    EXPECT_NE(sv::multfil(1).find("t1.txt"), std::string::npos);
  }
  const auto dialogs = kit::test::dialogs();
  ASSERT_FALSE(dialogs.empty());
}

TEST_F(DaskorLoadTest, DifferentColumnCountsWarnAndTakeTheFewest) {
  load_texts({"a b c d\n1 2 3 4\n", "x y z\n5 6 7\n"});
  EXPECT_EQ(sv::i_errorf, 1);
  EXPECT_EQ(sv::nc_m3, 3);
  EXPECT_EQ(sv::axislabel, "1-x|2-y|3-z");
  EXPECT_EQ(sv::fmatrix(1, 3, 1), 3.0);
  EXPECT_EQ(sv::fmatrix(1, 3, 2), 7.0);
}

TEST_F(DaskorLoadTest, LongNamesAreCutForTheirItems) {
  const std::string longname(120, 'q');
  load_texts({"Displacement " + longname + "\n1 2\n"});
  EXPECT_EQ(sv::axislabel, "1-Displac|2-qqqqqqq");
  EXPECT_EQ(sv::name1c(2, 1).size(), 87u);
  EXPECT_EQ(sv::colname, "Column_1_Displacement|Column_2_" + std::string(87, 'q'));
}

// A folder and name beyond the 255 characters the paths are held in would be
// cut to another file's name (here a file that is exactly that prefix), and
// a name with a line feed cannot go into a figure's script: each is refused,
// named, and the previous load stays.
TEST_F(DaskorLoadTest, NamesThatCannotBeHeldWholeAreRefused) {
  load_texts({"a b\n1 2\n"});
  const std::string folder = (tree.path() / "d").string();
  const std::string prefix(255 - folder.size() - 1, 'p');
  tree.write("d/" + prefix, "x y\n7 8\n");  // the cut path names this file
  tree.write("d/" + prefix + "long.txt", "x y\n5 6\n");
  tree.write("d/nl\nx.txt", "x y\n3 4\n");
  for (const std::string& name : {prefix + "long.txt", std::string("nl\nx.txt")}) {
    SCOPED_TRACE(name.size());
    choose(tree.path() / "d", {name});
    EXPECT_FALSE(daskor::load_slots(0));
    EXPECT_NE(message().find(name.size() > 200 ? "are longer than 255 characters. Nothing was loaded."
                                               : "\"nl\\nx.txt\" holds a line break"),
              std::string::npos)
        << message();
    EXPECT_EQ(sv::fmatrix(1, 1, 1), 1.0);
    EXPECT_NE(sv::multfil(1).find("t1.txt"), std::string::npos);
  }
}

// Counts the status-log lines holding a text.
size_t log_count(const std::string& text) {
  size_t n = 0;
  for (const auto& line : status_log())
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

// A table written with decimal commas loads by the free-format rule (the
// reading stays): one "?? " log line names its first such line and what was
// read; a data line with more numbers than the header names likewise; a
// byte-order mark before the header is no part of the first name.
TEST_F(DaskorLoadTest, DecimalCommasAndExtraNumbersAreSaidOncePerFile) {
  const std::string folder = (tree.path() / "d").string();
  load_texts({"a b c\n0,000 900,00 116,1002\n1,5 2,5 3,5\n"});
  EXPECT_EQ(sv::fmatrix(1, 1, 1), 0.0);
  EXPECT_EQ(sv::fmatrix(1, 2, 1), 0.0);
  EXPECT_EQ(sv::fmatrix(1, 3, 1), 900.0);
  EXPECT_EQ(log_count(" ?? " + folder + "/t1.txt line 2: \"0,000 900,00 116,1002\" is read as 0 | 0 | 900 (a decimal comma?)"),
            1u);
  EXPECT_EQ(log_count("(a decimal comma?)"), 1u);

  load_texts({"\xEF\xBB\xBFx y\n1 2\n3 4 5\n6 7 8 9\n"});
  EXPECT_EQ(sv::colname, "Column_1_x|Column_2_y");
  EXPECT_EQ(sv::fmatrix(2, 2, 1), 4.0);
  EXPECT_EQ(log_count(" ?? " + folder + "/t1.txt line 3: \"3 4 5\" is read as 3 | 4 (more numbers than the header names)"),
            1u);
  EXPECT_EQ(log_count("(more numbers than the header names)"), 1u);
}

// A file with its header and not one number below it (a binary file) is not
// loaded as rows of NaN: alone it is refused with the previous load kept, and
// the message line says so after the refresh instead of "DONE"; beside a
// table it loads without data lines, named.
TEST_F(DaskorLoadTest, AFileWithoutANumberIsRefused) {
  load_texts({"a b\n1 2\n"});
  std::string binary = "\x89PNG\r\n";
  for (int k = 0; k < 4000; ++k) binary += static_cast<char>(k % 97 == 0 ? '\n' : 128 + (k * 37) % 128);
  tree.write("d/picture.png", binary);
  choose(tree.path() / "d", {"picture.png"});
  sv::count_m3 = 1;
  EXPECT_FALSE(daskor::load_slots(0));
  const std::string refused = "?? " + (tree.path() / "d/picture.png").string() + " holds no number: nothing loaded";
  EXPECT_EQ(message(), refused);
  daskor::refresh_panel(0);
  EXPECT_EQ(message(), refused);
  EXPECT_EQ(sv::fmatrix(1, 2, 1), 2.0);
  EXPECT_NE(sv::multfil(1).find("t1.txt"), std::string::npos);

  choose(tree.path() / "d", {"t1.txt", "picture.png"});
  ASSERT_TRUE(daskor::load_slots(0));
  EXPECT_EQ(sv::nlinef(2), 0);
  EXPECT_EQ(sv::fmatrix(1, 1, 2), 0.0);
  EXPECT_EQ(log_count(" " + refused), 2u);
  EXPECT_EQ(log_count(" 1  file(s) loaded with success"), 2u);  // the first load and this one
}

// A row missing a value takes the next line's first number and the rows
// after it shift (the loading rule): said on the message line too, after the
// refresh's request line.
TEST_F(DaskorLoadTest, ShiftedRowsAreSaidOnTheMessageLine) {
  load_texts({"a b c\n1 2\n3 4 5\n6 7 8\n"});
  daskor::refresh_panel(0);
  EXPECT_NE(message().find("t1.txt: row 1 continued on the next line"), std::string::npos) << message();
  EXPECT_EQ(message().rfind("??", 0), 0u) << message();
  load_texts({"a b c\n1 2 3\n"});
  daskor::refresh_panel(0);
  EXPECT_NE(message().find("DONE"), std::string::npos) << message();
}

TEST_F(DaskorLoadTest, NoFileChosenLoadsNothing) {
  choose(tree.path(), {});
  sv::count_m3 = 3;
  EXPECT_FALSE(daskor::load_slots(0));
  EXPECT_EQ(sv::count_m3, 0);
  EXPECT_EQ(message(), " No file found, press load file");
}

TEST_F(DaskorLoadTest, ChoicesFileTurnsAllZeroIntoOnes) {
  sv::id_lisfi.fill(0);
  sv::id_lisfi2.fill(0);
  daskor::save_choices();
  const auto lines = [] {
    std::vector<std::vector<int>> out;
    for (const std::string& line : rt::read_lines("bin/initfilewizard.txt").value_or(std::vector<std::string>{})) {
      std::istringstream in(line);
      std::vector<int> v;
      for (int x = 0; in >> x;) v.push_back(x);
      out.push_back(v);
    }
    return out;
  };
  EXPECT_EQ(lines(), (std::vector<std::vector<int>>{std::vector<int>(6, 1), std::vector<int>(15, 1)}));
  sv::id_lisfi2(1) = 4;
  daskor::save_choices();
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_EQ(lines()[1][0], 4);
  EXPECT_EQ(lines()[1][1], 1);
}

}  // namespace
