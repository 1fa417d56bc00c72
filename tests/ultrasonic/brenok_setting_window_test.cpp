// The Setting window, headless, opened by loading the example plate: its
// controls and labels, the UPDATE marker, a second opening, the row rules
// as tables of cases, the Menu's parameter files with the window open, the
// material and calibration cells written from outside, and the close.
#include <algorithm>
#include <functional>

#include "brenok_fixture.h"
#include "ultrasonic/brenok_analysis_material.h"
#include "ultrasonic/brenok_analysis_pending.h"
#include "ultrasonic/brenok_parameters.h"
#include "ultrasonic/brenok_readback.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/brenok_scan_start.h"
#include "ultrasonic/brenok_setting_window.h"

namespace {

using namespace brenok_test;
namespace kt = kit::test;

bool same(const kt::Rgb& a, const kt::Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class SettingWindow : public BrenokTest {
 protected:
  void SetUp() override {
    BrenokTest::SetUp();
    copy_example(example_data::kPlateFolder, "steel_plate",
                 {"Plate_01.ascan", "Plate.dt01", "Plate.d01", "Ref_01.ascan", "Ref.dt01"});
  }
  // Loads the plate with its reference; the Setting window that the load
  // opens runs `body` in its event loop (then closes).
  void with_window(const std::function<void(int form)>& body) {
    bool ran = false;
    kt::on_loop("SETTINGS", [&](int form) {
      ran = true;
      body(form);
    });
    in_window([&] { ASSERT_TRUE(open_through_menu({"steel_plate", {"Plate_01.ascan"}, "Ref_01.ascan"})); });
    EXPECT_TRUE(ran);
  }
  static int t1() { return sv::id_deep_option_sel; }
  static int t2() { return sv::id_deep_option_sel2; }
  // Row styles, compared with rows no rule touches: table 1 row 2 is always
  // shown, table 2 row 20 always hidden, table 1 row 18 a header.
  static bool shown(int t, int r) {
    return same(kt::cell_back(t, r, 1), kt::cell_back(t1(), 2, 1)) &&
           same(kt::cell_back(t, r, 2), kt::cell_back(t1(), 2, 2)) &&
           same(kt::cell_fore(t, r, 2), kt::cell_fore(t1(), 2, 2));
  }
  static bool hidden(int t, int r) {
    return same(kt::cell_back(t, r, 1), kt::cell_back(t2(), 20, 1)) &&
           same(kt::cell_back(t, r, 2), kt::cell_back(t2(), 20, 2)) &&
           same(kt::cell_fore(t, r, 2), kt::cell_back(t2(), 20, 2));
  }
  static bool header(int t, int r) { return same(kt::cell_back(t, r, 2), kt::cell_back(t1(), 18, 2)); }
};

TEST_F(SettingWindow, NothingOpensBeforeALoad) {
  in_window([&] {
    EXPECT_TRUE(kt::press(sv::i_batch1));  // Process > Setting
    EXPECT_EQ(sv::windows_option_criteria, 0);
  });
  for (int f : kt::forms()) EXPECT_NE(kt::label(f), "SETTINGS");
}

TEST_F(SettingWindow, OpensAfterALoadWithItsControlsAndMarker) {
  int form_seen = 0;
  with_window([&](int form) {
    form_seen = form;
    EXPECT_EQ(sv::windows_option_criteria, 1);
    EXPECT_EQ(kt::label(form), "SETTINGS");
    // Marker and status.
    EXPECT_EQ(kt::cell(t1(), 1, 2), "UPDATE");
    EXPECT_FALSE(same(kt::cell_back(t1(), 1, 2), kt::cell_back(t1(), 1, 1)));
    EXPECT_EQ(rt::trim(sv::status_soft), "Ready to submit calculation");
    const auto log = log_lines();
    EXPECT_NE(std::find(log.begin(), log.end(), ">> File is now open."), log.end());
    // Controls.
    for (const char* b : {"UPDATE", "SUBMIT", "SAVE", "STOP", "Advanced", "Decay"})
      EXPECT_NE(kt::find(b, form), 0) << b;
    EXPECT_EQ(kt::label(sv::i_opt_win1), "Menu");
    EXPECT_EQ(kt::label(sv::i_opt_win2), "Save current parameters as default");
    EXPECT_EQ(kt::label(sv::i_opt_win4), "Load last used parameters");
    EXPECT_EQ(kt::label(sv::i_opt_win3), "Reset default factory parameters");
    EXPECT_EQ(kt::items(sv::id_scan_calc).size(), 2u);
    EXPECT_EQ(kt::items(sv::id_mat).size(), 10u);
    EXPECT_EQ(kt::items(sv::id_listmethod1).size(), 5u);
    EXPECT_EQ(kt::items(sv::id_gsmet).size(), 2u);
    EXPECT_EQ(kt::items(sv::id_ref_select).size(), 3u);
    EXPECT_EQ(kt::items(brenok::iplo).size(), 2u);
    EXPECT_EQ(kt::selected(sv::id_mode_calc), sv::i_mode_calc);
    EXPECT_EQ(kt::selected(sv::id_dil), sv::is);
    EXPECT_EQ(kt::rows(t1()), 22);
    EXPECT_EQ(kt::columns(t2()), 2);
    // Labels as written, blanks kept.
    EXPECT_EQ(kt::cell(t1(), 1, 1), " CONFIGURATION PARAMETERS");
    EXPECT_EQ(kt::cell(t1(), 16, 1), " Minimum number of spectrum points ");
    EXPECT_EQ(kt::cell(t1(), 22, 1), " Temperature Dep. Velocity .1e-4 (C-1)");
    EXPECT_EQ(kt::cell(t2(), 12, 1), " Wavefrom averaging");
    EXPECT_EQ(kt::cell(t2(), 16, 1), " Temperature dependance offset");
    // The reference grain size is written to its full 20 characters.
    EXPECT_EQ(kt::cell(t1(), 3, 2).size(), 20u);
    // Placement: X(57) + X(1.2) on a wide screen.
    EXPECT_EQ(kt::geometry(form).x, sv::ixlen(57) + sv::ixlen(1.2));
    // Rows 17 to 22 of table 2 hidden.
    for (int r = 17; r <= 22; ++r) EXPECT_TRUE(hidden(t2(), r)) << r;
  });
  EXPECT_FALSE(kt::is_open(form_seen));
  EXPECT_EQ(sv::windows_option_criteria, 0);
}

TEST_F(SettingWindow, EditsMarkTheWindowAndASecondOpeningOnlyRecoloursRow5) {
  with_window([&](int form) {
    // The read-back clears the marker; an edit of either table sets it.
    ASSERT_TRUE(kt::press(sv::i_deep_option_update));
    EXPECT_EQ(rt::trim(kt::cell(t1(), 1, 2)), "");
    for (int t : {t1(), t2()}) {
      ASSERT_TRUE(kt::press(sv::i_deep_option_update));
      const double hcut = sv::hcut;
      ASSERT_TRUE(kt::type_cell(t, 8, 2, "abc"));
      EXPECT_EQ(kt::cell(t1(), 1, 2), "UPDATE");
      EXPECT_EQ(rt::trim(sv::status_soft), "Click UPDATE to validate new parameters");
      EXPECT_EQ(sv::hcut, hcut);  // nothing else changes
    }

    // Row 5 hidden by hand; the second request shows it again (reference
    // by number, grain-size mode) and builds nothing.
    const std::size_t forms = kt::forms().size();
    const std::string row4 = kt::cell(t1(), 4, 2);
    sv::ref_null = 0;
    sv::i_mode_calc = 2;
    brenok::hide_setting_row(1, 5);
    brenok::hide_setting_row(1, 7);
    ASSERT_TRUE(kt::press(sv::i_batch1));
    EXPECT_TRUE(shown(t1(), 5));
    EXPECT_TRUE(hidden(t1(), 7));
    EXPECT_EQ(kt::cell(t1(), 4, 2), row4);
    EXPECT_EQ(kt::forms().size(), forms);
    EXPECT_TRUE(kt::is_open(form));
  });
}

TEST_F(SettingWindow, RowRulesOfScanModeReferenceAndThickness) {
  with_window([&](int) {
    struct Case {
      int scan, mode, ref, gsmet_t, is;
      int row3, row4, row5, row7, row17;  // 1 shown, 0 hidden
    };
    // ref_null follows the reference mode (3: by number).
    const Case cases[] = {
        {1, 2, 3, 1, 1, 0, 0, 1, 1, 0},  // by number, calibration 1: no grain size
        {2, 2, 3, 2, 1, 1, 0, 1, 0, 0},  // calibration 2: grain size shown
        {1, 2, 1, 1, 1, 1, 1, 0, 1, 0},  // by time
        {1, 2, 2, 2, 2, 1, 1, 0, 1, 1},  // by temperature, dilatometer
        {2, 1, 2, 1, 1, 0, 0, 0, 0, 0},  // elastic modulus
        {1, 1, 3, 1, 2, 0, 0, 1, 1, 1},  // elastic, by number, dilatometer: row 5 again
    };
    for (const Case& c : cases) {
      for (int r : {3, 4, 5, 7, 17}) brenok::hide_setting_row(1, r);
      sv::i_scan_calc = c.scan;
      sv::i_mode_calc = c.mode;
      sv::i_ref_select = c.ref;
      sv::ref_null = c.ref == 3 ? 0 : 1;
      sv::gsmet_t = c.gsmet_t;
      sv::is = c.is;
      brenok::set_mask_option(0);
      const int want[] = {c.row3, c.row4, c.row5, c.row7, c.row17};
      const int rows[] = {3, 4, 5, 7, 17};
      for (int k = 0; k < 5; ++k) {
        const bool is_shown = shown(t1(), rows[k]);
        EXPECT_EQ(is_shown ? 1 : 0, want[k])
            << "row " << rows[k] << " scan " << c.scan << " mode " << c.mode << " ref " << c.ref
            << " gsmet_t " << c.gsmet_t << " is " << c.is;
        if (!is_shown) {
          EXPECT_TRUE(hidden(t1(), rows[k])) << rows[k];
        }
      }
      EXPECT_EQ(shown(t1(), 8), c.scan == 1);
    }
    // Calibration 3 or 4 with a reference by number leaves rows 3 to 5.
    for (int r : {3, 4, 5}) brenok::show_setting_row(1, r);
    sv::i_mode_calc = 2, sv::i_ref_select = 3, sv::ref_null = 0, sv::gsmet_t = 4, sv::is = 3;
    brenok::set_mask_option(0);
    for (int r : {3, 4, 5}) EXPECT_TRUE(shown(t1(), r)) << r;
  });
}

TEST_F(SettingWindow, AdvancedCalibrationAndReferenceLabels) {
  with_window([&](int) {
    for (int on : {0, 1, 0}) {
      ASSERT_TRUE(kt::set_toggle(sv::i_adv_view, on) || kt::selected(sv::i_adv_view) == on);
      EXPECT_EQ(sv::adv_view, on);
      for (int r = 10; r <= 16; ++r) EXPECT_EQ(shown(t1(), r), on == 1) << r;
      for (int r = 1; r <= 12; ++r) EXPECT_EQ(shown(t2(), r), on == 1) << r;
      EXPECT_EQ(header(t1(), 9), on == 1);
      if (on == 0) {
        for (int r = 9; r <= 16; ++r) EXPECT_TRUE(hidden(t1(), r)) << r;
      }
    }
    struct Calib {
      int gsmet_t;
      bool rows_shown;
    };
    for (const Calib& c : {Calib{3, true}, Calib{1, false}, Calib{4, false}}) {
      sv::gsmet_t = c.gsmet_t;
      brenok::showcalibparameters(0);
      EXPECT_EQ(header(t2(), 13), c.rows_shown) << c.gsmet_t;
      for (int r = 14; r <= 16; ++r) EXPECT_EQ(shown(t2(), r), c.rows_shown) << r;
      if (!c.rows_shown) {
        for (int r = 13; r <= 16; ++r) EXPECT_TRUE(hidden(t2(), r)) << r;
      }
    }

    // Reference modes in grain-size mode: labels of rows 3 and 4; the value
    // of row 4 stays as it was.
    ASSERT_TRUE(kt::choose(sv::id_mode_calc, 2));
    const std::string row4 = kt::cell(t1(), 4, 2);
    struct Ref {
      int item;
      const char *label3, *label4;
      int ref_null;
    };
    for (const Ref& c :
         {Ref{1, " Reference grain size at t_0 (um) ", " Reference time t_0 (s) ", 1},
          Ref{2, " Reference grain size at T_0 (um) ", " Reference temperature T_0 (C) ", 1},
          Ref{3, " Reference grain size at T_0 (um) ", " Reference temperature T_0 (C) ", 0}}) {
      ASSERT_TRUE(kt::choose(sv::id_ref_select, c.item));
      EXPECT_EQ(sv::i_ref_select, c.item);
      EXPECT_EQ(sv::ref_null, c.ref_null);
      EXPECT_EQ(kt::cell(t1(), 3, 1), c.label3) << c.item;
      EXPECT_EQ(kt::cell(t1(), 4, 1), c.label4) << c.item;
      EXPECT_EQ(shown(t1(), 5), c.item == 3) << c.item;
      EXPECT_EQ(kt::cell(t1(), 4, 2), row4);
    }
  });
}

TEST_F(SettingWindow, MenuFilesRefreshTheOpenWindow) {
  with_window([&](int) {
    ASSERT_TRUE(kt::press(sv::i_deep_option_update));
    const std::string calib[3] = {kt::cell(t2(), 14, 2), kt::cell(t2(), 15, 2), kt::cell(t2(), 16, 2)};
    // "Save current parameters as default".
    ASSERT_TRUE(kt::press(sv::i_opt_win2));
    EXPECT_EQ(tree.read("default_parameters.txt"), brenok::parameter_file_text());

    // Another last-used file, then "Load last used parameters".
    const int mode = sv::i_mode_calc, dil = sv::is, mat = sv::temp_mat;
    sv::i_scan_calc = 1;
    sv::var = 2;
    sv::i_ref_select = 1;
    sv::temp_mat = 5;
    sv::c_th_sn = "4.5";
    sv::c_up = "0.35";
    sv::cmat1 = "9.9";
    sv::cgamma_fac = "77";
    sv::cgamma_exp = "88";
    sv::c_scan_t_ref = "950";
    brenok::create_lastused(0);
    sv::i_scan_calc = 2, sv::var = 1, sv::i_ref_select = 2, sv::temp_mat = mat;
    ASSERT_TRUE(kt::press(sv::i_opt_win4));
    EXPECT_EQ(kt::selected(sv::id_scan_calc), 1);
    EXPECT_EQ(kt::selected(brenok::iplo), 2);
    EXPECT_EQ(kt::selected(sv::id_ref_select), 1);
    EXPECT_EQ(kt::selected(sv::id_mat), 5);
    EXPECT_EQ(kt::selected(sv::id_mode_calc), mode);
    EXPECT_EQ(kt::selected(sv::id_dil), dil);
    EXPECT_EQ(kt::cell(t1(), 10, 2), "4.5");
    EXPECT_EQ(kt::cell(t2(), 11, 2), "0.35");
    EXPECT_EQ(kt::cell(t1(), 4, 2), "950");
    EXPECT_DOUBLE_EQ(sv::up, 0.35);  // the read-back ran
    // Library material: row 19 shows the computed density, not the file's.
    EXPECT_NE(kt::cell(t1(), 19, 2), "9.9");
    // Calibration cells keep what they showed; row 14 shows the degree of
    // inhomogeneity of the new material.
    EXPECT_EQ(kt::cell(t2(), 14, 2), std::string(rt::trim(sv::ceps_l)));
    EXPECT_NE(kt::cell(t2(), 14, 2), calib[0]);
    EXPECT_EQ(kt::cell(t2(), 15, 2), calib[1]);
    EXPECT_EQ(kt::cell(t2(), 16, 2), calib[2]);

    // "Reset default factory parameters": the factory file's choices and
    // texts, the "Advanced" toggle included.
    const std::vector<std::string> factory =
        kolva_test::split_lines(tree.read("default_reset_parameters.txt"));
    ASSERT_GE(factory.size(), 42u);
    ASSERT_TRUE(kt::press(sv::i_opt_win3));
    EXPECT_EQ(tree.read("default_parameters.txt"), tree.read("default_reset_parameters.txt"));
    EXPECT_EQ(kt::selected(sv::i_adv_view), std::stoi(factory[1].substr(36)));
    EXPECT_EQ(kt::selected(sv::id_mat), std::stoi(factory[6].substr(36)));
    EXPECT_EQ(kt::cell(t1(), 10, 2), std::string(rt::trim(factory[14].substr(36))));
    EXPECT_EQ(kt::cell(t2(), 15, 2), calib[1]);
    const auto log = log_lines();
    EXPECT_NE(std::find(log.begin(), log.end(), ">> Parameter set to default factory values."), log.end());
  });
}

TEST_F(SettingWindow, MaterialCellsThicknessFallbackAndNarrowScreen) {
  with_window([&](int) {
    // User-defined material: rows 19 to 22 are read from the table and
    // written back; the state follows them.
    sv::mat = 11;
    ASSERT_TRUE(kt::type_cell(t1(), 19, 2, "7.8"));
    ASSERT_TRUE(kt::type_cell(t1(), 21, 2, "12"));
    brenok::get_material_properties(0);
    EXPECT_DOUBLE_EQ(sv::dens, 7800.0);
    EXPECT_NEAR(sv::pmat4, 1.2e-5, 1e-12);
    EXPECT_EQ(sv::cmat1, "7.8");
    // Library material: rows 19 to 22 show the computed texts.
    sv::mat = 1;
    brenok::get_material_properties(0);
    EXPECT_EQ(kt::cell(t1(), 19, 2), std::string(rt::trim(sv::cmat1)));
    EXPECT_EQ(kt::cell(t1(), 20, 2), std::string(rt::trim(sv::cmat5)));
    EXPECT_EQ(kt::cell(t1(), 21, 2), std::string(rt::trim(sv::cmat4)));
    // Degree of inhomogeneity into table 2 row 14 only.
    const std::string row15 = kt::cell(t2(), 15, 2);
    ASSERT_TRUE(kt::type_cell(t2(), 14, 2, "x"));
    brenok::getcalibparameters(0);
    EXPECT_EQ(kt::cell(t2(), 14, 2), std::string(rt::trim(sv::ceps_l)));
    EXPECT_NE(kt::cell(t2(), 14, 2), "x");
    EXPECT_EQ(kt::cell(t2(), 15, 2), row15);

    // Dilatometer without dilatation data: "Thickness auto" and row 17 hidden.
    ASSERT_TRUE(kt::choose(sv::id_dil, 2));
    ASSERT_TRUE(shown(t1(), 17));
    brenok::analysis_pending_show_thickness_auto();
    EXPECT_EQ(kt::selected(sv::id_dil), 1);
    EXPECT_TRUE(hidden(t1(), 17));
  });
  // Closed: the material procedures neither read nor write a cell.
  const std::string row19 = kt::cell(t1(), 19, 2);
  sv::mat = 11;
  sv::cmat1 = "8.5";
  brenok::get_material_properties(0);
  EXPECT_EQ(sv::cmat1, "8.5");
  EXPECT_DOUBLE_EQ(sv::dens, 8500.0);
  EXPECT_EQ(kt::cell(t1(), 19, 2), row19);
}

TEST_F(SettingWindow, AScreenNarrowerThanItsPlaceMovesTheFormLeftToEndOnIt) {
  // The 1920-pixel layout on a 1600-pixel screen: the form (768 wide) would
  // end at 1885.
  rt::set_screen_size({1600, 900});
  with_window([&](int form) {
    const kt::Geometry g = kt::geometry(form);
    EXPECT_EQ(g.x + g.width, 1600);
    EXPECT_EQ(g.width, sv::ixlen(40));
  });
}

// A screen with room beside the main window: the form stands there, clear
// of the main window's scales; asked for again (Process > Setting, or the
// next File > Open) it comes to the front.
TEST_F(SettingWindow, BesideTheMainWindowAndRaisedWhenAskedFor) {
  rt::set_screen_size({2560, 1440});
  with_window([&](int form) {
    const kt::Geometry main = kt::geometry(sv::imain_brenok), own = kt::geometry(form);
    EXPECT_GE(own.x, main.x + main.width);
    EXPECT_LE(own.x + own.width, 2560);
    EXPECT_EQ(kt::times_raised(form), 0);
    ASSERT_TRUE(kt::press(sv::i_batch1));  // Process > Setting
    EXPECT_EQ(kt::times_raised(form), 1);
  });
  rt::set_screen_size({1920, 1080});
}

TEST_F(SettingWindow, SubmitRunsTheScanWhileUpdateWaitsAndStopActs) {
  std::vector<std::string> steps;
  std::string marker_during_scan;
  int stop_during_scan = 0;
  brenok::scan_steps().readback = [&](int id) {
    steps.push_back("readback");
    brenok::readwindowing(id);
  };
  brenok::scan_steps().reference_gain = [&](int) { steps.push_back("gain"); };
  brenok::scan_steps().single_batch = [&](int) {
    steps.push_back("batch");
    // During the scan an edit and UPDATE leave the marker; STOP acts.
    EXPECT_TRUE(kt::type_cell(t1(), 8, 2, "20"));
    kt::press(sv::i_deep_option_update);
    kt::press(sv::id_mode_calc);
    marker_during_scan = kt::cell(t1(), 1, 2);
    sv::stop_status = 0;
    EXPECT_TRUE(kt::press(sv::i_stop_process));
    stop_during_scan = sv::stop_status;
  };
  brenok::scan_steps().grading = [](int) {};
  brenok::scan_steps().export_results = [](int) {};
  with_window([&](int) {
    ASSERT_TRUE(kt::choose(sv::id_scan_calc, 1));
    ASSERT_TRUE(kt::press(sv::i_deep_option_ok));
  });
  brenok::reset_scan_steps();
  sv::stop_status = 0;
  EXPECT_EQ(steps, (std::vector<std::string>{"readback", "gain", "batch"}));
  EXPECT_EQ(marker_during_scan, "UPDATE");
  EXPECT_EQ(stop_during_scan, 1);
}

// A value typed into a cell and left without Enter is the value the next
// control uses: SUBMIT's scan (its log names the maximum frequency), UPDATE
// (the reference grain size, a user material's density), and the closing of
// the window (the cell keeps it for the next opening).
TEST_F(SettingWindow, CellsTypedWithoutEnterAreUsedByTheNextControl) {
  std::vector<std::string> scan_log;
  brenok::scan_steps().reference_gain = [](int) {};
  brenok::scan_steps().single_batch = [](int) {};
  brenok::scan_steps().grading = [](int) {};
  brenok::scan_steps().export_results = [](int) {};
  double grain = -1, density = -1;
  std::string closed_with;
  with_window([&](int) {
    // (A maximum below 15 MHz is raised to 15 with the 5 MHz minimum here.)
    ASSERT_TRUE(kt::edit_cell(t1(), 8, 2, "20"));
    ASSERT_EQ(rt::trim(kt::cell(t1(), 8, 2)), "15.0");  // shown in the editor only
    ASSERT_TRUE(kt::choose(sv::id_scan_calc, 1));       // "Single"
    ASSERT_TRUE(kt::press(sv::i_deep_option_ok));
    for (const std::string& l : log_lines())
      if (l.starts_with("Start single scan")) scan_log.push_back(l);

    ASSERT_TRUE(kt::edit_cell(t1(), 3, 2, "5"));
    ASSERT_TRUE(kt::press(sv::i_deep_option_update));
    grain = sv::dspec0;

    kit::swglis(sv::id_mat, 10);  // a user-defined material
    ASSERT_TRUE(kt::edit_cell(t1(), 19, 2, "7.5"));
    ASSERT_TRUE(kt::press(sv::i_deep_option_update));
    density = sv::dens;

    ASSERT_TRUE(kt::edit_cell(t1(), 8, 2, "13"));
  });
  closed_with = std::string(rt::trim(kt::cell(t1(), 8, 2)));
  brenok::reset_scan_steps();
  ASSERT_EQ(scan_log.size(), 1u);
  EXPECT_NE(scan_log[0].find("Fmax 20.0"), std::string::npos) << scan_log[0];
  EXPECT_DOUBLE_EQ(grain, 5.0);
  EXPECT_NEAR(density, 7500.0, 1e-9);
  EXPECT_EQ(closed_with, "13");
}

// A press made while the window waits for an outside program is dropped by
// design; it is said on the status line and in the log, once, naming what
// the window is busy with.
TEST_F(SettingWindow, PressDroppedWhileAProgramRunsIsSaid) {
  int waits = 0;
  std::string status;
  brenok::scan_steps().reference_gain = [&](int) {
    // SUBMIT pressed again while the scan waits for a program.
    kt::press_during_wait(sv::i_deep_option_ok);
    ASSERT_EQ(rt::run({"sleep", "0.2"}), 0);
    status = std::string(rt::trim(sv::status_soft));
  };
  brenok::scan_steps().single_batch = [](int) {};
  brenok::scan_steps().grading = [](int) {};
  brenok::scan_steps().export_results = [](int) {};
  rt::set_waiting_hook([&] {
    ++waits;
    kit::serve_redraws();
  });
  with_window([&](int) {
    ASSERT_TRUE(kt::choose(sv::id_scan_calc, 1));
    ASSERT_TRUE(kt::press(sv::i_deep_option_ok));
  });
  rt::set_waiting_hook({});
  brenok::reset_scan_steps();
  ASSERT_GT(waits, 0);
  const std::string said = "busy with SUBMIT: the press was not taken";
  EXPECT_EQ(status, said);
  EXPECT_EQ(count_with(log_lines(), "$$ " + said), 1);
}

TEST_F(SettingWindow, ClosingAfterACancelledSelectionClearsTheScanFlags) {
  with_window([&](int) {
    sv::i_select_other_folder5 = 1;
    sv::deep_option = 1;
    sv::submit_clicked = 1;
  });
  EXPECT_EQ(sv::windows_option_criteria, 0);
  EXPECT_EQ(sv::i_select_other_folder5, 0);
  EXPECT_EQ(sv::deep_option, 0);
  EXPECT_EQ(sv::submit_clicked, 0);
}

// At 1920 x 1080 every text of the main window's tables and of the Setting
// window's tables and drop-down lists fits its cell in the face the windows
// draw it in (the cells are sized for the window's X11 font, 15-pixel
// Charter bold; a larger or wider face cut "Waveform" to "Wavefor" and
// "Reference grain size at T_0 (um)" to "... (u").
TEST_F(SettingWindow, EveryLabelFitsItsCellAtFullHd) {
  // A table cell draws its text at least 2 pixels in from each side; a
  // drop-down list shows its chosen item beside its arrow box (at most 20
  // pixels) within its borders (the opened list is as wide as its items).
  auto check_tables = [](int form, const std::vector<int>& skip) {
    int cells = 0;
    for (int id : kt::widgets(form)) {
      if (kt::kind(id) != "TABLE" || std::find(skip.begin(), skip.end(), id) != skip.end()) continue;
      const std::vector<int> widths = kt::column_widths(id);
      ASSERT_EQ(static_cast<int>(widths.size()), kt::columns(id));
      for (int r = 1; r <= kt::rows(id); ++r)
        for (int c = 1; c <= kt::columns(id); ++c) {
          const std::string text(rt::trim(kt::cell(id, r, c)));
          if (text.empty()) continue;
          ++cells;
          EXPECT_LE(kt::text_width(id, text), widths[static_cast<std::size_t>(c - 1)] - 4)
              << "table " << id << " row " << r << " column " << c << ": \"" << text << "\"";
        }
    }
    EXPECT_GT(cells, 0);
  };
  auto check_lists = [](int form) {
    for (int id : kt::widgets(form)) {
      if (kt::kind(id) != "DLIST") continue;
      const kt::Geometry g = kt::geometry(id);
      const int room = g.width - 4 - std::min(20, g.height - 4) - 6;
      const std::vector<std::string> items = kt::items(id);
      const int chosen = kt::selected(id);
      ASSERT_TRUE(chosen >= 1 && chosen <= static_cast<int>(items.size())) << "list " << id;
      const std::string& item = items[static_cast<std::size_t>(chosen - 1)];
      EXPECT_LE(kt::text_width(id, item), room) << "list " << id << ": \"" << item << "\"";
    }
  };
  with_window([&](int form) {
    check_tables(sv::imain_brenok, {sv::i_table1_log, sv::i_table1_log1});  // messages and status, not labels
    check_tables(form, {});
    check_lists(form);
  });
}

}  // namespace
