// Report figures of a measurement: console questions, shaded phase domains,
// composed names, and (under a display) the window and jpeg of each figure
// with real gnuplot.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/closing_windows.h"
#include "common/eventually.h"
#include "common/test_tree.h"
#include "common/x11_window.h"
#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "core/scratch.h"
#include "figs_test_support.h"
#include "plot_test_support.h"
#include "plots/gnuplot_report_figs.h"
#include "plots/gnuplot_runners.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::TempTree;

// A result table: a header line, then rows k = 0..rows-1 of ncols numbers:
// column 1 k (time), column 2 100 + 20 k (temperature), column c 1 + c + 0.1 k
// (160 more from column 8 on, within the modulus axis from 150 GPa).
void table(const std::string& path, int ncols, int rows = 30) {
  std::string d;
  for (int c = 1; c <= ncols; ++c) d += " col" + std::to_string(c);
  d += "\n";
  for (int k = 0; k < rows; ++k) {
    // The "$" keeps the line open so that the remaining columns can follow; the loop's own "\n"
    // closes it.
    d += rt::fmt("(F8.2,F9.2,$)", 1.0 * k, 100.0 + 20 * k);
    // Row 0 holds 8.0 in column 7 and 168.0 in column 8; row 3 holds 6.3 in column 5.
    for (int c = 3; c <= ncols; ++c) d += rt::fmt("(F9.3,$)", (c >= 8 ? 160.0 : 1.0) + c + 0.1 * k);
    d += "\n";
  }
  fs::create_directories(fs::path(path).parent_path());
  EXPECT_TRUE(rt::write_file(path, d));
}

// The measurement "S 1" in folder "meas", analysis folder "r1", with all
// its tables.
std::vector<std::string> measurement() {
  // Entries not set below stay empty strings. The measurement name "S 1" contains a blank on
  // purpose for the checks: it runs through the table and image names, so a script that did not
  // quote its file names would break on them.
  std::vector<std::string> fil(20);
  fil[0] = "meas";
  fil[1] = "S 1";
  fil[3] = "meas/analysis/Zupel_init/IN_S 1";
  fil[4] = "meas/analysis/Grain_size/GS_S 1";
  fil[5] = "meas/analysis/Grain_size/GS_SF_S 1";
  fil[6] = "meas/analysis/3D_spectrum/SP_S 1";
  fil[7] = "meas/analysis/Velo_calc/VTH_S 1";
  fil[8] = "meas/analysis/Grain_size/GSLN_S 1";
  fil[9] = "meas/analysis/BandWidth/BW_S 1";
  fil[10] = "gle 1";
  fil[11] = "meas/gleeble.txt";
  fil[14] = "meas/analysis/Fraction_GI_S 1";
  fil[15] = "r1";
  fil[19] = "meas/analysis/ElasticConstant_S 1";
  // These numbers count from 1, hence the k - 1: 4 is fil[3], the IN_ table, and 20 is fil[19].
  // The eighth entry is left out because it serves only as the stem of the two .dat tables written
  // next.
  for (int k : {4, 5, 6, 7, 9, 10, 12, 15, 20}) table(fil[k - 1], 14);
  table(fil[7] + "_Model.dat", 11);
  table(fil[7] + "_Exp_thick.dat", 6);
  table("Zupel/analysis/Gle_input/r1/DT_S 1", 4);
  // The images expected by the tests go to one of these two folders, so both are made before any
  // figure is called.
  fs::create_directories("meas/analysis/Figures");
  fs::create_directories("Zupel/analysis/Figures/r1");
  return fil;
}

int count(const std::vector<std::string>& lines, const std::string& line) {
  int n = 0;
  // The comparison gives 0 or 1, so n counts lines equal to the wanted text in full. A difference
  // in blanks alone makes a line not count.
  for (const std::string& l : lines) n += l == line;
  return n;
}

// tg4 and tg2 are temperatures in kelvin, tig4 and tig2 the matching times. The temperature plot
// shows the boundaries less 273, so 1000 and 1100 appear as 727 and 827, while the times are
// written unchanged.
const std::vector<double> tg4 = {1000, 1100, 1050, 950}, tig4 = {100, 200, 400, 500};
const std::vector<double> tg2 = {1000, 1100}, tig2 = {100, 200};
const std::vector<int> report_par = {2, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 1, 0, 0, 0, 0, 0, 0, 0, 0};
const std::string q3 =
    "\n>> plot : \n 1 - Grain size versus Time\n 2 - Grain size versus Temperature\n 3 - No plot\n Selection "
    ": ";

TEST(GnuplotReportFigures, QuestionsAskAgainUntilAnswered) {
  TempTree tree;
  auto fil = measurement();
  plot_test::FakeGnuplot fake(tree.path() / "fake");
  // Wrong and unreadable answers ask again; "3" ends without a script.
  kolva_test::feed_stdin("0\n4\nx\n3\n");
  kolva_test::CaptureStdout cap;
  EXPECT_EQ(gnuplot::gnuconfig34(fil, tg4, tig4, 0), gnuplot::run_not_written);
  EXPECT_EQ(cap.finish(), q3 + q3 + q3 + q3);
  EXPECT_FALSE(fs::exists(rt::scratch("gnu_scr/plotcalcul34.sh")));
  // End of input: no script, and it says so.
  kolva_test::feed_stdin("5\n");
  kolva_test::CaptureStdout cap2;
  EXPECT_EQ(gnuplot::gnuconfig15f(fil, tg2, tig2, 12), gnuplot::run_not_written);
  EXPECT_NE(cap2.finish().find(">> No answer : no plot\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(rt::scratch("gnu_scr/plotcalcul35.sh")));
  // With no input at all, even the first question finds no answer. Both calls below have to return
  // by themselves.
  kolva_test::feed_stdin("");
  kolva_test::CaptureStdout cap3;
  EXPECT_EQ(gnuplot::gnuconfig15g(fil), gnuplot::run_not_written);
  EXPECT_EQ(gnuplot::gnuconfig36(fil, tg2, tig2), gnuplot::run_not_written);
  cap3.finish();
  EXPECT_TRUE(fake.args().empty());
}

TEST(GnuplotReportFigures, PhaseDomainsAndComposedNames) {
  TempTree tree;
  auto fil = measurement();
  plot_test::FakeGnuplot fake(tree.path() / "fake");
  // Time plot, four boundaries: five rectangles in each half.
  kolva_test::feed_stdin("1\n");
  kolva_test::CaptureStdout cap;
  gnuplot::gnuconfig34(fil, tg4, tig4, 0);
  const std::string out = cap.finish();
  EXPECT_NE(out.find(">> Plotting : Grain size data vs temp. or time\n"), std::string::npos);
  // gnuplot did not run: no image, no "Create file" line.
  EXPECT_NE(out.find("?? No image : ./Zupel/analysis/Figures/r1/GS_time_S 1.jpeg was not written"),
            std::string::npos);
  auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul34.sh"));
  // The common ending of the inner rectangles. The first and last domains have their own colour
  // and spacing and are therefore written out in full below.
  const std::string r =
      " back lw 1.0 fc rgb \"red\"  fillstyle transparent pattern 6 border -1  #fillstyle "
      "transparent solid 0.6 fc rgb \"#CCCCCC\" ";
  // times is 2 for a line that belongs to both halves and 1 for one that belongs to a single half,
  // such as a terminal or output line. The boundaries 100, 200, 400 and 500 give domains that
  // start at 0, 100, 200, 400 and 500, the last one reaching to the edge of the graph.
  struct Line {
    std::string text;
    int times;
  } lines34[] = {
      {" set term wxt size 640,480 enhanced   title \"Grain size plot\" ", 1},
      {"set obj 9 rectangle from screen 0,0 to screen 1,1 behind fc rgb \"#ffffff\"", 2},
      {"set object 1 rect from 0,graph 0 to    100.0,graph 1 back lw 1.0 fc rgb \"#6495ED\"  fillstyle "
       "transparent pattern 6 border -1  #fillstyle transparent solid 0.6 fc rgb \"#CCCCCC\" ",
       2},
      {"set object 2 rect from    100.0,graph 0 to    200.0,graph 1" + r, 2},
      {"set object 4 rect from    400.0,graph 0 to    500.0,graph 1" + r, 2},
      {"set object 5 rect from    500.0,graph 0 to graph 1 ,graph 1 back lw 1.0 fc rgb \"#6495ED\"   "
       "fillstyle "
       "transparent pattern 6 border -1 #fillstyle transparent solid 0.6 fc rgb \"#CCCCCC\" ",
       2},
      {"'./meas/analysis/Grain_size/GS_S 1' u 2:5:6 title \"{/Symbol \\261} 1{/Symbol s}\" with filledcurve "
       "fc "
       "rgb \"#00FF00\",\\",
       2},
      {"set term jpeg font \"Sans,12\" size 750,550 enhanced", 1},
      {"set output './Zupel/analysis/Figures/r1/GS_time_S 1.jpeg'", 1},
  };
  for (const Line& x : lines34) EXPECT_EQ(count(l, x.text), x.times) << x.text;

  // Temperature plot of 35: ferrite up to B1 and austenite from B2 in the
  // window and in the image alike.
  kolva_test::feed_stdin("2\n");
  kolva_test::CaptureStdout cap2;
  // The last argument is shown in the title as "SF 12". Only the first two temperatures bound the
  // shaded domains here: one ends at 727, the next begins at 827, and the stretch between them
  // belongs to neither.
  gnuplot::gnuconfig35(fil, tg4, tig4, 12);
  cap2.finish();
  // l is read again from the other script, so the counts from here on refer to the temperature
  // plot.
  l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul35.sh"));
  EXPECT_EQ(count(l, "set title 'S 1 SF 12' noenhanced"), 2);
  EXPECT_EQ(count(l,
                  "set object 1 rect from 0,graph 0 to    727.0,graph 1 back lw 1.0 fc rgb \"#6495ED\"  "
                  "fillstyle transparent pattern 6 border -1  #fillstyle transparent solid 0.6 fc rgb "
                  "\"#CCCCCC\" "),
            2);
  EXPECT_EQ(
      count(l,
            "set object 2 rect from    827.0,graph 0 to graph 1 ,graph 1  back lw 1.0 fc rgb "
            "\"#66CDAA\"   fillstyle transparent pattern 7 border -1 #fillstyle transparent solid 0.6 fc "
            "rgb \"#999999\""),
      2);
  EXPECT_EQ(count(l, "set obj 4 rectangle from screen 0,0 to screen 1,1 behind fc rgb \"#ffffff\""), 2);
  // The object numbers are written as they are, one blank before them.
  EXPECT_EQ(
      count(l,
            "set object 6 rect from screen 0.725,screen 0.79 to screen 0.788,screen 0.815 back lw 1.0 fc "
            "rgb \"#6495ED\"  fillstyle pattern 6 border -1"),
      2);

  // Composed columns and names of the other figures.
  struct Case {
    std::string script;
    std::string line;
    int times = 2;  // window and image
  } cases[] = {
      {rt::scratch("gnu_scr/plotcalcul15b.sh"),
       "'./meas/analysis/Zupel_init/IN_S 1' every :: 2 using 3:13 axes x1y2  title \"Velocity\" with lines "
       "lw 2,\\"},
      {rt::scratch("gnu_scr/plotcalcul15b.sh"),
       "'./meas/analysis/Grain_size/GS_S 1' using 3:4 axes x1y1 with lines lt -1 lw 2title \"Grain size\""},
      {rt::scratch("gnu_scr/plotcalcul15b.sh"),
       "set output './meas/analysis/Figures/GS_VE_temperature_S 1.jpeg'", 1},
      {rt::scratch("gnu_scr/plotcalcul15.sh"),
       "'./meas/analysis/Zupel_init/IN_S 1' every :: 2 using 8:3 with lines lw 2 title \"temperature\""},
      {rt::scratch("gnu_scr/plotcalcul15.sh"),
       "set output './meas/analysis/Figures/Tprofile_IN_S 1_Tprofile.jpeg'", 1},
      {rt::scratch("gnu_scr/plotcalcul30.sh"),
       "'./meas/gleeble.txt' every :: 2 using  1: 5 with lines lw 1 title \"GLEEBLE\",\\", 1},
      {rt::scratch("gnu_scr/plotcalcul30b.sh"),
       "'./Zupel/analysis/Gle_input/r1/DT_S 1' every :: 2 using 1:3 with lines "
       "lw 1 notitle ",
       1},
      {rt::scratch("gnu_scr/plotcalcul15c.sh"),
       "'./meas/analysis/3D_spectrum/SP_S 1' using 2:4:5 title 'meas/analysis/3D_spectrum/SP_S 1' noenhanced with dots "
       "palette"},
      {rt::scratch("gnu_scr/plotcalcul15c.sh"),
       "set output './Zupel/analysis/Figures/r1/SP_temperature_S 1.jpeg'", 1},
  };
  kolva_test::CaptureStdout cap3;
  // This answer is for gnuconfig15b. gnuconfig15c asks a question of its own and gets a fresh
  // input further down.
  kolva_test::feed_stdin("2\n");
  gnuplot::gnuconfig15b(fil, tg2, tig2, 3);
  gnuplot::gnuconfig15(fil, 3);
  gnuplot::gnuconfig30(fil, report_par, 3);
  kolva_test::feed_stdin("2\n");
  // The last argument selects the folder: with 1 the image goes to Zupel/analysis/Figures/r1,
  // while the display test passes 0 and finds it in meas/analysis/Figures.
  gnuplot::gnuconfig15c(fil, 1);
  cap3.finish();
  for (const Case& c : cases)
    EXPECT_EQ(count(kolva_test::lines_of(c.script), c.line), c.times) << c.script << ": " << c.line;

  // Overlay: column fields of two columns; refused arguments.
  std::vector<std::string> keys = {"one", "two", "three"}, files = {"a.txt", "b.txt", "c.txt"};
  // Only the fields of the two plotted columns are filled. Columns 1 and 5 count from 1, so their
  // labels come from c[0] and c[4], and the same two numbers appear in "using  1: 5".
  std::vector<std::string> c(6);
  c[0] = "Time";
  c[4] = "Grain size";
  ASSERT_EQ(gnuplot::gnuconfig16(keys, files, files, 3, c, 1, 5, 0), 0);
  l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul16.sh"));
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[1], "set xlabel 'Time' noenhanced");
  EXPECT_EQ(l[2], "set ylabel 'Grain size' noenhanced");
  EXPECT_EQ(l[6], "'./b.txt' using  1: 5 w l title 'two' noenhanced,\\");
  // The last file has no ",\" at its end. A continuation there would join the following line to
  // the plot command.
  EXPECT_EQ(l[7], "'./c.txt' using  1: 5 w l title 'three' noenhanced");
  EXPECT_EQ(l[8], "");
  kolva_test::CaptureStdout cap4;
  // Each of the four calls has one argument just outside its range: no files, file list 2,
  // spectrum kind 3, thermocouple 5. The output is compared as a whole, so each refusal must print
  // its one line, in this order, and nothing more.
  EXPECT_EQ(gnuplot::gnuconfig16(keys, files, files, 0, c, 1, 5, 0), gnuplot::run_not_written);
  EXPECT_EQ(gnuplot::gnuconfig16(keys, files, files, 3, c, 1, 5, 2), gnuplot::run_not_written);
  EXPECT_EQ(gnuplot::gnuconfig17("a.txt", 3), gnuplot::run_not_written);
  EXPECT_EQ(gnuplot::gnuconfig15e(fil, 5), gnuplot::run_not_written);
  EXPECT_EQ(cap4.finish(),
            ">> Error : number of files     0 is below 1\n"
            ">> Error : file list   2 is not 0 (second list) or 1 (third list)\n"
            ">> Error : spectrum kind   3 has no columns in this table (1 reference, 2 waveform)\n"
            ">> Error : thermocouple   5 is not one of 1 to 4\n");
}

// Real gnuplot draws every figure here, and the image files are opened to compare their pixel
// size. The last part starts one of the scripts left by these calls, so it depends on the figures
// before it.
TEST(GnuplotReportFigures, WindowsAndImagesUnderADisplay) {
  KOLVA_NEED_DISPLAY();
  TempTree tree;
  auto fil = measurement();
  figure_test::ClosingWindows closing(tree.path() / "gnuplot");
  auto size = [](const std::string& image) {
    auto f = figs_test::frames(image);
    // Anything but exactly one frame becomes "none", which equals no expected size, so an image
    // without frames fails the comparison instead of being indexed.
    return f.size() == 1 ? std::to_string(f[0].width) + "x" + std::to_string(f[0].height)
                         : std::string("none");
  };
  // answers is the console input for the figure, and call is held back as a function so that this
  // input can be in place before it runs. image is written without the "./" that the program
  // prints in front of it.
  struct Figure {
    const char* answers;
    std::function<int()> call;
    std::string image;
    const char* size;
  };
  // The lambdas refer to the local fil and have to be run within this test. Entries ending in
  // "\n\n" supply an empty line after the menu answer, and those with "" need no input at all.
  const std::vector<Figure> figures = {
      {"1\n", [&] { return gnuplot::gnuconfig34(fil, tg4, tig4, 0); },
       "Zupel/analysis/Figures/r1/GS_time_S 1.jpeg", "750x550"},
      {"2\n", [&] { return gnuplot::gnuconfig15a(fil, tg2, tig2, 1); },
       "meas/analysis/Figures/GS_LN_temperature_S 1.jpeg", "640x480"},
      {"2\n", [&] { return gnuplot::gnuconfig35(fil, tg4, tig4, 5); },
       "Zupel/analysis/Figures/r1/GS_SF_temperature_S 1.jpeg", "750x550"},
      {"1\n", [&] { return gnuplot::gnuconfig15f(fil, tg2, tig2, 5); },
       "meas/analysis/Figures/GS_SF_time_S 1.jpeg", "750x550"},
      {"1\n", [&] { return gnuplot::gnuconfig36(fil, tg2, tig2); },
       "Zupel/analysis/Figures/r1/GS_VE_time_S 1.jpeg", "640x480"},
      {"1\n", [&] { return gnuplot::gnuconfig15b(fil, tg2, tig2, 2); },
       "meas/analysis/Figures/GS_VE_time_S 1.jpeg", "640x480"},
      {"2\n\n", [&] { return gnuplot::gnuconfig15g(fil); }, "meas/analysis/Figures/BW_temperature_S 1.jpeg",
       "640x480"},
      {"1\n\n", [&] { return gnuplot::gnuconfig15c(fil, 0); }, "meas/analysis/Figures/SP_time_S 1.jpeg",
       "640x480"},
      {"2\n\n", [&] { return gnuplot::gnuconfig15d(fil, 1); },
       "Zupel/analysis/Figures/r1/GSP_temperature_S 1.jpeg", "640x480"},
      {"", [&] { return gnuplot::gnuconfig15e(fil, 2); }, "meas/analysis/Figures/Velocity_S 1.jpeg",
       "640x480"},
      {"", [&] { return gnuplot::gnuconfig15(fil, 1); },
       "meas/analysis/Figures/Tprofile_IN_S 1_Tprofile.jpeg", "640x480"},
  };
  for (const Figure& f : figures) {
    kolva_test::feed_stdin(f.answers);
    kolva_test::CaptureStdout cap;
    const int status = f.call();
    // The capture ends before the checks, as the printed text is needed for the last of them and
    // gtest reports its failures on standard output too.
    const std::string out = cap.finish();
    EXPECT_EQ(status, 0) << f.image << "\n" << rt::read_file(closing.errors()).value_or("");
    EXPECT_EQ(size(f.image), f.size) << f.image;
    EXPECT_NE(out.find("\"./" + f.image + "\"\n"), std::string::npos) << out;
  }
  // Windows only.
  kolva_test::feed_stdin("1\n\n");
  kolva_test::CaptureStdout cap;
  // The elements of a braced list are evaluated from left to right, so gnuconfig17 runs before
  // gnuconfig33 and both before the loop.
  std::vector<int> status = {gnuplot::gnuconfig17(fil[6], 1), gnuplot::gnuconfig33(fil)};
  // The six functions share one signature, which lets them stand in one list of pointers; a
  // function with other parameters would not compile here.
  for (auto* f : {gnuplot::gnuconfig32, gnuplot::gnuconfig32b, gnuplot::gnuconfig32c, gnuplot::gnuconfig32d,
                  gnuplot::gnuconfig32e, gnuplot::gnuconfig32f})
    status.push_back(f(fil));
  status.push_back(gnuplot::gnuconfig30(fil, report_par, 2));
  const std::string out = cap.finish();
  // Two calls, six from the loop and one more make nine. Comparing the whole vector shows at which
  // position a nonzero status stands.
  EXPECT_EQ(status, std::vector<int>(9, 0)) << rt::read_file(closing.errors()).value_or("");
  EXPECT_NE(out.find(">> Create jpeg file {meas/analysis/3D_spectrum/SP_S 1}\n"), std::string::npos);
  // A persistent window of the report shows the figure; closing it ends
  // its gnuplot.
  rt::RunOptions o;
  o.stdout_file = rt::scratch("tmp/persist.txt");
  o.stderr_to_stdout = true;
  // The program must not take its input from what was last fed to the test.
  o.stdin_file = "/dev/null";
  // With -p the window outlives the gnuplot command, so the run can end with 0 while the window is
  // still open.
  ASSERT_EQ(rt::run({"gnuplot", "-p", rt::scratch("gnu_scr/plotcalcul36.sh")}, o), 0);
  const unsigned long window = kolva_test::wait_for_window("Grain size plot", 10.0);
  // Zero means that no window with this title came up within the ten seconds. The test stops here,
  // because the steps below need one to look at and to close.
  ASSERT_NE(window, 0u);
  // The window draws its figure a moment after it is there.
  EXPECT_TRUE(kolva_test::eventually(
      [] { return kolva_test::screenshot_colours(rt::scratch("tmp/screen.png")) > 2; }, 20));
  EXPECT_TRUE(kolva_test::close_window(window));
}

}  // namespace
