// kolva_console run as a user runs it, against what the file system puts in
// its way: a folder chosen where a table is expected, and a file-size limit
// (ulimit -f) under a result table. The console says what is wrong, naming
// it, keeps the old result and goes back to its menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "core/process.h"
#include "example_data/example_euler.h"

namespace {

namespace fs = std::filesystem;

// A folder named like a table, chosen from the list of MISC 8 (C-scan), 5
// (weld scans) or 1 (stress-strain merge), is refused by name; the console
// returns to its menu and ends normally at the end of the answers.
TEST(ConsoleFiles, AFolderChosenAsATableIsRefusedByName) {
  kolva_test::TempTree tree;
  kolva_test::write_work_options(tree);
  const fs::path scan = tree.path() / "scan", weld = tree.path() / "weld";
  fs::create_directories(scan / "d.txt");
  fs::create_directories(weld / "d.txt");
  fs::create_directories(tree.path() / "Data/TRASKEL/run/d_FS.txt");
  tree.write("lib/kolva_settings.txt", "weld_scan_folder = " + weld.string() + "\n");
  const struct {
    const char* item;
    std::string answers, said;
  } cases[] = {
      {"MISC 8", "6\n8\n" + scan.string() + "\n1\n2 2 1 0 x\n0\n0\n",
       "?? " + (scan / "d.txt").string() + " is a folder, not a file: no C-scan written."},
      {"MISC 5", "6\n5\n1\n0\n0\n", "?? " + (weld / "d.txt").string() + " is a folder, not a file."},
      {"MISC 1", "6\n1\nrun\n1\n0\n0\n",
       "?? Data/TRASKEL/run/d_FS.txt is a folder, not a file: nothing is changed."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kolva_test::run_console_program(tree, c.answers), 0) << c.item;
    const std::string out = tree.read("console_out.txt");
    const auto at = out.find(c.said);
    EXPECT_NE(at, std::string::npos) << c.item << "\n" << out;
    EXPECT_NE(out.find("--+-- MISC", at), std::string::npos) << c.item << ": back in the menu\n" << out;
  }
}

// Under a file-size limit a result table that does not fit fails with a
// message and the old table stays: the limit's signal does not end the run.
TEST(ConsoleFiles, AFileSizeLimitFailsTheTableNotTheRun) {
  kolva_test::TempTree tree;
  fs::copy_file(fs::path(KOLVA_TREE_DIR) / "user/Vel_sing" / example_data::kEulerFile,
                tree.path() / "user/Vel_sing" / example_data::kEulerFile);
  kolva_test::write_work_options(tree);
  tree.write("user/TemperatureDependanceProperties.txt", "old table\n");
  const kolva_test::NoDisplay nd;
  const std::string first_job =
      kolva_test::read_fixture(fs::path(KOLVA_SOURCE_DIR) / "examples/console_first_job.txt");
  // 100 blocks of 512 bytes: room for what the console prints, not for the
  // table of 1501 lines.
  EXPECT_EQ(
      kolva_test::run_console_program(tree, first_job, {"/bin/sh", "-c", "ulimit -f 100 && exec \"$0\""}), 0);
  const std::string out = tree.read("console_out.txt");
  EXPECT_NE(
      out.find(
          "?? The table ./user/TemperatureDependanceProperties.txt cannot be written; the old one is kept."),
      std::string::npos)
      << out;
  EXPECT_EQ(tree.read("user/TemperatureDependanceProperties.txt"), "old table\n");
  for (const auto& e : fs::directory_iterator(tree.path() / "user"))
    EXPECT_FALSE(e.path().filename().string().starts_with(".kolva-")) << e.path();
}

}  // namespace
