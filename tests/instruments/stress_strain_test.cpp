// The stress-strain merge: matching by time and the rewritten scan table.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "instruments/calcbox_stress_strain.h"
#include "instruments/kavros_table_text.h"
#include "instruments/kavros_weld.h"

namespace {

TEST(StressStrain, EachScanTimeTakesTheFirstLaterSimulatorLine) {
  const std::vector<std::vector<double>> sorted = {
      {0.0, 0.0, 100}, {0.5, 0.1, 110}, {1.0, 0.2, 120}, {1.5, 0.3, 130}};
  // Columns are given from 1. A row must be strictly later: scan time 0.5 skips the row at 0.5 and
  // takes the one at 1.0, strain 0.2.
  const auto m = calcbox::match_stress_strain(sorted, 1, 2, 3, {-1, 0.2, 0.5, 1.2, 1.5, 9});
  const double strain[] = {0.0, 0.1, 0.2, 0.3};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m[static_cast<std::size_t>(i)].first, strain[i]) << i;
  EXPECT_EQ(m[3].second, 130);
  // Scan time 1.5 equals the last row's time, and an equal time is not a later one, so the pair is
  // NaN just as for 9.
  EXPECT_TRUE(std::isnan(m[4].first));  // no later time
  EXPECT_TRUE(std::isnan(m[5].second));
  // Not sorted: the first later line in file order, even when a closer one follows.
  const auto u = calcbox::match_stress_strain({{2.0, 0.9, 1}, {0.6, 0.4, 2}}, 1, 2, 3, {0.5});
  // For scan time 0.5 the row at 2.0 stands first and wins over the closer 0.6. The matcher does
  // not sort, so row order is the caller's concern.
  EXPECT_EQ(u[0].first, 0.9);
}

// A line of only a tab or a stray carriage return (a CRLF file with an extra
// CR) is blank: it neither sets the column count to 0 nor counts as a row.
TEST(StressStrain, ALineOfTabsOrCarriageReturnsIsNoDataLine) {
  // The last line also checks commas as separators and a Fortran exponent: 25.0D0 reads as 25.
  const std::string text = "Time Strain Stress\n\t\r\r\n0.1 0.001 12.5\r\n \t\n0.2,0.002,25.0D0\r\n";
  std::string header;
  std::vector<std::vector<double>> rows;
  // An empty string means success; otherwise the returned text is the message, beginning with the
  // file name passed in.
  ASSERT_EQ(calcbox::read_flow_table(text, "f.txt", header, rows), "");
  EXPECT_EQ(header, "Time Strain Stress");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<double>{0.1, 0.001, 12.5}));
  EXPECT_EQ(rows[1], (std::vector<double>{0.2, 0.002, 25.0}));
  EXPECT_EQ(calcbox::read_flow_table("T S\n1 2\n3 x\n", "f.txt", header, rows),
            "f.txt: line 3 holds 1 numbers, 2 are needed");
  EXPECT_EQ(rows.size(), 2u);  // left as it was
  kavros::WeldTable weld;
  ASSERT_EQ(kavros::read_weld_table("X XCorr\n\r\r\n1 3.5\n", "w.txt", weld), "");
  EXPECT_EQ(weld.names, (std::vector<std::string>{"X", "XCorr"}));
  std::vector<std::string> notes;
  // The reader of weld tables skips such blank lines too: a line taken as a row would have added a
  // value or a note here.
  EXPECT_EQ(kavros::weld_column(weld, 2, "w.txt", notes), std::vector<double>{3.5});
  EXPECT_TRUE(notes.empty());
}

TEST(StressStrain, ScanTableGainsTwoColumnsPerRun) {
  kolva_test::TempTree tree;
  tree.write("Data/TRASKEL/test/run_FS.txt",
             "Time Strain Stress/MPa\n0 0 100\n0.5 0.1 110\n1.0 0.2 120\n1.5 0.3 130\n");
  tree.write("Data/TRASKEL/test/s_Fmax.txt", "time(s) amp\n0.2 5\n0.5 6\n1.2 7\n2.0 8\n");
  // The table has three columns, so "4 2 3" is refused and asked again; "x" is refused likewise
  // before the final 1.
  const std::string in = "test\n1\n1\n4 2 3\n1 2 3\nx\n1\n";
  const std::string out = kolva_test::run_fed(in, calcbox::dyn_rex_file);
  EXPECT_NE(out.find("\x1b[1;36mStressMPa\x1b[0m"), std::string::npos);
  EXPECT_NE(out.find("  Column not available "), std::string::npos);
  auto lines = kolva_test::split_lines(tree.read("Data/TRASKEL/test/s_Fmax.txt"));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "time(s) amp  Strain   Stress");
  const auto l3 = kavros::line_numbers(lines[3], 5);
  ASSERT_EQ(l3.size(), 4u);
  EXPECT_EQ(l3[2], 0.3);
  EXPECT_EQ(l3[3], 130);
  // Scan time 2.0 is past the last row at 1.5. The line stays in the table with NaN, so the rows
  // keep their number and place.
  EXPECT_NE(lines[4].find("NaN"), std::string::npos);
  // A second run adds a second pair.
  (void)kolva_test::run_fed(in, calcbox::dyn_rex_file);
  lines = kolva_test::split_lines(tree.read("Data/TRASKEL/test/s_Fmax.txt"));
  EXPECT_EQ(lines[0], "time(s) amp  Strain   Stress  Strain   Stress");
  // Two original numbers and two pairs make six: a rerun appends its columns and does not replace
  // the earlier pair.
  EXPECT_EQ(kavros::line_numbers(lines[1], 9).size(), 6u);
}

TEST(StressStrain, MissingFolderOrUnreadableLineChangesNothing) {
  kolva_test::TempTree tree;
  EXPECT_NE(kolva_test::run_fed("nope\n", calcbox::dyn_rex_file).find("Data/TRASKEL/nope does not exist"),
            std::string::npos);
  tree.write("Data/TRASKEL/t/run_FS.txt", "Time Strain Stress\n0 0 1\n");
  // The second data line has only one readable number, so the table must be rejected as a whole.
  tree.write("Data/TRASKEL/t/s_Fmax.txt", "time amp\n0.2 5\n0.5 x\n");
  const std::string out = kolva_test::run_fed("t\n1\n1\n", calcbox::dyn_rex_file);
  EXPECT_NE(out.find("s_Fmax.txt: line 3 holds 1 numbers, 2 are needed"), std::string::npos);
  // The file is compared byte for byte: even its good first line must not have gained columns.
  EXPECT_EQ(tree.read("Data/TRASKEL/t/s_Fmax.txt"), "time amp\n0.2 5\n0.5 x\n");
}

}  // namespace
