// The light view preparation on the example plate loaded through File > Open:
// stored settings applied and corrected (A-scan length, reference time,
// elastic-modulus graph), the reference grain size rule, the settings
// converted on the first load of a run, and the thickness reminder.
#include <algorithm>

#include "brenok_fixture.h"
#include "core/format.h"
#include "example_data/example_data.h"
#include "ultrasonic/brenok_parameters.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/brenok_redraw_preparation.h"

namespace {

using namespace brenok_test;
namespace sv = state_variables;

class ViewPreparation : public BrenokTest {
 protected:
  void SetUp() override {
    BrenokTest::SetUp();
    brenok::readback_done = 0;
    copy_example(example_data::kPlateFolder, "steel_plate",
                 {"Plate_01.ascan", "Plate.dt01", "Plate.d01", "Ref_01.ascan", "Ref.dt01"});
  }
  void TearDown() override {
    brenok::readback_done = 0;
    BrenokTest::TearDown();
  }
  // Stores the settings as they stand and prepares again, as the dataset
  // switch does.
  void prepare_with_stored() {
    brenok::create_lastused(0);
    brenok::readwindowing_light(0);
  }
  int count_log(const std::string& line) {
    const std::vector<std::string> l = log_lines();
    return static_cast<int>(std::count_if(
        l.begin(), l.end(), [&](const std::string& x) { return rt::trim(x) == rt::trim(line); }));
  }
};

TEST_F(ViewPreparation, StoredSettingsAreCorrected) {
  in_window([&] {
    ASSERT_TRUE(open_through_menu({"steel_plate", {"Plate_01.ascan"}, ""}));
    ASSERT_EQ(sv::sr, 100);
    EXPECT_GE(sv::rb_of, 6.0);
    EXPECT_DOUBLE_EQ(kit::test::value(sv::i_rb_of), std::min(sv::rb_of, 40.0));

    sv::c_max_twi = "5.0";  // exactly 500 samples
    sv::i_mode_calc = 1;
    sv::i_ref_select = 1;
    sv::c_scan_ti_ref = "1000";
    kit::swglis(sv::id_choose_graph2, 13);
    sv::i_choose_graph2 = 13;
    prepare_with_stored();
    EXPECT_DOUBLE_EQ(sv::max_twi, 6.0);
    EXPECT_EQ(sv::c_max_twi, "  6.0");
    EXPECT_EQ(sv::i_choose_graph2, 4);
    EXPECT_EQ(kit::test::selected(sv::id_choose_graph2), 4);
    const double last_but_one = sv::ti(sv::nwf - 1);
    EXPECT_DOUBLE_EQ(sv::ti_ref_t, last_but_one);
    EXPECT_EQ(sv::c_scan_ti_ref, rt::fmt("(F5.1)", last_but_one).substr(0, 5));
    EXPECT_EQ(sv::ref_null, 1);
    // Gate from the lower frequency; thickness and width in metres.
    EXPECT_DOUBLE_EQ(sv::ws, 2.0 / sv::fmin_request);
    EXPECT_DOUBLE_EQ(sv::lcut, 2.0 / sv::ws);
    EXPECT_GE(sv::fmin_request, 4.0);
    EXPECT_LT(sv::ei, 0.1);
    // The corrected texts were saved.
    EXPECT_NE(tree.read("last_used_parameters.txt").find("  6.0"), std::string::npos);
  });
}

TEST_F(ViewPreparation, ReferenceGrainSizeAndFirstLoadConversions) {
  in_window([&] {
    ASSERT_TRUE(open_through_menu({"steel_plate", {"Plate_01.ascan"}, ""}));
    // Reference waveform by number (ref_null 0 after this preparation).
    sv::i_ref_select = 3;
    prepare_with_stored();
    ASSERT_EQ(sv::ref_null, 0);

    struct Case {
      int gsmet_t;
      double dspec0;
    };
    // Calibrations 2 and 3 keep the stored grain size, as the read-back does.
    for (const Case& c : {Case{2, 50.0}, Case{3, 50.0}, Case{1, 0.0}, Case{4, 0.0}}) {
      sv::temp_mat = 1;
      sv::gsmet_t = c.gsmet_t;
      sv::cspec0 = "50.00";
      prepare_with_stored();
      EXPECT_DOUBLE_EQ(sv::dspec0, c.dspec0) << c.gsmet_t;
    }

    // Until the Setting window's read-back has run, the stored averaging,
    // bang and synchronisation settings are taken too; afterwards they wait
    // for the read-back.
    sv::crave = "3";
    sv::c_up = "0.40";
    sv::c_sync_auto = "1";
    prepare_with_stored();
    EXPECT_EQ(sv::rave, 3);
    EXPECT_EQ(sv::lbr.ubound(1), 3);
    EXPECT_DOUBLE_EQ(sv::up, 0.4);
    EXPECT_EQ(sv::sync_auto, 1);

    // The material values as well, with the read-back's single-precision
    // constants. A library material takes the velocity factor from its text.
    sv::c_temp_dep_vel = "-2.0";
    prepare_with_stored();
    EXPECT_DOUBLE_EQ(sv::d_temp_dep_vel, -2.0 * static_cast<double>(1e-4f));
    // A user-defined material: 7.8 g/cm3, 200 GPa, 12e-6/C, -1.5e-4/C at
    // the plate's room temperature. Loaded inside a complete scan nothing is
    // redrawn (an ordinary load's redraw converts the texts again), so these
    // are the preparation's own numbers.
    sv::temp_mat = 10;
    sv::cmat1 = "7.8", sv::cmat5 = "200", sv::cmat4 = "12", sv::c_temp_dep_vel = "-1.5";
    sv::submit_clicked = 1, sv::i_deep_scan_running = 1;
    prepare_with_stored();
    sv::submit_clicked = 0, sv::i_deep_scan_running = 0;
    ASSERT_EQ(sv::mat, 11);
    EXPECT_DOUBLE_EQ(sv::dens, 7800.0);
    EXPECT_DOUBLE_EQ(sv::pmat4, 12 * static_cast<double>(1e-6f));
    EXPECT_DOUBLE_EQ(sv::d_temp_dep_vel, -1.5 * static_cast<double>(1e-4f));
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(sv::lame(k), 2.963e11, 0.0005e11) << k;
    EXPECT_EQ(sv::lame(1), sv::lame(3));
    sv::temp_mat = 1;

    brenok::readback_done = 1;
    sv::crave = "5";
    sv::c_up = "0.70";
    prepare_with_stored();
    EXPECT_EQ(sv::rave, 3);
    EXPECT_DOUBLE_EQ(sv::up, 0.4);
  });
}

TEST_F(ViewPreparation, ThicknessReminderOutsideScans) {
  in_window([&] {
    ASSERT_TRUE(open_through_menu({"steel_plate", {"Plate_01.ascan"}, ""}));
    const std::string hint = ">>  Verify values in Thickness plot ";
    const int before = count_log(hint);
    sv::is = 2;
    prepare_with_stored();
    EXPECT_EQ(count_log(hint), before + 1);
    sv::is = 2;
    sv::submit_clicked = 1;
    prepare_with_stored();
    sv::submit_clicked = 0;
    EXPECT_EQ(count_log(hint), before + 1);
  });
}

}  // namespace
