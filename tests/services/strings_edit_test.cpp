// The text editors of strings: the escape and delimiter rules, the blank
// handling of each editor, splitting and parsing of data lines, case mapping,
// bracket matching and the comment-skipping line reader.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/format.h"
#include "services/strings.h"

namespace {

// Wrapping each call in a function of the string alone lets editors with different arguments share
// one table; what names the row when a check fails.
struct EditCase {
  const char* what;
  std::function<void(std::string&)> edit;
  std::string in;
  std::string out;
};

TEST(StringsEdit, InPlaceEditorsTable) {
  using namespace strings;
  // Some rows fix the order of work. In delall, taking the inner ab out of aabb joins a new ab,
  // which is removed too, so nothing is left. In removestring a lone occurrence goes, while two or
  // three in a row leave one. In insertstr the length stays as passed: XY at position 3 of abcdef
  // pushes c and d right, and e and f fall off the end.
  const std::vector<EditCase> cases = {
      // replacestring: leading blanks are removed, not replaced.
      {"replace blank by 0", [](std::string& s) { replacestring(s, " ", "0"); }, "  5_12_18_ 9_ 3",
       "5_12_18_09_03"},
      {"replace first char by blank", [](std::string& s) { replacestring(s, "_", " "); }, "_abc", "abc"},
      {"replace dots", [](std::string& s) { replacestring(s, ".", "_"); }, "a.b.c", "a_b_c"},
      {"replace with empty rem1", [](std::string& s) { replacestring(s, "x", ""); }, "axbx", "a b"},
      {"replace: multi-char rem never matches", [](std::string& s) { replacestring(s, "ab", "_"); }, "abab",
       "abab"},
      {"backslashes to slashes", [](std::string& s) { replacestring(s, "\\", "/"); }, "C:\\a\\b", "C:/a/b"},
      // removestring: escape rule.
      {"remove blank keeps one of two", [](std::string& s) { removestring(s, " "); }, "a  b", "a b"},
      {"remove paren", [](std::string& s) { removestring(s, "("); }, "(x)", "x)"},
      {"remove paren inside", [](std::string& s) { removestring(s, "("); }, "f(x)", "fx)"},
      {"doubled paren leaves one", [](std::string& s) { removestring(s, "("); }, "((a", "(a"},
      {"three in a row leave one", [](std::string& s) { removestring(s, ";"); }, "a;;;b", "a;b"},
      {"occurrence at the end", [](std::string& s) { removestring(s, ","); }, "1,2,", "12"},
      {"removebksl", [](std::string& s) { removebksl(s); }, "a/b//c/", "ab/c"},
      {"removebksl keeps backslash", [](std::string& s) { removebksl(s); }, "a\\b/c", "a\\bc"},
      // removestring4 / removestring5: cut at the first window.
      {"cut .txt", [](std::string& s) { removestring4(s, ".txt"); }, "data.txt.txt", "data"},
      {"cut at start", [](std::string& s) { removestring4(s, ".txt"); }, ".txtname", ""},
      {"shorter than window", [](std::string& s) { removestring4(s, ".txt"); }, "ab", "ab"},
      {"no window matches", [](std::string& s) { removestring4(s, ".txt"); }, "abc", "abc"},
      {"leading blanks", [](std::string& s) { removestring4(s, ".txt"); }, "  name.txt", "name"},
      {"cut ascan", [](std::string& s) { removestring5(s, "ascan", 5); }, "xx_ascan.bin", "xx_"},
      {"no ascan", [](std::string& s) { removestring5(s, "ascan", 5); }, "report.bin", "report.bin"},
      {"tag of a run", [](std::string& s) { removestring5(s, "ascan", 5); }, "run_ascan.dat", "run_"},
      // delall / delsubstr.
      {"delall", [](std::string& s) { delall(s, ".txt"); }, "a.txt b.txt", "a b"},
      {"delall joins", [](std::string& s) { delall(s, "ab"); }, "aabb", ""},
      {"delall blank substr", [](std::string& s) { delall(s, "  "); }, "a b", "a b"},
      {"delall empty substr", [](std::string& s) { delall(s, ""); }, "a b", "a b"},
      {"delsubstr", [](std::string& s) { delsubstr(s, ".txt"); }, "a.txt b.txt", "a b.txt"},
      {"delsubstr none", [](std::string& s) { delsubstr(s, "zz"); }, "abc", "abc"},
      // compact / removesp.
      {"compact", [](std::string& s) { compact(s); }, "\ta  \r b", "a b"},
      {"compact keeps high codes", [](std::string& s) { compact(s); }, "a\x7f\xe9  b", "a\x7f\xe9 b"},
      {"compact control only", [](std::string& s) { compact(s); }, "\x01\x02", ""},
      {"removesp", [](std::string& s) { removesp(s); }, " a b\tc\rd ", "abcd"},
      // shiftstr / insertstr work within the length as passed.
      {"shift right", [](std::string& s) { shiftstr(s, 2); }, "abcd", "  ab"},
      {"shift left", [](std::string& s) { shiftstr(s, -1); }, "abcd", "bcd "},
      {"shift by length", [](std::string& s) { shiftstr(s, 4); }, "abcd", "    "},
      {"shift by more left", [](std::string& s) { shiftstr(s, -9); }, "abcd", "    "},
      {"shift by zero", [](std::string& s) { shiftstr(s, 0); }, "abcd", "abcd"},
      {"insert loses the end", [](std::string& s) { insertstr(s, "XY", 3); }, "abcdef", "abXYcd"},
      {"insert trims strins", [](std::string& s) { insertstr(s, "X  ", 1); }, "abc", "Xab"},
  };
  for (const auto& c : cases) {
    // The editors change their argument, so each row works on a copy and the table stays const.
    std::string s = c.in;
    c.edit(s);
    EXPECT_EQ(s, c.out) << c.what;
  }
}

// Each call takes the first field off str and leaves the rest there, so repeated calls walk
// through a line.
TEST(StringsEdit, SplitTakesOneFieldAtATime) {
  // A blank followed by another delimiter counts as one separation with it, and sep reports the
  // comma, not the blank.
  std::string str = "1 ,2", before;
  char sep = '?';
  strings::split(str, " ,", before, sep);
  EXPECT_EQ(before, "1");
  EXPECT_EQ(sep, ',');
  EXPECT_EQ(str, "2");

  // Without a delimiter the whole text is the field and str becomes empty, which tells a calling
  // loop that it has finished.
  str = "x";
  strings::split(str, ",", before, sep);
  EXPECT_EQ(before, "x");
  EXPECT_EQ(str, "");

  // Blank delimiter not followed by another delimiter.
  str = "a  b c";
  strings::split(str, " ", before, sep);
  EXPECT_EQ(before, "a");
  EXPECT_EQ(sep, ' ');
  EXPECT_EQ(str, "b c");

  // A blank str leaves before and sep untouched.
  str = "   ";
  before = "keep";
  sep = '#';
  // Since before keeps its old text here, a caller must test str itself and not take before for a
  // new field.
  strings::split(str, ",", before, sep);
  EXPECT_EQ(before, "keep");
  EXPECT_EQ(sep, '#');

  // The backslash escapes a delimiter and stays in the field.
  str = "a\\,b,c";
  strings::split(str, ",", before);
  EXPECT_EQ(before, "a\\,b");
  EXPECT_EQ(str, "c");
}

struct ParseCase {
  std::string line;
  std::string delims;
  std::vector<std::string> fields;
};

TEST(StringsEdit, ParseCutsLinesIntoFields) {
  // Neighbouring commas enclose an empty field, but a comma at the end adds none, and runs of
  // blanks count as one separator. Tabs separate like blanks and the carriage return is dropped.
  // Slashes follow the removebksl rule: m/s becomes ms, and // leaves one slash.
  const std::vector<ParseCase> cases = {
      {" 1.5   2.0,3", " ,", {"1.5", "2.0", "3"}},
      {"a,,b", ",", {"a", "", "b"}},
      {"a\\,b,c", ",", {"a\\,b", "c"}},
      {"1,2,", ",", {"1", "2"}},
      {",x", ",", {"", "x"}},
      {"1 ,2", " ,", {"1", "2"}},
      {"v m/s //", " ", {"v", "ms", "/"}},
      {"\t7\t8\r", " ", {"7", "8"}},
  };
  for (const auto& c : cases) {
    rt::Array1<std::string> args;
    // Six elements are more than any row fills, so the old text put in them shows whether parse
    // clears the unused ones.
    args.allocate(6);
    for (long k = 1; k <= 6; ++k) args(k) = "old";
    std::string line = c.line;
    int nargs = -1;
    strings::parse(line, c.delims, args, nargs);
    // The caller's line keeps its tabs, slashes and carriage return; at most its trailing blanks
    // may go. Adding 1 turns the index of the last nonblank into a length.
    EXPECT_EQ(line, std::string(c.line.substr(0, c.line.find_last_not_of(' ') + 1))) << c.line;
    // This must stop the test on a mismatch, because the next loop uses nargs to index c.fields.
    ASSERT_EQ(nargs, static_cast<int>(c.fields.size())) << c.line;
    // args counts from 1 and the vector from 0, hence k - 1.
    for (int k = 1; k <= nargs; ++k) EXPECT_EQ(args(k), c.fields[static_cast<std::size_t>(k - 1)]) << c.line;
    for (int k = nargs + 1; k <= 6; ++k) EXPECT_EQ(args(k), "") << c.line;
  }
}

TEST(StringsEdit, ParseBlankLineAndLimits) {
  rt::Array1<std::string> args;
  args.allocate(2);
  args(1) = "x";
  args(2) = "y";
  std::string line = " \t\r ";
  int nargs = 9;
  strings::parse(line, " ", args, nargs);
  EXPECT_EQ(nargs, 0);
  EXPECT_EQ(args(1), "");
  EXPECT_EQ(args(2), "");
  EXPECT_EQ(line, "");  // a line without a field comes back blank

  // More fields than elements: the rest is dropped; long fields are cut.
  line = "abcdef 2 3 4";
  // The last argument limits the length of a field, so abcdef is stored as abc, while the two
  // elements of args limit the count. Neither limit shortens the line itself.
  strings::parse(line, " ", args, nargs, 3);
  EXPECT_EQ(nargs, 2);
  EXPECT_EQ(args(1), "abc");
  EXPECT_EQ(args(2), "2");
  EXPECT_EQ(line, "abcdef 2 3 4");
}

// Text between quotes of either kind keeps its case, and a quote left open protects everything up
// to the end. Trailing blanks are dropped from the result.
TEST(StringsEdit, CaseMappingSkipsQuotedSections) {
  EXPECT_EQ(strings::uppercase("a'b'c"), "A'b'C");
  EXPECT_EQ(strings::lowercase("AB\"CD\"E  "), "ab\"CD\"e");
  EXPECT_EQ(strings::uppercase("x'unclosed y"), "X'unclosed y");
  EXPECT_EQ(strings::lowercase("\xc9T\xc9"), "\xc9t\xc9");  // ASCII letters only
  EXPECT_TRUE(strings::is_digit('7'));
  EXPECT_FALSE(strings::is_digit('a'));
  EXPECT_TRUE(strings::is_letter('z'));
  EXPECT_TRUE(strings::is_letter('Q'));
  EXPECT_FALSE(strings::is_letter('\xe9'));
  EXPECT_FALSE(strings::is_letter('_'));
}

TEST(StringsEdit, MatchFindsPartnersAndReportsFailures) {
  int im = -1;
  // Positions count from 1. From the bracket at 2, the nested pair at 4 and 6 must be passed over
  // before the partner at 8 is reached; starting at 8, the search runs backwards.
  strings::match("f(a(b)c)", 2, im);
  EXPECT_EQ(im, 8);
  strings::match("f(a(b)c)", 8, im);
  EXPECT_EQ(im, 2);
  strings::match("<[x]>", 2, im);
  EXPECT_EQ(im, 4);

  // Failures are reported on the console and not by a status, so a caller can recognise one by
  // presetting im to a value that is no position, as the -1 here.
  kolva_test::CaptureStdout cap;
  im = -1;
  strings::match("f(a(b)c)", 1, im);
  // The only closing bracket belongs to the inner pair, so the outer one remains without a
  // partner.
  strings::match("f(a(b)c", 2, im);
  strings::match("ab)", 3, im);
  strings::match("(", 1, im);
  EXPECT_EQ(cap.finish(),
            " f is not a valid delimiter\n"
            " ( has no matching delimiter\n"
            " ) has no matching delimiter\n"
            " ( has no matching delimiter\n");
  EXPECT_EQ(im, -1);  // untouched on failure
}

TEST(StringsEdit, ReadlineSkipsCommentsAndBlankLines) {
  // Five source lines give just two results. The first call passes over a comment and an empty
  // line, then cuts the third at the exclamation mark and trims both ends to 7 8.
  rt::LinesSource src(std::vector<std::string>{"! note", "", "  7 8 ! tail", "   ! only comment", "last"});
  std::string line = "x";
  int ios = 99;
  strings::readline(src, line, ios);
  EXPECT_EQ(ios, 0);
  EXPECT_EQ(line, "7 8");
  strings::readline(src, line, ios);
  EXPECT_EQ(ios, 0);
  EXPECT_EQ(line, "last");
  // At the end of the source only ios tells the caller to stop, so it must be tested before line
  // is used.
  strings::readline(src, line, ios);
  EXPECT_NE(ios, 0);
}

}  // namespace
