// The frame of the calculation dialogs (guards, form, nested loop, flag),
// the grain-size calibration dialog and the schematic pictures.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "brenok_fixture.h"
#include "ultrasonic/dialogs/brenok_calc_dialog.h"
#include "ultrasonic/dialogs/brenok_grain_calibration.h"
#include "ultrasonic/dialogs/brenok_schematics.h"

namespace {

namespace sv = state_variables;
namespace fs = std::filesystem;
namespace kt = kit::test;
using brenok_test::BrenokTest;

struct Pictures {
  // Distinct colours of a draw widget's picture (sampled every 4 pixels).
  static int colours(int draw) {
    std::set<int> seen;
    for (int y = 0; y < kt::image_height(draw); y += 4)
      for (int x = 0; x < kt::image_width(draw); x += 4) {
        const kt::Pixel p = kt::pixel(draw, x, y);
        seen.insert((p.r << 16) | (p.g << 8) | p.b);
      }
    return static_cast<int>(seen.size());
  }
  // The whole picture, every pixel.
  static std::vector<int> all(int draw) {
    std::vector<int> v;
    for (int y = 0; y < kt::image_height(draw); ++y)
      for (int x = 0; x < kt::image_width(draw); ++x) {
        const kt::Pixel p = kt::pixel(draw, x, y);
        v.push_back((p.r << 16) | (p.g << 8) | p.b);
      }
    return v;
  }
};

class CalcDialog : public BrenokTest {
 protected:
  // A dataset the window counts as usable (the frame tests need no arrays).
  static void usable(bool on) {
    sv::flag = on ? 1 : 0;
    sv::dataset_complete = on ? 1 : 0;
    sv::err_dtfile = 0;
  }
  int flag_ = 0;
};

TEST_F(CalcDialog, FrameGuardsAndLifecycle) {
  brenok::CalcDialog d;
  d.title = "Test dialog";
  d.width = 500;
  d.height = 600;
  d.open_flag = &flag_;
  d.no_dataset = "Load dataset to access calculation box.";
  int built = 0;
  const auto build = [&](int) { ++built; };

  struct Refusal {
    const char* what;
    bool dataset, busy, logged;
    int flag;
    std::vector<std::string> box;  // title and text of the message box, empty for none
    std::string log;               // last log line expected
  };
  const Refusal refusals[] = {
      {"busy", true, true, false, 0, {}, ""},
      {"no dataset, box", false, false, false, 0, {"Message", "Load dataset to access calculation box."}, ""},
      {"no dataset, logged", false, false, true, 0, {}, "?? Load dataset to access calculation box."},
      {"open", true, false, false, 1, {"Message", "Already opened, locate window on your desktop"}, ""},
      {"other flag value", true, false, false, 2, {}, ""},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    kt::clear_dialogs();
    usable(r.dataset);
    sv::run_in_progress = r.busy ? 1 : 0;
    flag_ = r.flag;
    d.log_refusal = r.logged;
    const auto forms_before = kt::forms().size();
    EXPECT_FALSE(brenok::run_calc_dialog(d, build));
    EXPECT_EQ(kt::forms().size(), forms_before);
    EXPECT_EQ(flag_, r.flag);
    const auto dialogs = kt::dialogs();
    if (r.box.empty()) {
      EXPECT_TRUE(dialogs.empty());
    } else {
      ASSERT_EQ(dialogs.size(), 1u);
      EXPECT_EQ(dialogs[0].title, r.box[0]);
      EXPECT_EQ(dialogs[0].text, r.box[1]);
    }
    if (!r.log.empty()) {
      EXPECT_EQ(log_lines().back(), r.log);
    }
  }
  EXPECT_EQ(built, 0);
  sv::run_in_progress = 0;
  d.log_refusal = false;

  // Shown: form at 5 % of the screen, flag 1 while the loop runs, a second
  // call from inside refused, flag 0 once the form is closed.
  usable(true);
  flag_ = 0;
  int form = 0, flag_inside = -1;
  bool second = true;
  kt::on_loop("Test dialog", [&](int f) {
    form = f;
    flag_inside = flag_;
    kt::clear_dialogs();
    second = brenok::run_calc_dialog(d, build);
  });
  in_window([&] { EXPECT_TRUE(brenok::run_calc_dialog(d, build)); });
  EXPECT_EQ(built, 1);
  EXPECT_EQ(flag_inside, 1);
  EXPECT_FALSE(second);
  ASSERT_EQ(kt::dialogs().size(), 1u);
  EXPECT_EQ(kt::dialogs()[0].text, "Already opened, locate window on your desktop");
  EXPECT_EQ(flag_, 0);
  ASSERT_NE(form, 0);
  EXPECT_EQ(kt::label(form), "Test dialog");
  const kt::Geometry g = kt::geometry(form);
  EXPECT_EQ(g.x, 96);  // 5 % of 1920
  EXPECT_EQ(g.y, 53);  // 5 % of 1079
  EXPECT_EQ(g.width, 500);
  EXPECT_EQ(g.height, 600);
  EXPECT_FALSE(kt::is_open(form));
}

// A loaded example for the dialogs whose Calculate redraws the main window.
class CalibrationDialog : public BrenokTest {
 protected:
  void open_plate() {
    brenok_test::copy_example(example_data::kPlateFolder, "steel_plate",
                              {"Plate_01.ascan", "Plate.dt01", "Plate.d01"});
    ASSERT_TRUE(brenok_test::open_through_menu({"steel_plate", {"Plate_01.ascan"}, ""}));
  }
};

TEST_F(CalibrationDialog, LayoutAndRefusals) {
  kt::clear_dialogs();
  brenok::tune_graincalib(0);
  ASSERT_EQ(kt::dialogs().size(), 1u);
  EXPECT_EQ(kt::dialogs()[0].text, "Load dataset to access calculation box.");

  in_window([&] {
    open_plate();
    kt::on_loop("Grain size calibration parameters", [&](int form) {
      const kt::Geometry g = kt::geometry(form);
      EXPECT_EQ(g.width, 900);
      EXPECT_EQ(g.height, 800);
      struct W {
        int id;
        const char* kind;
        const char* label;
        std::string text;
        kt::Geometry g;
      };
      const W ws[] = {
          {sv::i_image_cal1, "DRAW", "", "", {50, 25, 800, 440}},
          {sv::i_displays6, "PBUT", "Cobalt Calibration", "", {50, 465, 200, 30}},
          {sv::ispec1, "LTEXT", " GS3 Kappa.", "2.346e-5", {50, 520, 200, 33}},
          {sv::ispec2, "LTEXT", " GS3 Delta", " 0.02416", {50, 553, 200, 33}},
          {sv::ispec3, "LTEXT", " GS3 Epsilon", "  0.2309", {50, 586, 200, 33}},
          {sv::ispec0, "LTEXT", " GS3 D0(um)", "5", {50, 619, 200, 33}},
          {sv::ion_calib1, "PBUT", "Calculate", "", {50, 662, 200, 33}},
          {sv::ispec5, "LTEXT", " GS4 T0", " 900.0", {270, 520, 200, 33}},
          {sv::ikp, "LTEXT", " GS4 Factor", " 4.0", {270, 553, 200, 33}},
          {sv::inexp, "LTEXT", " GS4 Exp", " 0.5", {270, 586, 200, 33}},
          {sv::ispec6, "LTEXT", " GS4 a*T0", " 5.0", {270, 619, 200, 33}},
          {sv::ion_calib2, "PBUT", "Calculate ", "", {270, 662, 200, 33}},
          {kt::find("OK", form), "OK", "OK", "", {50, 700, 400, 40}},
      };
      for (const W& w : ws) {
        SCOPED_TRACE(w.label);
        EXPECT_EQ(kt::form_of(w.id), form);
        EXPECT_EQ(kt::kind(w.id), w.kind);
        if (*w.label) {
          EXPECT_EQ(kt::label(w.id), std::string(w.label));
        }
        if (w.kind == std::string("LTEXT")) {
          EXPECT_EQ(kt::text(w.id), w.text);
        }
        const kt::Geometry wg = kt::geometry(w.id);
        EXPECT_EQ(wg.x, w.g.x);
        EXPECT_EQ(wg.y, w.g.y);
        EXPECT_EQ(wg.width, w.g.width);
        EXPECT_EQ(wg.height, w.g.height);
      }
      EXPECT_EQ(sv::i_fil_wind4, 1);
      kt::clear_dialogs();
      brenok::tune_graincalib(0);
      ASSERT_EQ(kt::dialogs().size(), 1u);
      EXPECT_EQ(kt::dialogs()[0].text, "Already opened, locate window on your desktop");
      // The schematic of the cobalt calibration fills the draw area.
      EXPECT_LE(Pictures::colours(sv::i_image_cal1), 2);
      EXPECT_TRUE(kt::press(sv::i_displays6));
      EXPECT_GT(Pictures::colours(sv::i_image_cal1), 4);
    });
    brenok::tune_graincalib(0);
  });
  EXPECT_EQ(sv::i_fil_wind4, 0);
}

// The cross-wiring of the two Calculate buttons and the Enter key.
TEST_F(CalibrationDialog, CalculateTakesTheFieldsAsWired) {
  in_window([&] {
    open_plate();
    kt::on_loop("Grain size calibration parameters", [&](int) {
      const double kappa = sv::dspec1;
      // Kappa is fixed: Enter in it acts as the GS3 Calculate and undoes the edit.
      EXPECT_TRUE(kt::type_text(sv::ispec1, "9e-5"));
      EXPECT_EQ(kt::text(sv::ispec1), "2.346e-5");
      EXPECT_EQ(sv::dspec1, kappa);
      EXPECT_EQ(sv::gsmet, 3);
      EXPECT_EQ(sv::dspec0, 5.0);

      // A GS4 edit is undone by the GS4 button ...
      EXPECT_TRUE(kt::type_text(sv::ispec5, "950"));
      EXPECT_TRUE(kt::press(sv::ion_calib2));
      EXPECT_EQ(kt::text(sv::ispec5), " 900.0");
      EXPECT_EQ(sv::dspec5, 900.0);
      EXPECT_EQ(sv::dspec1, 2.346e-5);
      EXPECT_EQ(sv::dspec2, 0.02416);
      EXPECT_EQ(sv::dspec3, 0.2309);
      EXPECT_EQ(sv::gsmet, 4);
      // ... and taken in by the GS3 button.
      EXPECT_TRUE(kt::type_text(sv::ispec5, "950"));
      EXPECT_TRUE(kt::type_text(sv::inexp, "0.25"));
      EXPECT_TRUE(kt::press(sv::ion_calib1));
      EXPECT_EQ(sv::dspec5, 950.0);
      EXPECT_EQ(sv::nexp, 0.25);
      EXPECT_EQ(sv::cspec5, "950");
      EXPECT_EQ(sv::gsmet, 3);
      EXPECT_TRUE(kt::press(sv::ion_calib2));
      EXPECT_EQ(sv::dspec5, 950.0);
      EXPECT_EQ(kt::text(sv::ispec5), "950");

      // Enter in D0 takes the new size.
      EXPECT_TRUE(kt::type_text(sv::ispec0, "12.5"));
      EXPECT_EQ(sv::dspec0, 12.5);
      EXPECT_EQ(sv::cspec0, "12.5");
      EXPECT_EQ(sv::gsmet, 3);

      // A field that is not one number is named, changes nothing and shows
      // the number kept (a free-format read would take a part of these).
      sv::gsmet = 4;
      const struct {
        int* id;
        const char* text;
        const char* said;
      } refused[] = {
          {&sv::ispec0, "1O", "GS3 D0(um): \"1O\" is not a number; 12.5 is kept."},
          {&sv::ispec0, "1,5", "GS3 D0(um): \"1,5\" is not a number; 12.5 is kept."},
          {&sv::ispec5, "2*3", "GS4 T0: \"2*3\" is not a number; 950 is kept."},
          {&sv::ispec6, "5/", "GS4 a*T0: \"5/\" is not a number; 5.0 is kept."},
          {&sv::ikp, "50 um", "GS4 Factor: \"50 um\" is not a number; 4.0 is kept."},
          {&sv::inexp, "nan", "GS4 Exp: \"nan\" is not a number; 0.25 is kept."},
      };
      for (const auto& r : refused) {
        kt::clear_dialogs();
        EXPECT_TRUE(kt::type_text(*r.id, r.text));  // Enter in D0 calculates
        if (*r.id != sv::ispec0) {
          EXPECT_TRUE(kt::press(sv::ion_calib1));
        }
        ASSERT_EQ(kt::dialogs().size(), 1u) << r.text;
        EXPECT_EQ(kt::dialogs()[0].text, r.said);
        EXPECT_EQ(sv::dspec0, 12.5);
        EXPECT_EQ(sv::cspec0, "12.5");
        EXPECT_EQ(sv::dspec5, 950.0);
        EXPECT_EQ(sv::nexp, 0.25);
        EXPECT_EQ(sv::gsmet, 4);
      }
      EXPECT_EQ(kt::text(sv::ispec0), "12.5");
      EXPECT_EQ(kt::text(sv::ispec5), "950");
      // The second Calculate reads the texts in force: one that does not read
      // is named with the number kept.
      sv::cspec5 = "2*3";
      kt::clear_dialogs();
      EXPECT_TRUE(kt::press(sv::ion_calib2));
      ASSERT_EQ(kt::dialogs().size(), 1u);
      EXPECT_EQ(kt::dialogs()[0].text, "GS4 T0: \"2*3\" is not a number; 950 is kept.");
      EXPECT_EQ(sv::dspec5, 950.0);
      EXPECT_EQ(sv::gsmet, 4);
      sv::cspec5 = "950";

      // Without a usable dataset the buttons do nothing.
      sv::dataset_complete = 0;
      EXPECT_TRUE(kt::press(sv::ion_calib1));
      EXPECT_EQ(sv::gsmet, 4);
      sv::dataset_complete = 1;
    });
    brenok::tune_graincalib(0);
  });
}

// Each schematic goes into its own draw area, over the earlier picture;
// a missing file or an area not made draws nothing.
TEST_F(CalcDialog, SchematicsDrawIntoTheirAreas) {
  kit::swgwin(10, 10, 600, 500);
  const int form = kit::wgini("FORM");
  kit::swgwin(50, 25, 400, 220);
  const int a = kit::wgdraw(form);
  kit::swgwin(50, 260, 400, 220);
  const int b = kit::wgdraw(form);
  sv::i_image_dilato = sv::i_image_velocity = sv::i_image_rec = sv::i_image_cal1 = 0;
  brenok::displayschematics1(0);  // no area yet
  EXPECT_LE(Pictures::colours(a), 1);

  sv::i_image_rec = a;
  sv::i_image_velocity = b;
  std::vector<std::vector<int>> seen;
  for (void (*show)(int) :
       {brenok::displayschematics3a, brenok::displayschematics3b, brenok::displayschematics3c}) {
    show(0);
    EXPECT_GT(Pictures::colours(a), 4);
    seen.push_back(Pictures::all(a));
  }
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_NE(seen[1], seen[2]);
  EXPECT_LE(Pictures::colours(b), 1);
  brenok::displayschematics2(0);
  EXPECT_GT(Pictures::colours(b), 4);

  // Without its file the area keeps its picture.
  fs::remove(fs::path("lib") / "FractTransRex1.png");
  const auto before = Pictures::all(a);
  brenok::displayschematics3a(0);
  EXPECT_EQ(Pictures::all(a), before);
}

}  // namespace
