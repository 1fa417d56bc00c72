// Number and text conversions of strings: the status codes of the readers,
// the range tests and rounding of each kind, the writers' layout and the
// trailing-zero trimming of the name-and-value lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/units.h"
#include "services/strings.h"

namespace {

// The calls share r and ios, so the order counts: r must still be 7.0 after a failed read, which
// shows that only a successful one writes the result.
TEST(StringsConvert, ValueDrStatusAndValue) {
  double r = 7.0;
  int ios = -5;
  strings::value_dr("1.5E", r, ios);
  EXPECT_EQ(ios, 3);
  EXPECT_EQ(r, 7.0);
  strings::value_dr("2.5e-3", r, ios);
  EXPECT_EQ(ios, 0);
  EXPECT_DOUBLE_EQ(r, 0.0025);
  // The value ends at the first blank after it, so the 7 is ignored rather than reported.
  strings::value_dr(" 42  7", r, ios);
  EXPECT_EQ(ios, 0);
  EXPECT_EQ(r, 42.0);
  strings::value_dr("1.0D2", r, ios);  // Fortran D exponent
  EXPECT_EQ(ios, 0);
  EXPECT_EQ(r, 100.0);

  r = 7.0;
  // Only "not 0 and not 3" is asked for: 3 is kept for an exponent that was begun but has no
  // digits, as in 1.5E or 1.5e+.
  strings::value_dr("abc", r, ios);
  EXPECT_NE(ios, 0);
  EXPECT_NE(ios, 3);
  EXPECT_EQ(r, 7.0);
  strings::value_dr("1.5x", r, ios);  // ends in a non-digit, no exponent letter: the read decides
  EXPECT_NE(ios, 0);
  EXPECT_NE(ios, 3);
  strings::value_dr("1.5e+", r, ios);
  EXPECT_EQ(ios, 3);
  strings::value_dr("     ", r, ios);
  EXPECT_NE(ios, 0);
  EXPECT_EQ(r, 7.0);
}

TEST(StringsConvert, IntegerAndSingleReadersRoundAndTestRange) {
  std::int32_t si = -1;
  int ios = 0;
  struct SiCase {
    const char* text;
    int ios;
    std::int32_t value;
  };
  // Halves round away from zero (2.5 to 3, -2.5 to -3, 0.5 to 1). Status 15 means out of range,
  // and here it includes -2147483648, although an int32 can hold that value.
  const std::vector<SiCase> si_cases = {
      {"2.5", 0, 3},          {"-2.5", 0, -3}, {"3e9", 15, 0}, {"2147483647", 0, 2147483647},
      {"-2147483648", 15, 0}, {"1.49", 0, 1},  {"1.5E", 3, 0}, {"0.5", 0, 1},
  };
  for (const auto& c : si_cases) {
    // Setting the marker again for each row keeps an earlier result from hiding a write made by a
    // failing read.
    si = -77;
    strings::value_si(c.text, si, ios);
    EXPECT_EQ(ios, c.ios) << c.text;
    EXPECT_EQ(si, c.ios == 0 ? c.value : -77) << c.text;
  }

  std::int64_t di = -1;
  strings::value_di("-2.5", di, ios);
  EXPECT_EQ(ios, 0);
  EXPECT_EQ(di, -3);
  // 9e15 lies below 2^53, so a double holds it exactly and the integer comparison can be strict.
  strings::value_di("9e15", di, ios);
  EXPECT_EQ(ios, 0);
  EXPECT_EQ(di, 9000000000000000LL);
  di = 5;
  strings::value_di("1e19", di, ios);
  EXPECT_EQ(ios, 15);
  EXPECT_EQ(di, 5);
  strings::value_di("9.223372036854775808e18", di, ios);  // exactly 2^63: no int64 holds it
  EXPECT_EQ(ios, 15);
  // Unlike +2^63, -2^63 is itself an int64, so the two ends of the range are tested differently.
  strings::value_di("-9.223372036854775808e18", di, ios);
  EXPECT_EQ(ios, 0);
  EXPECT_EQ(di, INT64_MIN);

  float sr = 1.0f;
  strings::value_sr("1e39", sr, ios);
  EXPECT_EQ(ios, 15);
  EXPECT_EQ(sr, 1.0f);
  strings::value_sr("0.1", sr, ios);
  EXPECT_EQ(ios, 0);
  EXPECT_EQ(sr, 0.1f);
  strings::value_sr("3.4028234663852886e38", sr, ios);  // the limit itself passes
  EXPECT_EQ(ios, 0);
}

TEST(StringsConvert, WritersLeftAdjust) {
  std::string s;
  strings::write_si(100, s, "I5");
  EXPECT_EQ(s, "100");
  // 1234.5 needs six characters and the field has five, so the Fortran overflow stars come back.
  strings::write_dr(1234.5, s, "F5.1");
  EXPECT_EQ(s, "*****");
  // Blanks around the format are accepted, and the three that pad 1500.0000 to width 12 are
  // removed.
  strings::write_dr(1500.0, s, "  F12.4  ");
  EXPECT_EQ(s, "1500.0000");
  strings::write_dr(1500.0, s, "ES12.4E2");
  EXPECT_EQ(s, "1.5000E+03");
  strings::write_sr(0.1f, s, "F12.9");
  EXPECT_EQ(s, "0.100000001");  // the single-precision value
  strings::write_di(-9000000000LL, s, "I12");
  EXPECT_EQ(s, "-9000000000");
}

// Zeros go from the end of the fraction only, and one digit stays after the point. An exponent is
// kept behind the shortened fraction, and text without a point is unchanged.
TEST(StringsConvert, TrimzeroTable) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1500.0000", "1500.0"},    {"2.50", "2.5"},    {"1.5000E+03", "1.5E+03"},
      {"1.0000E+03", "1.0E+03"},  {"100", "100"},     {"0.000", "0.0"},
      {"1.25", "1.25"},           {"1E+03", "1E+03"}, {"-.5000", "-.5"},
      {"0.1500E-04", "0.15E-04"}, {"*****", "*****"},
  };
  for (const auto& [in, out] : cases) {
    std::string s = in;
    strings::trimzero(s);
    EXPECT_EQ(s, out) << in;
  }
}

TEST(StringsConvert, WriteqLines) {
  kolva_test::CaptureStdout cap;
  strings::writeq_dr(6, "velocity", 1500.0, "F12.4");
  strings::writeq_si(6, "count", 100, "I5");
  strings::writeq_sr(6, "ratio  ", 2.5f, "ES12.4E2");
  strings::writeq_di(6, "big", 123456789012LL, "I15");
  EXPECT_EQ(cap.finish(),
            " velocity = 1500.0\n"
            " count = 100\n"
            " ratio = 2.5E+00\n"
            " big = 123456789012\n");
}

TEST(StringsConvert, WriteqToAFileUnit) {
  kolva_test::TempTree tree;
  ASSERT_TRUE(rt::open_unit(21, "q.txt"));
  strings::writeq_dr(21, "t", 0.25, "F8.3");
  // The unit is closed before the file is read back, so that buffered output has reached it.
  rt::close_unit(21);
  EXPECT_EQ(tree.read("q.txt"), " t = 0.25\n");
}

}  // namespace
