// The engine's own contract where it goes beyond what gfortran shows: the
// compiled-list cache, items that do not match their descriptor, whole
// arrays, declared text lengths, record sources and malformed lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/format.h"

namespace {

TEST(FormatEngine, CachedListsFollowTheirText) {
  // The same text from different buffers, and lists used alternately.
  std::string a = "(I3,'|')";
  std::string b = "(I3,'|')";
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(rt::fmt(a, k), "  " + std::to_string(k) + "|\n");
    EXPECT_EQ(rt::fmt("(F5.1)", 1.5), "  1.5\n");
    EXPECT_EQ(rt::fmt(b, k), "  " + std::to_string(k) + "|\n");
  }
  a[2] = '5';  // same buffer, new text
  EXPECT_EQ(rt::fmt(a, 7), "    7|\n");
  for (int k = 0; k < 600; ++k)  // more lists than the cache holds
    ASSERT_EQ(rt::fmt("(I" + std::to_string(k % 20 + 1) + ")", 1).size(),
              static_cast<std::size_t>(k % 20 + 2));
}

TEST(FormatEngine, ItemsThatDoNotMatchTheirDescriptor) {
  EXPECT_EQ(rt::fmt("(A,A)", 'x', "yz"), "xyz\n");
  EXPECT_EQ(rt::list('a', 'b', 1), " ab           1");
  EXPECT_EQ(rt::fmt("(A,'|',A,'|',A4,'|',A)", 42, 2.5, true, rt::Single{0.1f}),
            "42|2.5000000000000000|   T|0.100000001\n");
  EXPECT_EQ(rt::fmt("(F6.2,E10.3)", 3, -2), "  3.00-0.200E+01\n");
  EXPECT_EQ(rt::fmt("(I4,I4,L2,F4.1)", 2.5, "x", 1, "t"), "**************\n");
  EXPECT_EQ(rt::fmt("(I20)", 9007199254740993LL), "    9007199254740993\n");
}

TEST(FormatEngine, WholeArrays) {
  std::vector<double> v = {1, 2, 3, 4, 5};
  std::vector<rt::Item> items;
  items.emplace_back("v:");
  rt::append_items(items, v);
  EXPECT_EQ(rt::format("(A,(3F5.1))", items), "v:  1.0  2.0  3.0\n  4.0  5.0\n");
  EXPECT_EQ(rt::format("(A,3F5.1)", items),
            "v:  1.0  2.0  3.0\n4.0000000000000000  5.0\n");  // reversion to the start
  EXPECT_EQ(rt::list_record(std::span<const rt::Item>(items).subspan(1, 2)),
            "   1.0000000000000000        2.0000000000000000     ");

  std::vector<int> n(4, -1);
  std::vector<rt::Target> targets;
  rt::append_targets(targets, n);
  rt::LinesSource src("1 2\n3 4 5\n");
  EXPECT_EQ(rt::read_list_items(src, targets), 0);
  EXPECT_EQ(n, (std::vector<int>{1, 2, 3, 4}));
  rt::LinesSource src2("  10  20\n  30\n");
  n.assign(4, -1);
  EXPECT_EQ(rt::read_format(src2, "(2I4)", targets), 0);  // a short record reads as blanks
  EXPECT_EQ(n, (std::vector<int>{10, 20, 30, 0}));
  rt::LinesSource src3("  10  20\n");
  n.assign(4, -1);
  EXPECT_EQ(rt::read_format(src3, "(2I4)", targets), -1);  // no second record
  EXPECT_EQ(n, (std::vector<int>{10, 20, -1, -1}));
}

TEST(FormatEngine, DeclaredTextLengths) {
  std::string name = "old", rest = "old";
  // Free format keeps the first characters, A the last ones of its field.
  EXPECT_EQ(rt::readl_str("'abcdef' xyz", rt::txt(name, 3), rest), 0);
  EXPECT_EQ(name, "abc");
  EXPECT_EQ(rest, "xyz");
  rt::LinesSource src("abcdef   tail text   \n");
  EXPECT_EQ(rt::readf(src, "(A6,A3,A)", rt::txt(name, 3), rt::txt(rest, 0), rest), 0);
  EXPECT_EQ(name, "def");
  EXPECT_EQ(rest, "tail text");  // no limit: the rest of the record, without trailing blanks
  rt::LinesSource src2("abcdefgh\n");
  EXPECT_EQ(rt::readf(src2, "(A)", rt::txt(name, 5)), 0);
  EXPECT_EQ(name, "abcde");  // A without a width takes the variable's length
}

TEST(FormatEngine, RecordSources) {
  rt::LinesSource src("one\r\ntwo\n\nlast");
  std::string r;
  std::vector<std::string> got;
  while (src.next(r)) got.push_back(r);
  EXPECT_EQ(got, (std::vector<std::string>{"one", "two", "", "last"}));

  // Each read takes whole records; end of input is -1 and changes nothing.
  rt::LinesSource s2("1 2 3\n\n4\n");
  int a = 0, b = 0;
  EXPECT_EQ(rt::readl(s2, a), 0);
  EXPECT_EQ(rt::readl(s2, a, b), -1);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(rt::readl(s2, a), -1);
  EXPECT_EQ(a, 4);
  // A line end left in an internal record separates like a blank.
  EXPECT_EQ(rt::readl_str(rt::fmt("(2I4)", 5, 6) + "\r", a, b), 0);
  EXPECT_EQ(a * 10 + b, 56);
}

TEST(FormatEngineDeathTest, MalformedListsStopNamingTheList) {
  EXPECT_DEATH(rt::fmt("(I5", 1), "format list \"\\(I5\": missing '\\)'");
  EXPECT_DEATH(rt::fmt("(I5,Q3)", 1), "unknown edit descriptor");
  EXPECT_DEATH(rt::fmt("('abc)"), "unterminated text");
  EXPECT_DEATH(rt::fmt("I5", 1), "starts with");
  EXPECT_DEATH(rt::fmt("(F8)", 1.0), "'.d'");
}

// Widths beyond what the writers hold stop where the list is compiled, for
// output and input alike, naming the list and the position of the number.
TEST(FormatEngineDeathTest, OversizedWidthsStopWhenCompiled) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto stop = ::testing::ExitedWithCode(2);
  EXPECT_EXIT(rt::fmt("(E40.50E90)", 1.0), stop,
              "format list \"\\(E40.50E90\\)\": exponent digits larger than 9 \\(at character 9\\)");
  double x = 0;
  rt::LinesSource src(std::vector<std::string>{"1"});
  EXPECT_EXIT((void)rt::readf(src, "(E40.50E90)", x), stop, "exponent digits larger than 9");
  EXPECT_EXIT(rt::fmt("(E80.61)", 1.0), stop, "digits larger than 60 \\(at character 6\\)");
  EXPECT_EXIT(rt::fmt("(ES80.61)", 1.0), stop, "digits larger than 60");
  EXPECT_EXIT(rt::fmt("(F400.331)", 1.0), stop, "digits larger than 330");
  EXPECT_EXIT(rt::fmt("(I5.41)", 1), stop, "minimum digits larger than 40");
  EXPECT_EXIT(rt::fmt("(A10001)", "x"), stop, "field width larger than 10000");
  EXPECT_EXIT(rt::fmt("(T10001,A)", "x"), stop, "field width larger than 10000");
  EXPECT_EXIT(rt::fmt("(10001X,A)", "x"), stop, "X count larger than 10000");
}

TEST(FormatEngine, WidestAcceptedFieldsAsGfortran) {
  // gfortran 12 writes these; the longest digit strings the writers hold.
  EXPECT_EQ(rt::fmt("(E80.60)", 1.0e300),
            "              0.100000000000000005250476025520442024870446858110815915491585+301\n");
  EXPECT_EQ(rt::fmt("(ES80.60)", -1.2345e-300),
            "             -1.234499999999999962219257045947606440299086354360219376156860-300\n");
  EXPECT_EQ(rt::fmt("(E75.60E9)", 1.5),
            "  0.150000000000000000000000000000000000000000000000000000000000E+000000001\n");
  EXPECT_EQ(rt::fmt("(D70.58)", 2.0 / 3.0),
            "      0.6666666666666666296592325124947819858789443969726562500000D+00\n");
  EXPECT_EQ(rt::fmt("(F10000.330)", 1.0).size(), 10001u);
}

}  // namespace
