// Opening data in the multi-file window on a real X display (xvfb-run), as a
// new user whose work directory is a copy of the examples: OPEN, the Import
// Wizard's project and dataset, the four-file dialog with three files chosen
// automatically and the preview of the first, OK and the panel's file list,
// END scale and request line; then "Load more than 4 files" with six files;
// then IMPORT DATA of a file from outside the work directory. The wizard, the
// dialog and the panel are each screenshot until their picture is drawn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/real_display.h"
#include "common/x11_window.h"
#include "daskor_opening_fixture.h"
#include "daskor_screen.h"
#include "multifile/files/daskor_wizard.h"

namespace {

using namespace daskor_test;
namespace kt = kit::test;

long position_of(const rt::Array1<std::string>& names, const std::string& name) {
  for (long k = 1; k <= names.ubound(1); ++k)
    if (names(k) == name) return k;
  return 0;
}

TEST(DaskorOpenOnScreen, WizardDialogPreviewLoadMoreFilesAndImport) {
  if (const char* why = kolva_test::use_real_display()) GTEST_SKIP() << why;
  kolva_test::TempTree tree;
  prepare_start(tree);
  fs::copy(fs::path(KOLVA_TREE_DIR) / "examples", tree.path() / "w",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::create_directories(tree.path() / "bin" / "gnu_scr");
  tree.write("outside/proj/ds/run1.txt", "t v\n1 2\n3 4\n5 6\n");
  build_main_window();
  reset_dialogs();
  sv::das_direc = (tree.path() / "w").string();
  const std::string cooling = sv::das_direc + "/Dilatometry/Cooling";
  int wizard_colours = 0, dialog_colours = 0, panel_colours = 0;
  std::string preview_name, preview_number, files_after_open, request;
  double end_scale = 0;
  int six = 0, imported = 0;
  std::string imported_list;

  // The wizard's project and dataset chosen by their names.
  auto choose_cooling = [&](bool screenshot) {
    kt::on_loop("Import Wizard", [&, screenshot](int) {
      if (screenshot) wizard_colours = shoot_window("Import Wizard", (tree.path() / "wizard.png").string());
      EXPECT_TRUE(kt::choose(sv::id_m3(2), static_cast<int>(position_of(sv::lis1_m3, "Dilatometry"))));
      EXPECT_TRUE(kt::choose(sv::id_m3(4), static_cast<int>(position_of(sv::lis2_m3, "Cooling"))));
    });
  };

  kt::on_loop("", [&](int) {
    panel_colours = shoot_window("Post processing of numerical data", (tree.path() / "panel_before.png").string());
    // OPEN: three files chosen automatically, the first previewed.
    choose_cooling(true);
    kt::on_loop(cooling, [&](int) {
      EXPECT_TRUE(kt::choose(daskor::iid(1), 2));
      EXPECT_TRUE(kt::choose(sv::i_fil_num, 4));
      preview_name = kt::cell(sv::i_table, 1, 1);
      preview_number = kt::cell(sv::i_table, 2, 2);
      dialog_colours = shoot_window(cooling, (tree.path() / "dialog.png").string());
    });
    EXPECT_TRUE(kt::click(sv::iload_m3));
    files_after_open = sv::namefileloaded;
    end_scale = kt::value(sv::id3_wf);
    request = kt::text(sv::imes_m3);
    panel_colours = shoot_window("Post processing of numerical data", (tree.path() / "panel.png").string());

    // Load more than 4 files: six from the ten-file dialog.
    choose_cooling(false);
    kt::on_loop(cooling, [&](int) { EXPECT_TRUE(kt::click(sv::id_ok1)); });
    kt::on_loop(cooling, [&](int) { EXPECT_TRUE(kt::choose(sv::i_fil_num, 7)); });
    EXPECT_TRUE(kt::click(sv::iload_m3));
    six = sv::multi_n;

    // IMPORT DATA of a file from outside the work directory.
    kt::on_loop("Import Wizard", [&](int) {
      kt::answer_file((tree.path() / "outside/proj/ds/run1.txt").string());
      EXPECT_TRUE(kt::click(sv::i_importdata));
    });
    EXPECT_TRUE(kt::click(sv::iload_m3));
    imported = sv::multi_n;
    imported_list = sv::namefileloaded;
  });
  kit::wgfin();
  kolva_test::leave_real_display();
  if (const char* keep = std::getenv("KOLVA_KEEP_SCREENSHOT"))
    for (const char* name : {"wizard.png", "dialog.png", "panel.png"})
      fs::copy_file(tree.path() / name, fs::path(keep) / name, fs::copy_options::overwrite_existing);

  EXPECT_GT(wizard_colours, 2);
  EXPECT_GT(dialog_colours, 2);
  EXPECT_GT(panel_colours, 2);
  EXPECT_EQ(preview_name, "C1:Time(s)");
  EXPECT_NE(std::strtod(preview_number.c_str(), nullptr), 0.0) << preview_number;
  EXPECT_EQ(files_after_open.substr(0, 101),
            "1-BLACK  - cool_005Ks.txt (l:120)|2-RED    - cool_010Ks.txt (l:98)|3-H_BLUE - cool_020Ks.txt (l:100)|");
  EXPECT_EQ(end_scale, 100.0);
  EXPECT_EQ(request.rfind("Request #", 0), 0u) << request;
  EXPECT_EQ(six, 6);
  EXPECT_EQ(imported, 1);
  EXPECT_EQ(imported_list.substr(0, 26), "1-BLACK  - run1.txt (l:3)|");
  EXPECT_TRUE(fs::exists(tree.path() / "w/proj/ds/run1.txt"));
}

}  // namespace
