// Set-up figures of a scan with real gnuplot: the pre-test and reference
// waveform views, the synchronisation and noise-level studies and the
// reference spectra, each a png of its size under its name.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/array.h"
#include "core/format.h"
#include "core/scratch.h"
#include "figs_test_support.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_scan_setup_figs.h"
#include "report_figs_test_support.h"

namespace {

namespace fs = std::filesystem;
using figs_test::find_line;
using figs_test::image;
using kolva_test::TempTree;

using report_figs_test::kImages;

// Two waveforms of 200 samples from -2 us on; waveform 2 peaks at -0.75 V.
void waves(rt::RowArray2<double>& twi, rt::RowArray2<double>& wave) {
  // Both arrays count from 1, with the waveform first and the sample second. The times run from
  // -2.0 to -2.0 + 0.05*199 = 7.95 us.
  twi.allocate(2, 200);
  wave.allocate(2, 200);
  for (int w = 1; w <= 2; ++w)
    for (int j = 1; j <= 200; ++j) {
      twi(w, j) = -2.0 + 0.05 * (j - 1);
      wave(w, j) = 0.5 * w * std::sin(0.3 * j) * std::exp(-0.01 * j) * (j == 40 ? 1.5 / w : 0.5);
    }
  // This must follow the loop, which would overwrite it. The other samples of waveform 2 stay
  // below 0.5 V in size, so its largest absolute value is a negative one, and an axis range taken
  // from the plain maximum would be too small.
  wave(2, 7) = -0.75;
}

// The first column is an x axis from -1.0 to 4.5 in steps of 0.5; the others stay between 0.90 and
// 0.96. substr removes the record end of rt::fmt so that a row remains one line.
std::string xy_table(int columns) {
  std::string t;
  for (int k = 0; k < 12; ++k) {
    std::string line;
    for (int c = 1; c <= columns; ++c)
      line += rt::fmt("(F10.4)", c == 1 ? -1.0 + 0.5 * k : 0.9 + 0.01 * ((k * c) % 7)).substr(0, 10);
    t += line + "\n";
  }
  return t;
}

TEST(GnuplotScanSetupFigs, WaveformViews) {
  TempTree tree;
  rt::RowArray2<double> twi, wave;
  waves(twi, wave);
  tree.write("reporting/source/content/temp.txt", xy_table(4));
  fs::create_directories(kImages);
  const std::vector<double> n_sync = {3, 4}, rms = {0.01, 0.02}, lb = {1.2, 0}, rb = {2.6, 0};
  figs_test::CaptureStderr err(tree.path() / "err.txt");
  EXPECT_EQ(
      gnuplot::gnuconfig105(kImages + "pre.png", 0.05, n_sync, rms, twi, "File \"x\" `echo`", 2, wave, 2),
      gnuplot::run_ok);
  EXPECT_EQ(gnuplot::gnuconfig110(kImages + "ref.png", "unused", lb, rb, wave, 2, 1, 1), gnuplot::run_ok);
  EXPECT_EQ(report_figs_test::diagnostics(err.finish()), "");
  EXPECT_EQ(image(kImages + "pre.png"), "PNG 1000x1200");
  EXPECT_EQ(image(kImages + "ref.png"), "PNG 1000x500");

  auto p = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul105.sh"));
  // 0.08 is 4 * 0.02, the product of n_sync and rms for the second waveform; the first gives only
  // 3 * 0.01 = 0.03.
  EXPECT_EQ(p[3], "maxlevel =      0.08000000");
  EXPECT_EQ(p[5], "xmin =    -2.00000000");
  // In single quotes gnuplot neither runs the backquoted word nor ends the string at a double
  // quote, so the title appears as given.
  EXPECT_NE(find_line(p, "set multiplot layout 3,1 title 'File \"x\" `echo`' noenhanced"), -1);
  EXPECT_NE(find_line(p, "set yrange [-0.75000000:     0.75000000]"), -1) << testing::PrintToString(p);
  auto r = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul110.sh"));
  EXPECT_EQ(r[0], " set encoding utf8");
  EXPECT_NE(find_line(r, "set title \"Reference Waveform      2   Echo   1\""), -1);
  // The right bound 2.6 appears as the whole number 3, and gnuplot itself adds the other 3, so the
  // axis ends at 6.
  EXPECT_NE(find_line(r, "set xrange [-1:     3.00000000+3]"), -1);
  // The range is 1.2 times the largest absolute value: 1.2 * 0.75 = 0.9. The view of gnuconfig105
  // uses 0.75 without this margin.
  EXPECT_NE(find_line(r, "set yrange [-0.90000000:0.90000000]"), -1);
}

TEST(GnuplotScanSetupFigs, SynchronisationAndNoiseStudies) {
  TempTree tree;
  tree.write("reporting/source/content/temp_sync.txt", xy_table(3));
  tree.write("reporting/source/content/temp_sync1.txt", xy_table(3));
  tree.write("reporting/source/content/temp_nlevel.txt", xy_table(2));
  tree.write("reporting/source/content/temp1.txt", xy_table(3));
  // The two spectra are read from the scratch folder, unlike the other tables, which lie in the
  // report's content folder.
  tree.write(rt::scratch("tmp/ampl_spect_all.txt"), xy_table(2));
  tree.write(rt::scratch("tmp/ampl_spect_average.txt"), xy_table(2));
  fs::create_directories(kImages);
  figs_test::CaptureStderr err(tree.path() / "err.txt");
  // The value 0.5 is written with two decimals and a hyphen for the point, giving "Sync0-50" in
  // both the image name and the title.
  EXPECT_EQ(gnuplot::gnuconfig106("Scan1", 0.5, 2), gnuplot::run_ok);
  EXPECT_EQ(gnuplot::gnuconfig107("Scan.1", 1.25, 2), gnuplot::run_ok);
  EXPECT_EQ(gnuplot::gnuconfig108("Scan1", 2), gnuplot::run_ok);
  const std::vector<std::string> fname = {"Scan.v2.ascan"};
  // Only the last extension goes: "Scan.v2.ascan" becomes "Scan-v2".
  EXPECT_EQ(gnuplot::gnuconfig111(fname, 4.5), gnuplot::run_ok);
  EXPECT_EQ(gnuplot::gnuconfig112(), gnuplot::run_ok);
  EXPECT_EQ(report_figs_test::diagnostics(err.finish()), "");
  EXPECT_EQ(image(kImages + "Scan1_Sync0-50-PreSync.png"), "PNG 1200x400");
  EXPECT_EQ(image(kImages + "Scan-1_nlevel.png"), "PNG 1000x500");
  EXPECT_EQ(image(kImages + "Scan1-rms_noise.png"), "PNG 1000x500");
  EXPECT_EQ(image(kImages + "Scan-v2_dist_sync.png"), "PNG 1000x500");
  EXPECT_EQ(image(kImages + "ref_amplitude_spectrum.png"), "PNG 1000x500");
  EXPECT_NE(find_line(kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul106.sh")), "set title 'Sync0-50' noenhanced"), -1);
}

}  // namespace
