// The two window programs on a real X display (the tests run under
// xvfb-run): each opens its main window, shows something, and ends with
// status 0 when the window is closed.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>

#include "common/running.h"
#include "common/test_tree.h"
#include "common/x11_window.h"
#include "core/process.h"

namespace {

namespace fs = std::filesystem;

using kolva_test::wait_exit;

// A window program and (part of) its main window's title.
struct Program {
  const char* exe;
  const char* title;
  friend void PrintTo(const Program& p, std::ostream* os) { *os << p.exe; }
};

class WindowPrograms : public ::testing::TestWithParam<Program> {};

TEST_P(WindowPrograms, OpenShowAndCloseCleanly) {
  if (!kolva_test::display_available()) GTEST_SKIP() << "no X display (run under xvfb-run)";
  kolva_test::TempTree tree;
  kolva_test::write_work_options(tree);
  pid_t pid = kolva_test::start_program({(fs::path(KOLVA_TREE_DIR) / GetParam().exe).string()}, tree.path());
  const kolva_test::EndsWithTheTest end_program{pid};
  unsigned long w = kolva_test::wait_for_window(GetParam().title, 20);
  ASSERT_NE(w, 0u) << "window did not appear";
  ASSERT_TRUE(kolva_test::wait_until_mapped(w, 20)) << "window was not mapped";
  // The first frame may still be on its way.
  const int colours = kolva_test::colours_once_drawn(tree.path() / "screen.png", 20);
  EXPECT_GT(colours, 2);
  EXPECT_TRUE(kolva_test::close_window(w));
  EXPECT_EQ(wait_exit(pid, 20), 0);
  pid = 0;
}

INSTANTIATE_TEST_SUITE_P(Both, WindowPrograms,
                         ::testing::Values(Program{"kolva_brenok", "Analysis of laser ultrasonic data"},
                                           Program{"kolva_daskor", "Post processing of numerical data"}),
                         [](const testing::TestParamInfo<Program>& info) {
                           return std::string(info.param.exe);
                         });

}  // namespace
