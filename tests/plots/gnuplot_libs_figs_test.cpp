// LIBS figures with real gnuplot: the 39 log images, one shot's peak
// windows, the figures of a calibration run (with a law choice that has no
// law) and the quick spectrum view under a display and without one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/closing_windows.h"
#include "common/test_tree.h"
#include "core/array.h"
#include "core/format.h"
#include "core/scratch.h"
#include "figs_test_support.h"
#include "plots/gnuplot_libs_figs.h"
#include "plots/gnuplot_runners.h"

namespace {

namespace fs = std::filesystem;
using figs_test::image;
using kolva_test::TempTree;

constexpr long kEpoch = 1525132800;  // 2018-05-01 00:00:00 UTC

// Clears DISPLAY for the lifetime of the object.
class NoDisplay {
 public:
  NoDisplay() {
    // The value is copied into a string because the pointer from getenv may not outlive the
    // unsetenv call below.
    if (const char* d = std::getenv("DISPLAY")) old_ = d;
    unsetenv("DISPLAY");
  }
  ~NoDisplay() {
    // An empty old_ means that DISPLAY was unset or empty at the start; in both cases it is left
    // unset.
    if (!old_.empty()) setenv("DISPLAY", old_.c_str(), 1);
  }

 private:
  std::string old_;
};

// Ends the capture and returns its text if it contains "line ", the wording with which gnuplot
// reports where a script failed. Other output, such as a plain warning, counts as no error and
// gives an empty string.
std::string errors_of(figs_test::CaptureStderr& err) {
  const std::string e = err.finish();
  return e.find("line ") == std::string::npos ? "" : e;
}

TEST(GnuplotLibsFigs, LogTableGivesOneImagePerLoggedQuantity) {
  TempTree tree;
  std::string t;
  for (int r = 0; r < 50; ++r) {
    t += "1 " + std::to_string(kEpoch + 3600L * r) + " recipe";
    // Columns 4 to 42 hold the 39 quantities, after a flag, the time in seconds and a word. Name k
    // therefore belongs to column k + 3, and the sine gives each column some spread.
    for (int c = 4; c <= 42; ++c) t += " " + std::to_string(c + std::sin(r + c));
    t += "\n";
  }
  tree.write("libs/log_combine.txt", t);
  std::vector<std::string> names;
  // The seventh name, "Quantity 7 'q'", puts apostrophes into both the script and an image file
  // name.
  for (int k = 1; k <= 39; ++k) names.push_back("Quantity " + std::to_string(k) + (k == 7 ? " 'q'" : ""));
  figs_test::CaptureStderr err(tree.path() / rt::scratch("tmp/err.txt"));
  EXPECT_EQ(gnuplot::gnu_libs_log_files("libs/log_combine.txt", names, 0.0), gnuplot::run_ok);
  EXPECT_EQ(errors_of(err), "");
  for (const auto& n : names) EXPECT_EQ(image("libs/log_combine.txt_" + n + ".png"), "PNG 1400x1000") << n;
  // The column number is padded to three characters, hence the two blanks before the 4.
  EXPECT_NE(tree.read(rt::scratch("gnu_scr/libslogData.sh"))
                .find("'./libs/log_combine.txt' us 2:  4 w dots lc 1 notitle \" \"\n"),
            std::string::npos);
}

TEST(GnuplotLibsFigs, PeakWindowsOfOneShot) {
  TempTree tree;
  // Spectrum 245..310 nm, peaks at the four lines, then the peak bounds.
  const double lines[4] = {308.2, 259.9, 307.6, 255.8};  // Al, Fe, Zn, second Zn
  std::string s = "Wavelength Count\n";
  int nc = 0;
  // nc counts the rows as they are written, because repeated addition of 0.05 makes it uncertain
  // whether the last step still falls within 310. The call below needs the exact number, since the
  // peak bounds follow in the same file.
  for (double w = 245; w <= 310; w += 0.05, ++nc) {
    double c = 2000 + 10 * (w - 245);
    // The narrow width keeps the close pair apart: 307.6 and 308.2 differ by 0.6, which is 7.5
    // times 0.08.
    for (double l : lines) c += 30000 * std::exp(-std::pow((w - l) / 0.08, 2));
    s += rt::fmt("(2F12.4)", w, c);
  }
  // The format holds two fields and gets four values, so it is used twice and writes two rows for
  // each line: l - 0.1 and l + 0.1, both at 5000.
  for (double l : {lines[0], lines[1], lines[2], lines[3]})
    s += rt::fmt("(2F12.4)", l - 0.1, 5000.0, l + 0.1, 5000.0);
  tree.write("res/Spectrum/Spect_Single_a b.txt", s);
  std::string b;
  for (int blk = 0; blk < 5; ++blk) {
    // Blocks 0 to 3 start 1 nm below the line of the same index, and block 4 starts 1 nm above the
    // first line. Block 0 thus covers 307.2 to 307.6 and block 4 covers 309.2 to 309.6. The two
    // blank lines after each block let gnuplot select it by index.
    const double centre = blk == 4 ? lines[0] + 1 : lines[blk == 0 ? 0 : blk == 1 ? 1 : blk == 2 ? 2 : 3] - 1;
    for (int k = 0; k < 5; ++k) b += rt::fmt("(2F12.4)", centre + 0.1 * k, 2000.0 + 5 * k);
    b += "\n\n";
  }
  tree.write("res/backGnd_a b.txt", b);
  rt::Array2<double> coef;
  coef.allocate(4, 3);
  // rt::Array2 is indexed from 1 here, with one row for each of the four lines.
  for (int i = 1; i <= 4; ++i) coef(i, 1) = 2.0, coef(i, 2) = 0.001, coef(i, 3) = 0.0;
  figs_test::CaptureStderr err(tree.path() / rt::scratch("tmp/err.txt"));
  EXPECT_EQ(gnuplot::gnu_libspeakdetection(
                "res/Spectrum/Spect_Single_a b.txt", {lines, 4}, nc, "res/backGnd_a b.txt", coef, 12, 4000,
                3000, 90000, 0.04, 0.03, 31000, 30500, 32000, 30800, lines[0], lines[1], lines[2], lines[3]),
            gnuplot::run_ok);
  EXPECT_EQ(errors_of(err), "");
  EXPECT_EQ(image("res/Spectrum/Spect_Single_a b.txt_shot12.png"), "PNG 900x900");
  const auto l = kolva_test::lines_of(rt::scratch("gnu_scr/libsPeakDetection.sh"));
  // 0.001 and 0.025 in single precision.
  EXPECT_GE(figs_test::find_line(l, "set label 1 \"Peak:   3.00000\" at graph 0.05, graph 0.93 "), 0);
  // The numbers agree with the arguments of the call: 259.9 less 0.03 is 259.87, and 30500 in
  // thousands is 30.50. In the same way 3000 gives the 3.00000 of the label above.
  EXPECT_GE(
      figs_test::find_line(l, "set label 3 \"|\" at   259.87,   30.50 tc rgb \"red\" font \"Times,15\""), 0);
}

// One parameter set: the law choice for each of the two elements and the number of samples.
struct CalibRun {
  int sel_al, sel_fe, samples;
};

class GnuplotLibsCalibPlot : public testing::TestWithParam<CalibRun> {};

TEST_P(GnuplotLibsCalibPlot, DrawsEveryFigureOfTheRun) {
  const CalibRun run = GetParam();
  TempTree tree;
  const int sites = 2, n = 4;
  tree.write("kit/Calibal.txt", "ratio conc err\n0.1 0.3 0.01\n0.2 0.5 0.01\n0.3 0.7 0.01\n");
  tree.write("kit/Calibfe.txt", "ratio conc err\n0.05 0.01 0.01\n0.1 0.03 0.01\n0.2 0.06 0.01\n");
  tree.write("kit/SamplePotOnCalib.txt", "0.15 0 0.08 0 0.4 0.04\n0.25 0 0.12 0 0.6 0.05\n");
  std::string q;
  for (int r = 0; r < 40; ++r) {
    q += std::to_string(kEpoch + 60L * r);
    // Column 6 is an integer step, 1 for the first 20 rows and 2 for the rest, while the other
    // columns waver around their own number.
    for (int c = 2; c <= 24; ++c) q += " " + std::to_string(c == 6 ? 1 + r / 20 : c + 0.1 * std::cos(r + c));
    q += "\n";
  }
  tree.write("kit/RawShots/QuantitySpectrum.txt", q);
  std::vector<std::string> spectra;
  for (int k = 1; k <= n; ++k) {
    std::string sp;
    for (int w = 245; w <= 310; ++w)
      sp += std::to_string(w) + " " + std::to_string(1000 + 10 * ((w * k) % 7)) + "\n";
    spectra.push_back("kit/Spectra/file " + std::to_string(k) + ".txt");
    tree.write(spectra.back(), sp);
  }
  std::string site, shot;
  for (int s = 0; s < run.samples; ++s) {
    // The site file has one block per sample, the shot file one block per sample and site.
    // Counting from 0, the shots of sample s and site t are in block s * sites + t - 1, so s = 1,
    // t = 2 is block 3. Both files depend on this order of the loops.
    for (int t = 1; t <= sites; ++t)
      site += std::to_string(t) + " " + std::to_string(0.1 + 0.01 * t + s) + "\n";
    site += "\n\n";
    for (int t = 1; t <= sites; ++t) {
      for (int j = 1; j <= 5; ++j)
        shot += "0 " + std::to_string(j) + " " + std::to_string(0.1 + 0.01 * j) + "\n";
      shot += "\n\n";
    }
  }
  tree.write("kit/RawShots/InstantAverageSites.txt", site);
  tree.write("kit/RawShots/InstantAverageShots.txt", shot);
  const std::vector<double> conc_al{0.4, 0.6}, conc_fe{0.04, 0.05}, six(6), three(3);
  figs_test::CaptureStderr err(tree.path() / rt::scratch("tmp/err.txt"));
  kolva_test::CaptureStdout out;
  EXPECT_EQ(gnuplot::gnuconfiglibscalibplot(
                0.1, 2.0, 0.5, 1.5, "kit/", "kit/SamplePotOnCalib.txt", "kit/Calibal.txt", "kit/Calibfe.txt",
                "kit/RawShots/QuantitySpectrum.txt", spectra, run.samples, n, sites, run.sel_al, run.sel_fe,
                conc_al, six, three, conc_fe, six, three, 2, "kit/RawShots/InstantAverageSites.txt",
                "kit/RawShots/InstantAverageShots.txt"),
            gnuplot::run_ok);
  const std::string said = out.finish();
  EXPECT_EQ(errors_of(err), "");
  // Compares two truths, so it also fails if the message is missing: the run with sel_al = 3 must
  // print something, and the runs with 1 or 2 must stay silent.
  EXPECT_EQ(said.empty(), run.sel_al == 1 || run.sel_al == 2) << said;
  EXPECT_EQ(image("kit/calib_plot.png"), "PNG 800x800");
  for (std::string f : {"LogPeakAllSpec", "LogPeakArea", "LogPeakRatios", "LogPeakMax", "LogPeakWidth"})
    EXPECT_EQ(image("kit/RawShots/QuantitySpectrum.txt_" + f + ".png"), "PNG 1400x1000") << f;
  for (int k = 1; k <= n; ++k) {
    // With two sites, files 1 and 3 are drawn. For files 2 and 4 the expected "" is what image()
    // gives when there is no such image.
    const bool drawn = k % sites == 1;  // files 1, S + 1, ...
    EXPECT_EQ(image(spectra[k - 1] + "_all.png"), drawn ? "PNG 900x500" : "") << k;
    EXPECT_EQ(image(spectra[k - 1] + "_AlZn.png"), drawn ? "PNG 900x500" : "") << k;
  }
  // The loop goes to 7 whatever the run, to catch surplus images too. Site figures stop at six
  // samples and shot figures do not: with seven samples, number 7 has a shot image but no site
  // image.
  for (int s = 1; s <= 7; ++s) {
    EXPECT_EQ(image("kit/RawShots/InstantAverageSites.txt_IncrementAverageSite_sample" + std::to_string(s) +
                    ".png"),
              s <= 6 && s <= run.samples ? "PNG 800x800" : "")
        << s;
    EXPECT_EQ(image("kit/RawShots/InstantAverageShots.txt_IncrementAverageShots_sample" + std::to_string(s) +
                    ".png"),
              s <= run.samples ? "PNG 1200x800" : "")
        << s;
  }
  const std::string script = tree.read(rt::scratch("gnu_scr/plotcalculLibsCaliPlot.sh"));
  EXPECT_NE(
      script.find(
          "set label  3 \"S 1: Fe(wt%) =  0.04000 \" at graph 0.03, graph 0.87-0.03* 0 font \"Times, 16\"\n"),
      std::string::npos);
}

// Six samples is the last count with a site figure for each, seven goes one past it, and the third
// run combines law choice 3 with just two samples.
INSTANTIATE_TEST_SUITE_P(Runs, GnuplotLibsCalibPlot,
                         testing::Values(CalibRun{1, 2, 6}, CalibRun{2, 1, 7}, CalibRun{3, 1, 2}));

TEST(GnuplotLibsFigs, QuickViewReturnsUnderADisplayAndReportsWithoutOne) {
  TempTree tree;
  tree.write("spectrum.csv", "wavelength,count\n250,10\n260,20\n270,15\n");
  kolva_test::feed_stdin("");  // gnuplot's "pause -1" returns at end of input
  // Without a display this half is skipped, but the half below still runs, as it needs none.
  if (plot_test::has_display()) {
    figure_test::ClosingWindows closing(tree.path() / "gp");
    EXPECT_EQ(gnuplot::gnuconfiglibs("spectrum.csv"), gnuplot::run_ok);
  }
  // Must come before the second call. It lives until the end of the test, when its destructor puts
  // DISPLAY back for the tests that follow in this process.
  NoDisplay none;
  kolva_test::CaptureStdout out;
  figs_test::CaptureStderr err(tree.path() / rt::scratch("tmp/err.txt"));
  EXPECT_NE(gnuplot::gnuconfiglibs("spectrum.csv"), gnuplot::run_ok);
  // Said as what it is: no display, and the quick view saves no image.
  EXPECT_EQ(out.finish(),
            ">> The figure window cannot open: there is no display (DISPLAY is not set); no image was saved\n");
}

}  // namespace
