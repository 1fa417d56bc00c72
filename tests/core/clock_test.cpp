// The replaceable tick source for elapsed times.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/clock.h"

namespace {

// Reads the default source, then two replacements, then the default again, because set_ticks
// changes state that later calls share.
TEST(Ticks, MachineCountRisesAndATestSourceReplacesIt) {
  EXPECT_EQ(rt::tick_rate(), 1000000000);
  const std::int64_t a = rt::tick_count();
  const std::int64_t b = rt::tick_count();
  EXPECT_GE(b, a);
  EXPECT_GT(a, 0);

  std::int64_t next = 40;
  rt::set_ticks([&next] { return next++; }, 16);
  // Asking for the rate draws no tick, so the first count is still 40.
  EXPECT_EQ(rt::tick_rate(), 16);
  EXPECT_EQ(rt::tick_count(), 40);
  EXPECT_EQ(rt::tick_count(), 41);
  rt::set_ticks([] { return std::int64_t{5}; }, 0);  // no rate given: nanoseconds
  EXPECT_EQ(rt::tick_rate(), 1000000000);

  // An empty source brings the machine count back, still at or above b.
  rt::set_ticks({});
  EXPECT_EQ(rt::tick_rate(), 1000000000);
  EXPECT_GE(rt::tick_count(), b);
}

}  // namespace
