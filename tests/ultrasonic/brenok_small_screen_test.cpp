// The main window and SETTINGS as the program places them on the smallest
// screen the suite is made for (1366 x 768): every widget on the screen and
// inside its form, SETTINGS clear of the graphs.
#include <string>

#include "brenok_fixture.h"
#include "shell/guibox_windows.h"

namespace {

using namespace brenok_test;
namespace kt = kit::test;

constexpr int kMenuBar = 26;  // both forms have a menu bar above their widgets

struct Rect {
  int x, y, w, h;
};

// Where a form's widgets are on the screen.
std::vector<std::pair<int, Rect>> on_screen(int form) {
  const kt::Geometry f = kt::geometry(form);
  std::vector<std::pair<int, Rect>> r;
  for (int id : kt::widgets(form)) {
    const std::string k = kt::kind(id);
    // Hidden widgets are left out, so one placed off the form fails nothing.
    if (k == "MENU" || k == "ENTRY" || !kt::visible(id)) continue;
    const kt::Geometry g = kt::geometry(id);
    // Widget positions count from below the form's menu bar: a form at y 10 with a widget at y 25
    // puts it at 10 + 26 + 25 = 61.
    r.push_back({id, Rect{f.x + g.x, f.y + kMenuBar + g.y, g.width, g.height}});
  }
  return r;
}

void expect_on_screen(int form, int screen_w, int screen_h) {
  const kt::Geometry f = kt::geometry(form);
  SCOPED_TRACE(kt::label(form));
  EXPECT_GE(f.x, 0);
  EXPECT_GE(f.y, 0);
  EXPECT_LE(f.x + f.width, screen_w);
  // The form's height excludes the menu bar, so a form at y 0 on a 768 high screen may be at most
  // 742 high.
  EXPECT_LE(f.y + kMenuBar + f.height, screen_h);
  for (const auto& [id, r] : on_screen(form)) {
    SCOPED_TRACE(kt::kind(id) + " " + kt::label(id));
    EXPECT_GE(r.x, f.x);
    EXPECT_GE(r.y, f.y + kMenuBar);
    EXPECT_LE(r.x + r.w, f.x + f.width);
    EXPECT_LE(r.y + r.h, f.y + kMenuBar + f.height);
  }
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: x 0 with width
// 100 is clear of one starting at x 100.
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class SmallScreen : public BrenokTest {
 protected:
  // Replaces the base SetUp without calling it, so whatever the test needs from there has to be
  // set here.
  void SetUp() override {
    kit::use_headless(true);
    kt::reset();
    start_state();
    rt::set_screen_size({1366, 768});
    tree.write("option.txt",
               ">> Work directory: \r\n" + (tree.path() / "work").string() + "\r\n>> Platform\r\n2\r\n");
    copy_example(example_data::kPlateFolder, "steel_plate",
                 {"Plate_01.ascan", "Plate.dt01", "Plate.d01", "Ref_01.ascan", "Ref.dt01"});
    guibox::register_brenok(brenok::window_parts());
  }
  void TearDown() override {
    guibox::register_brenok({});
    BrenokTest::TearDown();
  }
};

TEST_F(SmallScreen, MainWindowAndSettingsEndOnTheScreenAndSettingsLeavesTheGraphsFree) {
  // Stays false if SETTINGS never opens; without it the test would pass with nothing checked.
  bool seen = false;
  kt::on_loop("SETTINGS", [&](int settings) {
    seen = true;
    const int main = sv::imain_brenok;
    expect_on_screen(main, 1366, 768);
    expect_on_screen(settings, 1366, 768);
    const kt::Geometry s = kt::geometry(settings);
    const Rect own{s.x, s.y, s.width, s.height + kMenuBar};
    int graphs = 0;
    for (const auto& [id, r] : on_screen(main)) {
      if (kt::kind(id) != "DRAW" || id == sv::ilogo) continue;
      ++graphs;
      EXPECT_FALSE(overlap(own, r)) << "SETTINGS over a graph at x " << r.x << " to " << r.x + r.w;
    }
    // Without this count, a main window with no graphs would pass the overlap check.
    EXPECT_EQ(graphs, 2);
  });
  kt::on_loop("KOLVA 2.31.03 - Analysis of laser ultrasonic data", [&](int) {
    // A failed ASSERT here leaves only the lambda, not the test.
    ASSERT_TRUE(open_through_menu({"steel_plate", {"Plate_01.ascan"}, "Ref_01.ascan"}));
  });
  // Both handlers must be registered before this call, which runs the window they act in.
  guibox::switchmodule2(0);
  EXPECT_TRUE(seen);
}

}  // namespace
