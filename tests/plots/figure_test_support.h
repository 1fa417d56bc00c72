// Helpers of the figure tests: frames, delays and sizes of an image read
// with ImageMagick's identify, and gnuplot's error stream of a script run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/process.h"
#include "core/state_variables.h"

namespace figure_test {

namespace fs = std::filesystem;

// One frame of an image file.
struct Frame {
  int delay = 0;  // hundredths of a second (gif)
  int width = 0;
  int height = 0;
};

// The frames of an image (none when the file is missing or unreadable).
inline std::vector<Frame> frames(const fs::path& image, const fs::path& scratch) {
  std::vector<Frame> out;
  if (!fs::exists(image) || fs::file_size(image) == 0) return out;
  rt::RunOptions o;
  o.stdout_file = scratch;
  if (rt::run({"identify", "-format", "%T %w %h\n", image.string()}, o) != 0) return out;
  auto lines = rt::read_lines(scratch);
  if (!lines) return out;
  for (const std::string& l : *lines) {
    Frame f;
    if (std::sscanf(l.c_str(), "%d %d %d", &f.delay, &f.width, &f.height) == 3) out.push_back(f);
  }
  return out;
}

// Runs gnuplot on the script with its error stream into a file; returns that
// text (gnuplot's warnings and errors).
inline std::string gnuplot_errors(const fs::path& script, const fs::path& scratch) {
  rt::RunOptions o;
  o.stdout_file = scratch;
  o.stderr_to_stdout = true;
  o.stdin_file = "/dev/null";
  (void)rt::run({"gnuplot", script.string()}, o);
  auto text = rt::read_file(scratch);
  return text ? *text : std::string();
}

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
    EXPECT_TRUE(rt::write_file(prog,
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

}  // namespace figure_test
