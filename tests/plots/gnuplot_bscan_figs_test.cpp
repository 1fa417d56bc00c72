// B-scan figures with real gnuplot: a png of 1000 by 1000 beside the table,
// named after it, for tables with plain and with hostile names.
#include <gtest/gtest.h>

#include <string>

#include "common/test_tree.h"
#include "core/format.h"
#include "core/scratch.h"
#include "figs_test_support.h"
#include "plots/gnuplot_bscan_figs.h"
#include "plots/gnuplot_runners.h"
#include "report_figs_test_support.h"

namespace {

namespace fs = std::filesystem;
using figs_test::image;
using kolva_test::TempTree;

// Header line, then waveform number, time (or frequency) and amplitude.
std::string bscan_table() {
  // Four waveforms of five samples make 20 rows. For w = 2 and j = 3 the row holds 2, 1.5 and 0.6,
  // so the amplitude grows with both the waveform number and the time.
  std::string t = "wf time amplitude\n";
  for (int w = 1; w <= 4; ++w)
    for (int j = 0; j < 5; ++j) t += rt::fmt("(I4,2F10.4)", w, 0.5 * j, 0.1 * w * j);
  return t;
}

TEST(GnuplotBscanFigs, ImageBesideTheTableInTimeAndFrequency) {
  TempTree tree;
  tree.write("Data/x_bscan_time.txt", bscan_table());
  tree.write("Data/x_bscan_frequency.txt", bscan_table());
  figs_test::CaptureStderr err(tree.path() / "err.txt");
  // The trailing blanks are deliberate: they must be gone from the image name and from the paths
  // in the script, as the checks below show.
  EXPECT_EQ(gnuplot::gnu_bscan_time("Data/x_bscan_time.txt   "), gnuplot::run_ok);
  EXPECT_EQ(gnuplot::gnu_bscan_frequency("Data/x_bscan_frequency.txt"), gnuplot::run_ok);
  EXPECT_EQ(report_figs_test::diagnostics(err.finish()), "");
  EXPECT_EQ(image("Data/x_bscan_time.txt.png"), "PNG 1000x1000");
  EXPECT_EQ(image("Data/x_bscan_frequency.txt.png"), "PNG 1000x1000");

  auto t = kolva_test::lines_of(rt::scratch("gnu_scr/gnu_b-scan_time.sh"));
  // A fatal check, because the fixed indices below, up to t[12], would read past the end of a
  // shorter script.
  ASSERT_EQ(t.size(), 13u);
  EXPECT_EQ(t[1], kolva_test::in_scratch("# gnuplot ./bin/gnu_scr/gnu_b-scan_time.sh"));
  // The relative table path appears in the script with "./" in front and between single quotes, in
  // which gnuplot does not run backquoted commands.
  EXPECT_EQ(t[2], "spec1 = './Data/x_bscan_time.txt'");
  EXPECT_EQ(t[4], "set output './Data/x_bscan_time.txt.png'");
  EXPECT_EQ(t[6], "set ylabel \"Time (us)\"");
  EXPECT_EQ(t[12], "spec1  u 1:2:3 w p pt 5 ps 1 palette notitle");
  auto f = kolva_test::lines_of(rt::scratch("gnu_scr/gnu_b-scan_frequency.sh"));
  ASSERT_EQ(f.size(), 13u);
  EXPECT_EQ(f[1], kolva_test::in_scratch("# gnuplot ./bin/gnu_scr/gnu_b-scan_frequency.sh"));
  EXPECT_EQ(f[6], "set ylabel \"Frequency (MHz)\"");
}

TEST(GnuplotBscanFigs, HostileTableNameStaysAName) {
  TempTree tree;
  // The name holds a double quote, a backquoted command, a $( ) command and a backslash. If a
  // shell or gnuplot expanded it, one of the touch commands would leave a tick file behind.
  const std::string name = "Data/a\"b`touch tick1`$(touch tick2)\\_bscan_time.txt";
  tree.write(name, bscan_table());
  EXPECT_EQ(gnuplot::gnu_bscan_time(name), gnuplot::run_ok);
  EXPECT_EQ(image(name + ".png"), "PNG 1000x1000");
  EXPECT_FALSE(fs::exists("tick1"));
  EXPECT_FALSE(fs::exists("tick2"));
  // A command run from within the table's own folder would leave its file here instead.
  EXPECT_FALSE(fs::exists("Data/tick1"));
}

TEST(GnuplotBscanFigs, OverlongTablePathRefused) {
  TempTree tree;
  // 5 + 200 + 4 = 209 characters, above the limit of 200. The table is not created, since the
  // refusal depends on the length of the path alone.
  const std::string name = "Data/" + std::string(200, 'b') + ".txt";
  kolva_test::CaptureStdout out;
  EXPECT_EQ(gnuplot::gnu_bscan_frequency(name), gnuplot::run_not_written);
  EXPECT_NE(out.finish().find(">> Error : The b-scan table path is longer than 200 characters"),
            std::string::npos);
  // The refusal has to come before the script is opened, so no script may exist.
  EXPECT_FALSE(fs::exists(rt::scratch("gnu_scr/gnu_b-scan_frequency.sh")));
}

}  // namespace
