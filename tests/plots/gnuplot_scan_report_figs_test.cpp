// Scan-report figures with real gnuplot: per-file grain size, b and
// confidence with their copies into the report, temperature profile, signal
// to noise, fit quality and the summaries over all files of a scan.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/png_pixels.h"
#include "common/test_tree.h"
#include "core/format.h"
#include "core/scratch.h"
#include "figs_test_support.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_scan_report_figs.h"
#include "report_figs_test_support.h"

namespace {

namespace fs = std::filesystem;
using figs_test::find_line;
using figs_test::image;
using kolva_test::TempTree;

using report_figs_test::kImages;

// Grain-size table of one file: time, -, -, grain size, its deviation, b,
// its deviation, confidence, successful scans.
std::string gs_table() {
  // The rows need no newline of their own because rt::fmt ends its record itself. Grain sizes run
  // from 30 to 35 and b from 0.0010 to 0.0060. The deviation of b, 1e-4, is one unit of the last
  // decimal of F10.4, so a value much smaller would be written as 0.0000.
  std::string t;
  for (int k = 0; k < 6; ++k)
    t += rt::fmt("(9F10.4)", 10.0 * k, 0.0, 0.0, 30.0 + k, 2.0, 1e-3 * (1 + k), 1e-4, 0.8, 7.0);
  return t;
}

// The per-waveform table of a file (report "temp.txt"): 17 columns, time in
// column 2.
std::string temp_table() {
  std::string t;
  for (int k = 0; k < 8; ++k) {
    // c counts from 0 and the table's columns from 1, so c[1] is column 2 and c[16] column 17. The
    // filling loop must come first: it gives the columns distinct values, 1.00 to 1.16 in the
    // first row, and the lines after it overwrite those that need a curve of their own.
    std::vector<double> c(17);
    for (int j = 0; j < 17; ++j) c[j] = 1.0 + 0.1 * k + 0.01 * j;
    c[1] = 5.0 * k;          // time
    c[4] = 0.1 * k;          // confidence
    c[9] = 2.0 + (k % 3);    // signal to noise
    c[11] = 10.0 + 5.0 * k;  // fit error %
    c[13] = 1.0 + 0.1 * k;   // b raw
    c[15] = 10.0 + 3.0 * k;  // highest frequency
    c[16] = 1.2 + 0.1 * k;   // b corrected
    std::string line;
    // substr keeps the ten characters of the field and drops the record end that rt::fmt adds, so
    // the 17 values stay on one line of 170 characters.
    for (double v : c) line += rt::fmt("(F10.4)", v).substr(0, 10);
    t += line + "\n";
  }
  return t;
}

// With platform code 2 the grain-size image is found both beside its table and in the report,
// while the b and confidence images are found in the report only. The script is then read back and
// checked by line, counted from 0, so a line added to its head shifts the indices used here.
TEST(GnuplotScanReportFigs, GrainFiguresOfOneFileGoToTheReport) {
  TempTree tree;
  tree.write("D/A_GS.txt", gs_table());
  fs::create_directories(kImages);
  figs_test::CaptureStderr err(tree.path() / "err.txt");
  // The last argument is the divisor of the success rate: with 7 successful scans in the table,
  // the curve lies at 100*7/10 = 70 %.
  EXPECT_EQ(gnuplot::gnuconfig102("D/A_GS.txt", "A_1", 2, "2.31", 10), gnuplot::run_ok);
  EXPECT_EQ(report_figs_test::diagnostics(err.finish()), "");
  EXPECT_EQ(image("D/A_GS.png"), "PNG 1000x600");
  EXPECT_FALSE(fs::exists("D/A_b.png"));
  EXPECT_FALSE(fs::exists("D/A_GS_CONF.png"));
  for (const char* n : {"A_1GS.png", "A_1b.png", "A_1GS_CONF.png"})
    EXPECT_EQ(image(kImages + n), "PNG 1000x600") << n;

  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul102.sh"));
  EXPECT_EQ(l[0], "set term png font \"Times, 20\" size 1000,600 enhanced");
  EXPECT_EQ(l[1], "set output './D/A_GS.png'");
  EXPECT_EQ(l[2], "#set encoding utf8");
  EXPECT_EQ(l[3], "set label 1  at graph -0.30,-0.30  font \"Times, 17\"  'KOLVA 2.31' noenhanced tc rgb \"#cccccc\"");
  // The underscore of the short name becomes a blank in the title, while the image names in the
  // report keep it.
  EXPECT_EQ(l[12], "set title 'A 1' noenhanced");
  // 1/0 is undefined in gnuplot, which skips such a point, so a grain size of 0 leaves a gap
  // instead of a point on the axis.
  EXPECT_EQ(l[16],
            "'./D/A_GS.txt' u 1:($4==0?1/0:$4):5 title \"{/Symbol \\261} 1{/Symbol s}\" with yerrorbars  pt "
            "7 lc 3 lw 1 ps 1 "
            "lt 1 ,\\");
  // Lines of the later figures are addressed relative to their own "set output" line. The
  // assertion stops the test if that line is not found, since find_line then gives -1 and the
  // offsets would point into another figure.
  const int b = find_line(l, "set output './D/A_b.png'");
  ASSERT_GT(b, 0);
  EXPECT_EQ(l[b + 3], "set ylabel \"1000.b, dB/mm/MHz3\"");
  EXPECT_EQ(l[b + 14],
            "'./D/A_GS.txt' u 1:($6*1e3):($7*1e3) title \"{/Symbol \\261} 1{/Symbol s}\" with yerrorbars  "
            "pt 7 lc 3 lw 1 ps 1 lt 1 ,\\");
  EXPECT_EQ(l.back(),
            "'./D/A_GS.txt' u 1:(100*$9/ 0.10000000E+02) title \"Success Rate\" with lines lt 1 lw 1 lc 1");
  // An unknown platform code draws nothing: the earlier image stays and
  // nothing is delivered to the report.
  fs::remove(kImages + "A_1b.png");
  kolva_test::CaptureStdout out;
  EXPECT_EQ(gnuplot::gnuconfig102("D/A_GS.txt", "A_1", 3, "2.31", 10), gnuplot::run_ok);
  EXPECT_EQ(out.finish(), "");
  // No line of the script written for platform 2 may remain, or a later run of this file would
  // draw the old figures again.
  EXPECT_TRUE(kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul102.sh")).empty());
  EXPECT_EQ(image("D/A_GS.png"), "PNG 1000x600");
  EXPECT_FALSE(fs::exists(kImages + "A_1b.png"));
}

// Pixels of a png, row by row (empty when it cannot be read).
std::vector<unsigned> pixels(const std::string& png) {
  // The vector holds no width or height, so two equal vectors mean equal images only when the
  // sizes agree, as they do for the 1000x600 figures compared below.
  std::vector<unsigned> v;
  kolva_test::for_each_png_pixel(png, [&](unsigned p) { v.push_back(p); });
  return v;
}

// A grain size of 0 is a shot without one: its rows draw nothing (the figure
// equals the one of the table without them), and a table without any grain
// size still gives all three images.
TEST(GnuplotScanReportFigs, GrainSizesOfZeroAreNotDrawn) {
  TempTree tree;
  std::string with_zeros, without;
  for (int k = 0; k < 6; ++k) {
    // The two zeros stand at times 20 and 30, inside the range of 0 to 50. Leaving these rows out
    // therefore keeps the time axis of the second table the same, and the two figures can be
    // compared pixel by pixel.
    const double size = (k == 2 || k == 3) ? 0.0 : 30.0 + k;
    const std::string row =
        rt::fmt("(9F10.4)", 10.0 * k, 0.0, 0.0, size, size == 0 ? 0.0 : 2.0, 1e-3 * (1 + k), 1e-4, 0.8, 7.0);
    with_zeros += row;
    if (size != 0.0) without += row;
  }
  tree.write("D/Z_GS.txt", with_zeros);
  tree.write("D/N_GS.txt", without);
  fs::create_directories(kImages);
  // Both runs get the short name "Z", because it is written in the title and a different one would
  // change the pixels. The images compared are named from the tables, so the second run does not
  // overwrite the first one's.
  EXPECT_EQ(gnuplot::gnuconfig102("D/Z_GS.txt", "Z", 2, "2.31", 10), gnuplot::run_ok);
  EXPECT_EQ(gnuplot::gnuconfig102("D/N_GS.txt", "Z", 2, "2.31", 10), gnuplot::run_ok);
  const std::vector<unsigned> z = pixels("D/Z_GS.png"), n = pixels("D/N_GS.png");
  // Two unreadable images would both give an empty vector and compare as equal, so the first one
  // must be shown to hold pixels before the comparison means anything.
  ASSERT_FALSE(z.empty());
  EXPECT_TRUE(z == n) << "rows without a grain size drawn";

  std::string none;
  // Here the grain-size plot has no valid point at all, while b and confidence do. The three
  // figures share one script, and a gnuplot error in the first plot would end it before the later
  // images are written.
  for (int k = 0; k < 4; ++k) none += rt::fmt("(9F10.4)", 10.0 * k, 0.0, 0.0, 0.0, 0.0, 1e-3, 1e-4, 0.8, 7.0);
  tree.write("D/E_GS.txt", none);
  EXPECT_EQ(gnuplot::gnuconfig102("D/E_GS.txt", "E", 2, "2.31", 10), gnuplot::run_ok);
  // This n is an image suffix and hides the pixel vector n declared above.
  for (const char* n : {"EGS.png", "Eb.png", "EGS_CONF.png"})
    EXPECT_EQ(image(kImages + n), "PNG 1000x600") << n;
}

// Platform code 1 is run without creating kImages. The failed copy is told on standard output, the
// status stays run_ok, and the b and confidence images, which a successful delivery takes away
// from the table's folder, are still there.
TEST(GnuplotScanReportFigs, WindowsVariantAndAMissingReportFolderLosesNoImage) {
  TempTree tree;
  tree.write("D/A_GS.txt", gs_table());
  kolva_test::CaptureStdout out;
  EXPECT_EQ(gnuplot::gnuconfig102("D/A_GS.txt", "A_1", 1, "2.31", 10), gnuplot::run_ok);
  const std::string said = out.finish();
  // Without the report folder nothing can be delivered: the images stay.
  EXPECT_EQ(image("D/A_GS.png"), "PNG 1000x600");
  EXPECT_EQ(image("D/A_b.png"), "PNG 1000x600");
  EXPECT_EQ(image("D/A_GS_CONF.png"), "PNG 1000x600");
  EXPECT_NE(said.find(">> Error : D/A_b.png could not be copied to reporting/source/content/images/A_1b.png"),
            std::string::npos)
      << said;
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul102.sh"));
  EXPECT_EQ(l[2], "set encoding utf8");
  EXPECT_EQ(l[3],
            "set label 1  at graph -0.30,-0.30 back font \"Times, 17\"  'KOLVA 2.31' noenhanced tc rgb \"#cccccc\"");
  // The encoding line is set figure by figure: for this platform it is active in the grain-size
  // and confidence figures but commented out in the b figure.
  const int b = find_line(l, "set output './D/A_b.png'");
  EXPECT_EQ(l[b + 1], "#set encoding utf8");
  const int c = find_line(l, "set output './D/A_GS_CONF.png'");
  EXPECT_EQ(l[c + 1], "set encoding utf8");
}

TEST(GnuplotScanReportFigs, HostileNamesReachNoShell) {
  TempTree tree;
  // The name holds a double quote, a command in backquotes, one in $( ) and a final backslash that
  // could escape a closing quote. The short name adds a command after a semicolon. If a shell
  // expanded any of them, touch would leave a tick file behind.
  const std::string hostile = "a\"b`touch tick1`$(touch tick2)\\";
  tree.write("D/" + hostile + "_GS.txt", gs_table());
  fs::create_directories(kImages);
  EXPECT_EQ(gnuplot::gnuconfig102("D/" + hostile + "_GS.txt", hostile + "; touch tick3", 2, "2.31", 10),
            gnuplot::run_ok);
  EXPECT_EQ(image("D/" + hostile + "_GS.png"), "PNG 1000x600");
  EXPECT_EQ(image(kImages + hostile + "; touch tick3b.png"), "PNG 1000x600");
  EXPECT_EQ(image(kImages + hostile + "; touch tick3GS_CONF.png"), "PNG 1000x600");
  // D/tick1 covers a command run from inside the table's folder.
  for (const char* t : {"tick1", "tick2", "tick3", "D/tick1"}) EXPECT_FALSE(fs::exists(t)) << t;
}

TEST(GnuplotScanReportFigs, PerFileFiguresNamedFromTheFile) {
  TempTree tree;
  tree.write("reporting/source/content/temp.txt", temp_table());
  tree.write("reporting/source/content/temp1.txt", temp_table());
  tree.write("reporting/source/content/temp_append.txt", temp_table());
  fs::create_directories(kImages);
  figs_test::CaptureStderr err(tree.path() / "err.txt");
  // The whole name is kept here, with its dot and underscore turned into hyphens: "Test.dil_x"
  // gives "Test-dil-x".
  EXPECT_EQ(gnuplot::gnuconfig103("Test.dil_x", "2.3", 1), gnuplot::run_ok);
  // Here the last extension is dropped before the dots are replaced, so "Sample.01.ascan" gives
  // "Sample-01". The channel "c1" and the frequency 2.5, written as "2-5", complete the image
  // name. The next call is handed the name without extension and keeps its "01".
  EXPECT_EQ(gnuplot::gnuconfig104("Sample.01.ascan", "2.31", 0, 2.5, 0, 0, 0, 2.5, 30, "c1", 2),
            gnuplot::run_ok);
  EXPECT_EQ(gnuplot::gnuconfig104bis("Sample.01", "2.31", 0, 0, 0, 40, 0, 5, 25, 2, 12.5, 2.0),
            gnuplot::run_ok);
  EXPECT_EQ(gnuplot::gnuconfig109b("Sample01", 2), gnuplot::run_ok);
  EXPECT_EQ(report_figs_test::diagnostics(err.finish()), "");

  EXPECT_EQ(image(kImages + "Test-dil-x-TempProf.png"), "PNG 1000x600");
  auto t = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul103.sh"));
  EXPECT_EQ(t[0], " set encoding utf8");
  // All four characters of the version, the blank included.
  EXPECT_EQ(t[3],
            "set label 1  at graph -0.30,-0.30 back font \"Times, 17\"  'KOLVA 2.3 ' noenhanced tc rgb \"#cccccc\"");

  EXPECT_EQ(image(kImages + "SNratio_Sample-01-SEc1Fmin2-5.png"), "PNG 1000x500");
  EXPECT_EQ(image(kImages + "SNratio_Sample-01-SEc1Fmin2-5-ConfInd.png"), "PNG 1000x500");
  EXPECT_EQ(kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul104.sh"))[0],
            "set term png font \"Times\" 16 size 1000,500 enhanced");
  EXPECT_EQ(image(kImages + "Sample-01-fit.png"), "PNG 1000x1000");
  EXPECT_EQ(image(kImages + "Sample01-append_b.png"), "PNG 1000x500");
  EXPECT_EQ(image(kImages + "Sample01-append_bc.png"), "PNG 1000x500");
}

// Summary of a complete scan over n files of the given material.
struct Summary {
  // The lines are kept with the status and the figure path because the next call of summary
  // rewrites the same script, and the test needs the lines of both runs.
  int status;
  std::string fig;
  std::vector<std::string> lines;
};

Summary summary(int n, int mat) {
  // The scan folder is read from fname[18], which is why the list has 20 entries although the
  // others stay empty. The figure path expected below starts with this folder.
  std::vector<std::string> fname(20), gen, shortname, colour;
  fname[18] = "Data/scan";
  // The colours carry their own double quotes, yet the script shows them in single quotes, as
  // '#282828'. Colours and point types have ten entries, one for each file that a summary can
  // hold.
  const std::vector<std::string> colours = {"\"#282828\"", "\"#FF5555\"", "\"#5555FF\"", "\"#00AA00\"",
                                            "\"#FF55FF\"", "\"#55FFFF\"", "\"#AA5500\"", "\"#55FF55\"",
                                            "\"#FFA500\"", "\"#0000AA\""};
  const std::vector<int> pt = {6, 4, 8, 10, 12, 14, 1, 2, 3, 19};
  for (int i = 1; i <= n; ++i) {
    gen.push_back("Data/scan/f" + std::to_string(i) + "_GS.txt");
    shortname.push_back("f" + std::to_string(i));
  }
  Summary s;
  // gnuconfig109 returns the figure path through s.fig. The script must be read after this call,
  // which writes it. mat selects the quantity drawn: the test expects column 4, the grain size,
  // for 9 and 1000.b for 2.
  s.status = gnuplot::gnuconfig109("2026-12-17 14-30-00", fname, gen, shortname, n, "My Project", pt, colours,
                                   2, s.fig, "session 1", mat);
  s.lines = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul109.sh"));
  return s;
}

TEST(GnuplotScanReportFigs, ScanSummaryOfOneAndOfTenFiles) {
  TempTree tree;
  fs::create_directories(kImages);
  fs::create_directories("Data/scan/session1");
  for (int i = 1; i <= 10; ++i) tree.write("Data/scan/f" + std::to_string(i) + "_GS.txt", gs_table());
  figs_test::CaptureStderr err(tree.path() / "err.txt");

  Summary one = summary(1, 9);
  EXPECT_EQ(one.status, gnuplot::run_ok);
  // The name takes the first 14 characters of the date, "2026-12-17 14-", without the blank. The
  // blanks of "My Project" and "session 1" are dropped too, so the folder made above has to be
  // called session1.
  EXPECT_EQ(one.fig, "Data/scan/session1/MyProject_2026-12-1714-.png");
  EXPECT_EQ(image(one.fig), "PNG 1300x1500");
  EXPECT_EQ(image(kImages + "Gen_Summary_gs.png"), "PNG 1300x1500");
  EXPECT_EQ(one.lines[0], "file1 = './Data/scan/f1_GS.txt'");
  EXPECT_NE(find_line(one.lines, "set ylabel \"Grain size ({/Symbol m}m)\""), -1);
  const int p = find_line(one.lines, "plot \\");
  ASSERT_GT(p, 0);
  EXPECT_EQ(one.lines[p + 1],
            "file1 u 1:($4==0?1/0:$4) w p pt  6 lc rgb '#282828' lw 2.5 ps 1.6 title 'f1' noenhanced ,\\");
  // This entry draws points of size 0 at y = 0 for the times of the file. It gives the plot valid
  // points even if the grain sizes are all 0 and so undefined.
  EXPECT_EQ(one.lines[p + 2], "file1 u 1:(0) notitle with points ps 0");
  EXPECT_EQ(one.lines[p + 3], "exit");

  // The first run's copy is removed so that the image found next can only come from the run with
  // ten files.
  fs::remove(kImages + "Gen_Summary_gs.png");
  Summary ten = summary(10, 2);
  EXPECT_EQ(ten.status, gnuplot::run_ok);
  EXPECT_EQ(image(kImages + "Gen_Summary_gs.png"), "PNG 1300x1500");
  EXPECT_NE(find_line(ten.lines, "set ylabel \"1000.b, dB/mm/MHz3\""), -1);
  const int q = find_line(ten.lines, "plot \\");
  EXPECT_EQ(ten.lines[q + 1], "file1 u 1:($6*1e3) w p pt  6 lc rgb '#282828' lw 2.5 ps 1.6 title 'f1' noenhanced ,\\");
  // The tenth file takes the last point type and the last colour. Being the last entry it has no
  // comma and backslash, which would make gnuplot read the next line as part of the plot.
  EXPECT_EQ(ten.lines[q + 10], "file10 u 1:($6*1e3) w p pt 19 lc rgb '#0000AA' lw 2.5 ps 1.6 title 'f10' noenhanced");
  EXPECT_EQ(report_figs_test::diagnostics(err.finish()), "");
}

TEST(GnuplotScanReportFigs, ScanSummaryOfElevenFilesRefused) {
  TempTree tree;
  // The lists hold eleven entries like the count passed, so the refusal comes from the limit of
  // ten files and not from a list that is too short.
  std::vector<std::string> fname(20), names(11, "x"), colours(11, "\"#282828\"");
  std::vector<int> pt(11, 6);
  std::string fig;
  kolva_test::CaptureStdout out;
  EXPECT_EQ(gnuplot::gnuconfig109("2026", fname, names, names, 11, "P", pt, colours, 2, fig, "s", 1),
            gnuplot::run_not_written);
  EXPECT_EQ(out.finish(), ">> Error : the scan summary draws 1 to 10 files, not 11: no figure drawn\n");
  EXPECT_FALSE(fs::exists(rt::scratch("gnu_scr/plotcalcul109.sh")));
}

}  // namespace
