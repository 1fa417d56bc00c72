// Tables and page sections of the report figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "report_test_support.h"
#include "ultrasonic/report/brenok_report_figures.h"
#include "ultrasonic/scan/brenok_gs_table.h"
#include "ultrasonic/scan/brenok_scan_names.h"

namespace {

namespace fs = std::filesystem;
namespace sv = state_variables;
using kolva_test::split_lines;
using report_test::ReportTree;

// Checks the names, tables and page sections that the report figures are built from. Most tests
// fill the global waveform state, call one report function inside a temporary report tree, and
// compare the table or page it wrote with exact text. Names come first because the rest depends on
// them: an ascan name gives a stem, the stem gives an image name, and a page may refer to that
// image only if the file exists.
TEST(ReportFigures, StemOfAscanNames) {
  EXPECT_EQ(brenok::report_stem("ab.cd.ascan"), "ab-cd");
  EXPECT_EQ(brenok::report_stem("Plate_01.ascan"), "Plate_01");
  EXPECT_EQ(brenok::report_stem("x.ascan.y.ascan"), "x-y");
}

// Image names a page may name hold only [A-Za-z0-9_-] before ".png": TeX
// reads "^^5c" as a backslash, so a name of plain characters can still
// command it. Names that had to change carry a hash of the original.
TEST(ReportFigures, ImageNamesInPagesAreMadeOfSafeBytes) {
  EXPECT_EQ(brenok::report_image_name("Plate_01-rms_noise.png"), "Plate_01-rms_noise.png");
  // The folder part is dropped; only the last component is a name.
  EXPECT_EQ(brenok::report_image_name("content/images/Gen_Summary_gs.png"), "Gen_Summary_gs.png");
  // Several entries differ only in a replaced byte, such as Plate%1 and Plate&1, or a.b and a_b,
  // so they would collide without the hash.
  const std::vector<std::string> hostile = {
      "x^^5cinput^^7b^^2fetc^^2fpasswd^^7d_nlevel.png", "Fe \xce\xb3 to \xce\xb1-fit.png",
      "Probe_\xe6\xbc\xa2\xe5\xad\x97_GS.png", "Plate%1_GS.png", "Plate&1_GS.png", "a.b_GS.png", "a_b_GS.png",
      "a#b_GS.png", "x.gif"};
  std::vector<std::string> safe;
  for (const std::string& h : hostile) {
    const std::string n = brenok::report_image_name(h);
    safe.push_back(n);
    ASSERT_TRUE(n.ends_with(".png")) << h;
    const std::string stem = n.substr(0, n.size() - 4);
    EXPECT_EQ(stem.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-"),
              std::string::npos)
        << n;
  }
  // The readable part is kept; names that map alike stay distinct.
  EXPECT_TRUE(safe[0].starts_with("x__5cinput__7b__2fetc__2fpasswd__7d_nlevel-")) << safe[0];
  EXPECT_TRUE(safe[3].starts_with("Plate_1_GS-")) << safe[3];
  // This name was already plain, so it gets no hash, while a.b_GS.png maps to the same readable
  // part and does.
  EXPECT_EQ(safe[6], "a_b_GS.png");
  std::vector<std::string> sorted = safe;
  std::sort(sorted.begin(), sorted.end());
  // unique only drops equal neighbours, hence the sort before it; reaching the end means no two
  // names are equal.
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << testing::PrintToString(safe);
}

// A figure line names the image by its safe name (the image renamed to it),
// the original name stands as the caption through the page escaping, and a
// missing image gives the "No file found" text instead of a figure line.
TEST(ReportFigures, FigureLinesOnlyForImagesThatExist) {
  ReportTree tree;
  const std::string odd = "x^^5cinput*_nlevel.png";
  tree.write("reporting/source/content/images/" + odd, "png");
  tree.write("reporting/source/content/images/ok_GS.png", "png");
  brenok::RstPage p;
  EXPECT_TRUE(brenok::add_figure(p, odd, "     :scale: 70 %"));
  const std::string safe = brenok::report_image_name(odd);
  // The caption escapes the asterisk for the page but keeps the carets, while the file name has
  // both replaced.
  EXPECT_EQ(p.text(), ".. figure:: content/images/" + safe + "\n     :scale: 70 %\n\n     x^^5cinput\\*_nlevel.png\n");
  EXPECT_FALSE(fs::exists("reporting/source/content/images/" + odd));
  EXPECT_EQ(tree.read("reporting/source/content/images/" + safe), "png");
  // A second reference finds the renamed image.
  brenok::RstPage again;
  // An empty option string leaves out the option line altogether.
  EXPECT_TRUE(brenok::add_figure(again, odd, ""));
  EXPECT_EQ(again.text(), ".. figure:: content/images/" + safe + "\n\n     x^^5cinput\\*_nlevel.png\n");

  brenok::RstPage plain, missing;
  EXPECT_TRUE(brenok::add_figure(plain, "ok_GS.png", "     :scale: 85%"));
  EXPECT_EQ(plain.text(), ".. figure:: content/images/ok_GS.png\n     :scale: 85%\n");
  EXPECT_FALSE(brenok::add_figure(missing, "Gen_Summary_gs.png", "     :scale: 80 %"));
  EXPECT_FALSE(brenok::add_figure(missing, "none-fit.png", "     :scale: 90%", "No file found."));
  // Both misses go to the same page, first the default text and then the caller's own, which ends
  // in a full stop.
  EXPECT_EQ(missing.text(), "No file found\nNo file found.\n");
}

TEST(ReportFigures, SyncHistogramHasThirtySinglePrecisionBins) {
  ReportTree tree;
  // Bin j runs from 0.2 * (j - 1) to 0.2 * j. The values 0.0, 0.19 and 0.2 fall in bin 1, and 5.99
  // in bin 30.
  const double ratios[] = {0.0, 0.19, 0.2, 6.0, 5.99, -0.1};
  sv::nwf = 6;
  sv::n_sync.release();
  sv::n_sync.allocate(6);
  for (int w = 1; w <= 6; ++w) sv::n_sync(w) = ratios[w - 1];
  brenok::plot_dist_sync(0);

  const auto lines = split_lines(tree.read("reporting/source/content/temp_sync1.txt"));
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[0], " BinCent  Count  NumbFrac  ");
  // 0.2 counts in bin 1 (the bound is the single-precision 0.2, slightly
  // above); 6.0 and -0.1 count nowhere; 5.99 is in bin 30.
  for (int j = 1; j <= 30; ++j) {
    std::istringstream in(lines[j]);
    double centre = 0, count = 0, fraction = 0;
    in >> centre >> count >> fraction;
    const double expected = j == 1 ? 3 : (j == 30 ? 1 : 0);
    EXPECT_NEAR(centre, 0.2 * j - 0.1, 1e-12) << j;
    EXPECT_EQ(count, expected) << j;
    // The fraction is taken over all 6 waveforms, not over the 4 that were counted, so bin 1 gives
    // 3 / 6 = 0.5.
    EXPECT_DOUBLE_EQ(fraction, expected / 6) << j;
  }
}

// In a complete scan, two files whose report stems differ only by "." and
// "-" draw their pre-scan, noise and gain figures under distinct names; once
// the scan leaves the file, it keeps its own.
TEST(ReportFigures, FiguresOfADotAndDashPairKeepApart) {
  ReportTree tree;
  fs::create_directories("reporting/source/content/images");
  sv::nwf = 2;
  sv::n_sync.release();
  sv::n_sync.allocate(2);
  sv::n_sync(1) = 1.0;
  sv::n_sync(2) = 2.0;
  std::vector<std::string> taken, stems, gains;
  for (const std::string ascan : {"x.y_01.ascan", "x-y_01.ascan"}) {
    sv::fname(1) = ascan;
    const std::string S = brenok::distinct_table_stem(brenok::scan_names::table_stem(ascan), taken);
    // Must come before figure_name, which takes the distinct name for the current file from this
    // stem.
    brenok::use_table_stem(S);
    // Recorded as a full table path after the stem is chosen, so that the next file sees it as
    // taken and gets the suffix _2.
    taken.push_back("/d/s/" + S + "GS.txt");
    stems.push_back(brenok::report_stem(brenok::figure_name(ascan)));
    gains.push_back(brenok::scan_names::gain_stem(brenok::figure_name(ascan)));
    brenok::plot_dist_sync(0);
  }
  EXPECT_EQ(stems, (std::vector<std::string>{"x-y_01", "x-y_01_2"}));
  EXPECT_EQ(gains, stems);
  EXPECT_TRUE(fs::exists("reporting/source/content/images/x-y_01_dist_sync.png"));
  EXPECT_TRUE(fs::exists("reporting/source/content/images/x-y_01_2_dist_sync.png"));
  // Setting the plain stem of the current file again ends the renaming, so figure_name gives back
  // the file's own name, without its trailing blanks.
  brenok::use_table_stem(brenok::scan_names::table_stem(sv::fname(1)));
  EXPECT_EQ(brenok::figure_name("x-y_01.ascan  "), "x-y_01.ascan");
  EXPECT_EQ(brenok::figure_name("other.ascan"), "other.ascan");
}

// A reference file of 3 waveforms of 4 samples starting at -1.5 us.
void reference_dataset(int wfr) {
  // Here wfr is both the number of rows and the selected waveform, and only that last row is
  // filled. A test that raises sv::wfr afterwards therefore points outside the arrays.
  sv::imet = 2;
  sv::ascanfiler = "ab.cd.ascan";
  sv::wfr = wfr;
  sv::scr = 4;
  for (auto* a : {&sv::twir, &sv::waver, &sv::wave1r}) {
    a->release();
    a->allocate(wfr, 4);
  }
  for (auto* a : {&sv::tir, &sv::tr}) {
    a->release();
    a->allocate(wfr);
  }
  for (int i = 1; i <= 4; ++i) {
    // Gives the times -1.5, -0.5, 0.5 and 1.5, two on each side of zero.
    sv::twir(wfr, i) = -2.5 + i;
    sv::waver(wfr, i) = 0.25 * i;
    sv::wave1r(wfr, i) = -0.5 * i;
  }
  sv::tir(wfr) = 12.5;
  sv::tr(wfr) = 850.25;
  sv::c_index_file1.release();
  sv::c_index_file1.allocate(1);
  // The section is written to the page that i_mm_mult_proc selects in this list.
  sv::c_index_file1(1) = "reporting/source/file1.rst";
  sv::i_mm_mult_proc = 1;
}

TEST(ReportFigures, ReferenceWaveformTableAndSection) {
  ReportTree tree;
  reference_dataset(12);
  sv::ref_null = 0;
  // The image has to exist, or the section would say "No file found." in place of the values and
  // the figure line.
  tree.write("reporting/source/content/images/ab-cd_wf12_ref.png", "png");
  brenok::extract_reference_waveform(0);

  EXPECT_EQ(sv::name_fig_plwfr, "reporting/source/content/images/ab-cd_wf12_ref.png");
  EXPECT_EQ(sv::ref_wfm_name, "ab-cd_wf12_ref.png");
  EXPECT_EQ(sv::title_plwfr, " WFR    12  t =   12.50s   T =  850.25C (filtered)");
  const auto lines = split_lines(tree.read("reporting/source/content/temp.txt"));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], " Time(us) AmplitudeRaw(V) Time(us) AmplitudeFilt(V)");
  for (int i = 1; i <= 4; ++i) {
    std::istringstream in(lines[i]);
    double t = 0, raw = 0, t0 = 0, filt = 0;
    in >> t >> raw >> t0 >> filt;
    EXPECT_EQ(t, -2.5 + i);
    EXPECT_EQ(raw, 0.25 * i);
    // Only the filtered column's time is clipped: samples 1 and 2 give 0 here, while the raw
    // column keeps -1.5 and -0.5.
    EXPECT_EQ(t0, i <= 2 ? 0.0 : -2.5 + i);  // negative times clipped to 0
    EXPECT_EQ(filt, -0.5 * i);
  }
  EXPECT_EQ(tree.read("reporting/source/file1.rst"),
            "\n\nReference waveform \n" + std::string(31, '-') +
                "\n\nReference waveform :     12\nReference time (s):        12.5000\n"
                "Reference temperature (C) :       850.2500\n\n \n\n"
                ".. figure:: content/images/ab-cd_wf12_ref.png\n     :scale: 60 %\n\n"
                ".. raw:: latex\n\n     \\clearpage\n     \\newpage\n\n\n");
}

TEST(ReportFigures, ReferenceSectionVariants) {
  ReportTree tree;
  reference_dataset(2);
  const std::string missing =
      "\n\nReference waveform \n" + std::string(25, '-') +
      "\n\nNo file found.\n\n.. raw:: latex\n\n     \\clearpage\n     \\newpage\n\n\n";
  // Without an image the heading stays "Reference waveform" even though ref_null is 1.
  sv::ref_null = 1;
  brenok::extract_reference_waveform(0);
  EXPECT_EQ(tree.read("reporting/source/file1.rst"), missing);

  fs::remove("reporting/source/file1.rst");
  tree.write("reporting/source/content/images/ab-cd_wf2_ref.png", "png");
  // With ref_null at 1 the number, time and temperature come from wf_ref, ti_ref and t_ref, but
  // the image name still uses wfr, so the page shows waveform 7 beside ab-cd_wf2_ref.png.
  sv::wf_ref = 7;
  sv::ti_ref = 1.5;
  sv::t_ref = 20;
  brenok::extract_reference_waveform(0);
  EXPECT_EQ(tree.read("reporting/source/file1.rst"),
            "\n\nReference for gain correction \n" + std::string(31, '-') +
                "\n\nReference waveform :      7\nReference time (s):         1.5000\n"
                "Reference temperature (C) :        20.0000\n\n"
                ".. figure:: content/images/ab-cd_wf2_ref.png\n     :scale: 60 %\n\n"
                ".. raw:: latex\n\n     \\clearpage\n     \\newpage\n\n\n");

  // The two-echo method writes nothing; a reference outside the file neither.
  fs::remove("reporting/source/file1.rst");
  // Cleared so that a table from the earlier calls cannot be taken for one written below.
  fs::remove("reporting/source/content/temp.txt");
  sv::imet = 1;
  brenok::extract_reference_waveform(0);
  sv::imet = 2;
  // The arrays hold 2 waveforms, so 3 is the first number outside them.
  sv::wfr = 3;
  brenok::extract_reference_waveform(0);
  EXPECT_FALSE(fs::exists("reporting/source/file1.rst"));
  EXPECT_FALSE(fs::exists("reporting/source/content/temp.txt"));
  // rfind with position 0 can match only at the start, so this checks that the log begins with the
  // error mark.
  EXPECT_EQ(tree.log().rfind("?? ", 0), 0u);
}

TEST(ReportFigures, RawWaveformTableEndsLinesWithCarriageReturns) {
  ReportTree tree;
  sv::ascanfile = "run.2.ascan";
  sv::wf = 2;
  sv::sc = 2048;
  for (auto* a : {&sv::twi, &sv::wave}) {
    a->release();
    a->allocate(2, 2048);
  }
  for (auto* a : {&sv::ti, &sv::t}) {
    a->release();
    a->allocate(2);
  }
  for (int i = 1; i <= 2048; ++i) {
    sv::twi(2, i) = 0.5 * i;
    sv::wave(2, i) = -0.25;
  }
  sv::ti(2) = 3.25;
  sv::t(2) = -12.5;
  brenok::expwaveform_report(0);

  EXPECT_EQ(sv::name_fig_plwf, "reporting/source/content/images/run-2_wf2_raw.png");
  EXPECT_EQ(sv::title_plwf, " WF     2  t =    3.25s   T =  -12.50C (Raw)");
  const std::string table = tree.read("reporting/source/content/temp.txt");
  const auto lines = split_lines(table);
  // One header line and 2048 samples.
  ASSERT_EQ(lines.size(), 2049u);
  EXPECT_EQ(lines[0], " Time(us) Amplitude(V)");
  // Sample 3 has the time 0.5 * 3 = 1.5, written with a mantissa below one as 0.15000000E+01.
  EXPECT_EQ(lines[3], " 0.15000000E+01  -0.25000000E+00\r");
  // Starts at 1 because the header has no carriage return.
  for (std::size_t i = 1; i < lines.size(); ++i) ASSERT_EQ(lines[i].back(), '\r') << i;
}

}  // namespace
