// Starts the built programs in a fresh installation tree, as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "common/test_tree.h"
#include "core/process.h"

namespace {

namespace fs = std::filesystem;

TEST(ConsoleProgram, PrintsBannerWritesVersionFileAndEndsWithZero) {
  kolva_test::TempTree tree;
  fs::create_directories(tree.path() / "work");
  tree.write("option.txt", ">> Work directory: \r\n" + (tree.path() / "work").string() +
                               "\r\n>> Platform Windows 1 and Linux 2\r\n2\r\n");
  rt::RunOptions o;
  o.stdout_file = "console_out.txt";
  o.stdin_file = "/dev/null";
  o.cwd = tree.path();
  int st = rt::run({(fs::path(KOLVA_TREE_DIR) / "kolva_console").string()}, o);
  EXPECT_EQ(st, 0);
  std::string out = tree.read("console_out.txt");
  EXPECT_EQ(out.rfind("\n       \x1b[1;37mK O L V A\x1b[0m\x1b[1;36m  2.31.03 \x1b[0m\n", 0), 0u) << out;
  EXPECT_EQ(tree.read("bin/curver.txt"), " 2.31.03 \n");
  EXPECT_TRUE(fs::is_directory(tree.path() / "bin/gnu_scr"));
}

}  // namespace
