// Formatted and free-format input against gfortran 12: each case was read by
// gfortran from the same records into variables of the same types, all
// starting from the same values (-99, -99.5, 'init', .true.).
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/format.h"

namespace {

// One expected outcome, shared by the free-format and formatted tables. The position of a word in
// kinds ties it to the value at the same position, so "i d" with {"5", "5.0"} expects an int 5 and
// then a double 5.0.
struct Read {
  const char* kinds;                // i: int, d: double, f: float, a5 / a20: text of that length, l: bool
  // A positive number records what gfortran gave, but check() compares just the sign: 5010 and
  // 5011 are interchangeable as far as passing goes.
  int status;                       // 0, -1 (end of input), > 0 (unreadable)
  // Needs one entry per word in kinds, including variables the read never reached; those list
  // their starting value, e.g. "-99" or "init". Logicals are written "T" or "F".
  std::vector<const char*> values;  // as gfortran printed them afterwards
};

// Variables of one read, initialised as the gfortran side did.
struct Vars {
  // Kept after construction because check() walks the words again to find which container holds
  // each item.
  std::vector<std::string> kinds;
  // The targets write into these elements, so their addresses must stay put while more are added.
  // A deque guarantees that for emplace_back at the end; a vector could reallocate and leave
  // earlier targets dangling.
  std::deque<int> i;
  std::deque<double> d;
  std::deque<float> f;
  std::deque<std::string> a;
  // Unlike std::vector<bool>, a deque holds real bool objects, so emplace_back returns a bool&
  // that a target can be built from.
  std::deque<bool> l;
  // Same order as kinds across all types, which is the order the reader fills them in. The entries
  // refer to the deques of this very object, so a Vars should be used where it was built and not
  // copied.
  std::vector<rt::Target> targets;

  // Turns each word into a variable with its starting value plus a target for it. An empty string
  // yields no targets at all, which is how the tables test a read without items. A new kind needs
  // a line here and a matching branch in check().
  explicit Vars(const char* k) {
    std::istringstream in(k);
    for (std::string s; in >> s;) kinds.push_back(s);
    for (const auto& s : kinds) {
      if (s == "i") targets.emplace_back(i.emplace_back(-99));
      if (s == "d") targets.emplace_back(d.emplace_back(-99.5));
      if (s == "f") targets.emplace_back(f.emplace_back(-99.5f));
      // The second argument is the declared length, not the size of the current text: "init" has
      // four characters, yet up to five may be stored. This is what cuts "abcdefghij" to "abcde"
      // in the tables.
      if (s == "a5") targets.emplace_back(rt::txt(a.emplace_back("init"), 5));
      if (s == "a20") targets.emplace_back(rt::txt(a.emplace_back("init"), 20));
      if (s == "l") targets.emplace_back(l.emplace_back(true));
    }
  }

  // Compares the status first and then every variable, even after a failed or ended read, so the
  // tables also pin down which items were stored before the stop and which stayed untouched.
  void check(const Read& r, int status, const std::string& where) {
    if (r.status > 0) {
      EXPECT_GT(status, 0) << where;
    } else {
      EXPECT_EQ(status, r.status) << where;
    }
    // Variables are grouped by type while k counts all items, so each type needs its own position.
    // For "a20 i d" the item at k = 2 is d[0], not d[2].
    std::size_t ni = 0, nd = 0, nf = 0, na = 0, nl = 0;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      // at() throws if a table row lists fewer values than kinds, instead of reading past the end.
      const std::string want = r.values.at(k);
      const std::string& s = kinds[k];
      std::string at = where + " item " + std::to_string(k + 1);
      if (s == "i") {
        EXPECT_EQ(i[ni++], std::stoi(want)) << at;
      }
      if (s == "l") {
        EXPECT_EQ(l[nl++], want == "T") << at;
      }
      // Matches a5 and a20 alike, since both live in the same deque. The comparison is exact: a
      // short text such as "a" in an a5 variable is expected without blank padding.
      if (s[0] == 'a') {
        EXPECT_EQ(a[na++], want) << at;
      }
      if (s == "d" || s == "f") {
        // std::from_chars does not skip leading blanks, so they are removed before parsing.
        std::string t = want.substr(want.find_first_not_of(' '));
        // The conditional evaluates one branch, so just the position of the matching type
        // advances. Widening a float to double loses nothing, which lets the cast further down
        // recover the same float.
        double got = s == "d" ? d[nd++] : static_cast<double>(f[nf++]);
        // NaN compares unequal to itself, so EXPECT_EQ could not pass here.
        if (t == "NaN") {
          EXPECT_TRUE(std::isnan(got)) << at;
        } else if (s == "d") {
          double x = 0;
          // Accepts "Infinity" as well as digits. The 18 significant digits in the tables are
          // enough to restore the exact double, hence equality without a tolerance.
          std::from_chars(t.data(), t.data() + t.size(), x);
          EXPECT_EQ(got, x) << at;
        } else {
          // Parsed straight to float, as going through double could round twice.
          float x = 0;
          std::from_chars(t.data(), t.data() + t.size(), x);
          EXPECT_EQ(static_cast<float>(got), x) << at;
        }
      }
    }
  }
};

// Builds the label for failure messages, e.g. "(2I2) [1 2][3 4]". The brackets make blank records
// and trailing blanks visible; a null fmt, meaning free format, leaves out the prefix.
std::string where(const std::vector<const char*>& recs, const char* fmt = nullptr) {
  std::string s = fmt ? std::string(fmt) + " " : std::string();
  for (const char* r : recs) s += std::string("[") + r + "]";
  return s;
}

TEST(FormatRead, FreeFormatAsGfortran) {
  struct Case {
    std::vector<const char*> records;
    // Shows where a read leaves the source. With records "1 2 3" and "4 5", the first "i i" takes
    // 1 and 2 and drops the 3, so the second starts at 4.
    std::vector<Read> reads;  // successive reads from the same records
  };
  // A null value counts as read but stores nothing: "2* 5" skips two items, leaving -99 twice, and
  // gives 5 to the third. A slash ends the read with status 0, so "path/to x" fills one text and
  // the next stays "init". An exponent may lack its letter: "1.0+3" is 1000. 2147483648 is one
  // above the largest int and is an error, not a wrapped value.
  const Case cases[] = {
      {{" 12, 3.5 hello"}, {{"i d a20", 0, {"12", "3.50000000000000000E+000", "hello"}}}},
      {{"1,,3"}, {{"i i i", 0, {"1", "-99", "3"}}}},
      {{",5"}, {{"i i", 0, {"-99", "5"}}}},
      {{"1 2 /", "9"}, {{"i i i", 0, {"1", "2", "-99"}}, {"i", 0, {"9"}}}},
      {{"1/"}, {{"i i", 0, {"1", "-99"}}}},
      {{"", "  ", "1 2"}, {{"i i", 0, {"1", "2"}}}},
      {{"3*7"}, {{"i i i", 0, {"7", "7", "7"}}}},
      {{"2* 5"}, {{"i i i", 0, {"-99", "-99", "5"}}}},
      {{"2*,5"}, {{"i i i", 0, {"-99", "-99", "5"}}}},
      {{"5*"}, {{"i i", 0, {"-99", "-99"}}}},
      {{"2*1.5 3"},
       {{"d d d", 0, {"1.50000000000000000E+000", "1.50000000000000000E+000", "3.00000000000000000E+000"}}}},
      {{"'abc def' x"}, {{"a20 a20", 0, {"abc def", "x"}}}},
      {{"'it''s' \"say \"\"hi\"\"\""}, {{"a20 a20", 0, {"it's", "say \"hi\""}}}},
      {{"abcdefghij 'klmnopq'"}, {{"a5 a5", 0, {"abcde", "klmno"}}}},
      {{"a,b"}, {{"a5 a5", 0, {"a", "b"}}}},
      {{"path/to x"}, {{"a20 a20", 0, {"path", "init"}}}},
      {{"./user/file.txt"}, {{"a20", 0, {"."}}}},
      {{"3abc"}, {{"i", 5010, {"-99"}}}},
      {{"2.5"}, {{"i", 5010, {"-99"}}}},
      {{"1e3"}, {{"i", 5010, {"-99"}}}},
      {{"5x"}, {{"i", 5010, {"-99"}}}},
      {{"-5 +7 -0"}, {{"i i i", 0, {"-5", "7", "0"}}}},
      {{"- 5"}, {{"i i", 5010, {"-99", "-99"}}}},
      {{"2147483648"}, {{"i", 5010, {"-99"}}}},
      {{"T F .true. .false. t f"}, {{"l l l l l l", 0, {"T", "F", "T", "F", "T", "F"}}}},
      {{".TRUE true Fx"}, {{"l l l", 0, {"T", "T", "F"}}}},
      {{"x"}, {{"l", 5010, {"T"}}}},
      {{"1"}, {{"l", 5010, {"T"}}}},
      {{"1.5D3 2d-1 -.5 +5 7. 1E+2"},
       {{"d d d d d d",
         0,
         {"1.50000000000000000E+003", "2.00000000000000011E-001", "-5.00000000000000000E-001",
          "5.00000000000000000E+000", "7.00000000000000000E+000", "1.00000000000000000E+002"}}}},
      {{"1.0+3"}, {{"d", 0, {"1.00000000000000000E+003"}}}},
      {{"1.0q2"}, {{"d", 0, {"1.00000000000000000E+002"}}}},
      {{"inf nan -Infinity"}, {{"d d d", 0, {"Infinity", "NaN", "-Infinity"}}}},
      {{"12 0.1"}, {{"d f", 0, {"1.20000000000000000E+001", "1.000000015E-01"}}}},
      {{"0.1 1e-3 3.4e38"}, {{"f f f", 0, {"1.000000015E-01", "1.000000047E-03", "3.399999952E+38"}}}},
      {{"1\t2\t 3"}, {{"i i i", 0, {"1", "2", "3"}}}},
      {{"1"}, {{"i i", -1, {"1", "-99"}}}},
      {{}, {{"i", -1, {"-99"}}}},
      {{"  "}, {{"i", -1, {"-99"}}}},
      {{"'a,b' c"}, {{"a20 a20", 0, {"a,b", "c"}}}},
      {{"'abc", "def'"}, {{"a20", 0, {"abcdef"}}}},
      {{"1 2 3", "4 5"}, {{"i i", 0, {"1", "2"}}, {"i i", 0, {"4", "5"}}}},
      {{"1,", "2"}, {{"i i", 0, {"1", "2"}}}},
      {{"1, 2 ,, 3"}, {{"i i i i", 0, {"1", "2", "-99", "3"}}}},
      {{"1 , /"}, {{"i i", 0, {"1", "-99"}}}},
      {{"2*ab"}, {{"a5 a5", 0, {"ab", "ab"}}}},
      {{"abc,def"}, {{"a5 a5", 0, {"abc", "def"}}}},
      {{"'12'"}, {{"i", 5010, {"-99"}}}},
      {{"1,5"}, {{"d d", 0, {"1.00000000000000000E+000", "5.00000000000000000E+000"}}}},
      {{"1.5e"}, {{"d", 5010, {"-9.95000000000000000E+001"}}}},
      // gfortran stores 0 here despite the error; the variable keeps its value instead.
      {{"."}, {{"d", 5010, {"-99.5"}}}},
      {{"1.2.3"}, {{"d", 5010, {"-9.95000000000000000E+001"}}}},
      {{"'abc'def"}, {{"a20 a20", 5010, {"init", "init"}}}},
      {{"abc 5 x"}, {{"a20 i i", 5010, {"abc", "5", "-99"}}}},
      {{"12 abc 7"}, {{"i i i", 5010, {"12", "-99", "-99"}}}},
      {{"0*5"}, {{"i", 5010, {"-99"}}}},
      {{"1e-400 1e400"}, {{"d d", 0, {"0.00000000000000000E+000", "Infinity"}}}},
      {{"\"\" x"}, {{"a20 a20", 0, {"", "x"}}}},
      {{"1 2", "3 4", "5 6"}, {{"i i i", 0, {"1", "2", "3"}}, {"i", 0, {"5"}}}},
      {{",,"}, {{"i i i", -1, {"-99", "-99", "-99"}}}},
      {{" , 4"}, {{"i i", 0, {"-99", "4"}}}},
      {{"1.5 2"}, {{"i i", 5010, {"-99", "-99"}}}},
      {{"5"}, {{"", 0, {}}}},
      {{}, {{"", -1, {}}}},
      {{"7 8"}, {{"a5 d", 0, {"7", "8.00000000000000000E+000"}}}},
      // A quote left open at the end of input: a text takes what follows it,
      // a number or a logical is unreadable (not the end of input).
      {{"'abc"}, {{"d", 5010, {"-99.5"}}}},
      {{"'abc"}, {{"l", 5010, {"T"}}}},
      {{"'abc def  "}, {{"a20", 0, {"abc def"}}}},
      {{"'abc def, x"}, {{"a20 a20", -1, {"abc def, x", "init"}}}},
      {{"'abc", "def' x"}, {{"a20 a20", 0, {"abcdef", "x"}}}},
      {{"'abc", "def"}, {{"a20", 0, {"abcdef"}}}},
      {{"2*'abc"}, {{"a20 a20", 0, {"abc", "abc"}}}},
  };
  for (const auto& c : cases) {
    // Created once per case, outside the loop over reads, so that each read continues after the
    // records the previous one consumed.
    rt::LinesSource src(std::vector<std::string>(c.records.begin(), c.records.end()));
    for (const auto& r : c.reads) {
      // Fresh variables for every read; otherwise a value left by an earlier read could pass for
      // one that was stored now.
      Vars v(r.kinds);
      int st = rt::read_list_items(src, v.targets);
      v.check(r, st, where(c.records));
    }
  }
}

TEST(FormatRead, FormattedAsGfortran) {
  struct Case {
    std::vector<const char*> records;
    const char* fmt;
    Read read;
  };
  // Without a point in the field, the descriptor's decimals apply: "12345" under F5.2 is 123.45,
  // and "15E1" is 0.15 times 10, or 1.5. A typed point overrides them. Blanks inside a number are
  // dropped, so " 1 5 " under F5.1 is 1.5. A comma ends a field early: "12,34" under 2I5 gives 12
  // and 34. A10 into a5 takes "hello worl" and keeps its last five characters, " worl".
  const Case cases[] = {
      {{"abc  12  1234"}, "(A3,I4,F6.2)", {"a20 i d", 0, {"abc", "12", "1.23399999999999999E+001"}}},
      {{"hello world"}, "(A)", {"a5", 0, {"hello"}}},
      {{"hello world"}, "(A10)", {"a5", 0, {" worl"}}},
      {{"short"}, "(A)", {"a20", 0, {"short"}}},
      {{"abcdef"}, "(A3)", {"a20", 0, {"abc"}}},
      {{"  ab  "}, "(A)", {"a20", 0, {"  ab"}}},
      {{"  1 2"}, "(I5)", {"i", 0, {"12"}}},
      {{"     "}, "(I5)", {"i", 0, {"0"}}},
      {{""}, "(I5)", {"i", 0, {"0"}}},
      {{"12345678"}, "(I3,I3)", {"i i", 0, {"123", "456"}}},
      {{"  -12 +7"}, "(I5,I3)", {"i i", 0, {"-12", "7"}}},
      {{"1.5"}, "(I5)", {"i", 5010, {"-99"}}},
      {{"12345"}, "(F5.2)", {"d", 0, {"1.23450000000000003E+002"}}},
      {{"1.5"}, "(F5.2)", {"d", 0, {"1.50000000000000000E+000"}}},
      {{"1.5E3"}, "(F8.2)", {"d", 0, {"1.50000000000000000E+003"}}},
      {{"15E1"}, "(F5.2)", {"d", 0, {"1.50000000000000000E+000"}}},
      {{"1.5D+2"}, "(F8.2)", {"d", 0, {"1.50000000000000000E+002"}}},
      {{" 1 5 "}, "(F5.1)", {"d", 0, {"1.50000000000000000E+000"}}},
      {{"-.5"}, "(F5.1)", {"d", 0, {"-5.00000000000000000E-001"}}},
      {{"   12   "}, "(F8.2)", {"d", 0, {"1.19999999999999996E-001"}}},
      {{"1.23456789"}, "(F10.3)", {"d", 0, {"1.23456788999999989E+000"}}},
      {{"1.5+2"}, "(F6.1)", {"d", 0, {"1.50000000000000000E+002"}}},
      {{"0.1E+01"}, "(E7.1)", {"d", 0, {"1.00000000000000000E+000"}}},
      {{"1.5,2.5"}, "(2F5.1)", {"d d", 0, {"1.50000000000000000E+000", "2.50000000000000000E+000"}}},
      {{"12,34"}, "(2I5)", {"i i", 0, {"12", "34"}}},
      {{"abcdefgh"}, "(T3,A2,T1,A1)", {"a20 a20", 0, {"cd", "a"}}},
      {{"abcdef"}, "(2X,A2)", {"a20", 0, {"cd"}}},
      {{"abcdef"}, "(A2,TL1,A2,TR1,A1)", {"a20 a20 a20", 0, {"ab", "bc", "e"}}},
      {{"1", "2"}, "(I3,/,I3)", {"i i", 0, {"1", "2"}}},
      {{"12"}, "(I5,I5)", {"i i", 0, {"12", "0"}}},
      {{"1"}, "(I3,/,I3)", {"i i", -1, {"1", "-99"}}},
      {{}, "(I3)", {"i", -1, {"-99"}}},
      {{"1", "2", "3"}, "(I2)", {"i i i", 0, {"1", "2", "3"}}},
      {{"1 2", "3 4"}, "(2I2)", {"i i i", 0, {"1", "2", "3"}}},
      {{" T .false.  f"}, "(L2,L8,L3)", {"l l l", 0, {"T", "F", "F"}}},
      {{"abc"}, "(I3)", {"i", 5010, {"-99"}}},
      {{"x.5"}, "(F3.1)", {"d", 5010, {"-9.95000000000000000E+001"}}},
      {{"0.1"}, "(F3.1)", {"f", 0, {"1.000000015E-01"}}},
      {{"abcdefghij   42"}, "(A,I5)", {"a5 i", 5010, {"abcde", "-99"}}},
      {{"abc   42"}, "(A3,I5)", {"a5 i", 0, {"abc", "42"}}},
      {{"first", "second"}, "(A)", {"a20", 0, {"first"}}},
      {{"skip", "12"}, "(/,I3)", {"i", 0, {"12"}}},
      {{"  12  34"}, "(I4,1X,I3)", {"i i", 0, {"12", "34"}}},
      {{"1e5"}, "(F3.0)", {"d", 0, {"1.00000000000000000E+005"}}},
      {{"Inf   NaN"}, "(F5.1,F5.1)", {"d d", 0, {"Infinity", "NaN"}}},
      {{"1 2 3"}, "(3I2)", {"i i i", 0, {"1", "2", "3"}}},
      {{"99999999999"}, "(I11)", {"i", 5011, {"-99"}}},
      {{"  1.5e-3"}, "(E8.3)", {"d", 0, {"1.50000000000000003E-003"}}},
      {{"12345"}, "(I5.3)", {"i", 0, {"12345"}}},
      // A tab inside a numeric field is an error; an A field keeps it.
      {{"\t1.5\t2.5"}, "(2F6.2)", {"d d", 5010, {"-99.5", "-99.5"}}},
      {{"   1.5\t2.5"}, "(2F6.2)", {"d d", 5010, {"1.5", "-99.5"}}},
      {{"  1.5 \t 2.5"}, "(2F6.2)", {"d d", 5010, {"1.5", "-99.5"}}},
      {{"\t12"}, "(I4)", {"i", 5010, {"-99"}}},
      {{"\tT"}, "(L2)", {"l", 5010, {"T"}}},
      {{"ab\tc"}, "(A4)", {"a20", 0, {"ab\tc"}}},
  };
  for (const auto& c : cases) {
    // One read per case here, so records beyond those the format needs, like "second", are simply
    // left over.
    rt::LinesSource src(std::vector<std::string>(c.records.begin(), c.records.end()));
    Vars v(c.read.kinds);
    int st = rt::read_format(src, c.fmt, v.targets);
    v.check(c.read, st, where(c.records, c.fmt));
  }
}

// Underflow and overflow are told apart by the magnitude of the value, not by
// the sign of the exponent as typed (values as gfortran 12 reads them).
TEST(FormatRead, OutOfRangeByMagnitude) {
  // Runs of zeros that pull the typed exponent and the true magnitude apart. "0." + z330 + "1" is
  // 1e-331, too small for a double though no exponent is typed; "1" + z50 + "e-10" is 1e40, too
  // large for a float despite the negative exponent.
  const std::string z330(330, '0'), z50(50, '0'), z40(40, '0'), z400(400, '0');
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::string text;
    bool single;
    double want;
    bool negative;  // the sign of a zero
  };
  // The last rows check that neither part is judged alone: a 1 with 400 zeros overflows by itself,
  // but with e-200 it is 1e200 and with e-500 it is 1e-100, both ordinary doubles.
  const Case cases[] = {
      {"0." + z330 + "1", false, 0.0, false},
      {"-0." + z330 + "1", false, 0.0, true},
      {"0." + z330 + "1", true, 0.0, false},
      {"1" + z50 + "e-10", true, inf, false},
      {"-1" + z50 + "e-10", true, -inf, true},
      {"0." + z40 + "1e50", true, 1e9, false},
      {"1e-50", true, 0.0, false},
      {"-1e-50", true, 0.0, true},
      {"1e-400", false, 0.0, false},
      {"1e400", false, inf, false},
      {"1" + z400, false, inf, false},
      {"-1" + z400 + "e-200", false, -1e200, true},
      {"1" + z400 + "e-500", false, 1e-100, false},
  };
  for (const auto& c : cases) {
    // The width equals the text length so that the field covers all of it, e.g. "(F5.0)" for
    // "1e400". Zero decimals keep digits without a point from being scaled.
    const std::string fmt = "(F" + std::to_string(c.text.size()) + ".0)";
    for (bool formatted : {false, true}) {
      // Reset for each form, to a value no case expects, so a read that returned 0 without storing
      // anything would fail.
      double d = -99.5;
      float f = -99.5f;
      // Reading consumes the record, so the free and the formatted pass each need their own
      // source.
      rt::LinesSource src(std::vector<std::string>{c.text});
      int st = c.single ? (formatted ? rt::readf(src, fmt, f) : rt::readl(src, f))
                        : (formatted ? rt::readf(src, fmt, d) : rt::readl(src, d));
      double got = c.single ? static_cast<double>(f) : d;
      // Some texts run to over 400 characters, so the label shows the first 20 and the length.
      const std::string at =
          c.text.substr(0, 20) + "... (" + std::to_string(c.text.size()) + ") " + (formatted ? fmt : "free");
      // Leaving the range is no error: the read succeeds and stores zero or infinity.
      EXPECT_EQ(st, 0) << at;
      if (c.single) {
        EXPECT_EQ(f, static_cast<float>(c.want)) << at;
      } else {
        EXPECT_EQ(d, c.want) << at;
      }
      // 0.0 and -0.0 compare equal, so the equality checks above cannot see a lost sign. Widening
      // to double kept the sign, and the check runs for infinities and ordinary values too.
      EXPECT_EQ(std::signbit(got), c.negative) << at;
    }
  }
}

// Where reading differs from gfortran 12 on purpose (see core/format.h): the
// stricter or the standard form is kept. gfortran's result is in the comment.
TEST(FormatRead, DeliberateDifferencesFromGfortran) {
  struct Case {
    std::vector<const char*> records;
    const char* fmt;  // nullptr: free format
    Read read;
  };
  // Tracing "(TR8,TL4,A4)" on "abcdef": TR8 moves from column 1 to 9, past the end, TL4 goes back
  // to 5, and A4 finds "ef". "(T20,TL15,A3)" reaches column 5 the same way. In "2*5.5" the double
  // takes its copy before the int rejects the second one, so the first value stays stored although
  // the status is an error.
  const Case cases[] = {
      // ';' is no separator with a decimal point (gfortran: 1.5 and 2.5).
      {{"1.5;2.5"}, nullptr, {"d d", 5010, {"-99.5", "-99.5"}}},
      {{"1;2"}, nullptr, {"i i", 5010, {"-99", "-99"}}},
      // A sign or a point alone is no number (gfortran: 0, -0).
      {{"   -  "}, "(F6.2)", {"d", 5010, {"-99.5"}}},
      {{"   .  "}, "(F6.2)", {"d", 5010, {"-99.5"}}},
      {{"   +  "}, "(F6.2)", {"d", 5010, {"-99.5"}}},
      {{"  -.  "}, "(F6.2)", {"d", 5010, {"-99.5"}}},
      // Positions count from the start of the record even past its end
      // (gfortran: "cdef" in an internal record, blanks from a file).
      {{"abcdef"}, "(TR8,TL4,A4)", {"a20", 0, {"ef"}}},
      {{"abcdef"}, "(T20,TL15,A3)", {"a20", 0, {"ef"}}},
      // r*c is r copies of c, each read by its own target (gfortran: an
      // error when the kinds differ).
      {{"2*5"}, nullptr, {"i d", 0, {"5", "5.0"}}},
      {{"2*7"}, nullptr, {"a5 i", 0, {"7", "7"}}},
      {{"2*5.5"}, nullptr, {"d i", 5010, {"5.5", "-99"}}},
  };
  for (const auto& c : cases) {
    rt::LinesSource src(std::vector<std::string>(c.records.begin(), c.records.end()));
    Vars v(c.read.kinds);
    // Both readers report status the same way, so one check serves both kinds of case.
    int st = c.fmt ? rt::read_format(src, c.fmt, v.targets) : rt::read_list_items(src, v.targets);
    v.check(c.read, st, where(c.records, c.fmt));
  }
}

}  // namespace
