// The ultrasonic main window as kolva_brenok registers it with the window
// shell: its menus in order, each entry with its callback, driven headless.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/test_tree.h"
#include "core/clock.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "kit/kit_test_control.h"
#include "shell/guibox_intipara.h"
#include "shell/guibox_windows.h"
#include "ultrasonic/brenok_menus.h"

namespace {

namespace sv = state_variables;
namespace fs = std::filesystem;

// Registration and the kit's state live outside the fixture object, so what SetUp puts in place
// must be undone in TearDown or it would carry over into the next test.
class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::use_headless(true);
    kit::test::reset();
    rt::set_screen_size({1366, 768});
    // This path is relative while option.txt names tree.path() / "w": both mean one folder only
    // while the tree is the current directory.
    fs::create_directories("w");
    tree.write("option.txt", ">> Work directory: \r\n" + (tree.path() / "w").string() + "\r\n>> P\r\n2\r\n");
    // The trailing space belongs to the value; the title checked in the test has a single space
    // before its dash.
    sv::version = "2.31.03 ";
    sv::ope_system = 2;
    guibox::release_placeholders();  // as at program start: no placeholder arrays, io_reset 0
    guibox::register_brenok(brenok::window_parts());
  }
  void TearDown() override {
    // An empty set of parts replaces the registered ones.
    guibox::register_brenok({});
    kit::test::reset();
    rt::set_screen_size({0, 0});
  }
  static std::vector<std::string> labels_of(const std::vector<int>& ids) {
    std::vector<std::string> r;
    for (int id : ids) r.push_back(kit::test::label(id));
    return r;
  }
  static std::vector<std::string> entries(int form, int menu) {
    std::vector<std::string> r;
    // Only entries whose direct parent is the menu count, kept in widget order, so comparing the
    // result checks order as well as text.
    for (int id : kit::test::widgets(form))
      if (kit::test::kind(id) == "ENTRY" && kit::test::parent(id) == menu) r.push_back(kit::test::label(id));
    return r;
  }
  kolva_test::TempTree tree;
};

TEST_F(MainWindow, RegisteredFormMenusAndCallbacks) {
  int seen_form = 0;
  // The callback has to be set before switchmodule2 is called; it captures seen_form by reference.
  kit::test::on_loop("", [&](int form) {
    seen_form = form;
    EXPECT_EQ(kit::test::label(form), "KOLVA 2.31.03 - Analysis of laser ultrasonic data");
    std::vector<int> menus;
    for (int id : kit::test::widgets(form))
      if (kit::test::kind(id) == "MENU") menus.push_back(id);
    EXPECT_EQ(labels_of(menus), (std::vector<std::string>{"File", "Process", "Save"}));
    EXPECT_EQ(entries(form, sv::i_pop10), (std::vector<std::string>{"Open"}));
    EXPECT_EQ(entries(form, sv::i_pop11),
              (std::vector<std::string>{"Setting", "Normalize", "De-Normalize", "Rectify", "De-Rectify",
                                        "Fraction Transformed", "Recrystallized Fraction"}));
    EXPECT_EQ(entries(form, sv::i_pop12),
              (std::vector<std::string>{"Single Scan Results", "Raw Waveform", "Filtered Waveform",
                                        "Raw Waveform Spectrum", "Time b-scan", "Frequency b-scan",
                                        "Attenuation spectrum"}));
    // Fifteen ids, as many as the 1 + 7 + 7 entries listed above.
    for (int id : {sv::i_jop10, sv::i_batch1, sv::i_jop11, sv::i_jop50, sv::i_jop51, sv::i_jop52, sv::i_jop12,
                   sv::i_jop13, sv::i_jop40, sv::i_jop16, sv::i_jop19, sv::i_jop17, sv::i_jop17_1,
                   sv::i_jop17_2, sv::i_jop21})
      EXPECT_TRUE(kit::test::has_callback(id)) << kit::test::label(id);
    // Emptied first so that the count of 1 below comes from this press alone.
    kit::test::clear_dialogs();
    EXPECT_TRUE(kit::test::press(sv::i_jop21));  // a menu function not offered yet
    // Stops the lambda before dialogs()[0] is read from an empty list; the test body itself still
    // goes on.
    ASSERT_EQ(kit::test::dialogs().size(), 1u);
    EXPECT_EQ(kit::test::dialogs()[0].title, "Message");
    EXPECT_EQ(kit::test::kind(sv::ilogo), "DRAW");
  });
  guibox::switchmodule2(0);
  // If the callback never ran, its checks would be skipped silently; seen_form still being 0
  // reveals that.
  EXPECT_NE(seen_form, 0);
}

}  // namespace
