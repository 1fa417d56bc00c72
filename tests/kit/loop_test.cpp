// Headless event loops: scripts driving nested loops, forms ended by OK,
// Quit, sendok and the close box, dialogs answered in advance, re-entry.
#include "kit/kit.h"
#include "kit/kit_test_control.h"

#include "core/clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class KitLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::use_headless(true);
    kit::test::reset();
    rt::set_screen_size({0, 0});
  }
  void TearDown() override { rt::set_screen_size({0, 0}); }
};

std::vector<std::string> g_log;

// A "Files Window" opened from the main form's menu, with its own loop,
// while the main form stays live.
int g_main = 0, g_main_button = 0, g_child = 0, g_child_toggle = 0;

void main_button(int) { g_log.push_back("main button"); }
void child_toggle(int id) { g_log.push_back("toggle " + std::to_string(kit::gwgbut(id))); }

void open_child(int) {
  if (g_child != 0 && kit::test::is_open(g_child)) {
    kit::swgtit("Message");
    kit::dwgmsg("Files window already opened");
    return;
  }
  kit::swgtit("Files Window");
  kit::swgopt("OK", "CLOSE");
  g_child = kit::wgini("FORM");
  g_child_toggle = kit::wgbut(g_child, "File 1", 1);
  kit::swgcbk(g_child_toggle, child_toggle);
  kit::wgok(g_child);
  g_log.push_back("child loop starts");
  kit::wgfin();
  g_log.push_back("child loop ended " + kit::test::close_reason(g_child));
}

TEST_F(KitLoop, NestedLoopKeepsParentWidgetsLive) {
  g_log.clear();
  g_child = 0;
  kit::swgtit("Main");
  g_main = kit::wgini("FORM");
  const int menu = kit::wgpop(g_main, "Files");
  const int entry = kit::wgapp(menu, "Mask / Show Files");
  kit::swgcbk(entry, open_child);
  g_main_button = kit::wgpbut(g_main, "Redraw");
  kit::swgcbk(g_main_button, main_button);

  kit::test::on_loop("Main", [&](int form) {
    EXPECT_EQ(form, g_main);
    EXPECT_EQ(kit::test::loop_depth(), 1);
    kit::test::press(entry);
    g_log.push_back("back in main script");
  });
  kit::test::on_loop("Files Window", [&](int form) {
    EXPECT_EQ(kit::test::loop_depth(), 2);
    kit::test::toggle(g_child_toggle);
    kit::test::press(g_main_button);  // the parent's widgets stay live
    kit::test::press(entry);          // a second opening is refused with a message
    kit::test::press(kit::test::find("OK", form));
  });
  kit::wgfin();

  EXPECT_EQ(g_log, (std::vector<std::string>{"child loop starts", "toggle 0", "main button",
                                             "child loop ended OK", "back in main script"}));
  ASSERT_EQ(kit::test::dialogs().size(), 1u);
  EXPECT_EQ(kit::test::dialogs()[0].kind, "MESSAGE");
  EXPECT_EQ(kit::test::dialogs()[0].title, "Message");
  EXPECT_FALSE(kit::test::is_open(g_main));
  EXPECT_EQ(kit::test::close_reason(g_main), "CLOSE");
  EXPECT_EQ(kit::test::loop_depth(), 0);
  EXPECT_EQ(kit::test::pending_scripts(), 0);
}

TEST_F(KitLoop, FormsEndByQuitSendokAndCloseBox) {
  // Quit button.
  const int a = kit::wgini("VERT");
  const int quit = kit::wgquit(a);
  kit::test::on_loop("", [&](int) { kit::test::press(quit); });
  kit::wgfin();
  EXPECT_EQ(kit::test::close_reason(a), "QUIT");

  // sendok from a callback ends the form of that callback.
  const int b = kit::wgini("FORM");
  const int done = kit::wgpbut(b, "Done");
  kit::swgcbk(done, [](int) { kit::sendok(); });
  kit::test::on_loop("", [&](int) { kit::test::press(done); });
  kit::wgfin();
  EXPECT_EQ(kit::test::close_reason(b), "OK");

  // The close box.
  const int c = kit::wgini("FORM");
  kit::test::on_loop("", [&](int form) { kit::test::close_form(form); });
  kit::wgfin();
  EXPECT_EQ(kit::test::close_reason(c), "CLOSE");

  // A loop without a script ends at once; wgfin on a closed form returns.
  const int d = kit::wgini("FORM");
  kit::wgfin();
  EXPECT_FALSE(kit::test::is_open(d));
  kit::wgfin();
  kit::sendok();  // nothing open: harmless
}

TEST_F(KitLoop, ClosingTheMainFormClosesTheOthers) {
  const int main_form = kit::wgini("FORM");
  int child = 0;
  const int open = kit::wgpbut(main_form, "Open");
  kit::swgcbk(open, [&](int) {
    child = kit::wgini("FORM");
    kit::wgfin();
  });
  kit::test::on_loop("", [&](int) { kit::test::press(open); });
  kit::test::on_loop("", [&](int) {
    kit::test::close_form(main_form);
    EXPECT_FALSE(kit::test::is_open(child));
  });
  kit::wgfin();
  EXPECT_EQ(kit::test::close_reason(child), "PARENT");
}

TEST_F(KitLoop, CallbackIsNotReenteredWhileRunning) {
  const int f = kit::wgini("FORM");
  const int b = kit::wgpbut(f, "Submit");
  const int stop = kit::wgpbut(f, "Stop");
  int runs = 0, stops = 0;
  kit::swgcbk(stop, [&](int) { ++stops; });
  kit::swgcbk(b, [&](int id) {
    ++runs;
    EXPECT_FALSE(kit::test::press(id));   // the running widget refuses
    EXPECT_TRUE(kit::test::press(stop));  // another widget's callback runs during long work
    kit::poll();
  });
  EXPECT_TRUE(kit::test::press(b));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(kit::test::press(b));  // usable again afterwards
  EXPECT_EQ(runs, 2);
}

TEST_F(KitLoop, DialogsTakeQueuedAnswersOrTheirDefaults) {
  kit::swgtit("Message");
  kit::test::answer_text("/data/work");
  kit::test::answer_file("/data/work/a.ascan");
  kit::test::answer_yes_no(1);
  kit::test::answer_cancel();
  EXPECT_EQ(kit::dwgtxt("Enter a directory", "C:/KOLVA/Data"), "/data/work");
  EXPECT_FALSE(kit::dialog_cancelled());
  EXPECT_EQ(kit::dwgfil("Choose directory, Click filter, Press OK", "", ""), "/data/work/a.ascan");
  EXPECT_EQ(kit::dwgbut("Did you select this directory ?", 0), 1);
  EXPECT_EQ(kit::dwgtxt("Command >> ", "ls"), "ls");  // cancelled: the default comes back
  EXPECT_TRUE(kit::dialog_cancelled());
  // No answer queued: defaults.
  EXPECT_EQ(kit::dwgtxt("label", "default"), "default");
  EXPECT_EQ(kit::dwgbut("q", 1), 1);
  EXPECT_EQ(kit::dwgbut("q", 0), 0);
  EXPECT_EQ(kit::dwgfil("l", "start.txt", "*.txt"), "start.txt");
  kit::dwgmsg("MESSAGE : ||line two|line three");
  const auto d = kit::test::dialogs();
  ASSERT_EQ(d.size(), 9u);
  EXPECT_EQ(d[0].kind, "TEXT");
  EXPECT_EQ(d[0].answer, "/data/work");
  EXPECT_EQ(d[2].kind, "YESNO");
  EXPECT_EQ(d[2].answer, "1");
  EXPECT_EQ(d[8].kind, "MESSAGE");
  EXPECT_EQ(d[8].text, "MESSAGE : ||line two|line three");
  EXPECT_EQ(d[8].title, "Message");
}

// A press made while the window waits for an outside program (a callback
// in serve_redraws) is dropped and said once, naming what the window is busy
// with: the chosen item of a box, the label of a button.
TEST_F(KitLoop, PressDroppedWhileWaitingIsSaidOnce) {
  const int form = kit::wgini("FORM");
  const int box = kit::wgbox(form, "Single|Complete", 2);
  const int run = kit::wgpbut(form, " RUN ");
  const int submit = kit::wgpbut(form, "SUBMIT");
  int submits = 0;
  kit::swgcbk(submit, [&](int) { ++submits; });
  auto wait_for_a_program = [](int) { kit::serve_redraws(); };
  kit::swgcbk(box, wait_for_a_program);
  kit::swgcbk(run, wait_for_a_program);
  std::vector<std::string> said;
  kit::on_press_dropped([&](const std::string& text) { said.push_back(text); });

  kit::test::press_during_wait(submit);
  ASSERT_TRUE(kit::test::choose(box, 1));
  kit::test::press_during_wait(submit);
  kit::test::press_during_wait(submit);
  ASSERT_TRUE(kit::test::press(run));
  EXPECT_EQ(submits, 0);
  EXPECT_EQ(said, (std::vector<std::string>{"busy with Single: the press was not taken",
                                            "busy with RUN: the press was not taken",
                                            "busy with RUN: the press was not taken"}));
  // Outside a wait the press is taken and nothing is said.
  ASSERT_TRUE(kit::test::press(submit));
  ASSERT_TRUE(kit::test::press(run));
  EXPECT_EQ(submits, 1);
  EXPECT_EQ(said.size(), 3u);
}

TEST_F(KitLoop, ScreenSizeOverrideWins) {
  int w = 0, h = 0;
  kit::getscr(w, h);
  EXPECT_EQ(w, 1920);
  EXPECT_EQ(h, 1080);
  rt::set_screen_size({1366, 768});
  kit::getscr(w, h);
  EXPECT_EQ(w, 1366);
  EXPECT_EQ(h, 768);
}

TEST_F(KitLoop, FormMenuEntriesFollowSwgpop) {
  kit::swgpop("NOOK");
  kit::swgpop("NOQUIT");
  kit::swgpop("NOHELP");
  const int a = kit::wgini("FORM");
  EXPECT_TRUE(kit::test::form_menu(a).empty());
  kit::swgpop("OK");
  const int b = kit::wgini("FORM");
  EXPECT_EQ(kit::test::form_menu(b), (std::vector<std::string>{"OK"}));
}

// The progress demonstration: a toggle runs ten timed steps that update a
// text field and a scale; the loop ends with the quit button.
TEST_F(KitLoop, ProgressDemoFormDrivenToTheEnd) {
  kit::swgtit("Show calculation progress");
  const int f = kit::wgini("VERT");
  const int start = kit::wgbut(f, "Start", 0);
  const int scale = kit::wgscl(f, "Percent completed", 0, 100, 0, 0);
  const int quit = kit::wgquit(f);
  const int text = kit::wgtxt(f, "Time");
  auto steps = [&](int) {
    for (int k = 1; k <= 10; ++k) {
      kit::swgtxt(text, "09:05:0" + std::to_string(k % 10));
      kit::swgscl(scale, 10.0 * k);
    }
  };
  kit::swgcbk(start, steps);
  kit::swgcbk(text, steps);
  kit::test::on_loop("Show calculation progress", [&](int) {
    kit::test::toggle(start);
    kit::test::press(quit);
  });
  kit::wgfin();
  EXPECT_DOUBLE_EQ(kit::gwgscl(scale), 100.0);
  EXPECT_EQ(kit::gwgtxt(text), "09:05:00");
  EXPECT_EQ(kit::test::close_reason(f), "QUIT");
}

}  // namespace
