// A fixed time of day for tests of time stamps: while the object lives the
// runtime's clock reads the given time; afterwards it reads the system clock
// again.
#pragma once

#include "core/clock.h"

namespace kolva_test {

class FixedClock {
 public:
  explicit FixedClock(rt::LocalTime t) { set(t); }
  ~FixedClock() { rt::set_clock({}); }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;
  // Another fixed time from now on.
  void set(rt::LocalTime t) {
    rt::set_clock([t] { return t; });
  }
};

}  // namespace kolva_test
