// Each program's own scratch folder and the lock of a result folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/held_elsewhere.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "core/process.h"
#include "core/scratch.h"

namespace {

namespace fs = std::filesystem;

// The pid of a program that has ended (and was reaped).
int ended_pid() {
  rt::Child c = rt::start({"true"});
  EXPECT_TRUE(rt::finish(c, true));
  return c.pid;
}

TEST(Scratch, NamesLieInTheProgramsOwnFolder) {
  const std::string own = rt::scratch_folder();
  EXPECT_EQ(own, "./bin/scratch/core_tests-" + std::to_string(getpid()));
  EXPECT_EQ(rt::scratch("tmp/temp.txt"), own + "/tmp/temp.txt");
  EXPECT_EQ(rt::scratch("gnu_scr/plotcalcul") + "3.sh", own + "/gnu_scr/plotcalcul3.sh");
}

// At the start the folders of programs that no longer run go, with what
// they hold; those of running programs and what is not a program's folder
// stay; the program's own folder is made with tmp/ and gnu_scr/.
TEST(Scratch, TheStartRemovesWhatEndedProgramsLeft) {
  kolva_test::TempTree tree;
  const std::string dead = "bin/scratch/kolva_console-" + std::to_string(ended_pid());
  const std::string alive = "bin/scratch/kolva_brenok-" + std::to_string(getppid());
  tree.write(dead + "/tmp/temp_libs1.txt", "5 0.1\n");
  tree.write(dead + "/gnu_scr/plotcalcul3.sh", "plot x\n");
  tree.write(alive + "/tmp/temp.txt", "in use\n");
  tree.write("bin/scratch/notes/a.txt", "not a program's\n");
  // What an earlier program of this pid left is not this program's.
  tree.write(rt::scratch("tmp/stale.txt"), "old\n");
  ASSERT_EQ(rt::begin_scratch(), "");
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_EQ(tree.read(alive + "/tmp/temp.txt"), "in use\n");
  EXPECT_TRUE(fs::exists("bin/scratch/notes/a.txt"));
  EXPECT_FALSE(fs::exists(rt::scratch("tmp/stale.txt")));
  EXPECT_TRUE(fs::is_directory(rt::scratch("tmp")));
  EXPECT_TRUE(fs::is_directory(rt::scratch("gnu_scr")));
  // Asked again in the same tree, it keeps what the program wrote.
  tree.write(rt::scratch("tmp/mine.txt"), "x");
  ASSERT_EQ(rt::begin_scratch(), "");
  EXPECT_TRUE(fs::exists(rt::scratch("tmp/mine.txt")));
  EXPECT_EQ(rt::remove_dead_scratch(), 0);
}

// A program killed while it wrote (a C-scan's image, its table grid, the
// script's kept text, a mark, montage's images) leaves its temporaries in the
// folders it wrote into; the next program's start sweeps every folder the
// dead program noted, and leaves what is not an ended program's temporary.
TEST(Scratch, TheStartSweepsTheFoldersAKilledProgramWroteInto) {
  kolva_test::TempTree tree;
  const std::string pid = std::to_string(ended_pid());
  const std::string dead = "bin/scratch/kolva_console-" + pid;
  const fs::path scan = fs::absolute("user/scan/maps");
  tree.write(dead + "/" + std::string(rt::kTemporaryFolders), scan.string() + "\n");
  const std::vector<std::string> left = {".kolva-" + pid + "-3.img", ".kolva-" + pid + "-4.out",
                                         ".kolva-" + pid + "-5.scr", ".kolva-" + pid + "-6.mrk",
                                         ".kolva-" + pid + "-7.png", ".kolva-" + pid + "-8.tmp"};
  for (const std::string& n : left) tree.write("user/scan/maps/" + n, "left by a killed run");
  tree.write("user/scan/maps/map.png", "the map");
  ASSERT_EQ(rt::begin_scratch(), "");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(scan)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"map.png"});
  EXPECT_FALSE(fs::exists(dead));
  // This program notes the folders it makes temporaries in, for the start
  // after it is killed.
  fs::create_directories("user/other");
  (void)rt::temporary_path("user/other", "img");
  const auto noted = rt::read_lines(rt::scratch(rt::kTemporaryFolders));
  ASSERT_TRUE(noted.has_value());
  EXPECT_NE(std::find(noted->begin(), noted->end(), fs::weakly_canonical("user/other").string()), noted->end());
}

// A child process holds the lock of a folder until it is killed: the test
// program is refused meanwhile, with the folder and the holder named, and
// takes the folder once the holder is gone. Within one program a folder can
// be taken again (a run inside a run), also under another spelling.
TEST(Scratch, AResultFolderIsWrittenByOneProgramAtATime) {
  kolva_test::TempTree tree;
  fs::create_directories("results/run");
  kolva_test::HeldElsewhere other("results/run");
  ASSERT_TRUE(other.held());
  const pid_t child = other.pid();

  {
    const rt::FolderLock refused("results/./run/");
    EXPECT_FALSE(refused.held());
    EXPECT_NE(refused.problem().find("The folder results/./run/ is in use by another running program"),
              std::string::npos)
        << refused.problem();
    EXPECT_NE(refused.problem().find("pid " + std::to_string(child)), std::string::npos) << refused.problem();
  }

  other.end();
  rt::FolderLock mine("results/run");
  ASSERT_TRUE(mine.held()) << mine.problem();
  EXPECT_EQ(mine.problem(), "");
  {
    const rt::FolderLock inner(tree.path() / "results/run");
    EXPECT_TRUE(inner.held()) << inner.problem();
  }
  // Still this program's after the inner run gave its hold back: another
  // program (flock(1) on the one lock file) cannot take it.
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator("bin/scratch/locks")) files.push_back(e.path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(rt::run({"flock", "-n", files[0].string(), "true"}), 1);
  mine.release();
  EXPECT_FALSE(mine.held());
  EXPECT_FALSE(fs::exists(files[0]));  // nothing is left in the tree
}

}  // namespace
