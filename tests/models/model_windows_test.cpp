// The model menus' figures on the screen: VAPH 9 (Rosenthal), VAPH 7
// (austenite grain growth on the example cycle) and VAPH 14 (Micro 1 on its
// example) leave their gnuplot windows open, as a user sees them. The real gnuplot runs with "-p"; the test notes
// the id of every gnuplot it starts (the id a window names as its owner,
// although the process that keeps it open is a later fork) and marks their
// environment, so it tells its windows from those of other tests on the
// shared display and ends whatever is left.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "common/x11_window.h"
#include "core/files.h"
#include "core/process.h"
#include "core/state_variables.h"
#include "models/metmod_menus.h"

namespace {

namespace fs = std::filesystem;

// While alive, the runners start the real gnuplot (with "-p", as the user's
// does) with no input, its output in a file, its process id noted and a mark
// in its environment.
class MarkedGnuplot {
 public:
  explicit MarkedGnuplot(const fs::path& dir)
      : mark_("KOLVA_WINDOW_TEST=" + dir.string()), pids_(dir / "gnuplot_pids.txt") {
    fs::create_directories(dir);
    const fs::path prog = dir / "gnuplot_marked";
    EXPECT_TRUE(rt::write_file(prog, "#!/bin/sh\necho $$ >> " + rt::shell_quote(pids_.string()) + "\nexport " +
                                         rt::shell_quote(mark_) + "\nexec gnuplot \"$@\" </dev/null >>" +
                                         rt::shell_quote((dir / "gnuplot_output.txt").string()) + " 2>&1\n"));
    fs::permissions(prog, fs::perms::owner_all);
    saved_ = state_variables::gnu_direc;
    state_variables::gnu_direc = prog.string();
  }
  ~MarkedGnuplot() {
    state_variables::gnu_direc = saved_;
    for (long pid : marked()) kill(static_cast<pid_t>(pid), SIGKILL);
  }
  MarkedGnuplot(const MarkedGnuplot&) = delete;
  MarkedGnuplot& operator=(const MarkedGnuplot&) = delete;

  // A window's owner: one of the gnuplot processes started here.
  bool started(long pid) const {
    std::ifstream in(pids_);
    for (long p; in >> p;)
      if (p == pid) return true;
    return false;
  }
  // A live process that descends from one of them.
  bool owns(long pid) const {
    if (pid <= 0) return false;
    std::ifstream in("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
    const std::string env((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return env.find(mark_ + '\0') != std::string::npos;
  }
  std::vector<long> marked() const {
    std::vector<long> pids;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc", ec)) {
      const std::string name = e.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      if (owns(std::stol(name))) pids.push_back(std::stol(name));
    }
    return pids;
  }

 private:
  std::string mark_, saved_;
  fs::path pids_;
};

struct Case {
  const char* answers;
  std::vector<std::string> titles;
};

TEST(ModelWindowsOnScreen, VaphNineSevenAndFourteenLeaveTheirFiguresOpen) {
  if (!kolva_test::display_available()) GTEST_SKIP() << "no X display";
  const std::vector<Case> cases = {
      {"9\n1\n0\n", {"Peak Temperature (C)", "Temperature profile", "Temperature Derivative dT/dt"}},
      // The grain-growth figure's window keeps gnuplot's own title.
      {"7\n0\n", {"Gnuplot"}},
      // Micro 1 on the example: the grain-growth sheet and the cycle with
      // its transformed fraction.
      {"14\n0\n", {"Gnuplot", "Temperature profile"}},
  };
  for (const Case& c : cases) {
    kolva_test::TempTree tree;
    MarkedGnuplot gp(tree.path() / "gp");
    kolva_test::feed_stdin(c.answers);
    {
      kolva_test::CaptureStdout cap;
      metmod::vaph();
      (void)cap.finish();
    }
    for (const std::string& title : c.titles) {
      const unsigned long w =
          kolva_test::wait_for_window_of(title, [&](long pid) { return gp.started(pid); }, 30);
      EXPECT_NE(w, 0u) << c.answers << title << "\n"
                       << rt::read_file(tree.path() / "gp/gnuplot_output.txt").value_or("");
      if (w) {
        EXPECT_TRUE(kolva_test::wait_until_mapped(w, 10)) << title;
      }
    }
    // No script error (the grain-growth figure's own "pause" prompt may show).
    const std::string said = rt::read_file(tree.path() / "gp/gnuplot_output.txt").value_or("");
    EXPECT_EQ(said.find("\" line "), std::string::npos) << c.answers << said;
  }
}

}  // namespace
