// The settings read-back, headless, in the Setting window opened by loading
// the example plate (100 samples per us): every cell reaches its number, the
// corrections written back into their cells, the reload for a new A-scan
// length keeping the other edits, the parameter file, and bad input.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

#include "brenok_fixture.h"
#include "ultrasonic/brenok_parameters.h"
#include "ultrasonic/brenok_readback.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/brenok_redraw_preparation.h"
#include "ultrasonic/brenok_setting_window.h"

namespace {

using namespace brenok_test;
namespace kt = kit::test;
using brenok::fmtl;

class SettingReadback : public BrenokTest {
 protected:
  void SetUp() override {
    BrenokTest::SetUp();
    copy_example(example_data::kPlateFolder, "steel_plate",
                 {"Plate_01.ascan", "Plate.dt01", "Plate.d01", "Ref_01.ascan", "Ref.dt01"});
  }
  void with_window(const std::function<void()>& body) {
    bool ran = false;
    kt::on_loop("SETTINGS", [&](int) {
      ran = true;
      ASSERT_EQ(sv::sr, 100);
      body();
    });
    in_window([&] { ASSERT_TRUE(open_through_menu({"steel_plate", {"Plate_01.ascan"}, "Ref_01.ascan"})); });
    EXPECT_TRUE(ran);
  }
  static int t1() { return sv::id_deep_option_sel; }
  static int t2() { return sv::id_deep_option_sel2; }
  static void update() { ASSERT_TRUE(kt::press(sv::i_deep_option_update)); }
  // Manual synchronisation at 0.07 V: later read-backs that keep both run
  // no threshold search (the search re-analyses the dataset in the middle of
  // the read-back, with the settings of the previous one). A changed manual
  // threshold is remembered as the level in force before the search, so it
  // takes two read-backs to settle.
  static void manual_sync() {
    ASSERT_TRUE(kt::type_cell(t2(), 1, 2, "0"));
    ASSERT_TRUE(kt::type_cell(t2(), 2, 2, "0.07"));
    update();
    update();
  }
  int count_log(const std::string& line) {
    const std::vector<std::string> l = log_lines();
    return static_cast<int>(std::count_if(
        l.begin(), l.end(), [&](const std::string& x) { return rt::trim(x) == rt::trim(line); }));
  }
  int count_log_prefix(const std::string& head) {
    const std::vector<std::string> l = log_lines();
    return static_cast<int>(std::count_if(
        l.begin(), l.end(), [&](const std::string& x) { return x.find(head) != std::string::npos; }));
  }
  // Value of a key in last_used_parameters.txt (column 37 on).
  std::string stored(int line) {
    const auto l = kolva_test::split_lines(tree.read("last_used_parameters.txt"));
    return l.size() >= static_cast<std::size_t>(line) && l[line - 1].size() > 36 ? l[line - 1].substr(36)
                                                                                 : "";
  }
};

TEST_F(SettingReadback, EveryRowReachesItsNumber) {
  with_window([&] {
    manual_sync();
    // User-defined material (its numbers come from the table), the
    // reference waveform by number and calibration 2 (which keeps the
    // reference grain size).
    kit::swglis(sv::id_mat, 10);
    kit::swglis(sv::id_ref_select, 3);
    kit::swglis(sv::id_mode_calc, 2);
    kit::swglis(sv::id_gsmet, 2);
    struct Cell {
      int table, row;
      const char* text;
      std::function<double()> number;
      double want;
    };
    const float mm = 0.001f;
    const Cell cells[] = {
        {1, 2, "2.5", [] { return sv::ei; }, 2.5 * mm},
        {1, 3, "41", [] { return sv::dspec0; }, 41},
        {1, 5, "3", [] { return sv::wfr; }, 3},
        {1, 6, "2", [] { return sv::echo; }, 2},
        {1, 7, "6", [] { return sv::fmin_request; }, 6},
        {1, 8, "31", [] { return sv::hcut; }, 31},
        {1, 10, "3.5", [] { return sv::d_th_sn; }, 3.5},
        {1, 11, "16.5", [] { return sv::d_th_err; }, 16.5},
        {1, 12, "4", [] { return sv::next_echo; }, 4},
        {1, 13, "2.75", [] { return brenok::d_fminscan; }, 2.75},
        {1, 14, "24.5", [] { return brenok::d_fmaxscan; }, 24.5},
        {1, 16, "5", [] { return sv::point_to_fit; }, 5},
        {1, 17, "11.5", [] { return sv::wi; }, 11.5 * mm},
        {1, 19, "7.5", [] { return sv::dens; }, 7500},
        {1, 21, "13", [] { return sv::pmat4; }, 13 * static_cast<double>(1e-6f)},
        {2, 1, "0", [] { return sv::sync_auto; }, 0},
        {2, 2, "0.07", [] { return sv::d_sync_auto_val; }, 0.07},
        {2, 3, "0", [] { return sv::i_pitch; }, 0},
        {2, 4, "5.5", [] { return sv::d_pitch_windleft; }, 5.5},
        {2, 5, "9.5", [] { return sv::d_ws_pitch; }, 9.5},
        {2, 6, "11", [] { return sv::severity; }, 11},
        {2, 7, "2.25", [] { return sv::f_low_pitch; }, 2.25},
        {2, 8, "4.25", [] { return sv::f_high_pitch; }, 4.25},
        {2, 9, "0", [] { return sv::d_fix_velocity; }, 0},
        {2, 10, "5.75", [] { return sv::d_const_velocity; }, 5.75},
        {2, 11, "0.3", [] { return sv::up; }, 0.3},
        {2, 12, "2", [] { return sv::rave; }, 2},
        {2, 14, "1.5", [] { return sv::deps_l; }, 0.15},
        {2, 15, "1.25", [] { return sv::dgamma_fac; }, 1.25},
        {2, 16, "0.75", [] { return sv::dgamma_exp; }, 0.75},
    };
    for (const Cell& c : cells) ASSERT_TRUE(kt::type_cell(c.table == 1 ? t1() : t2(), c.row, 2, c.text));
    ASSERT_TRUE(kt::type_cell(t1(), 20, 2, "200"));
    ASSERT_TRUE(kt::type_cell(t1(), 22, 2, "-1.5"));
    update();
    for (const Cell& c : cells)
      EXPECT_NEAR(c.number(), c.want, 1e-9 * std::max(1.0, std::abs(c.want)))
          << "table " << c.table << " row " << c.row;
    EXPECT_EQ(sv::mat, 11);
    EXPECT_EQ(sv::echo1, 2);  // grain-size mode: the echo itself
    EXPECT_EQ(sv::lbr.ubound(1), 2);
    // Young modulus 200 GPa into the longitudinal modulus (nu = 0.33) at the
    // temperature on view, with -1.5e-8 per C.
    const double tc = sv::t(sv::wf);
    const double f = 1.0 - 1.5e-8 * tc;
    EXPECT_NEAR(sv::lame(1), 200e9 * 0.67 / 0.4522 * f * f, 2e9 * 1e-5);
    EXPECT_EQ(sv::lame(2), sv::lame(1));
    EXPECT_NEAR(sv::d_temp_dep_vel, -1.5e-4, 1e-11);
    // Gate and filter from the lower frequency.
    EXPECT_NEAR(sv::ws, 2.0 / 6.0, 1e-12);
    EXPECT_NEAR(sv::fcut, 6.0, 1e-12);
    EXPECT_EQ(brenok::readback_done, 1);
    EXPECT_EQ(rt::trim(kt::cell(t1(), 1, 2)), "");

    // Row 4: the reference temperature in mode 2, the reference time in mode 1.
    kit::swglis(sv::id_ref_select, 2);
    ASSERT_TRUE(kt::type_cell(t1(), 4, 2, "905"));
    update();
    EXPECT_DOUBLE_EQ(sv::t_ref_t, 905.0);
    kit::swglis(sv::id_ref_select, 1);
    ASSERT_TRUE(kt::type_cell(t1(), 4, 2, "12.5"));
    update();
    EXPECT_DOUBLE_EQ(sv::ti_ref_t, 12.5);
    EXPECT_DOUBLE_EQ(sv::t_ref_t, 905.0);
  });
}

// With automatic synchronisation the read-back's threshold search re-analyses
// the dataset with the previous material; the values typed for a user-defined
// material still reach the material step (and stay in their cells).
TEST_F(SettingReadback, UserMaterialSurvivesTheThresholdSearch) {
  with_window([&] {
    ASSERT_TRUE(kt::type_cell(t2(), 1, 2, "1"));
    kit::swglis(sv::id_mat, 10);
    ASSERT_TRUE(kt::type_cell(t1(), 19, 2, "7.5"));
    ASSERT_TRUE(kt::type_cell(t1(), 20, 2, "200"));
    ASSERT_TRUE(kt::type_cell(t1(), 21, 2, "13"));
    ASSERT_TRUE(kt::type_cell(t1(), 22, 2, "-1.5"));
    const int searches = count_log_prefix(">> Sync Threshold");
    update();
    EXPECT_GT(count_log_prefix(">> Sync Threshold"), searches);  // the search did run
    EXPECT_EQ(sv::mat, 11);
    EXPECT_NEAR(sv::dens, 7500.0, 1e-9);
    EXPECT_NEAR(sv::pmat4, 13 * static_cast<double>(1e-6f), 1e-15);
    EXPECT_EQ(rt::trim(kt::cell(t1(), 19, 2)), "7.5");
    EXPECT_EQ(rt::trim(kt::cell(t1(), 20, 2)), "200");
  });
}

TEST_F(SettingReadback, CorrectionsGoBackIntoTheirCells) {
  with_window([&] {
    manual_sync();
    ASSERT_TRUE(kt::choose(sv::id_ref_select, 3));  // the reference by number
    // A-scan length below 500 samples: 4 us becomes 5.0 (no reload: that
    // length is the one in force).
    brenok::max_twi_temp = 5.0;
    ASSERT_TRUE(kt::type_cell(t1(), 15, 2, "4"));
    update();
    EXPECT_DOUBLE_EQ(sv::max_twi, 5.0);
    EXPECT_EQ(kt::cell(t1(), 15, 2), "  5.0");
    EXPECT_EQ(sv::c_max_twi, "  5.0");

    struct Case {
      const char *fmin, *fmax;
      const char *cell7, *cell8;  // after the read-back
    };
    // fmin below 1 MHz; above hcut - 1 it takes the previous fcut (5 here);
    // hcut at least fmin + 4 points * fmin / 2; at most 50 MHz.
    const Case cases[] = {
        {"0.5", "20", "  1.0", "20"}, {"5", "20", "5", "20"},    {"14.5", "15", "  5.0", " 15.0"},
        {"5", "10", "5", " 15.0"},    {"5", "60", "5", " 50.0"},
    };
    for (const Case& c : cases) {
      ASSERT_TRUE(kt::type_cell(t1(), 16, 2, "4"));
      ASSERT_TRUE(kt::type_cell(t1(), 7, 2, c.fmin));
      ASSERT_TRUE(kt::type_cell(t1(), 8, 2, c.fmax));
      update();
      EXPECT_EQ(kt::cell(t1(), 7, 2), c.cell7) << c.fmin << " " << c.fmax;
      EXPECT_EQ(kt::cell(t1(), 8, 2), c.cell8) << c.fmin << " " << c.fmax;
    }
    // The last read-back's corrected values are in the file.
    EXPECT_EQ(stored(14), " 50.0");
    // The length as the last read-back left it: the echo rule (room for the
    // echoes of the last analysis) may have raised it since the 5.0 above.
    EXPECT_EQ(stored(21), fmtl("(F5.1)", sv::max_twi));
    EXPECT_EQ(stored(21), kt::cell(t1(), 15, 2));

    // Echoes below 1, a reference waveform below 1 and an averaging below 1
    // become 1; a reference waveform past the reference set takes nwfr - 2.
    ASSERT_TRUE(kt::type_cell(t1(), 6, 2, "0"));
    ASSERT_TRUE(kt::type_cell(t1(), 12, 2, "-2"));
    ASSERT_TRUE(kt::type_cell(t1(), 5, 2, "0"));
    ASSERT_TRUE(kt::type_cell(t2(), 12, 2, "0"));
    const int outside = count_log("?? Reference waveform outside range");
    update();
    EXPECT_EQ(sv::echo, 1);
    EXPECT_EQ(kt::cell(t1(), 6, 2), "    1");
    EXPECT_EQ(sv::next_echo, 1);
    EXPECT_EQ(kt::cell(t1(), 12, 2), "    1");
    EXPECT_EQ(sv::wfr, 1);
    EXPECT_EQ(kt::cell(t1(), 5, 2), "    1");
    EXPECT_EQ(sv::rave, 1);
    EXPECT_EQ(sv::lbr.ubound(1), 1);
    EXPECT_EQ(count_log("?? Reference waveform outside range"), outside + 1);
    ASSERT_GE(sv::nwfr, 4);
    ASSERT_TRUE(kt::type_cell(t1(), 5, 2, std::to_string(sv::nwfr + 5)));
    update();
    EXPECT_EQ(sv::wfr, sv::nwfr - 2);
    EXPECT_EQ(count_log("?? Reference waveform outside range"), outside + 2);

    // Text that is not one number is refused by its row and its last good
    // text comes back: "1,5" too, which a free-format read would take as 1.
    const double th = sv::d_th_sn, te = sv::d_th_err;
    const std::string th_text = kt::cell(t1(), 10, 2), te_text = kt::cell(t1(), 11, 2);
    ASSERT_TRUE(kt::type_cell(t1(), 10, 2, "abc"));
    ASSERT_TRUE(kt::type_cell(t1(), 11, 2, "1,5"));
    update();
    EXPECT_EQ(sv::d_th_sn, th);
    EXPECT_EQ(sv::d_th_err, te);
    EXPECT_EQ(kt::cell(t1(), 10, 2), th_text);
    EXPECT_EQ(kt::cell(t1(), 11, 2), te_text);
    EXPECT_EQ(count_log_prefix("?? Minimum signal to noise ratio (#): \"abc\" is not a number; "), 1);
    EXPECT_EQ(count_log_prefix("?? Maximum error on fitting (%): \"1,5\" is not a number; "), 1);

    // A line break in a cell reads as a blank, so it never shifts the keys of
    // the parameter file: a trailing one is dropped, one between two numbers
    // makes a text of two, which is refused.
    ASSERT_TRUE(kt::type_cell(t1(), 10, 2, "3.5\n"));
    update();
    EXPECT_EQ(sv::d_th_sn, 3.5);
    EXPECT_EQ(stored(15), "3.5");
    ASSERT_TRUE(kt::type_cell(t1(), 10, 2, "4\r\n7"));
    update();
    EXPECT_EQ(sv::d_th_sn, 3.5);
    EXPECT_EQ(stored(15), "3.5");
    EXPECT_EQ(count_log("?? Minimum signal to noise ratio (#): \"4  7\" is not a number; 3.5 is kept."), 1);

    // A real number in a whole-number row is called what it is.
    const std::string points = kt::cell(t1(), 16, 2);
    ASSERT_TRUE(kt::type_cell(t1(), 16, 2, "4.0"));
    update();
    EXPECT_EQ(count_log("?? Minimum number of spectrum points: \"4.0\" is not a whole number; " +
                        std::string(rt::strip(points)) + " is kept."),
              1);
    EXPECT_EQ(kt::cell(t1(), 16, 2), points);
    // A text the read-back corrects (no fewer than one echo for the delay)
    // is the one a later refusal keeps, not the text typed before.
    ASSERT_TRUE(kt::type_cell(t1(), 12, 2, "0"));
    update();
    ASSERT_EQ(sv::next_echo, 1);
    ASSERT_TRUE(kt::type_cell(t1(), 12, 2, "x"));
    update();
    EXPECT_EQ(count_log("?? Number of echoes used for delay: \"x\" is not a number; 1 is kept."), 1);
    EXPECT_EQ(count_log_prefix("?? Number of echoes used for delay: \"x\" is not a number; 0 "), 0);
    EXPECT_EQ(sv::next_echo, 1);
    EXPECT_EQ(stored(28), std::string(rt::trim(sv::c_sync_auto)));
    EXPECT_EQ(kolva_test::split_lines(tree.read("last_used_parameters.txt")).size(), 42u);
  });
}

// Every numeric row, among them those whose numbers the analysis holds
// converted (thickness and width in m, the degree of inhomogeneity divided
// by 10, the density in kg/m3): a text that is not one number is refused by
// its row and the last good text comes back, so that the number is never
// converted a second time, however often UPDATE is pressed, and the
// parameter file never holds the refused text.
TEST_F(SettingReadback, UnreadableTypedRowsKeepTheirLastGoodValue) {
  with_window([&] {
    manual_sync();
    kit::swglis(sv::id_mat, 10);  // user-defined: the degree of inhomogeneity is the typed one
    struct Row {
      int table, row, file_line;
      const char *name, *good;
      std::function<double()> number;
      double want;
    };
    const float mm = 0.001f;
    const Row rows[] = {
        {1, 2, 9, "Sample thickness (mm)", "2.5", [] { return sv::ei; }, 2.5 * mm},
        {1, 17, 23, "Sample width or diameter (mm)", "11.5", [] { return sv::wi; }, 11.5 * mm},
        {2, 14, 25, "Degree of inhomogeneity", "1.5", [] { return sv::deps_l; }, 0.15},
        {1, 10, 15, "Minimum signal to noise ratio (#)", "3.5", [] { return sv::d_th_sn; }, 3.5},
        {1, 16, 22, "Minimum number of spectrum points", "5", [] { return sv::point_to_fit; }, 5},
        {1, 19, 39, "Density (g/cm3)", "7.5", [] { return sv::dens; }, 7500},
        {2, 6, 32, "Severity for confidence level", "11", [] { return sv::severity; }, 11},
        {2, 12, 38, "Wavefrom averaging", "2", [] { return sv::rave; }, 2},
        {2, 15, 26, "Temperature dependance factor", "1.25", [] { return sv::dgamma_fac; }, 1.25},
    };
    for (const Row& r : rows) {
      const int table = r.table == 1 ? t1() : t2();
      ASSERT_TRUE(kt::type_cell(table, r.row, 2, r.good));
      update();
      ASSERT_NEAR(r.number(), r.want, 1e-12) << r.name;
      for (const char* bad : {"abc", "", "1,5", "nan", "1e999"}) {
        ASSERT_TRUE(kt::type_cell(table, r.row, 2, bad));
        const int refusals = count_log_prefix("?? " + std::string(r.name) + ": ");
        update();
        update();  // a second read-back converts the kept text again, not the number
        EXPECT_NEAR(r.number(), r.want, 1e-12) << r.name << " \"" << bad << "\"";
        EXPECT_EQ(kt::cell(table, r.row, 2), r.good) << r.name << " \"" << bad << "\"";
        EXPECT_EQ(stored(r.file_line), r.good) << r.name << " \"" << bad << "\"";
        EXPECT_EQ(count_log_prefix("?? " + std::string(r.name) + ": \"" + bad + "\" is not a number; " +
                                   r.good + " is kept."),
                  1)
            << r.name << " \"" << bad << "\"";
        EXPECT_EQ(count_log_prefix("?? " + std::string(r.name) + ": "), refusals + 1) << r.name;
      }
    }
  });
}

TEST_F(SettingReadback, ModesMaterialsCalibrationAndCentring) {
  with_window([&] {
    // Into elastic-modulus mode: graph 4 below, lower frequency at least 4,
    // single scans only.
    ASSERT_TRUE(kt::choose(sv::id_mode_calc, 2));
    ASSERT_TRUE(kt::type_cell(t1(), 7, 2, "2"));
    ASSERT_TRUE(kt::choose(sv::id_scan_calc, 2));
    kit::swglis(sv::id_choose_graph2, 2);
    sv::i_choose_graph2 = 2;
    ASSERT_TRUE(kt::choose(sv::id_mode_calc, 1));
    EXPECT_EQ(sv::imet, 1);
    EXPECT_EQ(sv::i_choose_graph2, 4);
    EXPECT_EQ(kt::selected(sv::id_choose_graph2), 4);
    EXPECT_EQ(kt::cell(t1(), 7, 2), "  4.0");
    EXPECT_EQ(sv::i_scan_calc, 1);
    EXPECT_EQ(kt::selected(sv::id_scan_calc), 1);
    // Back to grain size: neither.
    ASSERT_TRUE(kt::type_cell(t1(), 7, 2, "2"));
    kit::swglis(sv::id_choose_graph2, 2);
    sv::i_choose_graph2 = 2;
    ASSERT_TRUE(kt::choose(sv::id_mode_calc, 2));
    EXPECT_EQ(sv::i_choose_graph2, 2);
    EXPECT_EQ(kt::cell(t1(), 7, 2), "2");

    // User material paints rows 19, 20 and 22 white; a library material
    // paints rows 19 to 22 as labels.
    ASSERT_TRUE(kt::choose(sv::id_mat, 1));
    const kt::Rgb label = kt::cell_back(t1(), 19, 2);
    EXPECT_EQ(sv::mat, 1);
    ASSERT_TRUE(kt::choose(sv::id_mat, 10));
    EXPECT_EQ(sv::mat, 11);
    const kt::Rgb white = kt::cell_back(t1(), 2, 2);
    for (int r : {19, 20, 22}) EXPECT_EQ(kt::cell_back(t1(), r, 2).g, white.g) << r;
    EXPECT_EQ(kt::cell_back(t1(), 21, 2).g, label.g);
    EXPECT_NE(label.g, white.g);
    ASSERT_TRUE(kt::choose(sv::id_mat, 9));
    EXPECT_EQ(sv::mat, 10);

    // Calibration 3 (only from a parameter file): law 11, calibration rows.
    kit::swglis(sv::id_gsmet, 3);
    update();
    EXPECT_EQ(sv::gsmet_t, 3);
    EXPECT_EQ(sv::gsmet, 11);
    EXPECT_EQ(kt::cell_back(t2(), 14, 2).g, white.g);
    ASSERT_TRUE(kt::choose(sv::id_gsmet, 2));
    EXPECT_EQ(sv::gsmet, 3);

    // Reference by number, calibration 1: the reference grain size is 0.00.
    ASSERT_TRUE(kt::choose(sv::id_gsmet, 1));
    ASSERT_TRUE(kt::choose(sv::id_ref_select, 3));
    ASSERT_TRUE(kt::type_cell(t1(), 3, 2, "40"));
    update();
    EXPECT_EQ(sv::dspec0, 0.0);
    EXPECT_EQ(kt::cell(t1(), 3, 2), "  0.00");
    // Neither row 3 nor row 4 is in force then: a text there that is not a
    // number draws no refusal.
    ASSERT_TRUE(kt::type_cell(t1(), 3, 2, "abc"));
    ASSERT_TRUE(kt::type_cell(t1(), 4, 2, "1,5"));
    const int refusals = count_log_prefix("?? Reference grain size") + count_log_prefix("?? Reference t");
    update();
    EXPECT_EQ(kt::cell(t1(), 3, 2), "  0.00");
    EXPECT_EQ(count_log_prefix("?? Reference grain size") + count_log_prefix("?? Reference t"), refusals);

    // Fixed centring, then "Auto. Window Centering" keeps it.
    ASSERT_TRUE(kt::choose(sv::id_listmethod1, 2));
    EXPECT_EQ(sv::cent, 2);
    EXPECT_EQ(sv::set_win_auto, 1);
    ASSERT_TRUE(kt::choose(sv::id_listmethod1, 5));
    EXPECT_EQ(sv::cent_temp, 5);
    EXPECT_EQ(sv::cent, 2);
    EXPECT_EQ(sv::set_win_auto, 1);

    // "Decay" into show_decay.
    ASSERT_TRUE(kt::set_toggle(sv::i_show_decay, 1));
    EXPECT_EQ(sv::show_decay, 1);
  });
}

TEST_F(SettingReadback, ANewLengthReloadsAndKeepsTheOtherEdits) {
  with_window([&] {
    update();
    const double length = sv::max_twi;
    ASSERT_GE(length, 6.0);
    const std::string loaded = ">> File loaded. ";
    int loads = count_log(loaded);
    // Less than 0.05 us more: no reload.
    ASSERT_TRUE(kt::type_cell(t1(), 15, 2, fmtl("(F6.2)", length + 0.04)));
    update();
    EXPECT_EQ(count_log(loaded), loads);

    // A new length with other edits in the same UPDATE: the file is reloaded
    // and the edits stay, in the window, the numbers and the file.
    ASSERT_TRUE(kt::type_cell(t1(), 15, 2, fmtl("(F5.1)", length + 1.0)));
    ASSERT_TRUE(kt::type_cell(t1(), 7, 2, "6"));
    ASSERT_TRUE(kt::type_cell(t1(), 10, 2, "3.25"));
    ASSERT_TRUE(kt::type_cell(t2(), 11, 2, "0.45"));
    update();
    EXPECT_EQ(count_log(loaded), loads + 1);
    EXPECT_NEAR(brenok::max_twi_temp, length + 1.0, 1e-9);
    EXPECT_EQ(kt::cell(t1(), 7, 2), "6");
    EXPECT_EQ(kt::cell(t1(), 10, 2), "3.25");
    EXPECT_EQ(kt::cell(t2(), 11, 2), "0.45");
    EXPECT_DOUBLE_EQ(sv::fmin_request, 6.0);
    EXPECT_DOUBLE_EQ(sv::d_th_sn, 3.25);
    EXPECT_DOUBLE_EQ(sv::up, 0.45);
    EXPECT_EQ(stored(13), "6");
    EXPECT_EQ(stored(37), "0.45");
    EXPECT_EQ(sv::windows_option_criteria, 1);
  });
}

// Time of one UPDATE on the example plate (read-back, preparation, gain,
// redraw), printed for the record.
TEST_F(SettingReadback, TimeOfOneUpdate) {
  with_window([&] {
    update();
    const auto start = std::chrono::steady_clock::now();
    update();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("one UPDATE on the example plate: %.0f ms\n", ms);
    EXPECT_GT(ms, 0.0);
  });
}

}  // namespace
