// Small services of editbox: the two ways of counting lines (as the data
// readers see them and as `wc -l` does), the stop at the line cap, numbered
// names, blank removal, unit conversions, the tick timer and the dated banner.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "common/fixed_clock.h"
#include "common/test_tree.h"
#include "core/clock.h"
#include "core/units.h"
#include "services/editbox_services.h"

namespace {

TEST(EditboxServices, LineCountsOnBlankAndTabLines) {
  kolva_test::TempTree tree;
  // 10 lines, 2 of them empty.
  tree.write("ten.txt", "a\nb\n\nc\nd\ne\n\nf\ng\nh\n");
  // 11 lines, the last without a line end.
  tree.write("eleven.txt", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11");
  // A blank line, a tab-only line, a line of blanks and tabs, CRLF line ends.
  tree.write("tabs.txt", "x y\r\n \r\n\t\r\n \t \r\nz\r\n");

  int m = -1;
  editbox::lenf("ten.txt", m);
  EXPECT_EQ(m, 8);
  EXPECT_EQ(editbox::lenfile("ten.txt"), 10);
  editbox::lenf("eleven.txt  ", m);
  EXPECT_EQ(m, 11);
  EXPECT_EQ(editbox::lenfile("eleven.txt"), 10);
  editbox::lenf("tabs.txt", m);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(editbox::lenfile("tabs.txt"), 5);

  // A missing file counts 0 and is not created.
  editbox::lenf("missing.txt", m);
  EXPECT_EQ(m, 0);
  EXPECT_FALSE(std::filesystem::exists("missing.txt"));
  EXPECT_EQ(editbox::lenfile("absent.txt"), 0);
  EXPECT_FALSE(std::filesystem::exists("absent.txt"));
}

TEST(EditboxServices, Lenf2SkipsHeaderItems) {
  kolva_test::TempTree tree;
  tree.write("d.txt", "header line\n1 2\n3 4\n\n5 6\n7 8\n9 10\n");
  int m = -1;
  editbox::lenf2("d.txt", m, 1);
  EXPECT_EQ(m, 5);
  editbox::lenf2("d.txt", m, 0);
  EXPECT_EQ(m, 6);
  editbox::lenf2("d.txt", m, 10);  // more to skip than there is
  EXPECT_EQ(m, 0);
  // A header that opens a quote it does not close is one line, not the start
  // of an item running on into the data.
  tree.write("q.txt", "'Time (s) T\n1 2\n3 4\n");
  editbox::lenf("q.txt", m);
  EXPECT_EQ(m, 3);
  editbox::lenf2("q.txt", m, 1);
  EXPECT_EQ(m, 2);
}

TEST(EditboxServicesDeath, LenfAtItsCapStopsAsAFailure) {
  kolva_test::TempTree tree;
  tree.write("big.txt", "1\n2\n3\n4\n");
  int m = 0;
  EXPECT_EXIT(editbox::detail::lenf_capped("big.txt", m, 3), testing::ExitedWithCode(1), "big.txt");
  // Below the cap the count is returned normally.
  editbox::detail::lenf_capped("big.txt", m, 5);
  EXPECT_EQ(m, 4);
}

TEST(EditboxServices, Numfile) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "0).txt"},     {7, "7).txt"},       {-3, "*).txt"},      {12, "12).txt"},
      {999, "999).txt"}, {1234, "1234).txt"}, {9999, "9999).txt"},
  };
  for (const auto& [p, want] : cases) {
    std::string nom = "old";
    editbox::numfile(p, nom);
    EXPECT_EQ(nom, want) << p;
  }
  std::string nom = "unchanged";
  editbox::numfile(10000, nom);
  EXPECT_EQ(nom, "unchanged");
}

TEST(EditboxServices, RemoveSpacesIndxIsnanConvatt) {
  std::string s = " 1. 5e-3  ";
  editbox::remove_spaces(s, 10);
  EXPECT_EQ(s, "1.5e-3");
  s = "a\tb c";
  editbox::remove_spaces(s, 5);
  EXPECT_EQ(s, "a\tbc");
  s = "    ";
  editbox::remove_spaces(s, 4);
  EXPECT_EQ(s, "");
  s = std::string(10005, 'x') + " y";
  editbox::remove_spaces(s, 10007);
  EXPECT_EQ(s.size(), 10000u);

  EXPECT_EQ(editbox::indx(-1), 65535);
  EXPECT_EQ(editbox::indx(-32768), 32768);
  EXPECT_EQ(editbox::indx(5), 5);
  EXPECT_EQ(editbox::indx(32767), 32767);

  EXPECT_TRUE(editbox::isnan(std::nan("")));
  for (double v : {0.0, -0.0, 1.5, -1e300, std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min()})
    EXPECT_FALSE(editbox::isnan(v)) << v;

  double adb = 0;
  editbox::convatt(100.0, adb);
  EXPECT_NEAR(adb, 0.8685999549925327, 1e-15);  // 0.86859995, not 0.8686
}

TEST(EditboxServices, TickTock) {
  int t = 0;
  editbox::tick(t);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  const float dt = editbox::tock(t);
  EXPECT_GE(dt, 0.05f);
  EXPECT_LT(dt, 5.0f);
}

class FixedClock : public testing::Test {
 protected:
  kolva_test::FixedClock clock_{rt::LocalTime{2026, 1, 5, 9, 3, 7}};
};

TEST_F(FixedClock, TimeAndDate3) {
  std::string d;
  editbox::time_and_date3(d);
  EXPECT_EQ(d, "2026- 1- 5- 9h 3mn 7s");
}

TEST_F(FixedClock, TimeAndDateBannerOnConsoleAndUnit) {
  const std::string want =
      "\n"
      "       ____________________________________\n"
      "          KOLVA Ultrasonic Measuring System\n"
      "              ZQV Analysing Program \n"
      "       ______________________________________\n"
      "\n"
      " 2026/ 1/ 5   9h 3mn\n";
  kolva_test::CaptureStdout cap;
  editbox::time_and_date(0, 0);
  editbox::time_and_date(0, 7);  // any other i writes nothing
  EXPECT_EQ(cap.finish(), want);

  kolva_test::TempTree tree;
  ASSERT_TRUE(rt::open_unit(30, "banner.txt"));
  editbox::time_and_date(30, 1);
  rt::close_unit(30);
  EXPECT_EQ(tree.read("banner.txt"), want);
}

}  // namespace
