/*
 * Gives wall time, elapsed ticks and a screen size, each backed by a function-local static that
 * its setter overwrites. The time readers call an injected function when there is one and
 * otherwise ask the system or steady clock. The statics are built on first use, so calls during
 * static initialisation find them ready.
 */
#include "core/clock.h"

#include <chrono>
#include <ctime>

namespace rt {

namespace {
std::function<LocalTime()>& clock_fn() {
  static std::function<LocalTime()> f;
  return f;
}
struct TickSource {
  std::function<std::int64_t()> count;
  std::int64_t rate = 1000000000;
};
TickSource& ticks() {
  static TickSource t;
  return t;
}
ScreenSize& screen() {
  static ScreenSize s;
  return s;
}
}  // namespace

LocalTime now() {
  if (clock_fn()) return clock_fn()();
  auto tp = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(tp);
  std::tm tm{};
  localtime_r(&t, &tm);
  // A time 12.345678 s after the epoch leaves 345678 here and a fraction of 0.345678.
  auto us = std::chrono::duration_cast<std::chrono::microseconds>(tp.time_since_epoch()).count() % 1000000;
  LocalTime lt;
  lt.year = tm.tm_year + 1900;
  lt.month = tm.tm_mon + 1;
  lt.day = tm.tm_mday;
  lt.hour = tm.tm_hour;
  lt.minute = tm.tm_min;
  lt.second = tm.tm_sec;
  lt.fraction = static_cast<double>(us) / 1e6;
  return lt;
}

void set_clock(std::function<LocalTime()> clock) { clock_fn() = std::move(clock); }

std::int64_t tick_count() {
  if (ticks().count) return ticks().count();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// After set_ticks({}, 1000) this still gives 1000000000, to match the nanoseconds of tick_count.
std::int64_t tick_rate() { return ticks().count ? ticks().rate : 1000000000; }

void set_ticks(std::function<std::int64_t()> count, std::int64_t rate) {
  ticks().count = std::move(count);
  // Zero or a negative rate becomes 1000000000, so the rate can be divided by.
  ticks().rate = rate > 0 ? rate : 1000000000;
}

ScreenSize screen_size_override() { return screen(); }
void set_screen_size(ScreenSize s) { screen() = s; }

}  // namespace rt
