// The ultrasonic window's two draw areas on a real X display (xvfb-run): the
// example plate loaded through File > Open, then each of the six panels of
// the left list and each of the thirteen graphs of the right list chosen in
// turn; every choice shows a picture in its area (more than a few colours)
// that differs from the one before (read from the draw widget the window
// shows). GET VALUE clicked on a result graph,
// with the pointer read queued, logs the picked point.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "brenok_fixture.h"
#include "common/x11_window.h"
#include "ultrasonic/brenok_redraw.h"
#include "ultrasonic/brenok_result_graphs.h"

namespace {

using namespace brenok_test;
namespace kt = kit::test;

struct Shot {
  std::vector<std::uint32_t> px;
  int colours = 0;
};

// The picture a draw widget shows, and the number of its distinct colours.
Shot picture(int draw) {
  Shot s;
  std::vector<bool> seen(1 << 15);
  const int w = kt::image_width(draw), h = kt::image_height(draw);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const kt::Pixel p = kt::pixel(draw, x, y);
      s.px.push_back((std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b);
      const unsigned key = ((p.r >> 3) << 10) | ((p.g >> 3) << 5) | (p.b >> 3);
      if (!seen[key]) seen[key] = true, ++s.colours;
    }
  return s;
}

TEST(BrenokResultsOnScreen, EveryPanelAndGraphDrawsAndGetValueLogs) {
  if (const char* why = use_real_display()) GTEST_SKIP() << why;
  kolva_test::TempTree tree;
  const std::string title = "KOLVA brenok results walk-through " + std::to_string(getpid());
  prepare_on_screen_start(tree);
  // Low on the screen, below the other walk-throughs' windows: the pictures
  // are read from the draw widgets themselves, so what covers this window
  // does not matter, and it covers none of theirs.
  build_main_window(title, 0, 900);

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
    // The picture of the area once it differs from the previous one.
    auto shoot = [&](int area, std::vector<Shot>& shots) {
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      Shot s;
      do {
        kit::poll();
        s = picture(area);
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
  leave_real_display();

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
