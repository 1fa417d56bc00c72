// The measurement choosers over names a free-format read would cut or take
// for another ("2*x", "a,b", "a b", a leading dash or quote, a tab, "|", 255
// bytes, Greek and CJK): a typed name is the whole typed line, a listed
// choice is the entry's own name, and the file named is that file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/awkward_names.h"
#include "common/console_run.h"
#include "common/test_tree.h"
#include "measurement/zupelbox_binascii.h"
#include "measurement/zupelbox_choosers.h"
#include "measurement/zupelbox_console_choosers.h"
#include "services/editbox_listing.h"

namespace {

namespace fs = std::filesystem;

std::string trace(const std::string& n) {
  return n.size() > 40 ? "the 255-byte name" : editbox::shown_name(n);
}

// The number of the sub-folder `name` in the list of parent's folders (the
// installation's folders are listed too), by name.
std::string folder_number(const fs::path& parent, const std::string& name) {
  std::vector<std::string> folders;
  for (const auto& e : fs::directory_iterator(parent))
    if (e.is_directory()) folders.push_back(e.path().filename().string());
  std::sort(folders.begin(), folders.end());
  return std::to_string(std::find(folders.begin(), folders.end(), name) - folders.begin() + 1);
}

TEST(PickedNames, TypedTableNamesAreTheWholeLine) {
  kolva_test::TempTree tree;
  const std::vector<std::string> names = kolva_test::awkward_names(".txt");
  for (const auto& n : names) tree.write("Zupel/Data/" + n, "1 2\n");
  for (const auto& n : names) {
    SCOPED_TRACE(trace(n));
    zupelbox::FileTable fil;
    fil(1) = "Zupel/Data";
    bool ok = false;
    const std::string out = kolva_test::run_fed(" " + n + "\t\n", [&] { ok = zupelbox::zupelfile1(fil, 0); });
    if (n.size() == 255) {
      // Its result names are longer than the table's 255 characters: said.
      EXPECT_FALSE(ok);
      EXPECT_NE(out.find("is longer than 255 characters; no name was made"), std::string::npos);
      continue;
    }
    ASSERT_TRUE(ok) << out;
    EXPECT_EQ(fil(2), n);
    EXPECT_EQ(fil(3), "./Zupel/Data/" + n);
  }
  // A quoted answer, and a name that does not exist named and asked again.
  zupelbox::FileTable fil;
  fil(1) = "Zupel/Data";
  bool ok = false;
  const std::string out = kolva_test::run_fed("a\n'a b.txt'\n", [&] { ok = zupelbox::zupelfile1(fil, 0); });
  EXPECT_TRUE(ok);
  EXPECT_EQ(fil(2), "a b.txt");
  EXPECT_NE(out.find("?? ./Zupel/Data/a does not exist"), std::string::npos);
}

TEST(PickedNames, AnalysisFilesTypedWithTheirFolderPicked) {
  kolva_test::TempTree tree;
  const std::vector<std::string> names = kolva_test::awkward_names(".txt");
  for (const auto& n : names) tree.write("Zupel/analysis/heat, 1/run 1/" + n, n);
  const std::string heat = folder_number(tree.path() / "Zupel/analysis", "heat, 1") + "\n";
  for (const auto& n : names) {
    SCOPED_TRACE(trace(n));
    zupelbox::FileTable fil;
    rt::Array1<std::string> fil1, fil2;
    int count = 0;
    bool ok = false;
    const std::string out = kolva_test::run_fed(
        heat + "1\n1\n" + n + "\n", [&] { ok = zupelbox::multizupelfile(fil, fil1, fil2, count, 0); });
    ASSERT_TRUE(ok) << out;
    EXPECT_EQ(fil1(1), n);
    EXPECT_EQ(rt::read_file(fil2(1)).value_or("?"), n);
  }
}

TEST(PickedNames, ListedTablesAndSimulatorFilesAreTheEntriesThemselves) {
  kolva_test::TempTree tree;
  std::vector<std::string> tables = kolva_test::awkward_names(".txt"),
                           sims = kolva_test::awkward_names(".d01");
  std::sort(tables.begin(), tables.end());
  std::sort(sims.begin(), sims.end());
  for (const auto& n : tables) tree.write("Zupel/ascan/a b/" + n, n);
  for (const auto& n : sims) tree.write("Zupel/ascan/a b/" + n, n);
  const std::string ab = folder_number(tree.path() / "Zupel/ascan", "a b");
  for (std::size_t k = 0; k < tables.size(); ++k) {
    SCOPED_TRACE(trace(tables[k]));
    zupelbox::FileTable fil;
    rt::Array1<std::string> fil1, fil2, fil3, fil4;
    int n = 0;
    bool ok = false;
    std::string out = kolva_test::run_fed(ab + "\n" + std::to_string(k + 1) + "\n",
                                          [&] { ok = zupelbox::multizupelfile(fil, fil1, fil2, n, 1); });
    ASSERT_TRUE(ok) << out;
    EXPECT_EQ(fil(16), "a b");
    EXPECT_EQ(fil(2), tables[k]);
    EXPECT_EQ(rt::read_file(fil2(1)).value_or("?"), tables[k]);
    EXPECT_NE(out.find(" -> \x1b[1;34m" + editbox::shown_name(tables[k]) + "\x1b[0m"), std::string::npos);
    // A simulator file of that folder: the entries ".d*" and ".t*" (the
    // tables too) listed by name.
    std::vector<std::string> both = tables;
    both.insert(both.end(), sims.begin(), sims.end());
    std::sort(both.begin(), both.end());
    const auto at = std::find(both.begin(), both.end(), sims[k]) - both.begin() + 1;
    out = kolva_test::run_fed(std::to_string(at) + "\n",
                              [&] { ok = zupelbox::loadgleeble1(fil, fil3, fil4, n, 0); });
    ASSERT_TRUE(ok) << out;
    EXPECT_EQ(fil(11), sims[k]);
    EXPECT_EQ(rt::read_file(fil(12)).value_or("?"), sims[k]);
  }
}

TEST(PickedNames, BinaryAscanToolNamesTheChosenScan) {
  kolva_test::TempTree tree;
  const std::string folder = zupelbox::kAsciiFolder;
  std::vector<std::string> scans = kolva_test::awkward_names(".ascan");
  for (const auto& e : fs::directory_iterator(tree.path() / folder))
    if (e.path().extension() == ".ascan") scans.push_back(e.path().filename().string());
  for (const auto& n : scans) tree.write(folder + n, "x");
  tree.write(folder + "a.dt01", "Time(sec) TC1(C)\n0.5 20\n");
  std::sort(scans.begin(), scans.end());
  scans.erase(std::unique(scans.begin(), scans.end()), scans.end());
  for (std::size_t k = 0; k < scans.size(); ++k) {
    SCOPED_TRACE(trace(scans[k]));
    zupelbox::NameList fil{50}, fil1{20}, fil2{20}, fil3{20}, fil4{20};
    double ei = 0, up = 0, ws = 0;
    bool ok = false;
    const std::string out = kolva_test::run_fed(std::to_string(k + 1) + "\n1\n", [&] {
      ok = zupelbox::asciifname(fil, fil1, fil2, fil3, fil4, ei, up, ws, 0);
    });
    ASSERT_TRUE(ok) << out;
    EXPECT_EQ(fil(2), scans[k]);
    EXPECT_EQ(fil(3), folder + scans[k]);
  }
}

}  // namespace
