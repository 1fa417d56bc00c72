// The derived results of the multi-file window on a real X display
// (xvfb-run), tried as a new user would: the example cooling tables opened,
// graph 2 on Derivate (step 4), graph 3 on Adj. Aver. (8), graph 4 on Plot
// XYZ with the temperature as colour; UPDATE shows the curves in the file
// colours and graph 4's colour bar; GET VALUE on graph 2 at a time of file 2
// reads the slope computed here from the file's columns.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "common/real_display.h"
#include "common/x11_window.h"
#include "daskor_panel_fixture.h"
#include "daskor_screen.h"
#include "example_data/example_data.h"
#include "multifile/daskor_graph_rows.h"
#include "multifile/daskor_graphs.h"

namespace {

using namespace daskor_test;
namespace kt = kit::test;
namespace ex = example_data;

// Pixels of this colour within `radius` of (x, y).
int pixels_near(int draw, int x, int y, int radius, int r, int g, int b) {
  int n = 0;
  for (int v = y - radius; v <= y + radius; ++v)
    for (int u = x - radius; u <= x + radius; ++u) {
      if (u < 0 || v < 0 || u >= kt::image_width(draw) || v >= kt::image_height(draw)) continue;
      const auto p = kt::pixel(draw, u, v);
      n += std::abs(p.r - r) <= 20 && std::abs(p.g - g) <= 20 && std::abs(p.b - b) <= 20;
    }
  return n;
}

TEST(DaskorDerivedOnScreen, DerivateAverageXyzAndGetValue) {
  if (const char* why = kolva_test::use_real_display()) GTEST_SKIP() << why;
  kolva_test::TempTree tree;
  prepare_start(tree);
  build_main_window();
  const fs::path cooling = fs::path(KOLVA_TREE_DIR) / "examples" / ex::kDilProject / ex::kDilDataset;
  kt::on_loop("", [&](int) {
    const pid_t me = getpid();
    const unsigned long w = kolva_test::wait_for_window_of(
        "Post processing of numerical data", [me](long pid) { return pid == me; }, 20);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(kolva_test::wait_until_mapped(w, 20));
    // The example project's first three cooling tables, as the file
    // selection leaves them.
    ASSERT_TRUE(load_cooling_tables(cooling));
    const auto& rows = daskor::graph_rows();
    // Graph 2: d Dil / d Time, step 4 (entry 2).
    EXPECT_TRUE(kt::choose(*rows[1].w_method, 7));
    EXPECT_TRUE(kt::choose(*rows[1].w_difac, 2));
    EXPECT_TRUE(kt::choose(*rows[1].w_x, 1));
    EXPECT_TRUE(kt::choose(*rows[1].w_y, 3));
    // Graph 3: Dil against Temp averaged over 8 lines (entry 4).
    EXPECT_TRUE(kt::choose(*rows[2].w_method, 4));
    EXPECT_TRUE(kt::choose(*rows[2].w_mafac, 4));
    EXPECT_TRUE(kt::choose(*rows[2].w_x, 2));
    EXPECT_TRUE(kt::choose(*rows[2].w_y, 3));
    // Graph 4: Dil against Time coloured by Temp.
    EXPECT_TRUE(kt::choose(*rows[3].w_method, 3));
    EXPECT_TRUE(kt::choose(*rows[3].w_x, 1));
    EXPECT_TRUE(kt::choose(*rows[3].w_y, 3));
    EXPECT_TRUE(kt::choose(*rows[3].w_z, 2));
    EXPECT_TRUE(kt::click(sv::iparam3));
    EXPECT_EQ(sv::b_difac, 4);
    EXPECT_EQ(sv::c_mafac, 8);
    // The curves in the file colours (file 2 red, file 3 blue) and graph 4's
    // colour bar from blue to red.
    EXPECT_TRUE(poll_until([] {
      return pixels_of(sv::imug2, 255, 85, 85) > 20 && pixels_of(sv::imug2, 85, 85, 255) > 20 &&
             pixels_of(sv::imug3, 255, 85, 85) > 20 && pixels_of(sv::imug3, 85, 85, 255) > 20 &&
             pixels_of(sv::imug4, 255, 0, 0, 30) > 30 && pixels_of(sv::imug4, 0, 0, 255, 30) > 100 &&
             pixels_of(sv::imug4, 0, 255, 0, 30) > 100;
    })) << pixels_of(sv::imug2, 255, 85, 85) << " " << pixels_of(sv::imug2, 85, 85, 255) << " "
        << pixels_of(sv::imug3, 255, 85, 85) << " " << pixels_of(sv::imug3, 85, 85, 255) << " "
        << pixels_of(sv::imug4, 255, 0, 0, 30) << " " << pixels_of(sv::imug4, 0, 0, 255, 30) << " "
        << pixels_of(sv::imug4, 0, 255, 0, 30);
    if (const char* keep = std::getenv("KOLVA_KEEP_SCREENSHOT"))
      for (int k = 2; k <= 4; ++k) kt::save_png(k == 2 ? sv::imug2 : k == 3 ? sv::imug3 : sv::imug4,
                                                std::string(keep) + std::to_string(k) + ".png");

    // The slope of file 2 at line 40, from the file's columns.
    const ex::DilFile& file2 = ex::kDilFiles[1];
    const int line = 40, s = 4;
    const ex::DilRow a = ex::dil_row(file2, line - s), b = ex::dil_row(file2, line + s);
    const double t = ex::dil_row(file2, line).time;
    const double slope = (b.dil - a.dil) / (b.time - a.time);
    // The curve of file 2 passes there.
    const int px = kt::pixel_x(sv::imug2, t), py = kt::pixel_y(sv::imug2, slope);
    EXPECT_GT(pixels_near(sv::imug2, px, py, 3, 255, 85, 85), 0) << px << " " << py;
    // GET VALUE there.
    kt::queue_cursor_at(t, slope, 1);
    EXPECT_TRUE(kt::click(sv::igetvalue2));
    const std::string y_text = kt::text(sv::i_yval2);
    ASSERT_EQ(y_text.substr(0, 4), " Y= ");
    const double picked = std::stod(y_text.substr(4));
    const double pixel = (sv::ymax_de(2) - sv::ymin_de(2)) / std::abs(kt::pixel_y(sv::imug2, sv::ymax_de(2)) -
                                                                       kt::pixel_y(sv::imug2, sv::ymin_de(2)));
    EXPECT_NEAR(picked, slope, pixel + 0.0005 * std::abs(slope));
    EXPECT_EQ(kt::text(sv::imes_m3), "GET VALUE : Coordinates found with success");
  });
  kit::wgfin();
  kolva_test::leave_real_display();
}

}  // namespace
