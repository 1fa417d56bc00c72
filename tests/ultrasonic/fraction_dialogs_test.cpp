// The fraction dialogs (from velocity, recrystallised, from dilatometry) and
// the band-limit check: guards and refusal texts, the forms, the defaults
// and the calculations on the example heat-and-cool cycle (the kernels run
// again with the arguments the dialogs must pass give the same results; the
// dilatometry fraction is checked against the generator's known fraction).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "brenok_fixture.h"
#include "measurement/zupelbox_fractions.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/dialogs/brenok_dilatometry.h"
#include "ultrasonic/dialogs/brenok_fraction_dialogs.h"

namespace {

namespace sv = state_variables;
namespace ex = example_data;
using brenok_test::BrenokTest;
using brenok_test::copy_example;
using brenok_test::open_through_menu;

// Texts of seven characters with one decimal, so 800 gives "  800.0". The dialogs' proposed
// temperatures are compared as text, leading blanks included, so expected values must go through
// the same format.
std::string f71(double v) { return brenok::fmtl("(F7.1)", v); }

// Log lines added since `from` lines.
std::vector<std::string> since(const std::vector<std::string>& all, std::size_t from) {
  // The start is held to the size of the log: a `from` beyond the end gives an empty list instead
  // of an iterator outside the vector.
  return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
}

struct Geo {
  int x, y, w, h;
};
// Four separate EXPECTs, so one wrong widget reports every side that differs; `what` names the
// widget, since the failing line is the same for all callers.
void expect_geometry(int id, Geo g, const char* what) {
  const auto r = kit::test::geometry(id);
  EXPECT_EQ(r.x, g.x) << what;
  EXPECT_EQ(r.y, g.y) << what;
  EXPECT_EQ(r.width, g.w) << what;
  EXPECT_EQ(r.height, g.h) << what;
}

// Shared by all tests below: a clean starting state, a way to open a plate dataset through the
// menu, and the message boxes recorded so far.
class FractionDialogTest : public BrenokTest {
 protected:
  // The dialog state of a fresh start: the state record is reset by
  // BrenokTest; the dialog's own values outlive a test.
  void SetUp() override {
    // The base class goes first, then the two values that live in namespace brenok. The
    // heat-and-cool test leaves ahl at 200, which a test run after it in the same process would
    // otherwise inherit.
    BrenokTest::SetUp();
    brenok::ahl = brenok::gcl = 0.0;
  }
  // Copies the scan together with its trigger and simulator files before opening it. The ASSERT
  // ends only this helper, so a failed opening is recorded but the calling lambda carries on.
  void open_plate(const char* ascan = "Plate_01.ascan") {
    const std::string a(ascan);
    copy_example(ex::kPlateFolder, "steel_plate", {a, ex::trigger_name(a), ex::simulator_name(a)});
    ASSERT_TRUE(open_through_menu({"steel_plate", {a}, ""}));
  }
  std::vector<kit::test::DialogRecord> boxes() { return kit::test::dialogs(); }
};

TEST_F(FractionDialogTest, WithoutADatasetNothingOpensAndNothingIsComputed) {
  const std::size_t start = log_lines().size();
  in_window([&] {
    kit::test::clear_dialogs();
    EXPECT_TRUE(kit::test::press(sv::i_jop12));  // Fraction Transformed: a log line, no box
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(kit::test::press(sv::i_jop13));  // Recrystallized Fraction: a box, no log line
    brenok::tune_fracdilato(0);
    const auto d = boxes();
    ASSERT_EQ(d.size(), 2u);
    for (const auto& b : d) {
      EXPECT_EQ(b.title, "Message");
      EXPECT_EQ(b.text, "Load dataset to access calculation box.");
    }
    // The calculations do nothing at all.
    sv::ind_fracvelo = 7;
    // 7 is a value none of these functions assigns: the later tests see 1 after the velocity and
    // dilatometry calculations, 2 after the recrystallised one and 3 after get_fondl. Finding 7
    // again shows that each returned before setting its mark.
    brenok::velo_fract(0);
    brenok::velo_fract_rec(0);
    brenok::dilato_fract(0);
    brenok::get_fondl(0);
    EXPECT_EQ(sv::ind_fracvelo, 7);
  });
  // One line in total, from i_jop12. The two boxes and the four direct calls must leave nothing in
  // the log.
  EXPECT_EQ(since(log_lines(), start),
            (std::vector<std::string>{"?? Load dataset to access calculation box."}));
  EXPECT_EQ(kit::test::forms().size(), 1u);  // the main form only
  // Each flag is 1 while its dialog is open: wind1 dilatometry, wind2 velocity, wind3
  // recrystallisation. A zero sum means no refused opening left its flag set, which would block
  // the next real one.
  EXPECT_EQ(sv::i_fil_wind1 + sv::i_fil_wind2 + sv::i_fil_wind3, 0);
}

TEST_F(FractionDialogTest, VelocityAndRecrystallisationDialogsOnThePlate) {
  in_window([&] {
    open_plate();
    const std::size_t start = log_lines().size();
    bool ran = false;
    // The lambda is only registered here; it runs inside the dialog's loop once i_jop12 is pressed
    // further down. `ran` is checked afterwards because, if the lambda were never called, none of
    // the checks in it would run and the test would still pass.
    kit::test::on_loop("Fraction Transformed from Velocity", [&](int form) {
      ran = true;
      EXPECT_EQ(sv::i_fil_wind2, 1);
      expect_geometry(form, {sv::ixlen(5), sv::iylen(5), 500, 600}, "form");
      expect_geometry(sv::i_image_velocity, {50, 25, 400, 220}, "draw area");
      EXPECT_EQ(kit::test::kind(sv::i_image_velocity), "DRAW");
      expect_geometry(sv::i_displays1, {50, 245, 200, 30}, "schematic button");
      expect_geometry(sv::ion_dve, {240, 442, 170, 33}, "Calculate");
      expect_geometry(sv::id_ok, {50, 480, 400, 40}, "OK");
      const int fields[] = {sv::iofvt1, sv::iofvt2, sv::ivgcl, sv::ivgch};
      const char* names[] = {" C1 (C)", " C2 (C)", " C3 (C)", " C4 (C)"};
      const int labels[] = {sv::i_la1, sv::i_la2, sv::i_la3, sv::i_la4};
      const char* texts[] = {"Enter the temperatures", "for the parameters", "C1, C2, C3 and C4",
                             "and press Calculate"};
      // The four arrays run in parallel, one row per k, 33 apart. The last row starts at 300 + 33
      // * 3 = 399 and ends at 432, ten above the Calculate button at 442.
      for (int k = 0; k < 4; ++k) {
        expect_geometry(fields[k], {240, 300 + 33 * k, 170, 33}, names[k]);
        EXPECT_EQ(rt::strip(kit::test::label(fields[k])), rt::strip(names[k]));
        expect_geometry(labels[k], {50, 300 + 33 * k, 170, 33}, texts[k]);
        EXPECT_EQ(rt::trim(kit::test::label(labels[k])), texts[k]);
      }
      // First opening on 60 waveforms: waveforms 20 and 40, then 800 and 900.
      EXPECT_EQ(kit::test::text(sv::iofvt1), f71(sv::t(20)));
      EXPECT_EQ(kit::test::text(sv::iofvt2), f71(sv::t(40)));
      EXPECT_EQ(kit::test::text(sv::ivgcl), "  800.0");
      EXPECT_EQ(kit::test::text(sv::ivgch), "  900.0");

      // A second opening is refused in a box.
      kit::test::clear_dialogs();
      EXPECT_TRUE(kit::test::press(sv::i_jop12));
      ASSERT_EQ(boxes().size(), 1u);
      EXPECT_EQ(boxes()[0].title, "Message");
      EXPECT_EQ(boxes()[0].text, "?? Already opened, locate window on your desktop");
      // Two open forms are the main one and the first dialog; the refused press must not have
      // created a third.
      EXPECT_EQ(kit::test::open_forms().size(), 2u);

      // C2 = 0: two lines, no result; C3 = 0: one line.
      const double c1 = sv::t(20);
      // 3.0 marks the old contents. The loop after the press finds 0.0 in every waveform, so a
      // refused Calculate also wipes the earlier result instead of leaving it to be plotted.
      sv::fve.fill(3.0);
      std::size_t mark = log_lines().size();
      EXPECT_TRUE(kit::test::type_text(sv::iofvt2, "0"));
      EXPECT_TRUE(kit::test::press(sv::ion_dve));
      EXPECT_EQ(since(log_lines(), mark), (std::vector<std::string>{
                                              "?? C1 and C2 cannot be 0.",
                                              "?? Error : Frac.VGL or Frac.VGH cannot be 0.",
                                          }));
      for (int i = 1; i <= sv::nwf; ++i) ASSERT_EQ(sv::fve(i), 0.0);
      // These flags read 1 even though the calculation was refused, so they must not be taken as a
      // sign that a result exists.
      EXPECT_EQ(sv::ind_fracvelo, 1);
      EXPECT_EQ(sv::ind_fracvelo2, 1);
      EXPECT_EQ(sv::ind_get, 1);
      // Compared exactly, although the field shows the temperature with one decimal only: the full
      // value of waveform 20 has to survive, not the rounded text.
      EXPECT_EQ(sv::ofvt1, c1);
      mark = log_lines().size();
      // C2 is made valid first, so that the zero in C3 alone causes the refusal and its own,
      // different message is seen.
      EXPECT_TRUE(kit::test::type_text(sv::iofvt2, "500"));
      EXPECT_TRUE(kit::test::type_text(sv::ivgcl, "0"));
      EXPECT_TRUE(kit::test::press(sv::ion_dve));
      EXPECT_EQ(since(log_lines(), mark),
                (std::vector<std::string>{"?? Error: Frac. parameters cannot be 0"}));
      // A field that is not one number is named, and no value changes (the
      // text is kept as typed): "1,6" is not 1.
      EXPECT_TRUE(kit::test::type_text(sv::ivgcl, "800"));
      EXPECT_TRUE(kit::test::type_text(sv::ivgch, "1,6"));
      EXPECT_TRUE(kit::test::type_text(sv::iofvt1, "abc"));
      mark = log_lines().size();
      EXPECT_TRUE(kit::test::press(sv::ion_dve));
      // Both bad fields are reported in one press, in the order of the form and not of typing: C4
      // was filled in before C1.
      EXPECT_EQ(since(log_lines(), mark), (std::vector<std::string>{"?? C1 (C) is not a number: \"abc\"",
                                                                     "?? C4 (C) is not a number: \"1,6\""}));
      EXPECT_EQ(sv::cofvt1, "abc");
      EXPECT_EQ(sv::cvgch, "1,6");
      EXPECT_EQ(sv::ofvt1, c1);
      EXPECT_EQ(sv::ofvt2, 500.0);
      // C3 had been retyped as 800, a valid number, yet still holds the 0 of the press before. One
      // unreadable field holds back all four values, so a calculation can't mix old and new
      // entries.
      EXPECT_EQ(sv::vgcl, 0.0);
      EXPECT_EQ(sv::vgch, 900.0);
      // The velocity Calculate resets C1 of the recrystallised fraction.
      EXPECT_EQ(sv::crt02, "    0.0");
      EXPECT_EQ(sv::rt02, 0.0);
    });
    EXPECT_TRUE(kit::test::press(sv::i_jop12));
    EXPECT_TRUE(ran);
    EXPECT_EQ(sv::i_fil_wind2, 0);
    const auto lines = since(log_lines(), start);
    // Asserted because the next two lines index the vector. It is "at least" two since the
    // Calculate presses in the dialog added lines of their own.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "$$ Plot velocity with respect to temperature");
    EXPECT_EQ(lines[1], "$$ Plot velocity with respect to temperature");  // the refused opening

    // The entries persist: a reopened dialog shows them, no defaults (C1 != 0).
    kit::test::on_loop("Fraction Transformed from Velocity", [&](int) {
      EXPECT_EQ(kit::test::text(sv::iofvt1), "abc");
      EXPECT_EQ(kit::test::text(sv::iofvt2), "500");
    });
    EXPECT_TRUE(kit::test::press(sv::i_jop12));

    // Recrystallised fraction: C1 reads 0.0 after the velocity Calculate, and a
    // zero time is refused without "?? ".
    ran = false;
    kit::test::on_loop("Recrystallized fraction from Velocity", [&](int form) {
      ran = true;
      EXPECT_EQ(sv::i_fil_wind3, 1);
      expect_geometry(form, {sv::ixlen(5), sv::iylen(5), 500, 600}, "form");
      expect_geometry(sv::i_image_rec, {50, 25, 400, 220}, "draw area");
      const int steps[] = {sv::i_displays2, sv::i_displays3, sv::i_displays4};
      // Three buttons of 120 stand side by side at x = 50, 170 and 290, directly under the draw
      // area, which ends at 25 + 220 = 245.
      for (int k = 0; k < 3; ++k) {
        expect_geometry(steps[k], {50 + 120 * k, 245, 120, 30}, "step");
        EXPECT_EQ(kit::test::label(steps[k]), "Step " + std::to_string(k + 1));
      }
      const int fields[] = {sv::irt02, sv::irtmin2, sv::irt1, sv::irt2};
      for (int k = 0; k < 4; ++k) {
        expect_geometry(fields[k], {240, 300 + 33 * k, 170, 33}, "field");
        EXPECT_EQ(rt::strip(kit::test::label(fields[k])), "C" + std::to_string(k + 1) + " (s)");
      }
      EXPECT_EQ(rt::trim(kit::test::label(sv::i_la5)), "Enter the times");
      EXPECT_EQ(kit::test::text(sv::irt02), "    0.0");
      // Five characters wide, while C1 above has seven: the velocity Calculate rewrote the text of
      // C1 but left this one alone.
      EXPECT_EQ(kit::test::text(sv::irtmin2), "  0.0");
      kit::test::clear_dialogs();
      EXPECT_TRUE(kit::test::press(sv::i_jop13));
      ASSERT_EQ(boxes().size(), 1u);
      EXPECT_EQ(boxes()[0].text, "Already opened, locate window on your desktop");
      const std::size_t mark = log_lines().size();
      // Cleared so that the 2 found below can come only from this press; as with the velocity
      // dialog, the mark is set even when the times are refused.
      sv::ind_fracvelo = 0;
      EXPECT_TRUE(kit::test::press(sv::ion_dre));
      EXPECT_EQ(since(log_lines(), mark),
                (std::vector<std::string>{">> Error: Rec. parameters cannot be 0"}));
      EXPECT_EQ(sv::ind_fracvelo, 2);
    });
    EXPECT_TRUE(kit::test::press(sv::i_jop13));
    EXPECT_TRUE(ran);
    EXPECT_EQ(sv::i_fil_wind3, 0);
  });
}

TEST_F(FractionDialogTest, DefaultsOfASmallDatasetStayOnItsWaveforms) {
  in_window([&] {
    open_plate("PlateV4_01.ascan");
    ASSERT_EQ(sv::nwf, 12);
    // Waveform 20 does not exist: the last one; waveform -8: the first one.
    for (long k = 1; k <= 12; ++k) sv::t(k) = 100.0 + k + 0.25;
    kit::test::on_loop("Fraction Transformed from Velocity", [&](int) {
      // 20 is cut to 12, giving 112.25, and 12 - 20 = -8 is raised to 1, giving 101.25. A quarter
      // is exact in binary, so both are true ties at one decimal and go to the even digit: 112.2
      // and 101.2.
      EXPECT_EQ(kit::test::text(sv::iofvt1), "  112.2");
      EXPECT_EQ(kit::test::text(sv::iofvt2), "  101.2");
    });
    EXPECT_TRUE(kit::test::press(sv::i_jop12));
  });
  // The table of the helper, including a dataset of exactly 21 waveforms.
  struct Case {
    int nwf;
    const char *c1, *c2;
  };
  // C1 is waveform 20 and C2 waveform nwf - 20, both held within 1 to nwf. 21 is the smallest
  // count that needs no limiting (20 and 1), 40 makes both the same, 300 gives 20 and 280, and 1
  // limits both to the only waveform.
  for (const Case& c : {Case{21, "   20.0", "    1.0"}, Case{40, "   20.0", "   20.0"},
                        Case{300, "   20.0", "  280.0"}, Case{1, "    1.0", "    1.0"}}) {
    rt::Array1<double> t;
    t.allocate(c.nwf);
    // Each temperature equals its index, so the expected texts read directly as waveform numbers.
    for (long k = 1; k <= c.nwf; ++k) t(k) = static_cast<double>(k);
    std::string c1, c2;
    brenok::fracvelo_default_texts(t, c.nwf, c1, c2);
    EXPECT_EQ(c1, c.c1) << c.nwf;
    EXPECT_EQ(c2, c.c2) << c.nwf;
  }
}

TEST_F(FractionDialogTest, DilatometryDialogGuardsAndBandLimits) {
  in_window([&] {
    open_plate();
    bool ran = false;
    // This dialog is opened by calling tune_fracdilato directly, not through a menu button. The
    // call comes after the lambda and returns once the dialog has closed and its flag is back at
    // 0.
    kit::test::on_loop("Fraction Transformed from Dilatometry", [&](int form) {
      ran = true;
      EXPECT_EQ(sv::i_fil_wind1, 1);
      expect_geometry(form, {sv::ixlen(5), sv::iylen(5), 500, 620}, "form");
      expect_geometry(sv::i_image_dilato, {50, 25, 400, 220}, "draw area");
      expect_geometry(sv::i_displays, {50, 245, 200, 30}, "schematic button");
      expect_geometry(sv::i_temp9, {50, 287, 200, 30}, "label");
      EXPECT_EQ(kit::test::label(sv::i_temp9), "Enter temperatures here");
      expect_geometry(sv::ion_dhe, {50, 462, 380, 33}, "Calculate");
      const int h[] = {sv::iahl, sv::iahh, sv::ighl, sv::ighh};
      const int c[] = {sv::iacl, sv::iach, sv::igcl, sv::igch};
      // Two columns on the same rows: H1 to H4 at x = 50 and C1 to C4 at x = 240, in the order of
      // the two id arrays.
      for (int k = 0; k < 4; ++k) {
        expect_geometry(h[k], {50, 320 + 33 * k, 170, 33}, "H field");
        expect_geometry(c[k], {240, 320 + 33 * k, 170, 33}, "C field");
        EXPECT_EQ(rt::strip(kit::test::label(h[k])), "H" + std::to_string(k + 1) + " (C)");
        EXPECT_EQ(rt::strip(kit::test::label(c[k])), "C" + std::to_string(k + 1) + " (C)");
        EXPECT_EQ(kit::test::text(h[k]), "  0.0");
      }
      kit::test::clear_dialogs();
      brenok::tune_fracdilato(0);
      ASSERT_EQ(boxes().size(), 1u);
      EXPECT_EQ(boxes()[0].text, "Already opened, locate window on your desktop");

      // "Thickness auto": Calculate does nothing and shows nothing.
      sv::is = 1;
      // A calculation that runs sets this to 1, as the heat-and-cool test shows, so a 0 after the
      // press means Calculate stopped before it.
      sv::ind_get = 0;
      EXPECT_TRUE(kit::test::press(sv::ion_dhe));
      EXPECT_EQ(sv::ind_get, 0);
      // An entry that is not a number is named; the fit does not run.
      sv::is = 2;
      sv::ftrans_m2.fill(0.5);
      // The text is a 7 followed by two capital letters O, not zeros. The 0.5 filled in just
      // before must still be in ftrans_m2 after the press.
      EXPECT_TRUE(kit::test::type_text(sv::iach, "7OO"));
      kit::test::clear_dialogs();
      EXPECT_TRUE(kit::test::press(sv::ion_dhe));
      ASSERT_EQ(boxes().size(), 1u);
      EXPECT_EQ(boxes()[0].title, "Message");
      EXPECT_EQ(boxes()[0].text, "The temperature C2 (C) is not a number: \"7OO\"");
      EXPECT_EQ(sv::ind_get, 0);
      EXPECT_EQ(sv::ftrans_m2(1), 0.5);
      // Unlike the velocity dialog, which stores the unreadable text as typed, this one keeps the
      // previous text in the state.
      EXPECT_EQ(sv::cach, "  0.0");
    });
    brenok::tune_fracdilato(0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(sv::i_fil_wind1, 0);

    // Band limits: 1 MHz or less becomes fcut, above 40 MHz becomes hcut.
    const int form = kit::wgini("FORM");
    // get_fondl reads the limits from these two text widgets and writes corrections back into
    // them, so two bare fields on an otherwise empty form are enough to drive it.
    sv::i_opt1 = kit::wgtxt(form, "");
    sv::i_opt2 = kit::wgtxt(form, "");
    sv::fcut = 2.5;
    sv::hcut = 17.125;
    struct Case {
      const char *lo, *hi, *lo_after, *hi_after;
      double d1, d2;
    };
    // The first two cases sit on the edges: 1.0 is replaced but 1.01 stays, 40 stays but 40.5 is
    // replaced. An accepted text is left as typed ("40"), while a replaced one is rewritten with
    // two decimals. The field then shows " 17.12", but d_opt2 keeps the full 17.125.
    for (const Case& c :
         {Case{"1.0", "40", "  2.50", "40", 2.5, 40.0}, Case{"1.01", "40.5", "1.01", " 17.12", 1.01, 17.125},
          Case{"-3", "7", "  2.50", "7", 2.5, 7.0}}) {
      kit::swgtxt(sv::i_opt1, c.lo);
      kit::swgtxt(sv::i_opt2, c.hi);
      brenok::get_fondl(0);
      EXPECT_EQ(sv::ind_fracvelo, 3);
      EXPECT_EQ(kit::gwgtxt(sv::i_opt1), c.lo_after) << c.lo;
      EXPECT_EQ(kit::gwgtxt(sv::i_opt2), c.hi_after) << c.hi;
      EXPECT_EQ(sv::d_opt1, c.d1) << c.lo;
      EXPECT_EQ(sv::d_opt2, c.d2) << c.hi;
    }
  });
}

// The three calculations on the example cycle (260 shots, 20 -> 1000 -> 20 C).
TEST_F(FractionDialogTest, CalculationsOnTheHeatCoolCycle) {
  in_window([&] {
    copy_example(
        ex::kHeatCoolFolder, "steel_heat_cool",
        {ex::kHeatCoolAscan, ex::trigger_name(ex::kHeatCoolAscan), ex::simulator_name(ex::kHeatCoolAscan)});
    ASSERT_TRUE(open_through_menu({"steel_heat_cool", {ex::kHeatCoolAscan}, ""}));
    ASSERT_EQ(sv::nwf, ex::kHeatCoolShots);
    // The velocities a single scan would leave: the generator's model (mm/us).
    for (int i = 1; i <= sv::nwf; ++i) {
      // The model is asked by time because the cycle passes the same temperature twice, once
      // heating and once cooling. Its velocity is in m/s, and 1000 m/s is 1 mm/us.
      const double time = sv::ti(i);
      sv::vel(i) = ex::shot_state(ex::cycle_temperature(time), ex::cycle_phase(time)).velocity / 1000.0;
    }

    // Fraction from velocity with the proposed temperatures.
    rt::Array1<double> hvel, fve, fhve, valp;
    zupelbox::Four par;
    // error starts at -1, so the later check for 1 also fails if the lambda never ran. The results
    // are declared out here because they are compared after the dialog has closed.
    int ifv = 0, ind = 1, error = -1;
    std::size_t mark = 0;
    kit::test::on_loop("Fraction Transformed from Velocity", [&](int) {
      EXPECT_EQ(kit::test::text(sv::iofvt2), f71(sv::t(240)));
      // What the kernels give with the dialog's arguments, on copies.
      hvel = sv::hvel;
      valp = sv::valp;
      par = sv::paroffvel;
      fve = sv::fve;
      // Calculate zeroes the fractions, even when it refuses, so the copy has to start from zeros
      // as well; fhve takes its size and zeros from it.
      fve.fill(0.0);
      fhve = fve;
      zupelbox::FileTable fil = sv::fil;
      const double c1 = sv::t(20), c2 = sv::t(240);
      zupelbox::offsetvelo3(fil, sv::t, sv::vel, hvel, sv::wf, sv::wf1, c1, c2, sv::mat, ind, sv::nwf, error);
      // Runs second because it works on the hvel that offsetvelo3 has just corrected. The
      // temperatures go in as C3, C4, C2, C1: 800, 900, waveform 240, waveform 20, with the last
      // pair in reverse.
      zupelbox::fracvel4(sv::fname, fil, sv::ti, sv::t, hvel, hvel, sv::delay, sv::nwf, fve, fhve, ifv, 800.0,
                         900.0, c2, c1, sv::mat, par, valp);
      // Taken after the direct kernel calls and right before the press, so that only the dialog's
      // own lines are compared.
      mark = log_lines().size();
      EXPECT_TRUE(kit::test::press(sv::ion_dve));
    });
    EXPECT_TRUE(kit::test::press(sv::i_jop12));
    ASSERT_EQ(error, 1);
    EXPECT_EQ(since(log_lines(), mark),
              (std::vector<std::string>{">> Offset applied on velocity",
                                        ">> Fraction transformed from velocity. Done.",
                                        "$$ Select Fract. Transformed plot"}));
    EXPECT_EQ(sv::ind_fracvelo, 1);
    EXPECT_EQ(sv::ifv, 1);
    int fractions = 0;
    // Exact equality is meant: the same kernels on the same inputs give the same bits, and a
    // tolerance could hide a wrong argument. The count of values strictly between 0 and 1 rules
    // out a match of two trivial results.
    for (int i = 1; i <= sv::nwf; ++i) {
      ASSERT_EQ(sv::hvel(i), hvel(i)) << i;
      ASSERT_EQ(sv::fve(i), fve(i)) << i;
      ASSERT_EQ(sv::fhve(i), fhve(i)) << i;
      if (fve(i) > 0.0 && fve(i) < 1.0) ++fractions;
    }
    EXPECT_GT(fractions, 5);  // the lever rule ran
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(sv::paroffvel(k), par(k));

    // Recrystallised fraction over the cooling (times in s).
    rt::Array1<double> rfrac, intv2;
    double t0 = 70, tmin = 75, icpt = 0, slope = 0, i2 = 0, i3 = 0;
    kit::test::on_loop("Recrystallized fraction from Velocity", [&](int) {
      rfrac = sv::rfrac_m2;
      intv2 = sv::intv2;
      zupelbox::FileTable fil = sv::fil;
      // Takes the plain sv::vel, not the offset hvel of the previous calculation. It must run
      // before the press, while the state still holds the inputs the dialog will start from.
      zupelbox::recfrac2(sv::fname, fil, sv::ti, sv::t, rfrac, sv::vel, sv::nwf, t0, tmin, 110.0, 125.0, icpt,
                         slope, i2, i3, intv2);
      // The first element is spelled std::pair so that the list's element type can be deduced; the
      // other braces convert to it.
      for (auto [f, v] :
           {std::pair{sv::irt02, "70"}, {sv::irtmin2, "75"}, {sv::irt1, "110"}, {sv::irt2, "125"}})
        EXPECT_TRUE(kit::test::type_text(f, v));
      mark = log_lines().size();
      EXPECT_TRUE(kit::test::press(sv::ion_dre));
    });
    EXPECT_TRUE(kit::test::press(sv::i_jop13));
    EXPECT_EQ(since(log_lines(), mark),
              (std::vector<std::string>{">>  Recrystallized Fraction from velocity. Done.",
                                        "$$ Select Fraction Recryst. plot"}));
    EXPECT_EQ(sv::ind_fracvelo, 2);
    EXPECT_EQ(sv::rt02, t0);
    EXPECT_EQ(sv::rtmin2, tmin);
    EXPECT_EQ(sv::intercept_m2, icpt);
    EXPECT_EQ(sv::slope_m2, slope);
    EXPECT_EQ(sv::i2, i2);
    EXPECT_EQ(sv::rfrac_m2(sv::nwf), 1.0);  // after t2
    for (int i = 1; i <= sv::nwf; ++i) {
      ASSERT_EQ(sv::rfrac_m2(i), rfrac(i)) << i;
      ASSERT_EQ(sv::hvel(i), sv::vel(i)) << i;  // the offset is gone
    }

    // Fraction from dilatometry: the known fraction of the generator.
    sv::is = 2;
    const char* temps[] = {"200", "600", "900", "980", "200", "500", "750", "950"};
    kit::test::on_loop("Fraction Transformed from Dilatometry", [&](int) {
      // The ids follow the order of temps, H1 to H4 and then C1 to C4. Changing one array without
      // the other would type temperatures into the wrong fields.
      const int f[] = {sv::iahl, sv::iahh, sv::ighl, sv::ighh, sv::iacl, sv::iach, sv::igcl, sv::igch};
      for (int k = 0; k < 8; ++k) EXPECT_TRUE(kit::test::type_text(f[k], temps[k]));
      EXPECT_TRUE(kit::test::press(sv::ion_dhe));
    });
    brenok::tune_fracdilato(0);
    EXPECT_EQ(sv::ind_get, 1);
    EXPECT_EQ(sv::ind_fracvelo, 1);
    EXPECT_EQ(brenok::ahl, 200.0);
    EXPECT_EQ(brenok::gch, 950.0);
    EXPECT_EQ(sv::cgcl, "750");
    // Asserted, so that the arrays below are not compared when this flag says otherwise.
    ASSERT_EQ(sv::qw_m2, 1);
    double worst = 0;
    // The result has its own length and time base, so the known fraction is worked out at
    // timeg_m2(i) and not at shot i. It is one minus the austenite fraction: 0 when all is
    // austenite, 1 when none is left.
    for (int i = 1; i <= sv::nwfg_m2; ++i) {
      const double t = sv::timeg_m2(i);
      const double known = 1.0 - ex::austenite_fraction(ex::cycle_temperature(t), ex::cycle_phase(t));
      worst = std::max(worst, std::abs(sv::ftrans_m2(i) - known));
    }
    // The limit applies to the worst single point, not to an average, so a short stretch that is
    // off by more than 0.02 fails the test.
    EXPECT_LT(worst, 0.02);
    // tg_m2 is in kelvin: 1009 less 273 is the expected 736 C, give or take 2 degrees.
    EXPECT_NEAR(sv::tg_m2(1) - 273.0, 736.0, 2.0);
  });
}

}  // namespace
