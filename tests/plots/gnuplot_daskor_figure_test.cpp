// The multi-file publication figure with real gnuplot: the how-to header
// byte for byte, one image per terminal row, the curve table in every
// drawing style, the bar styles, and refusal of settings that would not stay
// plain words in the script.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/png_pixels.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "figs_test_support.h"
#include "plots/gnuplot_daskor_figure.h"
#include "plots/gnuplot_runners.h"
#include "report_figs_test_support.h"

namespace {

namespace fs = std::filesystem;
using figs_test::find_line;
using figs_test::image;
using kolva_test::TempTree;

// The window's settings for one figure; run() calls the procedure with them.
struct Figure {
  // The listed paths are text for the script's "#  File" lines and need not exist; the curves are
  // read from the one table at title1.
  std::vector<std::string> multfil = {"/data/run1.txt", "/data/run2.txt", "/data/run3.txt"};
  std::string title1 = "./das/proj/sub/FIGURES/fig1.txt";
  // The tests draw 1 as eps, 2 as png and 3 as jpeg; with i_key2 = 2, formats 1 and 3 both come
  // out as a pngcairo png.
  int i_format = 2;
  std::string c_font = "Times";
  int i_fsize = 12;
  double d_ratio = 0.75;
  std::string c_xlabel = "Time (s)", c_ylabel = "Velocity (mm/{/Symbol m}s)";
  // These numbers reach the script when the matching flag below is 0: autoscalex = 0 writes "set
  // xrange [xmin: xmax]", while the y range stays out as long as autoscaley is 1.
  double xmin = 0, xmax = 10, xtics = 2, ymin = 0, ymax = 20, ytics = 5;
  std::string c_key = "inside top right";
  // Legends go by the rank of a drawn curve, not by file number: with files 1 and 3 selected the
  // curves are titled L1 and L2.
  std::array<std::string, 10> leg = {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10"};
  // The tests use i_plotm 1 and 4 with lines, 2 and 5 with points, 3 and 6 for boxes. cg_plotm has
  // to be changed along with it.
  int i_plotm = 1, psize = 2, lwidth = 2;
  std::string gnuscript = "/proj/sub/FIGURES/fig1.gnu", c_fititle = "fig1", c_fotitle = "sub",
              c_plotitle = "Run A";
  // The number of loaded files; 11 is refused, as there are ten legends and ten selection flags.
  int multi_n = 3;
  // The bounds are texts that end up in "every::1::6". gnuplot counts points from 0, so on the
  // six-row table this leaves out row 0, and an end beyond row 5 does no harm.
  std::string cg_plotm = "lines", c_linrang1 = "1", c_linrang2 = "6";
  int autoticsx = 1, autoticsy = 1, autoscalex = 1, autoscaley = 1;
  std::string das_direc = "./das";
  // nflow must be 1, 2 or 3. With nflow = 3, multi_y gives the number of curves taken from the one
  // table.
  int multi_y = 0, nflow = 1, ope_system = 2;
  // Receives the image path. The starting word lets a test tell a refused run, which leaves it
  // alone, from one that got as far as naming its image.
  std::string title2 = "unchanged";
  std::string c_fig_size2 = "1500,1500";
  // 1 draws in colour, 2 in black and white.
  int i_key2 = 1;
  // One flag per loaded file, 1 for a selected one. multi_exp below holds the number of ones, so a
  // test that changes the flags changes both.
  std::array<int, 10> i_wfil0 = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  int multi_exp = 1;
  std::vector<std::string> jname = {"proj", "x", "sub"};

  // Hands the current fields to the procedure and returns its status. A test changes fields first,
  // then calls this, then reads title2, lines() or curves().
  int run() {
    // The size goes in as a blank-padded text of 50 characters. The png and jpeg terminal lines
    // keep those blanks, so the expected lines use rt::pad too; the pngcairo line has the bare
    // size.
    const std::string c_fig_size2_padded = rt::pad(c_fig_size2, 50);
    // Designated initialisers must follow the order in which the struct declares its fields, so a
    // new setting has to be put in at its declared place.
    return gnuplot::plot_daskor({.multfil = multfil,
                                 .title1 = title1,
                                 .i_format = i_format,
                                 .c_font = c_font,
                                 .i_fsize = i_fsize,
                                 .d_ratio = d_ratio,
                                 .c_xlabel = c_xlabel,
                                 .c_ylabel = c_ylabel,
                                 .d_xrangemin = xmin,
                                 .d_xrangemax = xmax,
                                 .d_xrangetics = xtics,
                                 .d_yrangemin = ymin,
                                 .d_yrangemax = ymax,
                                 .d_yrangetics = ytics,
                                 .c_key = c_key,
                                 .c_leg1 = leg[0],
                                 .c_leg2 = leg[1],
                                 .c_leg3 = leg[2],
                                 .c_leg4 = leg[3],
                                 .c_leg5 = leg[4],
                                 .c_leg6 = leg[5],
                                 .c_leg7 = leg[6],
                                 .c_leg8 = leg[7],
                                 .c_leg9 = leg[8],
                                 .c_leg10 = leg[9],
                                 .i_plotm = i_plotm,
                                 .psize = psize,
                                 .lwidth = lwidth,
                                 .gnuscript = gnuscript,
                                 .c_fititle = c_fititle,
                                 .c_fotitle = c_fotitle,
                                 .c_plotitle = c_plotitle,
                                 .multi_n = multi_n,
                                 .cg_plotm = cg_plotm,
                                 .c_linrang1 = c_linrang1,
                                 .c_linrang2 = c_linrang2,
                                 .i_autoticsx = autoticsx,
                                 .i_autoticsy = autoticsy,
                                 .i_autoscalex = autoscalex,
                                 .i_autoscaley = autoscaley,
                                 .das_direc = das_direc,
                                 .multi_y = multi_y,
                                 .nflow = nflow,
                                 .ope_system = ope_system,
                                 .kolva_direc = "/opt",
                                 .c_fig_size2 = c_fig_size2_padded,
                                 .i_key2 = i_key2,
                                 .i_wfil0 = i_wfil0,
                                 .multi_exp = multi_exp,
                                 .jname = jname},
                                title2);
  }
  // Joined without a separator: gnuscript has to begin with "/".
  std::string script_path() const { return das_direc + gnuscript; }
  // Reads the script from disk at each call, so it shows the latest run.
  std::vector<std::string> lines() const { return kolva_test::lines_of(script_path()); }
  // The curve lines after "plot \".
  std::vector<std::string> curves() const {
    // Takes what lies between the "plot \" line and the last line, which is " exit". Without a
    // plot line the result is empty, so tests check the size before they index where that can
    // matter.
    auto l = lines();
    const int p = find_line(l, "plot \\");
    if (p < 0) return {};
    return std::vector<std::string>(l.begin() + p + 1, l.end() - 1);
  }
};

// Ten curves of six points each in columns 2k-1, 2k.
void write_table(const TempTree& tree, const std::string& name = "das/proj/sub/FIGURES/fig1.txt") {
  std::string t;
  for (int r = 0; r < 6; ++r) {
    // Column 2k-1 holds x = r + 1 and column 2k holds y = k + r: for k = 3, row r = 2 has 3.00 and
    // 5.00. The cut to 16 characters keeps just the two 8-wide fields, so that ten pairs share one
    // line.
    for (int k = 1; k <= 10; ++k) t += rt::fmt("(2F8.2)", 1.0 * r + 1, 1.0 * k + r).substr(0, 16);
    t += "\n";
  }
  tree.write(name, t);
}

TEST(GnuplotDaskorFigure, HeaderAndOneColourLine) {
  TempTree tree;
  write_table(tree);
  Figure f;
  // gnuplot can warn and still end with 0, so its error output is looked at as well as the status.
  figs_test::CaptureStderr err(tree.path() / "err.txt");
  EXPECT_EQ(f.run(), gnuplot::run_ok);
  EXPECT_EQ(report_figs_test::diagnostics(err.finish()), "");
  EXPECT_EQ(f.title2, "./das/proj/sub/FIGURES/fig1.png");
  EXPECT_EQ(image(f.title2), "PNG 1500x1500");
  const std::string text = rt::read_file(f.script_path()).value_or("");
  const std::string g = "./das/proj/sub/FIGURES/fig1.gnu";
  // Compared up to the first " # Here is"; if that text were absent, substr would return the whole
  // script and the comparison would fail.
  EXPECT_EQ(
      text.substr(0, text.find(" # Here is")),
      "# SELKORA script generated by KOLVA - Language : Gnuplot\n\n\n\r\n"
      "# This script can be executed in a terminal \n"
      "# from the KOLVA installation directory \n"
      "# with the following command: \n\n"
      "\r#  - From Linux : \n"
      "\r#  gnuplot " +
          g +
          "\n\n"
          "\r#  - From Windows, simply copy and past the following line to a command prompt windows : \n"
          "\r#  C:/KOLVA/lib/gnuplot/gnuplot.exe " +
          g + "\n\n\n\r\n");
  auto l = f.lines();
  EXPECT_NE(find_line(l, "#  File  1 /data/run1.txt"), -1);
  EXPECT_NE(find_line(l, "set term png font  \"Times,12\" size " + rt::pad("1500,1500", 50) + " enhanced"),
            -1);
  EXPECT_EQ(find_line(l, " set encoding utf8"), -1);
  EXPECT_NE(find_line(l, "set output './das/proj/sub/FIGURES/fig1.png'"), -1);
  EXPECT_NE(find_line(l, "set key inside top right"), -1);
  EXPECT_NE(find_line(l, "set title \"Run A\""), -1);
  EXPECT_NE(find_line(l, "set size ratio  0.75"), -1);
  const int p = find_line(l, "plot \\");
  // Stops here when the plot line is not found, since the next checks index the lines after it.
  ASSERT_GT(p, 0);
  EXPECT_EQ(
      l[p + 1],
      "'./das/proj/sub/FIGURES/fig1.txt' every::1::6 using 1:2 with lines lt 1 lc rgb \"#282828\" lw    2 "
      "title \"L1\"");
  EXPECT_EQ(l[p + 2], " exit");
}

TEST(GnuplotDaskorFigure, AnImageForEveryTerminalRow) {
  TempTree tree;
  write_table(tree);
  struct Row {
    int format, key2, plotm;
    std::string ext, term, type;
  };
  // Each row gives the settings, then the extension, the terminal line and the kind of image
  // expected from them.
  const Row rows[] = {
      {1, 1, 1, ".eps", "set term postscript eps enhanced font \"Times,12\"", "%!PS-Adobe-2.0 EPSF"},
      {2, 1, 2, ".png", "set term png font  \"Times,12\" size " + rt::pad("900,600", 50) + " enhanced",
       "PNG 900x600"},
      {3, 1, 1, ".jpeg", "set term jpeg font  \"Times,12\" size " + rt::pad("900,600", 50) + " enhanced",
       "JPEG 900x600"},
      // Black and white is a pngcairo png whatever the format; Line keeps its colours.
      {1, 2, 1, ".png", "set term pngcairo font \"Times,   12\" size 900,600  dashed enhanced",
       "PNG 900x600"},
      {3, 2, 5, ".png", "set term pngcairo font \"Times,   12\" size 900,600  dashed enhanced",
       "PNG 900x600"},
  };
  for (const Row& r : rows) {
    Figure f;
    f.i_format = r.format;
    f.i_key2 = r.key2;
    f.i_plotm = r.plotm;
    f.cg_plotm = r.plotm == 1 ? "lines" : "points";
    f.c_fig_size2 = "900,600";
    // Format and key make the name, as in fig_21 or fig_12, so an image left by an earlier row
    // cannot pass for this one. The script name stays the same and is written anew.
    f.c_fititle = "fig_" + std::to_string(r.format) + std::to_string(r.key2);
    EXPECT_EQ(f.run(), gnuplot::run_ok);
    EXPECT_EQ(f.title2, "./das/proj/sub/FIGURES/" + f.c_fititle + r.ext);
    auto l = f.lines();
    EXPECT_NE(find_line(l, r.term), -1) << r.term;
    EXPECT_EQ(l[static_cast<std::size_t>(find_line(l, r.term) + 1)], "");
    // An eps has no pixel size to compare, so its opening bytes are checked instead.
    if (r.ext == ".eps") {
      EXPECT_EQ(rt::read_file(f.title2).value_or("").substr(0, r.type.size()), r.type);
    } else {
      EXPECT_EQ(image(f.title2), r.type) << f.title2;
    }
    if (r.plotm == 1) {
      EXPECT_NE(f.curves()[0].find("lc rgb \"#282828\""), std::string::npos);
    }
  }
}

// A drawing gnuplot refuses (an empty x range) leaves no image under the
// figure's name: neither the empty file gnuplot opens nor an earlier figure.
TEST(GnuplotDaskorFigure, AFailedDrawingLeavesNoImage) {
  TempTree tree;
  write_table(tree);
  tree.write("das/proj/sub/FIGURES/fig1.png", "an earlier figure");
  Figure f;
  // Automatic scaling has to be off, or the empty range 5 to 5 would not reach the script.
  f.autoscalex = 0;
  f.xmin = f.xmax = 5;
  EXPECT_GT(f.run(), 0);
  // The name is still handed back after a failed drawing, unlike after refused settings.
  EXPECT_EQ(f.title2, "./das/proj/sub/FIGURES/fig1.png");
  EXPECT_FALSE(fs::exists(f.title2));
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator("das/proj/sub/FIGURES"))
    left.push_back(e.path().filename().string());
  // The order of a directory iterator is unspecified. The full list also shows that no temporary
  // file stays behind, while the script and the table do.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"fig1.gnu", "fig1.txt"}));
}

TEST(GnuplotDaskorFigure, CurveTablesOfTheDrawingStyles) {
  TempTree tree;
  write_table(tree);
  // Ten files in black-and-white points.
  Figure f;
  f.multfil.assign(10, "/data/r.txt");
  f.multi_n = 10;
  // All ten flags and the count of ten go together.
  f.i_wfil0.fill(1);
  f.multi_exp = 10;
  f.i_plotm = 5;
  f.i_key2 = 2;
  f.cg_plotm = "points";
  f.ope_system = 1;
  EXPECT_EQ(f.run(), gnuplot::run_ok);
  EXPECT_EQ(image(f.title2), "PNG 1500x1500");
  auto c = f.curves();
  ASSERT_EQ(c.size(), 10u);
  // The point type of each curve by rank; the seventh curve, for example, has type 1.
  const int pt[] = {6, 4, 8, 10, 12, 14, 1, 2, 3, 19};
  // Curve 3 reads columns 5:6 and has point type 8. The last curve has no ",\" because a
  // continuation there would draw the " exit" line into the plot command.
  for (int k = 1; k <= 10; ++k)
    EXPECT_EQ(c[k - 1], "'./das/proj/sub/FIGURES/fig1.txt' every::1::6 using " + std::to_string(2 * k - 1) +
                            ":" + std::to_string(2 * k) + " with points pt " + std::to_string(pt[k - 1]) +
                            " lc -1 lw    2 ps    2/1.5 title \"L" + std::to_string(k) + "\"" +
                            (k < 10 ? " ,\\" : ""));
  auto l = f.lines();
  EXPECT_NE(find_line(l, " set encoding utf8"), -1);
  const int g = find_line(l, " set grid");
  ASSERT_GT(g, 0);
  EXPECT_EQ(l[g + 1], "  ");

  // Files 1 and 3 of three selected: ranks 1 and 2, columns 1:2 and 3:4.
  Figure s;
  s.i_wfil0 = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  s.multi_exp = 2;
  s.i_plotm = 4;
  s.i_key2 = 2;
  // Just the x range and x tics are fixed; the y range stays automatic, which is why its line must
  // be absent below.
  s.autoscalex = 0;
  s.autoticsx = 0;
  EXPECT_EQ(s.run(), gnuplot::run_ok);
  l = s.lines();
  EXPECT_NE(find_line(l, "#  File  1 /data/run1.txt"), -1);
  EXPECT_NE(find_line(l, "#  File  2 /data/run3.txt"), -1);
  EXPECT_NE(find_line(l, "set xrange [ 0.00000000E+00: 0.10000000E+02]"), -1);
  EXPECT_EQ(find_line(l, "set yrange [ 0.00000000E+00: 0.20000000E+02]"), -1);
  EXPECT_NE(find_line(l, "set xtics  0.00000000E+00, 0.20000000E+01, 0.10000000E+02"), -1);
  c = s.curves();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0],
            "'./das/proj/sub/FIGURES/fig1.txt' every::1::6 using 1:2 with lines lt 1 lc -1 lw    2 title "
            "\"L1\" ,\\");
  EXPECT_EQ(
      c[1],
      "'./das/proj/sub/FIGURES/fig1.txt' every::1::6 using 3:4 with lines lt 2 lc -1 lw    2 title \"L2\"");

  // Tics on an automatic range: their step alone, no bound of an earlier range.
  Figure t;
  t.autoticsy = 0;
  EXPECT_EQ(t.run(), gnuplot::run_ok);
  EXPECT_NE(find_line(t.lines(), "set ytics  0.50000000E+01"), -1);
  EXPECT_EQ(find_line(t.lines(), "set ytics  0.00000000E+00, 0.50000000E+01, 0.20000000E+02"), -1);

  // Multiple Y: one file listed, four curves of the same table.
  Figure m;
  // The selection still counts one file, so the four curves can come only from multi_y.
  m.nflow = 3;
  m.multi_y = 4;
  m.i_plotm = 2;
  m.cg_plotm = "points";
  EXPECT_EQ(m.run(), gnuplot::run_ok);
  l = m.lines();
  EXPECT_NE(find_line(l, "#  File  1 /data/run1.txt"), -1);
  EXPECT_EQ(find_line(l, "#  File  2 /data/run2.txt"), -1);
  c = m.curves();
  ASSERT_EQ(c.size(), 4u);
  // Curve 4 reads columns 2 x 4 - 1 = 7 and 8, the same pairing as with several files.
  EXPECT_NE(c[3].find(" using 7:8 with points pt 10 lc rgb \"#00AA00\" lw    2 ps    2/1.5 title \"L4\""),
            std::string::npos);
}

// Ranges at and beyond 1e+-100 keep their exponent letter in the script, so
// that gnuplot reads the range given (0.10000000+309 would be 309.1).
TEST(GnuplotDaskorFigure, RangesOfEveryMagnitudeAreWrittenAsGnuplotReadsThem) {
  TempTree tree;
  write_table(tree);
  Figure f;
  f.autoscalex = 0;
  f.autoscaley = 0;
  f.autoticsx = 0;
  // The script writes a mantissa from 0.1 up to 1, so the exponent is one higher than here: 1e-101
  // becomes 0.10000000E-100 and 1e308 becomes 0.10000000E+309, still the same number.
  f.xmin = 1e-101;
  f.xmax = 1e308;
  f.xtics = 1e300;
  f.ymin = -1e100;
  f.ymax = 2.5e-200;
  // The status is left aside: the test is about the text of the script, whatever gnuplot makes of
  // such extreme ranges.
  kolva_test::CaptureStdout quiet;
  (void)f.run();
  quiet.finish();
  const auto l = f.lines();
  EXPECT_NE(find_line(l, "set xrange [ 0.10000000E-100: 0.10000000E+309]"), -1) << testing::PrintToString(l);
  EXPECT_NE(find_line(l, "set yrange [-0.10000000E+101: 0.25000000E-199]"), -1);
  EXPECT_NE(find_line(l, "set xtics  0.10000000E-100, 0.10000000E+301, 0.10000000E+309"), -1);
}

// Blank line-range texts read as "from the first line" and "to the last":
// gnuplot draws the figure in every case.
TEST(GnuplotDaskorFigure, BlankLineRangesDrawTheWholeTable) {
  TempTree tree;
  write_table(tree);
  const struct {
    // The expected texts carry their own leading blank, so two blank bounds leave the table name
    // followed directly by " using". With "" and "4" the first five rows are drawn, numbered 0 to
    // 4.
    const char *from, *to, *range;
  } cases[] = {{"", "", ""}, {"", "4", " every::0::4"}, {"2", "", " every::2"}, {"1", "6", " every::1::6"}};
  for (const auto& c : cases) {
    Figure f;
    f.c_linrang1 = c.from;
    f.c_linrang2 = c.to;
    EXPECT_EQ(f.run(), gnuplot::run_ok) << c.from << "|" << c.to;
    const auto curves = f.curves();
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0].rfind(std::string("'./das/proj/sub/FIGURES/fig1.txt'") + c.range + " using 1:2 ", 0),
              0u)
        << curves[0];
    EXPECT_EQ(image(f.title2).rfind("PNG", 0), 0u) << c.from << "|" << c.to;
  }
}

TEST(GnuplotDaskorFigure, BarsDrawBoxes) {
  TempTree tree;
  write_table(tree);
  // Mode 3 is drawn without a grid and mode 6 with one, each in colour and in black and white.
  for (int mode : {3, 6})
    for (int key2 : {1, 2}) {
      Figure f;
      f.i_wfil0 = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
      f.multi_exp = 2;
      f.i_plotm = mode;
      f.i_key2 = key2;
      // The boxes come from i_plotm alone, so an empty curve style is accepted here.
      f.cg_plotm = "";
      f.c_fititle = "bars" + std::to_string(mode) + std::to_string(key2);
      figs_test::CaptureStderr err(tree.path() / "err.txt");
      EXPECT_EQ(f.run(), gnuplot::run_ok);
      EXPECT_EQ(report_figs_test::diagnostics(err.finish()), "");
      EXPECT_EQ(image(f.title2), "PNG 1500x1500");
      auto c = f.curves();
      ASSERT_EQ(c.size(), 2u);
      EXPECT_NE(c[1].find(key2 == 1 ? " using 3:4 with boxes lt 1 lc rgb \"#FF5555\" lw    2 title \"L2\""
                                    : " using 3:4 with boxes lt 2 lc -1 lw    2 title \"L2\""),
                std::string::npos)
          << c[1];
      EXPECT_EQ(find_line(f.lines(), " set grid") != -1, mode == 6);
    }
}

// The dark pixels of a png, row by row (false when it cannot be read).
struct Ink {
  int width = 0, height = 0;
  std::vector<std::vector<bool>> dark;
  // The rows of the border lines of the axis system: rows more than a third
  // dark.
  int first_border_row() const {
    // In an image 600 pixels wide a row needs more than 200 dark pixels to count, which text
    // seldom reaches but a border line does.
    for (int y = 0; y < height; ++y)
      if (row_count(y) > width / 3) return y;
    // No such row, also for an image that could not be read; callers test for a value above 0
    // before they use it.
    return -1;
  }
  int last_border_row() const {
    // Searched from the bottom up, so the row found is the lower border and the tic labels lie
    // below it.
    for (int y = height - 1; y >= 0; --y)
      if (row_count(y) > width / 3) return y;
    return -1;
  }
  int row_count(int y) const {
    int n = 0;
    for (bool d : dark[static_cast<std::size_t>(y)]) n += d ? 1 : 0;
    return n;
  }
  // Dark pixels of rows y0 <= y < y1, and the columns and rows they span.
  struct Box {
    int count = 0, left = 0, right = -1, top = 0, bottom = -1;
    // Both ends belong to the box: columns 10 to 19 give a width of 10.
    int w() const { return right - left + 1; }
    int h() const { return bottom - top + 1; }
  };
  Box box(int y0, int y1) const {
    Box b;
    // The minima start past the edge so that the first dark pixel sets them. With no dark pixel
    // they stay there and w() and h() turn negative, so count or a lower bound has to be checked
    // too.
    b.left = width;
    b.top = height;
    // The bounds are clipped to the image, so a caller may pass rows beyond its edges.
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
      for (int x = 0; x < width; ++x)
        if (dark[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) {
          ++b.count;
          b.left = std::min(b.left, x), b.right = std::max(b.right, x);
          b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
        }
    return b;
  }
};

Ink ink_of(const std::string& png) {
  Ink ink;
  // One row is walked to count the width; the height follows from the total number of pixels.
  kolva_test::for_each_png_pixel(png, 0, 0, INT_MAX, 1, [&](unsigned) { ++ink.width; });
  std::vector<bool> all;
  kolva_test::for_each_png_pixel(png, [&](unsigned rgb) {
    // A pixel is dark when red, green and blue are all below 128: #282828 is, #FF5555 is not, as
    // its red is 255.
    all.push_back(((rgb >> 16) & 255) < 128 && ((rgb >> 8) & 255) < 128 && (rgb & 255) < 128);
  });
  // An unreadable image has width 0; leaving here avoids a division by zero.
  if (ink.width == 0) return ink;
  ink.height = static_cast<int>(all.size()) / ink.width;
  for (int y = 0; y < ink.height; ++y)
    ink.dark.emplace_back(all.begin() + y * ink.width, all.begin() + (y + 1) * ink.width);
  return ink;
}

// Typed as the wizard's hint shows, {/Symbol \260} and {/Symbol \261} draw the
// degree and plus-minus signs: the title takes the place and ink of the same
// title typed in UTF-8, where the escapes left as text would be three times
// as wide.
TEST(GnuplotDaskorFigure, SymbolEscapesDrawTheirGlyphs) {
  TempTree tree;
  write_table(tree);
  Ink::Box titles[2];
  // The doubled backslash sends \260 to gnuplot as four characters. Octal 260 is 176, or B0 in
  // hexadecimal, the degree sign of the UTF-8 title; 261 is the plus-minus sign after it.
  const char* typed[2] = {"{/Symbol \\260}C and {/Symbol \\261}1", "\u00b0C and \u00b11"};
  for (int k = 0; k < 2; ++k) {
    Figure f;
    f.c_fig_size2 = "600,600";
    f.i_fsize = 20;
    f.c_plotitle = typed[k];
    // Empty axis labels keep other text out of the picture, so the ink above the border is the
    // title.
    f.c_xlabel = f.c_ylabel = "";
    f.c_fititle = "glyph" + std::to_string(k);
    ASSERT_EQ(f.run(), gnuplot::run_ok) << typed[k];
    const Ink ink = ink_of(f.title2);
    ASSERT_GT(ink.first_border_row(), 0) << typed[k];
    // Ends two rows short of the border so that the line and its softened edge are not counted as
    // title.
    titles[k] = ink.box(0, ink.first_border_row() - 2);
    ASSERT_GT(titles[k].count, 0) << typed[k];
  }
  EXPECT_NEAR(titles[0].w(), titles[1].w(), 4);
  EXPECT_NEAR(titles[0].left, titles[1].left, 3);
  // The ink may differ by a fifth, since the two ways of typing need not draw identical pixels.
  EXPECT_NEAR(titles[0].count, titles[1].count, titles[1].count / 5);
}

// The font size reaches the png and jpeg terminals (the tic labels under the
// axis grow with it) and the eps page, which is an encapsulated one.
TEST(GnuplotDaskorFigure, FontSizeSetsTheTextHeight) {
  TempTree tree;
  write_table(tree);
  for (int format : {2, 3}) {
    int height[2] = {0, 0};
    const int sizes[2] = {10, 40};
    for (int k = 0; k < 2; ++k) {
      Figure f;
      f.i_format = format;
      f.i_fsize = sizes[k];
      f.c_fig_size2 = "600,600";
      // Without title and axis labels, the text left under the lower border is the tic labels
      // alone.
      f.c_plotitle = f.c_xlabel = f.c_ylabel = "";
      f.c_fititle = "size" + std::to_string(format) + std::to_string(k);
      ASSERT_EQ(f.run(), gnuplot::run_ok);
      std::string png = f.title2;
      if (format == 3) {
        png = f.title2 + ".png";
        // The pixel reader takes png, so the jpeg is converted by ImageMagick first. The status
        // starts at -1 so that a command that never ran does not look like success.
        int status = -1;
        (void)rt::run_capture({"convert", f.title2, png}, &status);
        ASSERT_EQ(status, 0);
      }
      const Ink ink = ink_of(png);
      ASSERT_GT(ink.last_border_row(), 0) << png;
      height[k] = ink.box(ink.last_border_row() + 1, ink.height).h();
    }
    // This lower bound also catches a picture without labels, whose negative height would make the
    // next comparison pass.
    EXPECT_GT(height[0], 3) << format;
    // The size grows fourfold, from 10 to 40; asking for more than three times the height leaves
    // room for rounding to whole pixels.
    EXPECT_GT(height[1], 3 * height[0]) << format << ": " << height[0] << " and " << height[1];
  }
  Figure e;
  e.i_format = 1;
  e.i_fsize = 30;
  ASSERT_EQ(e.run(), gnuplot::run_ok);
  const std::string eps = rt::read_file(e.title2).value_or("");
  EXPECT_EQ(eps.rfind("%!PS-Adobe-2.0 EPSF", 0), 0u);
  // The page holds the font size times ten: 30 becomes 300.
  EXPECT_NE(eps.find("/Times findfont 300 scalefont"), std::string::npos);
  EXPECT_EQ(eps.find("Times---"), std::string::npos);
}

TEST(GnuplotDaskorFigure, HostileNamesStayNames) {
  TempTree tree;
  // The quote would end a gnuplot string, the backticks and "$( )" would run a command in gnuplot
  // or a shell, and the last backslash would swallow a closing quote.
  const std::string hostile = "a\"b`touch tick1`$(touch tick2)\\";
  Figure f;
  f.title1 = "./das/proj/sub/FIGURES/" + hostile + ".txt";
  write_table(tree, f.title1);
  // The line break would end the comment that lists the file and start a line with "!", which
  // gnuplot hands to the shell.
  f.multfil = {"/data/" + hostile + "\n!touch tick3\\"};
  f.multi_n = 1;
  f.leg[0] = hostile;
  f.c_plotitle = hostile;
  f.c_xlabel = hostile;
  f.c_fititle = hostile;
  f.gnuscript = "/proj/sub/FIGURES/" + hostile + ".gnu";
  fs::create_directories("das/proj/sub/FIGURES");
  EXPECT_EQ(f.run(), gnuplot::run_ok);
  EXPECT_EQ(image(f.title2), "PNG 1500x1500");
  // Each marker file would appear if its command had run.
  for (const char* t : {"tick1", "tick2", "tick3"}) EXPECT_FALSE(fs::exists(t)) << t;
}

TEST(GnuplotDaskorFigure, SettingsThatAreNotPlainWordsAreRefused) {
  TempTree tree;
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*set)(Figure&);
    const char* message;
  };
  // Each case spoils one setting of an otherwise valid figure, so the refusal can be traced to it.
  // For the image, the folder has 23 characters, the name 240 and ".png" 4: 267 in all, over the
  // limit of 255.
  const Case cases[] = {
      {"nflow", [](Figure& f) { f.nflow = 4; }, "display mode 4 is not 1, 2 or 3"},
      {"multi_n", [](Figure& f) { f.multi_n = 11; }, "11 loaded files"},
      {"from", [](Figure& f) { f.c_linrang1 = "1::3 using 5:6"; }, "are not whole numbers"},
      {"to", [](Figure& f) { f.c_linrang2 = "`touch t`"; }, "are not whole numbers"},
      {"key", [](Figure& f) { f.c_key = "top left; system 'touch t'"; }, "legend position"},
      {"size", [](Figure& f) { f.c_fig_size2 = "1500,1500 font 'x'"; }, "image size"},
      {"font", [](Figure& f) { f.c_font = "Times\" 12; system \"touch t"; }, "is not a plain font name"},
      {"style", [](Figure& f) { f.cg_plotm = "lines; system 'touch t'"; }, "curve style"},
      {"image", [](Figure& f) { f.c_fititle = std::string(240, 'x'); }, "The image path is longer than 255"},
      {"script", [](Figure& f) { f.gnuscript = "/" + std::string(1000, 's'); },
       "The script path is longer than 1000"},
  };
  for (const Case& c : cases) {
    Figure f;
    c.set(f);
    kolva_test::CaptureStdout out;
    EXPECT_EQ(f.run(), gnuplot::run_not_written) << c.what;
    const std::string said = out.finish();
    EXPECT_NE(said.find(">> Error : "), std::string::npos) << c.what;
    EXPECT_NE(said.find(c.message), std::string::npos) << c.what << ": " << said;
    // The settings are checked before anything is written, so a refusal leaves no script.
    EXPECT_FALSE(fs::exists(f.script_path())) << c.what;
    EXPECT_EQ(f.title2, "unchanged") << c.what;
  }
  // Several cases carry "touch t"; the file would be there if one of them had been run.
  EXPECT_FALSE(fs::exists("t"));
}

}  // namespace
