// The "Grain size estimation" dialog on a real X display (xvfb-run): after
// Calculate its draw area shows the result figure, seen in a screenshot of
// the dialog's window.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "brenok_fixture.h"
#include "common/screenshot.h"
#include "common/png_pixels.h"
#include "common/x11_window.h"
#include "core/process.h"
#include "ultrasonic/dialogs/brenok_grain_dialog.h"

namespace {

using namespace brenok_test;
namespace kt = kit::test;

// Two nested event loops drive the test: the main window's callback opens the dataset and then the
// dialog, and the dialog's callback takes the two pictures around Calculate. The checks on them
// wait until both loops have ended.
TEST(GrainDialogOnScreen, CalculateShowsTheFigure) {
  if (const char* why = use_real_display()) GTEST_SKIP() << why;
  kolva_test::TempTree tree;
  // The process id keeps the title distinct from that of another run on the same display.
  const std::string title = "KOLVA grain dialog walk-through " + std::to_string(getpid());
  prepare_on_screen_start(tree);
  build_main_window(title);
  copy_example(example_data::kHeatCoolFolder, "steel_heat_cool",
               {example_data::kHeatCoolAscan, example_data::trigger_name(example_data::kHeatCoolAscan),
                example_data::simulator_name(example_data::kHeatCoolAscan)});
  const fs::path calib = fs::path(KOLVA_TREE_DIR) / "lib" / "calib";
  // The target is relative to the working directory, where the dialog looks for its tables under
  // ./lib/calib.
  fs::create_directories("lib/calib");
  for (const char* f :
       {"fem_attenuation_FCC_iron_1000C_fit.txt", "Long_waves_Attenuation_FCC_iron_1000C_FEM.txt"})
    fs::copy_file(calib / f, fs::path("lib/calib") / f);
  const std::string before = (tree.path() / "before.png").string();
  const std::string after = (tree.path() / "after.png").string();
  // The status starts at -1, so the check for 0 at the end also fails when a callback never runs
  // or an ASSERT leaves it early.
  int colours_before = 0, colours_after = 0, import_status = -1;
  kt::on_loop(title, [&](int) {
    script_open({"steel_heat_cool", {example_data::kHeatCoolAscan}, ""}, true);
    EXPECT_TRUE(kt::click(sv::i_open));
    kit::poll();
    ASSERT_TRUE(brenok::dataset_usable());
    sv::wf = 40;  // a waveform whose redraw gives a finite attenuation spectrum
    // Registered before exp_attenuation opens the dialog, since the callback runs inside that
    // call.
    kt::on_loop("Grain size estimation", [&](int) {
      const unsigned long w = kolva_test::wait_for_window("Grain size estimation", 20);
      ASSERT_NE(w, 0u);
      ASSERT_TRUE(kolva_test::wait_until_mapped(w, 20));
      char id[32];
      std::snprintf(id, sizeof id, "0x%lx", w);
      kit::poll();
      import_status = kolva_test::screenshot(id, before);
      // The rectangle is the dialog's draw area: x 10, y 210, 980 wide, 370 high.
      colours_before = kolva_test::distinct_colours(before, 10, 210, 980, 370);
      kt::type_text(sv::i_expat3, "1");
      kt::type_text(sv::i_expat16, "5900");
      // Emptied first, so that a box found after the click comes from Calculate.
      kt::clear_dialogs();
      EXPECT_TRUE(kt::click(sv::i_expat6));
      for (const auto& d : kt::dialogs()) ADD_FAILURE() << d.title << ": " << d.text;
      colours_after = shoot_until_drawn(id, after, 10, 210, 980, 370, colours_before, import_status);
    });
    brenok::exp_attenuation(0);
  });
  kit::wgfin();
  leave_real_display();

  // Copied ahead of the checks, so the picture is kept even when they fail.
  if (const char* keep = std::getenv("KOLVA_KEEP_SCREENSHOT"))
    fs::copy_file(after, keep, fs::copy_options::overwrite_existing);
  ASSERT_EQ(import_status, 0);
  EXPECT_LT(colours_before, 20);                  // the empty draw area
  // With 1 colour before, at least 12 are needed after.
  EXPECT_GT(colours_after, colours_before + 10);  // a blank area stays at 1 colour
}

}  // namespace
