// Typed answers: a real that is infinite or not a number is no answer.
#include <gtest/gtest.h>

#include <string>

#include "common/test_tree.h"
#include "core/console.h"

namespace {

TEST(ConsoleAnswer, RealsThatAreNotFiniteAreRefusedAndLeaveTheVariables) {
  struct Case {
    const char* typed;
    const char* said;
  };
  const Case cases[] = {
      {"1e400 2\n", "Infinity"}, {"nan 2\n", "NaN"}, {"3 -inf\n", "-Infinity"}, {"-1e999,4\n", "-Infinity"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    kolva_test::feed_stdin(c.typed);
    double a = 7;
    float b = 8;
    kolva_test::CaptureStdout out;
    EXPECT_EQ(rt::ask(a, b), rt::kNotFiniteAnswer);
    EXPECT_EQ(out.finish(),
              std::string("?? The answer holds ") + c.said + ", not a finite number: it is not taken\n");
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 8);
  }
  // A formatted read refuses them too; finite answers, integers and texts
  // are read as before.
  kolva_test::feed_stdin("   Inf\n1e300 -2.5\n12 word\n");
  double a = 1, b = 0;
  int i = 0;
  std::string w;
  {
    kolva_test::CaptureStdout out;
    EXPECT_GT(rt::askf("(F6.0)", a), 0);
    (void)out.finish();
  }
  EXPECT_EQ(a, 1);
  EXPECT_EQ(rt::ask(a, b), 0);
  EXPECT_EQ(a, 1e300);
  EXPECT_EQ(b, -2.5);
  EXPECT_EQ(rt::ask(i, w), 0);
  EXPECT_EQ(i, 12);
  EXPECT_EQ(w, "word");
}

}  // namespace

namespace {

// A decimal comma typed for one number ("1,5", which free format reads as 1)
// is refused like a word, saying to use a point, and the question comes
// again; a comma between numbers of several, or not between digits, reads.
TEST(ConsoleAnswer, ADecimalCommaForOneNumberIsRefusedAndAskedAgain) {
  kolva_test::feed_stdin("1,5\n  2,25 \n1.5\n");
  double a = 7;
  {
    kolva_test::CaptureStdout out;
    EXPECT_EQ(rt::ask_again("x? ", a), 0);
    EXPECT_EQ(out.finish(),
              "x? ?? The answer 1,5 holds a decimal comma: it is not taken; use a point for decimals (1.5, not "
              "1,5)\nx? ?? The answer 2,25 holds a decimal comma: it is not taken; use a point for decimals "
              "(1.5, not 1,5)\nx? ");
  }
  EXPECT_EQ(a, 1.5);

  // A caller that handles the status itself: the line is said all the same.
  kolva_test::feed_stdin("3,4\n");
  int n = 9;
  {
    kolva_test::CaptureStdout out;
    EXPECT_EQ(rt::ask(n), rt::kDecimalCommaAnswer);
    EXPECT_NE(out.finish().find("use a point for decimals"), std::string::npos);
  }
  EXPECT_EQ(n, 9);

  // Answers fed from a file saved with a byte-order mark read as typed.
  kolva_test::feed_stdin("\xEF\xBB\xBF" "4.5\n");
  EXPECT_EQ(rt::ask(a), 0);
  EXPECT_EQ(a, 4.5);

  kolva_test::feed_stdin("1,5\n2, 3\n");
  double b = 0, c = 0;
  EXPECT_EQ(rt::ask(b, c), 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 5);
  EXPECT_EQ(rt::ask(b), 0);
  EXPECT_EQ(b, 2);
}

}  // namespace
