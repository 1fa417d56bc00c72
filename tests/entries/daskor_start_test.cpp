// Start of the multi-file analysis program: the start-up steps under a fixed
// clock (the day's "statuslog_" file shared by the starts of one day, a new
// one the next day, the scratch folders), and the program itself started with
// arguments it ignores, ending with status 0 when its window is closed.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/fixed_clock.h"
#include "common/running.h"
#include "common/test_tree.h"
#include "common/x11_window.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "entries/startup.h"
#include "services/editbox_log.h"

namespace {

namespace fs = std::filesystem;
namespace sv = state_variables;

void start_and_log(const std::string& text) {
  module_select::start_up("statuslog", false);
  sv::log_message = text;
  editbox::writelog(0);
}

TEST(DaskorStartUp, StartsOfOneDayShareTheirStatusLogAndTheNextDayOpensANewOne) {
  kolva_test::TempTree tree;
  kolva_test::write_work_options(tree);
  fs::create_directories(tree.path() / "statuslog");
  kolva_test::FixedClock clock({2026, 12, 15, 9, 5, 7});
  start_and_log("first start");
  EXPECT_EQ(sv::c_date_log, "15_12_26_09_05_07");
  EXPECT_EQ(sv::c_logfile, "./statuslog/statuslog_15_12_26.txt");
  EXPECT_TRUE(fs::is_directory(tree.path() / rt::scratch("gnu_scr")));
  tree.write(rt::scratch("tmp/keep.txt"), "kept\n");

  clock.set({2026, 12, 15, 23, 59, 59});
  start_and_log("second start");
  // The program's own scratch is left as it is.
  EXPECT_EQ(tree.read(rt::scratch("tmp/keep.txt")), "kept\n");
  EXPECT_EQ(sv::c_logfile, "./statuslog/statuslog_15_12_26.txt");
  const auto day = kolva_test::lines_of(tree.path() / "statuslog/statuslog_15_12_26.txt");
  ASSERT_EQ(day.size(), 2u);
  EXPECT_NE(day[0].find(":first start"), std::string::npos);
  EXPECT_NE(day[1].find(":second start"), std::string::npos);

  clock.set({2026, 12, 16, 0, 0, 1});
  start_and_log("next day");
  EXPECT_EQ(sv::c_logfile, "./statuslog/statuslog_16_12_26.txt");
  EXPECT_EQ(kolva_test::lines_of(tree.path() / "statuslog/statuslog_16_12_26.txt").size(), 1u);
  EXPECT_EQ(kolva_test::lines_of(tree.path() / "statuslog/statuslog_15_12_26.txt").size(), 2u);
}

using kolva_test::wait_exit;

// Arguments, even ones that look like options or files, change nothing; the
// two scratch folders are made; closing the window ends the program with 0.
TEST(DaskorProgram, IgnoresArgumentsAndEndsWithZeroWhenItsWindowCloses) {
  if (!kolva_test::display_available()) GTEST_SKIP() << "no X display (run under xvfb-run)";
  kolva_test::TempTree tree;
  kolva_test::write_work_options(tree);
  pid_t pid = kolva_test::start_program(
      {(fs::path(KOLVA_TREE_DIR) / "kolva_daskor").string(), "--help", "-v", "missing_file.txt"}, tree.path());
  const kolva_test::EndsWithTheTest end_program{pid};
  const unsigned long w = kolva_test::wait_for_window("Post processing of numerical data", 20);
  ASSERT_NE(w, 0u) << "window did not appear";
  const fs::path own = tree.path() / ("bin/scratch/kolva_daskor-" + std::to_string(pid));
  EXPECT_TRUE(fs::is_directory(own / "gnu_scr"));
  EXPECT_TRUE(fs::is_directory(own / "tmp"));
  EXPECT_TRUE(kolva_test::close_window(w));
  EXPECT_EQ(wait_exit(pid, 20), 0);
  EXPECT_FALSE(fs::exists(own));  // removed at the end
  EXPECT_FALSE(fs::exists(tree.path() / "missing_file.txt"));
}

}  // namespace
