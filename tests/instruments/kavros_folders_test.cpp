// The choice of LIBS sample folders and the result tree of a folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/held_elsewhere.h"
#include "common/test_tree.h"
#include "instruments/kavros_folders.h"
#include "libs_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace sv = state_variables;
using kavros::Selection;

// Each case scripts a whole dialogue on stdin in one go. A refused line is used up and the next
// one read, so "3 1" then "1 3" must end with lnum1 = 1 and lnum2 = 3.
TEST(LibsFolders, RangeAnswers) {
  const struct {
    const char* answer;
    int lnum1, lnum2;
  } cases[] = {
      {"2 2\n", 2, 2},          // one folder: its number twice
      {"3 1\n1 3\n", 1, 3},     // first above second: asked again
      {"0 1\n2,3\n", 2, 3},     // 0 refused; a comma separates
      {"1 4\n3.\n1 1\n", 1, 1}, // beyond the list, and "3." is no integer
      {"2\n3\n", 2, 3},         // one number waits for the next line
  };
  for (const auto& c : cases) {
    libs_test::LibsTree tree;
    // Made out of name order, with Bath_C first, so that the index checks below prove the list is
    // sorted.
    for (const char* f : {"Bath_C", "Bath_A", "Bath_B"}) fs::create_directories(tree.root / f);
    tree.write("LIBS/notes.txt", "not a folder");
    kolva_test::feed_stdin(c.answer);
    kolva_test::CaptureStdout out;
    ASSERT_EQ(kavros::libs_folder_selection(), Selection::Chosen) << c.answer;
    const std::string said = out.finish();
    EXPECT_EQ(sv::lnum1, c.lnum1) << c.answer;
    EXPECT_EQ(sv::lnum2, c.lnum2) << c.answer;
    // Three folders and not four: notes.txt lies beside them in the root and must not be counted.
    ASSERT_EQ(sv::n_folder_libs, 3);
    EXPECT_EQ(sv::folder_libs(1), "Bath_A");  // by name, not by date
    EXPECT_EQ(sv::folder_libs(3), "Bath_C");
    // The final "/" matters because later paths are formed by plain concatenation to foldername.
    EXPECT_EQ(sv::foldername, tree.root.string() + "/");
    EXPECT_NE(said.find("    LIST OF LIBS FILES FOUND IN DIRECTORY"), std::string::npos);
    EXPECT_NE(said.find(">> Selection folders (From folder X to folder Y:"), std::string::npos);
    // The number is padded to three columns in bold, the name is in bold cyan.
    EXPECT_NE(said.find("\x1b[1m  2\x1b[0m -> \x1b[1;36mBath_B\x1b[0m"), std::string::npos) << said;
  }
}

TEST(LibsFolders, NoRangeIsAStatusAndKeepsTheOldRange) {
  // Marker values that no block below could select, as at most one folder exists. They are checked
  // once at the end, after all three failures have had their chance to overwrite them.
  sv::lnum1 = 5, sv::lnum2 = 6;
  {
    libs_test::LibsTree tree;
    fs::create_directories(tree.root / "Bath_A");
    // A folder exists, so the question is reached and it is the empty input that ends the
    // selection.
    kolva_test::feed_stdin("");
    kolva_test::CaptureStdout out;
    EXPECT_EQ(kavros::libs_folder_selection(), Selection::EndOfInput);
  }
  {
    libs_test::LibsTree tree;
    tree.write("LIBS/only_a_file.txt", "x");
    // No answer is fed here: with nothing to choose from, the status has to be settled without a
    // question.
    kolva_test::CaptureStdout out;
    EXPECT_EQ(kavros::libs_folder_selection(), Selection::NoFolder);
    EXPECT_NE(out.finish().find(" No folder founds\"\n"), std::string::npos);
  }
  {
    libs_test::LibsTree tree;
    // The key is present but its value is empty, which counts as no root; the message must name
    // the key to fill in.
    tree.write("lib/kolva_settings.txt", "libs_calibration_root =\n");
    kolva_test::CaptureStdout out;
    EXPECT_EQ(kavros::libs_folder_selection(), Selection::NoRoot);
    EXPECT_NE(out.finish().find("libs_calibration_root"), std::string::npos);
  }
  EXPECT_EQ(sv::lnum1, 5);
  EXPECT_EQ(sv::lnum2, 6);
}

TEST(LibsFolders, BlanksRenamedWithoutAShellAndNothingReplaced) {
  libs_test::LibsTree tree;
  // A root given without its final "/".
  tree.write("lib/kolva_settings.txt", "libs_calibration_root = " + tree.root.string() + "\n");
  // A shell given this name would run the touch command and trip over the quote. Only the two
  // blanks may change, giving "a_b;$(touch_x)'".
  fs::create_directories(tree.root / "a b;$(touch x)'");
  fs::create_directories(tree.root / "c d");
  // This folder already has the name that "c d" would be renamed to.
  fs::create_directories(tree.root / "c_d");
  tree.write("LIBS/c_d/keep.txt", "kept");
  tree.write("LIBS/x y.txt", "file");
  kolva_test::feed_stdin("1 1\n");
  kolva_test::CaptureStdout out;
  ASSERT_EQ(kavros::libs_folder_selection(), Selection::Chosen);
  const std::string said = out.finish();
  EXPECT_TRUE(fs::is_directory(tree.root / "a_b;$(touch_x)'"));
  // Plain files in the root are renamed too, though they are never listed as folders.
  EXPECT_TRUE(fs::exists(tree.root / "x_y.txt"));
  // A file x here or in the tree's top folder would show that the name had been run as a command.
  EXPECT_FALSE(fs::exists(tree.root / "x"));
  EXPECT_FALSE(fs::exists(tree.path() / "x"));
  // "c d" beside "c_d": both stay, and the line names both.
  EXPECT_TRUE(fs::is_directory(tree.root / "c d"));
  EXPECT_EQ(tree.read("LIBS/c_d/keep.txt"), "kept");
  EXPECT_NE(said.find("?? \"c d\" is not renamed: \"c_d\" exists"), std::string::npos) << said;
  // The list holds the name after renaming; the old one would no longer lead to a folder.
  EXPECT_EQ(sv::folder_libs(1), "a_b;$(touch_x)'");
  EXPECT_EQ(sv::foldername, tree.root.string() + "/");
}

TEST(LibsFolders, ResultTreeAndNames) {
  libs_test::LibsTree tree;
  // The state is set by hand in this test, because libs_folder_selection would rename the blanks
  // that it needs.
  const fs::path root = tree.root / "my root";
  fs::create_directories(root / "Bath A");
  tree.write("LIBS/my root/Config/Calib_config.ini", "cfg");
  tree.write("LIBS/my root/Bath A/LIBSCalibrationSolide.ini", "ini");
  sv::foldername = root.string() + "/";
  // The array is global and may still hold the folders of an earlier test, so it is released
  // before being allocated again.
  sv::folder_libs.release();
  sv::folder_libs.allocate(1);
  sv::folder_libs(1) = "Bath A";
  sv::num = 1;
  sv::result_folder_name = "my label";
  // In the order of method_average, which counts from 1: method 3 takes prefixes[2] and gives
  // RESULTS_Max90_mylabel.
  const char* prefixes[] = {"AritAve", "Inter", "Max90", "Gaus", "Cloud", "All"};
  for (int method = 1; method <= 6; ++method) {
    sv::method_average = method;
    ASSERT_TRUE(kavros::create_result_directory().ok);
    // Blanks leave the result path only; the input names keep them.
    const std::string r = (tree.root.string() + "/myroot/BathA/RESULTS_") + prefixes[method - 1] + "_mylabel/";
    // With its blanks removed the path runs through myroot/BathA, a different branch from the
    // inputs' "my root/Bath A", so the call has to make the parent folders as well.
    EXPECT_EQ(sv::subfoldername, r);
    EXPECT_EQ(sv::foldername_result, r);
    for (const char* sub : {"RawShots", "Density", "Distribution/Al", "Distribution/Fe", "Spectrum"})
      EXPECT_TRUE(fs::is_directory(r + sub)) << sub;
    // The two copies come from different places: this one from Config under the root, the next
    // from the sample folder.
    EXPECT_TRUE(fs::exists(r + "Calib_config.ini"));
    EXPECT_TRUE(fs::exists(r + "LIBSCalibrationSolide.ini"));
    EXPECT_EQ(sv::ini_file, root.string() + "/Bath A/LIBSCalibrationSolide.ini");
    EXPECT_EQ(sv::raw_data_file, root.string() + "/Bath A/raw_libsCaliKit.dat");
    EXPECT_EQ(sv::csv_file_name, root.string() + "/Bath A/csv_file_name.dat");
    EXPECT_EQ(sv::file_pot_sample, root.string() + "/Bath A/potSample.txt");
    // The text is compared exactly: r already ends in "/", so the slash is doubled, which the file
    // system reads as one. The file name keeps the folder's blank.
    EXPECT_EQ(sv::resultname, r + "/Result_Bath A.txt");
    EXPECT_EQ(sv::siteaverage_name, r + "AveragingMethod.txt");
    EXPECT_EQ(sv::resulttemperatureplasma, r + "RawShots/QuantitySpectrum.txt");
    EXPECT_EQ(sv::instantavesite, r + "RawShots/InstantAverageSites.txt");
    EXPECT_EQ(sv::instantaveshots, r + "RawShots/InstantAverageShots.txt");
  }
  // A missing file to copy is named and the step goes on.
  fs::remove(root / "Config" / "Calib_config.ini");
  sv::method_average = 1;
  {
    kolva_test::CaptureStdout out;
    EXPECT_TRUE(kavros::create_result_directory().ok);
    EXPECT_NE(out.finish().find("?? " + (root / "Config" / "Calib_config.ini").string() + " is missing"),
              std::string::npos);
  }
  // One past the six methods: the status names the setting at fault.
  sv::method_average = 7;
  EXPECT_EQ(kavros::create_result_directory().field, "method_average");
}

// Two LIBS kit runs of one folder and method would write the same result
// tables: while another program writes the result folder it is refused,
// naming it, and nothing is written there.
TEST(LibsFolders, AResultFolderAnotherProgramWritesIsRefused) {
  libs_test::LibsTree tree;
  fs::create_directories(tree.root / "BathA");
  sv::foldername = tree.root.string() + "/";
  sv::folder_libs.release();
  sv::folder_libs.allocate(1);
  sv::folder_libs(1) = "BathA";
  sv::num = 1;
  sv::result_folder_name = "run";
  sv::method_average = 1;
  const std::string r = tree.root.string() + "/BathA/RESULTS_AritAve_run/";
  {
    // The lock is taken on a folder that does not exist yet, so holding it does not depend on the
    // result tree being there.
    kolva_test::HeldElsewhere other(r);
    // Without a lock really held by the other process, the refusal below would prove nothing.
    ASSERT_TRUE(other.held());
    const kavros::Status st = kavros::create_result_directory();
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.message(),
              "The folder " + r + " is in use by another running program (instruments_tests, pid " +
                  std::to_string(other.pid()) + "); nothing is written there until it has finished.");
    // The refusal comes before the first folder is made, not just before the first file.
    EXPECT_FALSE(fs::exists(r));
  }
  // Once that program is gone the run takes the folder.
  rt::FolderLock run;
  // The caller passes its own lock, so the folder stays held after the call returns, for as long
  // as the run needs it.
  EXPECT_TRUE(kavros::create_result_directory(&run).ok);
  EXPECT_TRUE(run.held());
  EXPECT_TRUE(fs::is_directory(r + "RawShots"));
}

}  // namespace
