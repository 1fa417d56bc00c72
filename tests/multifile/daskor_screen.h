// Helpers of the multi-file window's on-screen walk-throughs: waiting for
// the event loop to reach a state and a screenshot of one of this process's
// windows (counting a colour in a draw widget's picture is in
// daskor_panel_fixture.h).
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "common/real_display.h"
#include "common/x11_window.h"
#include "core/state_variables.h"
#include "example_data/example_data.h"
#include "kit/kit.h"
#include "kit/kit_test_control.h"
#include "multifile/files/daskor_load.h"

namespace daskor_test {

// Polls the event loop until `done` holds; false after 20 s.
template <class F>
bool poll_until(F done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  do {
    kit::poll();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

// Screenshots the window titled `title` of this process into `png` until
// more than a plain background shows; the number of colours (0: no window
// or no picture).
inline int shoot_window(const std::string& title, const std::string& png) {
  const pid_t me = getpid();
  const unsigned long w = kolva_test::wait_for_window_of(title, [me](long pid) { return pid == me; }, 20);
  if (w == 0 || !kolva_test::wait_until_mapped(w, 20)) return 0;
  char id[32];
  std::snprintf(id, sizeof id, "0x%lx", w);
  int status = -1;
  const int colours = kolva_test::shoot_until_drawn(id, png, 0, 0, 400, 300, 2, status);
  return status == 0 ? colours : 0;
}

// The example project's first three cooling tables, loaded from their copy
// in `cooling` as the file selection leaves them, and the panel refreshed;
// false when the load refused them.
inline bool load_cooling_tables(const std::filesystem::path& cooling) {
  namespace sv = state_variables;
  namespace ex = example_data;
  sv::jname(4) = cooling.string();
  sv::fname2.fill("Blank");
  for (int f = 1; f <= 3; ++f) sv::fname2(f) = ex::dil_name(ex::kDilFiles[f - 1].rate);
  sv::multi_n = 3;
  ++sv::count_m3;
  if (!daskor::load_slots(0)) return false;
  daskor::refresh_panel(0);
  return true;
}

}  // namespace daskor_test
