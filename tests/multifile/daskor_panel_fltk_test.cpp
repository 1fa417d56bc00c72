// The multi-file window on a real X display (xvfb-run), tried as a new user
// would: the panel shows each graph's colour in its row, graph 2 set to
// Derivate through FLTK's event handling activates its step list and shows
// its help, and UPDATE answers with the request line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <thread>

#include "common/screenshot.h"
#include "common/png_pixels.h"
#include "common/real_display.h"
#include "common/x11_window.h"
#include "core/process.h"
#include "daskor_panel_fixture.h"

namespace {

using namespace daskor_test;
namespace kt = kit::test;

bool near(unsigned v, int r, int g, int b) {
  const int vr = (v >> 16) & 255, vg = (v >> 8) & 255, vb = v & 255;
  return std::abs(vr - r) <= 3 && std::abs(vg - g) <= 3 && std::abs(vb - b) <= 3;
}

// Graph colours: green, blue, yellow, purple.
constexpr int kColour[4][3] = {{124, 205, 124}, {135, 206, 250}, {255, 227, 159}, {220, 206, 248}};

// Pixels of each graph colour inside the band of graph rows g (left column).
std::array<int, 4> colours_in_band(const std::string& png, int graph) {
  std::array<int, 4> n{};
  const int top = daskor::ylen({5.0, 5.0, 3.5, 3.5}, 3 * graph) + 4 * (graph - 1) * sv::iylen(3.6);
  kolva_test::for_each_png_pixel(png, 0, top, daskor::xlen({6.6, 6.6, 6.6}), 4 * sv::iylen(3.6),
                                 [&](unsigned v) {
                                   for (int k = 0; k < 4; ++k)
                                     if (near(v, kColour[k][0], kColour[k][1], kColour[k][2])) ++n[k];
                                 });
  return n;
}

TEST(DaskorPanelOnScreen, GraphRowsDerivateAndUpdate) {
  if (const char* why = kolva_test::use_real_display()) GTEST_SKIP() << why;
  kolva_test::TempTree tree;
  prepare_start(tree);
  build_main_window();
  const std::string png = (tree.path() / "daskor_window.png").string();
  std::array<std::array<int, 4>, 4> bands{};
  std::string help, request;
  bool step_active = false;
  int import_status = -1;
  kt::on_loop("", [&](int) {
    const pid_t me = getpid();
    const unsigned long w = kolva_test::wait_for_window_of(
        "Post processing of numerical data", [me](long pid) { return pid == me; }, 20);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(kolva_test::wait_until_mapped(w, 20));
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", w);
    EXPECT_TRUE(kt::choose(sv::ip14_m3, 7));
    step_active = kt::active(sv::tip20_m3);
    help = kt::text(sv::imes_m3);
    EXPECT_TRUE(kt::click(sv::iparam3));
    request = kt::text(sv::imes_m3);
    // Poll for the whole picture: every row band showing its own colour.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
      kit::poll();
      import_status = kolva_test::screenshot(id, png);
      bool all = import_status == 0;
      for (int g = 1; g <= 4 && all; ++g) {
        bands[g - 1] = colours_in_band(png, g);
        all = bands[g - 1][g - 1] > 2000;
      }
      if (all) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < end);
  });
  kit::wgfin();
  kolva_test::leave_real_display();
  if (const char* keep = std::getenv("KOLVA_KEEP_SCREENSHOT"))
    fs::copy_file(png, keep, fs::copy_options::overwrite_existing);
  ASSERT_EQ(import_status, 0);
  for (int g = 0; g < 4; ++g) {
    SCOPED_TRACE("graph " + std::to_string(g + 1));
    EXPECT_GT(bands[g][g], 2000);
    for (int k = 0; k < 4; ++k)
      if (k != g) {
        EXPECT_LT(bands[g][k] * 3, bands[g][g]);
      }
  }
  EXPECT_TRUE(step_active);
  EXPECT_EQ(help, " Derivate/Integrate on Graph 2, Adjust delta value [Step]");
  EXPECT_EQ(request, "Request #     0 : DONE. Use [EXPORT] to save the data in the current folder");
}

}  // namespace
