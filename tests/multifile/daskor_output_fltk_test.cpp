// The Output Wizard on a real X display (xvfb-run), tried as a new user
// would: the example cooling project loaded, graph 1 drawn with Plot XY and
// UPDATE, SAVE, GRAPH 1, a title typed, Create Image and its box closed: the
// preview shows the figure on screen; closed and opened again, the wizard
// shows the same choices and texts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "common/real_display.h"
#include "common/x11_window.h"
#include "daskor_output_fixture.h"
#include "daskor_screen.h"
#include "example_data/example_data.h"

namespace {

using namespace daskor_test;
namespace ex = example_data;

TEST(DaskorOutputOnScreen, ExampleProjectFigureAndReopenedWizard) {
  if (const char* why = kolva_test::use_real_display()) GTEST_SKIP() << why;
  kolva_test::TempTree tree;
  kolva_test::FixedClock clock({2024, 3, 5, 9, 7, 3, 0.0});
  prepare_start(tree);
  build_main_window();
  const pid_t me = getpid();
  kt::on_loop("", [&](int) {
    ASSERT_NE(kolva_test::wait_for_window_of(
                  "Post processing of numerical data", [me](long pid) { return pid == me; }, 20),
              0u);
    // The example project as the opening windows leave it.
    sv::jname(1) = ex::kDilProject;
    sv::jname(3) = ex::kDilDataset;
    ASSERT_NO_FATAL_FAILURE(load_cooling_runs(fs::path(sv::das_direc) / ex::kDilProject / ex::kDilDataset, 3));
    // Graph 1: Plot XY of Temp(C) against Time(s), UPDATE.
    ASSERT_TRUE(kt::choose(sv::ip13_m3, 2));
    EXPECT_TRUE(kt::click(sv::iparam3));
    ASSERT_EQ(sv::a_method, 2);

    kt::on_loop("Output Wizard", [&](int form) {
      const unsigned long w = kolva_test::wait_for_window_of(
          "Output Wizard", [me](long pid) { return pid == me; }, 20);
      ASSERT_NE(w, 0u);
      ASSERT_TRUE(kolva_test::wait_until_mapped(w, 20));
      EXPECT_TRUE(kt::choose(sv::ido_2, 1));
      EXPECT_EQ(kt::text(sv::ido_4), "Fig_TempC_vs_Times_2024-3-5-9h7mn3s.txt");
      EXPECT_TRUE(kt::type_text(sv::ido_13, "Cooling of three rates"));
      EXPECT_TRUE(kt::click(sv::id_update_image));
      const fs::path image = fs::path(sv::das_direc) / ex::kDilProject / ex::kDilDataset / "FIGURES" /
                             (kt::text(sv::ido_4) + ".png");
      EXPECT_TRUE(fs::exists(image)) << image;
      EXPECT_TRUE(poll_until([] { return inked(sv::i_image) > 2000; }));
      // On the screen: the preview's part of the wizard window is drawn.
      const auto g = kt::geometry(sv::i_image);
      int status = 0;
      const std::string shot = (tree.path() / "wizard.png").string();
      const int colours = kolva_test::shoot_until_drawn(std::to_string(w), shot, g.x + 2, g.y + 30, g.width - 4, g.height - 4, 1,
                                                        status);
      EXPECT_EQ(status, 0);
      EXPECT_GT(colours, 11);
      EXPECT_TRUE(kt::is_open(form));
      // A refusal is said on the wizard's own line, inside the wizard (the
      // panel's message line lies under it).
      EXPECT_TRUE(kt::type_text(sv::ido_17, "3x"));
      EXPECT_TRUE(kt::click(sv::id_update_image));
      const int line = daskor::wizard_message_line();
      EXPECT_EQ(kt::text(line), "?? X range from: \"3x\" is not one finite number. No figure was made.");
      EXPECT_TRUE(kt::visible(line));
      const auto m = kt::geometry(line), f = kt::geometry(form);
      EXPECT_LE(m.y + m.height, f.height);
      EXPECT_LE(m.x + m.width, f.width);
      EXPECT_TRUE(kt::type_text(sv::ido_17, ""));
    });
    EXPECT_TRUE(kt::click(sv::i_save_m3));
    EXPECT_EQ(sv::i_save_temp, 0);

    kt::on_loop("Output Wizard", [&](int) {
      EXPECT_EQ(kt::selected(sv::ido_2), 1);
      EXPECT_EQ(shown_item(sv::i_fig_size1), " 900 x  900");
      EXPECT_EQ(kt::text(sv::i_fig_size3), "10 cm =>    229 dpi");
      EXPECT_EQ(kt::text(sv::ido_13), "Cooling of three rates");
      EXPECT_EQ(kt::text(sv::ido_14), "Time(s)");
      EXPECT_EQ(kt::text(sv::ido_15), "Temp(C)");
      EXPECT_EQ(kt::text(sv::ido_117), "           1");
    });
    EXPECT_TRUE(kt::click(sv::i_save_m3));
  });
  kit::wgfin();
  kolva_test::leave_real_display();
}

}  // namespace
