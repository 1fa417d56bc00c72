// The console pickers: a numbered list of a folder's entries and the number
// typed on standard input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brenok_fixture.h"
#include "core/console.h"
#include "ultrasonic/dialogs/brenok_pickers.h"

namespace {

using namespace brenok_test;

// Runs each picker as a user would. The answer is put on standard input, the picker is called
// under a stdout capture, and its error code, chosen name and printed text come back together in
// one Result. The tests then check the numbering, the filtering by kind of entry and the two ways
// to fail: a bad answer after the prompt, and a folder with nothing to list, which prints nothing.
class Pickers : public ::testing::Test {
 protected:
  struct Result {
    // Starts at a value no test expects, so a 0 or 1 must come from the picker.
    int err = -1;
    std::string name, out;
  };
  using Picker = void (*)(std::string_view, std::string_view, int&, std::string&);
  Result run(Picker p, const std::string& folder, std::string_view answer) {
    kolva_test::feed_stdin(answer);
    Result r;
    // A marker that shows whether a failed pick left the caller's name alone.
    r.name = "unchanged";
    kolva_test::CaptureStdout cap;
    p(folder, tree.path().string(), r.err, r.name);
    r.out = cap.finish();
    return r;
  }
  kolva_test::TempTree tree;
};

TEST_F(Pickers, AnswersTwoZeroFourLetterAndEndOfInput) {
  // Written out of order, so that the sorted listing is really tested.
  for (const char* f : {"c/b.txt", "c/a.txt", "c/c d.txt", "c/x.inp"}) tree.write(f, "1\n");
  const std::string dir = (tree.path() / "c").string();
  const Result two = run(brenok::get_list_file, dir, "2\n");
  EXPECT_EQ(two.err, 0);
  EXPECT_EQ(two.name, "b.txt");
  const auto lines = kolva_test::split_lines(two.out);
  // Three text files, an empty line and the prompt; x.inp is filtered out.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_TRUE(lines[0].starts_with("    1 - ")) << lines[0];
  EXPECT_TRUE(lines[0].ends_with("   ---->   a.txt"));
  EXPECT_EQ(lines[0].size(), 8u + 18u + 11u + 5u);
  EXPECT_TRUE(lines[2].ends_with("---->   c d.txt"));  // a name keeps its blank
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], ">> Select case: ");
  EXPECT_EQ(run(brenok::get_list_file, dir, "3\n").name, "c d.txt");
  // With three entries, 0 and 4 lie just outside the valid range.
  for (const char* bad : {"0\n", "4\n", "x\n", ""}) {
    SCOPED_TRACE(bad);
    const Result r = run(brenok::get_list_file1, dir, bad);
    EXPECT_EQ(r.err, 1);
    EXPECT_EQ(r.name, "unchanged");
    EXPECT_TRUE(r.out.ends_with(">> Select case: "));
  }
  EXPECT_EQ(run(brenok::get_list_file_inp, dir, "1\n").name, "x.inp");
}

TEST_F(Pickers, FoldersKeepTheirSlashAndEmptyOrMissingFoldersGiveNothing) {
  std::filesystem::create_directories(tree.path() / "case" / "run 1");
  std::filesystem::create_directories(tree.path() / "case" / "sub");
  const std::string dir = (tree.path() / "case").string();
  const Result r = run(brenok::get_list_directory, dir, "2\n");
  EXPECT_EQ(r.err, 0);
  EXPECT_EQ(r.name, "sub/");
  EXPECT_EQ(run(brenok::get_list_directory1, dir, "1\n").name, "run 1/");
  // No such entry, a folder that does not exist: err 1 at once, no prompt
  // (and never the listing of another folder).
  for (const std::string& d :
       {(tree.path() / "case" / "sub").string(), (tree.path() / "nowhere").string(), std::string("")}) {
    const Result e = run(brenok::get_list_file, d, "1\n");
    EXPECT_EQ(e.err, 1) << d;
    EXPECT_EQ(e.out, "") << d;
  }
}

}  // namespace
