// Running console tools in a test: answers fed as standard input with what
// they print captured, and a display taken away for the time of a test.
#pragma once

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/test_tree.h"
#include "core/process.h"

namespace kolva_test {

// Runs f with `input` as standard input and returns what it printed.
inline std::string run_fed(std::string_view input, const std::function<void()>& f) {
  feed_stdin(input);
  CaptureStdout cap;
  f();
  return cap.finish();
}

// Removes DISPLAY while alive, and puts it back: gnuplot's windows and the
// programs started then fail at once (or take their no-display path), as on a
// machine without a screen.
class NoDisplay {
 public:
  NoDisplay() {
    if (const char* d = std::getenv("DISPLAY")) old_ = d;
    unsetenv("DISPLAY");
  }
  ~NoDisplay() {
    if (old_) setenv("DISPLAY", old_->c_str(), 1);
  }
  NoDisplay(const NoDisplay&) = delete;
  NoDisplay& operator=(const NoDisplay&) = delete;

 private:
  std::optional<std::string> old_;
};

#ifdef KOLVA_TREE_DIR
// Runs the built console program in `tree` (its current directory) with
// `answers` as standard input, through argv_head (a shell that sets a limit
// first, "timeout", or nothing); returns its exit status. What it printed,
// standard error included, is in the tree's console_out.txt.
inline int run_console_program(const TempTree& tree, const std::string& answers,
                               std::vector<std::string> argv_head = {}) {
  tree.write("answers.txt", answers);
  rt::RunOptions o;
  o.stdout_file = tree.path() / "console_out.txt";
  o.stderr_to_stdout = true;
  o.stdin_file = tree.path() / "answers.txt";
  o.cwd = tree.path();
  argv_head.push_back((std::filesystem::path(KOLVA_TREE_DIR) / "kolva_console").string());
  return rt::run(argv_head, o);
}
#endif

}  // namespace kolva_test
