// The two window programs under valgrind's memcheck, which sees what the
// address sanitizer cannot (FLTK and X are not instrumented): each started
// in a fresh tree, a menu entry used (a message box opened and closed), then
// ended as a person ends it. Any invalid read or write fails the walk.
// scripts/valgrind.sh runs it (KOLVA_VALGRIND=1, under a virtual display);
// elsewhere it is skipped, as a walk under valgrind takes a minute.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "common/running.h"
#include "common/test_tree.h"
#include "common/x11_window.h"

namespace {

namespace fs = std::filesystem;

constexpr double kSlow = 240;  // seconds for any step: valgrind runs the programs 20 to 50 times slower

// valgrind's memcheck over the program, its log in cwd/valgrind.log; any
// invalid access makes it end with 99.
std::vector<std::string> under_valgrind(const fs::path& program, const fs::path& cwd) {
  const fs::path supp = fs::path(KOLVA_SOURCE_DIR) / "tests" / "valgrind" / "display.supp";
  return {"valgrind",
          "--tool=memcheck",
          "--error-exitcode=99",
          "--leak-check=no",
          "--track-origins=no",
          "--log-file=" + (cwd / "valgrind.log").string(),
          "--suppressions=" + supp.string(),
          program.string()};
}

using kolva_test::wait_exit;

// The valgrind log after its heading (the reports with their stacks), for
// the failure message.
std::string errors_of(const fs::path& log) {
  std::ifstream in(log);
  std::string line, out;
  bool past_heading = false;
  int lines = 0;
  while (std::getline(in, line) && lines < 120) {
    if (past_heading) {
      out += line + "\n";
      ++lines;
    }
    if (line.find("Parent PID:") != std::string::npos) past_heading = true;
  }
  return out;
}

// Opens the pull-down menu of the first title of the window's menu bar and
// gives the keys that lead to an entry and choose it. FLTK takes the keys
// that came together in one pass, before it opens the menu a Right or Left
// moves to: after each of those the next menu is awaited.
void through_menu(unsigned long window, const std::vector<std::string>& keys) {
  ASSERT_TRUE(kolva_test::click_window(window, 20, 13)) << "no XTEST (libXtst) on the display";
  unsigned long popup = kolva_test::wait_for_popup(kSlow);
  ASSERT_NE(popup, 0u) << "the menu did not open";
  ASSERT_TRUE(kolva_test::wait_for_keyboard_grab(kSlow)) << "the menu does not take the keys";
  for (const std::string& k : keys) {
    ASSERT_TRUE(kolva_test::press_key(k)) << k;
    if (k == "Right" || k == "Left") {
      ASSERT_TRUE(kolva_test::wait_until_gone(popup, kSlow)) << k;
      popup = kolva_test::wait_for_popup(kSlow, popup);
      ASSERT_NE(popup, 0u) << "no menu after " << k;
    }
  }
  ASSERT_TRUE(kolva_test::wait_until_gone(popup, kSlow)) << "the menu stayed open";
}

// The message box a menu entry shows, closed by its close box.
void close_message() {
  const unsigned long box = kolva_test::wait_for_window("Message", kSlow);
  ASSERT_NE(box, 0u) << "no message box";
  ASSERT_TRUE(kolva_test::wait_until_mapped(box, kSlow));
  ASSERT_TRUE(kolva_test::close_window(box));
  ASSERT_TRUE(kolva_test::wait_until_gone(box, kSlow));
}

struct Walk {
  const char* exe;
  const char* title;
  std::function<void(unsigned long main)> use_and_quit;
  friend void PrintTo(const Walk& w, std::ostream* os) { *os << w.exe; }
};

class ValgrindWalk : public ::testing::TestWithParam<Walk> {};

TEST_P(ValgrindWalk, OpenUseAndQuitWithoutInvalidAccess) {
  const char* on = std::getenv("KOLVA_VALGRIND");
  if (on == nullptr || *on == '\0') GTEST_SKIP() << "run by scripts/valgrind.sh";
  if (!kolva_test::display_available()) GTEST_SKIP() << "no X display (run under xvfb-run)";
  kolva_test::TempTree tree;
  kolva_test::write_work_options(tree);
  pid_t pid = kolva_test::start_program(under_valgrind(fs::path(KOLVA_TREE_DIR) / GetParam().exe, tree.path()),
                                        tree.path());
  const kolva_test::EndsWithTheTest end_program{pid};
  const unsigned long w = kolva_test::wait_for_window(GetParam().title, kSlow);
  ASSERT_NE(w, 0u) << "window did not appear";
  ASSERT_TRUE(kolva_test::wait_until_mapped(w, kSlow));
  // The menu bar takes clicks once the first frame is drawn.
  kolva_test::colours_once_drawn(tree.path() / "screen.png", kSlow);
  GetParam().use_and_quit(w);
  const int status = wait_exit(pid, kSlow);
  pid = 0;
  EXPECT_EQ(status, 0) << "valgrind (99: errors found):\n" << errors_of(tree.path() / "valgrind.log");
}

INSTANTIATE_TEST_SUITE_P(
    Both, ValgrindWalk,
    ::testing::Values(
        // Window, then Files and Help: Open documentation shows where the
        // manual is; then Window > Quit.
        Walk{"kolva_daskor", "Post processing of numerical data",
             [](unsigned long main) {
               through_menu(main, {"Right", "Right", "Down", "Return"});
               close_message();
               through_menu(main, {"Down", "Down", "Return"});
             }},
        // File, then Process and Save: its seventh entry (Attenuation
        // spectrum) without a dataset says so; then the close box (the
        // main window has no Window menu).
        Walk{"kolva_brenok", "Analysis of laser ultrasonic data",
             [](unsigned long main) {
               through_menu(main, {"Right", "Right", "Down", "Down", "Down", "Down", "Down", "Down", "Down",
                                   "Return"});
               close_message();
               EXPECT_TRUE(kolva_test::close_window(main));
             }}),
    [](const testing::TestParamInfo<Walk>& info) { return std::string(info.param.exe); });

}  // namespace
