// The Fitting and Interpolate graphs on a real X display (xvfb-run), tried
// as a new user would: the example cooling tables opened, graph 1 fits a
// Line to the temperature against time, graph 2 interpolates the length
// change with csplines at 200 points; UPDATE; the boxes are answered; the
// window shows red fitted lines over the data and grey points under the
// curves, and the result lists show each file's least-squares line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "common/screenshot.h"
#include "common/png_pixels.h"
#include "common/real_display.h"
#include "common/x11_window.h"
#include "daskor_panel_fixture.h"
#include "daskor_screen.h"
#include "example_data/example_data.h"
#include "multifile/daskor_graph_rows.h"
#include "multifile/files/daskor_load.h"

namespace {

using namespace daskor_test;
namespace kt = kit::test;
namespace ex = example_data;

// The fitted curves' red, blended at its edges with what lies under it.
bool reddish(unsigned r, unsigned g, unsigned b) { return r > 180 && g < 60 && b < 60; }
int reddish_pixels(int draw) {
  int n = 0;
  for (int y = 0; y < kt::image_height(draw); ++y)
    for (int x = 0; x < kt::image_width(draw); ++x) {
      const auto p = kt::pixel(draw, x, y);
      n += reddish(p.r, p.g, p.b) ? 1 : 0;
    }
  return n;
}

bool near_rgb(unsigned v, int r, int g, int b) {
  const int vr = (v >> 16) & 255, vg = (v >> 8) & 255, vb = v & 255;
  return std::abs(vr - r) <= 6 && std::abs(vg - g) <= 6 && std::abs(vb - b) <= 6;
}

TEST(DaskorFitGraphsOnScreen, FitAndInterpolateTheCoolingExample) {
  if (const char* why = kolva_test::use_real_display()) GTEST_SKIP() << why;
  kolva_test::TempTree tree;
  prepare_start(tree);
  build_main_window();
  // The example project, copied so that the parameter file lands beside it.
  const fs::path cooling = tree.path() / ex::kDilProject / ex::kDilDataset;
  fs::create_directories(cooling);
  fs::copy(fs::path(KOLVA_TREE_DIR) / "examples" / ex::kDilProject / ex::kDilDataset, cooling,
           fs::copy_options::overwrite_existing | fs::copy_options::recursive);
  const std::string png = (tree.path() / "daskor_fits.png").string();
  int red = 0, grey = 0, status = -1;
  kt::on_loop("", [&](int) {
    const pid_t me = getpid();
    const unsigned long w = kolva_test::wait_for_window_of(
        "Post processing of numerical data", [me](long pid) { return pid == me; }, 20);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(kolva_test::wait_until_mapped(w, 20));
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", w);
    // The three slowest cooling tables, as the file dialog leaves them.
    ASSERT_TRUE(load_cooling_tables(cooling));
    const auto& g1 = daskor::graph_rows()[0];
    const auto& g2 = daskor::graph_rows()[1];
    EXPECT_TRUE(kt::choose(*g1.w_method, 5));
    EXPECT_TRUE(kt::choose(*g1.w_x, 1));
    EXPECT_TRUE(kt::choose(*g1.w_y, 2));
    EXPECT_TRUE(kt::choose(*g1.w_reglin, 2));
    EXPECT_TRUE(kt::choose(*g1.w_plotm, 1));  // Line, width entry 3
    EXPECT_TRUE(kt::choose(*g1.w_width, 3));
    EXPECT_TRUE(kt::choose(*g2.w_method, 6));
    EXPECT_TRUE(kt::choose(*g2.w_x, 1));
    EXPECT_TRUE(kt::choose(*g2.w_y, 3));
    EXPECT_TRUE(kt::choose(*g2.w_intfac, 5));  // 200
    EXPECT_TRUE(kt::choose(*g2.w_fitm, 2));    // csplines
    kt::clear_dialogs();
    EXPECT_TRUE(kt::click(sv::iparam3));
    // Poll for the picture: red fitted lines and grey measured points.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
      kit::poll();
      status = kolva_test::screenshot(id, png);
      red = grey = 0;
      kolva_test::for_each_png_pixel(png, [&](unsigned v) {
        red += reddish((v >> 16) & 255, (v >> 8) & 255, v & 255) ? 1 : 0;
        grey += near_rgb(v, 170, 170, 170) ? 1 : 0;
      });
      if (status == 0 && red > 100 && grey > 100 && reddish_pixels(sv::imug1) > 50 &&
          pixels_of(sv::imug2, 170, 170, 170) > 50)
        break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < end);
    // The kit's own pictures, the boxes and the lists, read before the
    // windows end.
    EXPECT_GT(reddish_pixels(sv::imug1), 50);
    EXPECT_GT(pixels_of(sv::imug2, 170, 170, 170), 50);
    EXPECT_GT(pixels_of(sv::imug2, 40, 40, 40), 20);
    // The two boxes, answered: the fit's SUCCESS naming the folder, the bounds.
    const auto boxes = kt::dialogs();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text,
              "SUCCESS: All fitting parameters were found and saved in||" + cooling.string() + "/fitting_parameters.txt");
    EXPECT_EQ(boxes[1].text.substr(0, 17), "INTERPOLATION: ||");
    // Each file's least-squares line of temperature against time.
    for (int f = 1; f <= 3; ++f) {
      const ex::DilFile& d = ex::kDilFiles[f - 1];
      double sx = 0, sy = 0, sxx = 0, sxy = 0;
      for (int j = 1; j <= d.lines; ++j) {
        const ex::DilRow r = ex::dil_row(d, j);
        sx += r.time, sy += r.temp, sxx += r.time * r.time, sxy += r.time * r.temp;
      }
      const double n = d.lines, b = (n * sxy - sx * sy) / (n * sxx - sx * sx), a = (sy - b * sx) / n;
      EXPECT_NEAR(list_value(sv::i_fit5, f), a, 1e-3 * std::fabs(a)) << f;
      EXPECT_NEAR(list_value(sv::i_fit6, f), b, 1e-3 * std::fabs(b)) << f;
    }
  });
  kit::wgfin();
  kolva_test::leave_real_display();
  if (const char* keep = std::getenv("KOLVA_KEEP_SCREENSHOT"); keep && fs::exists(png))
    fs::copy_file(png, keep, fs::copy_options::overwrite_existing);
  ASSERT_EQ(status, 0);
  EXPECT_GT(red, 100);
  EXPECT_GT(grey, 100);
  EXPECT_TRUE(fs::exists(cooling / "fitting_parameters.txt"));
}

}  // namespace
