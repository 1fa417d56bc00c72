// Screenshots of X windows for the on-screen tests.
#pragma once

#include <string>

#include "core/process.h"

namespace kolva_test {

// Writes the picture of the X window `window` (an id, or "root") into `png`
// with ImageMagick's import; returns its exit status. import asks for a click
// when the window has gone, holding the whole display while it waits: every
// other test on the same display would wait with it. So the window is looked
// up first (xwininfo fails at once on an unknown window; a test's own window
// cannot go while the test waits here), and a time limit ends any screenshot
// that still hangs as a failed one.
inline int screenshot(const std::string& window, const std::string& png) {
  if (window != "root") {
    rt::RunOptions quiet;
    quiet.stdout_file = "/dev/null";
    quiet.stderr_to_stdout = true;
    if (const int status = rt::run({"xwininfo", "-id", window}, quiet); status != 0) return status;
  }
  return rt::run({"timeout", "-k", "2", "10", "import", "-window", window, png});
}

}  // namespace kolva_test
