// The two main forms, their menus and the launcher, driven headless.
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

class Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::use_headless(true);
    kit::test::reset();
    rt::set_screen_size({1366, 768});
    fs::create_directories("w");
    tree.write("option.txt", ">> Work directory: \r\n" + (tree.path() / "w").string() + "\r\n>> P\r\n2\r\n");
    sv::version = "2.31.03 ";
    sv::ope_system = 2;
    guibox::release_placeholders();  // as at program start: no placeholder arrays, io_reset 0
  }
  void TearDown() override { rt::set_screen_size({0, 0}); }
  static std::vector<std::string> labels_of(const std::vector<int>& ids) {
    std::vector<std::string> r;
    for (int id : ids) r.push_back(kit::test::label(id));
    return r;
  }
  static std::vector<std::string> entries(int form, int menu) {
    std::vector<std::string> r;
    for (int id : kit::test::widgets(form))
      if (kit::test::kind(id) == "ENTRY" && kit::test::parent(id) == menu) r.push_back(kit::test::label(id));
    return r;
  }
  kolva_test::TempTree tree;
};

TEST_F(Windows, BrenokFormTitleSizeMenusAndCallbacks) {
  int seen_form = 0;
  kit::test::on_loop("", [&](int form) {
    seen_form = form;
    EXPECT_EQ(kit::test::label(form), "KOLVA 2.31.03 - Analysis of laser ultrasonic data");
    auto g = kit::test::geometry(form);
    EXPECT_EQ(g.x, 19);
    EXPECT_EQ(g.y, 50);
    EXPECT_EQ(g.width, 1344);
    EXPECT_EQ(g.height, 814);
    EXPECT_TRUE(kit::test::form_menu(form).empty());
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
    for (int id : {sv::i_jop10, sv::i_batch1, sv::i_jop11, sv::i_jop50, sv::i_jop51, sv::i_jop52, sv::i_jop12,
                   sv::i_jop13, sv::i_jop40, sv::i_jop16, sv::i_jop19, sv::i_jop17, sv::i_jop17_1,
                   sv::i_jop17_2, sv::i_jop21})
      EXPECT_TRUE(kit::test::has_callback(id)) << kit::test::label(id);
    kit::test::clear_dialogs();
    EXPECT_TRUE(kit::test::press(sv::i_jop21));  // a menu function not offered yet
    ASSERT_EQ(kit::test::dialogs().size(), 1u);
    EXPECT_EQ(kit::test::dialogs()[0].title, "Message");
    EXPECT_EQ(kit::test::kind(sv::ilogo), "DRAW");
  });
  guibox::switchmodule2(0);
  EXPECT_NE(seen_form, 0);
  EXPECT_EQ(sv::i_nx, 1920);
  EXPECT_EQ(sv::i_ny, 1079);
  EXPECT_NEAR(sv::rr1, 240.0 / 255.0, 1e-15);
  EXPECT_EQ(sv::charfont2, "-bitstream-bitstream charter-bold-r-normal--25-0-0-0-p-0-adobe-standard");
  EXPECT_TRUE(fs::is_directory("w/TRASKEL"));
  EXPECT_FALSE(kit::test::is_open(seen_form));
  EXPECT_EQ(guibox::logo_file(sv::ixlen(8), true), "./lib/logo2_150.png");
}

TEST_F(Windows, DaskorFormOnSmallScreen) {
  kit::test::on_loop("", [&](int form) {
    EXPECT_EQ(kit::test::label(form), "KOLVA 2.31.03 - Post processing of numerical data");
    auto g = kit::test::geometry(form);
    EXPECT_EQ(g.width, 1365);
    EXPECT_EQ(g.height, 728);  // 95 % of 767
    EXPECT_EQ(kit::test::form_menu(form), (std::vector<std::string>{"OK", "Quit"}));
    EXPECT_EQ(entries(form, sv::i_maskf), (std::vector<std::string>{"Mask / Show Files"}));
    EXPECT_EQ(entries(form, sv::i_pop), (std::vector<std::string>{"Open documentation"}));
    kit::test::clear_dialogs();
    EXPECT_TRUE(kit::test::press(sv::i_html));
    ASSERT_EQ(kit::test::dialogs().size(), 1u);
    const std::string t = kit::test::dialogs()[0].text;
    SCOPED_TRACE(t);
    EXPECT_EQ(t.rfind(" Documentation is available in the | installation directory "
                      "C:\\KOLVA\\KOLVA_documenation.pdf |It is also regularly updated on line at",
                      0),
              0u);
  });
  guibox::switchmodule1(0);
  EXPECT_EQ(sv::charfont1, "-bitstream-bitstream charter-bold-r-normal--12-0-0-0-p-0-adobe-standard");
  EXPECT_NEAR(sv::rr1, 250.0 / 255.0, 1e-15);
  EXPECT_EQ(guibox::logo_file(sv::iylen(13.889), false), "./lib/logo3_150.png");
}

TEST_F(Windows, LauncherButtonsOpenBothApplications) {
  std::vector<std::string> titles;
  kit::test::on_loop("- K O L V A -", [&](int form) {
    EXPECT_EQ(kit::test::geometry(form).width, 360);
    EXPECT_EQ(kit::test::label(sv::ip_desc1), "- K O L V A -");
    kit::test::on_loop("", [&](int f) { titles.push_back(kit::test::label(f)); });
    EXPECT_TRUE(kit::test::press(sv::i_mod1));
    kit::test::on_loop("", [&](int f) { titles.push_back(kit::test::label(f)); });
    EXPECT_TRUE(kit::test::press(sv::i_mod3));
    EXPECT_TRUE(kit::test::is_open(form));
  });
  guibox::switchmodule(0);
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[0], "KOLVA 2.31.03 - Analysis of laser ultrasonic data");
  EXPECT_EQ(titles[1], "KOLVA 2.31.03 - Post processing of numerical data");
  EXPECT_EQ(sv::plot_font, "-Adobe-Helvetica-Medium-R-Normal-");
}

}  // namespace
