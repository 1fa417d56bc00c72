// The Setting window on a real X display (xvfb-run) driven with a person's
// input through XTEST: a value typed into a cell of the parameter table with
// the keyboard and left without Enter is the value Single and SUBMIT use
// (the scan's log names it), not the one the cell held before; a SUBMIT
// clicked while the window waits for an outside program is said.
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
#include <vector>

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

// The Setting window that loading the example plate opens, as found on
// screen, and a person's clicks on it.
struct SettingsOnScreen {
  unsigned long xid = 0;
  Fl_Table* table = nullptr;  // the parameter table
  Fl_Widget* single = nullptr;
  Fl_Widget* submit = nullptr;
  void click(int x, int y) const {
    ASSERT_TRUE(kolva_test::raise_window(xid));
    ASSERT_TRUE(kolva_test::click_window(xid, x, y)) << "no XTEST (libXtst) on the display";
  }
  void click(const Fl_Widget* w) const { click(w->x() + w->w() / 2, w->y() + w->h() / 2); }
};

// Loads the plate through OPEN in a main window of its own and runs `body`
// in the loop of the Setting window the load opens. The scan's passes are
// not what is looked at: SUBMIT reads the settings back, logs the
// frequencies it scans with and runs `gain` as its first step.
void in_settings_on_screen(const kolva_test::TempTree& tree, const std::string& name,
                           const std::function<void(int)>& gain,
                           const std::function<void(const SettingsOnScreen&)>& body) {
  const std::string title = "KOLVA brenok " + name + " " + std::to_string(getpid());
  prepare_on_screen_start(tree);
  build_main_window(title, 0, 50);
  brenok::scan_steps().reference_gain = gain;
  for (auto* step : {&brenok::scan_steps().single_batch, &brenok::scan_steps().grading,
                     &brenok::scan_steps().export_results})
    *step = [](int) {};
  kt::on_loop(title, [&](int) {
    script_open({"steel_plate", {"Plate_01.ascan"}, "Ref_01.ascan"}, true);
    kt::on_loop("SETTINGS", [&](int) {
      Fl_Window* win = shown_window("SETTINGS");
      ASSERT_NE(win, nullptr);
      Fl::check();
      SettingsOnScreen s;
      s.xid = fl_xid(win);
      ASSERT_TRUE(kolva_test::wait_until_mapped(s.xid, 20));
      const int table_x = kt::geometry(sv::id_deep_option_sel).x;
      s.table = static_cast<Fl_Table*>(find_widget(
          win, [&](Fl_Widget* w) { return dynamic_cast<Fl_Table*>(w) != nullptr && w->x() == table_x; }));
      auto labelled = [&](const char* text) {
        return find_widget(win, [&](Fl_Widget* w) {
          return dynamic_cast<Fl_Button*>(w) != nullptr && w->label() != nullptr &&
                 rt::trim(w->label()) == text;
        });
      };
      s.single = labelled("Single");
      s.submit = labelled("SUBMIT");
      ASSERT_NE(s.table, nullptr);
      ASSERT_NE(s.single, nullptr);
      ASSERT_NE(s.submit, nullptr);
      body(s);
    });
    ASSERT_TRUE(kt::click(sv::i_open));
    kit::poll();
  });
  kit::wgfin();
  brenok::reset_scan_steps();
  leave_real_display();
}

std::vector<std::string> log_of(const kolva_test::TempTree& tree) {
  return kolva_test::split_lines(tree.read(std::string(rt::trim(sv::c_logfile3))));
}

// Single clicked, then SUBMIT; true once the scan has ended, with its first
// log line in `scan_line`.
bool single_then_submit(const kolva_test::TempTree& tree, const SettingsOnScreen& s, std::string& scan_line) {
  s.click(s.single);
  if (!until([&] { return sv::i_scan_calc == 1 && !brenok::busy(); })) return false;
  s.click(s.submit);
  return until([&] {
    for (const std::string& l : log_of(tree))
      if (l.starts_with("Start single scan")) scan_line = l;
    return !scan_line.empty() && sv::submit_clicked == 0;
  });
}

TEST(BrenokSettingRealInputOnScreen, CellTypedWithoutEnterIsTheValueSubmitUses) {
  if (const char* why = use_real_display()) GTEST_SKIP() << why;
  kolva_test::TempTree tree;
  std::string shown_before, typed_shown, scan_line;
  in_settings_on_screen(
      tree, "typed cell", [](int) {},
      [&](const SettingsOnScreen& s) {
        auto focused_text = [] {
          auto* in = dynamic_cast<Fl_Input*>(Fl::focus());
          return in != nullptr && in->value() != nullptr ? std::string(in->value()) : std::string();
        };
        // "Maximum frequency (MHz)": row 8 of the table, value column.
        shown_before = std::string(rt::trim(kt::cell(sv::id_deep_option_sel, 8, 2)));
        Fl_Table& t = *s.table;
        const int x = t.x() + Fl::box_dx(t.box()) + t.col_width(0) + t.col_width(1) / 2;
        int y = t.y() + Fl::box_dy(t.box()) + t.row_height(7) / 2;
        for (int r = 0; r < 7; ++r) y += t.row_height(r);
        s.click(x, y);
        ASSERT_TRUE(until([&] {
          return dynamic_cast<Fl_Input*>(Fl::focus()) != nullptr && Fl::focus()->inside(&t);
        })) << "the cell editor did not open";
        ASSERT_TRUE(kolva_test::type_into_window(s.xid, "20"));
        ASSERT_TRUE(until([&] { return focused_text() == "20"; })) << focused_text();
        typed_shown = focused_text();
        ASSERT_TRUE(single_then_submit(tree, s, scan_line)) << "SUBMIT did not start the scan";
      });
  EXPECT_EQ(shown_before, "15.0");
  EXPECT_EQ(typed_shown, "20");
  // (A maximum below 15 MHz is raised to 15 with the 5 MHz minimum here.)
  EXPECT_NE(scan_line.find("Fmax 20.0"), std::string::npos) << scan_line;
}

// SUBMIT clicked again while the scan waits for an outside program (the
// window then holds its input): the press is not taken, and the status line
// and the log say so once.
TEST(BrenokSettingRealInputOnScreen, SubmitPressedWhileAProgramRunsIsSaid) {
  if (const char* why = use_real_display()) GTEST_SKIP() << why;
  kolva_test::TempTree tree;
  const SettingsOnScreen* screen = nullptr;
  bool clicked = false;
  std::string status_after_wait, scan_line;
  int scans = 0;
  auto gain = [&](int) {
    ++scans;
    rt::set_waiting_hook([&] {
      if (!clicked && screen != nullptr) {
        clicked = true;
        screen->click(screen->submit);
      }
      kit::serve_redraws();
    });
    // Long enough for the click to reach the window while the program runs.
    EXPECT_EQ(rt::run({"sleep", "2"}), 0);
    rt::set_waiting_hook({});
    status_after_wait = std::string(rt::trim(sv::status_soft));
  };
  in_settings_on_screen(tree, "busy press", gain, [&](const SettingsOnScreen& s) {
    screen = &s;
    ASSERT_TRUE(single_then_submit(tree, s, scan_line)) << "SUBMIT did not start the scan";
    screen = nullptr;
  });
  const std::string said = "busy with SUBMIT: the press was not taken";
  EXPECT_TRUE(clicked);
  EXPECT_EQ(scans, 1);  // the second press started nothing
  EXPECT_EQ(status_after_wait, said);
  EXPECT_EQ(count_with(log_of(tree), "$$ " + said), 1);
}

}  // namespace
