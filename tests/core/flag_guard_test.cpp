// The run guard: the flag is set for the guard's scope and goes back to what
// it was on every way out, so that an inner run leaves an outer one's flag.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/flag_guard.h"

namespace {

TEST(RunGuard, SetsTheFlagAndGivesBackWhatItWas) {
  int flag = 0;
  {
    rt::RunGuard outer(flag);
    EXPECT_EQ(flag, 1);
    {
      rt::RunGuard inner(flag);
      EXPECT_EQ(flag, 1);
    }
    EXPECT_EQ(flag, 1);  // the outer run goes on
  }
  EXPECT_EQ(flag, 0);
  // Left by an exception: the flag is back as well.
  try {
    rt::RunGuard g(flag);
    throw std::runtime_error("out");
  } catch (const std::runtime_error&) {}
  EXPECT_EQ(flag, 0);
}

}  // namespace
