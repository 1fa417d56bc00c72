// The progress demonstration window on the headless kit: its widgets, ten
// steps of the Start button (scale, time field and console lines), and the
// closing line.
#include <gtest/gtest.h>

#include <string>

#include "common/test_tree.h"
#include "core/clock.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "kit/kit_test_control.h"
#include "shell/editbox_progress_window.h"

namespace {

namespace sv = state_variables;

// The clock and the wait are both replaced and share seconds_, so the displayed times depend on
// the number of waits and not on real time.
class ProgressWindow : public testing::Test {
 protected:
  void SetUp() override {
    kit::use_headless(true);
    kit::test::reset();
    // Each wait moves a fixed clock on by one second from 09:04:58.
    seconds_ = 9 * 3600 + 4 * 60 + 58;
    // The time is computed from seconds_ at each call: 32698 gives 9 hours, 544 % 60 = 4 minutes
    // and 58 seconds.
    rt::set_clock([this] {
      rt::LocalTime t;
      t.year = 2026;
      t.month = 12;
      t.day = 15;
      t.hour = seconds_ / 3600;
      t.minute = seconds_ / 60 % 60;
      t.second = seconds_ % 60;
      return t;
    });
    editbox::detail::set_progress_wait([this] {
      ++seconds_;
      ++waits_;
    });
  }
  void TearDown() override {
    // Both hooks hold a pointer to this fixture, so they must be removed before it is destroyed.
    rt::set_clock({});
    editbox::detail::set_progress_wait({});
  }
  int seconds_ = 0;
  int waits_ = 0;
};

TEST_F(ProgressWindow, StartRunsTenTimedSteps) {
  double scale_before = -1;
  std::string kinds;
  // The script has to be registered before guiprogress, which runs it from its loop while the
  // window's widgets exist.
  kit::test::on_loop("Show calculation progress", [&](int form) {
    for (int id : kit::test::widgets(form)) kinds += kit::test::kind(id) + ":" + kit::test::label(id) + ";";
    scale_before = kit::test::value(sv::i_prog_scale);
    EXPECT_EQ(kit::test::text(sv::i_prog_time), "Time");
    EXPECT_EQ(kit::test::minimum(sv::i_prog_scale), 0.0);
    EXPECT_EQ(kit::test::maximum(sv::i_prog_scale), 100.0);
    EXPECT_EQ(kit::test::decimals(sv::i_prog_scale), 0);
    EXPECT_TRUE(kit::test::has_callback(sv::i_prog_time));
    const int start = kit::test::find("Start", form);
    ASSERT_NE(start, 0);
    EXPECT_EQ(kit::test::selected(start), 0);
    // The ten steps are complete when press returns, so the scale and time can be checked at once.
    // Ten waits from 09:04:58 end at 09:05:08.
    ASSERT_TRUE(kit::test::press(start));
    EXPECT_EQ(kit::test::value(sv::i_prog_scale), 100.0);
    EXPECT_EQ(kit::test::text(sv::i_prog_time), "09:05:08");
  });
  kolva_test::CaptureStdout cap;
  editbox::guiprogress();
  const std::string out = cap.finish();
  // The starting value -1 can only have become 0 if the script ran.
  EXPECT_EQ(scale_before, 0.0);
  EXPECT_EQ(waits_, 10);
  EXPECT_EQ(kinds, "TOGGLE:Start;SCALE:Percent completed;QUIT:Quit;TEXT:;");
  EXPECT_EQ(
      out,
      "09:04:59\n09:05:00\n09:05:01\n09:05:02\n09:05:03\n09:05:04\n09:05:05\n09:05:06\n09:05:07\n09:05:08\n"
      " End of program guiprogress.\n");
  EXPECT_EQ(kit::test::pending_scripts(), 0);
}

// With no script registered the loop ends without a press, so no wait takes place.
TEST_F(ProgressWindow, ClosingWithoutStartOnlyEnds) {
  kolva_test::CaptureStdout cap;
  editbox::guiprogress();
  EXPECT_EQ(cap.finish(), " End of program guiprogress.\n");
  EXPECT_EQ(waits_, 0);
  const auto forms = kit::test::forms();
  // An empty list must stop the test here, before forms[0] is read.
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(kit::test::label(forms[0]), "Show calculation progress");
  EXPECT_FALSE(kit::test::is_open(forms[0]));
}

}  // namespace
