// kolva_console as a user starts it: the README's first job fed from a file
// on a first start without option.txt and without a display, the end of
// input inside a sub-menu, and a live session in a terminal (tmux).
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "core/process.h"
#include "example_data/example_euler.h"
#include "console_test_support.h"

namespace {

using console_test::count;
using console_test::kConsole;

using kolva_test::NoDisplay;

namespace fs = std::filesystem;

void copy_example(const kolva_test::TempTree& tree) {
  fs::copy_file(fs::path(KOLVA_TREE_DIR) / "user/Vel_sing" / example_data::kEulerFile,
                tree.path() / "user/Vel_sing" / example_data::kEulerFile);
}

int run_console(const kolva_test::TempTree& tree, const fs::path& input) {
  rt::RunOptions o;
  o.stdout_file = tree.path() / "console_out.txt";
  o.stderr_to_stdout = true;
  o.stdin_file = input;
  o.cwd = tree.path();
  return rt::run({kConsole.string()}, o);
}

// The work-directory question of a first start without a display takes its
// proposal and reads nothing from standard input: every piped answer reaches
// the menus.
TEST(ConsoleProgram, FirstJobRunsOnAFirstStartWithoutDisplay) {
  kolva_test::TempTree tree;
  copy_example(tree);
  ASSERT_FALSE(fs::exists(tree.path() / "option.txt"));
  const NoDisplay nd;
  EXPECT_EQ(run_console(tree, fs::path(KOLVA_SOURCE_DIR) / "examples/console_first_job.txt"), 0);
  const std::string out = tree.read("console_out.txt");
  EXPECT_TRUE(fs::exists(tree.path() / "option.txt"));
  EXPECT_NE(out.find("Young's Modulus E (GPa)"), std::string::npos) << out;
  EXPECT_NE(out.find("Elastic constants for aggregate"), std::string::npos);
  EXPECT_NE(out.find("The output file is located into ./user/TemperatureDependanceProperties.txt"),
            std::string::npos);
  EXPECT_EQ(kolva_test::split_lines(tree.read("user/TemperatureDependanceProperties.txt")).size(), 1501u);
}

TEST(ConsoleProgram, EndOfInputInASubMenuEndsWithZero) {
  kolva_test::TempTree tree;
  kolva_test::write_work_options(tree);
  tree.write("answers.txt", "4\n");
  EXPECT_EQ(run_console(tree, tree.path() / "answers.txt"), 0);
  const std::string out = tree.read("console_out.txt");
  EXPECT_NE(out.find("--+-- FE ANALYSIS"), std::string::npos);
}

// A live session in a tmux pane on a socket of its own.
class Tmux {
 public:
  explicit Tmux(const fs::path& cwd) : socket_("kolva_test_" + std::to_string(getpid())) {
    // The exit status goes to console_status.txt of the tree (the program's
    // path reaches the shell as an argument, never inside the command).
    ok_ = tmux({"new-session", "-d", "-s", "c", "-x", "160", "-y", "60", "-c", cwd.string(), "sh", "-c",
                "\"$0\"; echo $? > console_status.txt", kConsole.string()}) == 0;
  }
  ~Tmux() { (void)tmux({"kill-server"}); }
  bool ok() const { return ok_; }
  std::string capture(bool escapes) {
    std::vector<std::string> a{"capture-pane", "-p", "-t", "c"};
    if (escapes) a.push_back("-e");
    return out(a);
  }
  std::string display(const std::string& f) { return out({"display-message", "-p", "-t", "c", f}); }
  void keys(const std::string& k) { (void)tmux({"send-keys", "-t", "c", k, "Enter"}); }
  // Polls (up to 30 s) until pred holds for the plain capture.
  template <class P>
  bool wait_for(P pred) {
    for (int i = 0; i < 600; ++i) {
      if (pred(capture(false))) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  int tmux(std::vector<std::string> a) {
    a.insert(a.begin(), {"tmux", "-L", socket_});
    rt::RunOptions o;
    o.stdout_file = "/dev/null";
    o.stdin_file = "/dev/null";
    return rt::run(a, o);
  }
  std::string out(std::vector<std::string> a) {
    a.insert(a.begin(), {"tmux", "-L", socket_});
    return rt::run_capture(a);
  }
  std::string socket_;
  bool ok_ = false;
};

TEST(ConsoleProgram, LiveSessionInATerminal) {
  if (rt::run_capture({"tmux", "-V"}).empty()) GTEST_SKIP() << "tmux is not installed (scripts/setup.sh)";
  kolva_test::TempTree tree;
  kolva_test::write_work_options(tree);
  Tmux t(tree.path());
  ASSERT_TRUE(t.ok());
  ASSERT_TRUE(t.wait_for([](const std::string& s) { return s.find(" Selection :") != std::string::npos; }));

  // Colours of the main menu: cyan labels, yellow EXIT, the prompt in white.
  const std::string coloured = t.capture(true);
  EXPECT_NE(coloured.find("\x1b[36mMATERIALS PROPERTIES"), std::string::npos) << coloured;
  EXPECT_NE(coloured.find("\x1b[33mEXIT"), std::string::npos);
  EXPECT_NE(coloured.find("\x1b[37m Selection :"), std::string::npos);

  // The cursor waits on the prompt line, after the prompt.
  const auto lines = kolva_test::split_lines(t.capture(false));
  std::size_t prompt = 0;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(" Selection :") != std::string::npos) prompt = i;
  EXPECT_EQ(t.display("#{cursor_x} #{cursor_y}"), "17 " + std::to_string(prompt) + "\n");

  // A wrong answer shows the menu again.
  t.keys("abc");
  EXPECT_TRUE(t.wait_for([](const std::string& s) { return count(s, " Selection :") >= 2; }));
  t.keys("3");
  EXPECT_TRUE(t.wait_for([](const std::string& s) { return s.find(" SELECTION :") != std::string::npos; }));
  t.keys("9");
  EXPECT_TRUE(t.wait_for([](const std::string& s) { return s.find(" Selection :") != std::string::npos; }));
  t.keys("2");
  EXPECT_TRUE(t.wait_for([](const std::string& s) { return s.find("The output file is located") != std::string::npos; }));
  t.keys("0");
  t.keys("0");
  std::string status;
  for (int i = 0; i < 600 && !status.ends_with("\n"); ++i) {
    status = tree.read("console_status.txt");
    if (!status.ends_with("\n")) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(status, "0\n");
  EXPECT_EQ(kolva_test::split_lines(tree.read("user/TemperatureDependanceProperties.txt")).size(), 1501u);
}

}  // namespace
