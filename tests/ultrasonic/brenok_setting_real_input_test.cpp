// The Setting window on a real X display (xvfb-run) driven with a person's
// input through XTEST: a value typed into a cell of the parameter table with
// the keyboard and left without Enter is the value Single and SUBMIT use
// (the scan's log names it), not the one the cell held before.
#include <gtest/gtest.h>

#include <unistd.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Table.H>
#include <FL/Fl_Window.H>

#include <chrono>
#include <functional>
#include <string>

#include "brenok_fixture.h"
#include "common/x11_window.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_scan_start.h"

// Last: the X headers behind it define macros that clash with the test framework.
#include <FL/platform.H>

namespace {

using namespace brenok_test;
namespace kt = kit::test;

Fl_Window* shown_window(const std::string& title) {
  for (Fl_Window* w = Fl::first_window(); w != nullptr; w = Fl::next_window(w))
    if (w->label() != nullptr && title == w->label()) return w;
  return nullptr;
}

// The first widget inside `g` that `pick` takes, searched depth first.
Fl_Widget* find_widget(Fl_Group* g, const std::function<bool(Fl_Widget*)>& pick) {
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* c = g->child(i);
    if (pick(c)) return c;
    if (Fl_Group* inner = c->as_group())
      if (Fl_Widget* w = find_widget(inner, pick)) return w;
  }
  return nullptr;
}

// Serves the window's events until holds() is true (at most 30 s).
bool until(const std::function<bool()>& holds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!holds() && std::chrono::steady_clock::now() < end) Fl::wait(0.02);
  return holds();
}

TEST(BrenokSettingRealInputOnScreen, CellTypedWithoutEnterIsTheValueSubmitUses) {
  if (const char* why = use_real_display()) GTEST_SKIP() << why;
  kolva_test::TempTree tree;
  const std::string title = "KOLVA brenok typed cell " + std::to_string(getpid());
  prepare_on_screen_start(tree);
  build_main_window(title, 0, 50);
  // The scan's passes are not what is looked at: SUBMIT reads the settings
  // back and logs the frequencies it scans with.
  for (auto* step : {&brenok::scan_steps().reference_gain, &brenok::scan_steps().single_batch,
                     &brenok::scan_steps().grading, &brenok::scan_steps().export_results})
    *step = [](int) {};

  std::string shown_before, typed_shown, scan_line;
  kt::on_loop(title, [&](int) {
    script_open({"steel_plate", {"Plate_01.ascan"}, "Ref_01.ascan"}, true);
    kt::on_loop("SETTINGS", [&](int) {
      Fl_Window* win = shown_window("SETTINGS");
      ASSERT_NE(win, nullptr);
      Fl::check();
      const unsigned long xid = fl_xid(win);
      ASSERT_TRUE(kolva_test::wait_until_mapped(xid, 20));
      const int table_x = kt::geometry(sv::id_deep_option_sel).x;
      auto* table = static_cast<Fl_Table*>(
          find_widget(win, [&](Fl_Widget* w) { return dynamic_cast<Fl_Table*>(w) != nullptr && w->x() == table_x; }));
      ASSERT_NE(table, nullptr);
      auto labelled = [&](const char* text) {
        return find_widget(win, [&](Fl_Widget* w) {
          return dynamic_cast<Fl_Button*>(w) != nullptr && w->label() != nullptr && rt::trim(w->label()) == text;
        });
      };
      Fl_Widget* single = labelled("Single");
      Fl_Widget* submit = labelled("SUBMIT");
      ASSERT_NE(single, nullptr);
      ASSERT_NE(submit, nullptr);
      auto click = [&](int x, int y) {
        ASSERT_TRUE(kolva_test::raise_window(xid));
        ASSERT_TRUE(kolva_test::click_window(xid, x, y)) << "no XTEST (libXtst) on the display";
      };
      auto click_widget = [&](Fl_Widget* w) { click(w->x() + w->w() / 2, w->y() + w->h() / 2); };
      auto focused_text = [] {
        auto* in = dynamic_cast<Fl_Input*>(Fl::focus());
        return in != nullptr && in->value() != nullptr ? std::string(in->value()) : std::string();
      };

      // "Maximum frequency (MHz)": row 8 of the table, value column.
      shown_before = std::string(rt::trim(kt::cell(sv::id_deep_option_sel, 8, 2)));
      int x = table->x() + Fl::box_dx(table->box()) + table->col_width(0) + table->col_width(1) / 2;
      int y = table->y() + Fl::box_dy(table->box()) + table->row_height(0) / 2;
      for (int r = 0; r < 7; ++r) y += table->row_height(r);
      click(x, y);
      ASSERT_TRUE(until([&] { return dynamic_cast<Fl_Input*>(Fl::focus()) != nullptr && Fl::focus()->inside(table); }))
          << "the cell editor did not open";
      ASSERT_TRUE(kolva_test::type_into_window(xid, "20"));
      ASSERT_TRUE(until([&] { return focused_text() == "20"; })) << focused_text();
      typed_shown = focused_text();
      click_widget(single);
      ASSERT_TRUE(until([&] { return sv::i_scan_calc == 1 && !brenok::busy(); }));
      click_widget(submit);
      ASSERT_TRUE(until([&] {
        for (const std::string& l : kolva_test::split_lines(tree.read(std::string(rt::trim(sv::c_logfile3)))))
          if (l.starts_with("Start single scan")) scan_line = l;
        return !scan_line.empty() && sv::submit_clicked == 0;
      })) << "SUBMIT did not start the scan";
    });
    ASSERT_TRUE(kt::click(sv::i_open));
    kit::poll();
  });
  kit::wgfin();
  brenok::reset_scan_steps();
  leave_real_display();

  EXPECT_EQ(shown_before, "15.0");
  EXPECT_EQ(typed_shown, "20");
  // (A maximum below 15 MHz is raised to 15 with the 5 MHz minimum here.)
  EXPECT_NE(scan_line.find("Fmax 20.0"), std::string::npos) << scan_line;
}

}  // namespace
