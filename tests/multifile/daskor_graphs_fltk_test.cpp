// The multi-file window's graphs on a real X display (xvfb-run), tried as a
// new user would: three tables loaded, graph 1 shows each file's colour;
// moving the END scale redraws; a zoom rectangle and a GET VALUE pick act on
// graph 1; BLOW 1 and UBLOW; unticking file 2 in the Files window removes
// its colour. The cursor reads are queued as the kit's test control allows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "common/real_display.h"
#include "common/x11_window.h"
#include "daskor_panel_fixture.h"
#include "multifile/daskor_graphs.h"

namespace {

using namespace daskor_test;
namespace kt = kit::test;

int pixels_of(int draw, int r, int g, int b) {
  int n = 0;
  for (int y = 0; y < kt::image_height(draw); ++y)
    for (int x = 0; x < kt::image_width(draw); ++x) {
      const auto p = kt::pixel(draw, x, y);
      n += std::abs(p.r - r) <= 12 && std::abs(p.g - g) <= 12 && std::abs(p.b - b) <= 12 ? 1 : 0;
    }
  return n;
}

// Polls the event loop until `done` holds (at most 20 s).
template <class F>
bool poll_until(F done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  do {
    kit::poll();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

TEST(DaskorGraphsOnScreen, ColoursScaleZoomValueBlowAndFiles) {
  if (const char* why = kolva_test::use_real_display()) GTEST_SKIP() << why;
  kolva_test::TempTree tree;
  prepare_start(tree);
  build_main_window();
  kt::on_loop("", [&](int) {
    const pid_t me = getpid();
    const unsigned long w = kolva_test::wait_for_window_of(
        "Post processing of numerical data", [me](long pid) { return pid == me; }, 20);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(kolva_test::wait_until_mapped(w, 20));
    load_tables(3, 80, 4);
    for (int f = 1; f <= 3; ++f)
      for (int j = 1; j <= 80; ++j) sv::fmatrix(j, 2, f) = 2 * j + 50 * f;
    EXPECT_TRUE(kt::click(sv::iparam3));
    EXPECT_TRUE(poll_until([] {
      return pixels_of(sv::imug1, 40, 40, 40) > 20 && pixels_of(sv::imug1, 255, 85, 85) > 20 &&
             pixels_of(sv::imug1, 85, 85, 255) > 20;
    }));
    // The END scale at 50 %: lines 1 to 40, graph 1 drawn again.
    const int shown = kt::redraw_count(sv::imug1);
    EXPECT_TRUE(kt::move_scale(sv::id3_wf, 50));
    EXPECT_EQ(sv::wf_m3, 40);
    EXPECT_GT(kt::redraw_count(sv::imug1), shown);
    // A rectangle on graph 1.
    kt::queue_rect_at(5.2, 70.4, 20.7, 150.3);
    EXPECT_TRUE(kt::click(sv::izoom1));
    EXPECT_EQ(kt::selected(sv::i_auto_axis1), 2);
    EXPECT_EQ(kt::text(sv::i_auto_xmin1), "     5.000");
    EXPECT_EQ(sv::xmax_xy(1), 21.0);
    // GET VALUE.
    kt::queue_cursor_at(10.0, 100.0, 1);
    EXPECT_TRUE(kt::click(sv::igetvalue1));
    EXPECT_EQ(kt::text(sv::i_xval1).substr(0, 4), " X= ");
    EXPECT_EQ(kt::text(sv::i_yval1).substr(0, 4), " Y= ");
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
}

}  // namespace
