// Start values of the window state: what the window code relies on (list
// texts and the choices pointing into them, text/number pairs, single-precision
// constants, colours), the placeholder shapes and their once-per-run guard,
// and the file-selection choices read from ./bin/initfilewizard.txt.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "common/fixed_clock.h"
#include "common/state_reset.h"
#include "common/test_tree.h"
#include "core/clock.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "shell/guibox_intipara.h"

namespace {

namespace sv = state_variables;

// Splits a list text at its bars and keeps empty items, so "List of ascan||||" gives five items,
// the last four empty.
std::vector<std::string> items(const std::string& list) {
  // Starts with one empty item, so even an empty text counts as one item and back() is valid from
  // the first character.
  std::vector<std::string> out(1);
  for (char c : list) {
    if (c == '|') out.emplace_back();
    else out.back() += c;
  }
  return out;
}

// Item k (1-based) of a list text; "<none>" when the list is shorter.
std::string item(const std::string& list, long k) {
  auto v = items(list);
  return k >= 1 && k <= static_cast<long>(v.size()) ? v[k - 1] : "<none>";
}

// Each test starts as a fresh program run would: placeholders not allocated,
// choices zero, in a fresh installation tree.
class Intipara : public ::testing::Test {
 protected:
  // The tree is a member and so exists before this runs. Resetting the shared state first keeps
  // values of an earlier test out of the start values checked here.
  void SetUp() override {
    kolva_test::reset_state();
    kit::use_headless(true);
  }
  kolva_test::TempTree tree;
};

TEST_F(Intipara, ListTextsKeepTheirBlanksAndSeparators) {
  // The texts are compared character by character, uneven blanks included, because a position
  // counted in the text moves with every blank.
  guibox::intipara();
  // Whole texts that windows hand to the kit or parse by position.
  EXPECT_EQ(sv::c_ref_select, "Auto Ref at time   |Auto Ref at temperature |Manual Ref Waveform");
  EXPECT_EQ(sv::scan_type, "Single  |Complete");
  EXPECT_EQ(sv::list_of_ascan, "List of ascan||||");
  EXPECT_EQ(sv::auto_axis1, "1:AXIS:AUTO|1:AXIS:MANU");
  EXPECT_EQ(sv::auto_axis4, "4:AXIS:AUTO|4:AXIS:MANU");
  EXPECT_EQ(sv::namefileloaded,
            "File 1- Blank|File 2- Blank|File 3- Blank|File 4- Blank|File 5- Blank|File 6- "
            "Blank|File 7- Blank|File 8- Blank|File 9- Blank|File 10- Blank");
  EXPECT_EQ(sv::list_numfile,
            "Number of Files to load 0|Number of Files to load  1|Number of Files to load  2|"
            "Number of Files to load  3|Number of Files to load  4");
  EXPECT_EQ(sv::list_file,
            "File 1 |File 2 |File 3 |File 4 |File 5 |File 6 |File 7 |File 8 |"
            "File 9 |File 10");

  // Item counts and the items with odd blanks or wording.
  struct Case {
    // Points at the shared list itself, so that the table needs no copies.
    const std::string* list;
    std::size_t count;
    long k;
    const char* expected;
  };
  // Each row pins the number of items and one item. Numbering and padding are not uniform:
  // list_offset has one blank before 1, two before 9 and one before 10, so an expected text cannot
  // be derived from its neighbours.
  const Case cases[] = {
      {&sv::listmat, 10, 7, "Titanium(BCC) "},
      {&sv::listmat, 10, 10, "User defined"},
      {&sv::choose_graph, 6, 6, "Attenuation spectrum"},
      {&sv::choose_graph3, 13, 13, "Temperature Time"},
      {&sv::listmethod1, 5, 5, "Auto. Window Centering"},
      {&sv::size_ratio, 7, 4, "  1.00"},
      {&sv::filter_type, 5, 3, "LCut  (2)"},
      {&sv::filter_type, 5, 5, "BCut  (3)"},
      {&sv::fig_size, 14, 1, " 500 x  500"},
      {&sv::list_numfile2, 11, 1, "Number of Files to load 0"},
      {&sv::list_numfile2, 11, 11, "Number of Files to load  10"},
      {&sv::list_offset, 20, 1, "Start at position 1"},
      {&sv::list_offset, 20, 9, "Start at position  9"},
      {&sv::list_offset, 20, 10, "Start at position 10"},
      {&sv::list_spacing, 20, 3, "Select every 3rd file"},
      {&sv::list_spacing, 20, 4, "Select every 4th file"},
      {&sv::list_spacing, 20, 11, "Select every 11rd file"},
      {&sv::list_spacing, 20, 20, "Select every 20th file"},
      {&sv::line_ignore, 20, 20, "Read file from line 20"},
      {&sv::pointsize, 10, 10, "10"},
      {&sv::axislabel, 10, 10, "10"},
      {&sv::colname, 10, 10, "Col_10:Blank"},
      {&sv::fittingmod, 17, 17, "J M A K (2)"},
      {&sv::ope_type, 8, 8, "Sync Y (File#)"},
      {&sv::smoothfac, 19, 19, "1000"},
      {&sv::interfac, 15, 15, "32000"},
      {&sv::fc_fit2, 10, 1, "1. rms resid:  0"},
      {&sv::fc_fit2, 10, 10, "10. rms resid:  0"},
      {&sv::fc_fit3, 10, 2, "2. # deg. freedom:  0"},
      {&sv::fc_fit4, 10, 3, "3. Red. X^2:  0"},
      {&sv::fc_fit5, 10, 10, "10.a:     0.0000E+00 +/-     0.0000E-00"},
      {&sv::fc_fit8, 10, 4, "4.d:     0.0000E+00 +/-     0.0000E-00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.list);
    // The count is needed as well as the item, since an added or lost item behind position k would
    // otherwise go unnoticed.
    EXPECT_EQ(items(*c.list).size(), c.count);
    EXPECT_EQ(item(*c.list, c.k), c.expected);
  }
  // The graph-row methods and their log names are the same eleven words.
  for (long k = 1; k <= 11; ++k) EXPECT_EQ(sv::c_dismethod(k), item(sv::procalc, k));
  // The array has room beyond the eleven names, and the next element must stay empty.
  EXPECT_EQ(sv::c_dismethod(12), "");
  EXPECT_EQ(items(sv::procalc).size(), 11u);
}

// Compares the text a choice leads to, not its number, so a list that gains or loses an item fails
// here unless the choice moves with it. Choices count from 1: the fourth item of size_ratio is "
// 1.00", so a choice of 4 would fit.
TEST_F(Intipara, ChoicesPointAtTheItemsTheReportsName) {
  guibox::intipara();
  EXPECT_EQ(item(sv::scan_type, sv::i_scan_calc), "Complete");
  EXPECT_EQ(item(sv::c_ref_select, sv::i_ref_select), "Auto Ref at temperature ");
  EXPECT_EQ(item(sv::listmat, sv::temp_mat), "Steel");
  EXPECT_EQ(item(sv::c_gscalib, sv::gsmet_t), "Cal: Austenite (T > 890C)");
  EXPECT_EQ(item(sv::listmethod1, sv::cent_temp), "Auto. Window Centering");
  EXPECT_EQ(item(sv::choose_graph, sv::i_choose_graph), "Current Waveform");
  EXPECT_EQ(item(sv::choose_graph3, sv::i_choose_graph2), "Temperature Time");
  EXPECT_EQ(item(sv::fig_size, sv::i_fig_size2), " 900 x  900");
  EXPECT_EQ(item(sv::size_ratio, sv::i_ratio), "  1.00");
  // Report names: the material list of the reports has "FCC Iron" that the
  // Setting dialog's list lacks, and unset elements stay empty.
  EXPECT_EQ(sv::listmat_a(sv::mat), "Steel");
  // The extra entry shifts the numbering: "User defined" is item 11 here but item 10 of listmat.
  // An index into one list must not be used in the other without conversion.
  EXPECT_EQ(sv::listmat_a(2), "FCC Iron");
  EXPECT_EQ(sv::listmat_a(11), "User defined");
  EXPECT_EQ(sv::listmethod3_a(sv::imet), "Single echo technique (Grain size)");
  EXPECT_EQ(sv::listmethod2_a(sv::gainrem), "Gain Removal: Max. of ampl. ratio");
  EXPECT_EQ(sv::listmethod2_a(4), "");
  EXPECT_EQ(sv::c_table_flag3(6), "Fit(%)");
  EXPECT_EQ(sv::c_table_flag3(7), "");
  EXPECT_EQ(sv::c_table_flag1(4), "GrainSize");
  // Fit captions: second lines keep their three-blank indent.
  EXPECT_EQ(sv::c_fit1, " Nonlinear Least square fitting");
  EXPECT_EQ(sv::c_fit_met5p, "   exp(-((x-a)^2)/(2*b^2)");
  EXPECT_EQ(sv::c_fit_met8, "Fit:");
  EXPECT_EQ(sv::c_fit_metn, "");
}

TEST_F(Intipara, TextFieldsAndTheirNumbersAreSetIndependently) {
  guibox::intipara();
  // Pairs that differ at start on purpose.
  EXPECT_EQ(sv::cspec0, "5");
  EXPECT_EQ(sv::dspec0, 4.0);
  EXPECT_EQ(sv::c_th_sn, "3");
  EXPECT_EQ(sv::d_th_sn, 1.0);
  // Typed in mm, held in m; the texts keep their leading blanks.
  EXPECT_EQ(sv::cei, "  3.0");
  EXPECT_EQ(sv::cwi, "  10.");
  EXPECT_EQ(sv::c_fmin_request, "  5");
  EXPECT_EQ(sv::c_point_to_fit, " 4");
  EXPECT_EQ(sv::crave, " 1");
  EXPECT_EQ(sv::c_temp_dep_vel, "-1.5");
  EXPECT_EQ(sv::d_temp_dep_vel, -1.5);
  EXPECT_EQ(sv::cspec2, " 0.02416");
  EXPECT_EQ(sv::cahl, "  0.0");
  EXPECT_EQ(sv::crt2, "  0.0");
  // Shared values; cfile is exactly the kit's ten-character error file name.
  EXPECT_EQ(sv::cfile, "./bin/disl");
  EXPECT_EQ(sv::cfile.size(), 10u);
  EXPECT_EQ(sv::dum_wget1, "connected");
  EXPECT_EQ(sv::cmes, "Ready for new calculation. Press Load File");
  // Being an ordinary number, it equals itself and a test for not-a-number does not find it; code
  // has to compare with -1.0.
  EXPECT_EQ(sv::nan, -1.0);  // an ordinary number
  EXPECT_EQ(sv::nline, 100);
  EXPECT_EQ(sv::c1_m3, "1");
  EXPECT_EQ(sv::bc14_m3, "1");
  EXPECT_EQ(sv::mc16_m3, "");
  EXPECT_EQ(sv::d_yaxis, 2);
  EXPECT_EQ(sv::d_yaxis_y(4), 1);
  EXPECT_EQ(sv::i_wfil0(10), 1);
  EXPECT_EQ(sv::ascanfile, "Ascan File");
}

TEST_F(Intipara, SinglePrecisionConstantsHoldTheFloatValue) {
  guibox::intipara();
  // Decimal expansions of the nearest single-precision numbers (worked out
  // independently by rounding through a 32-bit float).
  struct Case {
    const double* v;
    // The double that results from rounding the decimal value to single precision first. For 0.1
    // that is 0.10000000149011612.
    double expected;
    double decimal;
  };
  const Case cases[] = {
      {&sv::ei, 0.0030000000260770321, 0.003},           {&sv::wi, 0.0099999997764825821, 0.01},
      {&sv::dspec1, 2.3459999283659272e-05, 2.346e-05},  {&sv::dspec2, 0.024159999564290047, 0.02416},
      {&sv::dspec3, 0.23090000450611115, 0.2309},        {&sv::nlevel, 0.10000000149011612, 0.1},
      {&sv::d_sync_auto_val, 0.05000000074505806, 0.05}, {&sv::d_const_velocity, 5.9000000953674316, 5.9},
  };
  for (const Case& c : cases) {
    // Exact equality is intended. The second check shows that the plain double differs, so a
    // constant that lost its single-precision rounding cannot pass.
    EXPECT_EQ(*c.v, c.expected);
    EXPECT_NE(*c.v, c.decimal);
  }
  // Unmarked constants are the plain double.
  EXPECT_EQ(sv::ws, 0.4);
  // 0.25 is exact in binary at either precision, so this line checks just the value; 0.4 above is
  // the one that tells a double from a rounded float.
  EXPECT_EQ(sv::up, 0.25);
}

TEST_F(Intipara, PaletteMarkersAndColourCodes) {
  guibox::intipara();
  EXPECT_EQ(sv::pr(1), 0.15686274509803921);  // 40/255, not a decimal cut short
  EXPECT_EQ(sv::pg(2), 85.0 / 255.0);
  EXPECT_EQ(sv::pr(13), 250.0 / 255.0);
  // The unused end of the palette is black. A sum of 0 means three zeros, given that colour parts
  // are not negative.
  for (long i = 14; i <= 20; ++i) EXPECT_EQ(sv::pr(i) + sv::pg(i) + sv::pb(i), 0.0);

  // The gnuplot colour codes are the first ten palette colours, quoted.
  auto hex = [](const std::string& s, std::size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16); };
  for (long i = 1; i <= 10; ++i) {
    const std::string& c = sv::col_ind(i);
    SCOPED_TRACE(c);
    // Nine characters are a quote, the hash sign, six digits and a quote. Stopping here on another
    // length keeps the character and substring positions below valid.
    ASSERT_EQ(c.size(), 9u);
    EXPECT_EQ(c.front(), '"');
    EXPECT_EQ(c[1], '#');
    EXPECT_EQ(c.back(), '"');
    // The digits must be capitals; the number conversion below would accept small letters as well.
    EXPECT_EQ(c.find_first_of("abcdef"), std::string::npos);
    // Exact comparison works when the palette value is the same division by 255. For "#FFA500" the
    // pairs are 255, 165 and 0, so the red part must be 1, the green part 165/255 and the blue
    // part 0.
    EXPECT_EQ(hex(c, 2) / 255.0, sv::pr(i));
    EXPECT_EQ(hex(c, 4) / 255.0, sv::pg(i));
    EXPECT_EQ(hex(c, 6) / 255.0, sv::pb(i));
  }
  EXPECT_EQ(sv::col_ind(9), "\"#FFA500\"");
  EXPECT_EQ(sv::pt_ind(1), 6);
  EXPECT_EQ(sv::pt_ind(10), 19);
  EXPECT_EQ(sv::point_aspect(1), 15);
  EXPECT_EQ(sv::point_aspect(2), 0);
  EXPECT_EQ(sv::point_aspect(10), 21);
  EXPECT_EQ(sv::colorcode(1), "RED");
  EXPECT_EQ(sv::colorcode(8), "BLACK");
  EXPECT_EQ(sv::colorcode(9), "RED");
  EXPECT_EQ(sv::colorcode(10), "RED");
}

TEST_F(Intipara, ColourValuesComeFromTheKitsColourTable) {
  guibox::intipara();
  // Fractions k/255: 204/255 is 0.8, 255/255 is 1.
  EXPECT_EQ(sv::nclr_green, kit::intrgb(0.0, 0.8, 0.0));
  EXPECT_EQ(sv::nclr_white, kit::intrgb(1.0, 1.0, 1.0));
  EXPECT_EQ(sv::nclr_black1, kit::intrgb(0.0, 0.0, 0.0));
  EXPECT_EQ(sv::nclr_grey, kit::intrgb(110 / 255.0, 159 / 255.0, 207 / 255.0));
  EXPECT_EQ(sv::nclr_background1, kit::intrgb(250 / 255.0, 250 / 255.0, 250 / 255.0));
  // If the kit returned one value for every colour, all the equalities above would hold and prove
  // nothing; this line rules that out.
  EXPECT_NE(sv::nclr_black1, sv::nclr_white);
}

TEST_F(Intipara, PlaceholderShapes) {
  // The array is already allocated with another shape when the start values are set, and it must
  // end up as 1 by 2 without a double allocation.
  sv::lbr.allocate(5, 5);  // left over from an earlier dataset
  guibox::intipara();
  // Set once the placeholders exist; it is what keeps a later call from allocating them again.
  EXPECT_EQ(sv::io_reset, 1);
  ASSERT_TRUE(sv::lbr.allocated() && sv::rbr.allocated());
  // Packs two extents into one number, first times ten plus second, so 12 means 1 by 2. This is
  // unambiguous while the second extent is below 10.
  EXPECT_EQ(sv::lbr.extent(1) * 10 + sv::lbr.extent(2), 12);
  EXPECT_EQ(sv::rbr(1, 2), 0.0);

  // Extents of an allocated array, first index first.
  auto shape = [](const auto& a) {
    // Asks for the extents by dimension, counted from 1. The rank belongs to the array type, so
    // the reference has to be removed from the deduced type first.
    std::vector<long> s;
    EXPECT_TRUE(a.allocated());
    for (int d = 1; d <= std::remove_reference_t<decltype(a)>::rank; ++d) s.push_back(a.extent(d));
    return s;
  };
  using V = std::vector<long>;
  // The parentheses around the expected shape are needed: the preprocessor does not treat braces
  // as grouping and would split the macro's arguments at the comma.
  EXPECT_EQ(shape(sv::wave), (V{20, 4096}));
  EXPECT_EQ(shape(sv::twi), (V{20, 4096}));
  EXPECT_EQ(shape(sv::twir), (V{20, 4096}));
  EXPECT_EQ(shape(sv::wave1), (V{20, 0}));  // sc is 0 at the first start
  EXPECT_EQ(shape(sv::xc2_wf), (V{20, 0}));
  EXPECT_EQ(shape(sv::wave2r), (V{1, 0}));
  EXPECT_EQ(shape(sv::co_xcor), (V{3, 2, 20}));
  EXPECT_EQ(shape(sv::d_bp_scan), (V{1, 20}));
  EXPECT_EQ(shape(sv::dc_fl_cri_cal), (V{1, 20}));
  EXPECT_EQ(shape(sv::frac_freq), (V{1}));
  EXPECT_EQ(shape(sv::sat_amplitude_c), (V{20}));
  EXPECT_EQ(shape(sv::n_decay), (V{20}));
  EXPECT_EQ(shape(sv::gs_m1_c), (V{20}));
  EXPECT_EQ(shape(sv::f), (V{2}));
  EXPECT_EQ(shape(sv::out2), (V{2}));
  EXPECT_EQ(shape(sv::att2), (V{20, 2}));
  EXPECT_EQ(shape(sv::fftwav2r), (V{1, 2}));
  EXPECT_EQ(shape(sv::p3), (V{20, 3}));
  EXPECT_EQ(shape(sv::out6), (V{20, 40}));
  EXPECT_EQ(shape(sv::ffth), (V{20, 50}));
  EXPECT_EQ(shape(sv::tir), (V{1}));
  EXPECT_EQ(shape(sv::fmatrix), (V{1, 1, 1}));
  EXPECT_EQ(shape(sv::flow_fmatrix1), (V{1, 1, 1}));
  EXPECT_EQ(shape(sv::tflow_fmatrix), (V{1, 1, 1, 4}));
  EXPECT_EQ(shape(sv::name2c), (V{1, 1}));
  EXPECT_EQ(shape(sv::multfil), (V{1}));
  EXPECT_EQ(shape(sv::snlinef), (V{1}));
  EXPECT_EQ(shape(sv::sy1), (V{1, 1}));
  EXPECT_EQ(shape(sv::max_amplitude_echo_ref_temp), (V{1}));
  // A combined check that both flag arrays are cleared for all 20 waveforms; it relies on the
  // flags not being negative.
  for (long w = 1; w <= 20; ++w) EXPECT_EQ(sv::flag_del(w) + sv::flag_syn(w), 0.0);
}

TEST_F(Intipara, PlaceholderBoundsAreTakenWhenTheBlockRuns) {
  // The counts are set before the call and the allocation is called directly, so the shapes follow
  // these values and not the start values. Waveform arrays follow nwf and sc, reference arrays
  // nwfr.
  sv::nwf = 3;
  sv::sc = 5;
  sv::nwfr = 2;
  sv::n2 = 4;
  sv::total_scan = 2;
  guibox::allocate_placeholders();
  // 35 means nwf = 3 by sc = 5; swapped extents would give 53. The reference array below gives 25
  // from nwfr = 2 and the same sc.
  EXPECT_EQ(sv::wave1.extent(1) * 10 + sv::wave1.extent(2), 35);
  EXPECT_EQ(sv::wave1r.extent(1) * 10 + sv::wave1r.extent(2), 25);
  EXPECT_EQ(sv::fftwavr.extent(2), 4);
  EXPECT_EQ(sv::co_xcor.extent(3), 3);
  // 23 means total_scan = 2 rows by nwf = 3 columns.
  EXPECT_EQ(sv::d_gs_scan.extent(1) * 10 + sv::d_gs_scan.extent(2), 23);
}

TEST_F(Intipara, PlaceholdersAreAllocatedOncePerRun) {
  guibox::intipara();
  // A loader gives the dataset arrays their real sizes...
  sv::wave.release();
  sv::wave.allocate(3, 10);
  sv::nwf = 3;
  // ...and a second call keeps them: no double allocation, no reset.
  guibox::intipara();
  // The flag is still 1 from the first call, so the second one skips the allocation block and the
  // 3 by 10 array survives.
  EXPECT_EQ(sv::io_reset, 1);
  EXPECT_EQ(sv::wave.extent(1), 3);
  EXPECT_EQ(sv::wave.extent(2), 10);
  // Still 20 although nwf is now 3, which shows that the arrays the loader did not touch were not
  // allocated anew either.
  EXPECT_EQ(sv::vel.extent(1), 20);
  // A fresh start allocates again.
  guibox::release_placeholders();
  EXPECT_FALSE(sv::wave.allocated());
  guibox::intipara();
  EXPECT_EQ(sv::wave.extent(2), 4096);
}

TEST_F(Intipara, MessageLogIsNamedAfterAFreshStamp) {
  // A stamp left from earlier must be replaced, not reused for the new log name.
  sv::c_date_log = "01_01_20_00_00_00";
  // Holds the time at 5 March 2024, 13:07:09 for as long as the object lives. The stamp puts day,
  // month and two-digit year before the time, which gives 05_03_24_13_07_09.
  kolva_test::FixedClock clock({2024, 3, 5, 13, 7, 9, 0.0});
  guibox::intipara();
  EXPECT_EQ(sv::c_date_log, "05_03_24_13_07_09");
  EXPECT_EQ(sv::c_logfile3, "./statuslog/log_05_03_24_13_07_09.txt");
  // 16 characters for the folder and prefix, 17 for the stamp and 4 for the extension.
  EXPECT_EQ(sv::c_logfile3.size(), 37u);
}

TEST_F(Intipara, FileSelectionChoicesFromTheWizardFile) {
  using V = std::vector<int>;
  // The fallback: a set of choices that adds up to zero is replaced by ones. Round brackets give a
  // count and a value, so six ones here; braces would list the elements.
  const V ones6(6, 1), ones15(15, 1);
  const std::string fifteen = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15";
  const V seq15{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  struct Case {
    const char* what;
    std::string content;
    V first, second;
    int io;  // 0, -1 end of file, 1 any error
  };
  // Six numbers are read first, over several lines if need be, and the rest of the last line is
  // dropped; then fifteen more are read. Blanks and commas both separate. The fallback looks at
  // the sum, so 3, -3, 0, 0, 0, 0 also becomes ones. A second set that breaks off keeps what was
  // read: "5 5" gives two fives and thirteen zeros, which add up to 10 and therefore stay.
  const Case cases[] = {
      {"empty", "", ones6, ones15, -1},
      {"both lines", "2 1 1 1 1 3\n" + fifteen + "\n", V{2, 1, 1, 1, 1, 3}, seq15, 0},
      {"crlf and commas", "2,1,1,1,1,3\r\n" + fifteen + "\r\n", V{2, 1, 1, 1, 1, 3}, seq15, 0},
      {"zero first", "0 0 0 0 0 0\n" + fifteen + "\n", ones6, seq15, 0},
      {"sum zero", "3, -3, 0, 0, 0, 0\n" + fifteen + "\n", ones6, seq15, 0},
      {"six over two lines", "1 2 3\n4 5 6\n" + fifteen + "\n", V{1, 2, 3, 4, 5, 6}, seq15, 0},
      {"rest of line passed over", "2 2 2 2 2 2 9 9\n" + fifteen + "\n", V(6, 2), seq15, 0},
      {"second short", "1 1 1 1 1 2\n5 5\n", V{1, 1, 1, 1, 1, 2},
       V{5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, -1},
      {"second unreadable", "1 1 1 1 1 2\n4 x 3\n", V{1, 1, 1, 1, 1, 2},
       V{4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
      {"second zero", "1 1 1 1 1 2\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", V{1, 1, 1, 1, 1, 2}, ones15, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the choices between cases, so that a number left by the previous case cannot pass for
    // one read from this file.
    sv::id_lisfi.fill(0);
    sv::id_lisfi2.fill(0);
    tree.write("bin/initfilewizard.txt", c.content);
    // Called once per case in the same run: the placeholders are kept after the first call, but
    // the file is read again each time.
    guibox::intipara();
    V got1, got2;
    for (long k = 1; k <= 6; ++k) got1.push_back(sv::id_lisfi(k));
    for (long k = 1; k <= 15; ++k) got2.push_back(sv::id_lisfi2(k));
    EXPECT_EQ(got1, c.first);
    EXPECT_EQ(got2, c.second);
    // Error numbers above zero are folded to 1, because the exact number is not part of what is
    // checked; 0 and -1 are compared as they are.
    EXPECT_EQ(sv::io > 0 ? 1 : sv::io, c.io);
    EXPECT_EQ(tree.read("bin/initfilewizard.txt"), c.content);  // only read, never rewritten
  }
}

TEST_F(Intipara, MissingWizardFileReadsAsEmptyAndIsNotCreated) {
  std::filesystem::remove(tree.path() / "bin/initfilewizard.txt");
  // Gives the same result as the empty file: both sets add up to zero and fall back to ones, and
  // reading must not leave a new file behind.
  guibox::intipara();
  EXPECT_FALSE(std::filesystem::exists(tree.path() / "bin/initfilewizard.txt"));
  for (long k = 1; k <= 6; ++k) EXPECT_EQ(sv::id_lisfi(k), 1);
  for (long k = 1; k <= 15; ++k) EXPECT_EQ(sv::id_lisfi2(k), 1);
}

TEST_F(Intipara, WizardFileThatCannotBeCreatedStopsTheProgram) {
  // Removes the whole folder, not just the file. A missing file is tolerated, as the test before
  // shows, but a missing folder ends the program.
  std::filesystem::remove_all(tree.path() / "bin");
  // The call runs in a child process, so its exit with code 2 does not end the test run; the last
  // argument is matched against what the child writes to standard error.
  EXPECT_EXIT(guibox::load_file_choices(), ::testing::ExitedWithCode(2), "initfilewizard");
}

}  // namespace
