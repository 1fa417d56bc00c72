// Weld-scan thresholding: the rejection curve and the tool with its figure.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "instruments/instruments_test_support.h"
#include "instruments/kavros_table_text.h"
#include "instruments/kavros_weld.h"

namespace {

namespace fs = std::filesystem;

TEST(WeldScan, RejectionCurve) {
  // Point i stands at (i - 1) / 100 of the maximum, so the curve ends at 99% and never tests the
  // maximum itself.
  const auto c = kavros::rejection_curve({1, 2, 3, 4}, 4);
  ASSERT_EQ(c.size(), 100u);
  const struct {
    int i;
    // A value equal to the threshold counts as rejected: at i = 26 the threshold is 1.0 and the
    // value 1 is already gone, while at i = 25 it is 0.96 and nothing is.
    double frac;
  } at[] = {{1, 0}, {25, 0}, {26, 0.25}, {51, 0.5}, {76, 0.75}, {100, 0.75}};  // threshold (i - 1) * 0.04
  for (const auto& a : at) {
    EXPECT_DOUBLE_EQ(c[static_cast<std::size_t>(a.i - 1)].first, (a.i - 1) / 100.0);
    EXPECT_EQ(c[static_cast<std::size_t>(a.i - 1)].second, a.frac) << a.i;
  }
  // The last threshold is 3.96, below both values, so the whole curve stays at 0.
  for (const auto& p : kavros::rejection_curve({5, 6}, 4)) EXPECT_EQ(p.second, 0.0);
  // NaN is never rejected but counts; a negative maximum walks below 0.
  EXPECT_EQ(kavros::rejection_curve({std::nan(""), -1}, 1)[0].second, 0.5);
  // Point 41 has the threshold 0.40 * -1 = -0.4; of the two values only -0.5 is at or below it,
  // hence 0.5.
  EXPECT_EQ(kavros::rejection_curve({-0.5, 1}, -1)[40].second, 0.5);
}

TEST(WeldScan, ToolWritesTheCurveIntoResultsAndDrawsIt) {
  kolva_test::TempTree tree;
  const fs::path data = tree.path() / "weld data";
  tree.write("lib/kolva_settings.txt", "weld_scan_folder = " + data.string() + "\n");
  std::string t = "Index XCorr FreqRatioWithAVeryLongName\n";
  for (int k = 1; k <= 4; ++k) t += std::to_string(k) + " " + std::to_string(2500 * k) + " 0.1\n";
  t += "5\n";  // no XCorr on this line
  tree.write("weld data/weld.txt", t);
  // File 1 is chosen; column 9 is refused and 2 taken, then the maximum 0 is refused and 1e4
  // taken. Each refusal repeats its own question only.
  const std::string out = kolva_test::run_fed("1\n9\n2\n0\n1e4\n", kavros::bravimetron_process);
  EXPECT_NE(out.find("\x1b[1;36mFreqRatioWithAVeryLo\x1b[0m"), std::string::npos);  // cut to 20
  EXPECT_NE(out.find("?? The column must be a number from 1 to 3."), std::string::npos);
  EXPECT_NE(out.find("?? The threshold maximum must be a number other than 0."), std::string::npos);
  EXPECT_NE(out.find("line 6 has no number in column 2"), std::string::npos);
  const auto lines = kolva_test::split_lines(tree.read("weld data/RESULTS/weld_WS-XCorr.txt"));
  // A header line and the curve's 100 points, so line i holds point i.
  ASSERT_EQ(lines.size(), 101u);
  EXPECT_EQ(lines[0], " Threshold  FractionRejected");
  const auto l26 = kavros::line_numbers(lines[26], 2);  // threshold 2500: one of five values
  EXPECT_DOUBLE_EQ(l26[0], 0.25);
  // Only the 2500 is at or below the threshold. The row without a number stays in the divisor,
  // giving 1/5 and not 1/4.
  EXPECT_DOUBLE_EQ(l26[1], 0.2);
  EXPECT_EQ(instruments_test::png_size(data / "RESULTS/weld_WS-XCorr.txt.png"), "PNG 900x900");
}

TEST(WeldScan, MissingSettingOrFilesReturnToTheMenu) {
  kolva_test::TempTree tree;
  // No settings file exists yet and no answer is fed, so the tool must name the missing setting
  // and return without a question.
  EXPECT_NE(kolva_test::run_fed("", kavros::bravimetron_process).find("set weld_scan_folder"), std::string::npos);
  fs::create_directories(tree.path() / "w");
  tree.write("lib/kolva_settings.txt", "weld_scan_folder = " + (tree.path() / "w").string() + "\n");
  EXPECT_NE(kolva_test::run_fed("", kavros::bravimetron_process).find("No file found\""), std::string::npos);
  // The results folder must not be made when there is nothing to process.
  EXPECT_FALSE(fs::exists(tree.path() / "w/RESULTS"));
}

}  // namespace
