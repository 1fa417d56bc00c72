// The fixed pages of the scan report and the general information section.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "core/format.h"
#include "report_test_support.h"
#include "ultrasonic/report/brenok_report_pages.h"
#include "ultrasonic/report/brenok_report_rst.h"

namespace {

namespace sv = state_variables;
using kolva_test::split_lines;
using report_test::ReportTree;

TEST(ReportRst, NamesKeepTheirBytesUnlessTheyHoldMarkup) {
  struct Case {
    std::string name, page;
  };
  // A backslash goes before the characters that open inline markup: star, backquote, bar and
  // backslash. An underscore gets one just where it ends a word, since that makes a reference in
  // reStructuredText, so the one in Plate_01 stays bare. Line breaks and tabs vanish, which leaves
  // the raw directive in the middle of a line, where it is plain text. A byte that is not UTF-8
  // turns into a question mark.
  const Case cases[] = {
      {"Plate_01.ascan", "Plate_01.ascan"},
      {"ab.cd O'Neil & Co #7", "ab.cd O'Neil & Co #7"},
      {"*bold* `x` |s| a\\b", "\\*bold\\* \\`x\\` \\|s\\| a\\\\b"},
      {"name_ and name__", "name\\_ and name\\_\\_"},
      {"two\nlines\r\t.. raw:: html", "twolines.. raw:: html"},
      {"bad\xff", "bad?"},
  };
  for (const auto& c : cases) EXPECT_EQ(brenok::rst_text(c.name), c.page) << c.name;
}

TEST(ReportPages, FileSummaryListsTheChosenFiles) {
  ReportTree tree;
  // The selection array holds one element more than n_file, six for five. Elements 2, 4 and 6 are
  // set to 1 and the rest to 0, and the page must list three names, numbered 1 to 3 without gaps.
  sv::n_file = 5;
  sv::i_mult_fil.release();
  sv::i_mult_fil.allocate(6);
  for (int i = 1; i <= 6; ++i) sv::i_mult_fil(i) = (i % 2 == 0) ? 1 : 0;  // list positions 1, 3, 5
  sv::ascan_batch.release();
  sv::ascan_batch.allocate(5);
  sv::ascan_batch(1) = "run_a.ascan";
  sv::ascan_batch(2) = "run_c.ascan";
  sv::ascan_batch(3) = "run_e.ascan";
  sv::ascanr_batch.release();
  sv::ascanr_batch.allocate(1);
  sv::ascanr_batch(1) = "ref.ascan";

  // Head and tail are shared by both cases below, so the reference line is the one part of the
  // page that may change with ref_null.
  const std::string head =
      "\n.. This page contains a summary on file names\n\n\n\n*******\nSummary\n*******\n\n\n"
      "Files\n******\n\nCURRENT file names\n\n\n\n"
      "  1- run_a.ascan\n\n  2- run_c.ascan\n\n  3- run_e.ascan\n\n\n\nREFERENCE file name\n\n\n";
  const std::string tail = ".. raw:: latex\n\n     \\clearpage\n\n     \\newpage   \n\n";

  sv::ref_null = 0;
  brenok::write_filename_rst(0);
  // The reference name is padded with blanks to a field of 255 characters: "ref.ascan" has 9, so
  // 246 blanks follow it before the line ends.
  EXPECT_EQ(tree.read("reporting/source/filenames.rst"),
            head + "  1-ref.ascan" + std::string(255 - 9, ' ') + "\n\n" + tail);

  // The reference name is still set here, so the flag alone must suppress it. The second write
  // goes to the same path, and the exact comparison also shows that the page is replaced rather
  // than appended to.
  sv::ref_null = 1;
  brenok::write_filename_rst(0);
  EXPECT_EQ(tree.read("reporting/source/filenames.rst"), head + " No reference used\n\n" + tail);
}

TEST(ReportPages, IntroductionLayout) {
  ReportTree tree;
  brenok::write_intro_rst(0);
  const auto lines = split_lines(tree.read("reporting/source/intro.rst"));
  const std::string stars(14, '*');
  const std::vector<std::string> fixed = {"",
                                          ".. This page contains the intro",
                                          "",
                                          "",
                                          "",
                                          stars,
                                          "Introduction",
                                          stars,
                                          "",
                                          "Introduction",
                                          stars,
                                          "",
                                          "*Background* ",
                                          ""};
  ASSERT_EQ(lines.size(), fixed.size() + 8);
  for (std::size_t i = 0; i < fixed.size(); ++i) EXPECT_EQ(lines[i], fixed[i]) << i;
  // Three one-line paragraphs, each followed by an empty line.
  EXPECT_GT(lines[14].size(), 100u);
  EXPECT_EQ(lines[15], "");
  EXPECT_GT(lines[16].size(), 100u);
  EXPECT_EQ(lines[17], "");
  EXPECT_EQ(lines[18], "*Disclaimer of Warranty* ");
  EXPECT_EQ(lines[19], "");
  EXPECT_NE(lines[20].find("warranty"), std::string::npos);
  EXPECT_EQ(lines[21], "");
}

TEST(ReportPages, ProgramParametersShowThresholdsAndMethod) {
  ReportTree tree;
  sv::d_th_lc = 0.5;
  sv::severity = 10;
  sv::d_th_sn = 3;
  sv::d_th_err = 15;
  // These are one-based choices into the text lists: imet 2 must print the second method and
  // gainrem 1 the first gain text. The first method gets a different text, so a choice that is off
  // by one shows up in the tail of the page.
  sv::imet = 2;
  sv::gainrem = 1;
  sv::listmethod3_a(1) = "Two echoes technique (Velocity)";
  sv::listmethod3_a(2) = "Single echo technique (Grain size)";
  sv::listmethod2_a(1) = "Gain Removal: None";
  sv::is = 1;
  sv::up = 1.5;
  brenok::write_progparam_rst(0);
  const std::string page = tree.read("reporting/source/program-param.rst");

  // The rules are longer than their titles, 12 stars for the 11 letters of "Experiments". A title
  // rule in reStructuredText must be at least as long as its title, so a longer heading would need
  // a longer rule.
  const std::string head = "\n.. This page contains the program parameter\n\n\n\n" + std::string(12, '*') +
                           "\nExperiments\n" + std::string(12, '*') + "\n\nZUPEL sensor\n" +
                           std::string(16, '=') + "\n\n";
  EXPECT_EQ(page.substr(0, head.size()), head);
  // Lines in this order.
  const std::vector<std::string> expected = {
      "Error estimates\n" + std::string(16, '=') + "\n",
      "Analysis criterion\n" + std::string(18, '=') + "\n",
      "Waveform Synchronization\n" + std::string(29, '#') + "\n",
      "Light collected\n" + std::string(17, '#') + "\n",
      "\n* **Minimum amplitude of light collected LC (idle):  0.500**\n\n.. raw:: latex\n\n     "
      "\\newpage\n\n\n",
      "Signal to Noise and Fmax\n" + std::string(29, '#') + "\n",
      "\n1. In the time domain (for the signal/noise ratio):\n",
      "\n2. In the frequency domain (for the F_max_true) : \n",
      "   :label: noiseindex\n",
      "**10.0**",
      "\n* **Minium signal/noise ratio** :math:`\\Theta^{noise}_{C}` =   3.000\n",
      "\n.. figure:: content/misc/Crit_noise.png\n     :scale: 40%\n\n"
      "     Schematics of the rejection tolerance criteria for  the signal to noise\n",
      "Goodness of attenuation fit\n" + std::string(29, '#') + "\n",
      "   :label: fitindex\n",
      "\n* **Minium fit error (%)** :math:`\\Theta^{Fit}_{C}` =  15.000\n",
      "\n.. figure:: content/misc/Crit_fit.png\n     :scale: 40%\n",
      "Range of calibration\n" + std::string(28, '#') + "\n",
      "Combined confidence per scan\n" + std::string(29, '#') + "\n",
      "   :label: aveConfscan\n",
      "Average grain size parameter per waveform\n" + std::string(46, '#') + "\n",
      "   :label: meansize\n",
      "   :label: stdgrainsize\n",
      "Average confidence index per waveform\n" + std::string(44, '#') + "\n",
      "   :label: aveconfindex\n",
      "   :label: stdaveconfindex\n",
  };
  // Each search starts behind the previous match. The fragments must therefore appear in the
  // listed order, and one place in the page cannot satisfy two entries. Text between the matches
  // is not compared.
  std::size_t at = 0;
  for (const auto& e : expected) {
    const auto found = page.find(e, at);
    // A fragment that is not found has to end the test here, since the position for the next
    // search is computed from it.
    ASSERT_NE(found, std::string::npos) << e;
    at = found + e.size();
  }
  const std::string tail =
      "\n\nMethodology\n" + std::string(28, '#') +
      "\n\n* Process Method Single echo technique (Grain size)  \n* Gain Removal: None \n"
      "* Dilation measurement (1:Off, 2:On):  1 \n* Duration of the initial bang  1.500 us \n"
      "\n.. include:: material-param.rst\n\n\n";
  // The sizes are unsigned, so with a page shorter than the tail the subtraction below would wrap
  // to a huge offset and substr would throw.
  ASSERT_GE(page.size(), tail.size());
  EXPECT_EQ(page.substr(page.size() - tail.size()), tail);
}

TEST(ReportPages, GeneralInformationSectionAndTable) {
  ReportTree tree;
  sv::c_index_file1.release();
  sv::c_index_file1.allocate(2);
  // The page path is taken from the list through i_mm_mult_proc, here entry 2. The page exists
  // beforehand with one line, and that line must still come first afterwards: the section is
  // appended to the page of the current file.
  sv::c_index_file1(2) = "./reporting/source/file2.rst";
  sv::i_mm_mult_proc = 2;
  tree.write("reporting/source/file2.rst", "head\n");
  sv::ascanfile = "run_c.ascan";
  sv::dtfile = "run_c.dt";
  sv::dilfile = "run_c.d01";
  sv::ascanfiler = "ref.ascan";
  sv::dtfiler = "ref.dt";
  // Fewer waveforms than simulator samples, 3 against 5, so that the table at the end of the test
  // has to go on after the waveforms have run out.
  sv::nwf = 3;
  sv::nwfr = 40;
  sv::nwfg_m2 = 5;
  sv::sc = 2048;
  sv::sr = 100;
  // This is 2 to the power -15, a value that is exact in binary. With ten decimals it prints as
  // 0.0000305176, the last digit rounded up from 0.000030517578.
  sv::vc = 0.000030517578125;
  sv::wfr = 12;
  sv::rave = 1;
  sv::hfac = 1;
  sv::dspec0 = 25;
  sv::ti_ref = 1.25;
  sv::t_ref = 20;
  // The two simulator arrays have nwfg_m2 entries and the two waveform arrays nwf entries. The
  // sizes must agree with those counts, as the table walks both pairs side by side.
  for (auto* a : {&sv::timeg_m2, &sv::temp_m2}) {
    a->release();
    a->allocate(5);
  }
  for (auto* a : {&sv::ti, &sv::t}) {
    a->release();
    a->allocate(3);
  }
  for (int i = 1; i <= 5; ++i) {
    sv::timeg_m2(i) = 0.5 * i;
    sv::temp_m2(i) = 1000 + i;
  }
  for (int k = 1; k <= 3; ++k) {
    sv::ti(k) = 10.0 * k;
    sv::t(k) = 700.0 + k;
  }
  brenok::write_infofile_rst(0);

  EXPECT_EQ(tree.read("reporting/source/file2.rst"),
            "head\nGeneral information\n" + std::string(21, '=') + "\n\nAscan information\n" +
                std::string(27, '-') +
                "\n\n* Ascan current file name: run_c.ascan\n* Dt current file name: run_c.dt\n"
                "* Gleeble current file name: run_c.d01\n* Ascan reference file name: ref.ascan\n"
                "* Dt reference file name: ref.dt\n"
                "* Total number of waveform in current file:        3\n"
                "* Total number of waveform in reference file:       40\n"
                "* Length of Gleeble file:        5\n\n"
                "* Sample count:     2048\n* Sampling rate:      100\n"
                "* Volt conversion factor:    0.0000305176\n\n"
                "Settings\n" +
                std::string(27, '-') +
                "\n\n* Waveform number used for reference:       12\n"
                "* Number of waveforms for reference average:        1\n"
                "* Number of waveforms for current average :        1\n\n"
                "Reference State\n" +
                std::string(27, '-') +
                "\n\n* Reference grain size (um):     25.000 \n* Reference time (s)     1.250 \n\n"
                "* Reference temperature (C)    20.000 \n\n\n");

  // One line per simulator sample; the last waveform repeats past nwf.
  const auto lines = split_lines(tree.read("reporting/source/content/temp.txt"));
  ASSERT_EQ(lines.size(), 5u);
  for (int i = 1; i <= 5; ++i) {
    // The four columns are simulator time, simulator temperature, waveform time and waveform
    // temperature. They are read back as numbers, so the spacing between them is free apart from
    // the leading blank checked below.
    std::istringstream in(lines[i - 1]);
    double a = 0, b = 0, c = 0, d = 0;
    in >> a >> b >> c >> d;
    const int k = std::min(i, 3);
    EXPECT_EQ(lines[i - 1][0], ' ');
    EXPECT_DOUBLE_EQ(a, 0.5 * i);
    // The simulator temperature is written less 273, the first sample 1001 as 728. The waveform
    // temperature in the last column is written unchanged.
    EXPECT_DOUBLE_EQ(b, 1000 + i - 273);
    EXPECT_DOUBLE_EQ(c, 10.0 * k);
    EXPECT_DOUBLE_EQ(d, 700.0 + k);
  }
}

// The material page's table of the Setting window: rows 19 to 22, column 2.
int user_material_table(const char* density, const char* young, const char* expansion,
                        const char* coefficient) {
  const int form = kit::wgini("FORM");
  // The table has 22 rows because the coefficient sits in the last one. The cells are found by
  // position alone, so the row numbers here must follow any change of the Setting window. The
  // returned id has to go into id_deep_option_sel before the page is written.
  const int table = kit::wgtbl(form, 22, 2);
  kit::swgtbs(table, density, 19, 2, "VALUE");
  kit::swgtbs(table, young, 20, 2, "VALUE");
  kit::swgtbs(table, expansion, 21, 2, "VALUE");
  kit::swgtbs(table, coefficient, 22, 2, "VALUE");
  return table;
}

TEST(ReportMaterial, UserMaterialFollowsTheVelocityLaw) {
  ReportTree tree;
  // Material 11 is the choice that takes its values from the table cells; the steel test below
  // uses 1 and sets up no table.
  sv::mat = 11;
  sv::listmat_a(11) = "User defined";
  sv::cei = "10";
  sv::cwi = "6.0";
  // The density is typed with a leading blank, which must not make it an invalid number. With the
  // coefficient -1.5 the factors A of the expected velocities equal 1 - 0.00015 T, which gives
  // 0.997 at 20 C, 0.925 at 500 C and 0.85 at 1000 C.
  sv::id_deep_option_sel = user_material_table(" 7.8", "200", "12", "-1.5");
  brenok::write_material_rst(0);

  // Velocities worked out with numpy: sqrt(E 0.67f/0.4522f A^2 / rho), A =
  // 0.997, 0.925, 0.85, the 1000 C block times 0.7f/0.52f; E shown as typed.
  auto block = [](const char* t, const char* v) {
    // One typed modulus leaves nothing to average, so the three columns repeat one value. At 20 C,
    // the root of 200e9 x 1.4817 / 7800 is about 6164 m/s, and times 0.997 that is 6.145 mm/us.
    // The extra factor of the 1000 C block is why its velocity lies above that at 500 C.
    return std::string(t) +
           "\n\n* Density, g/mm^3:  7.800\n* Coefficient of linear expansion, .1e-6/C:  12.00\n" +
           "* Velocity, mm/us  (Isostrain / Hill / Isostress):  " + v + " / " + v + " / " + v + "\n" +
           "* Young Mod., GPa  (Isostrain / Hill / Isostress):  200.0 / 200.0 / 200.0\n\n\n";
  };
  EXPECT_EQ(tree.read("reporting/source/material-param.rst"),
            "\n.. This page contains a summary on material property\n\n\n\n\nMaterial Properties \n" +
                std::string(20, '=') +
                "\n\n* User defined\n* Initial sample thickness (mm): 10\n* Initial sample width or diameter "
                "(mm):6.0\n\n\n"
                " The following table reports a summary on the expected material properties at 20C, 500C and "
                "1000C. These values are calculated from established databases and are used to assist the "
                "localisation of echoes  in waveforms measured at high temperature.\n\n" +
                block("T = 20C", "6.145") + block("T = 500C", "5.701") + block("T = 1000C", "6.079"));
  EXPECT_EQ(sv::c_temp_dep_vel, "-1.5");
}

// A cell that is not one finite number is refused by its row's name, once
// per page, with the number kept, which the page shows; nothing is read in
// part ("7,9" is not 7).
TEST(ReportMaterial, CellThatIsNotOneNumberIsRefusedAndTheNumberKeptShown) {
  // Each text defeats a different shortcut: no digits at all, a decimal comma, a unit behind the
  // number, an expression, and a word that number parsers accept although it is not finite.
  for (const char* bad : {"dense", "7,9", "7.9 g", "2*3", "nan"}) {
    // A fresh tree for each text gives each one its own log, which the search for a second message
    // relies on.
    ReportTree tree;
    sv::mat = 11;
    // The value in force before the page is written. It must survive the refused cell and turn up
    // twice, as 7.800 in the page and as 7.8 in the message.
    sv::pmat1 = 7.8;
    sv::young.fill(200e9);
    sv::d_temp_dep_vel = 0;
    sv::id_deep_option_sel = user_material_table(bad, "200", "12", "0");
    brenok::write_material_rst(0);
    const std::string page = tree.read("reporting/source/material-param.rst");
    EXPECT_NE(page.find("* Density, g/mm^3:  7.800\n"), std::string::npos) << bad << page;
    const std::string said = "?? Density (g/cm3): \"" + std::string(bad) + "\" is not a number; 7.8 is kept.";
    const std::string log = tree.log();
    const auto at = log.find(said);
    EXPECT_NE(at, std::string::npos) << bad << ": " << log;
    EXPECT_EQ(log.find(said, at + 1), std::string::npos) << bad;  // once, not per block
  }
}

// Three numbers of a "a / b / c" line.
std::vector<double> triple(const std::string& page, const std::string& label, std::size_t from) {
  // The same labels occur in each temperature block, so the caller passes the position of the
  // block's heading and gets the first match behind it.
  const auto at = page.find(label, from);
  EXPECT_NE(at, std::string::npos) << label;
  std::string rest = page.substr(at + label.size(), page.find('\n', at) - at - label.size());
  // With the slashes turned into blanks, plain stream extraction reads the three numbers. A number
  // that cannot be read leaves a zero in the result.
  for (char& c : rest) c = c == '/' ? ' ' : c;
  std::istringstream in(rest);
  std::vector<double> v(3);
  in >> v[0] >> v[1] >> v[2];
  return v;
}

TEST(ReportMaterial, SteelListsIsostrainHillIsostress) {
  ReportTree tree;
  sv::mat = 1;
  sv::listmat_a(1) = "Steel";
  sv::cei = "10";
  sv::cwi = "6";
  brenok::write_material_rst(0);
  const std::string page = tree.read("reporting/source/material-param.rst");
  EXPECT_NE(page.find("\n* Steel\n"), std::string::npos);
  // Starts above any real velocity, so the first temperature passes the comparison; after that
  // each block is compared with the one before it.
  double previous = 1e9;
  for (const char* t : {"T = 20C\n", "T = 500C\n", "T = 1000C\n"}) {
    const auto at = page.find(t);
    ASSERT_NE(at, std::string::npos) << t;
    // Voigt (isostrain) >= Hill >= Reuss (isostress): the columns are in that order.
    for (const char* label : {"(Isostrain / Hill / Isostress): "}) {
      const auto v = triple(page, std::string("* Velocity, mm/us  ") + label, at);
      EXPECT_GE(v[0], v[1]);
      EXPECT_GE(v[1], v[2]);
      EXPECT_LT(v[0], previous);  // steel gets slower as it heats
      previous = v[0];
      const auto e = triple(page, std::string("* Young Mod., GPa  ") + label, at);
      EXPECT_GE(e[0], e[1]);
      EXPECT_GE(e[1], e[2]);
    }
  }
  const auto v20 = triple(page, "* Velocity, mm/us  (Isostrain / Hill / Isostress): ", page.find("T = 20C"));
  // Index 1 is the Hill average, the middle column. The band of 5.7 to 6.1 mm/us tests that the
  // size and the unit are plausible for steel, not the exact constants.
  EXPECT_NEAR(v20[1], 5.9, 0.2);
  EXPECT_NE(page.find("* Density, g/mm^3:  7.7"), std::string::npos) << page;
}

}  // namespace
