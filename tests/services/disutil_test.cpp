// disutil: readable axes for data ranges (cases worked by hand), the 12-hour
// date and time text, the timestamp line and the search for a free unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fixed_clock.h"
#include "common/test_tree.h"
#include "core/clock.h"
#include "core/units.h"
#include "services/disutil.h"

namespace {

// One worked case for axis_limits: the data range and wanted divisions, then the expected axis
// ends, step and nticks. In the table nticks goes with the step's leading digit, not with the
// number of steps: 1, 5 and 0.1 give 5, while 2 and 20 give 4.
struct AxisCase {
  double xmin, xmax;
  int ndivs;
  double pxmin, pxmax, pxdiv;
  int nticks;
};

TEST(Disutil, AxisLimitsTable) {
  // The third case is the second with its ends swapped and must give the same axis. The last spans
  // only 0.5 at 100000 and gets five steps of 1 centred on 100000.
  const std::vector<AxisCase> cases = {
      {0, 7.3, 5, 0, 10, 2, 4},          {-3.2, 12.7, 4, -5, 15, 5, 5},
      {12.7, -3.2, 4, -5, 15, 5, 5},     {3, 97, 5, 0, 100, 20, 4},
      {0.12, 0.57, 5, 0.1, 0.6, 0.1, 5}, {100000, 100000.5, 5, 99997.5, 100002.5, 1, 5},
  };
  for (const auto& c : cases) {
    // axis_limits may change its range and division arguments, so each case works on copies. The
    // outputs start at -1, which no case expects, so one left unset shows up.
    double xmin = c.xmin, xmax = c.xmax, pmin = -1, pmax = -1, pdiv = -1;
    int nd = c.ndivs, nt = -1;
    disutil::axis_limits(xmin, xmax, nd, pmin, pmax, pdiv, nt);
    EXPECT_NEAR(pmin, c.pxmin, 1e-9) << c.xmin << " " << c.xmax;
    EXPECT_NEAR(pmax, c.pxmax, 1e-9) << c.xmin << " " << c.xmax;
    EXPECT_NEAR(pdiv, c.pxdiv, 1e-12) << c.xmin << " " << c.xmax;
    EXPECT_EQ(nt, c.nticks) << c.xmin << " " << c.xmax;
    EXPECT_LE(xmin, xmax);
  }
}

// Equal ends are moved apart by 0.5 each way, and 0 divisions becomes 5. Five steps of 0.2 from
// 4.4 would end at 5.4, short of 5.5; five of 0.4 reach 6.4.
TEST(Disutil, AxisLimitsEmptyRangeAndDefaultDivisions) {
  double xmin = 5, xmax = 5, pmin = 0, pmax = 0, pdiv = 0;
  int nd = 0, nt = 0;
  disutil::axis_limits(xmin, xmax, nd, pmin, pmax, pdiv, nt);
  EXPECT_EQ(xmin, 4.5);
  EXPECT_EQ(xmax, 5.5);
  EXPECT_EQ(nd, 5);
  EXPECT_NEAR(pmin, 4.4, 1e-12);
  EXPECT_NEAR(pmax, 6.4, 1e-12);
  EXPECT_NEAR(pdiv, 0.4, 1e-15);
  EXPECT_EQ(nt, 4);

  // A narrow range at zero: division 1 around the top value.
  xmin = 0;
  xmax = 0;
  nd = 4;
  disutil::axis_limits(xmin, xmax, nd, pmin, pmax, pdiv, nt);
  EXPECT_EQ(xmin, -0.5);
  EXPECT_EQ(xmax, 0.5);
}

rt::LocalTime at(int h, int m, int s, double frac = 0.0) {
  rt::LocalTime t;
  t.year = 2026;
  t.month = 12;
  t.day = 15;
  t.hour = h;
  t.minute = m;
  t.second = s;
  t.fraction = frac;
  return t;
}

// "Noon" belongs to 12:00:00 alone; one second later is PM. Half past midnight keeps hour 0, and
// 0.0045 s prints as .004, not .005.
TEST(Disutil, TimestringTwelveHourClock) {
  struct Case {
    rt::LocalTime t;
    std::string text;
  };
  rt::LocalTime jan = at(9, 5, 7, 0.0045);
  jan.month = 1;
  jan.day = 5;
  const std::vector<Case> cases = {
      {at(23, 34, 28, 0.1234), "December 15 2026  11:34:28.123 PM"},
      {jan, "January  5 2026   9:05:07.004 AM"},
      {at(12, 0, 0), "December 15 2026  12:00:00.000 Noon"},
      {at(12, 0, 1), "December 15 2026  12:00:01.000 PM"},
      {at(0, 30, 0), "December 15 2026   0:30:00.000 AM"},
      {at(13, 5, 0), "December 15 2026   1:05:00.000 PM"},
  };
  kolva_test::FixedClock clock(cases.front().t);
  for (const auto& c : cases) {
    clock.set(c.t);
    std::string s;
    disutil::timestring(s);
    EXPECT_EQ(s, c.text);
  }
  kolva_test::TempTree tree;
  ASSERT_TRUE(rt::open_unit(12, "stamp.txt"));
  // The clock still holds the loop's last case, 13:05:00, so the line in the file shows that time.
  disutil::timestamp(12);
  rt::close_unit(12);
  EXPECT_EQ(tree.read("stamp.txt"), "December 15 2026   1:05:00.000 PM\n");
}

TEST(Disutil, GetUnitSkipsConnectedAndStandardUnits) {
  kolva_test::TempTree tree;
  for (int u = 1; u <= 4; ++u) ASSERT_TRUE(rt::open_unit(u, "u" + std::to_string(u) + ".txt"));
  int iu = -1;
  disutil::get_unit(iu);
  // Units 5 and 6 are passed over although nothing here opened them, so the first free one after 1
  // to 4 is 7.
  EXPECT_EQ(iu, 7);
  for (int u = 1; u <= 4; ++u) rt::close_unit(u);
  disutil::get_unit(iu);
  EXPECT_EQ(iu, 1);
}

}  // namespace
