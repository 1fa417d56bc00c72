// On-screen walk-throughs of the window programs: switching the kit to the
// real display (xvfb-run) and back, and waiting for a window's picture.
#pragma once

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "common/screenshot.h"
#include "common/on_screen.h"
#include "common/png_pixels.h"
#include "core/process.h"
#include "core/clock.h"
#include "kit/kit.h"
#include "kit/kit_test_control.h"

namespace kolva_test {

// Switches the kit to the real display for an on-screen walk-through; the
// reason to skip the test when there is none, else nullptr.
inline const char* use_real_display() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return "no display (run under xvfb-run)";
  if (const char* why = kolva_test::claim_on_screen()) return why;
  kit::use_headless(false);
  kit::test::reset();
  if (kit::headless()) return "the display cannot be opened";
  return nullptr;
}

// Back to the headless kit after an on-screen walk-through (its forms ended).
inline void leave_real_display() {
  kit::test::reset();
  rt::set_screen_size({0, 0});
  kit::use_headless(true);
}

// Screenshots the X window `window_id` into `png` until the rectangle
// (x, y, w, h) shows more than `colours_before` + 10 colours, processing
// events between shots (at most 20 s). Returns the last count; `status` gets
// the exit status of the last screenshot.
inline int shoot_until_drawn(const std::string& window_id, const std::string& png, int x, int y, int w, int h,
                             int colours_before, int& status) {
  int colours = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  do {
    kit::poll();
    status = kolva_test::screenshot(window_id, png);
    colours = kolva_test::distinct_colours(png, x, y, w, h);
    if (colours > colours_before + 10) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < end);
  return colours;
}

}  // namespace kolva_test
