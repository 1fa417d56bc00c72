// What tests queue for the kit: scripts of event loops, answers of dialogs
// and cursor reads, and the record of the dialogs shown. Both back ends take
// a queued answer before they ask the user. Internal to src/kit.
#pragma once

#include "kit/kit_model.h"
#include "kit/kit_test_control.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace kit::detail {

struct Answer {
  enum Kind { Text, File, YesNo, Cancel } kind = Text;
  std::string text;
  int yes = 0;
};

struct CursorRead {
  bool rect = false;
  bool axis = false;  // values in axis units, else pixels
  double v[4] = {0, 0, 0, 0};
  int key = 1;
};

struct Script {
  std::string title;
  std::function<void(int)> run;
};

struct Queues {
  std::deque<Answer> answers;
  std::deque<CursorRead> cursor;
  std::deque<Script> scripts;
  std::vector<kit::test::DialogRecord> records;
  int last_x = 0, last_y = 0;
  int scripted = 0;                 // scripts running: dialogs without an answer take their defaults
  std::function<void()> poll_hook;  // run by kit::poll (tests)
  bool show_messages = false;       // message boxes of scripts shown on screen (tests)
  bool in_poll_hook = false;
  std::vector<int> presses_in_wait;  // kit::test::press_during_wait
};

Queues& queues();
// Runs the test's poll hook (kit::test::on_poll) unless it is running; the
// cursor reads of the windows back end run it while they wait for the pointer.
void run_poll_hook();
// Takes the script for a form's loop, if one is queued.
bool take_script(const Widget& form, std::function<void(int)>& run);
// Takes the next queued cursor read, converted to pixels of the draw widget.
bool take_cursor(Widget& draw, bool rect, int& x1, int& y1, int& x2, int& y2, int& key);

}  // namespace kit::detail
