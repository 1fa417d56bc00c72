// The multi-file main window as kolva_daskor registers it with the window
// shell: its menus and the documentation message, driven headless.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/test_tree.h"
#include "core/clock.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "kit/kit_test_control.h"
#include "multifile/daskor_menus.h"
#include "shell/guibox_intipara.h"
#include "shell/guibox_windows.h"

namespace {

namespace sv = state_variables;
namespace fs = std::filesystem;

// Screen size, registered window parts and kit state outlive a test, so TearDown puts back an
// empty registration, a reset kit and a 0 x 0 screen for whatever runs next in the process.
class DaskorWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::use_headless(true);
    kit::test::reset();
    rt::set_screen_size({1366, 768});
    fs::create_directories("w");
    // Each value stands on the line after its ">>" label, and the lines end in CR LF.
    tree.write("option.txt", ">> Work directory: \r\n" + (tree.path() / "w").string() + "\r\n>> P\r\n2\r\n");
    sv::version = "2.31.03 ";
    sv::ope_system = 2;
    guibox::release_placeholders();  // as at program start: no placeholder arrays, io_reset 0
    guibox::register_daskor(daskor::window_parts());
  }
  void TearDown() override {
    guibox::register_daskor({});
    kit::test::reset();
    rt::set_screen_size({0, 0});
  }
  // Only direct children of `menu` count, in the order the kit lists the form's widgets, so the
  // comparisons below also fail on an extra or reordered entry.
  static std::vector<std::string> entries(int form, int menu) {
    std::vector<std::string> r;
    for (int id : kit::test::widgets(form))
      if (kit::test::kind(id) == "ENTRY" && kit::test::parent(id) == menu) r.push_back(kit::test::label(id));
    return r;
  }
  kolva_test::TempTree tree;
};

TEST_F(DaskorWindow, RegisteredFormOnSmallScreen) {
  // The script is queued first because it runs inside the event loop that switchmodule1 enters
  // below; its reference captures are still alive then.
  kit::test::on_loop("", [&](int form) {
    EXPECT_EQ(kit::test::label(form), "KOLVA 2.31.03 - Post processing of numerical data");
    EXPECT_EQ(entries(form, sv::i_maskf), (std::vector<std::string>{"Mask / Show Files"}));
    EXPECT_EQ(entries(form, sv::i_pop), (std::vector<std::string>{"Open documentation"}));
    // Dialogs raised while opening are dropped, so the count of one belongs to the press alone.
    kit::test::clear_dialogs();
    EXPECT_TRUE(kit::test::press(sv::i_html));
    ASSERT_EQ(kit::test::dialogs().size(), 1u);
    const std::string t = kit::test::dialogs()[0].text;
    SCOPED_TRACE(t);
    // rfind from position 0 tests a prefix: whatever follows "on line at" is left unchecked.
    EXPECT_EQ(t.rfind(" Documentation is available in the | installation directory "
                      "C:\\KOLVA\\KOLVA_documenation.pdf |It is also regularly updated on line at",
                      0),
              0u);
  });
  guibox::switchmodule1(0);
}

}  // namespace
