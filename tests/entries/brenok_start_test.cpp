// Start of the ultrasonic analysis program: the start-up steps under a fixed
// clock (stamp, the day's "rootLog_" status-log name, version and its file,
// working folders), and the program itself started with arguments it
// ignores, ending with status 0 when its window is closed.
#include <gtest/gtest.h>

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

namespace {

namespace fs = std::filesystem;
namespace sv = state_variables;

TEST(BrenokStartUp, StampLogNameVersionAndFoldersUnderAFixedClock) {
  kolva_test::TempTree tree;
  kolva_test::write_work_options(tree);
  fs::remove_all(tree.path() / "bin" / "scratch");
  kolva_test::FixedClock clock({2019, 3, 5, 7, 4, 9});
  sv::version.clear();
  {
    kolva_test::CaptureStdout out;
    module_select::start_up("rootLog", true);
    EXPECT_NE(out.finish().find("2.31.03"), std::string::npos);
  }
  EXPECT_EQ(sv::c_date_log, "05_03_19_07_04_09");
  EXPECT_EQ(sv::c_logfile, "./statuslog/rootLog_05_03_19.txt");
  EXPECT_EQ(sv::version, "2.31.03 ");
  EXPECT_EQ(tree.read("bin/curver.txt"), " 2.31.03 \n");
  EXPECT_TRUE(fs::is_directory(tree.path() / rt::scratch("gnu_scr")));
  EXPECT_TRUE(fs::is_directory(tree.path() / rt::scratch("tmp")));

  // A later start on the same day names the same status log.
  clock.set({2019, 3, 5, 23, 59, 58});
  {
    kolva_test::CaptureStdout out;
    module_select::start_up("rootLog", true);
    out.finish();
  }
  EXPECT_EQ(sv::c_date_log, "05_03_19_23_59_58");
  EXPECT_EQ(sv::c_logfile, "./statuslog/rootLog_05_03_19.txt");
}

using kolva_test::wait_exit;

// Arguments, even ones that look like options or files, change nothing.
TEST(BrenokProgram, IgnoresArgumentsWritesVersionFileAndEndsWithZero) {
  if (!kolva_test::display_available()) GTEST_SKIP() << "no X display (run under xvfb-run)";
  kolva_test::TempTree tree;
  kolva_test::write_work_options(tree);
  fs::remove(tree.path() / "bin" / "curver.txt");
  pid_t pid = kolva_test::start_program(
      {(fs::path(KOLVA_TREE_DIR) / "kolva_brenok").string(), "--help", "-v", "missing_file.txt", "option.txt"},
      tree.path());
  const kolva_test::EndsWithTheTest end_program{pid};
  const unsigned long w = kolva_test::wait_for_window("Analysis of laser ultrasonic data", 20);
  ASSERT_NE(w, 0u) << "window did not appear";
  EXPECT_EQ(tree.read("bin/curver.txt"), " 2.31.03 \n");
  EXPECT_TRUE(kolva_test::close_window(w));
  EXPECT_EQ(wait_exit(pid, 20), 0);
  EXPECT_FALSE(fs::exists(tree.path() / "missing_file.txt"));
  EXPECT_NE(tree.read("option.txt").find("Work directory"), std::string::npos);
}

}  // namespace
