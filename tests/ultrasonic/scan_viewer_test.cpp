// The "Multiple scan results" window: its form, and SHOW GRAPH drawing the
// grain-size figure and its confidence figure of the last complete-scan file
// side by side (a missing image leaves its area empty).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "brenok_fixture.h"
#include "ultrasonic/dialogs/brenok_scan_viewer.h"

namespace {

namespace sv = state_variables;
namespace fs = std::filesystem;
using brenok_test::BrenokTest;

// Picture of one png drawn alone into a 700 x 700 draw area.
int reference_area(const std::string& png) {
  const int form = kit::wgini("FORM");
  kit::swgwin(0, 0, 700, 700);
  const int area = kit::wgdraw(form);
  kit::setxid(area, "WIDGET");
  kit::disini();
  kit::erase();
  kit::filbox(0, 0, 1, 1);
  kit::incfil(png);
  kit::disfin();
  return area;
}

bool same_picture(int a, int b) {
  if (kit::test::image_width(a) != kit::test::image_width(b) ||
      kit::test::image_height(a) != kit::test::image_height(b))
    return false;
  for (int y = 0; y < kit::test::image_height(a); y += 7)
    for (int x = 0; x < kit::test::image_width(a); x += 7) {
      const auto p = kit::test::pixel(a, x, y), q = kit::test::pixel(b, x, y);
      if (p.r != q.r || p.g != q.g || p.b != q.b) return false;
    }
  return true;
}

TEST_F(BrenokTest, ScanViewerShowsBothGrainSizeFigures) {
  const fs::path run = tree.path() / "D" / "run3";
  fs::create_directories(run);
  fs::copy_file(tree.path() / "lib/FractTransDilato.png", run / "alloyGS.png");
  fs::copy_file(tree.path() / "lib/GrainSize_coblat.png", run / "alloyGS_CONF.png");
  sv::outputfname_deep = (run / "alloyGS.txt").string();
  const int left_ref = reference_area((run / "alloyGS.png").string());
  const int right_ref = reference_area((run / "alloyGS_CONF.png").string());
  const int blank_ref = reference_area((run / "missing.png").string());
  ASSERT_FALSE(same_picture(left_ref, right_ref));
  ASSERT_FALSE(same_picture(left_ref, blank_ref));

  bool ran = false;
  kit::test::on_loop("Multiple scan results", [&](int form) {
    ran = true;
    const auto g = kit::test::geometry(form);
    EXPECT_EQ(g.x, sv::ixlen(10));
    EXPECT_EQ(g.y, sv::iylen(10));
    EXPECT_EQ(g.width, 1450);
    EXPECT_EQ(g.height, 880);
    EXPECT_EQ(kit::test::kind(sv::id_i_result_scan), "OK");
    EXPECT_EQ(kit::test::label(sv::id_i_result_show), "SHOW GRAPH");
    EXPECT_EQ(kit::test::geometry(sv::id_i_result_show).x, 135);
    EXPECT_EQ(kit::test::geometry(sv::i_image_result2).x, 705);
    EXPECT_EQ(kit::test::geometry(sv::i_image_result2).width, 700);
    // Linux: nothing until SHOW GRAPH.
    EXPECT_EQ(kit::test::redraw_count(sv::i_image_result), 0);
    EXPECT_TRUE(kit::test::press(sv::id_i_result_show));
    EXPECT_EQ(sv::c_outputfname_deep, (run / "alloyGS.png").string());
    EXPECT_EQ(sv::c_outputfname_deep2, (run / "alloyGS_CONF.png").string());
    EXPECT_TRUE(same_picture(sv::i_image_result, left_ref));
    EXPECT_TRUE(same_picture(sv::i_image_result2, right_ref));
    // The confidence figure gone: its area is cleared, the other redrawn.
    fs::remove(run / "alloyGS_CONF.png");
    EXPECT_TRUE(kit::test::press(sv::id_i_result_show));
    EXPECT_TRUE(same_picture(sv::i_image_result, left_ref));
    EXPECT_TRUE(same_picture(sv::i_image_result2, blank_ref));
  });
  brenok::show_result_scan(0);
  EXPECT_TRUE(ran);

  // On Windows the figures are there when the window opens.
  sv::ope_system = 1;
  kit::test::on_loop("Multiple scan results",
                     [&](int) { EXPECT_TRUE(same_picture(sv::i_image_result, left_ref)); });
  brenok::show_result_scan(0);
}

}  // namespace
