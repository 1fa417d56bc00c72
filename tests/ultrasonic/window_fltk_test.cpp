// The ultrasonic main window on a real X display (xvfb-run): OPEN clicked
// through FLTK's event handling, both File > Open dialogs answered by the
// kit's test control, the example dataset loaded, and a screenshot of this
// window alone checked for the log, the flag tables and the logo.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "brenok_fixture.h"
#include "common/screenshot.h"
#include "common/png_pixels.h"
#include "common/x11_window.h"
#include "core/process.h"
#include "example_data/example_data.h"

namespace {

using namespace brenok_test;
namespace kt = kit::test;

struct WindowShot {
  int pixels = 0, colours = 0;
  int log_back = 0;  // 63, 63, 63
  int grey = 0;      // 110, 159, 207: flag-table headers and the logo
  int white = 0;
};

bool within_3(int v, int want) { return v >= want - 3 && v <= want + 3; }

WindowShot analyse(const std::string& png) {
  WindowShot s;
  std::vector<bool> seen(1 << 15);
  kolva_test::for_each_png_pixel(png, [&](unsigned v) {
    const int r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
    const unsigned key = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    if (!seen[key]) seen[key] = true, ++s.colours;
    ++s.pixels;
    if (within_3(r, 63) && within_3(g, 63) && within_3(b, 63)) ++s.log_back;
    if (within_3(r, 110) && within_3(g, 159) && within_3(b, 207)) ++s.grey;
    if (r == 255 && g == 255 && b == 255) ++s.white;
  });
  return s;
}

TEST(BrenokWindowOnScreen, OpenClickedLoadsTheExample) {
  if (const char* why = use_real_display()) GTEST_SKIP() << why;
  kolva_test::TempTree tree;
  // The window programs' own tests look for the program's title on the same
  // display: this window has a title of its own.
  const std::string title = "KOLVA brenok walk-through " + std::to_string(getpid());
  prepare_on_screen_start(tree);
  build_main_window(title);

  const std::string png = (tree.path() / "brenok_window.png").string();
  WindowShot shot;
  std::vector<std::string> items;
  std::string top_line, second_line, third_line;
  int import_status = -1;
  kt::on_loop(title, [&](int) {
    script_open({"steel_plate", {"Plate_01.ascan"}, "Ref_01.ascan"}, true);
    EXPECT_TRUE(kt::click(sv::i_open));
    kit::poll();
    EXPECT_EQ(kt::pending_scripts(), 0);
    items = kt::items(sv::imes);
    top_line = kt::cell(sv::i_table1_log, 1, 1);
    second_line = kt::cell(sv::i_table1_log, 2, 1);
    third_line = kt::cell(sv::i_table1_log, 3, 1);
    const unsigned long w = kolva_test::wait_for_window(title, 20);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(kolva_test::wait_until_mapped(w, 20));
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", w);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
      kit::poll();
      import_status = kolva_test::screenshot(id, png);
      shot = analyse(png);
      // Wait for the whole picture, not a first partial frame: the same
      // figures the checks below ask for.
      if (shot.log_back > 20000 && shot.grey > 2000 && shot.white > 1000 && shot.colours > 20) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < end);
  });
  kit::wgfin();
  leave_real_display();

  if (const char* keep = std::getenv("KOLVA_KEEP_SCREENSHOT"))
    fs::copy_file(png, keep, fs::copy_options::overwrite_existing);
  ASSERT_EQ(import_status, 0);
  EXPECT_EQ(items, (std::vector<std::string>{"1-Plate_01.ascan"}));
  EXPECT_EQ(top_line, ">> File loaded.");
  // The reference grain size in force, set to 0 for the reference file, said
  // before the SETTINGS window opens.
  EXPECT_EQ(second_line, ">> File is now open.");
  EXPECT_TRUE(third_line.starts_with(">> Reference grain size at T_0: 0.00 um, set for the reference chosen by hand"))
      << third_line;
  EXPECT_EQ(sv::nwf, 60);
  EXPECT_EQ(sv::nwfr, 10);
  EXPECT_GT(shot.pixels, 100000);
  EXPECT_GT(shot.colours, 20);
  EXPECT_GT(shot.log_back, 20000);  // the dark log table
  EXPECT_GT(shot.grey, 2000);       // flag-table headers and the logo
  EXPECT_GT(shot.white, 1000);      // OPEN, lists, the logo's mark
}

}  // namespace
