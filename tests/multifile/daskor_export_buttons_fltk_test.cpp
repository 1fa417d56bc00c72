// The DATA table and the export buttons of the multi-file window on a real X
// display (xvfb-run), tried as a new user would: the example cooling tables
// (a copy in the work directory) opened, graph 1 on Derivate of Temp against
// Time with a manual range, UPDATE; DATA shows 22 rows, its scale's knob
// dragged (mouse events handled by FLTK) moves the rows, and GRAPH 1 heads the
// derived columns; then ADJ.AVE, INTERP, EXPORT, STATS and EXCLUDE of graph 1
// show their boxes and write their tables into the dataset folder. The table
// window and the panel with the last box on screen are screenshot.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "common/real_display.h"
#include "common/x11_window.h"
#include "daskor_panel_fixture.h"
#include "daskor_screen.h"
#include "example_data/example_data.h"
#include "multifile/daskor_graph_rows.h"

namespace {

using namespace daskor_test;
namespace kt = kit::test;
namespace ex = example_data;

TEST(DaskorExportButtonsOnScreen, DataTableThenTheFiveButtonsOfGraph1) {
  if (const char* why = kolva_test::use_real_display()) GTEST_SKIP() << why;
  kolva_test::TempTree tree;
  prepare_start(tree);
  const fs::path cooling = tree.path() / "w" / ex::kDilProject / ex::kDilDataset;
  fs::create_directories(cooling);
  fs::copy(fs::path(KOLVA_TREE_DIR) / "examples" / ex::kDilProject / ex::kDilDataset, cooling,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::create_directories(tree.path() / "bin" / "gnu_scr");
  build_main_window();
  const pid_t me = getpid();
  auto mine = [me](long pid) { return pid == me; };
  int table_rows = 0, table_colours = 0, box_colours = 0;
  std::string x_head, y_head, first_row, moved_row;
  std::vector<kt::DialogRecord> boxes;

  kt::on_loop("", [&](int) {
    const unsigned long panel = kolva_test::wait_for_window_of("Post processing of numerical data", mine, 20);
    ASSERT_NE(panel, 0u);
    ASSERT_TRUE(kolva_test::wait_until_mapped(panel, 20));
    // The example's first three cooling tables, as the file selection
    // leaves them.
    ASSERT_TRUE(load_cooling_tables(cooling));
    // Graph 1: d Temp / d Time, on a manual range that holds every line.
    const daskor::GraphRow& g1 = daskor::graph_rows()[0];
    EXPECT_TRUE(kt::choose(*g1.w_method, 7));
    EXPECT_TRUE(kt::choose(*g1.w_x, 1));
    EXPECT_TRUE(kt::choose(*g1.w_y, 2));
    EXPECT_TRUE(kt::choose(sv::i_auto_axis1, 2));
    EXPECT_TRUE(kt::type_text(sv::i_auto_xmin1, "-1e6"));
    EXPECT_TRUE(kt::type_text(sv::i_auto_xmax1, "1e6"));
    EXPECT_TRUE(kt::type_text(sv::i_auto_ymin1, "-1e6"));
    EXPECT_TRUE(kt::type_text(sv::i_auto_ymax1, "1e6"));
    EXPECT_TRUE(kt::click(sv::iparam3));

    // DATA: 22 rows; a click on the scale's right part moves them; GRAPH 1
    // heads the derived columns.
    kt::on_loop("DATA Display Table Window", [&](int) {
      const unsigned long w = kolva_test::wait_for_window_of("DATA Display Table Window", mine, 20);
      ASSERT_NE(w, 0u);
      ASSERT_TRUE(kolva_test::wait_until_mapped(w, 20));
      EXPECT_TRUE(kt::choose(sv::i_ind_select_data_view, 1));
      table_rows = kt::rows(sv::i_table);
      x_head = kt::cell(sv::i_table, 0, sv::nc_m3 + 1);
      y_head = kt::cell(sv::i_table, 0, sv::nc_m3 + 2);
      first_row = kt::cell(sv::i_table, 1, 0);
      EXPECT_TRUE(kt::drag_scale(sv::id_datac, 74));
      EXPECT_TRUE(poll_until([&] { return kt::cell(sv::i_table, 1, 0) != first_row; }));
      moved_row = kt::cell(sv::i_table, 1, 0);
      EXPECT_EQ(moved_row, "R" + std::to_string(static_cast<int>(kt::value(sv::id_datac))));
      table_colours = shoot_window("DATA Display Table Window", (tree.path() / "data_table.png").string());
    });
    EXPECT_TRUE(kt::click(sv::i_data_d));

    // The five buttons of graph 1; the last box stays on screen until a
    // picture of the panel with it is taken.
    kt::clear_dialogs();
    for (int* button : {&sv::i_smo_m3, &sv::i_int_m3, &sv::i_exp_ope_m3, &sv::i_stats_m3})
      EXPECT_TRUE(kt::click(*button));
    std::thread shooter([&] {
      const unsigned long box = kolva_test::wait_for_window_of("Message", mine, 20);
      if (box == 0 || !kolva_test::wait_until_mapped(box, 20)) return;
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      do {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        box_colours = kolva_test::screenshot_colours(tree.path() / "panel_box.png");
      } while (box_colours <= 2 && std::chrono::steady_clock::now() < end);
      kolva_test::close_window(box);
    });
    kt::show_messages(true);
    EXPECT_TRUE(kt::click(sv::i_exclu_m3));
    kt::show_messages(false);
    shooter.join();
    boxes = kt::dialogs();
  });
  kit::wgfin();
  kolva_test::leave_real_display();
  if (const char* keep = std::getenv("KOLVA_KEEP_SCREENSHOT"))
    for (const char* name : {"data_table.png", "panel_box.png"})
      fs::copy_file(tree.path() / name, fs::path(keep) / name, fs::copy_options::overwrite_existing);

  EXPECT_EQ(table_rows, 22);
  EXPECT_EQ(x_head, "x_deriv(Time(s))");
  EXPECT_EQ(y_head, "y_deriv(Temp(C))");
  EXPECT_EQ(first_row, "R1");
  EXPECT_NE(moved_row, "R1");
  EXPECT_GT(table_colours, 2);
  EXPECT_GT(box_colours, 2);
  ASSERT_EQ(boxes.size(), 5u);
  const char* texts[] = {" Adjacent Average on 1 done. Data saved as *_smooth[FACTOR].txt",
                         " Interpolation on 1 done. Data saved as *_inter[FACTOR].txt", "Request #",
                         " Stats exported in the current folder",
                         " EXCLUDE 1 OK: Data saved in the current folder [*._exclu.txt]"};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(boxes[k].title, "Message");
    EXPECT_EQ(boxes[k].text.rfind(texts[k], 0), 0u) << boxes[k].text;
  }
  EXPECT_NE(boxes[2].text.find("SAVED as [_deriv.txt]"), std::string::npos) << boxes[2].text;
  const std::string base = ex::dil_name(ex::kDilFiles[0].rate);
  const std::string stem = base.substr(0, base.size() - 4);
  for (const std::string& name : {stem + "_smooth8.txt", stem + "_inter1000.txt", stem + "_deriv.txt",
                                  "stat/" + stem + "_Stats.txt", stem + "_exclu.txt"})
    EXPECT_TRUE(fs::is_regular_file(cooling / name)) << name;
}

}  // namespace
