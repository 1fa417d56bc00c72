// The machine's local clock and screen size, both replaceable so that tests
// can fix the time stamp and the screen geometry.
#pragma once

#include <cstdint>
#include <functional>

namespace rt {

struct LocalTime {
  int year = 0;           // e.g. 2026
  int month = 0;          // 1..12
  int day = 0;            // 1..31
  int hour = 0;           // 0..23
  int minute = 0;         // 0..59
  int second = 0;         // 0..60
  double fraction = 0.0;  // fraction of the second
};

// Local time now (or what the injected clock says).
LocalTime now();
// Replaces the clock; an empty function restores the machine's clock.
void set_clock(std::function<LocalTime()> clock);

// Monotonic 64-bit tick count for elapsed times, and its rate (ticks per
// second). The machine's count is in nanoseconds of a steady clock.
std::int64_t tick_count();
std::int64_t tick_rate();
// Replaces the tick source (count and rate, rate > 0); an empty count
// function restores the machine's steady clock.
void set_ticks(std::function<std::int64_t()> count, std::int64_t rate = 1000000000);

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// A screen size set by set_screen_size (tests) or by the widget kit when it
// knows the display; {0,0} when nothing set it.
ScreenSize screen_size_override();
void set_screen_size(ScreenSize s);

}  // namespace rt
