// Formatted output against gfortran 12: every expected text below was
// written by gfortran for the same format and value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/format.h"

namespace {

// Checks formatted output by comparing whole strings, so every blank, sign and digit position
// counts. A generated table sends one double at a time through rt::fmt, a second table sends lists
// of mixed items through rt::format, and a third sends lists through rt::list_record, which takes
// no format. The tables differ in who supplies the line end: the first test appends it, the second
// has it in the expected text, and the third compares records without one. The tests keep no state
// between them.
constexpr double NAN_ = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Rows come from the included table by position, so the order of these fields must match it. The
// expected text holds the record without its line end.
struct RealCase {
  const char* fmt;
  double v;
  const char* expected;
};

// One double through one descriptor; the table is printed by
// golden/format_write_gen.f90 (see there how to regenerate it).
const RealCase kReal[] = {
#include "format_write_real.inc"
};

TEST(FormatWrite, RealFieldsAsGfortran) {
  int bad = 0;
  for (const auto& c : kReal) {
    std::string got = rt::fmt(c.fmt, c.v);
    std::string want = std::string(c.expected) + "\n";
    if (got != want) {
      // The brackets show leading and trailing blanks, which are often the whole difference. The
      // value itself is streamed with six significant digits, so two close values can look alike
      // here.
      ADD_FAILURE() << c.fmt << " " << c.v << " got [" << got << "] want [" << want << "]";
      // ADD_FAILURE lets the loop go on, so one run shows many bad rows; the loop stops after the
      // 41st, when the count first exceeds 40.
      if (++bad > 40) break;
    }
  }
}

struct Case {
  const char* fmt;
  // May be empty: output then still runs up to the first descriptor that needs a value, so
  // ('x=',I3,' y=',I3) gives "x=".
  std::vector<rt::Item> items;
  // Includes the line ends, because a format ending in '$' must leave the last one off.
  const char* expected;
};

// With values left over, a new record starts at the last top-level group, repeat count included:
// (A,2(I3,'|')) given "r" and 1 to 5 writes "r  1|  2|", then "  3|  4|", then "  5|", without
// using A again. Literals after the last value are still written unless ':' stops them. Aw counts
// bytes: the three UTF-8 bytes of "°C" in A4 get one blank.
TEST(FormatWrite, ListsAsGfortran) {
  // Groups, reversion, positioning, literals, ':' '$' '/' and Aw.
  const Case cases[] = {
    {"(A17,':',A,A)", {"Name", "x", "yz"}, "             Name:xyz\n"},
    {"('./',A,'/'A)", {"user", "file.txt"}, "./user/file.txt\n"},
    {"( 'Error identification' ' echo ', 1I1)", {3}, "Error identification echo 3\n"},
    {"(3F8.4)", {1.0, -2.5, 3.14159265}, "  1.0000 -2.5000  3.1416\n"},
    {"(3F8.4)", {1.0, 2.0, 3.0, 4.0, 5.0}, "  1.0000  2.0000  3.0000\n  4.0000  5.0000\n"},
    {"(2(':',I2.2))", {5, 7}, ":05:07\n"},
    {"(I2.2,2(':',I2.2))", {12, 5, 7}, "12:05:07\n"},
    {"(A,2(I3,'|'))", {"r", 1, 2, 3, 4, 5}, "r  1|  2|\n  3|  4|\n  5|\n"},
    {"(A,(I3,'|'))", {"r", 1, 2, 3}, "r  1|\n  2|\n  3|\n"},
    {"('x=',I3,' y=',I3)", {1}, "x=  1 y=\n"},
    {"('x=',I3,:,' y=',I3)", {1}, "x=  1\n"},
    {"('x=',I3,' y=',I3)", {}, "x=\n"},
    {"(I5,/)", {1}, "    1\n\n"},
    {"(/,I5)", {1}, "\n    1\n"},
    {"(//,'>> T (C) = ',$)", {}, "\n\n>> T (C) = "},
    {"(A,$)", {"prompt: "}, "prompt: "},
    {"(A,5X)", {"a"}, "a\n"},
    {"(A,5X,A)", {"a", "b"}, "a     b\n"},
    {"(T10,A)", {"x"}, "         x\n"},
    {"(A,T3,A)", {"abcdef", "XY"}, "abXYef\n"},
    {"(A,TL2,A)", {"abcdef", "XY"}, "abcdXY\n"},
    {"(A,TR2,A)", {"ab", "XY"}, "ab  XY\n"},
    {"(T18,F15.8)", {1.5}, "                      1.50000000\n"},
    {"(T5,'Conversion',/)", {}, "    Conversion\n\n"},
    {"('T10 = ',F10.5/'T20 =',F10.4)", {1.25, 2.5}, "T10 =    1.25000\nT20 =    2.5000\n"},
    {"(1X,I4,1X,A)", {42, "ok"}, "   42 ok\n"},
    {"(x)", {}, "\n"},
    {"(a3,A8,a)", {"abcdef", "abcdef", ""}, "abc  abcdef\n"},
    {"(A10)", {""}, "          \n"},
    {"(i5, f 8 . 3, e12.4)", {7, 2.5, 0.001}, "    7   2.500  0.1000E-02\n"},
    {"(L3,L1,2L2)", {true, false, true, false}, "  TF T F\n"},
    {"(F10.4)", {rt::Single{0.1f}}, "    0.1000\n"},
    {"(E15.8)", {rt::Single{0.1f}}, " 0.10000000E+00\n"},
    {"(3(F6.2,','))", {1.0, 2.0}, "  1.00,  2.00,\n"},
    {"(2I4)", {1, 2, 3, 4, 5}, "   1   2\n   3   4\n   5\n"},
    {"('a''b',\"c\"\"d\",'e\"f')", {}, "a'bc\"de\"f\n"},
    {"('[',A,']')", {"it's"}, "[it's]\n"},
    {"(5HHello,I3)", {9}, "Hello  9\n"},
    {"(A,I8,16F10.2)", {"row", 12, 0.0, 1.5, 3.0, 4.5, 6.0, 7.5, 9.0, 10.5, 12.0, 13.5, 15.0, 16.5, 18.0, 19.5, 21.0, 22.5}, "row      12      0.00      1.50      3.00      4.50      6.00      7.50      9.00     10.50     12.00     13.50     15.00     16.50     18.00     19.50     21.00     22.50\n"},
    {"(2(I3,2(A,',')),'|')", {1, "a", "b", 2, "c", "d"}, "  1a,b,  2c,d,|\n"},
    {"(I3,2(I3,'-'))", {1, 2, 3, 4, 5, 6}, "  1  2-  3-\n  4-  5-\n  6-\n"},
    {"(I3/)", {1, 2}, "  1\n\n  2\n\n"},
    {"('abc',T2,'X')", {}, "aXc\n"},
    {"(A,T20,A,T10,A)", {"start", "end", "mid"}, "start    mid       end\n"},
    {"(ES12.4,1X,D12.4)", {-0.0, -0.0}, " -0.0000E+00  -0.0000D+00\n"},
    {"(I0,'|',I0)", {-5, 123456}, "-5|123456\n"},
    {"(/)", {}, "\n\n"},
    {"()", {}, "\n"},
    {"(3/)", {}, "\n\n\n\n"},
    {"('a',/)", {}, "a\n\n"},
    {"(I3,:,/)", {1}, "  1\n"},
    {"(A,T10)", {"a"}, "a\n"},
    {"(2(/),A)", {"z"}, "\n\nz\n"},
    {"(A,/,$)", {"z"}, "z\n"},
    {"(I5)", {-2147483647}, "*****\n"},
    {"(I12)", {-2147483647}, " -2147483647\n"},
    {"(2(F6.1,:,','))", {1.0, 2.0}, "   1.0,   2.0\n"},
    {"(2(F6.1,','))", {1.0, 2.0, 3.0}, "   1.0,   2.0,\n   3.0,\n"},
    {"(A4,A4)", {"°C", "ab"}, " °C  ab\n"},
  };
  // Some formats occur in several rows, so the format alone may not identify a failure; the
  // compared texts do.
  for (const auto& c : cases) EXPECT_EQ(rt::format(c.fmt, c.items), c.expected) << c.fmt;
}

TEST(FormatWrite, FreeFormatRecordsAsGfortran) {
  // Float versions are needed because the item's type sets the column: a single is padded to a
  // narrower field than a double.
  constexpr float INFF = std::numeric_limits<float>::infinity();
  constexpr float NANF = std::numeric_limits<float>::quiet_NaN();
  struct ListCase {
    std::vector<rt::Item> items;
    // Trailing blanks belong to the record: a number in fixed form is followed by blanks where an
    // exponent would stand.
    const char* expected;
  };
  // Several values sit at the switch between fixed and exponent form. The literal is rounded
  // first: 0.099999999999999999 becomes the double 0.1 and stays fixed, while 0.09999999999999999
  // remains below it and prints as 9.9999999999999992E-002.
  const ListCase cases[] = {
    {{1}, "           1"},
    {{1, 2}, "           1           2"},
    {{-123456789, 2147483647}, "  -123456789  2147483647"},
    {{1.0}, "   1.0000000000000000     "},
    {{1.0, 2.0}, "   1.0000000000000000        2.0000000000000000     "},
    {{0.1, 0.01, 1e16, 1e17, 123456.789}, "  0.10000000000000001        1.0000000000000000E-002   10000000000000000.        1.0000000000000000E+017   123456.78900000000     "},
    {{0.0, -0.0, -1.5}, "   0.0000000000000000       -0.0000000000000000       -1.5000000000000000     "},
    {{1e-300, 1e300, -2.5e-100}, "   1.0000000000000000E-300   1.0000000000000001E+300  -2.5000000000000000E-100"},
    {{"abc", "def"}, " abcdef"},
    {{"abc", 1, "def"}, " abc           1 def"},
    {{1, "abc", 2.5, "x"}, "           1 abc   2.5000000000000000      x"},
    {{1.0f, 2.5f, 0.1f, 1e-3f, 1e10f, 3.4e38f}, "   1.00000000       2.50000000      0.100000001       1.00000005E-03   1.00000000E+10   3.39999995E+38"},
    {{"a", 1.0f}, " a   1.00000000    "},
    {{true, false, 1, "x", true}, " T F           1 x T"},
    {{"x", true}, " x T"},
    {{1.0, "x", 1.0}, "   1.0000000000000000      x   1.0000000000000000     "},
    {{NAN_, INF, -INF}, "                       NaN                  Infinity                 -Infinity"},
    {{INFF, NANF, -INFF}, "         Infinity              NaN        -Infinity"},
    {{99999999999999999.0, 0.099999999999999999, 0.09999999999999999}, "   1.0000000000000000E+017  0.10000000000000001        9.9999999999999992E-002"},
    {{5.0f, 1.0e8f, 1e9f, 0.1f, 0.09999999f, 99999999.0f, 999999999.0f}, "   5.00000000       100000000.       1.00000000E+09  0.100000001       9.99999866E-02   100000000.       1.00000000E+09"},
    {{12345678901LL}, "          12345678901"},
    {{""}, " "},
    {{"", 1}, "            1"},
    {{1, ""}, "           1 "},
    {{"T(C) = ", 850.0, " t(s) = ", 12}, " T(C) =    850.00000000000000       t(s) =           12"},
    {{1e-5, -1e-5, 2.0/3.0, 1.0/3.0, 6.02214076e23}, "   1.0000000000000001E-005  -1.0000000000000001E-005  0.66666666666666663       0.33333333333333331        6.0221407599999999E+023"},
    {{1.1e-38f, -0.0f, 0.0f}, "   1.09999996E-38  -0.00000000       0.00000000    "},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::list_record(c.items), c.expected);
  // No items at all give an empty string, unlike a single empty text, which still gets the
  // record's leading blank.
  EXPECT_EQ(rt::list(), "");
}

}  // namespace
