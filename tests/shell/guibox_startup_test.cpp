// Start-up configuration and the main windows, driven through the kit's
// headless back end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "common/state_reset.h"
#include "common/test_tree.h"
#include "core/clock.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "kit/kit_test_control.h"
#include "shell/guibox_config.h"
#include "shell/guibox_windows.h"

namespace {

namespace sv = state_variables;
namespace fs = std::filesystem;

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::use_headless(true);
    kit::test::reset();
    rt::set_screen_size({1920, 1200});
    kolva_test::reset_state();
  }
  void TearDown() override { rt::set_screen_size({0, 0}); }
  void configure() {
    int unused = 0;
    guibox::config_directory1(sv::kolva_direc, sv::bre_direc, sv::gnu_direc, sv::ope_system, unused, sv::i_nx,
                              sv::i_ny, sv::work_direc);
  }
  kolva_test::TempTree tree;
};

TEST_F(StartUp, FirstStartAsksCreatesAndRecordsLinux) {
  const std::string work = (tree.path() / "data dir-less").string();
  const std::string typed = (tree.path() / "work").string();
  kit::test::answer_text(typed);
  configure();
  EXPECT_TRUE(fs::is_directory(typed));
  EXPECT_EQ(tree.read("option.txt"),
            ">> Work directory: \r\n" + typed + "\r\n>> Platform Windows 1 and Linux 2\r\n2\r\n");
  EXPECT_EQ(sv::work_direc, typed);
  EXPECT_EQ(sv::bre_direc, typed + "/TRASKEL");
  EXPECT_EQ(sv::ope_system, 2);
  EXPECT_EQ(sv::gnu_direc, "gnuplot");
  EXPECT_EQ(sv::kolva_direc, fs::current_path().string());
  ASSERT_EQ(kit::test::dialogs().size(), 1u);
  EXPECT_EQ(kit::test::dialogs()[0].text, "Enter a directory");

  // Second start: the file is read, nothing is asked.
  kit::test::clear_dialogs();
  sv::work_direc.clear();
  configure();
  EXPECT_TRUE(kit::test::dialogs().empty());
  EXPECT_EQ(sv::work_direc, typed);
  EXPECT_FALSE(fs::exists("install-directory.txt"));
  (void)work;
}

// A first start in an installation with the example dataset says, before it
// asks, where the example is and which work directory File > Open reaches it
// from; with that answer the window's data folder is the example's.
TEST_F(StartUp, FirstStartNamesTheExampleBeforeItAsks) {
  fs::create_directories(tree.path() / "examples" / "TRASKEL" / "steel_plate");
  fs::create_directories(tree.path() / "examples" / "Dilatometry" / "Cooling");
  const std::string examples = (tree.path() / "examples").string();
  kit::test::answer_text(examples);
  configure();
  const auto d = kit::test::dialogs();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].kind, "MESSAGE");
  // Both windows' examples, each with the way its window reaches it.
  for (const std::string& said :
       {"the ultrasonic dataset in " + examples + "/TRASKEL",
        "the DASKOR tables in " + examples + "/Dilatometry/Cooling (project Dilatometry, dataset Cooling)",
        std::string("OPEN of the DASKOR window lists the projects of <work directory>"),
        "Enter " + examples + " as the work directory"})
    EXPECT_NE(d[0].text.find(said), std::string::npos) << said << "\n" << d[0].text;
  EXPECT_EQ(d[1].kind, "TEXT");
  EXPECT_EQ(sv::bre_direc, examples + "/TRASKEL");
}

// What a window says when its open finds no dataset folder: where it looked
// and, as the first start does, where the examples are and how to reach them
// later (option.txt); without examples only where it looked.
TEST_F(StartUp, AnOpenThatFindsNoDatasetSaysWhereItLookedAndWhereTheExamplesAre) {
  const std::string tree_dir = tree.path().string();
  const std::string alone = "File > Open lists the dataset folders of /w/TRASKEL, and it holds none.";
  EXPECT_EQ(guibox::no_dataset_hint("File > Open lists the dataset folders", "/w/TRASKEL  ", tree_dir),
            alone);
  fs::create_directories(tree.path() / "examples" / "TRASKEL" / "steel_plate");
  fs::create_directories(tree.path() / "examples" / "Dilatometry" / "Cooling");
  const std::string examples = tree_dir + "/examples";
  EXPECT_EQ(
      guibox::no_dataset_hint("OPEN lists the project folders", "/w", tree_dir),
      "OPEN lists the project folders of /w, and it holds none.|The examples: the ultrasonic dataset in " +
          examples + "/TRASKEL, the DASKOR tables in " + examples +
          "/Dilatometry/Cooling (project Dilatometry, dataset Cooling).|To open them, put " + examples +
          " as the work directory on the second line of " + tree_dir +
          "/option.txt and start the program again (or copy its folders into your work directory).");
}

// The first start proposes a folder under the home directory, never a drive
// letter; Cancel creates nothing and ends the program with a message.
TEST_F(StartUp, FirstStartProposesHomeFolderAndCancelCreatesNothing) {
  const std::string proposed = guibox::proposed_work_directory();
  EXPECT_EQ(proposed.find(':'), std::string::npos) << proposed;
  EXPECT_EQ(proposed.rfind('/', 0), 0u) << proposed;
  EXPECT_TRUE(proposed.ends_with("/KOLVA/Data")) << proposed;
  // Under the account's home folder (HOME names the same folder here).
  if (const char* home = std::getenv("HOME"); home != nullptr && fs::is_directory(home)) {
    EXPECT_TRUE(fs::equivalent(fs::path(proposed).parent_path().parent_path(), home)) << proposed;
  }

  kit::test::answer_cancel();
  EXPECT_EXIT(configure(), ::testing::ExitedWithCode(1), "No work directory was chosen");
  EXPECT_FALSE(fs::exists("option.txt"));
  EXPECT_FALSE(fs::exists("C:"));
  std::vector<fs::path> made;
  for (const auto& e : fs::directory_iterator(tree.path())) made.push_back(e.path().filename());
  std::vector<fs::path> before;
  for (const auto& e : fs::directory_iterator(fs::path(KOLVA_SOURCE_DIR) / "install"))
    before.push_back(e.path().filename());
  std::sort(made.begin(), made.end());
  std::sort(before.begin(), before.end());
  EXPECT_EQ(made, before);
}

// A first start with no display (nothing answers the dialogs): the work
// directory proposed under HOME is taken, and the console says which one and
// where the example is, as the message window would.
TEST_F(StartUp, FirstStartWithoutADisplayTakesHomeAndSaysSo) {
  const fs::path home = tree.path() / "fresh_home";
  fs::create_directories(home);
  const char* old = std::getenv("HOME");
  const std::string kept = old != nullptr ? old : "";
  ::setenv("HOME", home.c_str(), 1);
  const std::string proposed = guibox::proposed_work_directory();
  const std::string work = (home / "KOLVA" / "Data").string();
  if (!proposed.empty() && proposed == work) {
    fs::create_directories(tree.path() / "examples" / "TRASKEL" / "steel_plate");
    kolva_test::CaptureStdout cap;
    configure();
    const std::string out = cap.finish();
    EXPECT_TRUE(fs::is_directory(work));
    EXPECT_EQ(tree.read("option.txt"),
              ">> Work directory: \r\n" + work + "\r\n>> Platform Windows 1 and Linux 2\r\n2\r\n");
    const std::string examples = (tree.path() / "examples").string();
    EXPECT_NE(out.find(">> File > Open of the ultrasonic window lists <work directory>/TRASKEL, OPEN of the "
                       "DASKOR window the projects of <work directory>; the examples: the ultrasonic dataset in " +
                       examples + "/TRASKEL (work directory " + examples + ","),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(">> No display to ask for the work directory: " + work + " is used"),
              std::string::npos)
        << out;
  }
  if (old != nullptr) ::setenv("HOME", kept.c_str(), 1);
  else ::unsetenv("HOME");
  EXPECT_EQ(proposed, work);
}

TEST_F(StartUp, BackslashesAreTurnedAndBlanksRefused) {
  fs::create_directories("a/b");
  tree.write("option.txt",
             ">> Work directory: \r\n" + tree.path().string() + "\\a\\b\r\n>> Platform\r\n2\r\n");
  configure();
  EXPECT_EQ(sv::work_direc, tree.path().string() + "/a/b");
  EXPECT_TRUE(kit::test::dialogs().empty());

  tree.write("option.txt", ">> Work directory: \r\n" + tree.path().string() + "/a b\r\n>> Platform\r\n2\r\n");
  kit::test::answer_text(tree.path().string() + "/a");
  configure();
  EXPECT_EQ(sv::work_direc, tree.path().string() + "/a");
  EXPECT_NE(tree.read("option.txt").find("/a\r\n"), std::string::npos);
}

TEST_F(StartUp, MissingWorkDirectoryOffersAnother) {
  fs::create_directories("other");
  tree.write("option.txt", ">> Work directory: \r\n/no/such/dir\r\n>> Platform\r\n2\r\n");
  const std::string other = (tree.path() / "other").string();
  kit::test::answer_file("/tmp");
  kit::test::answer_yes_no(0);
  kit::test::answer_file(other);
  kit::test::answer_yes_no(1);
  configure();
  EXPECT_EQ(sv::work_direc, other);
  EXPECT_EQ(sv::bre_direc, other + "/TRASKEL");
  auto d = kit::test::dialogs();
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(d[0].kind, "MESSAGE");
  EXPECT_EQ(d[0].title, "Message");
  EXPECT_EQ(d[4].text, "Did you select this directory  \"" + other + "\" ?");
  EXPECT_EQ(tree.read("option.txt"),
            ">> Work directory: \r\n" + other + "\r\n>> Platform Windows 1 and Linux 2\r\n2\r\n");
}

TEST_F(StartUp, ScreenCappedTo16By9AndPlatformDecidesGnuplot) {
  struct Case {
    int w, h, nx, ny;
  } cases[] = {{1920, 1200, 1920, 1079}, {2560, 1080, 1920, 1079}, {1366, 768, 1365, 767}};
  fs::create_directories("w");
  for (const auto& c : cases) {
    rt::set_screen_size({c.w, c.h});
    tree.write("option.txt", ">> Work directory: \r\n" + (tree.path() / "w").string() + "\r\n>> P\r\n2\r\n");
    configure();
    EXPECT_EQ(sv::i_nx, c.nx) << c.w << "x" << c.h;
    EXPECT_EQ(sv::i_ny, c.ny) << c.w << "x" << c.h;
  }
  // The quiet re-read reckons i_ny with 1.778.
  rt::set_screen_size({1366, 768});
  state_variables::config_directory(sv::kolva_direc);
  EXPECT_EQ(sv::i_ny, 767);
  EXPECT_EQ(sv::das_direc, (tree.path() / "w").string());
  EXPECT_EQ(sv::gor_direc, (tree.path() / "w").string() + "/WAVFILE");

  // Platform 3: gnuplot command unchanged and no dialog for a missing folder.
  sv::gnu_direc = "keep";
  tree.write("option.txt", ">> Work directory: \r\n/no/such\r\n>> P\r\n3\r\n");
  configure();
  EXPECT_EQ(sv::gnu_direc, "keep");
  EXPECT_TRUE(kit::test::dialogs().empty());
}

TEST_F(StartUp, OldDataFolderIsMovedOnce) {
  fs::create_directories("w/BRENOK/x");
  tree.write("option.txt", ">> Work directory: \r\n" + (tree.path() / "w").string() + "\r\n>> P\r\n2\r\n");
  kolva_test::CaptureStdout cap;
  configure();
  configure();
  std::string out = cap.finish();
  EXPECT_TRUE(fs::is_directory("w/TRASKEL/x"));
  EXPECT_FALSE(fs::exists("w/BRENOK"));
  EXPECT_EQ(out,
            " Older version of KOLVA detected. The name of the BRENOK directory has been changed to "
            "TRASKEL.All the content of the previous directory hasbeen copied over. \n");
}

}  // namespace
