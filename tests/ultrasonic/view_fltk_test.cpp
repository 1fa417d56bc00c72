// The ultrasonic window's upper draw area on a real X display (xvfb-run):
// the example plate loaded through File > Open, then the end group's
// " -10" and "+1" clicked through FLTK, the left list switched to the
// Reference Waveform and Delay Amplitude panels, and "Waveform X max" moved.
// Screenshots of this window alone, cut to the draw area, show the Current
// Waveform panel's lines and a changed picture after each step.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "brenok_fixture.h"
#include "common/png_pixels.h"
#include "common/screenshot.h"
#include "common/x11_window.h"
#include "core/process.h"
#include "core/scratch.h"
#include "example_data/example_data.h"
#include "ultrasonic/brenok_redraw.h"

namespace {

using namespace brenok_test;
namespace kt = kit::test;

struct Area {
  std::vector<std::uint32_t> px;  // RGB of the draw area
  int grey = 0, dark = 0, green = 0, red = 0, colours = 0;
};

bool near(int v, int want) { return v >= want - 8 && v <= want + 8; }

// The rectangle g of the screenshot png.
Area cut(const std::string& png, const kt::Geometry& g) {
  Area a;
  std::vector<bool> seen(1 << 15);
  kolva_test::for_each_png_pixel(png, g.x, g.y, g.width, g.height, [&](unsigned v) {
    a.px.push_back(v);
    const int r = (v >> 16) & 255, gg = (v >> 8) & 255, b = v & 255;
    const unsigned key = ((r >> 3) << 10) | ((gg >> 3) << 5) | (b >> 3);
    if (!seen[key]) seen[key] = true, ++a.colours;
    // Lines are smoothed: their colours are taken with a margin.
    if (r == gg && gg == b && r >= 150 && r <= 215) ++a.grey;
    if (near(r, 40) && near(gg, 40) && near(b, 40)) ++a.dark;
    // A one-pixel gate line between two pixel columns is smoothed into
    // both (light green on the light plot background): green by its hue.
    if (gg > 150 && gg - r > 60 && gg - b > 60) ++a.green;
    if (r > 180 && gg < 60 && b < 60) ++a.red;
  });
  return a;
}

TEST(BrenokViewOnScreen, StepsListsAndScalesRedrawTheUpperArea) {
  if (const char* why = use_real_display()) GTEST_SKIP() << why;
  kolva_test::TempTree tree;
  const std::string title = "KOLVA brenok view walk-through " + std::to_string(getpid());
  prepare_on_screen_start(tree);
  // The main form as the program builds it, but placed to the right: the
  // other walk-through of this window may share the display, and its log
  // and tables (left part) and this draw area must not overlap.
  build_main_window(title, 840, 50);

  const std::string png = (tree.path() / "view.png").string();
  std::vector<Area> shots;  // after " -10", "+1", Reference, Delay Amplitude, X max
  int wf_minus = 0, wf_plus = 0;
  std::string wfm_plus;
  bool analysed_by_scale = true;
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
    const kt::Geometry g = kt::geometry(sv::icwa);
    // Screenshot until the draw area shows a picture different from the
    // previous one (and holds the panel's lines where asked).
    auto shoot = [&](bool lines) {
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      Area a;
      do {
        kit::poll();
        if (kolva_test::screenshot(id, png) == 0) a = cut(png, g);
        const bool changed = shots.empty() || a.px != shots.back().px;
        if (changed && a.colours > 3 &&
            (!lines || (a.grey > 20 && a.dark > 50 && a.green > 20 && a.red > 20)))
          break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      } while (std::chrono::steady_clock::now() < end);
      shots.push_back(a);
    };
    ASSERT_TRUE(kt::click(sv::i_adscal2_2_m1));  // end " -10"
    wf_minus = sv::wf;
    shoot(true);
    ASSERT_TRUE(kt::click(sv::i_adscal11_2_m1));  // end "+1"
    wf_plus = sv::wf;
    wfm_plus = brenok::title1;
    shoot(true);
    ASSERT_TRUE(kt::choose(sv::id_choose_graph, 2));
    shoot(false);
    ASSERT_TRUE(kt::choose(sv::id_choose_graph, 3));
    shoot(false);
    ASSERT_TRUE(kt::choose(sv::id_choose_graph, 1));
    fs::remove(rt::scratch("tmp/status_file.txt"));
    ASSERT_TRUE(kt::move_scale(sv::i_rb_of, 3.0));
    analysed_by_scale = fs::exists(rt::scratch("tmp/status_file.txt"));
    shoot(true);
  });
  kit::wgfin();
  leave_real_display();

  if (const char* keep = std::getenv("KOLVA_KEEP_SCREENSHOT"))
    fs::copy_file(png, keep, fs::copy_options::overwrite_existing);
  ASSERT_EQ(shots.size(), 5u);
  // The load ends on waveform 59 ("R" of the end group).
  EXPECT_EQ(wf_minus, 49);
  EXPECT_EQ(wf_plus, 50);
  EXPECT_EQ(wfm_plus, "WFM    50");
  for (int k : {0, 1, 4}) {
    EXPECT_GT(shots[k].grey, 20) << k;   // raw line
    EXPECT_GT(shots[k].dark, 50) << k;   // processed line
    EXPECT_GT(shots[k].green, 20) << k;  // gates of the second echo
    EXPECT_GT(shots[k].red, 20) << k;    // noise level and the time-0 line
  }
  for (std::size_t k = 1; k < shots.size(); ++k) EXPECT_NE(shots[k].px, shots[k - 1].px) << k;
  EXPECT_GT(shots[2].colours, 3);
  EXPECT_GT(shots[3].colours, 3);
  EXPECT_FALSE(analysed_by_scale);
}

}  // namespace
