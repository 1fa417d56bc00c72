// Waiting, with a bound, for a state that another process or thread reaches
// later (a process that ends, a file that appears, a window that opens):
// the condition is asked again every few milliseconds until it holds or the
// bound has passed, so that a loaded machine only makes the test slower.
#pragma once

#include <chrono>
#include <thread>

namespace kolva_test {

// True as soon as holds() is; false when it still does not hold after
// `seconds` (asked once more at the bound).
template <class Holds>
bool eventually(Holds&& holds, double seconds = 10) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (holds()) return true;
    if (std::chrono::steady_clock::now() >= until) return holds();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace kolva_test
