// Starts the built programs in a fresh installation tree, as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "common/test_tree.h"
#include "core/process.h"
#include "core/scratch.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets (or with nullopt removes) DISPLAY for the programs this test starts,
// and puts the old value back.
class DisplayFor {
 public:
  explicit DisplayFor(std::optional<std::string> value) {
    if (const char* d = std::getenv("DISPLAY")) old_ = d;
    if (value) setenv("DISPLAY", value->c_str(), 1);
    else unsetenv("DISPLAY");
  }
  ~DisplayFor() {
    if (old_) setenv("DISPLAY", old_->c_str(), 1);
    else unsetenv("DISPLAY");
  }

 private:
  std::optional<std::string> old_;
};

TEST(ConsoleProgram, PrintsBannerWritesVersionFileAndEndsWithZero) {
  kolva_test::TempTree tree;
  kolva_test::write_work_options(tree);
  rt::RunOptions o;
  o.stdout_file = "console_out.txt";
  o.stdin_file = "/dev/null";
  o.cwd = tree.path();
  int st = rt::run({(fs::path(KOLVA_TREE_DIR) / "kolva_console").string()}, o);
  EXPECT_EQ(st, 0);
  std::string out = tree.read("console_out.txt");
  EXPECT_EQ(out.rfind("\n       \x1b[1;37mK O L V A\x1b[0m\x1b[1;36m  2.31.03 \x1b[0m\n", 0), 0u) << out;
  EXPECT_EQ(tree.read("bin/curver.txt"), " 2.31.03 \n");
  // Its scratch folder was removed when it ended.
  for (const auto& e : fs::directory_iterator(tree.path() / "bin/scratch"))
    EXPECT_FALSE(e.path().filename().string().starts_with("kolva_console-")) << e.path();
}

// Without a display, or with one that refuses the connection, the window
// programs say so and end with a failure status instead of running blind.
TEST(WindowPrograms, EndWithMessageWhenTheDisplayCannotBeOpened) {
  for (const char* program : {"kolva_brenok", "kolva_daskor"}) {
    for (std::optional<std::string> display :
         {std::optional<std::string>(), std::optional<std::string>(":9731")}) {
      kolva_test::TempTree tree;
      kolva_test::write_work_options(tree);
      const DisplayFor env(display);
      rt::RunOptions o;
      o.stdout_file = "out.txt";
      o.stderr_to_stdout = true;
      o.stdin_file = "/dev/null";
      o.cwd = tree.path();
      const int st = rt::run({(fs::path(KOLVA_TREE_DIR) / program).string()}, o);
      const std::string name = std::string(program) + " DISPLAY=" + display.value_or("(none)");
      EXPECT_EQ(st, 1) << name;
      EXPECT_NE(tree.read("out.txt").find("The display cannot be opened"), std::string::npos) << name;
    }
  }
}

}  // namespace
