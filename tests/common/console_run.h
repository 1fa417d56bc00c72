// Running console tools in a test: answers fed as standard input with what
// they print captured, and a display taken away for the time of a test.
#pragma once

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/test_tree.h"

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

}  // namespace kolva_test
