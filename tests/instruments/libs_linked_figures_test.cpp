// The LIBS kit's figures are put in place by the writer's rules: a result
// sub-folder that is a link leading out of the result folder gets none of
// them, neither the image nor a temporary, and the refusal names the folder
// with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "instruments/kavros_kit.h"
#include "libs_fixture.h"
#include "plots/plot_test_support.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> entries(const fs::path& dir) {
  std::vector<std::string> v;
  for (const auto& e : fs::recursive_directory_iterator(dir)) v.push_back(e.path().filename().string());
  return v;
}

TEST(LibsKitFigures, NoneGoesThroughALinkedResultSubFolder) {
  for (const char* sub : {"Spectrum", "RawShots"}) {
    SCOPED_TRACE(sub);
    libs_test::LibsTree tree;
    plot_test::PythonWithNumpy python(tree.path() / "pybin");
    if (!python.ok()) GTEST_SKIP() << "no python with numpy";
    tree.copy_example();
    const fs::path r = tree.root / example_data::kLibsFolder / "RESULTS_AritAve_example";
    const fs::path outside = tree.path() / "outside";
    fs::create_directories(outside);
    fs::create_directories(r);
    fs::create_directory_symlink(outside, r / sub);
    kolva_test::feed_stdin("1 1\ngo\n");
    kolva_test::CaptureStdout out;
    kavros::libs_kit(0);
    const std::string said = out.finish();
    EXPECT_EQ(entries(outside), std::vector<std::string>{}) << said;
    EXPECT_NE(said.find("the result folder is not used: "), std::string::npos) << said;
    EXPECT_NE(said.find("through the symbolic link " + (r / sub).string()), std::string::npos) << said;
  }
}

}  // namespace
