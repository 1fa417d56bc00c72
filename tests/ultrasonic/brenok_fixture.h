// Shared set-up of the ultrasonic window tests: a fresh installation tree as
// current directory, the window state at its start values, the BRENOK main
// form with its menus and body built (headless unless a test chooses the
// windows back end), and File > Open driven with scripted dialogs.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/on_screen.h"
#include "common/png_pixels.h"
#include "common/real_display.h"
#include "common/state_reset.h"
#include "common/test_tree.h"
#include "core/clock.h"
#include "core/files.h"
#include "core/process.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "example_data/example_data.h"
#include "kit/kit.h"
#include "kit/kit_test_control.h"
#include "shell/guibox_intipara.h"
#include "shell/guibox_windows.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_menus.h"

namespace brenok_test {

namespace sv = state_variables;
namespace fs = std::filesystem;
using kolva_test::leave_real_display;
using kolva_test::shoot_until_drawn;
using kolva_test::use_real_display;

// The example dataset of the build's installation tree.
inline fs::path example_folder(const char* name) {
  return fs::path(KOLVA_TREE_DIR) / "examples" / "TRASKEL" / name;
}

// Copies named files of an example folder into bre_direc/<folder>.
inline void copy_example(const char* example, const std::string& folder,
                         const std::vector<std::string>& files) {
  const fs::path to = fs::path(sv::bre_direc) / folder;
  fs::create_directories(to);
  for (const std::string& f : files)
    fs::copy_file(example_folder(example) / f, to / f, fs::copy_options::overwrite_existing);
}

// What to answer in the two dialogs of File > Open.
struct OpenChoice {
  std::string folder;              // folder of bre_direc to choose
  std::vector<std::string> files;  // A-scan files to tick (check-button labels)
  std::string reference;           // reference file, "" for none
  bool cancel_folder = false;      // Cancel in the folder dialog
  bool cancel_files = false;       // Cancel in the file dialog
};

// The item of a list whose text ends with "---->" + name (0: none).
inline int item_named(int list, const std::string& name) {
  const std::vector<std::string> items = kit::test::items(list);
  for (std::size_t k = 0; k < items.size(); ++k)
    if (items[k].ends_with("---->" + name)) return static_cast<int>(k) + 1;
  return 0;
}

inline int first_of_kind(int form, const std::string& kind) {
  for (int id : kit::test::widgets(form))
    if (kit::test::kind(id) == kind) return id;
  return 0;
}

// Queues the scripts of the folder and file dialogs. With `click` the
// buttons are pressed through the windows' own event handling (FLTK).
inline void script_open(const OpenChoice& c, bool click = false) {
  auto push = [click](int id) { return click ? kit::test::click(id) : kit::test::press(id); };
  kit::test::on_loop("Load Zupel File", [c, push](int form) {
    if (c.cancel_folder) {
      EXPECT_TRUE(push(kit::test::find("Cancel", form)));
      return;
    }
    const int list = first_of_kind(form, "LIST");
    const int item = item_named(list, c.folder);
    EXPECT_GT(item, 0) << "folder " << c.folder << " not listed";
    EXPECT_TRUE(kit::test::choose(list, item));
    EXPECT_TRUE(push(kit::test::find("OK", form)));
  });
  if (c.cancel_folder) return;
  kit::test::on_loop("Select files for analysis", [c, push](int form) {
    for (const std::string& f : c.files) {
      const int b = kit::test::find(f, form);
      EXPECT_EQ(kit::test::kind(b), "TOGGLE") << f;
      EXPECT_TRUE(push(b));
    }
    if (!c.reference.empty()) {
      const int list = first_of_kind(form, "LIST");
      EXPECT_TRUE(kit::test::choose(list, item_named(list, c.reference)));
    }
    EXPECT_TRUE(push(kit::test::find(c.cancel_files ? "Cancel" : "OK", form)));
  });
}

// File > Open through its menu entry with the dialogs answered; returns
// whether the dataset was loaded to its end (a usable dataset). Call it
// inside BrenokTest::in_window, as a user's action runs inside the main
// form's event loop, e.g.
//   copy_example(example_data::kPlateFolder, "steel_plate", {"Plate_01.ascan", "Plate.dt01", "Plate.d01"});
//   in_window([&] { ASSERT_TRUE(open_through_menu({"steel_plate", {"Plate_01.ascan"}, ""})); ... });
inline bool open_through_menu(const OpenChoice& c) {
  script_open(c);
  EXPECT_TRUE(kit::test::press(sv::i_jop10));
  return brenok::dataset_usable();
}

// Lines of `lines` that start with `start`.
inline int count_with(const std::vector<std::string>& lines, const std::string& start) {
  int n = 0;
  for (const std::string& l : lines) n += l.starts_with(start) ? 1 : 0;
  return n;
}

// Builds the main form as the window program does, without its event loop.
// A title of the test's own keeps window tests that share a display apart.
// State of a fresh start of the window program on the real display, with the
// example plate copied into the tree's TRASKEL/steel_plate folder (the
// on-screen walk-throughs). The caller has switched the kit to the display.
inline void prepare_on_screen_start(const kolva_test::TempTree& tree) {
  kolva_test::reset_state();
  rt::set_screen_size({1920, 1080});
  sv::version = "2.31.03 ";
  sv::ope_system = 2;
  sv::kolva_direc = tree.path().string();
  sv::bre_direc = (tree.path() / "work" / "TRASKEL").string();
  sv::i_nx = 1920;
  sv::i_ny = 1079;
  guibox::intipara();
  guibox::set_fonts(true);
  guibox::set_palette(240.0);
  const fs::path plate = fs::path(sv::bre_direc) / "steel_plate";
  fs::create_directories(plate);
  for (const char* f : {"Plate_01.ascan", "Plate.dt01", "Plate.d01", "Ref_01.ascan", "Ref.dt01"})
    fs::copy_file(example_folder(example_data::kPlateFolder) / f, plate / f);
}

// The on-screen walk-throughs place it with `x`, `y` (pixels) so that copies
// sharing a display keep apart; by default it stands where the program puts it.
inline void build_main_window(const std::string& title = "", int x = -1, int y = 50) {
  kit::swgpop("NOOK");
  kit::swgpop("NOQUIT");
  kit::swgpop("NOHELP");
  kit::swgclr(sv::rr1, sv::gg1, sv::bb1, "BACK");
  kit::swgtit(title.empty()
                  ? "KOLVA " + std::string(rt::trim(sv::version)) + " - Analysis of laser ultrasonic data"
                  : title);
  kit::swgwin(x < 0 ? sv::ixlen(1) : x, y, sv::ixlen(65) + sv::ixlen(5), sv::iylen(75.5));
  sv::imain_brenok = kit::wgini("FORM");
  guibox::build_menus(sv::imain_brenok, brenok::menu_table());
  brenok::gui_brenok(0);
}

// A fresh tree and window state; the main form built headless.
class BrenokTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::use_headless(true);
    kit::test::reset();
    start_state();
    build_main_window();
  }
  void TearDown() override {
    kit::test::reset();
    rt::set_screen_size({0, 0});
  }
  // The state record as a fresh start of the program leaves it: every
  // variable reset (the record outlives a test), then the start-up steps.
  void start_state() {
    kolva_test::reset_state();
    rt::set_screen_size({1920, 1080});
    sv::version = "2.31.03 ";
    sv::ope_system = 2;
    sv::kolva_direc = tree.path().string();
    sv::bre_direc = (tree.path() / "work" / "TRASKEL").string();
    fs::create_directories(sv::bre_direc);
    sv::i_nx = 1920;
    sv::i_ny = 1079;
    guibox::intipara();
    guibox::set_fonts(true);
    guibox::set_palette(240.0);
    // Past the first pass of File > Open (the start-up steps leave 1): the
    // state the window tests are written for.
    sv::i_select_other_folder6 = 0;
  }
  // Runs body inside the event loop of the main form, as a user's actions
  // run in the program (dialogs are then nested loops, as there).
  template <class F>
  void in_window(F body) {
    bool ran = false;
    kit::test::on_loop(kit::test::label(sv::imain_brenok), [&](int) {
      ran = true;
      body();
    });
    kit::wgfin();
    EXPECT_TRUE(ran);
  }
  // Lines of the message log file.
  std::vector<std::string> log_lines() const {
    return kolva_test::split_lines(tree.read(std::string(rt::trim(sv::c_logfile3))));
  }
  kolva_test::TempTree tree;
};

}  // namespace brenok_test
