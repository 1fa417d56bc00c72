// The multi-file window's graphs on a real X display (xvfb-run), tried as a
// new user would with the mouse: the example cooling tables opened, graph 1
// shows each file's colour; dragging the END scale's knob redraws; a
// rectangle dragged on graph 1 zooms it; a GET VALUE click on graph 1 reads
// the point under the pointer; BLOW 1 and UBLOW; unticking file 2 in the
// Files window removes its colour. Every pointer action goes through FLTK's
// own event handling while the window waits for it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "common/png_pixels.h"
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

bool has_file_colours(int draw) {
  return pixels_of(draw, 40, 40, 40) > 20 && pixels_of(draw, 255, 85, 85) > 20 && pixels_of(draw, 85, 85, 255) > 20;
}

// The number after " X= " or " Y= " of a value field.
double number_of(const std::string& text) { return std::strtod(text.c_str() + 4, nullptr); }

int png_height(const std::string& png) {
  cairo_surface_t* surf = cairo_image_surface_create_from_png(png.c_str());
  const int h = cairo_surface_status(surf) == CAIRO_STATUS_SUCCESS ? cairo_image_surface_get_height(surf) : 0;
  cairo_surface_destroy(surf);
  return h;
}

// A field's number as the range fields show it.
double field(int id) { return std::strtod(kt::text(id).c_str(), nullptr); }

// The step RND rounds a zoom bound to for an axis span.
double rounding_step(double span) { return std::pow(10.0, std::ceil(std::log10(std::abs(span)))) / 100.0; }

TEST(DaskorGraphsOnScreen, ExampleTablesColoursScaleZoomValueBlowAndFiles) {
  if (const char* why = kolva_test::use_real_display()) GTEST_SKIP() << why;
  kolva_test::TempTree tree;
  prepare_start(tree);
  build_main_window();
  const fs::path cooling = fs::path(KOLVA_TREE_DIR) / "examples" / ex::kDilProject / ex::kDilDataset;
  const std::string zoomed_png = (tree.path() / "zoomed.png").string();
  kt::on_loop("", [&](int) {
    const pid_t me = getpid();
    const unsigned long w = kolva_test::wait_for_window_of(
        "Post processing of numerical data", [me](long pid) { return pid == me; }, 20);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(kolva_test::wait_until_mapped(w, 20));
    // The example project's first three cooling tables, as the file
    // selection leaves them.
    ASSERT_TRUE(load_cooling_tables(cooling));
    // Graph 1: Plot XY of the temperature against the time.
    const auto& rows = daskor::graph_rows();
    EXPECT_TRUE(kt::choose(*rows[0].w_method, 2));
    EXPECT_TRUE(kt::choose(*rows[0].w_x, 1));
    EXPECT_TRUE(kt::choose(*rows[0].w_y, 2));
    EXPECT_TRUE(kt::click(sv::iparam3));
    EXPECT_TRUE(poll_until([] { return has_file_colours(sv::imug1); }));

    // The END scale's knob dragged to 50 %: the first half of the lines,
    // graph 1 drawn again with a shorter time range.
    const int shown = kt::redraw_count(sv::imug1);
    const double time_span = sv::xmax_xy(1);
    EXPECT_TRUE(kt::drag_scale(sv::id3_wf, 50));
    EXPECT_EQ(kt::value(sv::id3_wf), 50.0);
    EXPECT_EQ(sv::wf_m3, static_cast<int>(std::lround(sv::nline * 0.5)));
    EXPECT_GT(kt::redraw_count(sv::imug1), shown);
    EXPECT_LT(sv::xmax_xy(1), time_span);
    EXPECT_TRUE(kt::drag_scale(sv::id3_wf, 100));
    EXPECT_EQ(sv::wf_m3, sv::nline);

    // A rectangle dragged over graph 1 from 20 % to 60 % of its time axis
    // and 30 % to 70 % of its ordinate, while ZOOM waits for it.
    const double x0 = sv::xmin_xy(1), x1 = sv::xmax_xy(1), y0 = sv::ymin_xy(1), y1 = sv::ymax_xy(1);
    const double ax = x0 + 0.2 * (x1 - x0), bx = x0 + 0.6 * (x1 - x0);
    const double ay = y0 + 0.7 * (y1 - y0), by = y0 + 0.3 * (y1 - y0);
    const int left = kt::pixel_x(sv::imug1, x0), right = kt::pixel_x(sv::imug1, x1);
    const int bottom = kt::pixel_y(sv::imug1, y0), top = kt::pixel_y(sv::imug1, y1);
    const double x_pixel = (x1 - x0) / (right - left), y_pixel = (y1 - y0) / (bottom - top);
    bool dragged = false;
    kt::on_poll([&] {
      if (dragged || !kt::pointer_wanted(sv::imug1)) return;
      dragged = true;
      EXPECT_TRUE(kt::drag(sv::imug1, kt::pixel_x(sv::imug1, ax), kt::pixel_y(sv::imug1, ay),
                           kt::pixel_x(sv::imug1, bx), kt::pixel_y(sv::imug1, by)));
    });
    EXPECT_TRUE(kt::click(sv::izoom1));
    kt::on_poll({});
    EXPECT_TRUE(dragged);
    EXPECT_EQ(kt::selected(sv::i_auto_axis1), 2);  // MANU
    // The fields hold the corners, each moved out to RND's step.
    const double sx = rounding_step(bx - ax), sy = rounding_step(ay - by);
    const double fx0 = field(sv::i_auto_xmin1), fx1 = field(sv::i_auto_xmax1);
    const double fy0 = field(sv::i_auto_ymin1), fy1 = field(sv::i_auto_ymax1);
    EXPECT_LE(fx0, ax + x_pixel);
    EXPECT_GT(fx0, ax - x_pixel - sx);
    EXPECT_GE(fx1, bx - x_pixel);
    EXPECT_LT(fx1, bx + x_pixel + sx);
    EXPECT_LE(fy0, by + y_pixel);
    EXPECT_GT(fy0, by - y_pixel - sy);
    EXPECT_GE(fy1, ay - y_pixel);
    EXPECT_LT(fy1, ay + y_pixel + sy);
    // The range drawn is the fields': their bounds lie on the axis ends.
    EXPECT_EQ(sv::xmin_xy(1), fx0);
    EXPECT_EQ(sv::xmax_xy(1), fx1);
    EXPECT_EQ(sv::ymin_xy(1), fy0);
    EXPECT_EQ(sv::ymax_xy(1), fy1);
    EXPECT_EQ(kt::pixel_x(sv::imug1, fx0), left);
    EXPECT_EQ(kt::pixel_x(sv::imug1, fx1), right);
    EXPECT_EQ(kt::pixel_y(sv::imug1, fy0), bottom);
    EXPECT_EQ(kt::pixel_y(sv::imug1, fy1), top);
    // The zoomed graph on the screen, in the draw widget's place of the window.
    EXPECT_TRUE(poll_until([] { return pixels_of(sv::imug1, 255, 85, 85) > 20; }));
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", w);
    int status = -1;
    kolva_test::shoot_until_drawn(id, zoomed_png, 0, 0, 400, 300, 0, status);
    ASSERT_EQ(status, 0);
    // The window is the form below its menu bar.
    const kt::Geometry g = kt::geometry(sv::imug1);
    const int menu_bar = png_height(zoomed_png) - kt::geometry(sv::imain_daskor).height;
    int red = 0, dark = 0;
    const int colours = kolva_test::distinct_colours(zoomed_png, g.x, g.y + menu_bar, g.width, g.height);
    kolva_test::for_each_png_pixel(zoomed_png, g.x, g.y + menu_bar, g.width, g.height, [&](unsigned v) {
      const int r = static_cast<int>(v >> 16), gr = static_cast<int>((v >> 8) & 255), b = static_cast<int>(v & 255);
      red += r > 230 && gr > 60 && gr < 110 && b > 60 && b < 110;
      dark += r < 60 && gr < 60 && b < 60;
    });
    EXPECT_GT(colours, 3);
    EXPECT_GT(red, 20);   // file 2's symbols
    EXPECT_GT(dark, 100);  // file 1's, the frame and the labels

    // GET VALUE: a click on a point of file 2 well inside the zoomed graph,
    // given once the window has read the pointer a few times without one
    // (it waits for the click, not for the first read).
    ex::DilRow point{};
    for (int j = 1; j <= ex::kDilFiles[1].lines; ++j) {
      point = ex::dil_row(ex::kDilFiles[1], j);
      if (point.time > fx0 + 0.1 * (fx1 - fx0) && point.temp < fy1 - 0.1 * (fy1 - fy0)) break;
    }
    ASSERT_LT(point.time, fx1 - 0.1 * (fx1 - fx0));
    ASSERT_GT(point.temp, fy0 + 0.1 * (fy1 - fy0));
    bool clicked = false;
    kt::on_poll([&] {
      if (clicked || !kt::pointer_wanted(sv::imug1) || sv::i_dum_m3 < 3) return;
      clicked = true;
      EXPECT_TRUE(kt::click_at(sv::imug1, kt::pixel_x(sv::imug1, point.time), kt::pixel_y(sv::imug1, point.temp)));
    });
    EXPECT_TRUE(kt::click(sv::igetvalue1));
    kt::on_poll({});
    EXPECT_TRUE(clicked);
    EXPECT_EQ(kt::text(sv::imes_m3), "GET VALUE : Coordinates found with success");
    const std::string xs = kt::text(sv::i_xval1), ys = kt::text(sv::i_yval1);
    ASSERT_EQ(xs.substr(0, 4), " X= ");
    ASSERT_EQ(ys.substr(0, 4), " Y= ");
    const double zx_pixel = (fx1 - fx0) / (right - left), zy_pixel = (fy1 - fy0) / (bottom - top);
    EXPECT_NEAR(number_of(xs), point.time, zx_pixel + 0.0005 * std::abs(point.time)) << xs;
    EXPECT_NEAR(number_of(ys), point.temp, zy_pixel + 0.0005 * std::abs(point.temp)) << ys;

    // BLOW 1 and UBLOW.
    EXPECT_TRUE(kt::click(sv::i_blow1));
    EXPECT_EQ(sv::i_blo1, 1);
    EXPECT_TRUE(poll_until([] { return pixels_of(sv::imug_temp, 255, 85, 85) > 20; }));
    EXPECT_TRUE(kt::click(sv::i_unblow1));
    EXPECT_EQ(sv::i_blo1, 0);
    EXPECT_FALSE(kt::visible(sv::imug_temp));

    // Files > Mask / Show Files: file 2 unticked.
    kt::on_loop("Files Window", [&](int) { EXPECT_TRUE(kt::click(sv::id_wfil(2))); });
    EXPECT_TRUE(kt::press_label("Mask / Show Files"));
    EXPECT_EQ(sv::i_wfil0(2), 0);
    EXPECT_TRUE(poll_until([] { return pixels_of(sv::imug1, 255, 85, 85) == 0; }));
    EXPECT_GT(pixels_of(sv::imug1, 85, 85, 255), 20);
  });
  kit::wgfin();
  kolva_test::leave_real_display();
  if (const char* keep = std::getenv("KOLVA_KEEP_SCREENSHOT"))
    fs::copy_file(zoomed_png, fs::path(keep) / "zoomed.png", fs::copy_options::overwrite_existing);
}

}  // namespace
