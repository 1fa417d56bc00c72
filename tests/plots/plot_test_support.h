// Helpers of the plot-script tests: a display check for scripts that open
// wxt windows, a python with numpy first on PATH, a stand-in gnuplot that
// records its arguments, and small file helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/files.h"
#include "core/process.h"
#include "core/state_variables.h"
#include "core/text.h"

namespace plot_test {

namespace fs = std::filesystem;

// True when an X display is there for wxt windows (the test script runs
// everything under xvfb-run).
inline bool has_display() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

#define KOLVA_NEED_DISPLAY()                                                             \
  do {                                                                                   \
    if (!plot_test::has_display()) GTEST_SKIP() << "needs DISPLAY (run under xvfb-run)"; \
  } while (0)

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

// Makes "python" on PATH an interpreter with numpy (the system python 3 when
// the first python on PATH lacks numpy). ok() is false when none has it.
class PythonWithNumpy {
 public:
  explicit PythonWithNumpy(const fs::path& dir) {
    if (rt::run({"python", "-c", "import numpy"}, quiet()) == 0) {
      ok_ = true;
      return;
    }
    for (const char* cand : {"/usr/bin/python3", "/usr/bin/python"}) {
      if (fs::exists(cand) && rt::run({cand, "-c", "import numpy"}, quiet()) == 0) {
        fs::create_directories(dir);
        std::error_code ec;
        fs::create_symlink(cand, dir / "python", ec);
        const char* path = std::getenv("PATH");
        env_.emplace_back("PATH", dir.string() + ":" + (path ? path : ""));
        ok_ = true;
        return;
      }
    }
  }
  bool ok() const { return ok_; }

 private:
  static rt::RunOptions quiet() {
    rt::RunOptions o;
    o.stdout_file = "/dev/null";
    o.stderr_to_stdout = true;
    return o;
  }
  bool ok_ = false;
  std::vector<ScopedEnv> env_;
};

// A stand-in for gnuplot (state_variables::gnu_direc points to it while the
// object lives): a shell program that appends its arguments, one per line,
// to args_file and ends with status 0.
class FakeGnuplot {
 public:
  explicit FakeGnuplot(const fs::path& dir) : args_(dir / "fake_gnuplot_args.txt") {
    fs::create_directories(dir);
    fs::path prog = dir / "fake_gnuplot";
    EXPECT_TRUE(rt::write_file(prog, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> " +
                                         rt::shell_quote(args_.string()) + "; done\n"));
    fs::permissions(prog, fs::perms::owner_all);
    saved_ = state_variables::gnu_direc;
    state_variables::gnu_direc = prog.string();
  }
  ~FakeGnuplot() { state_variables::gnu_direc = saved_; }
  // The arguments of all runs so far.
  std::vector<std::string> args() const {
    auto l = rt::read_lines(args_);
    return l ? *l : std::vector<std::string>{};
  }

 private:
  fs::path args_;
  std::string saved_;
};

}  // namespace plot_test
