// BDF log figures and the weld-scan rejection figure with real gnuplot:
// image sizes, the two date-range forms, the refused ranges and the second
// name of the BDF writer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/test_tree.h"
#include "core/format.h"
#include "core/scratch.h"
#include "figs_test_support.h"
#include "plots/gnuplot_bdf_figs.h"
#include "plots/gnuplot_runners.h"

namespace {

namespace fs = std::filesystem;
using figs_test::image;
using kolva_test::TempTree;

// Typical levels of columns 3 to 24, inside the panels' fixed ranges.
constexpr double kLevel[22] = {1, 1, 1,   0.2, 0.01, 0.02, 0.03, 1,  1, 2e6, 0.35,
                               1, 1, 270, 1,   25,   28,   37.5, 37, 1, 50,  3e7};

// Four days of half-hourly rows: column 2 the stamp as the converter writes
// it (no leading zeros in the time), 24 columns in all.
std::string bdf_table() {
  // The header carries 24 names, one for each of the 24 columns of a row: the row number, the
  // stamp and the 22 measured columns, so names and data stay aligned.
  std::string t =
      "Index DateTime c3 c4 c5 Effective_Al Fe_Dross Al_Dross Solube_Fe c10 c11 ZN_Reference Zn2_Zn1 "
      "c14 c15 LanceDepth c17 Spectro_Temp Cabinet_Temp Probe_Temp Laser_Temp c22 Lance_Temp "
      "Plasma_Intensity\n";
  // The row number runs on across the days, from 0 to 191 (4 days of 48 half hours), which keeps
  // the ripple below continuous over midnight.
  int row = 0;
  for (int day = 1; day <= 4; ++day)
    for (int half = 0; half < 48; ++half, ++row) {
      // For day 1 and half = 3 this gives hour 3 / 2 = 1 and minute 30 * 1 = 30, so the stamp
      // reads 2018-05-01-1:30:0.
      const std::string stamp =
          rt::fmt("('2018-05-',I2.2,'-',I0,':',I0,':0')", day, half / 2, 30 * (half % 2));
      // The last character of the formatted text is its line end. It is cut off here because the
      // 22 values must follow on the same line.
      t += std::to_string(row) + " " + stamp.substr(0, stamp.size() - 1);
      // Column c takes kLevel[c - 3], so column 3 uses entry 0 and column 24 entry 21. The sine
      // moves each value by at most 2 percent, e.g. 3e7 stays within 2.94e7 and 3.06e7, and adding
      // c shifts the phase from column to column.
      for (int c = 3; c <= 24; ++c)
        t += rt::fmt("(ES14.6,$)", kLevel[c - 3] * (1 + 0.02 * std::sin(0.1 * row + c)));
      t += "\n";
    }
  return t;
}

TEST(GnuplotBdfFigs, BothNamesDrawTheTwoLargeImagesForTheWholeTableAndForADateRange) {
  TempTree tree;
  tree.write("logs/1_4_ascii.txt", bdf_table());
  for (const std::string range : {"*:*", "\"2018-05-02-0:0:0\":\"2018-05-04-0:0:0\""}) {
    figs_test::CaptureStderr err(tree.path() / rt::scratch("tmp/err.txt"));
    EXPECT_EQ(gnuplot::gnu_figure_bdf("logs/1_4_ascii.txt", range, "logs/fig one"), gnuplot::run_ok) << range;
    const std::string errors = err.finish();
    // gnuplot names the script line in its error messages, so the text "line " on stderr betrays a
    // failed command even when an image was written.
    EXPECT_EQ(errors.find("line "), std::string::npos) << errors;
    EXPECT_EQ(image("logs/fig one_fig.png"), "PNG 3000x3500") << range;
    EXPECT_EQ(image("logs/fig one_temperature.png"), "PNG 3000x3500") << range;
    // The script is read before the second call, which writes the same file again; the copy kept
    // here is what that call's script is compared with.
    const std::string script = tree.read(rt::scratch("gnu_scr/gnu_bdf.sh"));
    EXPECT_NE(script.find("set xrange [ " + range + " ]\n"), std::string::npos);
    // Without this removal the image of the first call would satisfy the last check of the loop.
    fs::remove("logs/fig one_fig.png");
    EXPECT_EQ(gnuplot::gnu_figure_bdf1("logs/1_4_ascii.txt", range, "logs/fig one"), gnuplot::run_ok);
    EXPECT_EQ(tree.read(rt::scratch("gnu_scr/gnu_bdf.sh")), script);
    EXPECT_EQ(image("logs/fig one_fig.png"), "PNG 3000x3500");
  }
}

TEST(GnuplotBdfFigs, RefusesADateRangeThatIsNotTwoQuotedStamps) {
  TempTree tree;
  plot_test::FakeGnuplot gp(tree.path() / "fake");
  // In order: a second line after a valid range, a word in place of a stamp, a single stamp, bare
  // numbers, extra text after two good stamps, and an empty range.
  for (const std::string range : {"*:*\nsystem 'touch x'", "\"2018-05-02\":\"now\"", "\"2018\"", "1:2",
                                  "\"2018-05-02\":\"2018-05-03\"; !touch x", ""}) {
    kolva_test::CaptureStdout out;
    EXPECT_EQ(gnuplot::gnu_figure_bdf1("t.txt", range, "f"), gnuplot::run_not_written) << range;
    EXPECT_NE(out.finish().find("Date range not accepted"), std::string::npos);
  }
  // The fake records its calls, so an empty list shows that the refusal came before gnuplot was
  // started, and the next check that no script was written either.
  EXPECT_TRUE(gp.args().empty());
  EXPECT_FALSE(fs::exists(rt::scratch("gnu_scr/gnu_bdf.sh")));
}

TEST(GnuplotBdfFigs, RejectionImageKeepsTheTableNameWithItsTxt) {
  TempTree tree;
  tree.write("weld/scan_WS-Amp.txt",
             "Threshold  FractionRejected\n0.0 1.0\n0.25 0.6\n0.5 0.3\n0.75 0.1\n1.0 0.0\n");
  // The double quotes in the title must reach the script unchanged. They can, because the title is
  // written between single quotes, and noenhanced keeps gnuplot from reading characters in it as
  // markup.
  EXPECT_EQ(gnuplot::gnu_bravimetron("weld/scan_WS-Amp.txt", "Amp \"dB\""), gnuplot::run_ok);
  EXPECT_EQ(image("weld/scan_WS-Amp.txt.png"), "PNG 900x900");
  EXPECT_NE(tree.read(rt::scratch("gnu_scr/gnu_bravimetron.sh"))
                .find("'./weld/scan_WS-Amp.txt' u 1:2 w p  ps 1.5 pt 7 lc 1 title 'Amp \"dB\"' noenhanced\n"),
            std::string::npos);
}

}  // namespace
