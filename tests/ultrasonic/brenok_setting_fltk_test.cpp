// The Setting window on a real X display (xvfb-run): loading the example
// plate through OPEN (FLTK clicks) opens it with the UPDATE marker; a new
// maximum frequency typed through the kit's test control and UPDATE clicked
// through FLTK change the corrected cell, last_used_parameters.txt and the
// drawn waveform panel of the main window; closing it returns to the main
// window.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "brenok_fixture.h"
#include "common/screenshot.h"
#include "common/png_pixels.h"
#include "common/x11_window.h"
#include "core/process.h"

namespace {

using namespace brenok_test;
namespace kt = kit::test;

// Pixels of the rectangle (x, y, width, height) of a screenshot; empty when
// it cannot be read.
std::vector<std::uint32_t> cut(const std::string& png, int x0, int y0, int width, int height) {
  std::vector<std::uint32_t> px;
  kolva_test::for_each_png_pixel(png, x0, y0, width, height, [&](unsigned v) { px.push_back(v); });
  return px;
}

TEST(BrenokSettingOnScreen, UpdateChangesTheCellTheFileAndThePanel) {
  if (const char* why = use_real_display()) GTEST_SKIP() << why;
  kolva_test::TempTree tree;
  const std::string title = "KOLVA brenok setting walk-through " + std::to_string(getpid());
  prepare_on_screen_start(tree);
  build_main_window(title, 0, 50);

  const std::string png = (tree.path() / "main.png").string();
  bool opened = false, marker = false, changed = false;
  std::string status, cell8, stored;
  int settings_form = 0, criteria_inside = 0;
  kt::on_loop(title, [&](int) {
    script_open({"steel_plate", {"Plate_01.ascan"}, "Ref_01.ascan"}, true);
    kt::on_loop("SETTINGS", [&](int form) {
      opened = true;
      settings_form = form;
      criteria_inside = sv::windows_option_criteria;
      marker = kt::cell(sv::id_deep_option_sel, 1, 2) == "UPDATE" &&
               kt::cell_back(sv::id_deep_option_sel, 1, 2).b < 0.5;  // yellow
      status = std::string(rt::trim(sv::status_soft));
      const unsigned long w = kolva_test::wait_for_window(title, 20);
      ASSERT_NE(w, 0u);
      ASSERT_TRUE(kolva_test::wait_until_mapped(w, 20));
      char id[32];
      std::snprintf(id, sizeof id, "0x%lx", w);
      // The draw area left of the Setting form (which may cover the rest).
      const kt::Geometry g = kt::geometry(sv::icwa);
      const int visible = std::min(g.width, kt::geometry(form).x - kt::geometry(sv::imain_brenok).x - g.x);
      ASSERT_GT(visible, 50);
      auto shoot = [&] {
        kit::poll();
        return kolva_test::screenshot(id, png) == 0 ? cut(png, g.x, g.y, visible, g.height)
                                                            : std::vector<std::uint32_t>{};
      };
      const std::vector<std::uint32_t> before = shoot();
      ASSERT_FALSE(before.empty());
      ASSERT_TRUE(kt::type_cell(sv::id_deep_option_sel, 8, 2, "60"));
      ASSERT_TRUE(kt::click(sv::i_deep_option_update));
      cell8 = kt::cell(sv::id_deep_option_sel, 8, 2);
      const auto lines = kolva_test::split_lines(tree.read("last_used_parameters.txt"));
      if (lines.size() >= 14 && lines[13].size() > 36) stored = lines[13].substr(36);
      // Screenshots until the panel shows the new filter.
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!changed && std::chrono::steady_clock::now() < end) {
        const std::vector<std::uint32_t> after = shoot();
        changed = !after.empty() && after != before;
        if (!changed) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    });
    ASSERT_TRUE(kt::click(sv::i_open));
    kit::poll();
    EXPECT_TRUE(brenok::dataset_usable());
    EXPECT_EQ(sv::windows_option_criteria, 0);
    EXPECT_TRUE(kt::is_open(sv::imain_brenok));
  });
  kit::wgfin();
  const bool settings_still_open = settings_form != 0 && kt::is_open(settings_form);
  leave_real_display();

  EXPECT_TRUE(opened);
  EXPECT_EQ(criteria_inside, 1);
  EXPECT_TRUE(marker);
  EXPECT_EQ(status, "Ready to submit calculation");
  EXPECT_EQ(cell8, " 50.0");
  EXPECT_EQ(stored, " 50.0");
  EXPECT_TRUE(changed);
  EXPECT_FALSE(settings_still_open);
  EXPECT_EQ(sv::windows_option_criteria, 0);
}

}  // namespace
