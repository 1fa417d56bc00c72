// The console's figures that save an image and then open a window, run as a
// user runs them on a machine without a display: the window cannot open,
// and the image the run had finished before it is kept and named; one the
// run had not finished is not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "core/process.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNoWindow =
    ">> The figure window cannot open: there is no display (DISPLAY is not set)";

bool whole_png(const fs::path& p) {
  const auto bytes = rt::read_file(p);
  return bytes && bytes->starts_with("\x89PNG") &&
         bytes->ends_with(std::string_view("IEND\xAE\x42\x60\x82", 8));
}

TEST(FiguresWithoutDisplay, AnImageFinishedBeforeTheWindowIsKept) {
  if (!rt::on_path("gnuplot")) GTEST_SKIP() << "gnuplot not installed";
  struct Figure {
    const char* item;
    std::vector<std::string> answers;  // from the main menu on
    std::string image;
    bool made;
  };
  // STATISTICS 2 (mean grain size) on the shipped grain table: its figure
  // saves the four panels as a png, then shows them in a window. With a log
  // scale and a bin size of 10 the fit in the png's first panel finds no
  // data: gnuplot stops inside the png's multiplot, which is never finished.
  const std::string stats_png = "./user/Metallography/stats/Fig_grain_areas_example.txt.png";
  const std::vector<Figure> figures = {
      {"STATISTICS 2, linear bins", {"5", "2", "1", "2", "1", "0", "1", "10"}, stats_png, true},
      {"STATISTICS 2, log bins, fit fails in the png",
       {"5", "2", "1", "2", "1", "1", "1", "10"},
       stats_png,
       false},
  };
  const kolva_test::NoDisplay no_display;
  for (const Figure& f : figures) {
    SCOPED_TRACE(f.item);
    kolva_test::TempTree tree;
    fs::copy_file(fs::path(KOLVA_TREE_DIR) / "user/Metallography/grain_areas_example.txt",
                  tree.path() / "user/Metallography/grain_areas_example.txt");
    std::string input;
    for (const std::string& a : f.answers) input += a + "\n";
    input += "0\n0\n";
    EXPECT_EQ(kolva_test::run_console_program(tree, input, {"timeout", "-k", "5", "120"}), 0);
    const std::string out = tree.read("console_out.txt");
    const std::string said =
        std::string(kNoWindow) + (f.made ? "; the image is saved in " + f.image : "; no image was saved");
    EXPECT_NE(out.find(said), std::string::npos) << out;
    EXPECT_EQ(whole_png(tree.path() / f.image), f.made) << out;
    if (!f.made) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(tree.path() / f.image)));
    }
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(tree.path() / "user/Metallography/stats"))
      if (rt::is_temporary_name(e.path().filename().string())) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{});
  }
}

}  // namespace
