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

void write_options(const kolva_test::TempTree& tree) {
  fs::create_directories(tree.path() / "work");
  tree.write("option.txt", ">> Work directory: \r\n" + (tree.path() / "work").string() +
                               "\r\n>> Platform Windows 1 and Linux 2\r\n2\r\n");
}

void start_and_log(const std::string& text) {
  module_select::start_up("statuslog", false);
  sv::log_message = text;
  editbox::writelog(0);
}

TEST(DaskorStartUp, StartsOfOneDayShareTheirStatusLogAndTheNextDayOpensANewOne) {
  kolva_test::TempTree tree;
  write_options(tree);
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

pid_t start(const fs::path& program, const fs::path& cwd, const std::vector<std::string>& args) {
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(126);
    if (!freopen("/dev/null", "r", stdin) || !freopen((cwd / "program_out.txt").c_str(), "w", stdout))
      _exit(125);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

using kolva_test::wait_exit;

// Arguments, even ones that look like options or files, change nothing; the
// two scratch folders are made; closing the window ends the program with 0.
TEST(DaskorProgram, IgnoresArgumentsAndEndsWithZeroWhenItsWindowCloses) {
  if (!kolva_test::display_available()) GTEST_SKIP() << "no X display (run under xvfb-run)";
  kolva_test::TempTree tree;
  write_options(tree);
  pid_t pid = start(fs::path(KOLVA_TREE_DIR) / "kolva_daskor", tree.path(), {"--help", "-v", "missing_file.txt"});
  const unsigned long w = kolva_test::wait_for_window("Post processing of numerical data", 20);
  if (w == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    FAIL() << "window did not appear";
  }
  const fs::path own = tree.path() / ("bin/scratch/kolva_daskor-" + std::to_string(pid));
  EXPECT_TRUE(fs::is_directory(own / "gnu_scr"));
  EXPECT_TRUE(fs::is_directory(own / "tmp"));
  EXPECT_TRUE(kolva_test::close_window(w));
  EXPECT_EQ(wait_exit(pid, 20), 0);
  EXPECT_FALSE(fs::exists(own));  // removed at the end
  EXPECT_FALSE(fs::exists(tree.path() / "missing_file.txt"));
}

}  // namespace
