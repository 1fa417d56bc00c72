// The two main forms with the menus and bodies registered with the shell, and
// the launcher, driven headless.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/test_tree.h"
#include "core/clock.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "kit/kit_test_control.h"
#include "shell/guibox_intipara.h"
#include "shell/guibox_windows.h"

namespace {

namespace sv = state_variables;
namespace fs = std::filesystem;

// Gives each test a small screen and an option file naming an existing work directory, so opening
// a window finds its configuration without having to ask for it.
class Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::use_headless(true);
    kit::test::reset();
    rt::set_screen_size({1366, 768});
    // The relative name and the full path written to the option file mean the same folder, since
    // the tests run with the tree as current directory. It must exist before a window opens,
    // because a missing work directory brings up dialogs.
    fs::create_directories("w");
    tree.write("option.txt", ">> Work directory: \r\n" + (tree.path() / "w").string() + "\r\n>> P\r\n2\r\n");
    sv::version = "2.31.03 ";
    sv::ope_system = 2;
    guibox::release_placeholders();  // as at program start: no placeholder arrays, io_reset 0
  }
  // The screen size is shared by the whole process, so it is set back for tests that follow.
  void TearDown() override { rt::set_screen_size({0, 0}); }
  kolva_test::TempTree tree;
};

// What a window program registers, made by the test: one menu with one entry
// whose callback counts its presses, and a body that makes one labelled button
// on the form the shell has just made.
int presses = 0;
int bodies_built = 0;
// Both windows write their identifiers into these same variables, so they describe the window
// built last.
int stub_menu = 0, stub_entry = 0, stub_button = 0;
void count_press(int) { ++presses; }
// A row holds the parent, the label, the place for the new identifier and the callback. The parent
// is given as an address because its identifier does not exist until the shell has made the menu.
const guibox::MenuItem kStubMenus[] = {
    {nullptr, "Stub", &stub_menu, nullptr},
    {&stub_menu, "Press", &stub_entry, count_press},
};
void stub_brenok_body() {
  // The body takes its parent form from the shared state, so the shell must store the new form
  // there before it calls the body.
  ++bodies_built;
  stub_button = kit::wgpbut(sv::imain_brenok, "brenok body");
}
void stub_daskor_body() {
  ++bodies_built;
  stub_button = kit::wgpbut(sv::imain_daskor, "daskor body");
}

// Registrations and counters outlive a test. SetUp therefore zeroes the counters and registers
// both windows, and TearDown registers empty contents again before the base class finishes.
class RegisteredWindows : public Windows {
 protected:
  void SetUp() override {
    Windows::SetUp();
    presses = bodies_built = 0;
    guibox::register_brenok({kStubMenus, stub_brenok_body});
    guibox::register_daskor({kStubMenus, stub_daskor_body});
  }
  void TearDown() override {
    guibox::register_brenok({});
    guibox::register_daskor({});
    Windows::TearDown();
  }
};

// The form, its menus from the registered table and the registered body.
void expect_stub_parts(int form, const std::string& body_label) {
  std::vector<int> menus;
  for (int id : kit::test::widgets(form))
    if (kit::test::kind(id) == "MENU") menus.push_back(id);
  // A failed ASSERT leaves this helper but not the test that called it; it keeps the index below
  // within bounds.
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0], stub_menu);
  EXPECT_EQ(kit::test::label(stub_menu), "Stub");
  EXPECT_EQ(kit::test::parent(stub_entry), stub_menu);
  EXPECT_EQ(kit::test::label(stub_entry), "Press");
  EXPECT_TRUE(kit::test::press(stub_entry));
  // Both counters are compared with 1, so the helper can be used once per test, after a single
  // window has been built.
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(bodies_built, 1);
  EXPECT_EQ(kit::test::parent(stub_button), form);
  EXPECT_EQ(kit::test::label(stub_button), body_label);
}

TEST_F(RegisteredWindows, BrenokFormTitleSizeAndRegisteredParts) {
  // Stays 0 if the loop callback never runs. Without the check after the call, the expectations
  // inside the callback would be skipped unnoticed.
  int seen_form = 0;
  kit::test::on_loop("", [&](int form) {
    seen_form = form;
    EXPECT_EQ(form, sv::imain_brenok);
    EXPECT_EQ(kit::test::label(form), "KOLVA 2.31.03 - Analysis of laser ultrasonic data");
    // The 1366 x 768 screen is smaller than the 1920 x 1079 area the
    // window is laid out on: the area is the screen's (1365 x 767), so the
    // form (70 % by 75.5 % of it at 1 %, 50) ends on the screen.
    auto g = kit::test::geometry(form);
    // Fractions are dropped: 1 % of 1365 is 13.65 and gives 13, 70 % is 955.5 and gives 955, and
    // 75.5 % of 767 is 579.085 and gives 579.
    EXPECT_EQ(g.x, 13);
    EXPECT_EQ(g.y, 50);
    EXPECT_EQ(g.width, 955);
    EXPECT_EQ(g.height, 579);
    EXPECT_TRUE(kit::test::form_menu(form).empty());
    expect_stub_parts(form, "brenok body");
  });
  // Returns after the form's loop has ended, which is why the form is expected to be closed below.
  guibox::switchmodule2(0);
  EXPECT_NE(seen_form, 0);
  EXPECT_EQ(sv::i_nx, 1365);
  EXPECT_EQ(sv::i_ny, 767);
  EXPECT_NEAR(sv::rr1, 240.0 / 255.0, 1e-15);
  EXPECT_EQ(sv::charfont2, "-bitstream-bitstream charter-bold-r-normal--17-0-0-0-p-0-adobe-standard");
  EXPECT_TRUE(fs::is_directory("w/TRASKEL"));
  EXPECT_FALSE(kit::test::is_open(seen_form));
  // Uses the 1365-pixel width still held in the state: 8 % of it is 109.2. It has to come before
  // the loop below, which changes that width.
  EXPECT_EQ(guibox::logo_file(sv::ixlen(8), true), "./lib/logo2_100.png");  // 109 pixels
  // A screen of the area's size or larger keeps the area.
  for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{2560, 1440}}) {
    rt::set_screen_size({w, h});
    // The sizes expected now are 70 % of 1920, which is 1344, and 75.5 % of 1079, which is 814.6
    // and gives 814. The stub parts are not checked again, since the body counter has passed 1.
    kit::test::on_loop("", [](int form) {
      EXPECT_EQ(kit::test::geometry(form).width, 1344);
      EXPECT_EQ(kit::test::geometry(form).height, 814);
    });
    guibox::switchmodule2(0);
    EXPECT_EQ(sv::i_nx, 1920) << w;
    EXPECT_EQ(sv::i_ny, 1079) << w;
    EXPECT_EQ(sv::charfont2, "-bitstream-bitstream charter-bold-r-normal--25-0-0-0-p-0-adobe-standard");
  }
}

TEST_F(RegisteredWindows, DaskorFormOnSmallScreen) {
  int seen_form = 0;
  kit::test::on_loop("", [&](int form) {
    seen_form = form;
    EXPECT_EQ(form, sv::imain_daskor);
    EXPECT_EQ(kit::test::label(form), "KOLVA 2.31.03 - Post processing of numerical data");
    auto g = kit::test::geometry(form);
    EXPECT_EQ(g.width, 1365);
    EXPECT_EQ(g.height, 728);  // 95 % of 767
    // This form carries its own OK and Quit entries beside the registered menus, whereas the other
    // main form has none.
    EXPECT_EQ(kit::test::form_menu(form), (std::vector<std::string>{"OK", "Quit"}));
    expect_stub_parts(form, "daskor body");
  });
  guibox::switchmodule1(0);
  EXPECT_NE(seen_form, 0);
  EXPECT_EQ(sv::charfont1, "-bitstream-bitstream charter-bold-r-normal--12-0-0-0-p-0-adobe-standard");
  EXPECT_NEAR(sv::rr1, 250.0 / 255.0, 1e-15);
  EXPECT_EQ(guibox::logo_file(sv::iylen(13.889), false), "./lib/logo3_150.png");
}

TEST_F(Windows, AWindowNobodyRegisteredOpensEmpty) {
  // An empty registration has neither menus nor a body; the form must still open with its usual
  // title and hold no widgets.
  guibox::register_brenok({});
  guibox::register_daskor({});
  std::vector<std::string> titles;
  kit::test::on_loop("", [&](int form) {
    titles.push_back(kit::test::label(form));
    EXPECT_TRUE(kit::test::widgets(form).empty()) << kit::test::label(form);
  });
  guibox::switchmodule2(0);
  kit::test::on_loop("", [&](int form) {
    titles.push_back(kit::test::label(form));
    EXPECT_TRUE(kit::test::widgets(form).empty()) << kit::test::label(form);
  });
  guibox::switchmodule1(0);
  // Two titles in this order also prove that both loop callbacks ran.
  EXPECT_EQ(titles, (std::vector<std::string>{"KOLVA 2.31.03 - Analysis of laser ultrasonic data",
                                              "KOLVA 2.31.03 - Post processing of numerical data"}));
}

TEST_F(RegisteredWindows, LauncherButtonsOpenBothApplications) {
  std::vector<std::string> titles;
  kit::test::on_loop("- K O L V A -", [&](int form) {
    EXPECT_EQ(kit::test::geometry(form).width, 360);
    EXPECT_EQ(kit::test::label(sv::ip_desc1), "- K O L V A -");
    // Has to be set before the press, because the press opens the window and runs its loop before
    // it returns. The launcher's own loop is still active around it.
    kit::test::on_loop("", [&](int f) { titles.push_back(kit::test::label(f)); });
    EXPECT_TRUE(kit::test::press(sv::i_mod1));
    kit::test::on_loop("", [&](int f) { titles.push_back(kit::test::label(f)); });
    EXPECT_TRUE(kit::test::press(sv::i_mod3));
    // Closing the two windows must leave the launcher open.
    EXPECT_TRUE(kit::test::is_open(form));
  });
  guibox::switchmodule(0);
  // Guards the indexing below and shows that each button opened exactly one window.
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[0], "KOLVA 2.31.03 - Analysis of laser ultrasonic data");
  EXPECT_EQ(titles[1], "KOLVA 2.31.03 - Post processing of numerical data");
  EXPECT_EQ(sv::plot_font, "-Adobe-Helvetica-Medium-R-Normal-");
}

}  // namespace
