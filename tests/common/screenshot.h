// Screenshots of X windows for the on-screen tests.
#pragma once

#include <string>

#include "core/process.h"

namespace kolva_test {

// Writes the picture of the X window `window` (an id, or "root") into `png`
// with ImageMagick's import; returns its exit status. import asks for a click
// when the window has gone (or is not yet known to the server), holding the
// whole display while it waits: every other test on the same display would
// wait with it. A time limit ends such a screenshot as a failed one.
inline int screenshot(const std::string& window, const std::string& png) {
  return rt::run({"timeout", "-k", "2", "10", "import", "-window", window, png});
}

}  // namespace kolva_test
