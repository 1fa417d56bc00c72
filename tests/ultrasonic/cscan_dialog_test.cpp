// The "C-scan reconstruction" dialog: its form, the read-back of the check
// box and the fields, the refused X step, and Construct on a synthetic
// three-row plate (the table beside the data, its rows and groups, the
// waveform positions written back and the maps drawn).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "brenok_fixture.h"
#include "ultrasonic/dialogs/brenok_cscan_dialog.h"

namespace {

namespace sv = state_variables;
namespace fs = std::filesystem;
using brenok_test::BrenokTest;

// Per row: 10 waveforms at rest at X 0, one moving at 1, 10 at rest at 2 (the
// far end), then (rows 1 and 2) one at 1 on the way back. Waveform i is shot
// at i - 0.5 s and falls on simulator line i (time i s); the simulator
// position falls as X grows. Temperature 1000 + i C.
class CscanDialogTest : public BrenokTest {
 protected:
  void SetUp() override {
    BrenokTest::SetUp();
    for (int row = 1; row <= 3; ++row) {
      xs.insert(xs.end(), 10, 0.0);
      xs.push_back(1.0);
      xs.insert(xs.end(), 10, 2.0);
      if (row < 3) xs.push_back(1.0);
    }
    const int n = static_cast<int>(xs.size());
    std::string sim = "Time(sec) Pos(mm)\n(s) (mm)\n";
    for (int j = 1; j <= n; ++j) sim += brenok::fmtl("(F8.2,1X,F9.3)", j * 1.0, 250.0 - xs[j - 1]) + "\n";
    sv::dilfile1 = tree.write("work/TRASKEL/plate/plate.d01", sim).string();
    sv::fname(19) = (tree.path() / "work/TRASKEL/plate").string();
    sv::outputfname = "plate_SE2.txt";
    sv::flag = 1;
    sv::dataset_complete = 1;
    sv::err_dtfile = 0;
    sv::nwf = n;
    sv::nwfg_m2 = n;
    rt::renew(sv::timeg_m2, n);
    for (auto* a : {&sv::ti, &sv::t, &sv::vel, &sv::mean_noise, &sv::x_pos, &sv::y_pos, &sv::flag_pos})
      rt::renew(*a, n);
    rt::renew(sv::att1, n, 4);
    for (int i = 1; i <= n; ++i) {
      sv::timeg_m2(i) = i;
      sv::ti(i) = i - 0.5;
      sv::t(i) = 1000.0 + i;
      sv::vel(i) = 5.9;
      sv::mean_noise(i) = 12.0;
      for (int k = 1; k <= 4; ++k) sv::att1(i, k) = 0.1 * k;
      sv::flag_pos(i) = 2.0;
    }
  }
  std::vector<double> xs;
};

TEST_F(CscanDialogTest, ConstructOnAThreeRowPlate) {
  bool ran = false;
  kit::test::on_loop("C-scan reconstruction", [&](int form) {
    ran = true;
    const auto g = kit::test::geometry(form);
    EXPECT_EQ(g.x, sv::ixlen(1));
    EXPECT_EQ(g.y, sv::iylen(1));
    EXPECT_EQ(g.width, 310);
    EXPECT_EQ(g.height, 390);
    EXPECT_EQ(kit::test::kind(sv::id_cscan5), "TOGGLE");
    EXPECT_EQ(kit::test::selected(sv::id_cscan5), 1);
    struct F {
      int id, y;
      const char *label, *text;
    };
    for (const F& f :
         {F{sv::id_cscan4, 90, "Increment in X (mm)", "2"},
          F{sv::id_cscan1, 140, "Increment in Y (mm)", "1.6"}, F{sv::id_cscan2, 190, "Column ZupelPos", "2"},
          F{sv::id_cscan6, 240, "Number of rejected WFM", "4"}}) {
      EXPECT_EQ(rt::strip(kit::test::label(f.id)), f.label);
      EXPECT_EQ(kit::test::text(f.id), f.text);
      EXPECT_EQ(kit::test::geometry(f.id).y, f.y);
      EXPECT_EQ(kit::test::geometry(f.id).width, 280);
    }
    EXPECT_EQ(kit::test::geometry(sv::id_cscan3).y, 290);

    // A step of 0 is refused before anything is written.
    EXPECT_TRUE(kit::test::type_text(sv::id_cscan4, "0"));
    kit::test::clear_dialogs();
    EXPECT_TRUE(kit::test::press(sv::id_cscan3));
    ASSERT_EQ(kit::test::dialogs().size(), 1u);
    EXPECT_EQ(kit::test::dialogs()[0].text, "Increment in X (mm) must be greater than 0.");
    EXPECT_FALSE(fs::exists(tree.path() / "work/TRASKEL/plate/cscan_plate_SE2.txt"));

    EXPECT_TRUE(kit::test::type_text(sv::id_cscan4, "2"));
    EXPECT_TRUE(kit::test::press(sv::id_cscan3));
  });
  brenok::cscan_rec(0);
  ASSERT_TRUE(ran);
  EXPECT_EQ(sv::cscan_file, (tree.path() / "work/TRASKEL/plate/cscan_plate_SE2.txt").string());
  EXPECT_EQ(sv::fname(13), "plate_SE2.txt");
  EXPECT_EQ(sv::x_incre, 2.0);
  EXPECT_EQ(sv::y_incre, 1.6);
  EXPECT_EQ(sv::reject_wfm, 4);
  EXPECT_EQ(sv::col_zupelpos, 2);

  const auto lines = kolva_test::split_lines(tree.read("work/TRASKEL/plate/cscan_plate_SE2.txt"));
  ASSERT_EQ(lines.size(), 7u);
  std::istringstream head(lines[0]);
  int names = 0;
  for (std::string w; head >> w;) ++names;
  EXPECT_EQ(names, 16);
  // Groups: X 0 and 2 of each row; Y of the row; the last group (row 3 at
  // the far end, no moving waveform after it) is there.
  const double want_x[] = {0, 2, 0, 2, 0, 2};
  const double want_y[] = {0, 0, 1.6, 1.6, 3.2, 3.2};
  for (int k = 0; k < 6; ++k) {
    const auto v = kolva_test::numbers(lines[k + 1]);
    ASSERT_EQ(v.size(), 16u) << lines[k + 1];
    EXPECT_EQ(v[0], want_x[k]) << k;
    EXPECT_EQ(v[1], want_y[k]) << k;
  }
  // Row 1 at X 0: waveforms 1-3 are never considered, 4-7 are discarded,
  // 8, 9, 10 make the group: T 1009 C, sd 1, 100 sd / mean = 0.0991 -> 0.1.
  const auto g1 = kolva_test::numbers(lines[1]);
  EXPECT_EQ(g1[2], 1009.0);
  EXPECT_EQ(g1[3], 0.1);
  EXPECT_EQ(g1[7], 5.9);
  EXPECT_EQ(g1[9], 0.1);
  EXPECT_EQ(g1[10], 0.0);
  // Row 3 at X 2: waveforms 56-65 at rest, 60-65 in the group: T 1062.5 C.
  EXPECT_EQ(kolva_test::numbers(lines[6])[2], 1062.5);

  // Positions written back to the dataset.
  EXPECT_EQ(sv::zupel_pos.extent(1), sv::nwfg_m2);
  EXPECT_EQ(sv::zupel_pos(12), 2.0);
  EXPECT_EQ(sv::x_pos(12), 2.0);
  EXPECT_EQ(sv::y_pos(23), 0.0);  // back at 0: still the row it leaves
  EXPECT_EQ(sv::y_pos(24), 1.6);
  EXPECT_EQ(sv::flag_pos(11), 1.0);  // moving
  EXPECT_EQ(sv::flag_pos(9), 0.0);   // in the group
  EXPECT_EQ(sv::flag_pos(5), 1.0);   // discarded
  // The maps beside the table.
  EXPECT_TRUE(fs::exists(tree.path() / "work/TRASKEL/plate/cscan_plate_SE2.txt_temperature.png"));
  EXPECT_TRUE(fs::exists(tree.path() / "work/TRASKEL/plate/cscan_plate_SE2.txt_snr_err.png"));
}

// A field that is not one number, or a simulator line without a position,
// is named and builds nothing; the values of the last run are not used.
TEST_F(CscanDialogTest, UnreadableFieldsAndPositionsAreNamed) {
  const fs::path table = tree.path() / "work/TRASKEL/plate/cscan_plate_SE2.txt";
  kit::test::on_loop("C-scan reconstruction", [&](int) {
    sv::y_incre = 9.0;
    for (const char* bad : {"1,6", "2*3", "1.6/", "", "abc"}) {
      EXPECT_TRUE(kit::test::type_text(sv::id_cscan1, bad));
      kit::test::clear_dialogs();
      EXPECT_TRUE(kit::test::press(sv::id_cscan3));
      ASSERT_EQ(kit::test::dialogs().size(), 1u) << bad;
      EXPECT_EQ(kit::test::dialogs()[0].text, "Increment in Y (mm) is not a number: \"" + std::string(bad) + "\"");
      EXPECT_EQ(sv::y_incre, 9.0) << bad;
      EXPECT_FALSE(fs::exists(table)) << bad;
    }
    EXPECT_TRUE(kit::test::type_text(sv::id_cscan1, " 1.6 "));
    // Line 5 of the simulator file (waveform 3) lost its position.
    std::string sim = tree.read("work/TRASKEL/plate/plate.d01");
    auto lines = kolva_test::split_lines(sim);
    lines[4] = "    3.00";
    sim.clear();
    for (const auto& l : lines) sim += l + "\n";
    tree.write("work/TRASKEL/plate/plate.d01", sim);
    kit::test::clear_dialogs();
    EXPECT_TRUE(kit::test::press(sv::id_cscan3));
    ASSERT_EQ(kit::test::dialogs().size(), 1u);
    EXPECT_EQ(kit::test::dialogs()[0].text,
              "Line 5 of the simulator file " + sv::dilfile1 + ": column 2 cannot be read as a number");
    EXPECT_EQ(sv::y_incre, 1.6);
    EXPECT_FALSE(fs::exists(table));
  });
  brenok::cscan_rec(0);
}

TEST_F(CscanDialogTest, CheckBoxIsReadBackAndNothingRunsWithoutADataset) {
  kit::test::on_loop("C-scan reconstruction", [&](int) {
    EXPECT_TRUE(kit::test::toggle(sv::id_cscan5));
    sv::flag = 0;
    EXPECT_TRUE(kit::test::press(sv::id_cscan3));
    EXPECT_EQ(sv::i_step_x, 1);  // nothing read without a dataset
    EXPECT_FALSE(fs::exists(tree.path() / "work/TRASKEL/plate/cscan_plate_SE2.txt"));
    sv::flag = 1;
    EXPECT_TRUE(kit::test::press(sv::id_cscan3));
    EXPECT_EQ(sv::i_step_x, 0);
  });
  brenok::cscan_rec(0);
  // Without the X grid the states of the last analysis stand (2: none grouped).
  const auto lines = kolva_test::split_lines(tree.read("work/TRASKEL/plate/cscan_plate_SE2.txt"));
  EXPECT_EQ(lines.size(), 1u);
  for (int i = 1; i <= sv::nwf; ++i) ASSERT_EQ(sv::flag_pos(i), 2.0) << i;
}

}  // namespace
