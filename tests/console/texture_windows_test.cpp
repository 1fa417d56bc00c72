// The TEXTURE menu on a display (xvfb-run): the walk through its figures
// opens the pole-figure, unit-cell and ODF windows and writes the ODF image;
// the hexagonal cell script draws with nothing on gnuplot's error stream.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/eventually.h"
#include "common/test_tree.h"
#include "common/x11_window.h"
#include "console/calcbox_texture.h"
#include "core/format.h"
#include "plots/figs_test_support.h"
#include "console_test_support.h"

namespace {

using console_test::euler_fixture;
using console_test::texture;

namespace fs = std::filesystem;

TEST(TextureWindows, FiguresOfTheWalkOpen) {
  KOLVA_NEED_DISPLAY();
  kolva_test::TempTree tree;
  figs_test::PersistentWindows windows(tree.path());
  tree.write("user/Vel_sing/small.txt", euler_fixture());
  const std::string out = texture(
      "1\n35.3 45 0\n"
      "7\n0 45 0\n"
      "11\n1\n1\n0 45 0\n1 0 0\n"
      "12\nsmall.txt\n1\n1\n");
  EXPECT_EQ(out.find(">> Error : Gnuplot has encountered a problem"), std::string::npos) << out;
  for (const char* title : {"Poles Figures", "Representation", "Poles Figure { 1 0 0}"})
    EXPECT_NE(kolva_test::wait_for_window(title, 20), 0u) << title;
  // The window draws its figure a moment after it is there.
  EXPECT_TRUE(kolva_test::eventually(
      [&] { return kolva_test::screenshot_colours(tree.path() / "screen.png") > 2; }, 20));
  EXPECT_EQ(figs_test::image("user/Vel_sing/Intensity_small.txt.jpeg"), "JPEG 1200x600");
}

TEST(TextureWindows, HexagonalCellScriptRunsClean) {
  KOLVA_NEED_DISPLAY();
  kolva_test::TempTree tree;
  figs_test::PersistentWindows windows(tree.path());
  (void)texture("8\n0 0 0 1 2 -1 -1 0\n");
  ASSERT_TRUE(fs::exists("user/cube_rep/gnuhcp.sh"));
  const figs_test::Run r = figs_test::run_gnuplot("./user/cube_rep/gnuhcp.sh");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, "");
}

}  // namespace
