// The "Fraction Transformed from Velocity" dialog on a real X display
// (xvfb-run): Display Schematics draws the installation's picture into the
// dialog's draw area, seen in a screenshot of the dialog's window.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <thread>

#include "brenok_fixture.h"
#include "common/screenshot.h"
#include "common/png_pixels.h"
#include "common/x11_window.h"
#include "core/process.h"
#include "ultrasonic/dialogs/brenok_fraction_dialogs.h"

namespace {

using namespace brenok_test;
namespace kt = kit::test;

// The top-level window titled `title` made by the same X client as `sibling`
// (resource ids of one client share their high bits): copies of the test on
// one display open dialogs of the same title. Polls up to `seconds`; 0 if none.
unsigned long own_window(const std::string& title, unsigned long sibling, double seconds) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 0;
  const unsigned long client = sibling & ~0x1FFFFFul;
  unsigned long found = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!found && std::chrono::steady_clock::now() < end) {
    Window root = 0, parent = 0, *kids = nullptr;
    unsigned n = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &kids, &n)) {
      for (unsigned i = 0; i < n && !found; ++i) {
        char* name = nullptr;
        if ((kids[i] & ~0x1FFFFFul) == client && XFetchName(d, kids[i], &name) && name &&
            std::string(name).find(title) != std::string::npos)
          found = kids[i];
        if (name) XFree(name);
      }
      if (kids) XFree(kids);
    }
    if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  XCloseDisplay(d);
  return found;
}

TEST(FractionDialogsOnScreen, DisplaySchematicsFillsTheDrawArea) {
  if (const char* why = use_real_display()) GTEST_SKIP() << why;
  kolva_test::TempTree tree;
  const std::string title = "KOLVA fraction dialog walk-through " + std::to_string(getpid());
  prepare_on_screen_start(tree);
  build_main_window(title);
  copy_example(example_data::kHeatCoolFolder, "steel_heat_cool",
               {example_data::kHeatCoolAscan, example_data::trigger_name(example_data::kHeatCoolAscan),
                example_data::simulator_name(example_data::kHeatCoolAscan)});
  // The schematic is read from ./lib, as the installed program has it.
  fs::create_directories("lib");
  fs::copy_file(fs::path(KOLVA_TREE_DIR) / "lib" / "FractTransVelocity.png", "lib/FractTransVelocity.png",
                fs::copy_options::overwrite_existing);
  const std::string before = (tree.path() / "before.png").string();
  const std::string after = (tree.path() / "after.png").string();
  // The draw area: 400 x 220 at (50, 25) of the dialog; a margin keeps the
  // frame out of the count.
  constexpr int ax = 55, ay = 30, aw = 390, ah = 210;
  int colours_before = 0, colours_after = 0, import_status = -1;
  kt::on_loop(title, [&](int) {
    script_open({"steel_heat_cool", {example_data::kHeatCoolAscan}, ""}, true);
    EXPECT_TRUE(kt::click(sv::i_open));
    kit::poll();
    ASSERT_TRUE(brenok::dataset_usable());
    kt::on_loop("Fraction Transformed from Velocity", [&](int) {
      const unsigned long main_w = kolva_test::wait_for_window(title, 20);
      ASSERT_NE(main_w, 0u);
      const unsigned long w = own_window("Fraction Transformed from Velocity", main_w, 20);
      ASSERT_NE(w, 0u);
      ASSERT_TRUE(kolva_test::wait_until_mapped(w, 20));
      char id[32];
      std::snprintf(id, sizeof id, "0x%lx", w);
      kit::poll();
      import_status = kolva_test::screenshot(id, before);
      colours_before = kolva_test::distinct_colours(before, ax, ay, aw, ah);
      kt::clear_dialogs();
      EXPECT_TRUE(kt::click(sv::i_displays1));
      for (const auto& d : kt::dialogs()) ADD_FAILURE() << d.title << ": " << d.text;
      colours_after = shoot_until_drawn(id, after, ax, ay, aw, ah, colours_before, import_status);
    });
    brenok::tune_fracvelo(0);
  });
  kit::wgfin();
  leave_real_display();

  if (const char* keep = std::getenv("KOLVA_KEEP_SCREENSHOT"))
    fs::copy_file(after, keep, fs::copy_options::overwrite_existing);
  ASSERT_EQ(import_status, 0);
  EXPECT_LT(colours_before, 20);                  // the empty draw area
  EXPECT_GT(colours_after, colours_before + 10);  // a blank area stays at 1 colour
}

}  // namespace
