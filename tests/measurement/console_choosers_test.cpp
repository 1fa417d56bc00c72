// Console choosers of the measurement chain fed with answers on standard
// input, end of input included.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "measurement/zupelbox_choosers.h"
#include "measurement/zupelbox_console_choosers.h"

namespace {

namespace fs = std::filesystem;
using zupelbox::FileTable;

// The dialogue asks for the folder in two levels by number, then for the number of files, then for
// each name. Return value and count are separate results: a count of 0 is a success with no files,
// while the end of input returns false and leaves n at -1.
TEST(ConsoleChoosers, AnalysisFolderAndFiles) {
  kolva_test::TempTree tree;
  tree.write("Zupel/analysis/heat/run1/a.txt", "1\n");
  tree.write("Zupel/analysis/heat/run1/b.d01", "1\n");
  // The folder list is in name order and holds the installation's folders too.
  std::vector<std::string> folders;
  for (const auto& e : fs::directory_iterator(tree.path() / "Zupel/analysis"))
    if (e.is_directory()) folders.push_back(e.path().filename().string());
  std::sort(folders.begin(), folders.end());
  // The menu counts from 1, and the place of "heat" depends on the other folders present, so the
  // answer is worked out from the sorted list instead of being fixed.
  const std::string heat =
      std::to_string(std::find(folders.begin(), folders.end(), "heat") - folders.begin() + 1) + "\n";
  // In the first row, after heat and run1, 12 is refused as a count and 1 is accepted. "nope.txt
  // x" and "a.txt extra" are looked up as whole lines and not found; " a.txt " matches once its
  // outer blanks are cut.
  struct Case {
    const char* what;
    std::string input;
    bool ok;
    int n;
    const char* first;
  } cases[] = {
      {"one file after a refused count and a missing name",
       heat + "1\n12\n1\nnope.txt x\na.txt extra\n a.txt \n", true, 1, "a.txt"},
      {"0 changes folder", heat + "1\n0\n", true, 0, ""},
      {"end of input", heat + "1\n", false, -1, ""},
  };
  for (const auto& c : cases) {
    FileTable fil;
    rt::Array1<std::string> fil1, fil2;
    int n = -1;
    bool ok = false;
    const std::string out = kolva_test::run_fed(c.input, [&] { ok = zupelbox::multizupelfile(fil, fil1, fil2, n, 0); });
    EXPECT_EQ(ok, c.ok) << c.what;
    EXPECT_EQ(n, c.n) << c.what;
    if (c.n == 1) {
      EXPECT_EQ(fil(1), "Zupel/analysis/heat/run1");
      EXPECT_EQ(fil1(1), c.first);
      EXPECT_EQ(fil2(1), "./Zupel/analysis/heat/run1/a.txt");
      EXPECT_NE(out.find(">> Wrong format for number of files"), std::string::npos);
      EXPECT_NE(out.find("File not found"), std::string::npos);
      EXPECT_NE(out.find("?? ./Zupel/analysis/heat/run1/a.txt extra does not exist"), std::string::npos);
      EXPECT_NE(out.find("b.d01"), std::string::npos) << "simulator files are listed";
    }
    // With no files the name array is not allocated, so n has to be looked at before fil1 is read.
    if (c.n == 0) {
      EXPECT_FALSE(fil1.allocated());
    }
  }
}

// One table goes through the three choosers, and the order matters: multizupelfile picks the
// folder, and loadgleeble and zupelfile2 then find their files in it. With a last argument of 1
// the folders come from Zupel/ascan instead of Zupel/analysis.
TEST(ConsoleChoosers, AscanTableSimulatorAndInp) {
  kolva_test::TempTree tree;
  tree.write("Zupel/ascan/heat/t.txt", "1\n");
  tree.write("Zupel/ascan/heat/HeatCool.d01", "1\n");
  tree.write("Zupel/ascan/heat/HeatCool.dt01", "1\n");
  tree.write("Zupel/ascan/heat/run.inp", "1\n");
  FileTable fil;
  rt::Array1<std::string> fil1, fil2, fil3, fil4;
  int n = 0;
  bool ok = false;
  (void)kolva_test::run_fed("1\n1\n", [&] { ok = zupelbox::multizupelfile(fil, fil1, fil2, n, 1); });
  ASSERT_TRUE(ok);
  EXPECT_EQ(fil(16), "heat");
  EXPECT_EQ(fil(1), "Zupel/ascan/heat");
  EXPECT_EQ(fil(2), "t.txt");
  EXPECT_EQ(fil(11), "dump.txt");
  EXPECT_EQ(fil2(1), "./Zupel/ascan/heat/t.txt");
  // The simulator list holds HeatCool.d01 only (not the trigger file .dt01).
  const std::string out = kolva_test::run_fed("1\n", [&] { ok = zupelbox::loadgleeble(fil, fil3, fil4, n, 0); });
  // The answer 1 reaches the .d01 file, the only entry of its kind.
  ASSERT_TRUE(ok);
  EXPECT_EQ(fil(11), "HeatCool.d01");
  EXPECT_EQ(fil(12), "./Zupel/ascan/heat/HeatCool.d01");
  EXPECT_EQ(out.find("HeatCool.dt01"), std::string::npos);
  (void)kolva_test::run_fed("nope.inp\nrun.inp\n", [&] { ok = zupelbox::zupelfile2(fil, 0); });
  ASSERT_TRUE(ok);
  EXPECT_EQ(fil(2), "run.inp");
  EXPECT_EQ(fil(3), "./Zupel/ascan/heat/run.inp");
  (void)kolva_test::run_fed("", [&] { ok = zupelbox::multizupelfile(fil, fil1, fil2, n, 1); });
  // The table still holds the earlier choice here, yet the end of input is reported as a failure.
  EXPECT_FALSE(ok);
}

// The header has seven words but the data row only five, and the data row decides: nc is 5, and
// the names f and g are not offered.
TEST(ConsoleChoosers, Columns) {
  kolva_test::TempTree tree;
  tree.write("t.txt", "Time Temp a_very_long_column_name_beyond_twenty d e f g\n1 2 3 4 5\n");
  rt::Array1<std::string> fil2, c;
  fil2.allocate(1);
  fil2(1) = "t.txt";
  int x = 0, y = 0, nc = 0;
  bool ok = false;
  // 9 lies beyond the five columns and abc is no number; both are asked again before 2 and 3 are
  // taken as x and y.
  const std::string out = kolva_test::run_fed("9\nabc\n2\n3\n", [&] { ok = zupelbox::defxy(fil2, c, x, y, nc); });
  ASSERT_TRUE(ok);
  EXPECT_EQ(nc, 5);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 3);
  EXPECT_EQ(c(3), "a_very_long_column_n");
  EXPECT_NE(out.find(" Col \x1b[1m  5\x1b[0m : \x1b[1;36me\x1b[0m\n"), std::string::npos) << out;
  EXPECT_EQ(out.find(" Col \x1b[1m  6"), std::string::npos);
  (void)kolva_test::run_fed("2\n", [&] { ok = zupelbox::defxy(fil2, c, x, y, nc); });
  // x was answered but y was not, and half an answer does not count.
  EXPECT_FALSE(ok) << "end of input";
  // The second argument limits the list: two of the seven names are shown, and no answer is read.
  const std::string shown = kolva_test::run_fed("", [&] { zupelbox::defascancol("t.txt", 2, 0); });
  EXPECT_EQ(shown, "\n>> Head of file\n\n Col \x1b[1m  1\x1b[0m : \x1b[1;36mTime\x1b[0m\n"
                   " Col \x1b[1m  2\x1b[0m : \x1b[1;36mTemp\x1b[0m\n");
  // An unlikely start value shows that column3 sets the column count but does not write nl.
  int nl = -7;
  zupelbox::column3("t.txt", nc, nl);
  EXPECT_EQ(nc, 5);
  EXPECT_EQ(nl, -7);
}

}  // namespace
