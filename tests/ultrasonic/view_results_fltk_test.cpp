// The ultrasonic window's two draw areas on a real X display (xvfb-run): the
// example plate loaded through File > Open, then each of the six panels of
// the left list and each of the thirteen graphs of the right list chosen in
// turn; every choice shows a picture in its area (more than a few colours)
// that differs from the one before. GET VALUE clicked on a result graph,
// with the pointer read queued, logs the picked point.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "brenok_fixture.h"
#include "common/x11_window.h"
#include "core/process.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/brenok_result_graphs.h"

namespace {

using namespace brenok_test;
namespace kt = kit::test;

struct Shot {
  std::vector<std::uint32_t> px;
  int colours = 0;
};

// The rectangle g of a screenshot, and the number of its distinct colours.
Shot cut(const std::string& png, const kt::Geometry& g) {
  Shot s;
  cairo_surface_t* surf = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(surf) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(surf);
    const int w = cairo_image_surface_get_width(surf), h = cairo_image_surface_get_height(surf);
    const int stride = cairo_image_surface_get_stride(surf);
    const unsigned char* data = cairo_image_surface_get_data(surf);
    std::vector<bool> seen(1 << 15);
    for (int y = std::max(g.y, 0); y < std::min(g.y + g.height, h); ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
      for (int x = std::max(g.x, 0); x < std::min(g.x + g.width, w); ++x) {
        const unsigned v = row[x] & 0xFFFFFFu;
        s.px.push_back(v);
        const unsigned key = (((v >> 19) & 31) << 10) | (((v >> 11) & 31) << 5) | ((v >> 3) & 31);
        if (!seen[key]) seen[key] = true, ++s.colours;
      }
    }
  }
  cairo_surface_destroy(surf);
  return s;
}

TEST(BrenokResultsOnScreen, EveryPanelAndGraphDrawsAndGetValueLogs) {
  if (const char* why = use_real_display()) GTEST_SKIP() << why;
  kolva_test::TempTree tree;
  const std::string title = "KOLVA brenok results walk-through " + std::to_string(getpid());
  prepare_on_screen_start(tree);
  kit::swgpop("NOOK");
  kit::swgpop("NOQUIT");
  kit::swgpop("NOHELP");
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::swgtit(title);
  kit::swgwin(440, 50, sv::ixlen(65) + sv::ixlen(5), sv::iylen(75.5));
  sv::imain_brenok = kit::wgini("FORM");
  guibox::build_menus(sv::imain_brenok, guibox::brenok_menu_table());
  brenok::gui_brenok(0);

  const std::string png = (tree.path() / "results.png").string();
  std::vector<Shot> panels, graphs;
  std::vector<int> panel_order, graph_order;
  std::string last_log;
  kt::on_loop(title, [&](int) {
    script_open({"steel_plate", {"Plate_01.ascan"}, "Ref_01.ascan"}, true);
    ASSERT_TRUE(kt::click(sv::i_open));
    kit::poll();
    ASSERT_TRUE(brenok::dataset_usable());
    const unsigned long w = kolva_test::wait_for_window(title, 20);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(kolva_test::wait_until_mapped(w, 20));
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", w);
    // Screenshots until the area shows a picture unlike the previous one.
    auto shoot = [&](int area, std::vector<Shot>& shots) {
      const kt::Geometry g = kt::geometry(area);
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      Shot s;
      do {
        kit::poll();
        if (rt::run({"import", "-window", id, png}) == 0) s = cut(png, g);
        if (s.colours > 3 && (shots.empty() || s.px != shots.back().px)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      } while (std::chrono::steady_clock::now() < end);
      shots.push_back(s);
    };
    shoot(sv::icwa, panels);
    shoot(sv::iatt, graphs);
    // Panels from the one after the shown one round to it.
    for (int n = 0, k = sv::i_choose_graph % 6 + 1; n < 6; ++n, k = k % 6 + 1) {
      ASSERT_TRUE(kt::choose(sv::id_choose_graph, k));
      panel_order.push_back(k);
      shoot(sv::icwa, panels);
    }
    // The two fraction graphs are both empty on this test: not side by side.
    std::vector<int> order{1, 11, 2, 12, 3, 13, 4, 5, 6, 7, 8, 9, 10};
    if (sv::i_choose_graph2 == 1) order.insert(order.begin(), 10);
    for (int k : order) {
      ASSERT_TRUE(kt::choose(sv::id_choose_graph2, k));
      graph_order.push_back(k);
      shoot(sv::iatt, graphs);
    }
    // GET VALUE on the Grain size graph, the pointer picked inside its axes.
    const brenok::GraphRecord g = brenok::last_graph;
    kt::queue_cursor_at(0.5 * (g.xa + g.xe), 0.5 * (g.ya + g.ye), 1);
    ASSERT_TRUE(kt::click(sv::igetvalue1));
    const auto lines = kolva_test::split_lines(tree.read(std::string(rt::trim(sv::c_logfile3))));
    if (!lines.empty()) last_log = lines.back();
  });
  kit::wgfin();
  kt::reset();
  rt::set_screen_size({0, 0});
  kit::use_headless(true);

  ASSERT_EQ(panels.size(), 7u);
  for (std::size_t k = 1; k < panels.size(); ++k) {
    EXPECT_GT(panels[k].colours, 3) << "panel " << panel_order[k - 1];
    EXPECT_NE(panels[k].px, panels[k - 1].px) << "panel " << panel_order[k - 1];
  }
  ASSERT_GE(graphs.size(), 14u);
  for (std::size_t k = 1; k < graphs.size(); ++k) {
    EXPECT_GT(graphs[k].colours, 3) << "graph " << graph_order[k - 1];
    EXPECT_NE(graphs[k].px, graphs[k - 1].px) << "graph " << graph_order[k - 1];
  }
  EXPECT_EQ(last_log.rfind(">>  X = ", 0), 0u) << last_log;
  EXPECT_NE(last_log.find("  Y = "), std::string::npos) << last_log;
}

}  // namespace
