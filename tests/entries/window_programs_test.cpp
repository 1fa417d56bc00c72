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

// Starts a program in the background and returns its pid.
pid_t start(const fs::path& program, const fs::path& cwd) {
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(126);
    freopen("/dev/null", "r", stdin);
    freopen((cwd / "program_out.txt").c_str(), "w", stdout);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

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
  fs::create_directories(tree.path() / "work");
  tree.write("option.txt", ">> Work directory: \r\n" + (tree.path() / "work").string() +
                               "\r\n>> Platform Windows 1 and Linux 2\r\n2\r\n");
  pid_t pid = start(fs::path(KOLVA_TREE_DIR) / GetParam().exe, tree.path());
  // A failed assertion below returns early: the program must not outlive
  // the test (it would hold ctest's output open).
  struct EndProgram {
    pid_t& pid;
    ~EndProgram() {
      if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
    }
  } end_program{pid};
  unsigned long w = kolva_test::wait_for_window(GetParam().title, 20);
  ASSERT_NE(w, 0u) << "window did not appear";
  ASSERT_TRUE(kolva_test::wait_until_mapped(w, 20)) << "window was not mapped";
  // The first frame may still be on its way: poll the screen until it shows
  // more than the background.
  int colours = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while ((colours = kolva_test::screenshot_colours(tree.path() / "screen.png")) <= 2 &&
         std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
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
