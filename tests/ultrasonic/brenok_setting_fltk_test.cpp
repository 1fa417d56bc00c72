// The Setting window on a real X display (xvfb-run): loading the example
// plate through OPEN (FLTK clicks) opens it with the UPDATE marker; a new
// maximum frequency typed through the kit's test control and UPDATE clicked
// through FLTK change the corrected cell, last_used_parameters.txt and the
// drawn waveform panel of the main window; closing it returns to the main
// window.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "brenok_fixture.h"
#include "common/x11_window.h"
#include "core/process.h"

namespace {

using namespace brenok_test;
namespace kt = kit::test;

// Pixels of the rectangle (x, y, width, height) of a screenshot; empty when
// it cannot be read.
std::vector<std::uint32_t> cut(const std::string& png, int x0, int y0, int width, int height) {
  std::vector<std::uint32_t> px;
  cairo_surface_t* surf = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(surf) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(surf);
    const int w = cairo_image_surface_get_width(surf), h = cairo_image_surface_get_height(surf);
    const int stride = cairo_image_surface_get_stride(surf);
    const unsigned char* data = cairo_image_surface_get_data(surf);
    for (int y = std::max(y0, 0); y < std::min(y0 + height, h); ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
      for (int x = std::max(x0, 0); x < std::min(x0 + width, w); ++x) px.push_back(row[x] & 0xFFFFFFu);
    }
  }
  cairo_surface_destroy(surf);
  return px;
}

TEST(BrenokSettingOnScreen, UpdateChangesTheCellTheFileAndThePanel) {
  if (const char* why = use_real_display()) GTEST_SKIP() << why;
  kolva_test::TempTree tree;
  const std::string title = "KOLVA brenok setting walk-through " + std::to_string(getpid());
  prepare_on_screen_start(tree);
  kit::swgpop("NOOK");
  kit::swgpop("NOQUIT");
  kit::swgpop("NOHELP");
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::swgtit(title);
  kit::swgwin(0, 50, sv::ixlen(65) + sv::ixlen(5), sv::iylen(75.5));
  sv::imain_brenok = kit::wgini("FORM");
  guibox::build_menus(sv::imain_brenok, guibox::brenok_menu_table());
  brenok::gui_brenok(0);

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
        return rt::run({"import", "-window", id, png}) == 0 ? cut(png, g.x, g.y, visible, g.height)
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
  kt::reset();
  rt::set_screen_size({0, 0});
  kit::use_headless(true);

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
