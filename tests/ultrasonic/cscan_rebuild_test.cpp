// The C-scan table of a synthetic three-row plate: positions from the
// simulator column, rows when the sensor is back at 0 after the far end,
// groups less the rejected waveforms, readable columns, the last group kept.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "ultrasonic/dialogs/brenok_cscan_rebuild.h"

namespace {

TEST(CscanRebuild, QuantisedReversedPositions) {
  const std::vector<double> q = brenok::quantise_positions({100.0, 99.75, 99.5, 98.04, 100.25, NAN});
  // -10 (p - 100): 0, 2.5 (half away from zero: 3), 5, 19.6, -2.5 (-3).
  const double expect[] = {0.0, 0.3, 0.5, 2.0, -0.3};
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(q[k], expect[k], 1e-12) << k;
  EXPECT_TRUE(std::isnan(q[5]));
}

// Per row: 10 waveforms at rest at X 0, one moving at 1, 10 at 2, one at 3,
// 10 at 4 (the far end), then 3 and 1 on the way back (rows 1 and 2 only:
// the scan ends at the far end of row 3). The simulator position falls as X
// grows; waveform i falls on simulator line i. Temperatures above 1000 C.
TEST(CscanRebuild, ThreeRowPlate) {
  kolva_test::TempTree tree;
  std::vector<double> xs;
  for (int row = 1; row <= 3; ++row) {
    for (double x : {0.0, 1.0, 2.0, 3.0, 4.0}) xs.insert(xs.end(), std::fmod(x, 2.0) == 0.0 ? 10 : 1, x);
    if (row < 3) xs.insert(xs.end(), {3.0, 1.0});
  }
  std::string sim = "header 1\nheader 2\n";
  for (std::size_t j = 0; j < xs.size(); ++j)
    sim += std::to_string(j + 1.0) + " " + std::to_string(250.0 - xs[j]) + " 7\n";
  tree.write("sim.txt", sim);
  std::vector<double> raw;
  std::string msg;
  ASSERT_TRUE(brenok::read_zupel_positions("sim.txt", static_cast<int>(xs.size()), 2, raw, msg)) << msg;
  const std::vector<double> pos = brenok::quantise_positions(raw);
  ASSERT_EQ(pos.size(), xs.size());
  std::vector<double> timeg;
  brenok::CscanWaveforms w;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    EXPECT_DOUBLE_EQ(pos[i], xs[i]) << i;
    timeg.push_back(i + 1.0);
    w.ti.push_back(i + 0.5);
    w.t.push_back(1000.0 + (i % 2));  // mean 1000.5 over an even count
    w.att.push_back({0.1, 0.2, 0.3, 0.4});
    w.vel.push_back(5.9);
    w.noise.push_back(i % 2 ? 30.0 : 10.0);
  }
  brenok::CscanSettings s;  // X step 2, Y step 1.6, 4 rejected
  std::vector<double> x_pos, y_pos, flag_pos;
  int groups = 0;
  const auto lines = kolva_test::split_lines(brenok::cscan_table(pos, timeg, w, s, x_pos, y_pos, flag_pos, groups));

  EXPECT_EQ(lines[0],
            "  X(mm) Y(mm) Temp(C) Att1(db/mm) Att2(db/mm) Att3(db/mm)  Att4(db/mm)  Velocity(mm/us)  SNR "
            "stdev_Temp(C) stdev_Att1(db/mm) stdev_Att2(db/mm) stdev_Att3(db/mm)  stdev_Att4(db/mm)  "
            "stdev_Velocity(mm/us)  stdev_SNR ");
  for (double v : kolva_test::numbers(lines[0])) EXPECT_TRUE(std::isnan(v));  // no number in the header
  ASSERT_EQ(groups, 9);  // three positions per row, the last one of row 3 pending at the end
  ASSERT_EQ(lines.size(), 10u);
  const double expect_x[] = {0, 2, 4};
  for (int g = 0; g < 9; ++g) {
    const auto v = kolva_test::numbers(lines[g + 1]);
    ASSERT_EQ(v.size(), 16u) << lines[g + 1];
    EXPECT_EQ(v[0], expect_x[g % 3]) << g;
    EXPECT_NEAR(v[1], 1.6 * (g / 3), 1e-9) << g;
    EXPECT_EQ(v[3], 0.1);
    EXPECT_EQ(v[7], 5.9);
    EXPECT_EQ(v[11], 0.0);
  }
  // First group: waveforms 4-10 at rest, the first four discarded: 8, 9, 10
  // (1-based), temperatures 1001, 1000, 1001, noise 30, 10, 30.
  const auto g0 = kolva_test::numbers(lines[1]);
  EXPECT_NEAR(g0[2], 3002.0 / 3.0, 0.005);
  EXPECT_NEAR(g0[8], 70.0 / 3.0, 0.005);
  EXPECT_NEAR(g0[15], 100.0 * std::sqrt(400.0 / 3.0) / (70.0 / 3.0), 0.05);
  // Other groups: 6 samples, temperature mean 1000.5.
  EXPECT_NEAR(kolva_test::numbers(lines[2])[2], 1000.5, 1e-9);
  // The waveform back at 0 carries the Y of the row it leaves.
  EXPECT_EQ(y_pos[34], 0.0);
  EXPECT_NEAR(y_pos[35], 1.6, 1e-12);
  EXPECT_EQ(flag_pos[10], 1.0);  // X 1: moving

  // The same through the file: the table beside the data, named after the output.
  std::filesystem::create_directories("data");
  std::filesystem::path table;
  ASSERT_TRUE(brenok::cscan_rebuild("data", "plate_results", "sim.txt", static_cast<int>(xs.size()), 2, timeg,
                                    w, s, x_pos, y_pos, flag_pos, table, msg))
      << msg;
  EXPECT_EQ(table, std::filesystem::path("data/cscan_plate_results"));
  EXPECT_EQ(kolva_test::split_lines(tree.read("data/cscan_plate_results")), lines);
}

// A long rest at one position: 1,017 waveforms at X 0 (waveforms 4-7
// discarded, 8-1017 kept: 1,010 samples), then one moving at X 1. The
// temperature is the waveform number, so the mean tells how many samples
// the group held: 512.5 over all of them, 507.5 over the first 1,000.
TEST(CscanRebuild, LongRestKeepsEverySampleOfItsGroup) {
  const int n = 1018;
  std::vector<double> pos(n, 0.0), timeg;
  pos.back() = 1.0;
  brenok::CscanWaveforms w;
  for (int i = 0; i < n; ++i) {
    timeg.push_back(i + 1.0);
    w.ti.push_back(i + 0.5);
    w.t.push_back(i + 1.0);
    w.att.push_back({0.1, 0.2, 0.3, 0.4});
    w.vel.push_back(5.9);
    w.noise.push_back(20.0);
  }
  std::vector<double> x_pos, y_pos, flag_pos;
  int groups = 0;
  const auto lines = kolva_test::split_lines(
      brenok::cscan_table(pos, timeg, w, brenok::CscanSettings{}, x_pos, y_pos, flag_pos, groups));
  ASSERT_EQ(groups, 1);
  ASSERT_EQ(lines.size(), 2u);
  const auto v = kolva_test::numbers(lines[1]);
  ASSERT_EQ(v.size(), 16u) << lines[1];
  EXPECT_EQ(v[0], 0.0);
  EXPECT_EQ(v[2], 512.5);
  // 100 sd / mean of 8 .. 1017: sd = sqrt(1010 * 1011 / 12).
  EXPECT_NEAR(v[9], 100.0 * std::sqrt(1010.0 * 1011.0 / 12.0) / 512.5, 0.05);
  EXPECT_EQ(flag_pos[1016], 0.0);  // the last waveform at rest is a sample, not discarded
}

TEST(CscanRebuild, MissingSimulatorFileIsNamed) {
  kolva_test::TempTree tree;
  std::vector<double> raw;
  std::string msg;
  EXPECT_FALSE(brenok::read_zupel_positions("none.txt", 5, 2, raw, msg));
  EXPECT_NE(msg.find("none.txt"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("none.txt"));
}

// Each line holds its own position: a short line, a "/" or a text is named
// (it would otherwise borrow the next line's number or leave a hole), and so
// is a file that ends early.
TEST(CscanRebuild, UnreadablePositionLinesAreNamed) {
  kolva_test::TempTree tree;
  struct Case {
    const char* third_line;
    int nwfg;
    const char* message;
  };
  const Case cases[] = {
      {"3.0", 3, "Line 5 of the simulator file sim.txt: column 2 cannot be read as a number"},
      {"3.0 /", 3, "Line 5 of the simulator file sim.txt: column 2 cannot be read as a number"},
      {"3.0 abc", 3, "Line 5 of the simulator file sim.txt: column 2 cannot be read as a number"},
      {"3.0 248.0", 4, "The simulator file sim.txt ends before line 6: 4 positions are needed"},
  };
  for (const Case& c : cases) {
    tree.write("sim.txt", std::string("h1\nh2\n1.0 250.0\n2.0 249.0\n") + c.third_line + "\n");
    std::vector<double> raw{7.0};
    std::string msg;
    EXPECT_FALSE(brenok::read_zupel_positions("sim.txt", c.nwfg, 2, raw, msg)) << c.third_line;
    EXPECT_EQ(msg, c.message);
    EXPECT_EQ(raw, std::vector<double>{7.0});
  }
}

}  // namespace
