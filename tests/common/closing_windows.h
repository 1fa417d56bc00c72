// The window guard of the tests that run real gnuplot scripts with plot
// windows (wxt): the plots tests and the statistics tools of the models.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/process.h"
#include "core/state_variables.h"

namespace figure_test {

namespace fs = std::filesystem;

// While alive, the runners start the real gnuplot without "-p", with its
// error stream appended to a file: the windows of a test close when gnuplot
// ends, so that no window process outlives the test (it would hold the
// test's output open and keep ctest waiting). A run that fails is made once
// more: a wxt window on an X server that several test programs share now and
// then ends gnuplot with status 1 although the script is sound; a faulty
// script fails twice. The errors file keeps both runs' messages.
class ClosingWindows {
 public:
  explicit ClosingWindows(const fs::path& dir) : errors_(dir / "gnuplot_errors.txt") {
    fs::create_directories(dir);
    fs::path prog = dir / "gnuplot_closing";
    EXPECT_TRUE(rt::write_file(
        prog,
        "#!/bin/sh\nfor a in \"$@\"; do shift; [ \"$a\" = \"-p\" ] || set -- \"$@\" \"$a\"; done\n"
        "gnuplot \"$@\" 2>> " +
            rt::shell_quote(errors_.string()) +
            " && exit 0\n"
            "echo \"(run again after status $?)\" >> " +
            rt::shell_quote(errors_.string()) + "\nexec gnuplot \"$@\" 2>> " +
            rt::shell_quote(errors_.string()) + "\n"));
    fs::permissions(prog, fs::perms::owner_all);
    saved_ = state_variables::gnu_direc;
    state_variables::gnu_direc = prog.string();
  }
  ~ClosingWindows() { state_variables::gnu_direc = saved_; }
  ClosingWindows(const ClosingWindows&) = delete;
  ClosingWindows& operator=(const ClosingWindows&) = delete;
  const fs::path& errors() const { return errors_; }

 private:
  fs::path errors_;
  std::string saved_;
};

// ClosingWindows for scripts that wait for a key ("pause -1"): gnuplot also
// gets an empty input, so that it never reads the answers a test feeds the
// program it runs under.
class ClosingWindowsWithoutInput {
 public:
  explicit ClosingWindowsWithoutInput(const fs::path& dir) : closing(dir) {
    saved_ = state_variables::gnu_direc;
    const fs::path w = dir / "gnuplot_no_input";
    EXPECT_TRUE(rt::write_file(w, "#!/bin/sh\nexec " + rt::shell_quote(saved_) + " \"$@\" </dev/null\n"));
    fs::permissions(w, fs::perms::owner_all);
    state_variables::gnu_direc = w.string();
  }
  ~ClosingWindowsWithoutInput() { state_variables::gnu_direc = saved_; }
  ClosingWindowsWithoutInput(const ClosingWindowsWithoutInput&) = delete;
  ClosingWindowsWithoutInput& operator=(const ClosingWindowsWithoutInput&) = delete;

  ClosingWindows closing;

 private:
  std::string saved_;
};

}  // namespace figure_test
