#include "core/process.h"

#include <gtest/gtest.h>

#include "common/test_tree.h"

namespace {

TEST(Process, RunsWithArgumentVectorAndReportsStatus) {
  kolva_test::TempTree tree;
  EXPECT_EQ(rt::run({"sh", "-c", "exit 3"}), 3);
  EXPECT_EQ(rt::run({"no-such-program-kolva"}), 127);
  // Arguments reach the program unchanged: no shell sees them.
  const std::string odd = "a b;$(touch pwned)`touch pwned2`'\"";
  rt::RunOptions o;
  o.stdout_file = "out.txt";
  EXPECT_EQ(rt::run({"printf", "%s", odd}, o), 0);
  EXPECT_EQ(tree.read("out.txt"), odd);
  o.append_stdout = true;
  rt::run({"printf", "%s", "+"}, o);
  EXPECT_EQ(tree.read("out.txt"), odd + "+");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned2"));
}

TEST(Process, ShellQuotedNamesStayOneWord) {
  kolva_test::TempTree tree;
  const std::string names[] = {"plain", "with blank", "it's", "$(touch pwned)", "`x`", "a\nb", ""};
  for (const auto& n : names) {
    int st = 0;
    std::string out = rt::run_capture({"sh", "-c", "printf '%s|' " + rt::shell_quote(n)}, &st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(out, n + "|");
  }
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(Process, QuotingHelpersForScripts) {
  EXPECT_EQ(rt::gnuplot_quote("a'b"), "'a''b'");
  EXPECT_EQ(rt::gnuplot_quote("x\ny"), "'x y'");
  EXPECT_EQ(rt::python_quote("a'b\\c\n"), "'a\\'b\\\\c\\x0a'");
}

}  // namespace
