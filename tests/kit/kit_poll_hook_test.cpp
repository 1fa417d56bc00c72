// The test hook of kit::poll: long work that polls lets a test act, as a
// user pressing a button during the work would.
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "kit/kit_test_control.h"

namespace {

TEST(KitPollHook, RunsAtEveryPollUntilRemoved) {
  kit::use_headless(true);
  kit::test::reset();
  int calls = 0;
  kit::test::on_poll([&] {
    ++calls;
    kit::poll();  // a hook that polls is not re-entered
  });
  kit::poll();
  kit::poll();
  EXPECT_EQ(calls, 2);
  kit::test::on_poll({});
  kit::poll();
  EXPECT_EQ(calls, 2);
  kit::test::on_poll([&] { ++calls; });
  kit::test::reset();
  kit::poll();
  EXPECT_EQ(calls, 2);
}

}  // namespace
