// A MAP figure on the screen: item 6 draws the bainite C curve in its
// gnuplot window, which waits for a key; the test answers the key only once
// the window is there, then gnuplot writes the image copy and ends.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "common/x11_window.h"
#include "core/files.h"
#include "core/process.h"
#include "core/state_variables.h"
#include "models/metmod_menus.h"

namespace {

namespace fs = std::filesystem;

TEST(MapFigureWindows, ItemSixOpensItsWindowAndWritesTheImage) {
  if (!kolva_test::display_available()) GTEST_SKIP() << "no X display";
  kolva_test::TempTree tree;
  const fs::path dir = tree.path() / "gp", key = dir / "key", pids = dir / "pids", errors = dir / "errors";
  fs::create_directories(dir);
  ASSERT_EQ(mkfifo(key.c_str(), 0600), 0);
  // gnuplot's input is the pipe: its pause ends when the test closes it.
  const fs::path prog = dir / "gnuplot_keyed";
  ASSERT_TRUE(rt::write_file(prog, "#!/bin/sh\necho $$ >> " + rt::shell_quote(pids.string()) +
                                       "\nexec gnuplot \"$@\" < " + rt::shell_quote(key.string()) + " 2>> " +
                                       rt::shell_quote(errors.string()) + "\n"));
  fs::permissions(prog, fs::perms::owner_all);
  const int writer = open(key.c_str(), O_RDWR | O_CLOEXEC);  // opening for reading no longer waits
  ASSERT_GE(writer, 0);
  const std::string saved = state_variables::gnu_direc;
  state_variables::gnu_direc = prog.string();

  const auto started = [&](long pid) {
    std::ifstream in(pids);
    for (long p; in >> p;)
      if (p == pid) return true;
    return false;
  };
  unsigned long window = 0;
  bool mapped = false;
  std::thread answer([&] {
    window = kolva_test::wait_for_window_of("C-Curve Austenite-Bainite", started, 60);
    if (window) mapped = kolva_test::wait_until_mapped(window, 10);
    close(writer);  // the key: end of input
  });
  const std::string out = kolva_test::run_fed("6\n10 473 860 48570\n0\n", metmod::map);
  answer.join();
  state_variables::gnu_direc = saved;

  EXPECT_NE(window, 0u) << out;
  EXPECT_TRUE(mapped);
  EXPECT_EQ(kolva_test::lines_of(tree.path() / "MAP_VAPH/CCurve_Bainite.txt").size(), 40u);
  const std::string jpeg = rt::read_file(tree.path() / "MAP_VAPH/CCurve_Bainite.jpeg").value_or("");
  ASSERT_GT(jpeg.size(), 3u);
  EXPECT_EQ(jpeg.substr(0, 3), "\xff\xd8\xff");
  const std::string said = rt::read_file(errors).value_or("");
  EXPECT_EQ(said.find("line "), std::string::npos) << said;
}

}  // namespace
